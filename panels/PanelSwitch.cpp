/*
 * Assembles the switch from four sprite frames and two system-font captions. The frames are looked
 * up by name, so the sheet that holds them has to be loaded before create() is called.
 */
#include "panels/PanelSwitch.h"

#include "engine/ControlSwitch.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

engine::ControlSwitch* PanelSwitch::create() {
    return engine::ControlSwitch::create(engine::Sprite::createWithSpriteFrameName("circular_bg.png"),
                                         engine::Sprite::createWithSpriteFrameName("on_off.png"),
                                         engine::Sprite::createWithSpriteFrameName("off_bg.png"),
                                         engine::Sprite::createWithSpriteFrameName("circular.png"),
                                         engine::Label::createWithSystemFont("ON", "arial", 21),
                                         engine::Label::createWithSystemFont("OFF", "arial", 21));
}
