// Through libpng's simplified interface.
#include "Png.h"
#include <png.h>
#include <cstring>
#include <vector>

bool writePng(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height, bool alpha) {
    // An empty picture is refused before libpng is involved.
    if (width <= 0 || height <= 0) return false;
    png_image image;
    // The simplified interface needs a zeroed png_image with only its version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<uint8_t> bgr;
    const void* pixels = bgra;
    if (!alpha) {
        bgr.reserve(size_t(width) * size_t(height) * 3);
        // Each pixel's first three bytes are copied and its alpha byte is dropped, so a 2 by 1
        // picture's 8 bytes become 6.
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
            bgr.insert(bgr.end(), bgra + 4 * i, bgra + 4 * i + 3);
        pixels = bgr.data();
    }
    // A row stride of 0 tells libpng the rows are packed at width times the format's channel
    // count.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

Png_read readPng(const std::string& path) {
    Png_read r;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header has been read; on failure r is returned with ok false.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return r;
    // The file's own alpha flag is taken before format is overwritten with the layout wanted.
    r.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    r.width = int32_t(image.width);
    r.height = int32_t(image.height);
    image.format = PNG_FORMAT_BGRA;
    // PNG_IMAGE_SIZE uses the BGRA format just set, so the buffer holds width times height times 4
    // bytes.
    r.bgra.resize(PNG_IMAGE_SIZE(image));
    r.ok = png_image_finish_read(&image, nullptr, r.bgra.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return r;
}
