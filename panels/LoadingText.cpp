/*
 * Lays out a caption and its dots as separate labels and toggles them as one. The pointers kept
 * here are plain observers of the parent's children.
 */
#include "panels/LoadingText.h"

#include "engine/Label.h"
#include "lang/LanguageManager.h"
#include "panels/PanelLayer.h"

void LoadingText::build(engine::Node* parent, const engine::Vec2& centre) {
    label_ = PanelLayer::textLabel(LanguageManager::text("LoadingTip", "Loading"), 26);
    label_->setPosition(centre);
    parent->addChild(label_);
    // Each dot is placed from the label before it: a caption 90 wide centred at x 100 puts the
    // first dot at 100 + 45 + 5 = 150.
    const engine::Label* previous = label_;
    for (engine::Label*& dot : dots_) {
        dot = PanelLayer::textLabel(".", 26);
        dot->setPosition(engine::Vec2(previous->getPositionX() + previous->getContentSize().width / 2 + 5,
                                      previous->getPositionY()));
        parent->addChild(dot);
        previous = dot;
    }
    setVisible(false);
}

void LoadingText::setVisible(bool visible) {
    if (label_) label_->setVisible(visible);
    for (engine::Label* dot : dots_)
        if (dot) dot->setVisible(visible);
}
