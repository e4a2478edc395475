#pragma once

// The string ids of the rounding-difference, row-linking and base-account placement dialogs.

enum : unsigned {
    IDS_AVRDIFF_MOVE_PREVIOUS_ASSETS = 31200,
    IDS_AVRDIFF_MOVE_PREVIOUS_OTHER = 31201,
    IDS_AVRDIFF_MOVE_PREVIOUS_INCOME = 31202,
    IDS_AVRDIFF_MOVE_BUTTONS = 31203,
    IDS_PLACERA_CHOOSE_BALANCE = 31204,
    IDS_PLACERA_CHOOSE_INCOME = 31205,
    IDS_PLACERA_CHOOSE_BUTTONS = 31206,
};
