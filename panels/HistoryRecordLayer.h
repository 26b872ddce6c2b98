#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/UserId.h"
#include "panels/LoadingText.h"
#include "panels/PanelLayer.h"

class CPMessage;
struct PDATA_RECORD_ITEM;

namespace engine {
class ClippingNode;
class Label;
class LayerColor;
class MenuItemImage;
class Scale9Sprite;
}  // namespace engine

/// The record of the previous hand: one row per player of that hand (round head picture, hand
/// type or fold, nick name, hole cards, board cards with the best five highlighted, chips won or
/// lost) and a button that keeps (collects) the record while the server allows it. The table's
/// controller opens it, forwards the server's replies and the host's head pictures. A touch
/// anywhere but on its two buttons closes it.
class HistoryRecordLayer : public PanelLayer {
public:
    /// Creates the stored reply; false when the base layer fails.
    bool initWithDelegate(BaseController* delegate) override;
    /// Builds the frame, the title, the loading texts, the back and collect buttons and the count
    /// label, and shows the loading texts until the reply arrives.
    void constructUI();

    /// A record reply: keeps it, lays out one row per player, asks the host for their head
    /// pictures and shows the count and, when the record may still be kept, the collect button.
    void onPreRecord(CPMessage* message);
    /// A collect reply: the button comes back for another try when it failed and goes for good
    /// when the record was kept.
    void onCollectRecord(CPMessage* message);
    /// A head picture arrived: replaces the placeholder of that player's row when the player is
    /// still in the room.
    void onHeadImage(UserId userId, std::string path);

    /// Disables the collect button and asks the controller to keep the record shown.
    void collectCallback();
    /// The back button: closes the panel.
    void closeCallback();

    /// Shows the loading text and its dots.
    void startLoadingAnimation();
    /// Hides the loading text and its dots.
    void stopLoadingAniamtion();

    /// Closes the panel wherever a touch not taken by a button ended.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// Pieces the tests look at.
    uint32_t getRecordId() const { return recordId_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Label* getCountLabel() const { return countLabel_; }
    engine::Label* getLoadingLabel() const { return loading_.getLabel(); }
    engine::MenuItemImage* getBackButton() const { return backButton_; }
    engine::MenuItemImage* getCollectButton() const { return collectButton_; }

protected:
    HistoryRecordLayer() : PanelLayer(true) {}
    friend class BaseLayer;

private:
    engine::Vec2 headCellPosition(int row) const;
    void addHeadClip(int row, engine::Node* content);
    void addRow(int row, const PDATA_RECORD_ITEM& item);
    engine::Node* addCard(uint8_t card, uint8_t mark, const engine::Vec2& at);
    void removeRows();

    uint32_t recordId_ = 0;
    engine::LayerColor* referenceArea_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    engine::MenuItemImage* collectButton_ = nullptr;
    LoadingText loading_;
    std::unique_ptr<CPMessage> record_;
    engine::Scale9Sprite* background_ = nullptr;
    engine::Size headSize_;
    std::vector<engine::Node*> rows_;  // the current reply's row items, children of the panel
};
