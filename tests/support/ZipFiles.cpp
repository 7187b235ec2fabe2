/*
 * Packs entries into a zip file with minizip, in the order given, and reads the finished file back
 * as bytes.
 */
#include "support/ZipFiles.h"

#include <minizip/zip.h>

#include <fstream>
#include <sstream>

namespace testkit {

namespace {
// The high byte 3 names Unix as the host system, which tells readers to take the upper 16
// attribute bits as a Unix file mode.
constexpr uLong kMadeOnUnix = 3u << 8 | 20u;
constexpr uLong kUnixLinkAttributes = 0120777ul << 16;
}  // namespace

std::string writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        // By zip custom, the body of a link entry holds the link's target.
        if (e.link) info.external_fa = kUnixLinkAttributes;
        zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                             nullptr, 0, kMadeOnUnix, 0);
        zipWriteInFileInZip(zip, e.body.data(), static_cast<unsigned>(e.body.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, so the file must not be read back before this.
    zipClose(zip, nullptr);
    return readWholeFile(path);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testkit
