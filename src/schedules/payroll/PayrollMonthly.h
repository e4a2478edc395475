#pragma once

// The month-by-month payroll tables: "102", the employer contributions of the calendar year
// typed month by month under seventeen fixed row labels, with each month's two sum rows and
// the sum column of the year computed from what is typed, and "066", the withheld tax of each
// month of the fiscal year against the tax paid, with the differences and the column totals.

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"

#include <array>

class CBlk102 : public CBlkData2
{
public:
    CBlk102();
    // The sum rows of every month ("Summa bruttoersättning", "Summa avgiftsunderlag") and the
    // sum column of the year. Nothing is compared with the ledger or totalled for it.
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }

    std::array<CBlkString, 2> textLabels1;                 // 1000 + r
    std::array<CBlkString, 15> amountLabels1;              // 2000 + r
    std::array<CBlkString, 2> textLabels2;                 // 3000 + r
    std::array<CBlkString, 15> amountLabels2;              // 4000 + r
    std::array<std::array<CBlkString, 2>, 6> texts1;       // 1000 + 10c + r, c = 1..6
    std::array<std::array<CBlkNum0E, 15>, 6> amounts1;     // 2000 + 100c + r
    std::array<std::array<CBlkString, 2>, 7> texts2;       // 3000 + 10c + r, c = 1..7 (7: sum)
    std::array<std::array<CBlkNum0E, 15>, 7> amounts2;     // 4000 + 100c + r

    // The amount rows the schedule computes.
    enum : int { ROW_GROSS_SUM = 2, ROW_BASE_SUM = 4, ROW_PAYMENT_DAY = 14 };

private:
    // The amount column of month 1..12.
    std::array<CBlkNum0E, 15>& Month(int month) { return month <= 6 ? amounts1[month - 1] : amounts2[month - 7]; }
};

class CBlk066 : public CBlkData2
{
public:
    CBlk066();
    void InitNew() override;
    void Calculate(int group, int changedId) override;
    void ClearAll() override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }
    void OnFieldFocused(int /*id*/) override {}

    // The month names of the rows, from the month of the fiscal-year start.
    void SetMonthLabels();

    std::array<CBlkString, 12> months;     // 1000 + i
    std::array<CBlkNum0E, 12> booked;      // 1100 + i
    std::array<CBlkNum0E, 12> paid;        // 1200 + i
    std::array<CBlkNum0E, 12> difference;  // 1300 + i
    std::array<CBlkDate, 12> paymentDates; // 1400 + i
    std::array<CBlkString, 12> comments;   // 1500 + i
    CBlkNum0E totalBooked;                 // 1610
    CBlkNum0E totalPaid;                   // 1620
    CBlkNum0E totalDifference;             // 1630
    CBlkString note;                       // 1640
};
