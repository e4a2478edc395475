#pragma once

// The fixed-row forms that only hold what the user types: their totals and sum cells show what
// the closing file holds, nothing is computed or compared. "039" alone states a total (its
// field 1300) that enters the ledger comparison of the schedules on its header account, and
// "901" alone checks its header account.

#include "schedules/accounts/FixedRowFrame.h"

#define FIXED_ROW_ENTRY_FORM(Class, type)                                                                            \
    class Class : public CFixedRowSchedule                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        Class() : CFixedRowSchedule(type) {}                                                                           \
    };

FIXED_ROW_ENTRY_FORM(CBlk013443e, 21)
FIXED_ROW_ENTRY_FORM(CBlk014415, 23)
FIXED_ROW_ENTRY_FORM(CBlk014425a, 24)
FIXED_ROW_ENTRY_FORM(CBlk014425d, 25)
FIXED_ROW_ENTRY_FORM(CBlk014445b, 26)
FIXED_ROW_ENTRY_FORM(CBlk014445c, 27)
FIXED_ROW_ENTRY_FORM(CBlk029, 38)
FIXED_ROW_ENTRY_FORM(CBlkTest101, 49)
FIXED_ROW_ENTRY_FORM(CBlkTest103, 51)
FIXED_ROW_ENTRY_FORM(CBlkTest201, 52)
FIXED_ROW_ENTRY_FORM(CBlkTest202, 53)
FIXED_ROW_ENTRY_FORM(CBlkTest902, 55)
FIXED_ROW_ENTRY_FORM(CBlkTest903, 56)
FIXED_ROW_ENTRY_FORM(CBlkTestL006, 57)
FIXED_ROW_ENTRY_FORM(CBlk035B, 68)
FIXED_ROW_ENTRY_FORM(CBlk022A, 69)

#undef FIXED_ROW_ENTRY_FORM

class CBlk039 : public CFixedRowSchedule
{
public:
    CBlk039() : CFixedRowSchedule(48) {}
    CNum2 GetTotal(int account) override;
    int CompareWithLedger(LedgerDifferences& out) override { return CompareHeaderAccount(out); }
};

class CBlkTest901 : public CFixedRowSchedule
{
public:
    CBlkTest901() : CFixedRowSchedule(54) {}
    void Calculate(int group, int changedId) override { CheckHeaderAccount(group, changedId); }
};
