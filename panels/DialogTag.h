#pragma once

/// Which dialog a click belongs to; also the dialog layer's tag in the scene.
enum DialogTag : int {
    DIALOG_TAG_TO_BUY = 0,  ///< the chips are not enough: offers the store
};
