/*
 * Writes and reads PNG files and compares the pixels, both for images made here and for sprites
 * from the source tree. Pixels are stored row by row from the top, four bytes each in the order
 * red, green, blue, alpha. Failures come back as an empty result or false, and for reading also as
 * a logged warning.
 */
#include "engine/render/image.h"
#include "engine/log/log.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

std::filesystem::path scratch(const char* name) {
    std::filesystem::path dir = testScratchRoot() / "render_image";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngImage, an_image_written_reads_back_pixel_for_pixel_top_row_first) {
    PixelImage image{3, 2, {}};
    // Red, green and alpha differ from pixel to pixel, so a flipped or shifted row would show.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(100 + i)});
    auto file = scratch("round_trip.png");
    ASSERT_TRUE(writePng(file, image));
    auto back = readPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
    // Column 0 of row 1 is pixel 1 * 3 + 0 = 3, whose red is 3 * 40 = 120.
    EXPECT_NEAR(back->pixel(0, 1).r, 120 / 255.f, 1e-6);
    // Column 3 is one past the last; it reads as clear instead of running into the next row.
    EXPECT_EQ(back->pixel(3, 0), Color::clear());
}

TEST(PngImage, the_generated_sprites_read_as_small_rgba_images) {
    for (const char* name : {"coin", "diamond", "star", "lock", "hand_pointer", "button_rounded"}) {
        auto image = readPng(std::filesystem::path(FACTORY_SOURCE_DIR) / "assets/sprites" /
                             (std::string(name) + ".png"));
        ASSERT_TRUE(image) << name;
        EXPECT_GE(image->width, 64);
        EXPECT_LE(image->width, 128);
        EXPECT_EQ(image->pixel(0, 0).a, 0) << name << ": corners are transparent";
        EXPECT_GT(image->pixel(image->width / 2, image->height / 2).a, 0.9f) << name;
    }
}

TEST(PngImage, a_missing_or_damaged_file_is_logged_and_gives_nothing) {
    LogCapture capture;
    EXPECT_FALSE(readPng(scratch("absent.png")));
    auto damaged = scratch("damaged.png");
    {
        std::ofstream out(damaged, std::ios::binary);
        // These are the eight bytes every PNG starts with, so a check of the signature alone would
        // accept the file.
        out << "\x89PNG\r\n\x1a\n"
            << "not really";
    }
    EXPECT_FALSE(readPng(damaged));
    EXPECT_EQ(capture.countAtLevel(LogLevel::Warning), 2);
}

TEST(PngImage, an_image_without_pixels_is_not_written) {
    LogCapture capture;
    EXPECT_FALSE(writePng(scratch("empty.png"), PixelImage{}));
    // A refused write must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(scratch("empty.png")));
}

}  // namespace
}  // namespace engine
