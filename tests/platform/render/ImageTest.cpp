/*
 * Tests the in-memory RGBA image and its PNG reading and writing. The plain tests check pixel
 * layout and empty images; the file tests work in a temporary folder made for each test and
 * removed after it. Failed loads and saves must return an empty or false result and log the path
 * concerned, which is checked by capturing the log.
 */
#include "platform/log/Log.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test runs in parallel from sharing a folder, since
        // each clears its folder before use.
        folder_ = fs::temp_directory_path() /
                  ("stickfall-image-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The overload taking an error code does not throw, so a failed clean-up cannot fail a
        // test that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

}  // namespace

TEST(Image, StartsWithTheGivenColourAndWritesSinglePixels) {
    Image image(3, 2, {1, 2, 3, 4});
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pitch(), 12);
    // In a 3 x 2 image (2, 1) is the last pixel, at index 1 x 3 + 2 = 5, and so at byte 20.
    image.At(2, 1) = {10, 20, 30, 40};
    EXPECT_EQ(image.At(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(image.At(2, 1), (Rgba8{10, 20, 30, 40}));
    // Rows are packed top to bottom in R, G, B, A order: the last pixel is the last 4 bytes.
    const uint8_t* last = image.data() + 5 * 4;
    EXPECT_EQ(last[0], 10);
    EXPECT_EQ(last[3], 40);

    image.Fill({9, 9, 9, 9});
    EXPECT_EQ(image.At(2, 1), (Rgba8{9, 9, 9, 9}));
}

TEST(Image, ANonPositiveSideMakesAnEmptyImage) {
    // One bad side is enough to make both sides 0: {0, 5} does not keep its height of 5.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}}) {
        Image image(w, h);
        EXPECT_TRUE(image.empty()) << w << "x" << h;
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
    }
}

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixelIncludingPartialAlpha) {
    // Alpha runs from 0 to 14 x 17 = 238, so no pixel is opaque. Pixel (0, 0) has alpha 0 but blue
    // 255, which would be lost if colours were multiplied by alpha on the way.
    Image image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.At(x, y) = {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                              static_cast<uint8_t>(255 - x * 7),
                              static_cast<uint8_t>((x + y * 5) * 17)};
    std::string path = File("round trip.png");
    ASSERT_TRUE(image.SavePng(path));

    std::optional<Image> loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 5);
    ASSERT_EQ(loaded->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(loaded->At(x, y), image.At(x, y)) << x << "," << y;
}

TEST_F(ImageFiles, FailuresNameTheFile) {
    std::string missing = File("missing.png");
    std::string notAnImage = File("notes.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(notAnImage) << "this is not a picture";
    std::string noFolder = File("no such folder/out.png");

    for (const std::string& path : {missing, notAnImage}) {
        // A fresh capture for each path makes the count of one line apply to that load alone.
        LogCapture log;
        EXPECT_FALSE(Image::LoadPng(path));
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_EQ(log.lines()[0].level, LogLevel::error);
        EXPECT_TRUE(log.Contains(path)) << log.lines()[0].text;
    }
    {
        LogCapture log;
        EXPECT_FALSE(Image(2, 2).SavePng(noFolder));
        EXPECT_TRUE(log.Contains(noFolder));
        // Saving must not create the missing parent folder.
        EXPECT_FALSE(fs::exists(noFolder));
    }
    {
        LogCapture log;
        std::string emptyOut = File("empty.png");
        EXPECT_FALSE(Image().SavePng(emptyOut));
        EXPECT_TRUE(log.Contains(emptyOut));
        EXPECT_TRUE(log.Contains("empty"));
    }
}
