// The table's scenes drawn at once by SDL's software renderer and by the GL ES 2 renderer (an
// EGL pbuffer on Mesa's llvmpipe), compared pixel by pixel within PictureDifference's tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "bridge/LogSink.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/backend/SdlBackend.h"
#include "panels/LiveInfoLayer.h"
#include "panels/PanelTag.h"
#include "support/MidHandTable.h"
#include "support/PictureDifference.h"
#include "support/TableSetUp.h"

namespace {

using namespace engine;

// Hands every call to both renderers; pictures, text metrics, sound and input come from the
// software one, the GL one gets the same pixels under textures of its own.
class TwinBackend : public Backend {
public:
    // Both draw offscreen at the same size, which the pixel comparison needs; the extra true in
    // the second config is what sets the GL renderer apart.
    TwinBackend(int width, int height)
        : software_({SdlBackend::Mode::OFFSCREEN, width, height, "software"}),
          gles_({SdlBackend::Mode::OFFSCREEN, width, height, "gles", true}) {}

    bool ok() const { return software_.ok() && gles_.ok(); }
    SdlBackend& software() { return software_; }
    SdlBackend& gles() { return gles_; }

    // Decoded once only: the same image later goes to both renderers through createTexture, so
    // decoding cannot cause a difference.
    bool decodeImage(const std::string& path, Image& out) override {
        return software_.decodeImage(path, out);
    }
    // Callers only ever see the software id; the GL id is kept in twins_ and looked up when
    // drawing or destroying.
    TextureId createTexture(const Image& image) override {
        return pair(software_.createTexture(image), gles_.createTexture(image));
    }
    void destroyTexture(TextureId texture) override {
        software_.destroyTexture(texture);
        // The twin has to be looked up before the entry is erased, or the GL texture's id would be
        // gone.
        gles_.destroyTexture(glesTexture(texture));
        twins_.erase(texture);
    }
    // One set of metrics lays out the scene for both renderers, so text cannot shift between the
    // two pictures.
    Size measureText(const TextRequest& request) override { return software_.measureText(request); }
    // Each renderer makes its own text texture, but only the software size is reported; glesSize
    // is there to satisfy the call and is dropped.
    TextureId renderText(const TextRequest& request, Size& outSize) override {
        Size glesSize;
        return pair(software_.renderText(request, outSize), gles_.renderText(request, glesSize));
    }
    Size frameSize() const override { return software_.frameSize(); }
    // Both need the same design size, since the same vertices are handed to each and would
    // otherwise be scaled differently.
    void setDesignSize(const Size& visibleSize) override {
        software_.setDesignSize(visibleSize);
        gles_.setDesignSize(visibleSize);
    }
    void beginFrame(const Color4B& clear) override {
        software_.beginFrame(clear);
        gles_.beginFrame(clear);
    }
    // Geometry is passed on unchanged; only the texture id is translated for the GL side.
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override {
        software_.drawTriangles(texture, vertices, vertexCount, indices, indexCount);
        gles_.drawTriangles(glesTexture(texture), vertices, vertexCount, indices, indexCount);
    }
    // Clips go to both renderers in the same order as the draws between them, so the two clip
    // stacks stay equally deep.
    void pushClipPolygon(const Vec2* points, int count) override {
        software_.pushClipPolygon(points, count);
        gles_.pushClipPolygon(points, count);
    }
    void popClip() override {
        software_.popClip();
        gles_.popClip();
    }
    void endFrame() override {
        software_.endFrame();
        gles_.endFrame();
    }
    // Saves the software picture alone; a caller who wants the GL one goes through gles(), as the
    // test below does.
    bool savePng(const std::string& path) override { return software_.savePng(path); }
    bool preloadSound(const std::string& path) override { return software_.preloadSound(path); }
    SoundId playSound(const std::string& path, bool loop, float volume) override {
        return software_.playSound(path, loop, volume);
    }
    void stopSound(SoundId id) override { software_.stopSound(id); }
    void pauseAllSounds() override { software_.pauseAllSounds(); }
    void resumeAllSounds() override { software_.resumeAllSounds(); }
    void endSounds() override { software_.endSounds(); }
    bool pollEvent(InputEvent& out) override { return software_.pollEvent(out); }

private:
    // A zero id from the software renderer is passed back without an entry, so 0 never becomes a
    // key of the map.
    TextureId pair(TextureId software, TextureId gles) {
        if (software) twins_[software] = gles;
        return software;
    }
    // An id without an entry, 0 included, becomes 0, so drawing without a texture stays that way
    // on the GL side.
    TextureId glesTexture(TextureId software) const {
        const auto found = twins_.find(software);
        return found == twins_.end() ? 0 : found->second;
    }

    SdlBackend software_;
    SdlBackend gles_;
    // From software id to GL id. The two backends hand out ids independently, so an id of one must
    // not be used with the other.
    std::map<TextureId, TextureId> twins_;
};

enum class Shown { MID_HAND, SHOWDOWN, CLIPPED_HEADS, THAI_AND_CHINESE };

// The name serves as the test's suffix and as the start of the picture's file name, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest asks.
struct PictureCase {
    const char* name;
    Shown shown;
    int width;
    int height;
};

class RendererPictures : public ::testing::TestWithParam<PictureCase> {
protected:
    // Log output is silenced first. If either renderer did not start, the assertion ends SetUp and
    // the test body is not run.
    void SetUp() override {
        LogSink::setWriter([](const char*, const std::string&) {});
        ASSERT_TRUE(twin.ok());
        Director::getInstance()->setBackend(&twin);
        TableSetUp::resetScreen();
        TableSetUp::useGeneratedContent();
    }
    void TearDown() override {
        // Null for the text scene and after a failed SetUp. The controller is released while the
        // Director still has its scene and backend; the backend is detached last, before the
        // fixture destroys twin.
        if (controller) controller->release();
        Director::getInstance()->reset();
        Director::getInstance()->setBackend(nullptr);
        LogSink::setWriter(nullptr);
    }

    // Brings the chosen scene onto the screen and runs it for a while. MID_HAND has no branch of
    // its own: its picture is the table just as MidHandTable::start leaves it.
    void show(Shown shown) {
        if (shown == Shown::THAI_AND_CHINESE) {
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(20, 90, 60, 255)));
            const char* lines[] = {"ผู้เล่น หมอบ เช็ค", "玩家 弃牌 跟注 加注", "ยินดีต้อนรับ 欢迎 Pot:180"};
            // Sizes 40, 48 and 56 at heights 900, 680 and 460, so glyphs of both scripts are
            // compared at several sizes without overlapping lines.
            for (int i = 0; i < 3; ++i) {
                Label* label = Label::createWithSystemFont(lines[i], "arial", 40 + 8 * i);
                label->setPosition(375, 900 - 220 * i);
                scene->addChild(label);
            }
            Director::getInstance()->runWithScene(scene);
            MidHandTable::run(0.1f);
            return;
        }
        controller = MidHandTable::start();
        if (shown == Shown::SHOWDOWN) {
            // The turn and river run out; the local player and the next one show their cards.
            CPMessage end = ServerMessages::gameEnd(
                {{MidHandTable::kLocalUser, 360, 20}, {MidHandTable::kLocalUser + 1, 0, 20}}, {0x2A, 0x17});
            const uint8_t shownCards[2][2] = {{0x01, 0x1D}, {0x0C, 0x2C}};
            // Only the first two result items get cards, in the order in which the players were
            // passed to gameEnd.
            for (int i = 0; i < 2; ++i) {
                end.gameResult.items[i].holeCards[0] = shownCards[i][0];
                end.gameResult.items[i].holeCards[1] = shownCards[i][1];
            }
            MidHandTable::deliver(end);
            MidHandTable::run(3);
        } else if (shown == Shown::CLIPPED_HEADS) {
            CPMessage status = ServerMessages::ofType(PCMD_LIVE_STATUS);
            status.liveStatus.rankCount = 6;
            // The results run 300, 200, 100, 0, -100, -200, so the list shows winners, an even
            // result and losers.
            for (int i = 0; i < 6; ++i) {
                status.liveStatus.ranks[i].userId = MidHandTable::kLocalUser + i;
                status.liveStatus.ranks[i].seat = static_cast<uint8_t>(i);
                setWireString(status.liveStatus.ranks[i].nickName, "Player " + std::to_string(i + 1));
                status.liveStatus.ranks[i].buyIn = 2000;
                status.liveStatus.ranks[i].result = 100 * (3 - i);
            }
            // The spectators' heads are round: clipped by a polygon inside the scrolled list.
            status.liveStatus.watcherCount = 4;
            for (int i = 0; i < 4; ++i) {
                status.liveStatus.watchers[i].userId = 100 + i;
                setWireString(status.liveStatus.watchers[i].nickName, "Watcher " + std::to_string(i + 1));
            }
            controller->liveStateCallback();
            MidHandTable::deliver(status);
            MidHandTable::run(1);
        }
    }

    // Built with the fixture from the case's size, so each case gets a fresh pair of renderers.
    TwinBackend twin{GetParam().width, GetParam().height};
    // Stays null until show() starts a table; TearDown relies on that.
    GameController* controller = nullptr;
};

TEST_P(RendererPictures, GlesDrawsWhatTheSoftwareRendererDraws) {
    show(GetParam().shown);
    // The scene may already have been drawn with nothing changed since, so a redraw is requested
    // to make drawIfChanged draw the final state into both renderers.
    Director::getInstance()->requestRedraw();
    Director::getInstance()->drawIfChanged();
    Image software, gles;
    ASSERT_TRUE(twin.software().readPixels(software));
    ASSERT_TRUE(twin.gles().readPixels(gles));
    // The comparison goes pixel by pixel, so it only makes sense for pictures of equal size.
    ASSERT_EQ(software.width, gles.width);
    ASSERT_EQ(software.height, gles.height);
    const PictureDifference d = PictureDifference::between(software, gles);
    // The tolerance is given the picture's width relative to the table's, so the 375 wide cases
    // are judged by another scale than the 750 wide ones.
    EXPECT_TRUE(d.within(GetParam().width / TableSetUp::kWidth))
        << d.farShare * 100 << " % of the pixels far apart, mean difference " << d.mean;
    // Optional output for looking at the pictures by eye. The check above does not end the test
    // when it fails, so differing pictures are saved too.
    if (const char* folder = std::getenv("PT_PICTURES_DIR")) {
        const std::string name = std::string(folder) + "/" + GetParam().name;
        twin.software().savePng(name + "-software.png");
        twin.gles().savePng(name + "-gles.png");
    }
}

// Each scene is drawn at 750 x 1334 and at half that size, where scaling puts edges and glyphs on
// other pixel positions.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RendererPictures,
    ::testing::Values(PictureCase{"MidHandSmall", Shown::MID_HAND, 375, 667},
                      PictureCase{"MidHand", Shown::MID_HAND, 750, 1334},
                      PictureCase{"ShowdownSmall", Shown::SHOWDOWN, 375, 667},
                      PictureCase{"Showdown", Shown::SHOWDOWN, 750, 1334},
                      PictureCase{"ClippedHeadsSmall", Shown::CLIPPED_HEADS, 375, 667},
                      PictureCase{"ClippedHeads", Shown::CLIPPED_HEADS, 750, 1334},
                      PictureCase{"ThaiAndChineseSmall", Shown::THAI_AND_CHINESE, 375, 667},
                      PictureCase{"ThaiAndChinese", Shown::THAI_AND_CHINESE, 750, 1334}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
