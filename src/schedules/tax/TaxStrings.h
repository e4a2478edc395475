/*
 * Numbers the texts of tax due dates from 61700 to 61711 without gaps; the ids do not follow the
 * calendar, so they cannot be compared as dates.
 */
#pragma once

// Texts of the tax schedules (resources/strings/tax.txt).
enum : unsigned {
    IDS_TAX_DUE_12_FEBR = 61700,
    IDS_TAX_DUE_3_MAJ = 61701,
    IDS_TAX_DUE_12_MARS = 61702,
    IDS_TAX_DUE_12_JUNI = 61703,
    IDS_TAX_DUE_3_SEPT = 61704,
    IDS_TAX_DUE_14_JULI = 61705,
    IDS_TAX_DUE_12_AUG = 61706,
    IDS_TAX_DUE_4_NOV = 61707,
    IDS_TAX_DUE_12_SEPT = 61708,
    IDS_TAX_DUE_14_OKT = 61709,
    IDS_TAX_DUE_3_JAN = 61710,
    IDS_TAX_DUE_12_NOV = 61711,
};
