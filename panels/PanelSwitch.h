#pragma once

namespace engine {
class ControlSwitch;
}

/// The on/off switch the panels share: the round mask, the on and off parts and the thumb from
/// the table's sheet, labelled "ON" and "OFF".
class PanelSwitch {
public:
    /// A new switch, off, autoreleased; null when a picture is missing.
    static engine::ControlSwitch* create();
};
