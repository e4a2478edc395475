#pragma once

// "Specifikation moms" (type 132, one per closing): the VAT boxes of the returns of two
// reporting periods and of corrections, summed to the VAT liability (+) or claim (-) of the
// closing date and checked against the schedule's account, beside a table of payments. A
// check box switches the left period off for companies that report per quarter or year.

#include "schedules/vat/VatSchedule.h"

class CBlkMomsSpec : public CVatSchedule
{
public:
    CBlkMomsSpec();

    void Calculate(int group, int changedId) override;
    void ClearAll() override;

    // Locks the left period column while field 1000 is set, and then empties it.
    void ApplyPeriodMode();
};
