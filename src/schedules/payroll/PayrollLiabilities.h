/*
 * Models each schedule as a class whose form fields are members, many of them arrays where index r
 * is the same row in each parallel column. Edits arrive through Calculate with a group and the
 * changed field's id; 008, 013Gml and 049 also answer a changed row table with Calculate(0, 0).
 * CompareWithLedger and GetTotal then hand the figures on. CBlk014 spreads its rows over page
 * objects, while CBlk008Gml reuses CBlk008 through a constructor flag.
 */
#pragma once

// The payroll schedules that specify a liability account at the closing date or reconcile the
// salary cost: "033" accrued social fees, "008" and its old form "008Gml" the vacation-pay
// liability as a share of the wage cost, "014" the vacation-pay liability per employee over
// pages, "013Gml" the old accrued-salaries form and "049" the salary liability.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/BlkFields.h"

#include <array>

// ---- 033 ------------------------------------------------------------------------------------

class CBlk033 : public CBlkData2
{
public:
    CBlk033();
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    // One total serves the whole schedule, so the account asked for is ignored and the
    // whole-number total is converted to two decimals.
    CNum2 GetTotal(int /*account*/) override { return CNum2(totalRounded); }
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;

    // The contribution columns lie ten ids apart: row 3 has its account at 1023, name at 1033,
    // amount at 1043, rate at 1053 and result at 1063. More than ten rows would run into the next
    // column's ids.
    std::array<CBlkString, 6> contributionNames;     // 1030 + r
    std::array<CBlkLongE, 6> contributionAccounts;   // 1020 + r
    CBlkString month;                                // 1000
    CBlkNum2E declared;                              // 1010
    CBlkNum2E contributionTotal;                     // 1070
    CBlkNum2E accruedContributions;                  // 1080
    std::array<CBlkNum2E, 6> contributionAmounts;    // 1040 + r
    std::array<CBlkNum2E, 6> contributionRates;      // 1050 + r
    std::array<CBlkNum2E, 6> contributionResults;    // 1060 + r
    CBlkNum2E afaNet;                                // 1490
    CBlkNum2E afaNetRight;                           // 1491
    // These columns lie twenty ids apart, so ten rows fit: the last row is 1129, 1149, 1169, 1189
    // and 1209.
    std::array<CBlkString, 10> afaNames;             // 1140 + r
    std::array<CBlkLongE, 10> afaAccounts;           // 1120 + r
    std::array<CBlkNum2E, 10> afaAmounts;            // 1160 + r
    std::array<CBlkNum2E, 10> afaRates;              // 1180 + r
    CBlkNum2E tglTotal;                              // 1230
    CBlkNum2E accruedWithAfa;                        // 1240
    std::array<CBlkNum2E, 10> afaResults;            // 1200 + r
    CBlkNum2E afaPrepaid;                            // 1560
    CBlkNum2E tglPremium;                            // 1530
    CBlkNum2E employees;                             // 1540
    CBlkString correctionText1, correctionText2;     // 1011, 1013
    CBlkNum2E correction1, correction2;              // 1012, 1014
    CBlkNum0E totalRounded;                          // 1580
    CBlkNum2E afaTotal;                              // 1559

private:
    // Name and balance of a row's account, a balance-sheet account's balance turned.
    void FetchRow(CBlkLongE& account, CBlkString& name, CBlkNum2E& amount, bool verify);
};

// ---- 008 and 008Gml -------------------------------------------------------------------------

class CBlk008 : public CBlkData2
{
public:
    CBlk008();
    // The row and the deletion flag make no difference here, since the schedule is recalculated
    // with group and changed id 0.
    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;

    std::array<CBlkLongE, 10> accounts;    // 1000 + r
    std::array<CBlkString, 10> names;      // 1100 + r
    std::array<CBlkNum0E, 10> wages;       // 1200 + r
    // Texts and amounts alternate in steps of ten, so an amount has the id of its text plus 10:
    // text 1320 goes with amount 1330.
    CBlkString wageAddText1, wageAddText2; // 1300, 1320
    CBlkNum0E wageAdd1, wageAdd2;          // 1310, 1330
    CBlkString wageSubText1, wageSubText2; // 1340, 1360
    CBlkNum0E wageSub1, wageSub2;          // 1350, 1370
    CBlkNum0E wageTotal;                   // 1380
    CBlkNum2E percent;                     // 1390
    CBlkNum0E months;                      // 1395 (current form only)
    CBlkNum0E base;                        // 1400
    CBlkNum0E liability;                   // 1410
    CBlkString addText1, addText2;         // 1420, 1440
    CBlkNum0E add1, add2;                  // 1430, 1450
    CBlkString subText1, subText2;         // 1460, 1480
    CBlkNum0E sub1, sub2;                  // 1470, 1490
    CBlkNum0E total;                       // 1500

protected:
    // Protected, so outside code gets the form by picking a class and cannot pass the flag itself.
    explicit CBlk008(bool oldForm);
    void FetchRow(int row);
    void WageStep();
    void LiabilityStep();
    void TotalStep();
    void EmptyTypedFields();

    bool m_oldForm;
};

// The old form: no months, the wage base typed or computed, the liability base x percentage.
class CBlk008Gml : public CBlk008
{
public:
    CBlk008Gml() : CBlk008(true) {}
    // Replaces the inherited checks with nothing, so the old form adds none to the list.
    void AddClosingChecks(CCheckList* /*checks*/) override {}
    void ClearAll() override;
};

// ---- 014 ------------------------------------------------------------------------------------

constexpr int k014Rows = 34;

// One page of 34 rows in seven parallel columns, with a total and a label of its own. The owning
// schedule makes it in CreatePage and reaches it through Page.
class CBlk014Variabler : public CBlkVariabler
{
public:
    explicit CBlk014Variabler(CBlkData2Multi* owner);
    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    // The last row is r = 33, which gives 1033, 1133 and so on up to 1633, clear of the total at
    // 1700.
    std::array<CBlkString, k014Rows> names;    // 1000 + r
    std::array<CBlkNum0E, k014Rows> salary;    // 1100 + r
    std::array<CBlkNum2E, k014Rows> saved;     // 1200 + r
    std::array<CBlkNum2E, k014Rows> earned;    // 1300 + r
    std::array<CBlkNum2E, k014Rows> percent;   // 1400 + r
    std::array<CBlkNum2E, k014Rows> daily;     // 1500 + r
    std::array<CBlkNum0E, k014Rows> liability; // 1600 + r
    CBlkNum0E total;                           // 1700
    CBlkString label;                          // 1800
};

// Declares no form fields of its own: the figures live in the page objects, so an amount is found
// by page first and then by row.
class CBlk014 : public CBlkData2Multi
{
public:
    CBlk014();
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnRowTableChanged(int row, bool deleted) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;
    const int* GetOwnLayoutResourceIds() override;
    // The caller owns the new page. It must be a CBlk014Variabler, because Page casts to that type
    // without a check.
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    CBlk014Variabler* Page(int i) const { return static_cast<CBlk014Variabler*>(GetPage(i)); }

private:
    // Held in the object and zeroed at the start, so a pointer into it lasts no longer than the
    // schedule.
    BlkGridDescriptor m_grid[2] = {};
};

// ---- 013Gml ---------------------------------------------------------------------------------

constexpr int k013Rows = 35;

// A single page of 35 rows, each with an account, a name, a period text and a whole-number amount.
// GetTotal gives the one total below them whatever account is asked for.
class CBlk013Gml : public CBlkData2
{
public:
    CBlk013Gml();
    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    // Each button gets the answer 1 and changes nothing in the schedule.
    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(total); }
    void ClearAll() override;

    std::array<CBlkLongE, k013Rows> accounts; // 1000 + r
    std::array<CBlkString, k013Rows> names;   // 1100 + r
    std::array<CBlkString, k013Rows> periods; // 1200 + r
    std::array<CBlkNum0E, k013Rows> amounts;  // 1300 + r
    CBlkNum0E total;                          // 1400
};

// ---- 049 ------------------------------------------------------------------------------------

class CBlk013440 : public CBlkData2
{
public:
    CBlk013440();
    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    // This schedule takes no part in the ledger comparison: it reports no differences, and
    // GetTotal gives zero for any account.
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }

    CBlkNum2E openingSalary, openingVacation, openingTotal;   // 1000, 1010, 1020
    CBlkNum2E paid1, paid1Less, paid1Net;                     // 1030, 1040, 1050
    CBlkNum2E paid2, paid2Less, paid2Net;                     // 1060, 1070, 1080
    CBlkNum2E paidTotal;                                      // 1090
    CBlkNum2E closingSalary, closingVacation, closingTotal;   // 1100, 1110, 1120
    CBlkNum2E periodCost;                                     // 1130
    // Fifteen rows in columns 100 ids apart, the last at 1154, 1254 and 1354.
    std::array<CBlkLongE, 15> accounts;                       // 1140 + r
    std::array<CBlkString, 15> names;                         // 1240 + r
    std::array<CBlkNum2E, 15> amounts;                        // 1340 + r
    CBlkNum2E accountTotal, smallSalaries, accountNet, diff;  // 1440, 1450, 1460, 1470
};
