// The seat's layout, empty state, nickname, head picture, voice marker, countdown and
// hand-strength highlight.
#include "SeatTest.h"

#include "engine/DrawNode.h"
#include "logic/CARD_TYPE.h"

namespace {

// Gives a frame's untrimmed size, so the tests below derive positions from the pictures themselves
// instead of fixed pixel counts. The frame must already be in the shared cache, because the
// lookup's result is dereferenced unchecked.
engine::Size frameSize(const char* frame) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)->getOriginalSize();
}

}  // namespace

TEST_F(SeatTest, ConstructionShowsAnEmptySeatWithItsSatellitesPlaced) {
    const SeatSprite* bottom = seat(4);  // display position 5
    const engine::Size f = frameSize("game_seat_empty.png");
    // Centre of the head in the seat's own coordinates. The fixture makes each seat 100 x 100, so
    // x is the middle, and the head's lower edge stands at y = 50.
    const engine::Vec2 b(50, 50 + f.height / 2);

    engine::MenuItem* target = button(bottom);
    EXPECT_EQ(target->getPosition(), b);
    EXPECT_EQ(target->getContentSize(), f);
    // 5 is the display position. The same seat has index 4, and its own tag is 105.
    EXPECT_EQ(target->getTag(), 5);
    EXPECT_TRUE(target->isVisible() && target->isEnabled());

    auto* clip = child<engine::ClippingNode>(bottom, SeatSprite::kNameHead);
    EXPECT_EQ(clip->getPosition(), b);
    EXPECT_TRUE(showsFrame(headContent(bottom), "game_seat_empty.png"));
    ASSERT_EQ(clip->getStencil()->getPolygons().size(), 1u);
    const std::vector<engine::Vec2>& circle = clip->getStencil()->getPolygons()[0];
    // One point per degree. Point 90 is a quarter turn from the start, so its height is the full
    // radius, half the frame's width. The check allows a tolerance because the points come from
    // floating-point trigonometry.
    ASSERT_EQ(circle.size(), 360u);
    EXPECT_NEAR(circle[90].y, f.width / 2, 1e-3);

    const engine::Vec2 c = child(bottom, SeatSprite::kNameChips)->getPosition();
    // The head's lower edge is at y = 50, so the chip count is centred at 50 - 13 - 10 = 27,
    // whatever the picture's height.
    EXPECT_EQ(c, engine::Vec2(b.x, b.y - f.height / 2 - 13 - 10));
    // A text of three digits. The dealer marker's expected place further down relies on this
    // length: 3 * 18 / 2 = 27 is the half width reserved beside the chips' centre.
    EXPECT_EQ(numberText(bottom, SeatSprite::kNameChips), "153");
    const engine::Size chip = frameSize("game_chip_tip.png");
    // Left of the bottom head, where the action bar leaves room.
    EXPECT_EQ(child(bottom, SeatSprite::kNameBetChip)->getPosition(),
              engine::Vec2(b.x - f.width / 2 - chip.width / 2 - 70, b.y + 40));
    const engine::Size dealer = frameSize("game_dealer_tip.png");
    EXPECT_EQ(child(bottom, SeatSprite::kNameDealer)->getPosition(),
              engine::Vec2(c.x + 3 * 18 / 2.0f + dealer.width / 2 + 10, c.y));
    // Half the cover's size is added to x and subtracted from y, so its upper left corner touches
    // the head's centre and it covers the lower right part.
    const engine::Size cover = frameSize("game_handCard_cover_tip.png");
    EXPECT_EQ(child(bottom, SeatSprite::kNameCover)->getPosition(),
              engine::Vec2(b.x + cover.width / 2, b.y - cover.height / 2));
    EXPECT_TRUE(showsFrame(bottom, SeatSprite::kNameTip, "game_fold_tip.png"));

    // `shown` is false for a missing child as well as for a hidden one, so this loop proves only
    // that nothing is seen.
    for (const char* name : {SeatSprite::kNameName, SeatSprite::kNameChips, SeatSprite::kNameWinBox,
                             SeatSprite::kNameCardTypeBox, SeatSprite::kNameHandChips, SeatSprite::kNameCover,
                             SeatSprite::kNameTip, SeatSprite::kNameBetChip, SeatSprite::kNameBetLabel,
                             SeatSprite::kNameDealer, SeatSprite::kNameAudio})
        EXPECT_FALSE(shown(bottom, name)) << name;
    // Unlike the satellites above, the countdown ring has no node until startTimer makes one.
    EXPECT_EQ(bottom->getChildByName(SeatSprite::kNameTimer), nullptr);
}

TEST_F(SeatTest, SatellitesGoTowardsTheTableCentreForEachSide) {
    const engine::Size f = frameSize("game_seat_empty.png");
    const engine::Vec2 b(50, 50 + f.height / 2);
    const engine::Size chip = frameSize("game_chip_tip.png");
    const engine::Size dealer = frameSize("game_dealer_tip.png");
    const engine::Size tip = frameSize("game_fold_tip.png");
    const float cy = b.y - f.height / 2 - 13 - 10;
    // Expected centres in the seat's coordinates for one display position.
    struct Case {
        int8_t position;
        engine::Vec2 betChip, dealer;
        float tipX, tipY;
    };
    // On a side seat the tip stands on the bet chip, beside the head towards the table, low
    // enough to keep under the name.
    const float sideChipY = b.y - 20;
    // Built upwards from the bet chip: half its height reaches its upper edge, 4 is the gap, and
    // half the tip's height leads to the tip's centre.
    const float sideTipY = sideChipY + chip.height / 2 + tip.height / 2 + 4;
    // Positions 7 and 3 mirror each other: the same distances go right of the head for 7 and left
    // for 3, with the dealer marker under the chip count. Position 1 swaps the two satellites,
    // with the bet chip under the count and the dealer marker to its right, 27 being the half
    // width of a three-digit count.
    const Case cases[] = {
        {7,
         {b.x + f.width / 2 + chip.width / 2 + 25, sideChipY},
         {b.x, cy - 13 - dealer.height / 2 - 5},
         b.x + f.width / 2 + tip.width / 2 + 2,
         sideTipY},
        {3,
         {b.x - f.width / 2 - chip.width / 2 - 25, sideChipY},
         {b.x, cy - 13 - dealer.height / 2 - 5},
         b.x - f.width / 2 - tip.width / 2 - 2,
         sideTipY},
        {1,
         {b.x, cy - 13 - chip.height / 2 - 5},
         {b.x + 27 + dealer.width / 2 + 10, cy},
         b.x + f.width / 2,
         b.y + f.height / 2 - tip.height / 2},
    };
    // One seat goes through all the cases, so a coordinate left over from the previous position
    // fails the next case. updateUI follows each change of position before anything is measured.
    SeatSprite* moved = seat(6);
    for (const Case& test : cases) {
        moved->setDisplayPosition(test.position);
        moved->updateUI();
        SCOPED_TRACE(test.position);
        const engine::Vec2 betChip = child(moved, SeatSprite::kNameBetChip)->getPosition();
        EXPECT_EQ(betChip, test.betChip);
        EXPECT_EQ(child(moved, SeatSprite::kNameBetLabel)->getPosition(),
                  engine::Vec2(betChip.x, betChip.y - 13 - 15));
        EXPECT_EQ(child(moved, SeatSprite::kNameDealer)->getPosition(), test.dealer);
        EXPECT_EQ(child(moved, SeatSprite::kNameTip)->getPosition(), engine::Vec2(test.tipX, test.tipY));
        // The pot chip position is relative to the head's centre, not to the seat's corner, hence
        // the subtraction of b.
        EXPECT_EQ(moved->getInPotChipPosition(), betChip - b);
    }
}

// On every side seat the last action's tip leaves the head, the bet chip, the bet and the name
// uncovered: the small blind's seat, with the widest name a seat shows, calls, shown at each side
// position.
TEST_F(SeatTest, SideSeatTipsLeaveTheHeadTheBetAndTheNameClear) {
    startHand();
    SeatSprite* caller = seat(1);
    // Written straight into the label, since enterThree seats this player under the shorter name
    // "other".
    child<engine::Label>(caller, SeatSprite::kNameName)->setString("Player 10001");
    // The small blind already has 10 in and 790 chips left, so calling 20 costs 10 more and leaves
    // 780.
    tell(ServerMessages::bet(PCMD_CALL, OTHER, 2, 780, 20, THIRD), &SeatSprite::onCall, 1);
    ASSERT_TRUE(showsFrame(caller, SeatSprite::kNameTip, "game_call_tip.png"));
    // Positions 1 and 5 are left out: they are the top and bottom seats, whose satellites follow
    // other rules.
    for (int8_t position : {2, 3, 4, 6, 7, 8}) {
        SCOPED_TRACE(position);
        caller->setDisplayPosition(position);
        caller->updateUI();
        const engine::Rect tip = child(caller, SeatSprite::kNameTip)->getBoundingBox();
        // A bounding box is expressed in its parent's space. The button hangs in the menu while
        // the others hang directly in the seat, so the comparison needs the menu to lie at the
        // seat's origin, unscaled.
        const engine::Node* others[] = {button(caller), child(caller, SeatSprite::kNameBetChip),
                                        child(caller, SeatSprite::kNameBetLabel),
                                        child(caller, SeatSprite::kNameName)};
        for (const engine::Node* other : others) {
            // Visibility is checked first, because a hidden node that overlaps nothing would prove
            // nothing.
            EXPECT_TRUE(other->isVisible()) << other->getName();
            EXPECT_FALSE(tip.intersectsRect(other->getBoundingBox())) << other->getName();
        }
    }
}

TEST_F(SeatTest, NicknamesAreCutAtACharacterToTheSeatsWidth) {
    // Text that fits is kept whole, and text that is too wide ends in an ellipsis. The last case
    // has 8 bytes: two whole three-byte characters and the first two bytes of a third. Those two
    // bytes are dropped without an ellipsis, leaving 6.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefg", "abcdefg"},
        {"Bot 1", "Bot 1"},
        {"Bot 12", "Bot 12"},
        {"Player 10001", "Player 10001"},
        {"A very long nickname indeed", "A very long\u2026"},
        {"\xE5\xBC\xA0\xE4\xB8\x89\xE6\x9D", "\xE5\xBC\xA0\xE4\xB8\x89"},  // a cut character is dropped
    };
    for (const auto& [nick, shownText] : cases) {
        CPMessage occupy = ServerMessages::occupy(PCMD_OCCUPY, OTHER, 2, 1);
        setWireString(occupy.occupy.nickName, nick);
        tell(occupy, &SeatSprite::onOccupy, 2);
        EXPECT_EQ(labelText(seat(2), SeatSprite::kNameName), shownText);
        EXPECT_TRUE(shown(seat(2), SeatSprite::kNameName));
    }
}

TEST_F(SeatTest, TheLocalSeatShowsItsNameToo) {
    CPMessage occupy = ServerMessages::occupy(PCMD_OCCUPY, LOCAL, 4, 1);
    setWireString(occupy.occupy.nickName, "me");
    tell(occupy, &SeatSprite::onOccupy, 4);
    EXPECT_TRUE(shown(seat(4), SeatSprite::kNameName));
    // startHand sends a whole snapshot and then a deal, so the name must survive both being seated
    // again and the start of a hand.
    startHand();
    EXPECT_EQ(labelText(seat(4), SeatSprite::kNameName), "me");
    EXPECT_TRUE(shown(seat(4), SeatSprite::kNameName));
}

TEST_F(SeatTest, TheTapTargetTellsTheControllerOnlyWhenThereIsOne) {
    // The fixture gave every seat a controller, so it has to be taken away to reach the null case.
    // A tap must then do nothing rather than dereference it.
    seat(3)->setController(nullptr);
    seat(3)->seatCallback();  // nothing to tell
    EXPECT_TRUE(host.sent.empty());
    seat(3)->setController(controller);
    seat(3)->seatCallback();  // an empty seat: the controller reserves it
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_OCCUPY});
}

TEST_F(SeatTest, TheCountdownFillsTheRingThenWaitsFiveSecondsWithoutALabel) {
    SeatSprite* s = seat(0);
    s->startTimer(15);
    // Both lambdas look the node up on each call, because the seat removes the ring when the
    // countdown ends and a stored pointer would then dangle.
    auto ring = [&] { return child<engine::ProgressTimer>(s, SeatSprite::kNameTimer); };
    auto label = [&] { return dynamic_cast<engine::Label*>(ring()->getChildByTag(100)); };
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getPosition(), button(s)->getPosition());
    EXPECT_EQ(ring()->getLocalZOrder(), 5);
    EXPECT_EQ(label()->getString(), "15s");
    EXPECT_FLOAT_EQ(ring()->getPercentage(), 0);

    // 14.9 s are left and the label drops the fraction, so it changes to 14 right after the start.
    director()->stepFrame(0.1f);
    EXPECT_EQ(label()->getString(), "14s");
    // 0.1 + 7.4 = 7.5 s, exactly half of 15.
    director()->stepFrame(7.4f);
    EXPECT_NEAR(ring()->getPercentage(), 50, 1e-3);

    director()->stepFrame(7.6f);  // 15.1 s
    EXPECT_FLOAT_EQ(ring()->getPercentage(), 100);
    EXPECT_FALSE(label()->isVisible());
    // The ring outlives the 15 s by a 5 s wait. At 19.9 s it must still be there, and the last 0.1
    // s step reaches 15 + 5 = 20 and removes it together with the scheduled callback.
    director()->stepFrame(4.8f);  // 19.9 s
    ASSERT_NE(ring(), nullptr);
    director()->stepFrame(0.1f);
    EXPECT_EQ(ring(), nullptr);
    EXPECT_FALSE(s->isScheduled("seatTimer"));
}

TEST_F(SeatTest, StartingTheCountdownAgainRestartsItWithANewRing) {
    SeatSprite* s = seat(0);
    s->startTimer(15);
    director()->stepFrame(3);
    engine::Node* first = child(s, SeatSprite::kNameTimer);
    // Retained so that the old ring can still be asked for its parent after removal, and so that
    // the new ring cannot be allocated at the same address, which would defeat the comparison.
    first->retain();
    s->startTimer(8);
    auto* ring = child<engine::ProgressTimer>(s, SeatSprite::kNameTimer);
    EXPECT_NE(ring, first);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    EXPECT_EQ(dynamic_cast<engine::Label*>(ring->getChildByTag(100))->getString(), "8s");
    // Just past the new 8 s and inside the 5 s wait: the label is hidden but the ring remains, so
    // stopTimer still has something to remove.
    director()->stepFrame(8.05f);
    EXPECT_FALSE(ring->getChildByTag(100)->isVisible());
    s->stopTimer();
    EXPECT_EQ(s->getChildByName(SeatSprite::kNameTimer), nullptr);
}

TEST_F(SeatTest, AnEndlessCountdownCountsFromAnHour) {
    SeatSprite* s = seat(0);
    // The largest 32-bit value stands for no limit and is replaced by 3600 s. After 0.1 s the ring
    // is at 0.1 / 3600 * 100 = 100 / 36000, about 0.0028 percent.
    s->startTimer(0xFFFFFFFF);
    auto label = [&] {
        return dynamic_cast<engine::Label*>(child(s, SeatSprite::kNameTimer)->getChildByTag(100));
    };
    EXPECT_EQ(label()->getString(), "3600s");
    director()->stepFrame(0.1f);
    EXPECT_EQ(label()->getString(), "3599s");
    EXPECT_NEAR(child<engine::ProgressTimer>(s, SeatSprite::kNameTimer)->getPercentage(), 100.0f / 36000,
                1e-4);
}

TEST_F(SeatTest, AZeroSecondCountdownGoesStraightToTheGracePeriod) {
    SeatSprite* s = seat(0);
    s->startTimer(0);
    // With a total of zero the first step already ends the countdown and hides the label. The
    // following 5 s step brings the time to 5.1 s, past the wait, and the ring goes.
    director()->stepFrame(0.1f);
    EXPECT_FALSE(child(s, SeatSprite::kNameTimer)->getChildByTag(100)->isVisible());
    director()->stepFrame(5.0f);
    EXPECT_EQ(s->getChildByName(SeatSprite::kNameTimer), nullptr);
}

TEST_F(SeatTest, AHeadPictureFillsTheCircleOnlyForTheOccupant) {
    enterThree();
    SeatSprite* other = seat(1);
    const std::string path = std::string(PT_RES_DIR) + "/game_desk_bg_6p.jpg";
    // Seat 1 belongs to OTHER, so a picture arriving for THIRD must leave the placeholder alone.
    other->onHeadImage(THIRD, path);  // not this seat's occupant
    EXPECT_TRUE(showsFrame(headContent(other), "game_seat_valid.png"));

    // Hidden by hand, to see below whether the clip that replaces this one takes over its state.
    child(other, SeatSprite::kNameHead)->setVisible(false);
    other->onHeadImage(OTHER, path);
    engine::Node* picture = headContent(other);
    const engine::Size f = frameSize("game_seat_empty.png");
    const engine::Size size = picture->getContentSize();
    // Guards the test's premise: only a picture that is not square shows that width and height are
    // scaled separately to the frame's.
    ASSERT_NE(size.width, size.height);
    EXPECT_FLOAT_EQ(picture->getScaleX() * size.width, f.width);
    EXPECT_FLOAT_EQ(picture->getScaleY() * size.height, f.height);
    EXPECT_FALSE(shown(other, SeatSprite::kNameHead));  // the new clip keeps the old one's visibility
}

TEST_F(SeatTest, TheVoiceMarkerShowsForOtherOccupantsOnly) {
    enterThree();
    // Three different cases: the speaker's own seat, the local user's seat, which stays unmarked,
    // and seat 7, where THIRD sits and OTHER's voice does not count.
    seat(1)->onAudioStart(OTHER);
    seat(4)->onAudioStart(LOCAL);
    seat(7)->onAudioStart(OTHER);
    EXPECT_TRUE(shown(seat(1), SeatSprite::kNameAudio));
    EXPECT_FALSE(shown(seat(4), SeatSprite::kNameAudio));
    EXPECT_FALSE(shown(seat(7), SeatSprite::kNameAudio));

    seat(1)->onAudioEnd(THIRD);
    EXPECT_TRUE(shown(seat(1), SeatSprite::kNameAudio));
    seat(1)->onAudioEnd(OTHER);
    EXPECT_FALSE(shown(seat(1), SeatSprite::kNameAudio));

    // Nobody sits at seat 0, so starting a voice there could not be relied on to show the marker.
    // It is switched on directly instead.
    child(seat(0), SeatSprite::kNameAudio)->setVisible(true);
    seat(0)->onAudioEnd(THIRD);  // an empty seat hides it whoever spoke
    EXPECT_FALSE(shown(seat(0), SeatSprite::kNameAudio));
}

TEST_F(SeatTest, TheLocalSeatHighlightsTheBestCardsAndOtherSeatsChangeNothing) {
    startHand();  // two kings
    auto* first = child<CardSprite>(seat(4), SeatSprite::kNameFirstCard);
    auto* second = child<CardSprite>(seat(4), SeatSprite::kNameSecondCard);
    EXPECT_TRUE(first->isHighlight() && second->isHighlight());
    // Only the local seat rates a hand. Any other seat returns 0 and leaves the cards as they are.
    EXPECT_EQ(seat(1)->computerCardType(0), 0);

    // The flop brings two aces and a five. With the two kings in hand that makes two pair, and the
    // kings stay highlighted.
    tell(ServerMessages::board(PCMD_FLOP, {0x01, 0x21, 0x05}, THIRD), &SeatSprite::onFlop, OCCUPIED);
    EXPECT_EQ(seat(4)->computerCardType(3), CARD_TYPE_TWO_PAIR);
    EXPECT_TRUE(first->isHighlight() && !first->isMasked());

    tell(ServerMessages::bet(PCMD_FOLD, LOCAL, 5, 980, 0, THIRD), &SeatSprite::onFold, OCCUPIED);
    // A folded hand is still rated. This call comes before the checks below so that they also
    // prove that rating again does not bring the highlight back.
    EXPECT_EQ(seat(4)->computerCardType(3), CARD_TYPE_TWO_PAIR);
    EXPECT_FALSE(first->isHighlight() || second->isHighlight());
    EXPECT_TRUE(first->isMasked() && second->isMasked());
}

TEST_F(SeatTest, ClearingReturnsToTheEmptyLook) {
    startHand();
    SeatSprite* other = seat(1);
    // A running countdown makes sure that clearing also has a ring to take down.
    other->startTimer(10);
    other->clear();
    EXPECT_EQ(other->getPlayer(), nullptr);
    EXPECT_TRUE(showsFrame(headContent(other), "game_seat_empty.png"));
    EXPECT_TRUE(button(other)->isVisible() && button(other)->isEnabled());
    // Clearing sets the counts to "0", not to the "153" they carry after construction.
    EXPECT_EQ(numberText(other, SeatSprite::kNameChips), "0");
    EXPECT_EQ(numberText(other, SeatSprite::kNameBetLabel), "0");
    EXPECT_EQ(labelText(other, SeatSprite::kNameName), "");
    for (const char* name : {SeatSprite::kNameName, SeatSprite::kNameChips, SeatSprite::kNameCover,
                             SeatSprite::kNameBetChip, SeatSprite::kNameBetLabel, SeatSprite::kNameDealer})
        EXPECT_FALSE(shown(other, name)) << name;
    // Clearing leaves no child under these names, not even a hidden one, so code that runs after
    // it must not expect the tip node that construction made.
    for (const char* name : {SeatSprite::kNameTip, SeatSprite::kNameTimer, SeatSprite::kNameFirstCard})
        EXPECT_EQ(other->getChildByName(name), nullptr) << name;
}
