/*
 * Checks the picture's two ways of holding pixels: resize gives it cleared storage of its own,
 * rows of exactly width pixels, while map shows a KWIF resource in place, with pixels after a
 * 12-byte header. Both refuse bad input by reporting an error and keeping the picture's earlier
 * size and pixel pointer, so each refusal test first gives the picture a known state and compares
 * it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include "Formats.h"
#include "graphics/KW_Pic.h"
#include "support/ReportCatcher.h"

using formats::Bytes;
using formats::kwif;
using formats::tag;
using Picture = KW_Pic<KW_Pix_A32>;

TEST(Picture, StartsEmpty) {
    Picture pic;
    EXPECT_EQ(0, pic.width);
    EXPECT_EQ(0, pic.height);
    EXPECT_EQ(nullptr, pic.pixels);
}

TEST(Picture, ResizeGivesClearedRowsOfTheWidth) {
    Picture pic;
    ASSERT_TRUE(pic.resize(7, 5));
    EXPECT_EQ(7, pic.width);
    EXPECT_EQ(5, pic.height);
    for (int32_t y = 0; y < 5; ++y) {
        // Rows follow one another with no padding, so row y starts y * width pixels after the
        // first.
        EXPECT_EQ(pic.pixels + 7 * y, pic.row(y));
        for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(0u, pic.row(y)[x].word());
    }
    pic.row(4)[6] = tag(9);
    ASSERT_TRUE(pic.resize(3, 2));  // a new size is new, cleared storage
    for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(0u, pic.pixels[k].word());
}

TEST(Picture, ResizeRefusesImpossibleSizesAndKeepsThePicture) {
    // The last case asks for 16384 x 8192 = 2^27 pixels, 512 MiB at four bytes each, and is
    // expected to be refused like the negative and overflowing sizes.
    const int32_t cases[][2] = {{-1, 4}, {4, -1}, {INT32_MAX, INT32_MAX}, {1 << 14, 1 << 13}};
    for (const auto& c : cases) {
        Picture pic;
        ASSERT_TRUE(pic.resize(2, 2));
        KW_Pix_A32* before = pic.pixels;
        ReportCatcher catcher;
        EXPECT_FALSE(pic.resize(c[0], c[1]));
        EXPECT_THAT(catcher.text(), testing::StartsWith("Error: Cannot allocate memory"));
        EXPECT_EQ(before, pic.pixels);
        EXPECT_EQ(2, pic.width);
        EXPECT_EQ(2, pic.height);
    }
}

TEST(Picture, MapShowsTheResourceInPlace) {
    const Bytes data = kwif(3, 2, {tag(1), tag(2), tag(3), tag(4), tag(5), tag(6)});
    Picture pic;
    ASSERT_TRUE(pic.map(data.data(), data.size()));
    EXPECT_EQ(3, pic.width);
    EXPECT_EQ(2, pic.height);
    // The 3 x 2 pixels begin right after the 12-byte header; row 1, column 1 is element 3 * 1 + 1
    // = 4, which holds tag(5).
    EXPECT_EQ(static_cast<const void*>(data.data() + 12), static_cast<const void*>(pic.pixels));
    EXPECT_EQ(tag(5).word(), pic.row(1)[1].word());
}

TEST(Picture, MapAfterResizeAndResizeAfterMap) {
    const Bytes data = kwif(1, 1, {tag(7)}), original = data;
    Picture pic;
    ASSERT_TRUE(pic.resize(4, 4));
    ASSERT_TRUE(pic.map(data.data(), data.size()));
    EXPECT_EQ(tag(7).word(), pic.pixels[0].word());
    ASSERT_TRUE(pic.resize(2, 3));  // storage of its own again, the resource untouched
    EXPECT_EQ(0u, pic.pixels[5].word());
    // Resizing away from a mapped resource writes nothing into its bytes.
    EXPECT_EQ(original, data);
}

TEST(Picture, MapOfAnEmptyPictureSucceeds) {
    const Bytes data = kwif(0, 0, {});
    Picture pic;
    EXPECT_TRUE(pic.map(data.data(), data.size()));
    EXPECT_EQ(0, pic.width);
    EXPECT_EQ(0, pic.height);
}

namespace {

struct Refusal {
    const char* what;
    Bytes data;
    std::size_t size;  // the resource's length as the loader tells it
    const char* message;
};

// A header claiming w x h pixels with no pixel bytes after it, so the size check must catch the
// claim.
Bytes withSize(uint32_t w, uint32_t h) { return kwif(w, h, {}); }

}  // namespace

TEST(Picture, MapRefusesWhatIsNotExactlyOneKwifPicture) {
    const Bytes two = kwif(2, 1, {tag(1), tag(2)});
    // A good 2 x 1 picture is 12 + 2 * 4 = 20 bytes, hence the 19 and 21 cases; 0x40000000 x 4
    // pixels at four bytes is 2^34 bytes, which is 0 in 32 bits and would match a length of 12.
    const Refusal cases[] = {
        {"a strip", kwif(2, 1, {tag(1), tag(2)}, "KWVF"), 20, "Invalid KWIF header"},
        {"lower-case magic", kwif(2, 1, {tag(1), tag(2)}, "kwif"), 20, "Invalid KWIF header"},
        {"shorter than the magic", two, 3, "Invalid KWIF header"},
        {"shorter than the header", two, 11, "Invalid KWIF header"},
        {"a pixel missing", two, 19, "KWIF size does not match the resource length"},
        {"a byte too many", two, 21, "KWIF size does not match the resource length"},
        {"sizes that wrap to the length", withSize(0x40000000, 4), 12, "KWIF size does not match the resource length"},
        {"width beyond 31 bits", withSize(0x80000000, 0), 12, "KWIF size does not match the resource length"},
        {"height beyond 31 bits", withSize(0, 0xFFFFFFFF), 12, "KWIF size does not match the resource length"},
    };
    const Bytes previous = kwif(1, 1, {tag(3)});
    for (const Refusal& c : cases) {
        Picture pic;
        // Starting from a mapped 1 x 1 picture lets the checks below show that a refused map keeps
        // it.
        ASSERT_TRUE(pic.map(previous.data(), previous.size()));
        Bytes data = c.data;
        // Pads the copy so it really holds the length passed to map.
        data.resize(std::max(data.size(), c.size));
        ReportCatcher catcher;
        EXPECT_FALSE(pic.map(data.data(), c.size)) << c.what;
        const std::string report = catcher.text();
        EXPECT_THAT(report, testing::StartsWith(std::string("Error: ") + c.message + "\n")) << c.what;
        EXPECT_THAT(report, testing::HasSubstr("\nProc: KW_Pic_Base<TPix>::map\n")) << c.what;
        EXPECT_EQ(1, pic.width) << c.what;
        EXPECT_EQ(1, pic.height) << c.what;
        EXPECT_EQ(tag(3).word(), pic.pixels[0].word()) << c.what;
    }
}

TEST(Picture, MissingResourceIsReportedByTheLoaderOnlyAndChangesNothing) {
    Picture pic;
    ASSERT_TRUE(pic.resize(2, 2));
    KW_Pix_A32* before = pic.pixels;
    ReportCatcher catcher;
    // The report names the loader rather than map, and the picture keeps its size and storage.
    EXPECT_FALSE(pic.mapResource("NOSUCHPICTURE"));
    const std::string report = catcher.text();
    EXPECT_THAT(report, testing::StartsWith("Error: NOSUCHPICTURE\n"));
    EXPECT_THAT(report, testing::HasSubstr("\nProc: KW_resource\n"));
    EXPECT_EQ(before, pic.pixels);
    EXPECT_EQ(2, pic.width);
}
