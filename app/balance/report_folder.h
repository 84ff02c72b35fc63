// The folder a report goes into, checked before the first match is played, and the report's
// files written into it so that a write that fails (a full disk) leaves the file that was there
// and names the one that failed.
#pragma once

#include <filesystem>
#include <string>

namespace balance {

// `out` as an absolute path with its links resolved, made when missing. Refused, with a
// std::runtime_error saying why: the root folder, what is not a folder (a file, /dev/null, a
// link to nothing), and a folder that holds anything but a report of the lab's.
std::filesystem::path claimReportFolder(const std::string& out);

// A report the lab wrote: its run.txt (a file, not a link) begins "matches: ".
bool isLabReport(const std::filesystem::path& dir);

// Writes `text` to `path` through a temporary file beside it (a stale one is removed, a link
// never followed), renamed over `path` once all of it is written. Throws std::runtime_error
// naming `path` and the reason; `path` is then as it was.
void writeReportFile(const std::filesystem::path& path, const std::string& text);

}  // namespace balance
