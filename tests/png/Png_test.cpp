// The tools' PNG writer, read back through libpng (the tools' reader): every pixel as written, the alpha
// channel there only when asked for, and a refusal (no file) for what cannot be written.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Png.h"

namespace {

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
    const Png_read r = readPng(path);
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
