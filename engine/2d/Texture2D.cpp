/*
 * Finds the pixel size of a picture from its file header, without decoding pixels. lookupSize
 * tries the file first, as PNG and then as JPEG, and falls back to AssetManifest. Both readers
 * share one stream, so each seeks to the start itself, and they write the size only once it is
 * known to be non-zero. create reads nothing: it records the path and size it is given.
 */
#include "engine/2d/Texture2D.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/2d/AssetManifest.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr size_t kPngHeaderBytes = 24;
// The 8 signature bytes, 4 length bytes and 4 type bytes come first, so the width starts at 16 and
// the height at 20.
constexpr size_t kPngWidthOffset = 16;
constexpr uint8_t kJpegMarker = 0xff;
constexpr uint8_t kJpegStartOfImage = 0xd8;
constexpr uint8_t kJpegStartOfScan = 0xda;
// Bounds the marker walk of a damaged file.
constexpr int kJpegMaxSegments = 4096;

// Each byte is widened before its shift, so a top byte of 0x80 or more does not run into the sign
// bit of an int. Bytes 00 00 01 00 give 256.
uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Start-of-frame markers C0..CF carry the frame size, except C4 (huffman tables), C8 (reserved)
// and CC (arithmetic coding).
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool readPng(std::ifstream& in, Size& out) {
    std::array<uint8_t, kPngHeaderBytes> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    for (size_t i = 0; i < kPngSignature.size(); ++i)
        if (head[i] != kPngSignature[i]) return false;
    // The fixed offsets below hold only when IHDR is the first chunk.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    uint32_t w = readBigEndian32(&head[kPngWidthOffset]);
    uint32_t h = readBigEndian32(&head[kPngWidthOffset + 4]);
    if (w == 0 || h == 0) return false;
    out = Size{static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool readJpeg(std::ifstream& in, Size& out) {
    // A file shorter than a PNG header leaves the stream failed after readPng, and seekg does
    // nothing on a failed stream.
    in.clear();
    in.seekg(0);
    uint8_t soi[2] = {};
    if (!in.read(reinterpret_cast<char*>(soi), 2)) return false;
    if (soi[0] != kJpegMarker || soi[1] != kJpegStartOfImage) return false;
    for (int segment = 0; segment < kJpegMaxSegments; ++segment) {
        uint8_t marker[2] = {};
        if (!in.read(reinterpret_cast<char*>(marker), 2) || marker[0] != kJpegMarker) return false;
        while (marker[1] == kJpegMarker) {  // fill bytes
            if (!in.read(reinterpret_cast<char*>(&marker[1]), 1)) return false;
        }
        // Compressed data follows a start of scan, so there are no more segment lengths to walk
        // by, and the size has to come before it.
        if (marker[1] == kJpegStartOfScan) return false;
        uint8_t lengthBytes[2] = {};
        if (!in.read(reinterpret_cast<char*>(lengthBytes), 2)) return false;
        // The length counts its own two bytes, so less than 2 is malformed and would move the walk
        // backwards. A length of 16 leaves 14 bytes to skip.
        int length = (lengthBytes[0] << 8) | lengthBytes[1];
        if (length < 2) return false;
        if (isStartOfFrame(marker[1])) {
            uint8_t frame[5] = {};  // precision, height, width
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return false;
            // Height comes before width: after the precision byte, 01 E0 02 80 means 480 high and
            // 640 wide.
            int h = (frame[1] << 8) | frame[2];
            int w = (frame[3] << 8) | frame[4];
            if (w == 0 || h == 0) return false;
            out = Size{static_cast<float>(w), static_cast<float>(h)};
            return true;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

Texture2D* Texture2D::create(const std::string& path, const Size& pixelSize) {
    // The caller gets an autoreleased texture and must retain it to keep it.
    auto* t = new Texture2D();
    t->_path = path;
    t->_pixelSize = pixelSize;
    t->autorelease();
    return t;
}

bool Texture2D::readImageHeaderSize(const std::string& fullPath, Size& out) {
    if (fullPath.empty()) return false;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    return readPng(in, out) || readJpeg(in, out);
}

bool Texture2D::lookupSize(const std::string& path, Size& out) {
    // Only resolved (absolute) paths are read; a bare name is a file FileUtils did not find.
    if (!path.empty() && path.front() == '/' && readImageHeaderSize(path, out)) return true;
    // Reached for bare names and also for absolute paths whose header gave no size.
    return AssetManifest::getInstance()->textureSize(path, out);
}

}  // namespace engine
