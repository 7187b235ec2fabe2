// Builds small zip packages for tests of the package downloader and the hot-update.
#pragma once

#include <string>
#include <vector>

namespace testkit {

struct ZipEntry {
    std::string name;
    std::string body;
    bool link = false;  // stored as a symbolic link made on a Unix system
};

// Writes the entries as a zip file at `path` and returns the file's bytes.
std::string writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// The whole file, or "" when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace testkit
