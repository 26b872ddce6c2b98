#pragma once

#include <string>

#include "engine/Node.h"

class CPMessage;
class TableLayerCommands;

namespace engine {
class Label;
}  // namespace engine

/// The room's name, its blinds and its game id (hidden on club tables), printed in the middle of
/// the table under the community cards.
class RoomInfoSprite : public engine::Node {
public:
    /// An empty view anchored at its centre, autoreleased; the table layer sets its size, then constructUI.
    static RoomInfoSprite* create();

    /// Creates the three lines, hidden.
    void constructUI();
    /// Gives the room and the club flag; null for none.
    void setController(TableLayerCommands* controller) { controller_ = controller; }
    /// Fills the lines from the room and shows them.
    void updateUI();
    /// A room snapshot arrived: updateUI.
    void onEnterRoom(CPMessage* message);

    /// A centred line in "arial" `size` (24 by default) in the pale colour of the texts printed
    /// on the table cloth, readable on the felt.
    static engine::Label* createTableText(const std::string& text, float size = 24);

    /// The name, blinds and code lines, or null before constructUI.
    engine::Label* getRoomNameLabel() const { return roomNameLabel_; }
    engine::Label* getBlindLabel() const { return blindLabel_; }
    engine::Label* getCodeLabel() const { return codeLabel_; }

protected:
    RoomInfoSprite() = default;

private:
    engine::Label* roomNameLabel_ = nullptr;
    engine::Label* blindLabel_ = nullptr;
    engine::Label* codeLabel_ = nullptr;
    TableLayerCommands* controller_ = nullptr;
};
