/*
 * Checks a report's folder before use and replaces its files one at a time. claimReportFolder
 * makes or accepts the folder and returns its resolved path, under which callers then write.
 * writeReportFile fills a temporary file and renames it into place, so a reader finds either the
 * old file or the complete new one.
 */
#include "app/balance/report_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace balance {

namespace fs = std::filesystem;

namespace {

// Why a folder could not be made at `path`: the nearest thing on the way that is in the way.
std::string blockerOf(const fs::path& path, const std::error_code& made) {
  // Climbs from the path towards the root and stops at the first thing that exists. If that is a
  // proper folder, nothing is in the way and the system's own message is given instead.
  for (fs::path p = path; !p.empty() && p != p.root_path(); p = p.parent_path()) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(p, ec);
    if (!fs::exists(link)) continue;
    if (fs::is_symlink(link) && !fs::exists(fs::status(p, ec)))
      return p.string() + " is a symbolic link to nothing";
    if (!fs::is_directory(fs::status(p, ec))) return p.string() + " is not a folder";
    break;
  }
  return "cannot make " + path.string() + ": " + made.message();
}

}  // namespace

bool isLabReport(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(dir / "run.txt", ec))) return false;
  std::ifstream in(dir / "run.txt", std::ios::binary);
  // Exactly the nine characters of "matches: ", with no terminator; gcount catches a shorter file.
  char start[9] = {};
  in.read(start, sizeof start);
  return in.gcount() == sizeof start && std::memcmp(start, "matches: ", sizeof start) == 0;
}

fs::path claimReportFolder(const std::string& out) {
  const fs::path given(out);
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(given, ec);
  // A missing path is no error here, since the folder is made below.
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    throw std::runtime_error("cannot look at " + out + ": " + ec.message());
  const fs::file_status target = fs::status(given, ec);
  if (fs::is_symlink(link) && !fs::exists(target))
    throw std::runtime_error(out + " is a symbolic link to nothing");
  if (!fs::exists(target)) {
    std::error_code made;
    fs::create_directories(given, made);
    if (made || !fs::is_directory(given, ec)) throw std::runtime_error(blockerOf(given, made));
  } else if (!fs::is_directory(target)) {
    throw std::runtime_error(out + " is not a folder");
  }
  // Needs an existing path, so it follows the creation. The root check uses the resolved path and
  // thus also catches a link to the root.
  const fs::path dir = fs::canonical(given, ec);
  if (ec) throw std::runtime_error("cannot look at " + out + ": " + ec.message());
  if (dir == dir.root_path())
    throw std::runtime_error(out + " is the root folder: name a folder of its own for the report");
  const bool empty = fs::is_empty(dir, ec);
  if (ec) throw std::runtime_error("cannot read " + out + ": " + ec.message());
  if (!empty && !isLabReport(dir))
    throw std::runtime_error(out +
                             " holds files that are not a report of the balancing lab (it has "
                             "no run.txt of the lab's): name an empty or new folder, or one the "
                             "lab wrote");
  return dir;
}

void writeReportFile(const fs::path& path, const std::string& text) {
  // Beside the target, because rename cannot cross file systems: run.txt goes through
  // .run.txt.tmp.
  const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".tmp");
  // Takes the error as an argument because unlink may overwrite errno.
  const auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
  };
  // A stopped run's temporary file goes; unlink removes a link itself, not what it names.
  struct stat st {};
  if (::lstat(temporary.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temporary.c_str());
  // O_EXCL makes the open fail if something has appeared under this name since the removal above.
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it is reported as a full disk.
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      fail(error);
    }
    done += static_cast<size_t>(n);
  }
  // Some write errors show only at close, so it is checked before the rename replaces the old
  // file.
  if (::close(fd) != 0) fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace balance
