// The tools' PNG writer, read back through libpng: every pixel as written, the alpha channel there only when
// asked for, and a refusal (no file) for what cannot be written.
#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Png.h"

namespace {

struct Read {
    bool ok = false;
    bool alpha = false;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> bgra;
};

Read readPng(const std::string& path) {
    Read r;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return r;
    r.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    r.width = int32_t(image.width);
    r.height = int32_t(image.height);
    image.format = PNG_FORMAT_BGRA;
    r.bgra.resize(PNG_IMAGE_SIZE(image));
    r.ok = png_image_finish_read(&image, nullptr, r.bgra.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return r;
}

std::string tempPath(const char* name) { return testing::TempDir() + name; }

struct Case {
    int32_t width, height;
    bool alpha;
};

class PngTest : public testing::TestWithParam<Case> {};

TEST_P(PngTest, ReadsBackAsWritten) {
    const Case c = GetParam();
    std::vector<uint8_t> pixels(size_t(c.width) * size_t(c.height) * 4);
    uint32_t x = 12345;
    for (uint8_t& v : pixels) v = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    const std::string path = tempPath("png_test.png");
    ASSERT_TRUE(writePng(path, pixels.data(), c.width, c.height, c.alpha));
    const Read r = readPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.alpha, c.alpha);
    ASSERT_EQ(r.width, c.width);
    ASSERT_EQ(r.height, c.height);
    if (!c.alpha)
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // opaque when the alpha is left out
    EXPECT_EQ(r.bgra, pixels);
}

// Odd widths make rows whose length is no multiple of 4 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, PngTest,
                         testing::Values(Case{1, 1, true}, Case{1, 1, false}, Case{3, 2, false}, Case{17, 5, true},
                                         Case{200, 236, false}, Case{1026, 3, true}));

TEST(Png, RefusesWhatItCannotWrite) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(writePng(tempPath("no/such/folder/x.png"), pixel, 1, 1, true));
    const std::string path = tempPath("png_empty.png");
    EXPECT_FALSE(writePng(path, pixel, 0, 1, true));
    EXPECT_FALSE(writePng(path, pixel, 1, -1, false));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

}  // namespace
