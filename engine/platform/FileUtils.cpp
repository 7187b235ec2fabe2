#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/PlistParser.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Where writable data goes when the host chose no folder, under $HOME.
constexpr const char* kDefaultWritableFolder = ".local/share/shmup/";
// Under the working folder, when no home folder is known at all.
constexpr const char* kLastResortWritableFolder = "shmup-data/";
// Written files get the usual permissions (the temporary file starts private).
constexpr mode_t kWrittenFileMode = 0644;
// A file whose size is not known is read this much at a time.
constexpr size_t kReadTailBytes = 4096;
constexpr size_t kPasswdBufferBytes = 4096;

FileUtils* s_instance = nullptr;

// A folder name ending in "/", with "." segments and doubled slashes collapsed; "" stays "".
std::string asFolder(const std::string& path) {
    if (path.empty()) return path;
    std::string p = fs::path(path).lexically_normal().string();
    if (p == ".") return std::string();
    if (p.back() != '/') p.push_back('/');
    return p;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// FileUtils::safeJoin under a folder already in asFolder's form (search paths and the root are
// held so), which spares normalising the folder again for every name.
std::string joinUnderFolder(std::string joined, const std::string& relativeName) {
    if (relativeName.empty() || relativeName.front() == '/') return std::string();
    if (relativeName.find('\0') != std::string::npos) return std::string();
    bool any = false;
    size_t start = 0;
    while (start <= relativeName.size()) {
        size_t end = relativeName.find('/', start);
        if (end == std::string::npos) end = relativeName.size();
        std::string_view segment(relativeName.data() + start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return std::string();
        if (any) joined.push_back('/');
        joined.append(segment);
        any = true;
    }
    return any ? joined : std::string();
}

// True when joinUnderFolder would append `name` unchanged: relative, no NUL, and no empty, "."
// or ".." segment (what the game's own asset names look like).
bool isPlainRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const size_t length = end - start;
        if (length == 0) return false;
        if (name[start] == '.' && (length == 1 || (length == 2 && name[start + 1] == '.'))) return false;
        if (end == name.size()) break;
        start = end + 1;
    }
    return name.find('\0') == std::string::npos;
}

// joinUnderFolder into `out`, keeping its buffer: a plain name is the folder and the name as
// they are, anything else takes the segment-by-segment way.
void joinInto(std::string& out, const std::string& folder, const std::string& name, bool plain) {
    if (plain) {
        out.assign(folder);
        out.append(name);
    } else {
        out = joinUnderFolder(folder, name);
    }
}

// `found`, when given, receives what the look-up found.
bool statIs(const std::string& path, mode_t type, struct stat* found = nullptr) {
    struct stat st {};
    struct stat& out = found != nullptr ? *found : st;
    return ::stat(path.c_str(), &out) == 0 && (out.st_mode & S_IFMT) == type;
}

// Reads until `size` bytes are in or the file ends; the bytes read, or -1 on a read error.
ssize_t readFully(int fd, char* data, size_t size) {
    size_t used = 0;
    while (used < size) {
        ssize_t n = ::read(fd, data + used, size - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(used);
}

// The buffer is sized once from the file's size; a file whose size is not known is appended
// through a small buffer.
// Opens `path` when it is a regular file (the check is made on the opened file, so it costs no
// extra look-up; O_NONBLOCK keeps a FIFO from holding the open); -1 otherwise. `size` receives
// the file's size.
int openRegularFile(const std::string& path, size_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    return fd;
}

// Reads the open file to its end and closes it.
template <class Buffer>
bool readWhole(int fd, size_t expected, Buffer& out) {
    out.clear();
    if (fd < 0) return false;
    out.resize(expected);
    ssize_t got = readFully(fd, reinterpret_cast<char*>(out.data()), expected);
    bool ok = got >= 0;
    if (ok && static_cast<size_t>(got) < expected) out.resize(static_cast<size_t>(got));
    // Files are replaced whole (renamed into place), so a file read to its size is complete; only
    // one whose size the system does not give (0) is read on to its end.
    if (ok && expected == 0) {
        char more[kReadTailBytes];
        for (;;) {
            ssize_t n = readFully(fd, more, sizeof more);
            if (n < 0) ok = false;
            if (n <= 0) break;
            out.insert(out.end(), more, more + n);
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

template <class Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    size_t size = 0;
    int fd = openRegularFile(path, size);
    return readWhole(fd, size, out);
}

// Temporary file beside the target, flushed to disk, then renamed over it: readers see the old
// or the new content, never a part, even across a crash.
bool writeAtomically(const char* data, size_t size, const std::string& fullPath) {
    if (fullPath.empty() || fullPath.back() == '/') return false;
    std::string temp = fullPath + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size) && ::fchmod(fd, kWrittenFileMode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    std::string folder = fs::path(fullPath).parent_path().string();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// $HOME, else the account's home folder; empty when neither is known.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[kPasswdBufferBytes];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return std::string();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils() = default;

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    // Held absolute, so that resolved search paths are absolute too and setting a copied list
    // back (setSearchPaths(getSearchPaths())) leaves it as it was.
    std::error_code ec;
    std::string absolute = root.empty() ? root : fs::absolute(root, ec).string();
    _defaultRoot = asFolder(ec ? root : absolute);
    forgetFoundFiles();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetFoundFiles();
    _searchPaths.clear();
    for (const std::string& p : paths) addSearchPath(p, false);
}

// Relative entries are resolved against the default root as it is when they are added.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = isAbsolute(path) ? asFolder(path) : asFolder(_defaultRoot + path);
    for (const std::string& existing : _searchPaths) {
        if (existing == entry) return;
    }
    forgetFoundFiles();
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), std::move(entry));
    } else {
        _searchPaths.push_back(std::move(entry));
    }
}

namespace {

// First folder (search paths, then the root) holding `name` as an entry of the given type.
// Names that are absolute are checked as they are; relative names that would leave the folder
// find nothing and are reported.
// A relative name that would leave its folder is refused and reported (`plain`: the name is
// known to be plainly relative, see isPlainRelative).
bool refusedName(const std::string& name, bool plain) {
    if (plain || !joinUnderFolder(std::string(), name).empty()) return false;
    log("FileUtils: refused the name \"%s\"", name.c_str());
    ENGINE_ASSERT(false, "file name leaves its folder");
    return true;
}

// `found`, when given, receives what the look-up of the path returned found.
std::string resolve(const std::vector<std::string>& searchPaths, const std::string& root,
                    const std::string& name, mode_t type, struct stat* found = nullptr) {
    if (name.empty()) return std::string();
    if (isAbsolute(name)) return statIs(name, type, found) ? name : std::string();
    const bool plain = isPlainRelative(name);
    if (refusedName(name, plain)) return std::string();
    std::string candidate;
    for (const std::string& folder : searchPaths) {
        joinInto(candidate, folder, name, plain);
        if (statIs(candidate, type, found)) return candidate;
    }
    joinInto(candidate, root, name, plain);
    return statIs(candidate, type, found) ? candidate : std::string();
}

// Opens the file that resolve() would find, without looking each candidate up before opening
// it; -1 when there is none.
int openResolved(const std::vector<std::string>& searchPaths, const std::string& root, const std::string& name,
                 size_t& size) {
    if (name.empty()) return -1;
    if (isAbsolute(name)) return openRegularFile(name, size);
    const bool plain = isPlainRelative(name);
    if (refusedName(name, plain)) return -1;
    std::string candidate;
    for (const std::string& folder : searchPaths) {
        joinInto(candidate, folder, name, plain);
        int fd = openRegularFile(candidate, size);
        if (fd >= 0) return fd;
    }
    joinInto(candidate, root, name, plain);
    return openRegularFile(candidate, size);
}

}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return resolve(_searchPaths, _defaultRoot, filename, S_IFREG);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !resolve(_searchPaths, _defaultRoot, path, S_IFDIR).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    size_t size = 0;
    readWhole(openResolved(_searchPaths, _defaultRoot, filename, size), size, out);
    return out;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> out;
    size_t size = 0;
    readWhole(openResolved(_searchPaths, _defaultRoot, filename, size), size, out);
    return out;
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = asFolder(path); }

std::string FileUtils::defaultWritablePath() {
    std::string home = homeFolder();
    return home.empty() ? std::string(kLastResortWritableFolder)
                        : asFolder(home) + kDefaultWritableFolder;
}

std::string FileUtils::getWritablePath() const {
    std::string path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    if (!createDirectory(path)) {
        log("FileUtils: cannot create the writable folder %s", path.c_str());
        ENGINE_ASSERT(false, "writable folder missing");
    }
    return path;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::create_directories(path, ec)) forgetFoundFiles();
    return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    // Never the file system's root or the working folder as a whole.
    fs::path p = fs::path(path).lexically_normal();
    if (p.empty() || p == p.root_path() || p == "." || p == "./") return false;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(p, ec))) return false;
    fs::remove_all(p, ec);
    forgetFoundFiles();
    return !ec && !fs::exists(fs::symlink_status(p, ec));
}

bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty() || statIs(path, S_IFDIR) || ::unlink(path.c_str()) != 0) return false;
    forgetFoundFiles();
    return true;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (!writeAtomically(data.data(), data.size(), fullPath)) return false;
    forgetFoundFiles();
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const {
    if (!writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath)) return false;
    forgetFoundFiles();
    return true;
}

// Any ".." segment is refused, not only one that climbs above the base: "link/.." inside the
// base is the parent of wherever the link points.
std::string FileUtils::safeJoin(const std::string& baseFolder, const std::string& relativeName) {
    return joinUnderFolder(asFolder(baseFolder), relativeName);
}

namespace {

// The root of a property list when it has the wanted type; otherwise reports the bad document
// and leaves `out` null.
Value rootOfType(const std::string& text, Value::Type wanted, const char* source) {
    Value root;
    std::string error;
    bool parsed = plist::parse(text.data(), text.size(), root, error);
    if (parsed && root.getType() == wanted) return root;
    log("FileUtils: bad property list %s: %s", source,
        parsed ? "the root is of another type" : error.c_str());
    ENGINE_ASSERT(false, "bad property list");
    return Value();
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return ValueMap();
    std::string text;
    readWhole(path, text);
    Value root = rootOfType(text, Value::Type::MAP, filename.c_str());
    return std::move(root.asValueMap());
}

std::shared_ptr<const ValueMap> FileUtils::getSharedValueMapFromFile(const std::string& filename,
                                                                     std::string* fullPath) const {
    // One look-up finds the file and tells its version: of the kept path alone while it holds.
    struct stat st {};
    std::string path;
    auto kept = _foundShared.find(filename);
    if (kept != _foundShared.end() && statIs(kept->second, S_IFREG, &st)) {
        path = kept->second;
    } else {
        path = resolve(_searchPaths, _defaultRoot, filename, S_IFREG, &st);
        if (path.empty()) {
            if (kept != _foundShared.end()) _foundShared.erase(kept);
        } else {
            _foundShared[filename] = path;
        }
    }
    if (fullPath != nullptr) *fullPath = path;
    if (path.empty()) return std::make_shared<const ValueMap>();
    const FileVersion version{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                              static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                              static_cast<int64_t>(st.st_mtim.tv_nsec)};
    auto it = _sharedMaps.find(path);
    if (it != _sharedMaps.end() && it->second.version == version) return it->second.map;
    auto map = std::make_shared<const ValueMap>(getValueMapFromFile(path));
    if (map->empty()) {
        if (it != _sharedMaps.end()) _sharedMaps.erase(it);
    } else {
        _sharedMaps[path] = SharedMap{version, map};
    }
    return map;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return ValueVector();
    std::string text;
    readWhole(path, text);
    Value root = rootOfType(text, Value::Type::VECTOR, filename.c_str());
    return std::move(root.asValueVector());
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    Value root =
        rootOfType(std::string(data ? data : "", data ? size : 0), Value::Type::MAP, "(data)");
    return std::move(root.asValueMap());
}

}  // namespace engine
