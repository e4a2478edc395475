#pragma once

// The standard chart's facts about its classes and groups: what an account's number says it is,
// which accounts hold accumulated write-downs and depreciation, the order in which a number's
// groups are searched for a base account, and which account names the chart allows under which
// numbers. The mapping proposal and the checks of the chart ask here; the equity's facts are in
// BasEquity.h.
//
// Numbers are the chart's four-digit ones; a longer account number is read by its first four
// digits (FourDigitNumber) before it is asked about.

#include "platform/text/String.h"

namespace bas {

// The account classes, the first digit of a four-digit number.
enum AccountClass : int {
    CLASS_NONE = 0,
    CLASS_ASSETS = 1,           // 1000-1999
    CLASS_EQUITY_LIABILITIES,   // 2000-2999
    CLASS_REVENUE,              // 3000-3999
    CLASS_GOODS,                // 4000-4999 materials and goods
    CLASS_OTHER_EXTERNAL_1,     // 5000-5999 other external costs
    CLASS_OTHER_EXTERNAL_2,     // 6000-6999 other external costs
    CLASS_STAFF_DEPRECIATION,   // 7000-7999 staff, depreciation and write-downs
    CLASS_FINANCIAL_RESULT,     // 8000-8999 financial items, appropriations, tax and result
};
// 0 outside 1000-8999: the chart's classes 1 to 8. Class 9 (memo and internal accounts) is no
// class of the statements.
AccountClass ClassOf(int number);

// The first four digits of an account number of four or more digits; the number itself below
// 1000 and for a negative one.
int FourDigitNumber(int number);

// The number's two-digit group (1930: 19) and three-digit group (1930: 193).
inline int TwoDigitGroup(int number) { return number / 100; }
inline int ThreeDigitGroup(int number) { return number / 10; }
// A number's groups, narrowest first, as divisors of the number: a proposal looks for a base
// account of the three-digit group before the two-digit one.
constexpr int kGroupDivisors[] = {10, 100};
constexpr int kGroupLevels = 2;

// The contra accounts of the fixed assets: in classes 10-12 an account ending in 8 holds the
// accumulated write-downs of its group's assets, one ending in 9 their accumulated depreciation;
// the groups of work in progress and advances (108, 118, 128, and 109, which the balance sheet
// shows with the intangible assets' advances) hold advances in their 8 and no contra account. A contra account and a cost account of the same group print in the same row,
// but the one is never proposed for the other.
bool IsContraAccount(int number);
// 8 or 9 for a contra account, else 0.
int ContraDigit(int number);

// Whether the account's own name is one the chart never gives an account of the number (a bank
// account named as such under 1130 "Mark", an advance from customers under 2610 "Utgående
// moms"): the name says what the account is, and the number's class or group holds no such
// account. A name that says nothing the chart pins down contradicts no number.
bool NameContradictsNumber(const CString& name, int number);
// The base account the chart gives an account of that name when its number does not (the cash
// account for "Kassa", 2420 for "Förskott från kunder"); 0 when the name pins down none.
int BaseAccountForName(const CString& name);

// The older chart type of the program's own closings kept its cash and bank accounts in
// 1000-1099, where the standard chart has its intangible assets.
bool IsOlderChartCashRange(int number);
// A name that says the account is cash, a giro or a bank account.
bool IsCashName(const CString& name);

// What a chart's cash and bank accounts, by their names, say of its numbering: files of the
// older chart type from other programs number their accounts as the standard chart does (1930 a
// bank account, 3020 revenue), the program's own older closings keep their cash in 1000-1099.
enum ChartNumbering : int { NUMBERING_UNKNOWN = 0, NUMBERING_STANDARD, NUMBERING_OLDER };
// Feed each account (number, name); Result() is OLDER as soon as a cash account sits in the older
// range, STANDARD when one sits in 1900-1999 and none in the older range.
class CChartNumbering
{
public:
    void Add(int number, const CString& name);
    ChartNumbering Result() const;

private:
    bool m_older = false;
    bool m_standard = false;
};

// The balance sheet's blocks the key ratios read: total assets 1000-1999, the untaxed reserves
// 2100-2199 and the liabilities and provisions after them up to 2999.
bool IsAssetAccount(int number);
bool IsUntaxedReserveAccount(int number);

// The classes of fixed assets the notes name by their depreciation according to plan
// (7810-7849), each with its assets in classes 10-12 (the contra accounts not counted):
// intangible assets 1000-1099 (7810-7819), buildings and land improvements 1100-1119 and
// 1140-1199 (7820-7829; 1130-1139 land is not depreciated), improvements to another's property
// 1120-1129 (7840-7849), machinery 1210-1219 (7831) and equipment, tools, installations,
// vehicles and computers 1220-1299 (7830, 7832-7839).
enum DepreciationClass : int {
    DEPCLASS_NONE = -1,
    DEPCLASS_INTANGIBLE = 0,
    DEPCLASS_BUILDINGS,
    DEPCLASS_IMPROVEMENTS,
    DEPCLASS_MACHINERY,
    DEPCLASS_EQUIPMENT,
    DEPCLASS_COUNT,
};
// 7800-7899: depreciation according to plan, as the income statement shows it.
bool IsDepreciationAccount(int number);
DepreciationClass DepreciationClassOfCost(int depreciationAccount);
DepreciationClass DepreciationClassOfAsset(int assetAccount);
// The class's name in the notes ("Inventarier"), in Swedish or English.
const char* DepreciationClassName(DepreciationClass c, bool english);

} // namespace bas
