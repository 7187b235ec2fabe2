/*
 * Assembles image files in memory, without pixel data. pngBytes joins the signature and two
 * chunks, with putChunk adding the length and checksum of each, while jpegBytes writes its
 * segments directly. Both formats store their numbers with the high byte first.
 */
#include "support/ImageFiles.h"

#include <array>

namespace testkit {

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data, but the length counts the data alone: for IHDR the length
    // is 13 and the checksum runs over 17 bytes.
    std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian32(out, crc32(typed));
}

}  // namespace

std::string pngBytes(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBigEndian32(ihdr, width);
    putBigEndian32(ihdr, height);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no filter, no interlace
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IEND", std::string());
    return png;
}

std::string jpegBytes(uint16_t width, uint16_t height) {
    std::string jpg("\xff\xd8", 2);
    // APP0 "JFIF" segment of 16 bytes.
    jpg += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // SOF0: length 11, precision 8, height, width, one component.
    jpg += std::string("\xff\xc0\x00\x0b\x08", 5);
    jpg.push_back(static_cast<char>(height >> 8));
    jpg.push_back(static_cast<char>(height & 0xff));
    // A width of 480 goes out as the bytes 01 e0.
    jpg.push_back(static_cast<char>(width >> 8));
    jpg.push_back(static_cast<char>(width & 0xff));
    jpg += std::string("\x01\x01\x11\x00", 4);
    jpg += std::string("\xff\xd9", 2);
    return jpg;
}

}  // namespace testkit
