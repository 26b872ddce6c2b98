#include "panels/PanelLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "panels/OverlayTouchListener.h"

PanelLayer::~PanelLayer() {
    if (touchListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
}

void PanelLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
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
