// The sheets load asynchronously in order, then the table is built, the host is told and the
// controller connects; on the host's connect it enters the room.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ControllerTest.h"
#include "app/LoadingLayer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

/// Counts the sprite frames in the cache when the table layer is made.
class LoadingController : public TestController {
public:
    // Stays 0 if the table layer is never made, so a test that expects a count of 5 or 6 also
    // fails when the table is missing.
    size_t framesWhenTableBuilt = 0;

protected:
    // The count is read before the base builds the layer, so it covers just the frames that were
    // cached when the table was asked for.
    GameLayer* createGameLayer() override {
        framesWhenTableBuilt = engine::SpriteFrameCache::getInstance()->getSpriteFrameCount();
        return TestController::createGameLayer();
    }
};

// Puts eight small sheets on disk and points the engine at them. A sheet can be recognised by its
// picture's width and by its single frame, so a test can tell which sheets were loaded and that
// each frame got its own picture.
class LoadingTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // ctest runs the cases as parallel processes: each needs its own folder.
        dir = std::filesystem::temp_directory_path() / ("pt_loading_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const char* all[] = {"game",     "game_cards",  "properties",  "emotions",
                             "GameMain", "GameMain_en", "GameMain_th", "GameMain_cn"};
        // The width is 10 plus the position in the list, from 10 for "game" to 17 for
        // "GameMain_cn". The test repeats this list to work out the expected widths, so both lists
        // must keep the same order.
        for (int i = 0; i < 8; ++i) writeSheet(all[i], 10 + i);
        engine::FileUtils::getInstance()->setSearchPaths({dir.string()});
    }
    void TearDown() override {
        // The base is torn down while the folder and the search path still exist; the files go
        // last.
        ControllerTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(dir);
    }

    /// A sheet `name` whose picture is `width` pixels wide, listing the one frame "name.frame".
    void writeSheet(const std::string& name, uint8_t width) {
        // Enough of a PNG for its size: the signature and the image header's width and height.
        const uint8_t png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',  0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    0,    width, 0, 0, 0, 8};
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a load can open it. In the header the width is a big-endian
        // 32-bit number with just its last byte set, which is why one byte is enough here.
        std::ofstream(dir / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        // One frame per sheet makes the number of cached frames equal to the number of loaded
        // sheets, which the test relies on.
        std::ofstream(dir / (name + ".plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\"><dict><key>frames</key><dict><key>"
            << name << ".frame</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
            << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            << "<key>sourceColorRect</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4,4}</"
               "string>"
            << "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></"
               "plist>";
    }

    // Holds the process id in its name; SetUp creates the folder and TearDown deletes it with its
    // contents.
    std::filesystem::path dir;
};

// Runs the whole start-up once per language. Languages 2 and 0 add one localized sheet to the five
// common ones, giving 6; language 7 has no sheet of its own and stays at 5.
TEST_F(LoadingTest, SheetsLoadInOrderThenTheTableIsBuiltAndConnects) {
    const struct {
        int32_t language;
        std::vector<std::string> sheets;
    } cases[] = {
        {2, {"game", "game_cards", "properties", "emotions", "GameMain", "GameMain_cn"}},
        {0, {"game", "game_cards", "properties", "emotions", "GameMain", "GameMain_en"}},
        {7, {"game", "game_cards", "properties", "emotions", "GameMain"}},
    };
    const std::vector<std::string> all = {"game",     "game_cards",  "properties",  "emotions",
                                          "GameMain", "GameMain_en", "GameMain_th", "GameMain_cn"};
    for (const auto& c : cases) {
        // Frames left by the previous language would be counted again and would make sheets look
        // loaded that this case must not load.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // The language has to be set before the controller is initialised, because the number of
        // sheets it queues is checked right after that.
        host.language = c.language;
        LanguageManager::shareInstance()->loadLanguagePackage();
        forget();
        auto* loading = new LoadingController();
        controller = loading;
        bool tableAtLoaded = false;
        // Looks at the controller at the moment of the host's callback, so it proves that the
        // table already exists then and not merely by the end of the frame.
        host.onLoaded = [&] { tableAtLoaded = controller->getGameLayer() != nullptr; };
        ASSERT_TRUE(controller->initWithScene(scene));
        auto* layer = dynamic_cast<LoadingLayer*>(controller->getRootLayer());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSheetCount(), static_cast<int32_t>(c.sheets.size()));
        // Initialising just starts the loads: nothing reaches the host until they are finished.
        EXPECT_TRUE(host.calls.empty());

        // Waiting and then stepping one frame of zero seconds is enough for the whole chain, from
        // the finished loads to the table and both host calls.
        director()->getTextureCache()->waitForAsyncLoads();
        director()->stepFrame(0);
        EXPECT_EQ(loading->framesWhenTableBuilt, c.sheets.size()) << c.language;
        EXPECT_NE(controller->getGameLayer(), nullptr);
        EXPECT_TRUE(tableAtLoaded);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"socketConnect", "tarvinResourceLoadSuccess"}));
        for (size_t i = 0; i < all.size(); ++i) {
            engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->findSpriteFrame(all[i] + ".frame");
            // Absence is tested as well as presence: for language 0, the frames of "GameMain_th"
            // and "GameMain_cn" must not be found.
            const bool listed = std::find(c.sheets.begin(), c.sheets.end(), all[i]) != c.sheets.end();
            ASSERT_EQ(frame != nullptr, listed) << c.language << " " << all[i];
            if (frame) {
                // "GameMain_en" is at position 5, so its frame must sit on a picture 15 pixels
                // wide.
                EXPECT_EQ(frame->getTexture()->getPixelsWide(), static_cast<int>(10 + i)) << all[i];
            }
        }

        // The host reports the connection: the controller enters the room with the user's id,
        // 32 zero bytes and the room's id.
        controller->getPlayer()->userId = LOCAL;
        controller->setRoomID(ROOM);
        host.sent.clear();
        NetworkManager::shareInstance()->onConnect();
        ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_ENTER_ROOM});
        std::vector<uint8_t> enter(40, 0);
        for (size_t i = 0; i < 4; ++i) {
            // Both ids are laid out with the lowest byte first, the user's at bytes 0 to 3 and the
            // room's at 36 to 39.
            enter[i] = static_cast<uint8_t>(LOCAL >> (8 * i));
            enter[36 + i] = static_cast<uint8_t>(ROOM >> (8 * i));
        }
        EXPECT_EQ(sent()[0].body, enter);

        // The controller is let go and a frame is run before the next language starts with a new
        // one. Clearing the pointer keeps the fixture from holding a released object.
        controller->release();
        controller = nullptr;
        director()->stepFrame(0);
    }
}

}  // namespace
