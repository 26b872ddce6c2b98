#pragma once

#include "panels/DIALOG_KEY.h"
#include "panels/DialogTag.h"

/// Hears which button of a dialog was pressed.
class DialogProtocol {
public:
    virtual ~DialogProtocol() = default;
    /// The button `key` of the dialog `tag` was pressed; the dialog closes right after.
    virtual void onClick(DIALOG_KEY key, DialogTag tag) = 0;
};
