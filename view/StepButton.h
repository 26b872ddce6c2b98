#pragma once

#include <functional>

namespace engine {
class MenuItemImage;
}  // namespace engine

/// The round button beside an amount that moves it one step down (a minus) or up (a plus); its
/// disabled picture shows when the amount is at that end.
class StepButton {
public:
    /// A button for `up` or down that calls `onTap`; autoreleased.
    static engine::MenuItemImage* create(bool up, std::function<void()> onTap);
};
