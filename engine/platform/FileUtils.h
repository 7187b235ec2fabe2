// File access through the asset search paths, plus the writable folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets search paths, writable path and caches (tests start from a clean state).
    static void destroyInstance();

    // Search paths are folders, normalised to end in "/". Relative entries resolve against the
    // default resource root as it is when they are added. Duplicates are not added twice.
    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return _defaultRoot; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Resolves a relative name through the search paths (first hit wins, then the default
    // root); absolute names are returned as they are. Empty when nothing exists, and for a
    // relative name that safeJoin refuses (reported through ENGINE_ASSERT).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;

    // A missing file reads as empty.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // The folder the host chose for writable data (an empty path restores the default,
    // $HOME/.local/share/shmup/); always ends in "/" and is created when missing.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;
    // The default writable folder, without creating it.
    static std::string defaultWritablePath();

    bool createDirectory(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Writes the whole file at once (temporary file, flushed, then renamed over the target);
    // the folder must exist.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    // Joins a relative name from outside input under a base folder; empty when the name is
    // absolute, holds a ".." segment (even one that would stay inside: "link/.." leaves the
    // folder when "link" is a symbolic link) or a NUL, or names nothing. "." and empty segments
    // are collapsed.
    static std::string safeJoin(const std::string& baseFolder, const std::string& relativeName);

    // Property lists (XML): the root dictionary or array, empty on a missing or bad file; a bad
    // file (or a root of the other kind) is reported through ENGINE_ASSERT.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    // getValueMapFromFile's root dictionary, parsed once for each version of the file and kept
    // under its full path: every call checks the file's identity, size and modification time,
    // so a file replaced on disk (a new package) is read anew. Never null; an empty result
    // (missing or bad file, reported each time) is not kept. `fullPath`, when given, receives
    // the full path found (empty: no such file).
    // The path a name was found at is kept too, and checked alone on the next call (a particle
    // effect is made from the same few lists again and again): the names are looked up through
    // every search path again once the search paths, the root or any file or folder changed
    // through these utilities (or forgetFoundFiles() was called), and whenever the kept file is
    // gone. A file put into an earlier search path behind their back is seen after that.
    std::shared_ptr<const ValueMap> getSharedValueMapFromFile(const std::string& filename,
                                                              std::string* fullPath = nullptr) const;
    // Files were added or removed behind the utilities' back (a package unpacked by the
    // downloader): names are looked up through the search paths again.
    void forgetFoundFiles() const { _foundShared.clear(); }

private:
    // What tells one version of a file from the next.
    struct FileVersion {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const FileVersion&) const = default;
    };
    struct SharedMap {
        FileVersion version;
        std::shared_ptr<const ValueMap> map;
    };

    FileUtils();
    std::string _defaultRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, SharedMap> _sharedMaps;
    // Name given to getSharedValueMapFromFile -> the full path it was last found at.
    mutable std::unordered_map<std::string, std::string> _foundShared;
};

}  // namespace engine
