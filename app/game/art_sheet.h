// Every look of the sprite catalogue drawn by the stand-in generator onto one sheet, with its
// name under it, so the art can be checked and changed without running a match.
#pragma once

#include <string>

// Writes the sheet as a PNG or BMP file (by the name's ending); needs no display. Exit status:
// 0, or 1 when the file cannot be written.
int writeArtSheet(const std::string& contentDir, const std::string& file);
