/*
 * Gives string-table texts fixed numbers in two unnamed enums; each value is written out, so
 * adding or moving a name shifts no other.
 */
#pragma once

// Texts of the VAT, real-estate and standard-income schedules (resources/strings/vat.txt).
enum : unsigned {
    IDS_VAT_SPEC_EMPTY_LEFT = 62500,
    IDS_VAT_SPEC_EMPTY_LEFT_BUTTONS = 62501,
};

enum : unsigned {
    IDS_PFOND_TITLE = 62510,
    IDS_PFOND_INCOME_YEAR = 62511,
    IDS_PFOND_INCOME_YEAR_OLD = 62512,
    IDS_PFOND_BASIS = 62513,
    IDS_PFOND_RESERVES = 62514,
    IDS_PFOND_RATE = 62515,
    IDS_PFOND_COMPUTATION = 62516,
    IDS_PFOND_ADJUSTMENT = 62517,
    IDS_PFOND_RATE_TEXT = 62518,
    IDS_PFOND_PRODUCT_TEXT = 62519,
};
