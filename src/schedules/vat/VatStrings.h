#pragma once

// Texts of the VAT, real-estate and standard-income schedules (resources/strings/vat.txt).
enum : unsigned {
    IDS_VAT_SPEC_EMPTY_LEFT = 62500,
    IDS_VAT_SPEC_EMPTY_LEFT_BUTTONS = 62501,
};
