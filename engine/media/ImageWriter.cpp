/*
 * Encodes a single-colour picture in memory with libpng or libjpeg. Both encoders check the size,
 * build one row of pixels and feed that same row to the library for every line of the image. Both
 * libraries report fatal errors by a long jump back into the encoder, which then frees the
 * library's objects and returns an empty vector.
 */
#include "engine/media/ImageWriter.h"

#include <png.h>
// jpeglib.h needs the standard I/O declarations first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

namespace engine::image_writer {

namespace {

// The upper bound also keeps the row small: at most 8192 x 4 = 32768 bytes.
bool sizeOk(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Bytes go straight into the vector, so nothing waits to be flushed. Passing null instead would
// select libpng's default flush, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// `base` must stay the first member: libjpeg keeps a pointer to it, and onJpegError casts that
// pointer back to the whole struct.
struct JpegErrorExit {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. It must not return, since the
// library cannot continue after a fatal error.
[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorExit*>(info->err)->jump, 1);
}

}  // namespace

std::vector<unsigned char> encodePng(int width, int height, const Color4B& fill, bool withAlpha) {
    std::vector<unsigned char> out;
    if (!sizeOk(width, height)) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    const int channels = withAlpha ? 4 : 3;
    std::vector<unsigned char> row(static_cast<size_t>(width) * static_cast<size_t>(channels));
    for (size_t i = 0; i < row.size(); i += static_cast<size_t>(channels)) {
        row[i] = fill.r;
        row[i + 1] = fill.g;
        row[i + 2] = fill.b;
        if (withAlpha) row[i + 3] = fill.a;
    }
    // The row is built before this point, so a jump back here does not skip any vector's
    // construction.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> encodeJpeg(int width, int height, const Color4B& fill) {
    if (!sizeOk(width, height)) return {};
    jpeg_compress_struct cinfo{};
    JpegErrorExit error{};
    cinfo.err = jpeg_std_error(&error.base);
    error.base.error_exit = onJpegError;
    // A null buffer makes jpeg_mem_dest allocate with malloc, hence std::free rather than delete.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    constexpr int kChannels = 3;
    std::vector<unsigned char> row(static_cast<size_t>(width) * kChannels);
    for (size_t i = 0; i < row.size(); i += kChannels) {
        row[i] = fill.r;
        row[i + 1] = fill.g;
        row[i + 2] = fill.b;
    }
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kChannels;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality, so that is set afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPROW rowPointer = row.data();
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    jpeg_finish_compress(&cinfo);
    // The buffer and size are final only after jpeg_finish_compress; the bytes are copied out
    // before the buffer is freed.
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace engine::image_writer
