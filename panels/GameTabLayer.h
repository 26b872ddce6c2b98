#pragma once

#include <vector>

#include "panels/PanelLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

/// The drop-down menu in the table's top-left corner: stand up, owner functions (the room owner
/// only), card types, buy-in and quit, one above the other. Each button forwards to the table
/// controller and closes the menu; a greyed button tapped says why it is greyed; a touch ending
/// outside the buttons' column closes the menu. While it is open nothing beneath it can be touched.
class GameTabLayer : public PanelLayer {
public:
    /// Builds the frame and the buttons; which are shown and enabled is decided here, once.
    void constructUI();

    /// Button handlers: the matching controller operation, then the menu closes.
    void standCallback();
    void ownerCallback();
    void cardTypeCallback();
    void addScoreCallback();
    void quitCallback();
    /// Removes the menu from its parent without clean-up.
    void foldActionBar();

    /// A touch ending outside the buttons' column closes the menu; one on a greyed button shows
    /// why it is greyed.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// Number of buttons: 5 for the room owner, 4 otherwise.
    int getButtonCount() const { return buttonCount_; }
    /// The column the outside-touch test uses, in layer coordinates.
    const engine::Rect& getHitArea() const { return hitArea_; }

protected:
    GameTabLayer() = default;
    friend class BaseLayer;

private:
    /// A greyed button and the language key (with its fallback) that says why.
    struct Greyed {
        engine::MenuItem* item;
        const char* key;
        const char* fallback;
    };

    std::vector<Greyed> greyed_;
    engine::Rect hitArea_;
    int buttonCount_ = 0;
};
