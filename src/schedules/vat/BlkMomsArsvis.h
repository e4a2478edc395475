#pragma once

// "Underlag till årsmoms" (type 128, one per closing): the boxes of the annual VAT return,
// summed to the VAT to pay (+) or get back (-) of box 49, which is checked against the
// schedule's account and handed to the tax computation.

#include "schedules/vat/VatSchedule.h"

class CBlkMomsArsvis : public CVatSchedule
{
public:
    CBlkMomsArsvis();

    void Calculate(int group, int changedId) override;
    void ClearAll() override;
    void PushTaxToTaxComputation(bool recalc) override;
};
