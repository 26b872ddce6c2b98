// Pictures made outside the engine (make_pictures.py: PNG packed with Python's zlib, JPEG by
// netpbm), each decoded and checked against the pixels it was made from.
#include "engine/backend/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

// Built on the source folder fixed at compile time, so the tests do not depend on the directory
// they are run from.
std::string picture(const std::string& name) {
    return std::string(PT_SOURCE_DIR) + "/tests/engine/backend/pictures/" + name;
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels of a binary PPM (P6) or PGM (P5) file with 8-bit samples, as RGBA.
engine::Image netpbm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string kind;
    int maxval = 0;
    engine::Image image;
    in >> kind >> image.width >> image.height >> maxval;
    // Takes the single whitespace byte that ends the header. The >> before it leaves that byte
    // unread, and every sample would then be shifted by one.
    in.get();
    const int channels = kind == "P6" ? 3 : 1;
    std::vector<char> samples(static_cast<size_t>(image.width) * image.height * channels);
    in.read(samples.data(), static_cast<std::streamsize>(samples.size()));
    for (size_t i = 0; i < samples.size(); i += channels) {
        // With one channel c % 1 is 0 for each c, so the grey sample is repeated as red, green and
        // blue; with three channels c picks each in turn.
        for (int c = 0; c < 3; ++c) image.rgba.push_back(static_cast<uint8_t>(samples[i + c % channels]));
        image.rgba.push_back(255);
    }
    return image;
}

// Collects the engine's log lines while it lives.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        // The writer keeps a pointer to this object, so it must not be copied or moved while it
        // collects. There is one writer for the process, so two of these cannot collect at once.
        engine::setLogWriter([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { engine::setLogWriter(nullptr); }
};

// Each name stands for a .png and a .rgba file of raw samples. It also becomes the test's name, so
// it may hold only letters, digits and underscores.
const char* const kPngs[] = {"gray1",          "gray2",       "gray4",       "gray8",         "gray16",
                             "gray8_trns",     "gray16_trns", "gray_alpha8", "gray_alpha16",  "rgb8",
                             "rgb8_trns",      "rgb16",       "rgba8",       "rgba16",        "palette1",
                             "palette2",       "palette4",    "palette8",    "palette4_trns", "rgba8_adam7",
                             "palette2_adam7", "gray16_adam7"};

class PngKinds : public testing::TestWithParam<const char*> {};

TEST_P(PngKinds, DecodeToThePixelsTheyWereMadeFrom) {
    engine::Image image;
    ASSERT_TRUE(engine::decodeImageFile(picture(std::string(GetParam()) + ".png"), image));
    EXPECT_EQ(image.width, 13);
    EXPECT_EQ(image.height, 7);
    // PNG is lossless, so the match must be exact: 13 x 7 pixels of 4 bytes, 364 bytes in all.
    EXPECT_EQ(image.rgba, bytesOf(picture(std::string(GetParam()) + ".rgba")));
}

INSTANTIATE_TEST_SUITE_P(ImageFile, PngKinds, testing::ValuesIn(kPngs),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The largest difference between two pictures' samples.
int furthest(const engine::Image& a, const engine::Image& b) {
    int most = 0;
    // Walks the length of a, so b must be at least as long; callers assert the sizes first. The
    // samples are subtracted as ints and cannot wrap: 10 against 250 gives 240.
    for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

TEST(ImageFile, BaselineProgressiveAndGreyJpegDecodeCloseToTheirSource) {
    const engine::Image colour = netpbm(picture("photo.ppm"));
    const engine::Image grey = netpbm(picture("photo_grey.pgm"));
    engine::Image baseline, progressive, greyJpeg;
    ASSERT_TRUE(engine::decodeImageFile(picture("baseline.jpg"), baseline));
    ASSERT_TRUE(engine::decodeImageFile(picture("progressive.jpg"), progressive));
    ASSERT_TRUE(engine::decodeImageFile(picture("grey.jpg"), greyJpeg));
    ASSERT_EQ(baseline.width, colour.width);
    ASSERT_EQ(baseline.height, colour.height);
    ASSERT_EQ(greyJpeg.rgba.size(), grey.rgba.size());
    // The same coefficients sent in one scan or in several give the same pixels.
    EXPECT_EQ(progressive.rgba, baseline.rgba);
    // JPEG is lossy, so the decoded samples only have to stay within a small distance of the
    // source.
    EXPECT_LE(furthest(baseline, colour), 12);
    EXPECT_LE(furthest(greyJpeg, grey), 4);
}

TEST(ImageFile, AJpegCutShortStillShowsAtItsSize) {
    std::vector<uint8_t> bytes = bytesOf(picture("baseline.jpg"));
    // Half the scan after its header is kept.
    size_t scan = 0;
    while (scan + 1 < bytes.size() && !(bytes[scan] == 0xFF && bytes[scan + 1] == 0xDA)) ++scan;
    // Cuts halfway between the scan's marker (FF DA) and the end: a marker at 600 in a file of
    // 2000 bytes would keep 1300.
    bytes.resize((scan + bytes.size()) / 2);
    engine::Image image;
    ASSERT_TRUE(engine::decodeImageBytes(bytes.data(), bytes.size(), "cut.jpg", image));
    // The size is the full one, because the frame header that states it comes before the cut.
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 24);
}

// The bytes come from a plain function pointer, so a lambda in the table may not capture anything,
// and files are read when the test runs rather than when the table is set up.
struct Broken {
    const char* name;
    std::vector<uint8_t> (*bytes)();
};

std::vector<uint8_t> cut(const char* name, size_t keep) {
    std::vector<uint8_t> bytes = bytesOf(picture(name));
    // Without the min, a length past the end would pad the file with zeros instead of cutting it.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// Width and height of a JPEG's frame header set to `side`.
std::vector<uint8_t> jpegClaiming(uint16_t side) {
    std::vector<uint8_t> bytes = bytesOf(picture("baseline.jpg"));
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        // FF C0 opens the baseline frame header. After it come two bytes of length and one of
        // precision, then height at 5 and 6 and width at 7 and 8, high byte first: 9000 is written
        // as 0x23, 0x28.
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = bytes[i + 7] = static_cast<uint8_t>(side >> 8);
            bytes[i + 6] = bytes[i + 8] = static_cast<uint8_t>(side);
            break;
        }
    }
    return bytes;
}

const Broken kBroken[] = {
    {"Empty", [] { return std::vector<uint8_t>(); }},
    {"NeitherPngNorJpeg", [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}; }},
    {"PngSignatureOnly", [] { return cut("rgba8.png", 8); }},
    {"PngCutInItsPixels", [] { return cut("rgba8.png", bytesOf(picture("rgba8.png")).size() - 30); }},
    {"PngWithADamagedHeader",
     [] {
         std::vector<uint8_t> bytes = bytesOf(picture("rgba8.png"));
         // Byte 16 starts the width, after the 8-byte signature and the chunk's length and type.
         // Flipping this bit turns 13 into 16397, and the checksum no longer matches.
         bytes[18] ^= 0x40;  // the width, under the header's checksum
         return bytes;
     }},
    {"PngOfMorePixelsThanTaken", [] { return bytesOf(picture("huge.png")); }},
    {"JpegCutInItsHeader", [] { return cut("baseline.jpg", 40); }},
    {"JpegOfMorePixelsThanTaken", [] { return jpegClaiming(9000); }},
    {"JpegOfNoPixels", [] { return jpegClaiming(0); }},
};

class BrokenPictures : public testing::TestWithParam<Broken> {};

TEST_P(BrokenPictures, AreRefusedWithALogLineAndLeaveThePictureAlone) {
    const std::vector<uint8_t> bytes = GetParam().bytes();
    engine::Image image;
    image.width = image.height = 1;
    // A known pixel to begin with, so that a decoder writing to the picture before it fails would
    // be noticed.
    image.rgba = {1, 2, 3, 4};
    LogLines log;
    EXPECT_FALSE(engine::decodeImageBytes(bytes.data(), bytes.size(), "broken", image));
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind from position 0 finds the text only at the very start, so this checks the line's
    // prefix and leaves the reason after it open.
    EXPECT_EQ(log.lines[0].rfind("ImageFile: cannot decode broken: ", 0), 0u) << log.lines[0];
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(ImageFile, BrokenPictures, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& info) {
                             return std::string(info.param.name);
                         });

TEST(ImageFile, AMissingFileIsRefusedWithALogLine) {
    LogLines log;
    engine::Image image;
    EXPECT_FALSE(engine::decodeImageFile(picture("none.png"), image));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("none.png"), std::string::npos);
}

TEST(ImageFile, PicturesDecodeOnSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    // One counter per thread, so no lock is needed. The vector has its full size before the
    // threads start, so their references stay valid.
    std::vector<int> wrong(4, 0);
    for (int& count : wrong) {
        threads.emplace_back([&count] {
            for (int round = 0; round < 5; ++round) {
                for (const char* name : kPngs) {
                    engine::Image image;
                    if (!engine::decodeImageFile(picture(std::string(name) + ".png"), image) ||
                        image.rgba != bytesOf(picture(std::string(name) + ".rgba")))
                        ++count;
                }
            }
        });
    }
    // The counters may be read only after every thread has finished. By then 4 threads have each
    // decoded 22 pictures 5 times, 440 in all.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(ImageFile, WrittenPngIsEightBitRgbaAndReadsBackTheSame) {
    engine::Image image;
    image.width = 13;
    image.height = 7;
    image.rgba = bytesOf(picture("rgba8.rgba"));
    const std::string path = (std::filesystem::temp_directory_path() / "pt-image-file-test.png").string();
    ASSERT_TRUE(engine::writePngFile(image, path));
    const std::vector<uint8_t> bytes = bytesOf(path);
    // The bytes are already in memory, so the file can go before any check that might end the test
    // early.
    std::filesystem::remove(path);
    std::vector<uint8_t> inMemory;
    ASSERT_TRUE(engine::encodePngBytes(image, inMemory));
    EXPECT_EQ(inMemory, bytes);
    // The header: 13 x 7, depth 8, colour type 6 (RGBA), no interlacing.
    ASSERT_GT(bytes.size(), 33u);
    // The signature takes 8 bytes and the header chunk 25, which makes 33. The chunk's 13 bytes of
    // data lie at 16 to 28, after its length and type.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 29),
              (std::vector<uint8_t>{0, 0, 0, 13, 0, 0, 0, 7, 8, 6, 0, 0, 0}));
    engine::Image back;
    ASSERT_TRUE(engine::decodeImageBytes(bytes.data(), bytes.size(), "written", back));
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(ImageFile, APngThatCannotBeWrittenIsReportedAsSuch) {
    engine::Image image;
    image.width = image.height = 1;
    image.rgba = {1, 2, 3, 4};
    LogLines log;
    EXPECT_FALSE(engine::writePngFile(image, "/nonexistent-folder/frame.png"));
    // Holds a byte beforehand, to show that a failed encode empties the output instead of leaving
    // old data.
    std::vector<uint8_t> bytes{9};
    EXPECT_FALSE(engine::encodePngBytes(engine::Image(), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
