// A temporary folder under /tmp that is removed with everything in it when the object goes.
#pragma once

#include <string>

namespace testkit {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending in "/".
    const std::string& path() const { return _path; }
    // Writes `data` to `relativeName` inside the folder (making sub-folders); the full path.
    std::string write(const std::string& relativeName, const std::string& data) const;
    std::string write(const std::string& relativeName, const void* data, size_t size) const;

private:
    std::string _path;
};

}  // namespace testkit
