#pragma once

/// Tags of the overlays and panels the table controller adds to the scene and finds again.
enum PanelTag : int {
    PANEL_TAG_DIALOG = 0,
    PANEL_TAG_SEIZE_SEAT = 10,
    PANEL_TAG_TAB = 11,
    PANEL_TAG_PLAYER_INFO = 12,
    PANEL_TAG_HISTORY_RECORD = 14,
    PANEL_TAG_CARD_TYPE = 15,
    PANEL_TAG_LIVE_INFO = 16,
    PANEL_TAG_EMOTION = 17,
    PANEL_TAG_LOADING = 18,
    PANEL_TAG_ROOM_OWNER = 19,
    PANEL_TAG_POP_MESSAGE = 20,
};

/// Scene z-orders of the panels, the dialog and the loading overlay.
enum PanelZOrder : int {
    PANEL_Z_ORDER = 5,
    DIALOG_Z_ORDER = 10,
    LOADING_Z_ORDER = 11,
};
