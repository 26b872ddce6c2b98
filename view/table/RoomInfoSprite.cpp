/*
 * Builds and refreshes three stacked text lines from the current room. The view's size must be set
 * before constructUI, which creates the labels hidden and fixes their positions. After that,
 * updateUI, called directly or through onEnterRoom, only changes text and visibility, reading the
 * room through the controller at each call.
 */
#include "view/table/RoomInfoSprite.h"

#include <string>

#include "app/AppDelegate.h"
#include "controller/TableLayerCommands.h"
#include "engine/Label.h"
#include "lang/LanguageManager.h"
#include "model/Room.h"

namespace {

std::string blindWord() {
    return LanguageManager::text("Blind", "Blind");
}

std::string codeWord() {
    return LanguageManager::text("InviteCode", "Game ID ");
}

// Centre y of a line `gap` below the line `above`.
float yBelow(const engine::Label* above, const engine::Label* line, float gap) {
    // Works from centre to centre, so both labels need a middle anchor: with y 100, heights 30 and
    // 20 and gap 10, the result is 100 - 15 - 10 - 10 = 65.
    return above->getPositionY() - above->getContentSize().height / 2 - line->getContentSize().height / 2 -
           gap;
}

}  // namespace

RoomInfoSprite* RoomInfoSprite::create() {
    auto* view = new RoomInfoSprite();
    view->init();
    view->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    view->autorelease();
    return view;
}

engine::Label* RoomInfoSprite::createTableText(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, "arial", size * AppDelegate::layoutScale());
    // Black at a low opacity, the printed look, stood out less than 2:1 from the green felt; this
    // pale cream keeps well over 4.5:1 everywhere on it.
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return label;
}

void RoomInfoSprite::constructUI() {
    const engine::Size size = getContentSize();
    roomNameLabel_ = createTableText("§ §");
    roomNameLabel_->setPosition(size.width / 2, size.height / 2 + 30);
    blindLabel_ = createTableText(blindWord());
    // Each line hangs from the one above, so that one must already be positioned.
    blindLabel_->setPosition(size.width / 2, yBelow(roomNameLabel_, blindLabel_, 10));
    codeLabel_ = createTableText(codeWord());
    codeLabel_->setPosition(size.width / 2, yBelow(blindLabel_, codeLabel_, 10));
    for (engine::Label* label : {roomNameLabel_, blindLabel_, codeLabel_}) {
        label->setVisible(false);
        addChild(label);
    }
}

void RoomInfoSprite::updateUI() {
    // constructUI sets all three labels together, so this one check covers them; a snapshot
    // arriving earlier is ignored.
    if (!roomNameLabel_) return;
    const Room* room = controller_ ? &controller_->room() : nullptr;
    if (!room) {
        roomNameLabel_->setString("");
        blindLabel_->setString("");
    } else {
        roomNameLabel_->setString("§ " + room->roomName + " §");
        blindLabel_->setString(blindWord() + " " + std::to_string(room->smallBlind) + "/" +
                               std::to_string(room->bigBlind));
        codeLabel_->setString(codeWord() + " " + std::to_string(room->inviteCode));
        // Set on each update, so the line follows the flag when the room changes.
        codeLabel_->setVisible(!controller_->isDisableTableCode());
    }
    roomNameLabel_->setVisible(true);
    blindLabel_->setVisible(true);
}

void RoomInfoSprite::onEnterRoom(CPMessage*) {
    updateUI();
}
