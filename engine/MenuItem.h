#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

/// A touch target inside a Menu: its box is its content rectangle, and a touch released on it
/// calls its callback. Without pictures it draws nothing (an invisible button). Anchored at its
/// centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    /// An item without pictures calling `callback`, autoreleased; give it a content size.
    static MenuItem* create(const Callback& callback);

    /// Sets up an enabled, unselected item calling `callback`.
    bool initWithCallback(const Callback& callback);
    void setCallback(const Callback& callback) { callback_ = callback; }

    /// Enabled items take touches; disabled ones ignore them and show their disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// A touch is down on the item (the pressed look).
    virtual void selected();
    /// The touch left the item or ended.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// Calls the callback when enabled.
    virtual void activate();
    /// True when `worldPoint` lies in the item's box (edges included).
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
