/*
 * Draws a recorded hand as rows stacked under the title, one per item of the reply. constructUI
 * must run before any reply, because the handlers use its labels and buttons unchecked.
 * onPreRecord copies the reply into record_, clears the old rows, measures the placeholder into
 * headSize_ and calls addRow, which also requests the player's head picture. When a picture
 * arrives, onHeadImage finds its row by user id in the stored copy and swaps the clip. Labels and
 * cards are tracked in rows_, head clips by child tag, and removeRows has to clear both.
 */
#include "panels/HistoryRecordLayer.h"

#include <algorithm>
#include <cstdio>

#include "app/BaseController.h"
#include "bridge/HostBridge.h"
#include "controller/PanelCommands.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "lang/LanguageManager.h"
#include "logic/CARD_TYPE.h"
#include "logic/GameLogic.h"
#include "model/Room.h"
#include "net/CPMessage.h"
#include "view/HeadClip.h"
#include "view/table/CardSprite.h"

namespace {

constexpr const char* kPlaceholder = "game_seat_valid.png";
constexpr float kCardScale = 0.5f;
// Distance between cards as drawn; it is added after scaling and so is not scaled itself.
constexpr float kCardGap = 3;

// Display marks the server gives each card; any other value leaves the card plain.
constexpr uint8_t kMarkHighlighted = 2;
constexpr uint8_t kMarkDimmed = 3;

// The text of a recorded hand type: 0 is a fold; a code the table does not name shows nothing.
std::string handTypeText(uint8_t type) {
    return LanguageManager::text(type == 0 ? "Fold" : cardTypeKey(type), "");
}

// Gives the content size, which leaves out the node's scale; callers multiply a card's width by
// kCardScale themselves.
float width(const engine::Node* node) {
    return node->getContentSize().width;
}

float height(const engine::Node* node) {
    return node->getContentSize().height;
}

}  // namespace

bool HistoryRecordLayer::initWithDelegate(BaseController* delegate) {
    if (!PanelLayer::initWithDelegate(delegate)) return false;
    // The reply handlers dereference record_ without a check, so it has to exist before the first
    // message.
    record_ = std::make_unique<CPMessage>();
    return true;
}

void HistoryRecordLayer::constructUI() {
    const engine::Size size = getContentSize();

    // Only gives the back button its place.
    referenceArea_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width - 200, size.height);
    referenceArea_->setPosition(engine::Vec2(200, 0));
    referenceArea_->setVisible(false);
    addChild(referenceArea_);

    background_ = engine::Scale9Sprite::createWithSpriteFrameName("game_preRecordFrame_bg.png");
    // Without the frame picture the panel goes without a background; the other parts are still
    // built.
    if (background_) {
        background_->setAnchorPoint(engine::Vec2(0, 0));
        background_->setContentSize(engine::Size(size.width - 100, size.height));
        background_->setPosition(engine::Vec2(100, 0));
        addChild(background_);
    }

    titleLabel_ = textLabel(LanguageManager::text("LastHand", "Last Hand"), 24);
    // The label is placed by its centre, so half its width and height are added to put its left
    // edge at 135 and its top 40 below the panel's. headCellPosition reverses this to line the
    // rows up with the title.
    titleLabel_->setPosition(
        engine::Vec2(135 + width(titleLabel_) / 2, size.height - height(titleLabel_) / 2 - 40));
    addChild(titleLabel_);

    loading_.build(this, engine::Vec2(100 + (size.width - 100) / 2, size.height / 2));
    stopLoadingAniamtion();

    backButton_ = engine::MenuItemImage::create("game_back_arrow.png", "game_back_arrow.png",
                                                [this](engine::MenuItem*) { closeCallback(); });
    backButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Puts the button's left edge 10 right of the reference area, at 200 + 10 = 210.
    backButton_->setPosition(engine::Vec2(referenceArea_->getPositionX() + width(backButton_) / 2 + 10,
                                          20 + height(backButton_) / 2));
    collectButton_ = engine::MenuItemImage::create("game_collect_normal.png", "game_collect_press.png",
                                                   [this](engine::MenuItem*) { collectCallback(); });
    collectButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    collectButton_->setPosition(
        engine::Vec2(size.width - width(collectButton_) / 2 - 10, 50 + height(collectButton_) / 2));
    // Stays hidden and disabled until onPreRecord finds that the record can be collected.
    collectButton_->setVisible(false);
    collectButton_->setEnabled(false);
    engine::Menu* menu = engine::Menu::createWithItems({backButton_, collectButton_});
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu);

    countLabel_ = textLabel("", 24);
    // Placed while still empty; onPreRecord later changes only the text, so the label keeps this
    // centre.
    countLabel_->setPosition(engine::Vec2(
        titleLabel_->getPositionX(),
        backButton_->getPositionY() + height(collectButton_) / 2 + height(countLabel_) / 2 + 10));
    addChild(countLabel_);

    startLoadingAnimation();
}

void HistoryRecordLayer::startLoadingAnimation() {
    loading_.setVisible(true);
}

void HistoryRecordLayer::stopLoadingAniamtion() {
    loading_.setVisible(false);
}

void HistoryRecordLayer::onPreRecord(CPMessage* message) {
    if (!message) return;
    stopLoadingAniamtion();
    record_->clear();
    // Copied because onHeadImage needs the items after this call has returned.
    record_->preRecord = message->preRecord;
    const PDATA_PRE_RECORD& record = record_->preRecord;
    recordId_ = record.recordId;

    // A second reply replaces the rows of the first rather than drawing over them.
    removeRows();
    if (engine::Sprite* placeholder = engine::Sprite::createWithSpriteFrameName(kPlaceholder))
        headSize_ = placeholder->getContentSize();
    for (int m = 0; m < wireCount(record.itemCount, record.items); ++m) addRow(m, record.items[m]);

    char count[128];
    // A longer text is cut to 127 characters and still terminated.
    std::snprintf(count, sizeof count, "%s %u/%u", LanguageManager::text("BrandProfile", "Hands").c_str(),
                  record.recordIndex, record.recordCount);
    countLabel_->setString(count);

    // Offered when the record is not collected yet and its index is below the count: 3/10 shows
    // the button, 10/10 does not.
    const bool collectable = record.collected == 0 && record.recordIndex < record.recordCount;
    collectButton_->setVisible(collectable);
    collectButton_->setEnabled(collectable);
}

// Works from left to right, each x coming from the measured width of what stands before it. Texts
// sit on a line above the head's top edge, cards on the line through its centre. headSize_ must be
// set before the call.
void HistoryRecordLayer::addRow(int m, const PDATA_RECORD_ITEM& item) {
    // The placeholder goes in before the request, so that a picture finds a clip to replace
    // however soon it arrives.
    addHeadClip(m, engine::Sprite::createWithSpriteFrameName(kPlaceholder));
    HostBridge::getHeadImg(item.userId, wireString(item.headImageUrl));

    const engine::Vec2 cell = headCellPosition(m);
    engine::Label* handType = textLabel(handTypeText(item.cardType), 18);
    handType->setAnchorPoint(engine::Vec2(0, 0.5f));
    handType->setPosition(engine::Vec2(cell.x + headSize_.width / 2 + 10,
                                       cell.y + headSize_.height / 2 + height(handType) / 2));
    addChild(handType);
    rows_.push_back(handType);

    const engine::Node* first =
        addCard(item.holeCards[0], item.cardMarks[0], engine::Vec2(handType->getPositionX(), cell.y));
    // Cards are anchored at their left edge: a card 100 wide at x 50 is drawn 50 wide, so the next
    // one starts at 50 + 50 + 3 = 103.
    const engine::Node* second =
        addCard(item.holeCards[1], item.cardMarks[1],
                engine::Vec2(first->getPositionX() + width(first) * kCardScale + kCardGap, cell.y));

    engine::Label* nick = textLabel(wireString(item.nickName), 18);
    nick->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Starts 20 right of whichever reaches further, the hand type or the second card. With ends at
    // 180 and 153 the name begins at 200.
    const float nickX = std::max(handType->getPositionX() + width(handType),
                                 second->getPositionX() + width(second) * kCardScale) +
                        20;
    nick->setPosition(engine::Vec2(nickX, handType->getPositionY()));
    addChild(nick);
    rows_.push_back(nick);

    float boardX = nickX;
    // Stops at the first slot that holds no card, so an incomplete board shows fewer cards. Marks
    // 0 and 1 belong to the hole cards, hence the offset of 2 for the board.
    for (int k = 0; k < 5 && GameLogic::isCard(item.bestCards[k]); ++k) {
        const engine::Node* card =
            addCard(item.bestCards[k], item.cardMarks[2 + k], engine::Vec2(boardX, cell.y));
        boardX += width(card) * kCardScale + kCardGap;
    }

    engine::Label* result = textLabel(std::to_string(item.result), 18);
    // Anchored at its right edge, so longer numbers grow to the left and still end 10 before the
    // panel's edge.
    result->setAnchorPoint(engine::Vec2(1, 0.5f));
    result->setPosition(engine::Vec2(getContentSize().width - 10, nick->getPositionY()));
    addChild(result);
    rows_.push_back(result);
}

// `at` is the middle of the card's left edge. The sprite is entered in rows_ for removeRows and
// returned so that the caller can measure it.
engine::Node* HistoryRecordLayer::addCard(uint8_t card, uint8_t mark, const engine::Vec2& at) {
    CardSprite* sprite = CardSprite::create();
    sprite->initWith(static_cast<int8_t>(card), false);
    disableCardButtons(sprite);
    sprite->setScale(kCardScale);
    sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    sprite->setPosition(at);
    if (mark == kMarkHighlighted) sprite->enableHighlight();
    if (mark == kMarkDimmed) sprite->setMask(true);
    addChild(sprite);
    rows_.push_back(sprite);
    return sprite;
}

// Centre of the head in row m, whose left edge lines up with the title's. With the title's bottom
// at 900 and a head 80 high, row 0 is at 900 - 40 - 50 = 810 and row 1 is 95 lower, at 715.
engine::Vec2 HistoryRecordLayer::headCellPosition(int m) const {
    const float titleLeft = titleLabel_->getPositionX() - width(titleLabel_) / 2;
    const float titleBottom = titleLabel_->getPositionY() - height(titleLabel_) / 2;
    return engine::Vec2(
        titleLeft + headSize_.width / 2,
        titleBottom - headSize_.height / 2 - static_cast<float>(m) * (headSize_.height + 15) - 50);
}

void HistoryRecordLayer::addHeadClip(int m, engine::Node* content) {
    engine::ClippingNode* clip = HeadClip::create(content, headSize_);
    // Tag row + 1 is how removeRows and onHeadImage find the clip. It is kept out of rows_ because
    // onHeadImage replaces it, which would leave a stale pointer there.
    clip->setTag(m + 1);
    clip->setPosition(headCellPosition(m));
    addChild(clip);
}

void HistoryRecordLayer::removeRows() {
    // The list is emptied right after the removal, since the panel no longer holds these nodes.
    // The tags 1 to 9 below cover rows 0 to 8; more rows would need a higher bound.
    for (engine::Node* node : rows_) node->removeFromParent();
    rows_.clear();
    for (int tag = 1; tag <= 9; ++tag)
        HeadClip::remove(dynamic_cast<engine::ClippingNode*>(getChildByTag(tag)));
}

void HistoryRecordLayer::onCollectRecord(CPMessage* message) {
    if (!message) return;
    // Any result but 0 is a failure: the player may try again.
    const bool failed = message->collect.result != 0;
    // collectCallback disabled the button, so a failure has to enable it again. After a success it
    // stays hidden until another record reply decides anew.
    collectButton_->setVisible(failed);
    collectButton_->setEnabled(failed);
}

void HistoryRecordLayer::onHeadImage(UserId userId, std::string path) {
    auto* controller = delegateAs<PanelCommands>();
    if (!controller) return;
    const PDATA_PRE_RECORD& record = record_->preRecord;
    for (int m = 0; m < wireCount(record.itemCount, record.items); ++m) {
        // Index m in the stored reply is also the row on the panel. A player who has left the room
        // keeps the placeholder.
        if (record.items[m].userId != userId || !controller->room().getUser(userId)) continue;
        // The old clip goes first: the new one takes the same tag, and a later lookup by tag must
        // not find the old one.
        HeadClip::remove(dynamic_cast<engine::ClippingNode*>(getChildByTag(m + 1)));
        addHeadClip(m, HeadClip::picture(path, headSize_));
        return;
    }
}

void HistoryRecordLayer::collectCallback() {
    // Disabled before the request, so that a second tap cannot send another one while the reply is
    // pending; onCollectRecord settles the button's state.
    collectButton_->setEnabled(false);
    if (auto* controller = delegateAs<PanelCommands>()) controller->preRcordCollectCallback(recordId_);
}

void HistoryRecordLayer::closeCallback() {
    foldLayer();
}

void HistoryRecordLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    foldLayer();
}

void HistoryRecordLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    foldLayer();
}
