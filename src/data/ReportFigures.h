#pragma once

// Figures and texts of the annual report that the closing's balances give and no single account
// range does, named by the report's placeholders:
//  - "SOLIDITET:A" / "SOLIDITET:F": the equity/assets ratio of this year and last year, in per
//    cent with one decimal and a decimal comma ("47,8"); empty for a year whose total assets are
//    0. Adjusted equity is the balance sheet's equity, the year's result counted once whether
//    booked or not (total assets less the untaxed reserves, provisions and liabilities), plus
//    the untaxed reserves less the deferred tax at the corporation tax rate of the fiscal year;
//    over total assets, rounded half away from zero.
//  - "AVSKRIVNINGAR" / "AVSKRIVNINGAR:ENG": the accounting principles' paragraph on
//    depreciation, in Swedish or English, when the income statement has depreciation according
//    to plan this year or last: the straight-line sentence, then one line per class of fixed
//    assets depreciated ("Inventarier 5 år"). A class's period is the class's acquisition value
//    at the end of the year over the year's depreciation of the class, rounded to whole years
//    (last year's figures where the class has no depreciation this year). Empty otherwise.

#include "platform/text/String.h"

class CKontoBuf;

// True with the text when the key is one of the placeholders above.
bool ReportFigureText(CKontoBuf& balances, const char* key, CString& text);

// The equity/assets ratio in tenths of a per cent from amounts in öre: false when total assets
// are 0. taxRateTenths is the tax rate in tenths of a per cent (220 for 22 %).
bool EquityRatioTenths(long long equity, long long untaxedReserves, long long totalAssets, int taxRateTenths,
                       long long& tenths);
