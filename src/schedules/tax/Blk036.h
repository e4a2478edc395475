#pragma once

// The reversal "036" of a reserve set aside at the 1993 and 1994 taxations over the taxation
// years 1995 to 2001: the base, its tax-free tenth, the least amount to reverse each year, what
// the user reverses and what remains. It reads only the fiscal year and carries nothing.

#include "schedules/tax/TaxSchedule.h"

class C036 : public CTaxSchedule
{
public:
    C036();

    // The reversal section (101) holds the return button: left out on screen and on paper. On
    // paper the page header's "Status" goes as well, and in a print run without signature the
    // footer.
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int /*resourceId*/) override
    {
        return GetLayoutSkipCodes(printer);
    }
    void InitNew() override;
    int OnButton(int /*controlId*/) override { return 1; }
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void AddClosingChecks(CCheckList* checks) override;
    // Only the framework's clearing: every amount stays.
    void ClearAll() override { CBlkData2::ClearAll(); }
};
