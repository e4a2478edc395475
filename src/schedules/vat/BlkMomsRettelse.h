#pragma once

// "Beräkning rättelse av moms" (type 131, any number): a filed VAT return against its
// correction box by box, the differences, box 49 of each and the remainder after a correction
// already paid or refunded. It has no account of its own.

#include "schedules/vat/VatSchedule.h"

class CBlkMomsRettelse : public CVatSchedule
{
public:
    CBlkMomsRettelse();

    void Calculate(int group, int changedId) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;
};
