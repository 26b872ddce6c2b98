#pragma once

/// Which buttons a dialog shows.
enum DIALOG_TYPE : int {
    DIALOG_TYPE_OK = 0,            ///< one OK button
    DIALOG_TYPE_CANCEL = 1,        ///< one Cancel button
    DIALOG_TYPE_OK_CANCEL = 2,     ///< OK (left) and Cancel (right)
    DIALOG_TYPE_RETRY_CANCEL = 3,  ///< Retry (left) and Cancel (right)
};
