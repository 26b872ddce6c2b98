// The action bar's layout, which controls a turn shows, the amounts they send, the raise slider
// and the automatic toggles.
#include "ActionBarTest.h"
#include "engine/FileUtils.h"
#include "engine/Rect.h"
#include "lang/LanguageManager.h"

namespace {

using Type = engine::InputEvent::Type;

// The expected places come from fixed numbers, not from the bar's own layout code, so moving a
// control means changing this table too. Fold's x is 375 - 100 - 110 = 165 and check's is 375 +
// 100 + 110 = 585, with 110 being half a button's width. Controls that share a place, such as
// check, auto call and all-in at 585, start on top of each other while hidden.
TEST_F(ActionBarTest, BuildsEveryControlHiddenInItsPlace) {
    EXPECT_EQ(shownControls(), "");
    // Fold and check 100 to either side of the centre (the buttons are 220 wide), the raise
    // button above them, the presets above it and the slider above the presets.
    const float foldY = 1334.0f / 6 - 30;
    const struct {
        engine::Node* node;
        float x, y;
    } places[] = {
        {bar->getItem(OperaterCMDLayer::ITEM_FOLD), 165, foldY},
        {bar->getItem(OperaterCMDLayer::ITEM_AUTO_FOLD), 165, foldY},
        {bar->getItem(OperaterCMDLayer::ITEM_CHECK), 585, foldY},
        {bar->getItem(OperaterCMDLayer::ITEM_AUTO_CALL), 585, foldY},
        {bar->getItem(OperaterCMDLayer::ITEM_ALL_IN), 585, foldY},
        {bar->getRaiseButton(), 375, foldY + 78},
        {bar->getItem(OperaterCMDLayer::ITEM_TWICE_BLIND), 250, foldY + 188},
        {bar->getItem(OperaterCMDLayer::ITEM_TWO_THIRD_POT), 375, foldY + 188},
        {bar->getItem(OperaterCMDLayer::ITEM_ONE_POT), 500, foldY + 188},
        {bar->getSliderTrack(), 375, foldY + 368},
        {bar->getSliderThumb(), 375, foldY + 218},
        {bar->getSliderChipFrame(), 375, foldY + 518},
        {bar->getSliderMask(), 375, foldY + 327},
    };
    // Positions are compared within a tolerance because 1334 / 6 has no exact float value.
    for (const auto& place : places) {
        EXPECT_NEAR(place.node->getPositionX(), place.x, 1e-3);
        EXPECT_NEAR(place.node->getPositionY(), place.y, 1e-3);
        EXPECT_FALSE(place.node->isVisible());
    }
    // The amount label is a child of the call button, so it moves and hides with the button and
    // its position below is relative to the button's corner.
    EXPECT_EQ(bar->getCallAmountLabel()->getString(), "0");
    EXPECT_EQ(bar->getCallAmountLabel()->getParent(), bar->getItem(OperaterCMDLayer::ITEM_CALL));
    // The word in the part right of the symbol (and of the countdown ring) or of the toggle's
    // check box, the amount under it; on all-in, with symbols at both ends, in the middle.
    for (auto [item, x] : {std::pair{OperaterCMDLayer::ITEM_CALL, 220.f - 55 - 6},
                           std::pair{OperaterCMDLayer::ITEM_AUTO_CALL, (70.f + 210) / 2},
                           std::pair{OperaterCMDLayer::ITEM_ALL_IN, 110.f}}) {
        // Words and amounts share an 88 high button: the word's centre is 15 above the middle, at
        // 59, and the amount's 15 below it, at 29. On the call button both are centred at x = 220
        // - 55 - 6 = 159; auto call's word is centred between 70 and 210, at 140.
        const engine::Node* button = bar->getItem(item);
        const auto* word =
            dynamic_cast<const engine::Label*>(button->getChildByName(OperaterCMDLayer::kNameCaption));
        ASSERT_NE(word, nullptr) << item;
        EXPECT_NEAR(word->getPositionY(), 88.0f / 2 + 15, 1e-3);
        EXPECT_NEAR(word->getPositionX(), x, 1e-3);
    }
    EXPECT_NEAR(bar->getCallAmountLabel()->getPositionY(), 88.0f / 2 - 15, 1e-3);
    EXPECT_NEAR(bar->getCallAmountLabel()->getPositionX(), 220 - 55 - 6, 1e-3);
}

// Preset mode 0 brings the three blind presets, mode 1 the three pot presets, and 2 or 7 none.
// Within the chosen row a preset that is not offered stays visible but disabled. An all-in value
// of 1 takes the place of the raise button, while 2 shows both. On the player's own turn a check
// flag of 3 counts as set, unlike the flags that bring up the toggles.
TEST_F(ActionBarTest, OwnTurnShowsWhatTheActionRecordOffers) {
    struct Case {
        const char* name;
        void (*offer)(PDATA_ACTION&);
        const char* shown;
    };
    // The cases run one after another on the same bar without a reset, so each deal must also hide
    // what the case before it showed.
    const Case cases[] = {
        {"blind presets",
         [](PDATA_ACTION& a) {
             // Only the third blind flag is left unset, which is why 4xBB is expected as "(off)"
             // and not as missing.
             a.raisePresetMode = 0, a.canCheck = 1, a.twiceBlindEnabled = a.trippleBlindEnabled = 1;
         },
         "fold check 2xBB 3xBB 4xBB(off) raise"},
        {"only half a pot",
         [](PDATA_ACTION& a) { a.raisePresetMode = 1, a.canCall = 1, a.halfPotEnabled = 1; },
         "fold call halfPot twoThirdPot(off) pot(off) raise"},
        {"all-in only", [](PDATA_ACTION& a) { a.raisePresetMode = 2, a.canCall = 1, a.allIn = 1; },
         "fold call allIn"},
        {"all-in beside the raise",
         [](PDATA_ACTION& a) { a.raisePresetMode = 2, a.canCheck = 1, a.allIn = 2; },
         "fold check allIn raise"},
        {"non-zero flags", [](PDATA_ACTION& a) { a.raisePresetMode = 7, a.canCheck = 3; },
         "fold check raise"},
    };
    for (const Case& c : cases) {
        PDATA_ACTION action = turn(LOCAL);
        c.offer(action);
        deal(action);
        EXPECT_EQ(shownControls(), c.shown) << c.name;
    }
}

// The toggles need a flag of exactly 1: with 2 in both flags nothing shows. Auto fold has no flag
// of its own here; it appears as soon as check or call is offered and is absent when neither is.
TEST_F(ActionBarTest, AnotherPlayersTurnOffersTheToggles) {
    struct Case {
        uint8_t canCheck, canCall;
        const char* shown;
    };
    for (const Case& c : {Case{1, 0, "autoFold autoCheck"}, Case{0, 1, "autoFold autoCall"},
                          Case{1, 1, "autoFold autoCheck autoCall"}, Case{2, 2, ""}, Case{0, 0, ""}}) {
        PDATA_ACTION action = turn(ANN);
        action.canCheck = c.canCheck;
        action.canCall = c.canCall;
        action.callAmount = 40;
        deal(action);
        EXPECT_EQ(shownControls(), c.shown) << int(c.canCheck) << int(c.canCall);
    }
    // The last two cases show no toggle, so this also proves that the label holds the amount while
    // its button is hidden.
    EXPECT_EQ(bar->getAutoCallAmountLabel()->getString(), "40");
}

// One bad card is enough to withhold the toggles: as signed bytes 0xFF is -1, 0x80 is -128 and
// 0xF0 is -16, and the last two hands each pair such a byte with a valid card. The flags offer
// both check and call, so only the cards can be the reason that nothing shows.
TEST_F(ActionBarTest, NoTogglesWithoutCards) {
    // Card bytes are signed: below 1 is no card, however the byte reads unsigned.
    const uint8_t hands[][2] = {{0, 0}, {0xFF, 0xFF}, {0x11, 0x80}, {0xF0, 0x2D}};
    for (const auto& cards : hands) {
        PDATA_ACTION action = turn(ANN);
        action.canCheck = action.canCall = 1;
        // The message is built here because the fixture's deal() has its two cards fixed.
        deliver(ServerMessages::deal(cards[0], cards[1], action));
        EXPECT_EQ(shownControls(), "") << int(cards[0]) << " " << int(cards[1]);
    }
}

// The callbacks are called directly, so presets that this turn does not show can be checked as
// well. The blind raises are multiples of the big blind of 20, the pot raises are shares of the
// pot rounded down (two thirds of 100 is 66), and all-in goes out as a raise of the whole stack of
// 1000.
TEST_F(ActionBarTest, ButtonsSendTheirAmounts) {
    struct Case {
        const char* name;
        void (OperaterCMDLayer::*button)();
        uint32_t pot;
        std::vector<std::pair<uint32_t, uint32_t>> sent;
    };
    // Half of a pot of 1 rounds down to 0, and a raise of 0 is not sent. The controls and the ring
    // must still go away in that case, as after a real request.
    const Case cases[] = {
        {"fold", &OperaterCMDLayer::foldCallback, 100, {{PCMD_FOLD, 0}}},
        {"check", &OperaterCMDLayer::checkCallback, 100, {{PCMD_CHECK, 0}}},
        {"call", &OperaterCMDLayer::callCallback, 100, {{PCMD_CALL, 30}}},
        {"all-in", &OperaterCMDLayer::allInCallback, 100, {{PCMD_RAISE, 1000}}},
        {"2 BB", &OperaterCMDLayer::blindRaiseTwiceCallback, 100, {{PCMD_RAISE, 40}}},
        {"3 BB", &OperaterCMDLayer::blindRaiseTrippleCallback, 100, {{PCMD_RAISE, 60}}},
        {"4 BB", &OperaterCMDLayer::blindRaiseFourthCallback, 100, {{PCMD_RAISE, 80}}},
        {"half pot", &OperaterCMDLayer::potRaiseOnceCallback, 100, {{PCMD_RAISE, 50}}},
        {"two thirds", &OperaterCMDLayer::potRaiseTwiceCallback, 100, {{PCMD_RAISE, 66}}},
        {"one pot", &OperaterCMDLayer::potRaiseTrippleCallback, 100, {{PCMD_RAISE, 100}}},
        {"half of 1", &OperaterCMDLayer::potRaiseOnceCallback, 1, {}},
    };
    for (const Case& c : cases) {
        PDATA_ACTION action = turn(LOCAL);
        action.canCall = 1;
        action.callAmount = 30;
        enterSeated();  // the stack again as it was before the last tap
        deal(action, c.pot);
        // Clearing the record after the deal leaves only what the button itself sends to be
        // compared.
        forget();
        OperaterCMDLayer* target = bar;
        (target->*c.button)();
        EXPECT_EQ(sentActions(), c.sent) << c.name;
        EXPECT_EQ(shownControls(), "") << c.name;
        // Acting ends the countdown at once; the bar does not wait for the server's answer to take
        // the ring down.
        EXPECT_EQ(bar->getTimerRing(), nullptr) << c.name;
    }
}

// Unlike the direct callbacks above, this goes through the touch dispatcher, so it covers the way
// from a finger on the screen to the request. The table layer must also be told of the action,
// exactly once.
TEST_F(ActionBarTest, TappingAButtonReachesTheController) {
    PDATA_ACTION action = turn(LOCAL);
    action.canCheck = 1;
    deal(action);
    forget();
    tap(bar->getItem(OperaterCMDLayer::ITEM_CHECK));
    EXPECT_EQ(sentActions(), (std::vector<std::pair<uint32_t, uint32_t>>{{PCMD_CHECK, 0}}));
    EXPECT_EQ(viewCalls(), std::vector<std::string>{"table.preOperate 1 0"});
}

// Check, call and all-in compete for the same part of the bar, and all-in is built on check's
// place, so it has to stand elsewhere whenever check is shown. The test compares the boxes of all
// shown controls and then taps each turn control, because a covered button could be visible and
// still pass its tap to another.
TEST_F(ActionBarTest, NoShownControlHidesAnotherAndATapSendsWhatItShows) {
    using Sent = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Case {
        const char* name;
        void (*offer)(PDATA_ACTION&);
    };
    const Case cases[] = {
        {"check or all-in", [](PDATA_ACTION& a) { a.raisePresetMode = 0, a.canCheck = 1, a.allIn = 2; }},
        {"call or all-in", [](PDATA_ACTION& a) { a.raisePresetMode = 1, a.canCall = 1, a.allIn = 2; }},
        {"call or a short all-in",
         [](PDATA_ACTION& a) { a.raisePresetMode = 2, a.canCall = 1, a.allIn = 1; }},
        {"all-in alone", [](PDATA_ACTION& a) { a.raisePresetMode = 2, a.allIn = 1; }},
    };
    // What a tap on each turn control sends; the presets are covered by their amounts above.
    const std::pair<Item, Sent> buttons[] = {{OperaterCMDLayer::ITEM_FOLD, {{PCMD_FOLD, 0}}},
                                             {OperaterCMDLayer::ITEM_CHECK, {{PCMD_CHECK, 0}}},
                                             {OperaterCMDLayer::ITEM_CALL, {{PCMD_CALL, 30}}},
                                             {OperaterCMDLayer::ITEM_ALL_IN, {{PCMD_RAISE, 1000}}}};
    for (const Case& c : cases) {
        PDATA_ACTION action = turn(LOCAL);
        action.callAmount = 30;
        c.offer(action);
        deal(action);
        // Each box is kept with a name so that a failure can say which two controls overlap.
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (int i = 0; i < OperaterCMDLayer::ITEM_COUNT; ++i) {
            engine::Node* item = bar->getItem(static_cast<Item>(i));
            if (item->isVisible()) shown.emplace_back("item " + std::to_string(i), item->getBoundingBox());
        }
        if (bar->getRaiseButton()->isVisible())
            shown.emplace_back("raise", bar->getRaiseButton()->getBoundingBox());
        // Starting j at i + 1 compares each pair once and never a control with itself.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersectsRect(shown[j].second))
                    << c.name << ": " << shown[i].first << " and " << shown[j].first;
        // A tap uses up the turn, so the same turn is dealt anew for each button.
        for (const auto& [item, sends] : buttons) {
            enterSeated();  // the stack again as it was before the last tap
            deal(action);
            // A control that this case does not offer is skipped: with all-in alone, for example,
            // neither check nor call gets a tap.
            if (!bar->getItem(item)->isVisible()) continue;
            forget();
            tap(bar->getItem(item));
            EXPECT_EQ(sentActions(), sends) << c.name << ": item " << item;
        }
    }
}

// The expected amounts fit a rise of 200 covering the whole range. From 40 to 1000 a rise of 100
// gives 40 + 960 / 2 = 520. From 105 to 1000 it gives 552.5, which goes to the nearest multiple of
// 20, 560. Rounding never leaves the range: a rise of 1 gives 109.5, whose nearest multiple is
// 100, so it stays at 105, and 199.9 of the way to 1017 would round to 1020 and stops at 1017.
TEST_F(ActionBarTest, SliderPicksTheRaiseByTheDrag) {
    struct Case {
        uint32_t min, max;
        std::vector<float> moves;  // rises of the finger above where it went down
        const char* shown;
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        bool held;  // the slider stays open after the release
    };
    // The big blind is 20: between the exact ends the amounts are whole big blinds.
    const Case cases[] = {
        {40, 1000, {100}, "520", {{PCMD_RAISE, 520}}, false},
        {105, 1000, {100}, "560", {{PCMD_RAISE, 560}}, false},
        {105, 1000, {1}, "105", {{PCMD_RAISE, 105}}, false},
        {105, 1000, {2}, "120", {{PCMD_RAISE, 120}}, false},
        {40, 1000, {250}, "1000", {{PCMD_RAISE, 1000}}, false},
        {105, 1017, {199.9f}, "1017", {{PCMD_RAISE, 1017}}, false},
        {40, 1000, {120, -30}, "0", {}, false},
        {40, 1000, {}, "0", {}, true},
        {500, 500, {0}, "500", {{PCMD_RAISE, 500}}, false},
        {500, 500, {}, "0", {{PCMD_RAISE, 500}}, false},
    };
    for (const Case& c : cases) {
        PDATA_ACTION action = turn(LOCAL);
        action.minRaise = c.min;
        action.maxRaise = c.max;
        deal(action);
        forget();
        // The finger goes down off the button's middle on purpose: the rise has to be measured
        // from where the touch began, not from the button's centre.
        const engine::Vec2 down = bar->getRaiseButton()->getPosition() + engine::Vec2(30, 10);
        touch(Type::TOUCH_BEGAN, down);
        EXPECT_TRUE(bar->getSliderTrack()->isVisible());
        EXPECT_TRUE(bar->getSliderMask()->isVisible());
        for (float rise : c.moves) touch(Type::TOUCH_MOVED, down + engine::Vec2(0, rise));
        // The label is read before the release because the release may close the slider. A case
        // without moves expects 0 even after one that showed an amount, so opening the slider must
        // reset the label.
        EXPECT_EQ(bar->getSliderAmountLabel()->getString(), c.shown) << c.min << " " << c.max;
        // The release is at the height of the last move, so it adds no rise of its own.
        touch(Type::TOUCH_ENDED, down + engine::Vec2(0, c.moves.empty() ? 0 : c.moves.back()));
        EXPECT_EQ(sentActions(), c.sent) << c.min << " " << c.max << " " << c.shown;
        EXPECT_EQ(bar->getSliderTrack()->isVisible(), c.held);
        EXPECT_EQ(bar->getSliderChipFrame()->isVisible(), c.held);
    }
}

// This is the second way to raise: a tap opens the slider and leaves it open, the step buttons
// change the amount, and a second tap on the raise button sends it. Both the smallest raise of 105
// and whole big blinds can be reached this way.
TEST_F(ActionBarTest, ATapHoldsTheSliderAndItsStepsReachAnExactRaise) {
    PDATA_ACTION action = turn(LOCAL);
    action.minRaise = 105;
    action.maxRaise = 1000;
    deal(action);
    forget();
    engine::MenuItemImage* down = bar->getStepDownButton();
    engine::MenuItemImage* up = bar->getStepUpButton();
    // The step buttons exist from the start but stay hidden until the slider is held.
    ASSERT_TRUE(down && up);
    EXPECT_FALSE(up->isVisible());
    tap(bar->getRaiseButton());
    ASSERT_TRUE(bar->getSliderTrack()->isVisible());
    EXPECT_TRUE(up->isVisible() && down->isVisible());
    // While the finger is down without moving the label reads 0; once the slider is held it starts
    // from the smallest raise.
    EXPECT_EQ(bar->getSliderAmountLabel()->getString(), "105");
    EXPECT_FALSE(down->isEnabled()) << "at the smallest raise";
    // Beside the amount's frame, left and right, clear of it.
    const engine::Rect frame = bar->getSliderChipFrame()->getBoundingBox();
    EXPECT_LT(down->getBoundingBox().getMaxX(), frame.getMinX());
    EXPECT_GT(up->getBoundingBox().getMinX(), frame.getMaxX());
    EXPECT_EQ(up->getPositionY(), frame.getMidY());

    // A step goes to the next whole big blind, not 20 further: 105 goes up to 120, 140 and 160,
    // then down to 140. Adding 20 each time would give 145.
    for (engine::MenuItemImage* step : {up, up, up, down}) tap(step);
    EXPECT_EQ(bar->getSliderAmountLabel()->getString(), "140");
    // The thumb's place follows the amount's share of the range: 140 is 140 - 105 = 35 above the
    // smallest raise, out of 1000 - 105 = 895, measured up from the lower end of the track.
    const float trackBottom =
        bar->getSliderTrack()->getPositionY() - bar->getSliderTrack()->getContentSize().height / 2;
    EXPECT_NEAR(bar->getSliderThumb()->getPositionY(),
                trackBottom + bar->getSliderTrack()->getContentSize().height * 35 / 895, 1e-3);
    // Stepping only changes the choice; no request goes out until the raise button is tapped
    // again.
    EXPECT_TRUE(sent().empty());
    tap(bar->getRaiseButton());
    EXPECT_EQ(sentActions(), (std::vector<std::pair<uint32_t, uint32_t>>{{PCMD_RAISE, 140}}));
    EXPECT_FALSE(bar->getSliderTrack()->isVisible());
    EXPECT_FALSE(up->isVisible());

    // A tap beside the held slider closes it without raising.
    deal(action);
    forget();
    tap(bar->getRaiseButton());
    // The point lies in the middle column but well above the slider: the amount's frame is centred
    // at about y = 710.
    touch(Type::TOUCH_BEGAN, engine::Vec2(375, 900));
    touch(Type::TOUCH_ENDED, engine::Vec2(375, 900));
    EXPECT_FALSE(bar->getSliderTrack()->isVisible());
    EXPECT_TRUE(sent().empty());
}

// A touch that begins off the raise button must stay without effect for its whole life, so its
// later move and end are sent too before a new touch opens the slider.
TEST_F(ActionBarTest, SliderOpensOnlyOnTheRaiseButtonAndCancelsWithoutRaising) {
    PDATA_ACTION action = turn(LOCAL);
    action.raisePresetMode = 2;
    action.minRaise = 40;
    action.maxRaise = 1000;
    deal(action);
    forget();
    const engine::Vec2 raise = bar->getRaiseButton()->getPosition();
    touch(Type::TOUCH_BEGAN, raise + engine::Vec2(0, 60));
    EXPECT_FALSE(bar->getSliderTrack()->isVisible());
    touch(Type::TOUCH_MOVED, raise + engine::Vec2(0, 300));
    touch(Type::TOUCH_ENDED, raise + engine::Vec2(0, 300));
    touch(Type::TOUCH_BEGAN, raise);
    // A rise of 300 is more than the full range needs, and the thumb has to stop at the upper end
    // of the track.
    touch(Type::TOUCH_MOVED, raise + engine::Vec2(0, 300));
    EXPECT_NEAR(bar->getSliderThumb()->getPositionY(),
                bar->getSliderTrack()->getPositionY() + bar->getSliderTrack()->getContentSize().height / 2,
                1e-3);
    // At this moment the largest raise is chosen, yet a cancelled touch must not count as a
    // release: nothing is sent, and the controls stay so that the player can still act.
    touch(Type::TOUCH_CANCELLED, raise + engine::Vec2(0, 300));
    EXPECT_FALSE(bar->getSliderThumb()->isVisible());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shownControls(), "fold raise");
}

// The turn can end while a finger is still on the slider. The slider then closes, and the late
// release must neither send a raise for a turn that is over nor tell the table layer of one.
TEST_F(ActionBarTest, SliderHeldWhenTheTurnEndsRaisesNothing) {
    deal(turn(LOCAL));
    const engine::Vec2 raise = bar->getRaiseButton()->getPosition();
    touch(Type::TOUCH_BEGAN, raise);
    touch(Type::TOUCH_MOVED, raise + engine::Vec2(0, 100));
    bet(PCMD_FOLD, LOCAL, turn(ANN));  // the server folded for the local player
    EXPECT_FALSE(bar->getSliderTrack()->isVisible());
    // The fold itself may have reached the table layer, so the record is cleared just before the
    // release.
    forget();
    touch(Type::TOUCH_ENDED, raise + engine::Vec2(0, 100));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(viewCalls().empty());
}

// The armed state lives in the controller's hand and the button only mirrors it. Arming makes the
// normal and selected pictures trade places: the normal one shows the press frame and the selected
// one the normal frame. At most one box is armed, so arming check must also restore the look of
// the call box, even though that box is hidden at the time.
TEST_F(ActionBarTest, ArmingOneToggleDisarmsTheOthers) {
    PDATA_ACTION toCall = turn(ANN);
    toCall.canCall = 1;
    toCall.callAmount = 20;
    deal(toCall);
    engine::MenuItemImage* autoCheck = bar->getItem(OperaterCMDLayer::ITEM_AUTO_CHECK);
    engine::MenuItemImage* autoCall = bar->getItem(OperaterCMDLayer::ITEM_AUTO_CALL);
    tap(autoCall);
    EXPECT_TRUE(controller->getHand().isArmed(AutoBox::CALL));
    EXPECT_TRUE(showsFrame(autoCall->getNormalImage(), "game_autoCall_press.png"));
    EXPECT_TRUE(showsFrame(autoCall->getSelectedImage(), "game_autoCall_normal.png"));

    // Bob folds; Ann may now check. The armed call stays armed while it is not offered.
    PDATA_ACTION toCheck = turn(ANN);
    toCheck.canCheck = 1;
    bet(PCMD_FOLD, BOB, toCheck);
    EXPECT_EQ(shownControls(), "autoFold autoCheck");
    EXPECT_TRUE(controller->getHand().isArmed(AutoBox::CALL));
    tap(autoCheck);
    EXPECT_TRUE(controller->getHand().isArmed(AutoBox::CHECK));
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CALL));
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::FOLD));
    EXPECT_TRUE(showsFrame(autoCheck->getShownImage(), "game_autoCheck_press.png"));
    EXPECT_TRUE(showsFrame(autoCall->getNormalImage(), "game_autoCall_normal.png"));

    // Another turn of Ann's keeps the armed look; a second tap disarms.
    bet(PCMD_FOLD, BOB, toCheck);
    EXPECT_TRUE(showsFrame(autoCheck->getShownImage(), "game_autoCheck_press.png"));
    tap(autoCheck);
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CHECK));
    EXPECT_TRUE(showsFrame(autoCheck->getShownImage(), "game_autoCheck_normal.png"));
}

// The controller disarms the boxes on events the bar does not show (another player standing up,
// the table starting): the armed look goes with them.
TEST_F(ActionBarTest, ABoxTheControllerDisarmsStopsLookingArmed) {
    // Neither event changes the turn that is dealt below, so the bar cannot rely on a new turn to
    // redraw its boxes.
    const CPMessage events[] = {ServerMessages::leave(PCMD_STAND_UP, BOB, ROOM),
                                ServerMessages::ofType(PCMD_TABLE_START)};
    for (const CPMessage& event : events) {
        SCOPED_TRACE(event.cmdHeader.type);
        PDATA_ACTION toCall = turn(ANN);
        toCall.canCall = 1;
        toCall.callAmount = 20;
        deal(toCall);
        engine::MenuItemImage* autoCall = bar->getItem(OperaterCMDLayer::ITEM_AUTO_CALL);
        tap(autoCall);
        // A tap toggles the box, so this confirms that it started disarmed in this round and that
        // the later change of look comes from the event.
        ASSERT_TRUE(showsFrame(autoCall->getNormalImage(), "game_autoCall_press.png"));
        deliver(event);
        EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CALL));
        EXPECT_TRUE(showsFrame(autoCall->getNormalImage(), "game_autoCall_normal.png"));
    }
}

// The toggle shows what the local player would add, which is the bet to call less what already
// lies in front of it. The bets are followed through the last operation in each message, so every
// step here builds on the one before until dealBlinds starts a new hand.
TEST_F(ActionBarTest, TogglesAreForAPlayerInTheHandWithChipsAndCallWhatItWouldPay) {
    // The local player (seat 4) posts the small blind of 10, Ann the big blind of 20.
    auto dealBlinds = [&] {
        PDATA_ACTION first = turn(BOB);
        first.canCall = 1;
        first.callAmount = 20;
        // The blinds are given as seat and amount: seat 4 posts 10 and seat 1 posts 20. Bob has 20
        // to call, but the local player needs only 20 - 10 = 10.
        deliver(ServerMessages::withBlinds(ServerMessages::deal(0x11, 0x2D, first), {4, 10}, {1, 20}));
    };
    // `actor` leaves `roundBet` in front with `chips` behind; Bob is to call `bobCalls`.
    auto operation = [&](uint32_t type, uint32_t actor, uint8_t op, uint32_t roundBet, uint32_t chips,
                         uint32_t bobCalls) {
        PDATA_ACTION next = turn(BOB);
        next.canCall = 1;
        next.callAmount = bobCalls;
        CPMessage message = ServerMessages::ofType(type);
        message.action = next;
        // The last operation is part of the action record, so it must be filled in after the
        // record is copied into the message.
        message.action.lastOperate = {0, actor, roundBet, chips, op, {}};
        deliver(message);
    };
    dealBlinds();
    EXPECT_EQ(bar->getAutoCallAmountLabel()->getString(), "10") << "the small blind completes";
    operation(PCMD_RAISE, ANN, 3, 60, 940, 60);
    EXPECT_EQ(shownControls(), "autoFold autoCall");
    EXPECT_EQ(bar->getAutoCallAmountLabel()->getString(), "50") << "60 less the 10 in front";

    // The raise cleared an armed call in the controller; the box does not look armed either.
    tap(bar->getItem(OperaterCMDLayer::ITEM_AUTO_CALL));
    ASSERT_TRUE(controller->getHand().isArmed(AutoBox::CALL));
    operation(PCMD_RAISE, ANN, 3, 200, 800, 200);
    EXPECT_FALSE(controller->getHand().isArmed(AutoBox::CALL));
    EXPECT_TRUE(showsFrame(bar->getItem(OperaterCMDLayer::ITEM_AUTO_CALL)->getNormalImage(),
                           "game_autoCall_normal.png"));

    // After its own raise the local player owes nothing to the bet others call: its boxes are
    // fold and check, never "Call 0"; a raise over it brings the call back with what it costs.
    dealBlinds();
    // The local player now has 60 in front and Bob is to call 60, which leaves 0 to pay. After
    // Ann's raise to 200 it is 200 - 60 = 140.
    operation(PCMD_RAISE, LOCAL, 3, 60, 940, 60);
    EXPECT_EQ(shownControls(), "autoFold autoCheck");
    operation(PCMD_RAISE, ANN, 3, 200, 800, 200);
    EXPECT_EQ(shownControls(), "autoFold autoCall");
    EXPECT_EQ(bar->getAutoCallAmountLabel()->getString(), "140");

    // Folded, or all in: nothing left to decide in advance.
    const struct {
        const char* name;
        uint8_t op;
        uint32_t chips;
    } outs[] = {{"folded", 5, 990}, {"all in", 4, 0}};
    // Ann's large bet afterwards makes sure that a new amount to call does not bring the toggles
    // back for a player who has folded or has no chips left.
    for (const auto& out : outs) {
        dealBlinds();
        operation(out.op == 5 ? PCMD_FOLD : PCMD_RAISE, LOCAL, out.op, 10, out.chips, 20);
        EXPECT_EQ(shownControls(), "") << out.name;
        operation(PCMD_CALL, ANN, 2, 1000, 0, 1000);
        EXPECT_EQ(shownControls(), "") << out.name;
    }
}

}  // namespace

namespace {

// The box `node` covers on the screen.
engine::Rect screenBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The screen box of `button`'s word, which must read `word` and lie inside the button.
engine::Rect captionBox(const engine::Node* button, const std::string& word) {
    const auto* caption =
        dynamic_cast<const engine::Label*>(button->getChildByName(OperaterCMDLayer::kNameCaption));
    // The fatal ASSERT macros work only in functions returning void, so the failure is recorded by
    // hand and an empty box returned.
    if (!caption) {
        ADD_FAILURE() << "no word on the button for " << word;
        return {};
    }
    EXPECT_EQ(caption->getString(), word);
    const engine::Rect box = screenBox(caption);
    const engine::Rect inside = screenBox(button);
    // With upright boxes it is enough to test the lower left and upper right corners.
    EXPECT_TRUE(inside.containsPoint(engine::Vec2(box.getMinX(), box.getMinY())) &&
                inside.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
        << word;
    return box;
}

// Each turn control says what it does in the table's language, inside its button and clear of the
// countdown ring; call and all-in show their amounts.
TEST_F(ActionBarTest, TurnControlsCarryTheirWordsAndAmounts) {
    struct Case {
        int32_t language;
        const char* fold;
        const char* call;
        const char* allIn;
    } cases[] = {
        {0, "Fold", "Call", "All In"},
        {1, "\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xAD\xE0\xB8\x9A", "\xE0\xB8\x84\xE0\xB8\xAD\xE0\xB8\xA5",
         "\xE0\xB8\xAD\xE0\xB8\xAD\xE0\xB8\xA5\xE0\xB8\xAD\xE0\xB8\xB4\xE0\xB8\x99"},
        {2, "\xE5\xBC\x83\xE7\x89\x8C", "\xE8\xB7\x9F\xE6\xB3\xA8", "\xE5\x85\xA8\xE4\xB8\x8B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Rebuilding replaces the bar, so buttons and ring have to be fetched again for each
        // language.
        rebuildIn(c.language);
        PDATA_ACTION action = turn(LOCAL);
        action.canCall = 1;
        action.callAmount = 40;
        // An all-in value of 2 together with the call flag shows fold, call and all-in at once, so
        // one deal covers all three words.
        action.allIn = 2;
        deal(action);
        const std::pair<Item, std::string> expected[] = {{OperaterCMDLayer::ITEM_FOLD, c.fold},
                                                         {OperaterCMDLayer::ITEM_CALL, c.call},
                                                         {OperaterCMDLayer::ITEM_ALL_IN, c.allIn}};
        // With an amount to call the ring stands on the fold button, where it is most likely to
        // touch the word; it is compared with the other words as well.
        const engine::ProgressTimer* ring = bar->getTimerRing();
        ASSERT_NE(ring, nullptr);
        for (const auto& [item, word] : expected) {
            const engine::Node* button = bar->getItem(item);
            ASSERT_TRUE(button->isVisible()) << item;
            const engine::Rect box = captionBox(button, word);
            EXPECT_FALSE(box.intersectsRect(screenBox(ring))) << item;
        }
        EXPECT_EQ(bar->getCallAmountLabel()->getString(), "40");
        // All-in shows the player's whole stack, not the amount to call.
        EXPECT_EQ(bar->getAllInAmountLabel()->getString(), std::to_string(controller->getPlayer()->chips));
    }
}

// The raise button and the six presets say what they raise by in the table's language, each
// word inside its button; a preset not offered fades its word with its picture.
TEST_F(ActionBarTest, RaiseAndPresetsCarryTheirWords) {
    struct Case {
        int32_t language;
        std::vector<std::string> words;  // raise, then the blind and the pot presets in row order
    } cases[] = {{0, {"Raise", "2× BB", "3× BB", "4× BB", "½ Pot", "⅔ Pot", "Pot"}},
                 {1, {"เรส", "2× บิ๊ก", "3× บิ๊ก", "4× บิ๊ก", "½ พอต", "⅔ พอต", "เต็มพอต"}},
                 {2, {"加注", "2倍大盲", "3倍大盲", "4倍大盲", "½底池", "⅔底池", "1倍底池"}}};
    // The order must match the words above: the preset at index n has its word at n + 1, since the
    // raise button's word comes first.
    const Item presets[] = {OperaterCMDLayer::ITEM_TWICE_BLIND,   OperaterCMDLayer::ITEM_TRIPPLE_BLIND,
                            OperaterCMDLayer::ITEM_FOUR_BLIND,    OperaterCMDLayer::ITEM_HALF_POT,
                            OperaterCMDLayer::ITEM_TWO_THIRD_POT, OperaterCMDLayer::ITEM_ONE_POT};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        rebuildIn(c.language);
        // The mode picks the row: mode 0 uses presets 0 to 2 with words 1 to 3, and mode 1 presets
        // 3 to 5 with words 4 to 6. In mode 1 the last one is preset 5, one pot, with word 6.
        for (uint8_t mode : {0, 1}) {
            PDATA_ACTION action = turn(LOCAL);
            action.raisePresetMode = mode;
            // The flags of both rows are set in either mode, and the preset mode alone decides
            // which row is shown.
            action.twiceBlindEnabled = action.trippleBlindEnabled = 1;  // four blinds not offered
            action.halfPotEnabled = action.twoThirdPotEnabled = 1;      // one pot not offered
            deal(action);
            std::vector<std::pair<const engine::Node*, std::string>> expected = {
                {bar->getRaiseButton(), c.words[0]}};
            for (int i = 0; i < 3; ++i)
                expected.push_back({bar->getItem(presets[mode * 3 + i]), c.words[1 + mode * 3 + i]});
            for (const auto& [button, word] : expected) {
                ASSERT_TRUE(button->isVisible()) << word;
                // The returned box is not needed here; the call is made for its checks of the text
                // and of its place inside the button.
                captionBox(button, word);
            }
            // The third preset of either row is the one not offered, so its word must be less than
            // half opaque, while the first preset's word keeps the full 255.
            const engine::Node* last = bar->getItem(presets[mode * 3 + 2]);
            EXPECT_LT(last->getChildByName(OperaterCMDLayer::kNameCaption)->getOpacity(), 128);
            EXPECT_EQ(
                bar->getItem(presets[mode * 3])->getChildByName(OperaterCMDLayer::kNameCaption)->getOpacity(),
                255);
        }
    }
}

}  // namespace
