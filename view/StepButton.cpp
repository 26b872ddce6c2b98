/*
 * Chooses the picture set for the direction and wraps the action so that the menu item passed by
 * the engine is dropped; a tap calls the action without testing it for empty.
 */
#include "view/StepButton.h"

#include <utility>

#include "engine/MenuItemImage.h"

engine::MenuItemImage* StepButton::create(bool up, std::function<void()> onTap) {
    auto tap = [onTap = std::move(onTap)](engine::MenuItem*) { onTap(); };
    if (up)
        return engine::MenuItemImage::create("game_stepUp_normal.png", "game_stepUp_press.png",
                                             "game_stepUp_disable.png", tap);
    return engine::MenuItemImage::create("game_stepDown_normal.png", "game_stepDown_press.png",
                                         "game_stepDown_disable.png", tap);
}
