/*
 * Checks the folder by really using it: it refuses a path that is something else, creates missing
 * folders along the way, then writes and removes a small probe file. The first failure sets the
 * error and ends the check.
 */
#include "DataFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace host {

namespace {

// A file made and removed again: the one sure test that the folder takes writes.
constexpr const char* kProbeName = ".shmup-write-test";

}  // namespace

bool prepareDataFolder(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder(path);
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "--data " + path + ": not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "--data " + path + ": cannot make the folder (" + ec.message() + ")";
        return false;
    }
    const fs::path probe = folder / kProbeName;
    {
        std::ofstream out(probe);
        // The flush forces the byte out now, so a failed write shows here and not unnoticed at
        // closing.
        if (!out || !(out << 'x') || !out.flush()) {
            error = "--data " + path + ": the folder cannot be written";
            return false;
        }
    }
    // The block above has closed the file by now. A failed removal is ignored.
    fs::remove(probe, ec);
    return true;
}

}  // namespace host
