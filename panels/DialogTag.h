#pragma once

/// Which dialog a click belongs to; also the dialog layer's tag in the scene.
enum DialogTag : int {
    DIALOG_TAG_TO_BUY = 0,    ///< the chips are not enough: offers the store
    DIALOG_TAG_STAND_UP = 1,  ///< standing up would fold a live hand: asks first
    DIALOG_TAG_QUIT = 2,      ///< leaving the table: asks first
    DIALOG_TAG_REBUY = 3,     ///< the chips ran out: offers a top-up
};
