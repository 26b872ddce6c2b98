#pragma once

/// The button a dialog reports to its delegate.
enum DIALOG_KEY : int {
    DIALOG_KEY_OK = 0,
    DIALOG_KEY_CANCEL = 1,
    DIALOG_KEY_RETRY = 2,
};
