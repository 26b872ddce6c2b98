/*
 * Checks the small script language that plays input into the engine: first how text becomes
 * commands or an error naming its line, then how the commands run. A script moves only through
 * update(), which starts, continues or ends commands by the time it is given; touches and keys
 * come out at listeners and menu items, shots and presses at handlers set by the test. Waits for
 * log text are fed through logged(). The playing tests pair update() with a director frame, while
 * the rest need no director at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/InputScript.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// A script that must be refused and the exact message expected for it. The name becomes part of
// the test's name, so GoogleTest wants it unique and made of letters, digits or underscores.
struct BadLine {
    const char* name;
    const char* script;
    const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheirLine) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse(GetParam().script, error));
    EXPECT_EQ(error, GetParam().error);
    // The lines before the bad one were fine in some cases, yet none of their commands may be
    // kept.
    EXPECT_TRUE(script.commands().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(
        BadLine{"unknownCommand", "wait 1\n\ntapp 1 2\n", "line 3: unknown command \"tapp\""},
        BadLine{"missingArgument", "# start\ntap 10\n", "line 2: expected \"tap X Y\""},
        BadLine{"extraArgument", "quit now\n", "line 1: expected \"quit\""},
        BadLine{"notANumber", "wait 1\ndrag 1 2 3 x 1\n", "line 2: not a number: \"x\""},
        BadLine{"notFinite", "tap inf 3\n", "line 1: not a number: \"inf\""},
        BadLine{"negativeWait", "wait -1\n", "line 1: negative time"},
        BadLine{"unknownKey", "key home\n", "line 1: unknown key \"home\""},
        BadLine{"shotInAFolder", "shot ../x.png\n", "line 1: not a plain PNG file name: \"../x.png\""},
        BadLine{"shotNotPng", "shot table.jpg\n", "line 1: not a plain PNG file name: \"table.jpg\""},
        BadLine{"waitLogWithoutText", "wait-log 5\n", "line 1: expected \"wait-log TEXT SECONDS\""},
        BadLine{"waitLogWithoutLimit", "wait-log own turn\n", "line 1: not a number: \"turn\""},
        BadLine{"waitLogNegative", "wait-log turn -2\n", "line 1: negative time"},
        BadLine{"pressWithoutQuotes", "press Call 20\n", "line 1: expected \"press \"WORDS\"\""},
        BadLine{"pressEmpty", "press \"\"\n", "line 1: expected \"press \"WORDS\"\""},
        BadLine{"pressAfterQuotes", "press \"Fold\" now\n", "line 1: expected \"press \"WORDS\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a session\nwait 0.5\n  tap 375 200   # the seat\n\n"
                     "drag 10 20 30 40 1.5\nkey back\nshot first.png\nquit\n",
                     error))
        << error;
    using Kind = InputScript::Command::Kind;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, Kind::WAIT);
    EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
    EXPECT_EQ(c[1].kind, Kind::TAP);
    // The line in the script text and not the index of the command: a comment and the wait come
    // before it.
    EXPECT_EQ(c[1].line, 3);
    EXPECT_EQ(c[1].from, Vec2(375, 200));
    EXPECT_EQ(c[2].kind, Kind::DRAG);
    EXPECT_EQ(c[2].to, Vec2(30, 40));
    EXPECT_FLOAT_EQ(c[2].seconds, 1.5f);
    EXPECT_EQ(c[3].key, KeyCode::BACK);
    EXPECT_EQ(c[4].name, "first.png");
    EXPECT_EQ(c[5].kind, Kind::QUIT);
}

class InputScriptPlay : public EngineFixture {
protected:
    void load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(script.parse(text, error)) << error;
    }
    // Plays frames of `dt` through the script and then the director, as the host does.
    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            // The script goes first, so input it creates can be handled in the director's frame of
            // the same round.
            script.update(dt);
            director->stepFrame(dt);
        }
    }
    // From here on, writes down each touch phase that reaches the scene with its x ("began 100");
    // answers the list.
    const std::vector<std::string>& logTouches() {
        auto* listener = EventListenerTouchOneByOne::create();
        auto record = [this](const char* phase, Touch* touch) {
            // Whole numbers keep the expected lists free of rounding noise in the coordinates.
            touches_.push_back(std::string(phase) + " " +
                               std::to_string(std::lround(touch->getLocation().x)));
        };
        // The comma expression records the touch and then returns true; claiming it is what brings
        // the later moved and ended calls.
        listener->onTouchBegan = [record](Touch* t, Event*) { return record("began", t), true; };
        listener->onTouchMoved = [record](Touch* t, Event*) { record("moved", t); };
        listener->onTouchEnded = [record](Touch* t, Event*) { record("ended", t); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        // Returned by reference, so a caller can take it before playing and see the entries that
        // arrive later.
        return touches_;
    }
    InputScript script;

private:
    std::vector<std::string> touches_;
};

TEST_F(InputScriptPlay, TapReachesTheButtonUnderItOnly) {
    int pressed = 0;
    int other = 0;
    MenuItem* button = MenuItem::create([&](MenuItem*) { ++pressed; });
    button->setContentSize(Size(100, 60));
    button->setPosition(300, 200);
    MenuItem* beside = MenuItem::create([&](MenuItem*) { ++other; });
    beside->setContentSize(Size(100, 60));
    beside->setPosition(500, 200);
    scene->addChild(Menu::createWithItems({button, beside}));
    // The first frame only starts the wait, so 0.25 s is passed in the fourth, where the finger
    // goes down. It lifts in the fifth, and that makes the press. The second tap lands away from
    // both buttons and must press neither.
    load("wait 0.25\ntap 320 215\ntap 20 20\n");
    frames(3);
    EXPECT_EQ(pressed, 0) << "the wait holds the tap back";
    frames(2);
    EXPECT_EQ(pressed, 1);
    frames(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(script.isFinished());
}

TEST_F(InputScriptPlay, DragMovesInEvenStepsAndLiftsAtTheEnd) {
    const std::vector<std::string>& log = logTouches();
    load("drag 100 50 500 50 0.4\n");
    // The first frame puts the finger down. The next four each cover 0.1 / 0.4 of the 400 units,
    // or 100, and the sixth lifts it where it stopped.
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"began 100", "moved 200", "moved 300", "moved 400", "moved 500",
                                             "ended 500"}));
}

TEST_F(InputScriptPlay, HoldKeepsTheFingerDownUntilReleased) {
    const std::vector<std::string>& log = logTouches();
    // Unlike a drag, a hold has no ending of its own: the touch stays open across the wait until
    // release, which lifts it at the last place, x = 300.
    load("hold 100 50 300 50 0.2\nwait 0.5\nrelease\n");
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"began 100", "moved 200", "moved 300"})) << "still down";
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"began 100", "moved 200", "moved 300", "ended 300"}));
    EXPECT_TRUE(script.isFinished());
}

TEST_F(InputScriptPlay, KeyIsPressedThenReleased) {
    std::vector<std::string> log;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode key, Event*) { log.push_back(key == KeyCode::BACK ? "down" : "?"); };
    listener->onKeyReleased = [&](KeyCode key, Event*) { log.push_back(key == KeyCode::BACK ? "up" : "?"); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    load("key back\n");
    // Press and release take separate updates, so there is a frame in which the key is down.
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"down"});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputScriptPlay, ShotsGoToTheHandlerAndAFailedOneStopsTheScript) {
    std::vector<std::string> names;
    // The handler's answer decides whether the script goes on: false stops it with an error naming
    // the line.
    script.onShot = [&](const std::string& name) {
        names.push_back(name);
        return name != "bad.png";
    };
    load("shot a.png\nshot bad.png\nshot never.png\n");
    // One frame is enough for both shots, as a successful one lets the next command run in the
    // same update. A script stopped by an error counts as finished too.
    frames(1);
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "bad.png"}));
    EXPECT_EQ(script.error(), "line 2: cannot write bad.png");
    EXPECT_TRUE(script.isFinished());
}

TEST_F(InputScriptPlay, QuitEndsTheDirectorAndNothingAfterIt) {
    int pressed = 0;
    MenuItem* button = MenuItem::create([&](MenuItem*) { ++pressed; });
    button->setContentSize(Size(100, 60));
    scene->addChild(Menu::createWithItems({button}));
    // The tap after quit must not be played, yet the script still has to report that it is
    // finished.
    load("quit\ntap 0 0\n");
    frames(3);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(script.isFinished());
}

}  // namespace

TEST(InputScriptParse, WaitLogTakesEveryWordButTheLastAsItsText) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("wait-log   own turn:  fold 7.5  # the bot has called\n", error)) << error;
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(script.commands()[0].kind, InputScript::Command::Kind::WAIT_LOG);
    // The words are joined by single spaces, however many stood between them in the script.
    EXPECT_EQ(script.commands()[0].name, "own turn: fold");
    EXPECT_FLOAT_EQ(script.commands()[0].seconds, 7.5f);
}

// A press takes the words between its quotes and waits for its item, then fails at its limit.
TEST(InputScriptPress, WaitsForItsItemAndFailsWithoutOne) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("press \"Call 40\"  # the call\npress \"Fold\"\n", error)) << error;
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].name, "Call 40");
    std::vector<std::string> pressed;
    bool shown = false;
    script.onPress = [&](const std::string& words) {
        // False means the item is not there yet, so the script asks again at later updates instead
        // of failing. "Fold" is refused throughout and so runs into the limit.
        if (!shown || words != "Call 40") return false;
        pressed.push_back(words);
        return true;
    };
    script.update(1);
    EXPECT_TRUE(pressed.empty());
    EXPECT_DOUBLE_EQ(script.secondsToNext(), 0.1);  // a waiting press looks again soon
    shown = true;
    script.update(1);
    EXPECT_EQ(pressed, std::vector<std::string>{"Call 40"});
    script.update(0);  // the next press starts
    // 9 s of the 10 s limit, so there is no error yet; the 1.5 s after it make 10.5 s and go past
    // the limit.
    script.update(InputScript::kPressSeconds - 1);
    EXPECT_EQ(script.error(), "");
    script.update(1.5f);
    EXPECT_EQ(script.error(), "line 2: no item \"Fold\" to press within 10 s");
}

struct LogWait {
    const char* name;
    std::vector<std::string> before;  // logged before the script plays
    std::vector<std::string> during;  // logged after the first update
    bool tapped;                      // the tap after the waits was played
    const char* error;
};

class InputScriptWaitLog : public ::testing::TestWithParam<LogWait> {};

// Two waits for "turn" and one for "result", 3 s each, then a tap: which lines let it through.
TEST_P(InputScriptWaitLog, TakesLinesInTheirOrderAndFailsAtItsLimit) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("wait-log turn 3\nwait-log turn 3\nwait-log result 3\nshot end.png\n", error))
        << error;
    bool shot = false;
    // Sets the flag and returns true, which reports the shot as written. This last command runs
    // only if the three waits before it were met.
    script.onShot = [&](const std::string&) { return shot = true; };
    for (const auto& line : GetParam().before) script.logged(line);
    // Starts the first wait, so the lines logged next arrive while it is already waiting.
    script.update(0.1f);
    for (const auto& line : GetParam().during) script.logged(line);
    // Up to 4 s of frames, longer than one 3 s limit, so a wait that finds no line has time to
    // fail.
    for (int frame = 0; frame < 40 && !script.isFinished(); ++frame) script.update(0.1f);
    EXPECT_EQ(shot, GetParam().tapped);
    EXPECT_EQ(script.error(), GetParam().error);
    EXPECT_TRUE(script.isFinished());
}

// A matching line is used up together with those before it. "turn and result" serves the first
// wait and leaves nothing for the second, and a "result" logged ahead of both turns is already
// passed when the third wait looks for it. The text may stand anywhere in a line, but upper and
// lower case must agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptWaitLog,
    ::testing::Values(
        LogWait{"linesBeforeTheWaitCount",
                {"own turn: fold", "x", "own turn: call", "hand result"},
                {},
                true,
                ""},
        LogWait{"linesWhileWaiting", {}, {"turn 1", "turn 2", "result"}, true, ""},
        LogWait{"oneLineServesOneWait",
                {"turn and result"},
                {},
                false,
                "line 2: no log line held \"turn\" within 3 s"},
        LogWait{"anEarlierLineDoesNotCount",
                {"result", "turn", "turn"},
                {},
                false,
                "line 3: no log line held \"result\" within 3 s"},
        LogWait{"caseCounts", {"Turn", "TURN"}, {}, false, "line 1: no log line held \"turn\" within 3 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptTiming, TellsAHostLoopHowLongItMaySleep) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("wait 2\ntap 1 1\nwait 0.5\n", error)) << error;
    EXPECT_EQ(script.secondsToNext(), 0);  // the first wait starts at the next update
    // Starting a wait uses none of its time, so the full 2 s are left even after this update.
    script.update(0);
    EXPECT_DOUBLE_EQ(script.secondsToNext(), 2);
    script.update(1.5f);
    EXPECT_DOUBLE_EQ(script.secondsToNext(), 0.5);
    script.update(0.5f);  // the wait ends and the finger goes down
    EXPECT_EQ(script.secondsToNext(), 0);
    script.update(0.1f);  // up
    script.update(0.1f);  // the last wait starts
    EXPECT_NEAR(script.secondsToNext(), 0.5, 1e-6);
    script.update(0.5f);
    EXPECT_TRUE(script.isFinished());
    // With nothing left to play there is no next moment, and infinity lets a host sleep until
    // something else wakes it.
    EXPECT_TRUE(std::isinf(script.secondsToNext()));

    // Parsing again replaces the finished script and starts from its first command.
    ASSERT_TRUE(script.parse("wait-log turn 4\n", error)) << error;
    script.update(0);
    script.update(1);
    EXPECT_DOUBLE_EQ(script.secondsToNext(), 3);  // a log line may end it sooner: the host wakes for data
    script.logged("own turn: check");
    // The line is picked up at the next update, long before the 4 s limit, so the wait ends
    // without an error.
    script.update(0.01f);
    EXPECT_TRUE(script.isFinished());
    EXPECT_EQ(script.error(), "");
}
