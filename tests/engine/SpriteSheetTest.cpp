/*
 * Tests the way from files on disk to sprites: search paths and raw reads, property lists parsed
 * into value maps, sheets parsed into cached frames, and textures loaded at once or in the
 * background. Each test gets a folder of its own holding a sheet and a bare PNG header, and points
 * the shared FileUtils at it; teardown clears the search paths and deletes the folder. Background
 * loads are delivered by the director, so those tests must step a frame before they look at
 * results.
 */
#include <gtest/gtest.h>

#include <plist/plist.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A sheet as sprite-sheet tools write it: one plain frame and one stored turned clockwise.
const char* SHEET = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>chip.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{30,20}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{4,0},{30,20}}</string>
            <key>sourceSize</key><string>{36,24}</string>
        </dict>
        <key>card.png</key>
        <dict>
            <key>frame</key><string>{{40,0},{50,70}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{50,70}}</string>
            <key>sourceSize</key><string>{50,70}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{128,64}</string>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// The smallest PNG header the engine reads a size from: signature and IHDR of 128 × 64.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The lengths are passed because these pieces contain zero bytes, where a plain literal would
    // be cut short. The chunk length 13 counts what follows the name: 4 + 4 bytes of size and 5
    // more.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers high byte first: 128 becomes 00 00 00 80.
    for (uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

class SpriteSheetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One folder per test and process: ctest runs the cases side by side.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir =
            fs::path(PT_BINARY_DIR) / ("engine_sheet_" + std::string(test) + "_" + std::to_string(getpid()));
        fs::create_directories(dir / "res");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before anything reads them.
        std::ofstream(dir / "res" / "sheet.plist") << SHEET;
        std::ofstream(dir / "res" / "sheet.png", std::ios::binary) << pngHeader(128, 64);
        FileUtils::getInstance()->setSearchPaths({(dir / "res").string()});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        EngineFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

TEST_F(SpriteSheetTest, SearchPathFindsFilesAndAnswersEmptyWhenAbsent) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("sheet.plist"), (dir / "res" / "sheet.plist").string());
    EXPECT_EQ(files->fullPathForFilename("missing.plist"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->getStringFromFile("missing.plist").empty());
    // A relative search path is taken from the resource root. The root is put back at the end
    // because TearDown here resets the search paths only.
    files->setSearchPaths({"res"});
    files->setDefaultResourceRootPath(dir.string());
    EXPECT_EQ(files->fullPathForFilename("sheet.png"), (dir / "res" / "sheet.png").string());
    files->setDefaultResourceRootPath("");
}

TEST_F(SpriteSheetTest, DataFromFileIsTheWholeFileWhateverItsSize) {
    // Files are read in blocks of 64 KiB: sizes on both sides of a block's end and past several.
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300001}}) {
        std::string bytes(size, '\0');
        // The i / 7 term keeps the pattern from repeating every 256 bytes, so a lost or doubled
        // block shows: byte 0 is 0, but byte 65536 is 146 when read as unsigned.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 7);
        std::ofstream(dir / "res" / "blob.bin", std::ios::binary) << bytes;
        const std::vector<uint8_t> read = FileUtils::getInstance()->getDataFromFile("blob.bin");
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << size << " bytes";
    }
}

TEST_F(SpriteSheetTest, ValueMapReadsEveryTypeAndNumbersPrintAsNumbers) {
    std::ofstream(dir / "res" / "values.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>Hold'em</string>
  <key>seats</key><integer>9</integer>
  <key>negative</key><integer>-3</integer>
  <key>ratio</key><real>0.5</real>
  <key>whole</key><real>2</real>
  <key>on</key><true/>
  <key>list</key><array><string>a</string><integer>1</integer></array>
</dict></plist>)";
    ValueMap map = FileUtils::getInstance()->getValueMapFromFile("values.plist");
    EXPECT_EQ(map["name"].asString(), "Hold'em");
    EXPECT_EQ(map["seats"].asInt(), 9);
    EXPECT_EQ(map["seats"].asString(), "9");
    EXPECT_EQ(map["negative"].asInt(), -3);
    EXPECT_EQ(map["ratio"].asString(), "0.5");
    // A real without a fraction prints without a decimal point, just like an integer.
    EXPECT_EQ(map["whole"].asString(), "2");
    EXPECT_TRUE(map["on"].asBool());
    ASSERT_EQ(map["list"].asValueVector().size(), 2u);
    EXPECT_EQ(map["list"].asValueVector()[1].asString(), "1");
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("missing.plist").empty());

    // The binary form reads the same.
    plist_t dict = plist_new_dict();
    // The dictionary takes over the nodes put into it, so freeing dict frees them too.
    plist_dict_set_item(dict, "seats", plist_new_uint(9));
    plist_dict_set_item(dict, "name", plist_new_string("table"));
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &binary, &length);
    ValueMap fromBinary =
        FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const uint8_t*>(binary), length);
    plist_to_bin_free(binary);
    plist_free(dict);
    // The map is read after the binary buffer is gone, so it must hold its own copies.
    EXPECT_EQ(fromBinary["seats"].asString(), "9");
    EXPECT_EQ(fromBinary["name"].asString(), "table");

    // What is written reads back the same.
    std::string written = (dir / "written.plist").string();
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(map, written));
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(written), map);
}

TEST_F(SpriteSheetTest, ZeroByteEndsAStringAndRefusesABinaryKey) {
    // The length 65 is spelled out so the string keeps the zero byte and all that follows it; the
    // parsed value stops there, at ab.
    const std::string xml("<plist><dict><key>name</key><string>ab\0cd</string></dict></plist>", 65);
    ValueMap map = FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const uint8_t*>(xml.data()),
                                                                 xml.size());
    EXPECT_EQ(map["name"].asString(), "ab");

    // A binary document is refused when a key holds one (as a UTF-16 unit; keys beyond ASCII
    // are stored so).
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "\xc3\xa9zz", plist_new_uint(1));
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &binary, &length);
    std::string bytes(binary, length);
    plist_to_bin_free(binary);
    plist_free(dict);
    // In UTF-16 with the high byte first the key is 00 E9 00 7A 00 7A. The search finds 00 7A 00
    // 7A, and clearing its second byte turns the first z into a zero unit without changing any
    // length.
    bytes[bytes.find(std::string("\0z\0z", 4)) + 1] = '\0';
    EXPECT_TRUE(FileUtils::getInstance()
                    ->getValueMapFromData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
                    .empty());
}

TEST_F(SpriteSheetTest, FramesCarryRectOffsetRotationAndSourceSize) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* chip = cache->getSpriteFrameByName("chip.png");
    SpriteFrame* card = cache->getSpriteFrameByName("card.png");
    ASSERT_TRUE(chip && card);
    EXPECT_EQ(chip->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(chip->getOffset(), Vec2(1, -2));
    EXPECT_FALSE(chip->isRotated());
    EXPECT_EQ(chip->getOriginalSize(), Size(36, 24));
    EXPECT_TRUE(card->isRotated());
    // Turned, card.png fills 70 × 50 of the sheet, from x 40 to 110, which fits the 128 × 64
    // picture; the rect still holds the size as it is shown.
    EXPECT_EQ(card->getRect().size, Size(50, 70));  // unrotated width and height
    EXPECT_EQ(chip->getTexture(), card->getTexture());
    // The size comes from the PNG header alone; the file holds no pixels.
    EXPECT_EQ(chip->getTexture()->getContentSize(), Size(128, 64));

    Sprite* sprite = Sprite::createWithSpriteFrameName("card.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50, 70));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(SpriteSheetTest, MissingFrameOrPictureIsLoggedOnceAndShowsAPlaceholder) {
    std::vector<std::string> lines;
    // The writer holds a reference to lines, so it is removed as soon as the sprites exist, before
    // a failed assertion can leave the test.
    engine::setLogWriter([&](const std::string& line) { lines.push_back(line); });
    Sprite* a = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* b = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* c = Sprite::create("nothing.jpg");
    engine::setLogWriter(nullptr);
    for (Sprite* s : {a, b, c}) {
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_TRUE(s->getTexture()->isPlaceholder());
        EXPECT_GT(s->getContentSize().width, 0);
    }
    // Three sprites give two lines: the second request for nothing.png is not logged again.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"nothing.png\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"nothing.jpg\""), std::string::npos);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nothing.plist"));
}

TEST_F(SpriteSheetTest, AsyncLoadsCallBackInRequestOrderDuringAFrame) {
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        std::ofstream(dir / "res" / name, std::ios::binary) << pngHeader(8, 4);
    }
    TextureCache* cache = director->getTextureCache();
    std::vector<std::string> order;
    // The names are out of alphabetical order and one has no file, so neither the name nor a load
    // that fails early may decide the order. The ! marks a placeholder.
    for (const char* name : {"c.png", "a.png", "missing.png", "b.png", "sheet.png"}) {
        cache->addImageAsync(name, [&order, name](Texture2D* texture) {
            ASSERT_NE(texture, nullptr);
            order.push_back(std::string(name) + (texture->isPlaceholder() ? "!" : ""));
        });
    }
    // Even with the loads finished the callbacks wait for stepFrame, so their code runs only
    // inside a frame.
    cache->waitForAsyncLoads();
    EXPECT_TRUE(order.empty());  // nothing before a frame
    director->stepFrame(0);
    EXPECT_EQ(order, (std::vector<std::string>{"c.png", "a.png", "missing.png!", "b.png", "sheet.png"}));
    EXPECT_EQ(cache->getTextureForKey("a.png")->getContentSize(), Size(8, 4));

    // A load still pending when the director is reset never calls back.
    bool late = false;
    cache->addImageAsync("a.png", [&late](Texture2D*) { late = true; });
    director->reset();
    // A new scene is run after the reset, and the fixture's pointer follows it for the addChild
    // below.
    director->runWithScene(scene = Scene::create());
    director->stepFrame(0);
    EXPECT_FALSE(late);

    // Textures nobody holds go; held ones stay.
    cache->addImage("a.png");
    Sprite* held = Sprite::create("b.png");
    // The scene holds the sprite and the sprite its texture, which is what makes b.png count as
    // held; a.png is held by the cache alone.
    scene->addChild(held);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("b.png"), nullptr);
}

TEST_F(SpriteSheetTest, AnAsyncLoadOfACachedPictureSurvivesAPurge) {
    std::ofstream(dir / "res" / "a.png", std::ios::binary) << pngHeader(8, 4);
    TextureCache* cache = director->getTextureCache();
    cache->addImage("a.png");
    Size delivered;
    // The request must keep the cached texture usable across the purge: the callback reads its
    // size, and 8 × 4 is what the file's header says.
    cache->addImageAsync("a.png",
                         [&delivered](Texture2D* texture) { delivered = texture->getContentSize(); });
    director->purgeCachedData();  // a table quit before the next frame
    director->stepFrame(0);
    EXPECT_EQ(delivered, Size(8, 4));
}

}  // namespace
