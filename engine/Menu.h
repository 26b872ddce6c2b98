#pragma once

#include <vector>

#include "engine/TouchNode.h"

namespace engine {

class MenuItem;

/// A group of MenuItems (its children) sharing one touch listener. A touch that goes down on an
/// enabled, visible item is claimed (and, by default, swallowed); the item under the finger is
/// selected while the touch moves, and the one under it at release is activated once. A touch
/// elsewhere is not claimed. Inside a ScrollView, items count only inside the view's window,
/// and a touch that starts dragging the view is given up: nothing is activated. Placed by its lower-left
/// corner, at (0, 0) unless moved.
class Menu : public TouchNode {
public:
    /// An empty menu, autoreleased.
    static Menu* create();
    /// A menu holding `items` (in drawing order), autoreleased.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    /// Sets up the menu holding `items`.
    bool initWithItems(const std::vector<MenuItem*>& items);

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The item a touch is on now, or nullptr.
    MenuItem* getSelectedItem() const { return selected_; }

    /// Removing the selected item forgets it.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled() override;
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool insideDraggingScrollView() const;
    bool hiddenByScrollView(const Vec2& worldPoint) const;
    void select(MenuItem* item);

    MenuItem* selected_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
