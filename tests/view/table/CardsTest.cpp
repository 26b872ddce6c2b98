// The number label and the single card view: sizes and placement on the real pictures, the card
// pictures chosen by the card byte, and the show marker toggled through the touch button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurfaceTest.h"
#include "engine/EventDispatcher.h"
#include "engine/LabelAtlas.h"
#include "view/table/CardSprite.h"
#include "view/table/NumberLabel.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

using CardsTest = SurfaceTest;

// The digits must stay the label's first child: a child of any other type comes back from this
// cast as null.
engine::LabelAtlas* digitsOf(NumberLabel* label) {
    return dynamic_cast<engine::LabelAtlas*>(label->getChildren().at(0));
}

// Four anchors, from the middle to the corners, give the same result: the digits' centre stays on
// the label's position, both at first and after the text changes its length.
TEST_F(CardsTest, NumberLabelIsCentredOnItsPositionWhateverItsAnchor) {
    const std::vector<Vec2> anchors = {Vec2(0.5f, 0.5f), Vec2(0, 0.5f), Vec2(1, 0), Vec2(0, 0)};
    for (const Vec2& anchor : anchors) {
        NumberLabel* label = NumberLabel::create("1500", "game_chips_num.png", 18, 26, '0');
        label->setAnchorPoint(anchor);
        label->setScale(2.0f / 3);
        label->setPosition(300, 400);
        scene->addChild(label);
        // Four digits of 18 by 26 make 72 by 26; the scale of 2/3 is not counted in this size.
        EXPECT_EQ(label->getContentSize(), engine::Size(72, 26));
        // The qualified call passes by NumberLabel's own getContentSize and reads the size the
        // base node holds. It stays zero, so an anchor, being a fraction of that size, has nothing
        // to shift.
        EXPECT_EQ(label->engine::Node::getContentSize(), engine::Size::ZERO);
        EXPECT_EQ(worldCentre(digitsOf(label)), Vec2(300, 400)) << anchor.x << "," << anchor.y;

        // Going from four digits to one shrinks the width from 72 to 18, so the digits have to be
        // centred again, not left where the longer text began.
        label->setString("7");
        EXPECT_EQ(label->getString(), "7");
        EXPECT_EQ(label->getContentSize(), engine::Size(18, 26));
        EXPECT_EQ(worldCentre(digitsOf(label)), Vec2(300, 400)) << anchor.x << "," << anchor.y;
    }
}

TEST_F(CardsTest, NumberLabelFadesItsDigitsButKeepsTheirColours) {
    NumberLabel* label = NumberLabel::create("20", "game_chips_num_gray.png", 18, 26, '0');
    // Opacity reaches the digits and colour does not: 90 arrives at the child, while the red set
    // on the label leaves the digits' displayed colour white.
    label->setOpacity(90);
    label->setColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(digitsOf(label)->getDisplayedOpacity(), 90);
    EXPECT_EQ(digitsOf(label)->getDisplayedColor(), engine::Color3B(255, 255, 255));
}

TEST_F(CardsTest, CardByteChoosesThePicture) {
    struct Case {
        int8_t card;
        const char* frame;
    };
    // The high half of the byte is the suit, 0 to 3, and the low half the rank, 1 to 13. The
    // picture is named after the whole byte in decimal with at least two digits: 0x1D is 16 + 13 =
    // 29, so card_29.png. 0x20 fails for rank 0, 0x0E for rank 14 and 0x41 for suit 4; these show
    // the reverse, as zero and negative bytes do.
    const std::vector<Case> cases = {{0x1D, "card_29.png"},
                                     {0x01, "card_01.png"},
                                     {0x3D, "card_61.png"},
                                     {0x2A, "card_42.png"},
                                     {0, "game_card_reverse.png"},
                                     {-3, "game_card_reverse.png"},
                                     // Ranks and suits out of range have no face either.
                                     {0x0E, "game_card_reverse.png"},
                                     {0x1F, "game_card_reverse.png"},
                                     {0x20, "game_card_reverse.png"},
                                     {0x41, "game_card_reverse.png"},
                                     {0x7D, "game_card_reverse.png"}};
    for (const Case& c : cases) {
        CardSprite* card = CardSprite::create();
        card->initWith(c.card, true);
        EXPECT_TRUE(showsFrame(card->getPicture(), c.frame)) << c.frame;
        // The card takes its size from the picture it chose, and the picture sits at half of that
        // size, which keeps the two boxes on each other.
        EXPECT_EQ(card->getContentSize(), card->getPicture()->getContentSize()) << c.frame;
        EXPECT_EQ(card->getPicture()->getPosition(),
                  Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2));
    }
}

TEST_F(CardsTest, HighlightNeedsEnablingAndTheMaskCoversTheFrame) {
    CardSprite* card = CardSprite::create();
    card->initWith(0x05, true);
    EXPECT_TRUE(card->isHighlight());
    EXPECT_FALSE(card->getHighlightFrame()->isVisible());
    // Highlighting has two switches. The highlight flag is already true after initWith, yet the
    // frame stays hidden, even when the flag is set again, until enableHighlight is called.
    card->setHighlight(true);
    EXPECT_FALSE(card->getHighlightFrame()->isVisible());
    card->enableHighlight();
    card->setMask(true);
    EXPECT_TRUE(card->getHighlightFrame()->isVisible());
    EXPECT_TRUE(card->getMaskSprite()->isVisible());
    const auto& children = card->getChildren();
    const auto indexOf = [&](engine::Node* n) { return std::find(children.begin(), children.end(), n); };
    // Position in the child list stands for drawing order: the frame has to come before the mask
    // for the mask to be drawn over it.
    EXPECT_LT(indexOf(card->getHighlightFrame()), indexOf(card->getMaskSprite()));
    card->disableHighlight();
    card->setMask(false);
    EXPECT_FALSE(card->getHighlightFrame()->isVisible());
    EXPECT_FALSE(card->getMaskSprite()->isVisible());
}

TEST_F(CardsTest, TapAboveTheCardTogglesTheShowMarkWhenEnabled) {
    enterSeated();
    CardSprite* card = CardSprite::create();
    card->initWith(0x0C, false);
    card->setCardIndex(1);
    card->setController(controller);
    place(card, card->getContentSize(), Vec2(375, 600));
    director()->stepFrame(0);
    const engine::Size size = card->getContentSize();
    const Vec2 bottom(375, 600 - size.height / 2);
    // Heights are counted in card heights from the bottom edge: 0.25 is in the lower half, 0.75 in
    // the upper half, and 1.25 a quarter of a card above the top edge. Press and release fall on
    // the same point.
    const auto tap = [&](float heights) {
        const Vec2 at = bottom + Vec2(0, heights * size.height);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
    };
    const float marker = card->getShowMarker()->getContentSize().height;
    // For a card 100 high and a marker 20 high this gives 10 + 10 - 2 = 18, so a marker anchored
    // at its middle has its lower edge at 8.
    EXPECT_FLOAT_EQ(card->getShowMarker()->getPositionY(), 0.1f * size.height + marker / 2 - 2);

    // Before setEnable(true) a tap on the button's area neither marks the card nor sends a
    // request.
    tap(1.25f);
    EXPECT_FALSE(card->isShown());
    EXPECT_TRUE(sent().empty());

    card->setEnable(true);
    tap(0.25f);  // the lower half is not the button
    EXPECT_FALSE(card->isShown());
    tap(1.25f);
    EXPECT_TRUE(card->isShown());
    EXPECT_TRUE(card->getShowMarker()->isVisible());
    // The button reaches from above the card down into its upper half, so this tap hits it as the
    // one at 1.25 did and turns the mark off again.
    tap(0.75f);
    EXPECT_FALSE(card->isShown());
    EXPECT_FALSE(card->getShowMarker()->isVisible());

    const std::vector<SentRequest> requests = sent();
    // Of the four taps, the one on the disabled card and the one on the lower half sent nothing;
    // the other two sent one request each.
    ASSERT_EQ(requests.size(), 2u);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].type, uint32_t(PCMD_SHOW_CARDS));
        EXPECT_EQ(requests[i].at(9, 1), 1u);                 // card index
        EXPECT_EQ(requests[i].at(10, 1), i == 0 ? 1u : 0u);  // shown, then hidden
    }
}

}  // namespace
