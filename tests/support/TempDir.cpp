/*
 * Creates a uniquely named folder on construction, fills it through write and deletes the whole
 * tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace testkit {

namespace {
constexpr const char* kTemplate = "/tmp/shmup-test-XXXXXX";
}

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable copy that includes the
    // closing zero.
    std::vector<char> name(kTemplate, kTemplate + std::char_traits<char>::length(kTemplate) + 1);
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    _path = std::string(name.data()) + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // With the error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

std::string TempDir::write(const std::string& relativeName, const std::string& data) const {
    return write(relativeName, data.data(), data.size());
}

std::string TempDir::write(const std::string& relativeName, const void* data, size_t size) const {
    std::filesystem::path full = std::filesystem::path(_path) / relativeName;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // One check covers both steps, since a failed open leaves the stream in an error state that
    // write keeps.
    if (!out) throw std::runtime_error("cannot write " + full.string());
    return full.string();
}

}  // namespace testkit
