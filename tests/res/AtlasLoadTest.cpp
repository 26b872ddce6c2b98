// Every generated sheet loads in the engine's sprite-frame cache with the frames its file lists.
#include "ResourceTree.h"
#include "engine/EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

// Compares two readings of the same sheets: the sprite-frame cache's, filled from each plist, and
// the one ResourceTree makes. The cache and the search paths are shared through singletons, so
// both are set up before the test and reset after it, ahead of the base fixture's teardown.
class AtlasLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setSearchPaths({PT_RES_DIR});
        // Frames left by an earlier test could otherwise satisfy a lookup that this sheet's file
        // should answer.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        FileUtils::getInstance()->setSearchPaths({});
        EngineFixture::TearDown();
    }
};

TEST_F(AtlasLoadTest, EverySheetRegistersEachFrameWithItsRectAndTexture) {
    const ResourceTree tree(PT_RES_DIR);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const auto& name : ResourceTree::sheetNames()) {
        SCOPED_TRACE(name);
        const Sheet& sheet = tree.sheet(name);
        ASSERT_TRUE(cache->addSpriteFramesWithFile(name + ".plist"));
        int w = 0, h = 0;
        ASSERT_TRUE(ResourceTree::pngSize(tree.read(name + ".png"), w, h));
        for (const auto& [frameName, f] : sheet.frames) {
            SpriteFrame* frame = cache->findSpriteFrame(frameName);
            ASSERT_NE(frame, nullptr) << frameName;
            // The rect is the frame's place in the sheet. An original size equal to that rect's
            // size, with no rotation, means the picture is stored untrimmed and upright.
            EXPECT_EQ(frame->getRect(), Rect(f.x, f.y, f.w, f.h)) << frameName;
            EXPECT_EQ(frame->getOriginalSize(), Size(f.w, f.h)) << frameName;
            EXPECT_FALSE(frame->isRotated()) << frameName;
            ASSERT_NE(frame->getTexture(), nullptr);
            EXPECT_EQ(frame->getTexture()->getContentSize(), Size(w, h)) << frameName;
        }
    }
    // A sprite made from a card frame takes the card's size.
    Sprite* card = Sprite::createWithSpriteFrameName("card_29.png");
    ASSERT_NE(card, nullptr);
    const SheetFrame& king = tree.sheet("game_cards").frames.at("card_29.png");
    EXPECT_EQ(card->getContentSize(), Size(king.w, king.h));
}
