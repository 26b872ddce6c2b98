// The previous hand's record headless: what it shows while waiting, the rows of a reply, keeping
// the record, head pictures and the touches that close it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "panels/HistoryRecordLayer.h"
#include "panels/PanelTag.h"
#include "support/ViewTest.h"
#include "view/table/CardSprite.h"

namespace {

using engine::Vec2;
using Phase = engine::InputEvent::Type;

// The head picture addresses expected further down spell this id out as 1001, so those strings
// depend on its value.
constexpr uint32_t LOCAL = ControllerTest::LOCAL;
constexpr uint32_t OTHER = 2001;
constexpr uint32_t GONE = 5005;  // played the hand, has left the room since

/// A host that also keeps the head-picture requests.
class HeadHost : public RecordingHost {
public:
    // Kept in call order with repeats, since a test compares the whole list and so checks both who
    // is asked for and in what order.
    std::vector<std::pair<int32_t, std::string>> heads;
    void getHeadImg(int32_t userId, const std::string& url) override { heads.emplace_back(userId, url); }
};

// One player's line of the record in a form that is easy to write down. The marks run over the
// hole cards first and then the best cards: marks[0] and marks[1] belong to the hole cards,
// marks[2] to marks[6] to the best cards.
struct Entry {
    uint32_t userId;
    int32_t result;
    const char* nick;
    uint8_t cardType;
    std::vector<uint8_t> hole;   // two cards
    std::vector<uint8_t> best;   // up to five
    std::vector<uint8_t> marks;  // seven
};

// Builds the server's answer for one recorded hand. With the defaults it is hand 3 of 10 and not
// collected yet, which is a state where the collect button shows. The vectors are copied without a
// size check, so an entry must keep to two hole cards, five best cards and seven marks, and the
// entries must fit into the record's item array.
CPMessage reply(const std::vector<Entry>& entries, uint32_t index = 3, uint32_t count = 10,
                uint8_t collected = 0) {
    CPMessage message = ServerMessages::ofType(PCMD_PRE_RECORD);
    PDATA_PRE_RECORD& record = message.preRecord;
    // The same id is expected back from the panel and inside the collect request, so changing it
    // means changing those checks too.
    record.recordId = 77;
    record.collected = collected;
    record.recordIndex = index;
    record.recordCount = count;
    // The count travels as a signed byte, so more than 127 entries would turn it negative.
    record.itemCount = static_cast<int8_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        PDATA_RECORD_ITEM& item = record.items[i];
        item.userId = entries[i].userId;
        item.result = entries[i].result;
        setWireString(item.nickName, entries[i].nick);
        // The address is made from the user id, so each picture request can be traced back to its
        // player.
        setWireString(item.headImageUrl, "http://h/" + std::to_string(entries[i].userId));
        item.cardType = entries[i].cardType;
        std::copy(entries[i].hole.begin(), entries[i].hole.end(), item.holeCards);
        // Copies as many cards as the entry has and leaves the remaining places as the fresh
        // message had them. A folded player with three best cards is therefore expected to show 2
        // + 3 = 5 cards.
        std::copy(entries[i].best.begin(), entries[i].best.end(), item.bestCards);
        std::copy(entries[i].marks.begin(), entries[i].marks.end(), item.cardMarks);
    }
    return message;
}

// Every mark is 2, so all seven cards are expected with their highlight frame.
const Entry kWinner = {
    LOCAL, 1200, "me", 7, {0x0D, 0x1D}, {0x0D, 0x1D, 0x2D, 0x06, 0x16}, {2, 2, 2, 2, 2, 2, 2}};
// Both hole cards carry mark 3 and so does the last of the three best cards, which puts masks on
// cards 0, 1 and 4. The last two marks have no card to go with.
const Entry kFolded = {
    OTHER, -300, "a much longer nick name", 0, {0x03, 0x24}, {0x0D, 0x1D, 0x2D}, {3, 3, 0, 1, 3, 0, 0}};
// Marks 1 and 9 on the hole cards stand for values that switch on neither frame nor mask; the two
// 2s after them highlight the first two best cards.
const Entry kGone = {
    GONE, -900, "gone", 2, {0x09, 0x19}, {0x09, 0x19, 0x2D, 0x0D, 0x06}, {1, 9, 2, 2, 0, 0, 0}};

// Each test starts at a started table that holds LOCAL and OTHER but not GONE, so a reply can name
// both a player who is present and one who is not. The panel is opened through the controller and
// fed by delivered messages, the same way for all tests.
class HistoryRecordLayerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        buildTable();
        const PDATA_PLAYER local = ServerMessages::player(LOCAL, 4, 1000, PLAYER_SEATED, "me");
        deliver(ServerMessages::snapshot(
            ROOM, TABLE_STARTED, 0, {ServerMessages::player(OTHER, 1, 800, PLAYER_SEATED), local}, 9, local));
        // Drops what was recorded while entering the table, so a test can compare the sent
        // messages with an exact list.
        forget();
    }

    // Runs a few frames after the request, then looks the panel up in the scene. The result is
    // null if no panel came up, which is why the callers assert on it first.
    HistoryRecordLayer* open() {
        controller->historyRecordCallback();
        run(0.05f);
        return panel();
    }
    // Searches the scene afresh on each call and gives null once the panel is closed. Use this,
    // not a kept pointer, to find out whether the panel is still there.
    HistoryRecordLayer* panel() const {
        return dynamic_cast<HistoryRecordLayer*>(scene->getChildByTag(PANEL_TAG_HISTORY_RECORD));
    }
    template <typename T>
    std::vector<T*> children() const {
        return childrenOf<T>(panel());
    }
    // Begins and ends the touch at one point with the same touch id, then runs a few frames so
    // that a panel closed by it has left the scene when the test looks.
    void touch(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_BEGAN, 0, at);
        director()->getEventDispatcher()->dispatchTouch(Phase::TOUCH_ENDED, 0, at);
        run(0.05f);
    }
    // These three edges hold for nodes anchored in their middle at scale 1: a node at x 100 that
    // is 40 wide has its left edge at 80. The cards are anchored at their left side and scaled by
    // half, so their places are worked out separately.
    static float left(const engine::Node* n) { return n->getPositionX() - n->getContentSize().width / 2; }
    static float top(const engine::Node* n) { return n->getPositionY() + n->getContentSize().height / 2; }
    static float bottom(const engine::Node* n) { return n->getPositionY() - n->getContentSize().height / 2; }
};

// Checks the panel before any reply: one request sent, the loading text showing, the count empty
// and the collect button out of reach. Then a second request must leave a single panel in the
// scene.
TEST_F(HistoryRecordLayerTest, OpensOnceWaitingForTheRecordItAsksFor) {
    HistoryRecordLayer* record = open();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getLocalZOrder(), PANEL_Z_ORDER);
    EXPECT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_PRE_RECORD});
    const engine::Size size = record->getContentSize();

    engine::Label* title = record->getTitleLabel();
    EXPECT_EQ(title->getString(), "Last Hand");
    EXPECT_FLOAT_EQ(left(title), 135);
    EXPECT_FLOAT_EQ(top(title), size.height - 40);
    EXPECT_TRUE(record->getLoadingLabel()->isVisible());
    EXPECT_EQ(record->getLoadingLabel()->getString(), "Loading");
    // The text is centred in the part of the panel right of x = 100. In a panel 750 wide that is
    // 100 + 650 / 2 = 425, not the middle at 375.
    EXPECT_EQ(record->getLoadingLabel()->getPosition(), Vec2(100 + (size.width - 100) / 2, size.height / 2));
    EXPECT_EQ(record->getCountLabel()->getString(), "");
    EXPECT_FLOAT_EQ(record->getCountLabel()->getPositionX(), title->getPositionX());

    const engine::Size back = record->getBackButton()->getContentSize();
    // Puts the button's left edge at 210 and its bottom edge at 20, whatever the size of its
    // image.
    EXPECT_EQ(record->getBackButton()->getPosition(), Vec2(200 + back.width / 2 + 10, 20 + back.height / 2));
    engine::MenuItemImage* collect = record->getCollectButton();
    const engine::Size keep = collect->getContentSize();
    // Measured from the right: the button ends 10 before the panel's right edge and stands 50
    // above the bottom.
    EXPECT_EQ(collect->getPosition(), Vec2(size.width - keep.width / 2 - 10, 50 + keep.height / 2));
    // Hidden and disabled are two separate states, and both must hold while there is no record to
    // collect.
    EXPECT_FALSE(collect->isVisible());
    EXPECT_FALSE(collect->isEnabled());

    // Asking again refreshes the open panel instead of stacking a second one.
    controller->historyRecordCallback();
    run(0.05f);
    // A lookup by tag would hand back one panel even if two were stacked, so the scene's children
    // are counted by type.
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](engine::Node* n) { return dynamic_cast<HistoryRecordLayer*>(n) != nullptr; }),
              1);
}

// Delivers three differing hands and works out every position from the real sizes of the labels,
// cards and cells, so the test follows the layout rules instead of fixed coordinates. The walk
// goes row by row through flat lists of labels and cards, which makes it depend on the order in
// which the panel adds them.
TEST_F(HistoryRecordLayerTest, ARowPerPlayerWithHeadTypeCardsNickAndResult) {
    LanguageManager::shareInstance()->loadLanguagePackage();
    HistoryRecordLayer* record = open();
    ASSERT_NE(record, nullptr);
    // This host lives on the stack, so it is current just for the delivery. The fixture's host has
    // to be put back before the test ends, or the interface would keep a pointer to a destroyed
    // object.
    HeadHost heads;
    HostInterface::setCurrent(&heads);
    deliver(reply({kWinner, kFolded, kGone}));
    HostInterface::setCurrent(&host);

    EXPECT_FALSE(record->getLoadingLabel()->isVisible());
    EXPECT_EQ(record->getRecordId(), 77u);
    // A picture is asked for in row order for each player, including the one who has left the
    // room.
    EXPECT_EQ(heads.heads, (std::vector<std::pair<int32_t, std::string>>{
                               {LOCAL, "http://h/1001"}, {OTHER, "http://h/2001"}, {GONE, "http://h/5005"}}));
    EXPECT_EQ(record->getCountLabel()->getString(),
              LanguageManager::shareInstance()->getString("BrandProfile") + " 3/10");

    const engine::Size cell =
        engine::Sprite::createWithSpriteFrameName("game_seat_valid.png")->getContentSize();
    const float width = record->getContentSize().width;
    std::vector<CardSprite*> cards = children<CardSprite>();
    std::vector<engine::Label*> labels = children<engine::Label>();
    // Each row: hand type, nick, result, after the panel's own title, loading, dots and count.
    ASSERT_EQ(labels.size(), 6u + 9u);
    // Two hole cards and the best cards of each entry: 2 + 5, 2 + 3 and 2 + 5.
    ASSERT_EQ(cards.size(), 7u + 5u + 7u);
    const std::vector<std::pair<const Entry*, const char*>> rows = {
        {&kWinner, "FullHouse"}, {&kFolded, "Fold"}, {&kGone, "OnePair"}};
    // Runs on across the rows because they differ in length: the first row takes cards 0 to 6, the
    // second 7 to 11 and the third 12 to 18.
    size_t c = 0;
    for (size_t m = 0; m < rows.size(); ++m) {
        SCOPED_TRACE(m);
        const Entry& entry = *rows[m].first;
        // Rows are tagged from 1, so row m has tag m + 1.
        auto* clip = dynamic_cast<engine::ClippingNode*>(record->getChildByTag(static_cast<int>(m) + 1));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->getContentSize(), cell);
        EXPECT_FLOAT_EQ(left(clip), left(record->getTitleLabel()));
        // The first row starts 50 below the title and each next one a cell height plus 15 lower.
        // With a cell 80 high the row tops lie 50, 145 and 240 below the title.
        EXPECT_FLOAT_EQ(top(clip),
                        bottom(record->getTitleLabel()) - static_cast<float>(m) * (cell.height + 15) - 50);

        // Skips the panel's own six labels and then three for each earlier row, so the second row
        // has labels 9, 10 and 11.
        engine::Label* type = labels[6 + 3 * m];
        engine::Label* nick = labels[7 + 3 * m];
        engine::Label* result = labels[8 + 3 * m];
        EXPECT_EQ(type->getString(), LanguageManager::shareInstance()->getString(rows[m].second));
        // Both sides of the check above come from the same lookup, so two empty strings would
        // match. This rules that out.
        EXPECT_FALSE(type->getString().empty());
        EXPECT_FLOAT_EQ(type->getPositionX(), clip->getPositionX() + cell.width / 2 + 10);
        EXPECT_FLOAT_EQ(bottom(type), top(clip));
        EXPECT_EQ(nick->getString(), entry.nick);
        EXPECT_FLOAT_EQ(nick->getPositionY(), type->getPositionY());
        EXPECT_EQ(result->getString(), std::to_string(entry.result));
        EXPECT_EQ(result->getPosition(), Vec2(width - 10, nick->getPositionY()));
        // Anchored at its right side, the result ends 10 before the panel's edge however many
        // digits it has.
        EXPECT_EQ(result->getAnchorPoint(), Vec2(1, 0.5f));

        // Hole cards under the hand type, the board after the nick; every card its mark.
        const size_t count = 2 + entry.best.size();
        // The content size ignores the scale, so this is the width a card takes up on screen.
        // Cards follow each other at this width plus a gap of 3.
        const float half = cards[c]->getContentSize().width * 0.5f;
        // The nick starts 20 after whichever reaches further right, the hand type text or the two
        // hole cards under it. With cards 40 wide on screen the pair takes 83, so a text 60 wide
        // puts the nick at 103 from the type, and a text 120 wide at 140.
        const float nickX = std::max(type->getPositionX() + type->getContentSize().width,
                                     type->getPositionX() + 2 * half + 3) +
                            20;
        EXPECT_FLOAT_EQ(nick->getPositionX(), nickX);
        for (size_t k = 0; k < count; ++k, ++c) {
            SCOPED_TRACE(k);
            CardSprite* card = cards[c];
            // The first two cards line up with the hand type, and the rest start again under the
            // nick.
            const float x = k < 2 ? type->getPositionX() + static_cast<float>(k) * (half + 3)
                                  : nickX + static_cast<float>(k - 2) * (half + 3);
            EXPECT_EQ(card->getPosition(), Vec2(x, clip->getPositionY()));
            EXPECT_EQ(card->getCard(), static_cast<int8_t>(k < 2 ? entry.hole[k] : entry.best[k - 2]));
            EXPECT_FLOAT_EQ(card->getScale(), 0.5f);
            EXPECT_EQ(card->getAnchorPoint(), Vec2(0, 0.5f));
            // Mark 2 shows the frame and mark 3 the mask; any other value in the entries leaves
            // both hidden.
            EXPECT_EQ(card->getHighlightFrame()->isVisible(), entry.marks[k] == 2);
            EXPECT_EQ(card->getMaskSprite()->isVisible(), entry.marks[k] == 3);
        }
    }

    // A second reply replaces the rows rather than drawing over them.
    deliver(reply({kFolded}));
    // The folded hand alone has 2 + 3 cards. Had the 19 earlier ones stayed, there would be 24.
    EXPECT_EQ(children<CardSprite>().size(), 5u);
    EXPECT_EQ(children<engine::ClippingNode>().size(), 1u);
    EXPECT_EQ(record->getChildByTag(2), nullptr);
}

// Goes through the states of a record that decide about the button. It is offered unless the
// record is already collected or its index has reached the count, and the number of players has no
// part in it.
TEST_F(HistoryRecordLayerTest, TheCollectButtonShowsOnlyWhileTheRecordMayBeKept) {
    struct Case {
        const char* name;
        uint32_t index, count;
        uint8_t collected;
        size_t players;
        const char* caption;
        bool collectable;
    };
    const std::vector<Case> cases = {
        {"not kept yet", 3, 10, 0, 1, "Hands 3/10", true},
        {"kept already", 3, 10, 1, 1, "Hands 3/10", false},
        {"the last of the hands", 10, 10, 0, 1, "Hands 10/10", false},
        {"nobody played", 3, 10, 0, 0, "Hands 3/10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryRecordLayer* record = open();
        ASSERT_NE(record, nullptr);
        std::vector<Entry> entries;
        // The number of players is 0 or 1 in the cases above. A larger number would still add a
        // single entry and break the row count check below.
        if (c.players) entries.push_back(kWinner);
        deliver(reply(entries, c.index, c.count, c.collected));
        EXPECT_EQ(record->getCountLabel()->getString(), c.caption);
        EXPECT_EQ(record->getCollectButton()->isVisible(), c.collectable);
        EXPECT_EQ(record->getCollectButton()->isEnabled(), c.collectable);
        EXPECT_EQ(children<engine::ClippingNode>().size(), c.players);
        // With nobody to show: the title, the count and the hidden loading texts only.
        if (!c.players) {
            EXPECT_EQ(children<engine::Label>().size(), 6u);
        }
        // Closes the panel so that the next case opens a new one, with no button state or rows
        // carried over from this case.
        controller->foldTopLayer();
        run(0.05f);
        ASSERT_EQ(panel(), nullptr);
    }
}

// Follows the button through a press, a refused answer and an accepted one. The panel has to stay
// open all the while, unlike after a touch elsewhere on it.
TEST_F(HistoryRecordLayerTest, AFailedCollectMayBeTriedAgainASuccessfulOneHidesTheButton) {
    HistoryRecordLayer* record = open();
    ASSERT_NE(record, nullptr);
    deliver(reply({kWinner}));
    // Clears the request sent on opening, so that the collect request becomes the first recorded
    // message.
    forget();
    engine::MenuItemImage* collect = record->getCollectButton();
    touch(collect->getPosition());
    ASSERT_EQ(sentTypes(), std::vector<uint32_t>{PCMD_COLLECT_RECORD});
    // Reads the id straight from the four bytes at its place in the request, which checks the
    // layout of the message as well as the value.
    EXPECT_EQ(sent()[0].at(offsetof(PCMD_RECORD_REQ, recordId), 4), 77u);
    EXPECT_EQ(panel(), record);
    // Switched off until the answer arrives, so one press cannot be followed by a second request
    // for the same record.
    EXPECT_FALSE(collect->isEnabled());

    CPMessage answer = ServerMessages::ofType(PCMD_COLLECT_RECORD);
    // Result 1 is taken as a failure and makes the button usable again, while 0 hides it for good
    // on this record.
    answer.collect.result = 1;
    deliver(answer);
    EXPECT_EQ(popText(), "Collect failure");
    EXPECT_TRUE(collect->isVisible());
    EXPECT_TRUE(collect->isEnabled());

    // The same message is sent again with a new result and without a second press, since it is the
    // answer that changes the button.
    answer.collect.result = 0;
    deliver(answer);
    EXPECT_EQ(popText(), "CollectSuccessTip");
    EXPECT_FALSE(collect->isVisible());
    EXPECT_FALSE(collect->isEnabled());
}

// A row's clip is swapped for a new one when the picture arrives, but just for a player the room
// still knows. The departed player is put first, so the two rows have tags 1 and 2 in that order.
TEST_F(HistoryRecordLayerTest, AHeadPictureReplacesThePlaceholderOfAPlayerStillInTheRoom) {
    HistoryRecordLayer* record = open();
    ASSERT_NE(record, nullptr);
    deliver(reply({kGone, kFolded}));
    auto* goneClip = dynamic_cast<engine::ClippingNode*>(record->getChildByTag(1));
    auto* oldClip = dynamic_cast<engine::ClippingNode*>(record->getChildByTag(2));
    ASSERT_NE(oldClip, nullptr);
    // Place and size are copied now, because the old clip may no longer exist once it has been
    // replaced.
    const Vec2 at = oldClip->getPosition();
    const engine::Size cell = oldClip->getContentSize();

    const std::string path = PT_RES_DIR "/game_desk_bg_6p.jpg";
    controller->onHeadImage(GONE, path);
    // This player is not in the room, so the picture is ignored and the row keeps the very same
    // node.
    EXPECT_EQ(record->getChildByTag(1), goneClip);
    controller->onHeadImage(OTHER, path);
    auto* clip = dynamic_cast<engine::ClippingNode*>(record->getChildByTag(2));
    ASSERT_NE(clip, nullptr);
    // Compares addresses without reading the old clip, which may be gone by now.
    EXPECT_NE(clip, oldClip);
    EXPECT_EQ(clip->getPosition(), at);
    ASSERT_EQ(clip->getChildren().size(), 1u);
    const engine::Node* picture = clip->getChildren()[0];
    // The picture is stretched to the cell on each axis by itself: one 400 wide in a cell 100 wide
    // needs a scale of 0.25. The tolerance takes up float rounding.
    EXPECT_NEAR(picture->getContentSize().width * picture->getScaleX(), cell.width, 1e-3);
    EXPECT_NEAR(picture->getContentSize().height * picture->getScaleY(), cell.height, 1e-3);
    // Still two clips, so the old one was removed and not just covered.
    EXPECT_EQ(children<engine::ClippingNode>().size(), 2u);
}

// The reply leaves the collect button showing, and the three touches land on a card, on an empty
// place and on the back button. Each must close the panel without sending anything.
TEST_F(HistoryRecordLayerTest, AnyTouchButOnTheCollectButtonCloses) {
    enum Where { CARD, BLANK, BACK };
    for (Where where : {CARD, BLANK, BACK}) {
        SCOPED_TRACE(where);
        HistoryRecordLayer* record = open();
        ASSERT_NE(record, nullptr);
        deliver(reply({kWinner}));
        forget();
        // Serves the blank case as it stands; the other two cases overwrite it.
        Vec2 at(700, 1200);
        if (where == BACK) at = record->getBackButton()->getPosition();
        if (where == CARD) {
            const CardSprite* card = children<CardSprite>()[0];
            const engine::Size size = card->getContentSize();
            // Takes a point in the card's own unscaled space, halfway across and near the top, and
            // converts it, so the card's scale and anchor are accounted for.
            at = card->convertToWorldSpace(Vec2(size.width / 2, size.height * 0.9f));
        }
        touch(at);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_TRUE(sent().empty());
    }
    // A reply for the closed panel is dropped.
    deliver(reply({kWinner}));
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace
