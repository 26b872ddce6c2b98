/*
 * Turns what the table shows into a flat list of items with words, rectangles and actions for a
 * screen reader. refresh rebuilds the list from the scene and the model: an open panel hides the
 * table from it, otherwise the table's texts, its buttons and the action bar are gathered, and a
 * visible notice is added in both cases. While the host listens, watch repeats this on a timer and
 * tells the host when something differs. press, step and find start with a refresh of their own,
 * so they act on the scene as it is at that moment and not on an older list.
 */
#include "view/AccessibleTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "controller/TableScreen.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "lang/LanguageManager.h"
#include "model/Desk.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "model/Room.h"
#include "net/OPERATE_TYPE.h"
#include "panels/DialogLayer.h"
#include "panels/PanelTag.h"
#include "panels/PopMessageLayer.h"
#include "panels/ProgressLayer.h"
#include "panels/SeizeSeatLayer.h"
#include "view/SpokenWords.h"
#include "view/actionbar/OperaterCMDLayer.h"
#include "view/seat/SeatSprite.h"
#include "view/table/CardSprite.h"
#include "view/table/GameLayer.h"
#include "view/table/NumberLabel.h"
#include "view/table/PotSprite.h"
#include "view/table/PublicCardsContainer.h"
#include "view/table/RoomInfoSprite.h"

namespace {

// Together with the object's address this names the timer in the scheduler; start and the
// destructor must use the same key.
const char* const kWatchKey = "AccessibleTable.watch";
// Often enough that a screen reader follows a turn; cheap, as the scene holds a few hundred nodes.
constexpr float kWatchSeconds = 0.2f;

// The table that start was last called on, for callers without a pointer to it; null before the
// first start and after that table's destruction. It owns nothing.
AccessibleTable* started = nullptr;

// The buttons known by their picture, with their words: the edges of the table, the menu, the
// panels and the dialogs.
struct Picture {
    // Compared with the name of a menu item's normal picture, so a button whose picture is renamed
    // loses its words here and is read as a plain "Button".
    const char* frame;
    // Looked up in the table's language; the fallback beside it is passed along with it.
    const char* key;
    const char* fallback;
};
// A row's position is part of the item's id (ID_PICTURE + row), so inserting or moving rows
// changes the ids of the buttons after it.
const Picture kPictures[] = {
    {"game_tab_normal.png", "MenuButton", "Menu"},
    {"game_preRecord_normal.png", "LastHand", "Last Hand"},
    {"game_note_normal.png", "LiveRank", "Live Rank"},
    {"game_emotion_normal.png", "EmotionButton", "Emotions"},
    {"game_table_start_normal.png", "StartButton", "Start game"},
    {"game_resume_normal.png", "ResumeButton", "Resume game"},
    {"game_delay_normal.png", "DelayButton", "More time"},
    {"game_standUp_normal.png", "StandUp", "Stand up"},
    {"game_ownerFunc_normal.png", "OwnerFunc", "Game Controller"},
    {"game_cardType_normal.png", "CardTypes", "Hand rankings"},
    {"game_buyIn_normal.png", "BuyIn", "Buy-In"},
    {"game_quit_normal.png", "LeaveTable", "Leave table"},
    {"game_sitDown_normal.png", "SitDown", "Sit down"},
    {"game_rebuy_normal.png", "BuyIn", "Buy-In"},
    {"game_close_normal.png", "Close", "Close"},
    {"game_dialogOK_normal.png", "OK", "OK"},
    {"game_dialogCancel_normal.png", "Cancel", "Cancel"},
    {"game_addFriend_normal.png", "AddFriend", "Add friend"},
    {"game_playerAudioSwitch_normal.png", "Replay", "Replay voice"},
    {"game_back_arrow.png", "Back", "Back"},
    {"game_collect_normal.png", "Collect", "Keep this hand"},
    {"game_stepDown_normal.png", "StepDown", "Decrease"},
    {"game_stepUp_normal.png", "StepUp", "Increase"},
};

// The row of kPictures naming the picture `item` was made of; -1 for none.
int pictureOf(const engine::MenuItem* item) {
    // The cast gives null for a null item as well as for an item made without pictures, so both
    // end as -1.
    auto* image = dynamic_cast<const engine::MenuItemImage*>(item);
    if (!image) return -1;
    for (size_t row = 0; row < std::size(kPictures); ++row)
        if (image->getNormalFrameName() == kPictures[row].frame) return static_cast<int>(row);
    return -1;
}

// The nearest ancestor of `node` (itself included) that is a T, or null.
template <typename T>
T* ancestor(engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* found = dynamic_cast<T*>(node)) return found;
    return nullptr;
}

// The text of the named label or number label child of `node`; "" when it is hidden or absent.
std::string childText(const engine::Node* node, const char* name) {
    const engine::Node* child = node ? node->getChildByName(name) : nullptr;
    // Looks at the child's own flag alone; a hidden parent is not noticed here.
    if (!child || !child->isVisible()) return "";
    if (auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
    if (auto* number = dynamic_cast<const NumberLabel*>(child)) return number->getString();
    return "";
}

// Empty parts are left out together with their separator: {"A", "", "B"} with ", " gives "A, B",
// and nothing but empty parts gives "".
std::string joined(std::initializer_list<std::string> parts, const char* between) {
    std::string out;
    for (const std::string& part : parts)
        if (!part.empty()) out += (out.empty() ? "" : between) + part;
    return out;
}

// What a seat shows, in words: empty, or its occupant's name, chips, last action and cards.
std::string seatWords(SeatSprite* seat) {
    const Player* player = seat->getPlayer();
    // Seats count from 0 in the code and from 1 in speech: index 0 is read as "Empty seat 1".
    if (!player)
        return SpokenWords::say("EmptySeat", "Empty seat {1}", {std::to_string(seat->getSeatIndex() + 1)});
    const std::string chips = childText(seat, SeatSprite::kNameChips);
    std::string last;
    if (auto* tip = dynamic_cast<engine::Sprite*>(seat->getChildByName(SeatSprite::kNameTip));
        tip && tip->isVisible()) {
        // The tip is just a sprite, so the action is found backwards: the frame it shows is
        // compared with the tip frame of each operation from 1 to 6. The test for null keeps an
        // operation without a loaded frame from matching a tip without one. There is no break, so
        // if two operations shared a frame the higher one would be read.
        for (uint8_t operation = 1; operation <= 6; ++operation) {
            auto* frame =
                engine::SpriteFrameCache::getInstance()->findSpriteFrame(SeatSprite::tipOf(operation));
            if (frame && frame == tip->getSpriteFrame()) last = SpokenWords::operation(operation);
        }
    }
    // A fold or an all-in holds for the hand, after its tip has gone.
    if (last.empty() && seat->isFolded()) last = SpokenWords::operation(OPERATE_FOLD);
    // Asked only while nothing else was found, so a visible tip goes before the lasting state, and
    // a fold before an all-in.
    if (last.empty() && seat->isAllIn()) last = SpokenWords::operation(OPERATE_ALL_IN);
    // A card that is absent or hidden, itself or through a parent, leaves its place at 0.
    uint8_t cards[2] = {};
    const char* const names[] = {SeatSprite::kNameFirstCard, SeatSprite::kNameSecondCard};
    for (int i = 0; i < 2; ++i) {
        auto* card = dynamic_cast<CardSprite*>(seat->getChildByName(names[i]));
        if (card && card->isVisibleInTree()) cards[i] = static_cast<uint8_t>(card->getCard());
    }
    // For a player N with the chips label "500", no action and no cards shown this gives "N, 500
    // chips". The order puts first what tells the seats apart.
    return joined(
        {player->nickName, chips.empty() ? "" : chips + " " + LanguageManager::text("Chips", "chips"), last,
         SpokenWords::cards(cards, 2)},
        ", ");
}

// `text` with its tabs and line breaks as blanks: a player's name from the server may hold them,
// and they would cut a line of describe() in the wrong place.
std::string oneField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

// Keeps the pointer without owning it. Nothing is scheduled before start.
AccessibleTable::AccessibleTable(TableScreen* controller) : controller_(controller) {}

AccessibleTable::~AccessibleTable() {
    // The timer's function holds this object's address, so it has to be gone before the object is.
    if (watching_) engine::Director::getInstance()->getScheduler()->unschedule(kWatchKey, this);
    // Another table may have been started since; its registration must survive the end of this
    // one.
    if (started == this) started = nullptr;
}

// May be called again: watching_ keeps a second timer from being set up. If the host was not
// listening the first time, a later call starts the watch.
void AccessibleTable::start() {
    started = this;
    // Without a listener the list is only made when asked for (a press, the surface's list).
    if (watching_ || !HostBridge::listensForAccessibility()) return;
    watching_ = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { watch(); }, this, kWatchSeconds,
                                                              false, kWatchKey);
}

AccessibleTable* AccessibleTable::current() {
    return started;
}

void AccessibleTable::watch() {
    // refresh returns items_, and the comparison covers every field of every item, so an item that
    // only moved counts as a change, as does a new order. Without a change the host hears nothing.
    if (refresh() == told_) return;
    // Remembered before the host is told, so the list it was told about is the one the next round
    // compares with.
    told_ = items_;
    HostBridge::accessibleItemsChanged();
}

// Adds one item and returns it for finishing touches, or null when there is no node or nothing to
// say; callers lean on this and pass nodes that may be null. The pointer leads into entries_ and
// is good only until the next add, which may move the entries.
AccessibleTable::Entry* AccessibleTable::add(int id, AccessibleItem::Kind kind, const engine::Node* node,
                                             const std::string& words, bool enabled,
                                             std::function<void()> click) {
    if (!node || words.empty()) return nullptr;
    // The node's box in the world, then in the surface's pixels (y down).
    const engine::Size size = node->getContentSize();
    // Starts from an inverted, infinite box that the first corner replaces. All four corners are
    // converted because a turned or mirrored node can have any of them outermost; the result is
    // the upright box around it.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                       engine::Vec2(0, size.height), engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 world = node->convertToWorldSpace(corner);
        minX = std::min(minX, world.x);
        maxX = std::max(maxX, world.x);
        minY = std::min(minY, world.y);
        maxY = std::max(maxY, world.y);
    }
    // A touch box may reach past the screen's edge; the screen reader gets the part on screen.
    const engine::View* view = engine::Director::getInstance()->getView();
    const float width = view->getFrameSize().width;
    const float height = view->getFrameSize().height;
    // Clamps before rounding, so a box reaching past the edge ends on it: -12.4 becomes 0, and
    // 100.6 becomes 101 on a surface at least that large.
    auto pixels = [](float value, float most) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, most)));
    };
    Entry entry;
    entry.item.id = id;
    entry.item.left = pixels(minX * view->getScaleX(), width);
    entry.item.right = pixels(maxX * view->getScaleX(), width);
    // World y grows upward and surface y downward, so the top comes from maxY. With a height of
    // 1000, a scale of 2, maxY 400 and minY 350, the top is 1000 - 800 = 200 and the bottom 1000 -
    // 700 = 300.
    entry.item.top = pixels(height - maxY * view->getScaleY(), height);
    entry.item.bottom = pixels(height - minY * view->getScaleY(), height);
    entry.item.words = words;
    entry.item.kind = kind;
    entry.item.enabled = enabled;
    entry.click = std::move(click);
    entries_.push_back(std::move(entry));
    return &entries_.back();
}

// Finds the layer that takes the touches now, or null when the table itself does. With several
// open, the last in the sorted order wins, as the loop overwrites its result and doesn't stop at
// the first.
engine::Node* AccessibleTable::openPanel() const {
    engine::Scene* scene = controller_ ? controller_->tableScene() : nullptr;
    if (!scene) return nullptr;
    // Brings the children into drawing order first; without it the last match need not be the
    // topmost layer.
    scene->sortAllChildren();
    engine::Node* open = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        auto* layer = dynamic_cast<BaseLayer*>(child);
        // Every layer above the table claims the touches beneath it, but a notice and the bar.
        if (!layer || !layer->isVisible() || layer == controller_->tableRoot() ||
            layer == controller_->getActionBar() || dynamic_cast<PopMessageLayer*>(layer))
            continue;
        open = layer;
    }
    return open;
}

// Rebuilds everything on each call. The returned reference is to items_, which the next call
// overwrites, so a caller that wants to compare later has to copy it, as watch does.
const std::vector<AccessibleItem>& AccessibleTable::refresh() {
    entries_.clear();
    // The running numbers start over each time, so an unchanged scene gives its cards and nameless
    // buttons the same ids again.
    cards_ = 0;
    others_ = 0;
    GameLayer* table = controller_ ? controller_->getGameLayer() : nullptr;
    OperaterCMDLayer* bar = controller_ ? controller_->getActionBar() : nullptr;
    // With a panel open neither the table nor the action bar is listed, because touches don't
    // reach them either.
    if (engine::Node* panel = openPanel()) {
        if (dynamic_cast<ProgressLayer*>(panel))
            add(ID_DIALOG, AccessibleItem::Kind::TEXT, panel, LanguageManager::text("LoadingTip", "Loading"),
                true);
        if (auto* dialog = dynamic_cast<DialogLayer*>(panel))
            add(ID_DIALOG, AccessibleItem::Kind::TEXT, dialog->getFrame(),
                joined({dialog->getTitle(), DialogLayer::contentText(dialog->getContent())}, ": "), true);
        if (auto* buyIn = dynamic_cast<SeizeSeatLayer*>(panel)) {
            // Until the slider moves the panel buys in with its least amount (0: the room's).
            uint32_t least = buyIn->getMinBuyIn();
            // Together with the max below: with a least amount of 200, a chosen amount of 0 is
            // read as 200 and one of 350 as 350.
            if (least == 0 && controller_) least = controller_->room().minBuyIn;
            add(ID_DIALOG, AccessibleItem::Kind::TEXT, buyIn,
                LanguageManager::text("BuyIn", "Buy-In") + " " +
                    std::to_string(std::max(buyIn->getChosenAmount(), least)),
                true);
        }
        // Without the bar the buttons get their words from their seat, card or picture; the bar's
        // own items are not looked for.
        addButtons(panel, nullptr);
    } else if (table) {
        addTableTexts(table, bar);
        addButtons(table, nullptr);
        if (bar) {
            // The slider stands before the bar's buttons in the list.
            addRaiseSlider(bar);
            addButtons(bar, bar);
        }
    }
    // Outside the choice above, because openPanel passes over notices: one is read over a panel as
    // well as over the bare table.
    if (engine::Scene* scene = controller_ ? controller_->tableScene() : nullptr) {
        auto* notice = dynamic_cast<PopMessageLayer*>(scene->getChildByTag(PANEL_TAG_POP_MESSAGE));
        if (notice && notice->isVisible())
            add(ID_NOTICE, AccessibleItem::Kind::TEXT, notice->getFrame(), notice->getText(), true);
    }
    // The entries carry functions, which can't be compared. Only their plain parts go into the
    // list that watch compares and the host gets.
    items_.clear();
    for (const Entry& entry : entries_) items_.push_back(entry.item);
    return items_;
}

// Adds what is read but not pressed. The cards come from the hand in the model, while the views
// decide mostly about visibility and place. controller_ is used without a check, since refresh
// calls this only with a table it got from the controller.
void AccessibleTable::addTableTexts(GameLayer* table, OperaterCMDLayer* bar) {
    PublicCardsContainer* board = table->getPublicCards();
    const std::string boardWords = SpokenWords::cards(controller_->getHand().board(), 5);
    if (board && board->isVisibleInTree() && !boardWords.empty())
        add(ID_BOARD, AccessibleItem::Kind::TEXT, board,
            SpokenWords::say("Board", "Board: {1}", {boardWords}), true);
    PotSprite* pot = table->getPotView();
    engine::Label* potLabel = pot ? pot->getPotLabel() : nullptr;
    // Looks at the parents too, so a label inside a hidden pot is not read.
    if (potLabel && potLabel->isVisibleInTree())
        add(ID_POT, AccessibleItem::Kind::TEXT, potLabel, potLabel->getString(), true);
    std::string hole = SpokenWords::cards(controller_->getHand().holeCards(), 2);
    const Player* local = &controller_->localPlayer();
    // Without a seat this stays null, and so does the first card below; add then drops the hole
    // cards for want of a node.
    SeatSprite* seat = local && local->hasSeat() ? table->getSeat(local->seat) : nullptr;
    engine::Node* firstCard = seat ? seat->getChildByName(SeatSprite::kNameFirstCard) : nullptr;
    engine::Label* handType = table->getCardTypeLabel();
    // The name of the hand is added only when there are cards to go with it, so it is not read
    // alone.
    if (handType && handType->isVisibleInTree() && !hole.empty())
        hole = joined({hole, handType->getString()}, ", ");
    if (!hole.empty())
        add(ID_HOLE_CARDS, AccessibleItem::Kind::TEXT,
            firstCard ? firstCard : static_cast<engine::Node*>(seat),
            SpokenWords::say("YourCards", "Your cards: {1}", {hole}), true);
    // The visible labels make one item, placed at the blind label whichever of them are shown.
    // With none visible the words are empty and add leaves the item out.
    if (RoomInfoSprite* room = table->getRoomInfo(); room && room->isVisibleInTree()) {
        std::string words;
        for (const engine::Label* label :
             {room->getRoomNameLabel(), room->getBlindLabel(), room->getCodeLabel()})
            if (label && label->isVisibleInTree()) words = joined({words, label->getString()}, ", ");
        add(ID_ROOM, AccessibleItem::Kind::TEXT, room->getBlindLabel(), words, true);
    }
    engine::ProgressTimer* ring = bar ? bar->getTimerRing() : nullptr;
    // Only phase 0 of the timer is read. The remaining time is in tenths of a second and is
    // rounded up: 41 gives (41 + 9) / 10 = 5, 40 gives 4 and 1 gives 1. The words thus change once
    // a second and not with each tenth, which spares the host needless notices.
    if (ring && ring->isVisibleInTree() && bar->getTimerPhase() == 0)
        add(ID_COUNTDOWN, AccessibleItem::Kind::TEXT, ring,
            SpokenWords::say("SecondsLeft", "{1} seconds left",
                             {std::to_string((bar->getTimerRemaining() + 9) / 10)}),
            true);
}

// Offers the raise as one adjustable item in the place of the raise button: pressing it raises by
// the amount it reads out, stepping it changes that amount.
void AccessibleTable::addRaiseSlider(OperaterCMDLayer* bar) {
    engine::Sprite* raise = bar->getRaiseButton();
    if (!raise || !raise->isVisibleInTree()) return;
    Entry* slider = add(ID_RAISE_SLIDER, AccessibleItem::Kind::SLIDER, raise,
                        LanguageManager::text("Raise", "Raise") + " " + std::to_string(bar->getSliderOffer()),
                        true, [bar] { bar->raiseBySlider(); });
    // Set at once, while the pointer from add still holds.
    if (slider) slider->step = [bar](int steps) { bar->stepSlider(steps); };
}

// Walks the tree below node and lists the buttons it finds. A hidden node ends the walk for all
// that lies beneath it, and a listed button is not searched further. bar is passed down unchanged,
// null outside the action bar.
void AccessibleTable::addButtons(engine::Node* node, OperaterCMDLayer* bar) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    auto* menu = dynamic_cast<engine::Menu*>(node);
    for (engine::Node* child : node->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        // An item counts as a button only directly inside a menu, whose enabled flag it needs;
        // anything else is walked through as a plain node.
        if (menu && item) {
            if (item->isVisible()) addButton(item, menu->isEnabled(), bar);
        } else {
            addButtons(child, bar);
        }
    }
    // A seat whose button is hidden (the local player's own) is still read, in its place.
    auto* seat = dynamic_cast<SeatSprite*>(node);
    // Runs after the children, so a seat button found among them has already taken the id, and the
    // seat is not listed twice.
    if (seat && !entry(ID_SEAT + seat->getSeatIndex()))
        add(ID_SEAT + seat->getSeatIndex(), AccessibleItem::Kind::TEXT, seat, seatWords(seat), true);
}

// Gives a button its id and words by the first case that fits: action bar, seat, card, known
// picture, anything else. The order matters, as the later cases are more general and the last
// takes whatever is left.
void AccessibleTable::addButton(engine::MenuItem* item, bool menuEnabled, OperaterCMDLayer* bar) {
    const bool enabled = menuEnabled && item->isEnabled();
    // Holds the bare item, which may be gone by the time of a press; press therefore refreshes
    // first and uses a newly made click.
    auto click = [item] { item->activate(); };
    // The bar's items are known by identity and not by picture, and the number of the match makes
    // the id, so each control keeps its id whatever its caption says.
    for (int i = 0; bar && i < OperaterCMDLayer::ITEM_COUNT; ++i) {
        const auto which = static_cast<OperaterCMDLayer::Item>(i);
        if (bar->getItem(which) != item) continue;
        const std::string caption = childText(item, OperaterCMDLayer::kNameCaption);
        const NumberLabel* amount = which == OperaterCMDLayer::ITEM_CALL ? bar->getCallAmountLabel()
                                    : which == OperaterCMDLayer::ITEM_AUTO_CALL
                                        ? bar->getAutoCallAmountLabel()
                                    : which == OperaterCMDLayer::ITEM_ALL_IN ? bar->getAllInAmountLabel()
                                                                             : nullptr;
        // A caption "Call" with a visible amount "50" gives "Call 50"; a hidden amount is left out
        // with its blank.
        std::string words = joined({caption, amount && amount->isVisible() ? amount->getString() : ""}, " ");
        const bool box = which == OperaterCMDLayer::ITEM_AUTO_FOLD ||
                         which == OperaterCMDLayer::ITEM_AUTO_CHECK ||
                         which == OperaterCMDLayer::ITEM_AUTO_CALL;
        if (box) words = SpokenWords::say("AutoWords", "Automatic {1}", {words});
        Entry* added = add(ID_ACTION_BAR + i, AccessibleItem::Kind::BUTTON, item, words, enabled, click);
        // The state comes from the hand's armed boxes, not from the picture shown. The bar's other
        // buttons keep -1. added is null if add refused the item.
        if (box && added)
            added->item.checked =
                controller_->getHand().isArmed(which == OperaterCMDLayer::ITEM_AUTO_FOLD    ? AutoBox::FOLD
                                               : which == OperaterCMDLayer::ITEM_AUTO_CHECK ? AutoBox::CHECK
                                                                                            : AutoBox::CALL);
        return;
    }
    // Only the seat's own button stands for the seat; another button inside it falls through to
    // the cases below.
    if (auto* seat = ancestor<SeatSprite>(item); seat && item->getName() == SeatSprite::kNameButton) {
        add(ID_SEAT + seat->getSeatIndex(), AccessibleItem::Kind::BUTTON, item, seatWords(seat), enabled,
            click);
        return;
    }
    // A card that takes no touch is left out altogether instead of being listed as disabled. The
    // number moves on only for listed cards, so their ids follow each other without gaps.
    if (auto* card = ancestor<CardSprite>(item)) {
        // Only a card of the local player's that can be shown at the hand's end takes a touch.
        if (card->isEnabled())
            add(ID_CARD + cards_++, AccessibleItem::Kind::BUTTON, item,
                SpokenWords::card(static_cast<uint8_t>(card->getCard())), enabled, click);
        return;
    }
    if (const int row = pictureOf(item); row >= 0) {
        add(ID_PICTURE + row, AccessibleItem::Kind::BUTTON, item,
            LanguageManager::text(kPictures[row].key, kPictures[row].fallback), enabled, click);
        return;
    }
    // An unknown button is still listed, under a general word, so that it can be reached. Its id
    // follows from its place among such buttons.
    add(ID_OTHER + others_++, AccessibleItem::Kind::BUTTON, item, LanguageManager::text("Button", "Button"),
        enabled, click);
}

// Returns the first entry with the id, or null. The pointer holds until entries_ changes.
const AccessibleTable::Entry* AccessibleTable::entry(int id) const {
    for (const Entry& entry : entries_)
        if (entry.item.id == id) return &entry;
    return nullptr;
}

// False means that nothing was pressed: the id is no longer there, the item is disabled, or it is
// a text without an action. The refresh comes first so that an id from an older list is checked
// against the present scene.
bool AccessibleTable::press(int id) {
    refresh();
    const Entry* found = entry(id);
    if (!found || !found->item.enabled || !found->click) return false;
    // The click may remove the item's panel: work on a copy.
    const std::function<void()> click = found->click;
    click();
    return true;
}

// As press, but for items with a step function, which only the raise slider gets. steps goes to
// the bar as it is, sign included.
bool AccessibleTable::step(int id, int steps) {
    refresh();
    const Entry* found = entry(id);
    if (!found || !found->item.enabled || !found->step) return false;
    const std::function<void(int)> move = found->step;
    move(steps);
    return true;
}

// Finds a control by its words and returns its id, or -1. Texts and disabled items don't count. An
// exact match ends the search; otherwise the first item that starts with the words is taken.
int AccessibleTable::find(const std::string& words) {
    refresh();
    const AccessibleItem* best = nullptr;
    for (const AccessibleItem& item : items_) {
        if (!item.enabled || item.kind == AccessibleItem::Kind::TEXT) continue;
        if (item.words == words) return item.id;
        // The next character must be a blank or a comma, so "Raise" finds "Raise 200" but not
        // "Raised". The size is tested before that character is read.
        const bool begins = item.words.compare(0, words.size(), words) == 0 &&
                            item.words.size() > words.size() &&
                            (item.words[words.size()] == ' ' || item.words[words.size()] == ',');
        if (begins && !best) best = &item;
    }
    return best ? best->id : -1;
}

// Works on the table started last and returns false when there is none. press refreshes once more,
// so the id found here is checked again before the click.
bool AccessibleTable::pressWords(const std::string& words) {
    AccessibleTable* table = current();
    const int id = table ? table->find(words) : -1;
    if (id < 0 || !table->press(id)) return false;
    LogSink::debug("------------accessible press: %s--------", words.c_str());
    return true;
}

// Writes one line per item with nine fields parted by tabs: id, left, top, right, bottom, kind,
// enabled, checked and words. The kind is its number in the enum (0 button, 1 slider, 2 text), so
// reordering AccessibleItem::Kind changes what a reader of these lines gets. An enabled button
// ends in 0, 1, -1 and its words.
std::string AccessibleTable::describe(const std::vector<AccessibleItem>& items) {
    std::string out;
    for (const AccessibleItem& item : items) {
        out += std::to_string(item.id) + '\t' + std::to_string(item.left) + '\t' + std::to_string(item.top) +
               '\t' + std::to_string(item.right) + '\t' + std::to_string(item.bottom) + '\t' +
               std::to_string(static_cast<int>(item.kind)) + '\t' + (item.enabled ? "1" : "0") + '\t' +
               std::to_string(item.checked) + '\t' + oneField(item.words) + '\n';
    }
    return out;
}
