// The action bar's construction, its layout and which controls a turn shows.
#include "view/actionbar/OperaterCMDLayer.h"

#include <string>

#include "app/AppDelegate.h"
#include "app/BaseController.h"
#include "bridge/LogSink.h"
#include "controller/TableCommands.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "lang/LanguageManager.h"
#include "lang/TextFit.h"
#include "model/Hand.h"
#include "model/Player.h"
#include "net/CPMessage.h"
#include "view/StepButton.h"
#include "view/table/NumberLabel.h"

namespace {

// The three toggles' boxes, menu items and picture names, in the order of the boxes.
constexpr AutoBox AUTO_BOXES[] = {AutoBox::FOLD, AutoBox::CHECK, AutoBox::CALL};
// The three toggles' menu items and picture names, by toggle.
constexpr OperaterCMDLayer::Item TOGGLE_ITEMS[] = {
    OperaterCMDLayer::ITEM_AUTO_FOLD, OperaterCMDLayer::ITEM_AUTO_CHECK, OperaterCMDLayer::ITEM_AUTO_CALL};
// Indexed by Toggle, so its order must stay fold, check, call like that of TOGGLE_ITEMS; a swap
// would put one toggle's pictures on another's item.
constexpr const char* TOGGLE_PICTURES[] = {"autoFold", "autoCheck", "autoCall"};

OperaterCMDLayer::Item toggleItem(AutoBox box) {
    return TOGGLE_ITEMS[static_cast<int>(box)];
}

// An amount in the chips' digits, "0" to start with.
NumberLabel* newAmountLabel() {
    return NumberLabel::createDigits("0");
}

// The word on a button: key and English fallback, and the span of the picture (in its units,
// from its left edge) that the symbol leaves free; the word is centred in it.
struct Caption {
    const char* key;
    const char* fallback;
    float left;
    float right;
    float size;
};
// Fold, check and call have the symbol at the left end, all-in at both ends, raise at the left;
// the toggles their check box at the left; the presets are plain keys.
const std::pair<OperaterCMDLayer::Item, Caption> CAPTIONS[] = {
    {OperaterCMDLayer::ITEM_FOLD, {"Fold", "Fold", 104, 214, 28}},
    {OperaterCMDLayer::ITEM_AUTO_FOLD, {"Fold", "Fold", 70, 210, 28}},
    {OperaterCMDLayer::ITEM_CHECK, {"Check", "Check", 104, 214, 28}},
    {OperaterCMDLayer::ITEM_AUTO_CHECK, {"Check", "Check", 70, 210, 28}},
    {OperaterCMDLayer::ITEM_CALL, {"Call", "Call", 104, 214, 28}},
    {OperaterCMDLayer::ITEM_AUTO_CALL, {"Call", "Call", 70, 210, 28}},
    {OperaterCMDLayer::ITEM_ALL_IN, {"AllIn", "All In", 55, 165, 28}},
    {OperaterCMDLayer::ITEM_TWICE_BLIND, {"RaiseTwiceBlind", "2× BB", 4, 106, 24}},
    {OperaterCMDLayer::ITEM_TRIPPLE_BLIND, {"RaiseTrippleBlind", "3× BB", 4, 106, 24}},
    {OperaterCMDLayer::ITEM_FOUR_BLIND, {"RaiseFourBlind", "4× BB", 4, 106, 24}},
    {OperaterCMDLayer::ITEM_HALF_POT, {"RaiseHalfPot", "½ Pot", 4, 106, 24}},
    {OperaterCMDLayer::ITEM_TWO_THIRD_POT, {"RaiseTwoThirdPot", "⅔ Pot", 4, 106, 24}},
    {OperaterCMDLayer::ITEM_ONE_POT, {"RaiseOnePot", "Pot", 4, 106, 24}},
};
constexpr Caption RAISE_CAPTION = {"Raise", "Raise", 66, 156, 28};

// Where a caption's word (and the line under it, when it has one) stands inside its button.
engine::Vec2 wordPlace(const Caption& caption, const engine::Node* button, bool twoLines) {
    const float s = AppDelegate::layoutScale();
    const float lift = twoLines ? 15 * s : 0;
    return {(caption.left + caption.right) / 2 * s, button->getContentSize().height / 2 + lift};
}

engine::Vec2 secondLinePlace(const Caption& caption, const engine::Node* button) {
    return wordPlace(caption, button, true) - engine::Vec2(0, 30 * AppDelegate::layoutScale());
}

// Every item has one.
const Caption& captionOf(OperaterCMDLayer::Item item) {
    for (const auto& [captioned, caption] : CAPTIONS)
        if (captioned == item) return caption;
    return CAPTIONS[0].second;
}

void addCaption(engine::Node* button, const Caption& caption) {
    const float s = AppDelegate::layoutScale();
    const std::string text = TextFit::cut(LanguageManager::text(caption.key, caption.fallback),
                                          caption.size * s, (caption.right - caption.left) * s);
    engine::Label* label = engine::Label::createWithTTF(text, "arial", caption.size * s);
    label->setTextColor(engine::Color4B::WHITE);
    label->setName(OperaterCMDLayer::kNameCaption);
    // The glossy buttons run from light to dark: neither white nor black stands out enough from
    // all of them, white on a dark plate does (shown and hidden with the word).
    const engine::Size size = label->getContentSize();
    engine::LayerColor* plate =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 120), size.width + 12 * s, size.height);
    plate->setPosition(-6 * s, 0);
    label->addChild(plate, -1);
    label->setPosition(wordPlace(caption, button, false));
    button->addChild(label);
}

// Builds a frame name from two parts: "autoCheck" and "press" give "game_autoCheck_press.png".
std::string picture(const char* base, const char* state) {
    return std::string("game_") + base + "_" + state + ".png";
}

}  // namespace

// The layer holds its own reference to the listener, so the listener can still be asked here
// whether clean-up has already unregistered it. Unregistering comes before the reference is given
// up.
OperaterCMDLayer::~OperaterCMDLayer() {
    if (touchListener_ && touchListener_->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    engine::assignRetained<engine::EventListenerTouchOneByOne>(touchListener_, nullptr);
}

bool OperaterCMDLayer::initWithDelegate(BaseController* delegate) {
    if (!BaseLayer::initWithDelegate(delegate)) return false;
    dragging_ = false;
    forgetTurn();
    return true;
}

void OperaterCMDLayer::constructUI() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game.plist");
    const float s = AppDelegate::layoutScale();
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    // Each item with its pictures' base name and whether it has a disabled picture.
    const struct {
        Item item;
        const char* base;
        bool disabled;
        void (OperaterCMDLayer::*callback)();
    } buttons[] = {
        {ITEM_FOLD, "fold", false, &OperaterCMDLayer::foldCallback},
        {ITEM_AUTO_FOLD, "autoFold", false, &OperaterCMDLayer::foldAutoCallback},
        {ITEM_CHECK, "check", false, &OperaterCMDLayer::checkCallback},
        {ITEM_AUTO_CHECK, "autoCheck", false, &OperaterCMDLayer::checkAutoCallback},
        {ITEM_CALL, "call", false, &OperaterCMDLayer::callCallback},
        {ITEM_AUTO_CALL, "autoCall", false, &OperaterCMDLayer::callAutoCallback},
        {ITEM_ALL_IN, "allIn", false, &OperaterCMDLayer::allInCallback},
        {ITEM_TWICE_BLIND, "twiceBlind", true, &OperaterCMDLayer::blindRaiseTwiceCallback},
        {ITEM_TRIPPLE_BLIND, "trippleBlind", true, &OperaterCMDLayer::blindRaiseTrippleCallback},
        {ITEM_FOUR_BLIND, "fourBlind", true, &OperaterCMDLayer::blindRaiseFourthCallback},
        {ITEM_HALF_POT, "halfPot", true, &OperaterCMDLayer::potRaiseOnceCallback},
        {ITEM_TWO_THIRD_POT, "twoThreePot", true, &OperaterCMDLayer::potRaiseTwiceCallback},
        {ITEM_ONE_POT, "one", true, &OperaterCMDLayer::potRaiseTrippleCallback},
    };
    for (const auto& button : buttons) {
        const auto callback = button.callback;
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(picture(button.base, "normal"), picture(button.base, "press"),
                                          button.disabled ? picture(button.base, "disable") : "",
                                          [this, callback](engine::MenuItem*) { (this->*callback)(); });
        item->setVisible(false);
        menu->addChild(item);
        items_[button.item] = item;
    }

    // Fold and its toggle share one place; check, call, all-in and their toggles the other.
    const engine::Size fold = items_[ITEM_FOLD]->getContentSize();
    const engine::Vec2 foldPlace(w / 2 - fold.width / 2 - 100 * s, h / 6 - 30);
    const engine::Vec2 checkPlace(w / 2 + items_[ITEM_CHECK]->getContentSize().width / 2 + 100 * s,
                                  foldPlace.y);
    for (Item item : {ITEM_FOLD, ITEM_AUTO_FOLD}) items_[item]->setPosition(foldPlace);
    for (Item item : {ITEM_CHECK, ITEM_AUTO_CHECK, ITEM_CALL, ITEM_AUTO_CALL, ITEM_ALL_IN})
        items_[item]->setPosition(checkPlace);
    for (const auto& [item, caption] : CAPTIONS) addCaption(items_[item], caption);
    callAmountLabel_ = addAmountLabel(ITEM_CALL);
    autoCallAmountLabel_ = addAmountLabel(ITEM_AUTO_CALL);
    allInAmountLabel_ = addAmountLabel(ITEM_ALL_IN);

    const float raiseY = foldPlace.y + items_[ITEM_AUTO_CALL]->getContentSize().height + 70 * s - 80;
    raiseButton_ = addSprite("game_raise_normal.png");
    raiseButton_->setPosition(w / 2, raiseY);
    addCaption(raiseButton_, RAISE_CAPTION);

    // The blind presets and the pot presets share one row; only one group shows at a time. It
    // stands high enough above the raise button to leave the local player's name clear between.
    const float presetHeight = items_[ITEM_TWICE_BLIND]->getContentSize().height;
    const float presetY = raiseY + raiseButton_->getContentSize().height / 2 + presetHeight / 2 + 40 * s;
    const float columns[] = {w / 3, w / 2, 2 * w / 3};
    const Item rows[][3] = {{ITEM_TWICE_BLIND, ITEM_TRIPPLE_BLIND, ITEM_FOUR_BLIND},
                            {ITEM_HALF_POT, ITEM_TWO_THIRD_POT, ITEM_ONE_POT}};
    for (const auto& row : rows)
        for (int i = 0; i < 3; ++i) items_[row[i]]->setPosition(columns[i], presetY);
    // All-in offered with check or call would lie on them; it then rises to the raise row, right
    // of the raise button, midway between the top of check and call and the foot of the presets.
    checkPlace_ = checkPlace;
    const float checkTop = checkPlace.y + items_[ITEM_CHECK]->getContentSize().height / 2;
    allInAbovePlace_ = engine::Vec2(checkPlace.x, (checkTop + presetY - presetHeight / 2) / 2);

    // The mask goes first so that it lies behind the slider.
    sliderMask_ = addSprite("game_slider_mask.png");
    sliderTrack_ = addSprite("game_slider_track.png");
    sliderThumb_ = addSprite("game_slider_thumb.png");
    sliderChipFrame_ = addSprite("game_sliderChip_frame.png");
    const float trackHeight = sliderTrack_->getContentSize().height;
    const float thumbHeight = sliderThumb_->getContentSize().height;
    const float frameHeight = sliderChipFrame_->getContentSize().height;
    const engine::Vec2 track(w / 2, presetY + presetHeight / 2 + trackHeight / 2);
    sliderTrack_->setPosition(track);
    sliderThumb_->setPosition(track.x, track.y - trackHeight / 2);
    sliderChipFrame_->setPosition(track.x, track.y + trackHeight / 2 + frameHeight - thumbHeight);
    sliderMask_->setPosition(w / 2,
                             presetY + sliderMask_->getContentSize().height / 2 - thumbHeight - 75 * s);
    sliderAmountLabel_ = newAmountLabel();
    const engine::Size frame = sliderChipFrame_->getContentSize();
    sliderAmountLabel_->setPosition(frame.width / 2, frame.height / 2);
    sliderChipFrame_->addChild(sliderAmountLabel_);

    // The step buttons of a held slider, each side of the amount.
    stepDown_ = StepButton::create(false, [this] { stepDownCallback(); });
    stepUp_ = StepButton::create(true, [this] { stepUpCallback(); });
    const float stepOffset = frame.width / 2 + 10 * s + stepDown_->getContentSize().width / 2;
    stepDown_->setPosition(sliderChipFrame_->getPosition() - engine::Vec2(stepOffset, 0));
    stepUp_->setPosition(sliderChipFrame_->getPosition() + engine::Vec2(stepOffset, 0));
    for (engine::MenuItemImage* step : {stepDown_, stepUp_}) {
        step->setVisible(false);
        step->setEnabled(false);
        menu->addChild(step);
    }
}

// The layer's child list keeps the sprite alive; the returned pointer is a plain one that the
// caller must position.
engine::Sprite* OperaterCMDLayer::addSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setVisible(false);
    addChild(sprite);
    return sprite;
}

NumberLabel* OperaterCMDLayer::addAmountLabel(Item item) {
    // Under the word, which moves up to make room.
    NumberLabel* label = newAmountLabel();
    label->setPosition(secondLinePlace(captionOf(item), items_[item]));
    items_[item]->addChild(label);
    liftCaption(item, true);
    return label;
}

void OperaterCMDLayer::liftCaption(Item item, bool twoLines) {
    if (engine::Node* word = items_[item] ? items_[item]->getChildByName(kNameCaption) : nullptr)
        word->setPosition(wordPlace(captionOf(item), items_[item], twoLines));
}

engine::Vec2 OperaterCMDLayer::secondLineOf(Item item) const {
    const engine::Size size = items_[item]->getContentSize();
    return items_[item]->getPosition() - engine::Vec2(size.width / 2, size.height / 2) +
           secondLinePlace(captionOf(item), items_[item]);
}

void OperaterCMDLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    // A layer that leaves and comes back keeps its one listener; clean-up unregisters it.
    if (touchListener_ && touchListener_->isRegistered()) return;
    engine::assignRetained(touchListener_, engine::EventListenerTouchOneByOne::create());
    // The four handlers hold a bare this, so the listener must not stay registered after the layer
    // is gone; the destructor sees to that.
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_, this);
}

TableCommands* OperaterCMDLayer::controller() const {
    return delegateAs<TableCommands>();
}

uint32_t OperaterCMDLayer::localUserId() const {
    TableCommands* game = controller();
    return game ? game->localPlayer().userId : 0;
}

bool OperaterCMDLayer::isLocalOnDesk() const {
    TableCommands* game = controller();
    return game && game->isLocalOnDesk();
}

// The controller test matters because localUserId falls back to 0: without it, an action whose
// nextUserId is 0 would count as the local player's turn.
bool OperaterCMDLayer::isLocalToAct(const PDATA_ACTION& action) const {
    return controller() && localUserId() == action.nextUserId;
}

// Does nothing for an item not yet built, so events may arrive before constructUI.
void OperaterCMDLayer::showItem(Item item, bool show) {
    if (!items_[item]) return;
    items_[item]->setVisible(show);
    items_[item]->setEnabled(show);
}

// Leaves the armed flags and the countdown alone; disarmToggles and stopTimer deal with those.
void OperaterCMDLayer::setEnable(bool enable) {
    for (int item = 0; item < ITEM_COUNT; ++item) showItem(static_cast<Item>(item), enable);
    if (raiseButton_) raiseButton_->setVisible(enable);
    // A slider held open while the turn ends (the server folded for the player, say) must not
    // raise when it is let go.
    if (!enable) closeSlider();
}

// Armed toggles, the action record and a delayed display still pending all survive this; a caller
// that wants the last one gone must also call stopAllActions.
void OperaterCMDLayer::clear() {
    setEnable(false);
    stopTimer();
}

void OperaterCMDLayer::setupVisible(const PDATA_ACTION& action) {
    const bool blinds = action.raisePresetMode == 0;
    const bool pots = action.raisePresetMode == 1;
    // A preset of the shown group that is not offered shows its disabled picture.
    const struct {
        Item item;
        bool shown;
        uint8_t offered;
    } presets[] = {{ITEM_TWICE_BLIND, blinds, action.twiceBlindEnabled},
                   {ITEM_TRIPPLE_BLIND, blinds, action.trippleBlindEnabled},
                   {ITEM_FOUR_BLIND, blinds, action.fourBlindEnabled},
                   {ITEM_HALF_POT, pots, action.halfPotEnabled},
                   {ITEM_TWO_THIRD_POT, pots, action.twoThirdPotEnabled},
                   {ITEM_ONE_POT, pots, action.onePotEnabled}};
    for (const auto& preset : presets) {
        showItem(preset.item, preset.shown);
        if (!items_[preset.item]) continue;
        items_[preset.item]->setEnabled(preset.shown && preset.offered != 0);
        // The word fades with the disabled picture.
        if (engine::Node* word = items_[preset.item]->getChildByName(kNameCaption))
            word->setOpacity(preset.offered != 0 ? 255 : 110);
    }
    showItem(ITEM_CHECK, action.canCheck != 0);
    showItem(ITEM_CALL, action.canCall != 0);
    showItem(ITEM_ALL_IN, action.allIn != 0);
    if (items_[ITEM_ALL_IN])
        items_[ITEM_ALL_IN]->setPosition(action.canCheck != 0 || action.canCall != 0 ? allInAbovePlace_
                                                                                     : checkPlace_);
    const bool toAct = isLocalToAct(action);
    showItem(ITEM_FOLD, toAct);
    if (raiseButton_) raiseButton_->setVisible(toAct && isLocalOnDesk() && action.allIn != 1);
    hideToggles();
}

void OperaterCMDLayer::setupAutoVisible(const PDATA_ACTION& action) {
    for (Item item : {ITEM_TWICE_BLIND, ITEM_TRIPPLE_BLIND, ITEM_FOUR_BLIND, ITEM_HALF_POT,
                      ITEM_TWO_THIRD_POT, ITEM_ONE_POT, ITEM_CHECK, ITEM_CALL, ITEM_ALL_IN})
        showItem(item, false);
    if (raiseButton_) raiseButton_->setVisible(false);
    for (AutoBox box : AUTO_BOXES) {
        setToggleLook(box, false);
        if (items_[toggleItem(box)]) items_[toggleItem(box)]->unselected();
    }

    TableCommands* game = controller();
    // Only a player still in the hand with chips behind has anything to decide in advance.
    if (!isLocalOnDesk() || isLocalToAct(action) || !game || !game->getHand().holdsCards() || outOfBetting_) {
        hideToggles();
        return;
    }
    // The acting player's call may cost the local player nothing (its own raise is the bet to
    // call): then checking is what it would do, and a box offering "Call 0" would mislead.
    const uint32_t toCall = action.canCall == 1 ? localCallAmount(action) : 0;
    showItem(ITEM_AUTO_FOLD, action.canCheck == 1 || action.canCall == 1);
    showItem(ITEM_AUTO_CHECK, action.canCheck == 1 || (action.canCall == 1 && toCall == 0));
    showItem(ITEM_AUTO_CALL, toCall != 0);
    if (toCall != 0 && autoCallAmountLabel_) autoCallAmountLabel_->setString(std::to_string(toCall));
    showArmedLooks();
    logShown("automatic boxes", {ITEM_AUTO_FOLD, ITEM_AUTO_CHECK, ITEM_AUTO_CALL}, false);
}

void OperaterCMDLayer::logShown(const char* what, std::initializer_list<Item> items, bool raise) const {
    // The names by item, in the order of the items.
    static const char* const NAMES[ITEM_COUNT] = {"fold", "fold", "check", "check", "call", "call", "all-in",
                                                  "2x",   "3x",   "4x",    "1/2",   "2/3",  "1"};
    std::string shown;
    for (Item item : items)
        if (items_[item] && items_[item]->isVisible()) shown += std::string(" ") + NAMES[item];
    if (raise && raiseButton_ && raiseButton_->isVisible()) shown += " raise";
    if (!shown.empty()) LogSink::debug("------------%s:%s--------", what, shown.c_str());
}

void OperaterCMDLayer::setToggleLook(AutoBox box, bool armed) {
    engine::MenuItemImage* item = items_[toggleItem(box)];
    if (!item) return;
    const std::string normal = picture(TOGGLE_PICTURES[static_cast<int>(box)], "normal");
    const std::string pressed = picture(TOGGLE_PICTURES[static_cast<int>(box)], "press");
    // Armed, the toggle shows its pressed picture while idle.
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName(armed ? pressed : normal));
    item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(armed ? normal : pressed));
}

void OperaterCMDLayer::showArmedLooks() {
    TableCommands* game = controller();
    for (AutoBox box : AUTO_BOXES) {
        const engine::MenuItemImage* item = items_[toggleItem(box)];
        if (item && item->isVisible()) setToggleLook(box, game && game->getHand().isArmed(box));
    }
}

void OperaterCMDLayer::hideToggles() {
    for (Item item : TOGGLE_ITEMS) showItem(item, false);
}
