/*
 * Reads PNG files into 8-bit RGBA pixels and writes such pixels back. readPng() and writePng()
 * open the file, check the input and log failures, while decode() and encode() hold the libpng
 * calls and report success as a bool. Rows lie one after another without padding, the top row
 * first, and both directions rely on that layout.
 */
#include "engine/render/image.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {
// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through longjmp; these keep every libpng call inside one function
// so no C++ object with a destructor lives across a setjmp.
bool decode(FILE* f, PixelImage& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call jumps back to this point with a nonzero value, so this
    // branch frees the structs for those failures too. If info could not be created, there is only
    // the read struct to free.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // These transforms bring the colour types to one layout: palettes and low bit depths expand to
    // 8 bits, 16-bit channels drop to 8, grey becomes RGB, and images without alpha get an opaque
    // one.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the transforms, so that the row size checked below describes the converted
    // pixels.
    png_read_update_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The row size has to be exactly four bytes a pixel, or libpng would write rows that do not
    // match the buffer laid out below. png_error() does not return; it jumps to the cleanup above.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4)
        png_error(png, "size");
    out.width = int(w);
    out.height = int(h);
    out.rgba.resize(size_t(w) * h * 4);
    rows.resize(h);
    // Points each row into the one pixel buffer. An image 2 wide and 3 high takes 24 bytes, with
    // rows at 0, 8 and 16.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool encode(FILE* f, const PixelImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + size_t(y) * size_t(image.width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

Color PixelImage::pixel(int x, int y) const {
    // Coordinates outside the image read as the clear colour instead of touching memory beyond the
    // buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

std::optional<PixelImage> readPng(const std::filesystem::path& file) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        log::warning(formatText("Image \"{0}\" not found", file.string()));
        return std::nullopt;
    }
    unsigned char signature[8];
    PixelImage image;
    // Owned by the caller of decode(), so a jump out of a libpng error cannot skip its destructor.
    std::vector<png_bytep> rows;
    // png_sig_cmp() returns 0 for a match. A file shorter than eight bytes fails at the read.
    bool ok = std::fread(signature, 1, 8, f.get()) == 8 && png_sig_cmp(signature, 0, 8) == 0;
    if (ok) {
        // The check consumed the signature, and decode() expects to read it from the start.
        std::rewind(f.get());
        ok = decode(f.get(), image, rows);
    }
    if (!ok) {
        log::warning(formatText("Image \"{0}\" is not a readable PNG", file.string()));
        return std::nullopt;
    }
    return image;
}

bool writePng(const std::filesystem::path& file, const PixelImage& image) {
    // encode() takes width * 4 bytes for every row without looking at the buffer's size, so a
    // mismatch has to stop here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        log::error(formatText("Image for \"{0}\" has no pixels", file.string()));
        return false;
    }
    // The error code keeps create_directories() from throwing on a file system error; a folder
    // that could not be made shows up as a failed fopen below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    File f(std::fopen(file.c_str(), "wb"));
    if (!f || !encode(f.get(), image)) {
        log::error(formatText("Could not write image \"{0}\"", file.string()));
        return false;
    }
    return true;
}

}  // namespace engine
