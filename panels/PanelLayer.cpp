/*
 * Base behaviour of the panels: once the entrance has finished, one touch listener is registered
 * and retained, and it stays until the destructor removes it. Two small helpers serve the
 * subclasses.
 */
#include "panels/PanelLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "view/OverlayTouchListener.h"

PanelLayer::~PanelLayer() {
    if (touchListener_) {
        // The dispatcher needs a live pointer, so the panel gives up its own reference only after
        // the removal.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
}

void PanelLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    // A repeated entrance must not register again: touchListener_ holds one listener, and an
    // overwritten one would never be removed.
    if (touchListener_) return;
    setSwallowsTouches(true);
    touchListener_ = OverlayTouchListener::registerFor(this, hearsCancelled_);
    touchListener_->retain();
}

bool PanelLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void PanelLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void PanelLayer::disableCardButtons(engine::Node* card) {
    for (engine::Node* child : card->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setEnabled(false);
}

engine::Label* PanelLayer::textLabel(const std::string& text, float fontSize, const engine::Color3B& colour,
                                     const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithTTF(text, "arial", fontSize);
    label->setTextColor(engine::Color4B(colour, 255));
    label->setAnchorPoint(anchor);
    return label;
}
