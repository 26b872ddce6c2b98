#pragma once

#include "panels/PanelLayer.h"

/// The hand-ranking reference: a drawer on the left listing the ten hand types from the strongest
/// down, each with five example cards and its name. Any touch ending closes it.
class CardTypeLayer : public PanelLayer {
public:
    /// Builds the background and the ten rows.
    void constructUI();
    /// Closes the drawer wherever the touch ended.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    CardTypeLayer() : PanelLayer(true) {}
    friend class BaseLayer;
};
