#pragma once

/// Operation of a betting action, as the server reports it and as the table layer shows the
/// local player's own action.
enum OPERATE_TYPE : int {
    OPERATE_NONE = 0,
    OPERATE_CHECK = 1,
    OPERATE_CALL = 2,
    OPERATE_RAISE = 3,
    OPERATE_ALL_IN = 4,
    OPERATE_FOLD = 5,
    OPERATE_BET = 6,
};
