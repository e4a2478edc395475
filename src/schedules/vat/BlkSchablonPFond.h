#pragma once

// "Beräkning av skattepliktig schablonintäkt på periodiseringsfonder" (type 101, code "110",
// one per closing): the tax allocation reserves at the start of the tax year times the factor
// and the government borrowing rate, prorated by the days of the fiscal year, handed to the
// tax-cost, the reserve and the tax computation schedules.

#include "schedules/framework/RemovalListener.h"
#include "schedules/vat/VatSchedule.h"

#include <vector>

class CBlkSchablonPFond : public CVatSchedule, public CRemovalListener
{
public:
    CBlkSchablonPFond();

    void InitNew() override;
    void OnFieldFocused(int /*id*/) override {}
    void Calculate(int group, int changedId) override;
    void InitFromClosingData() override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;
    // The tax computation refreshes without this schedule, then the reserve schedules get
    // this schedule's income once more.
    void OnTakenOut(CBlkCollection& collection) override;

    // The field for the tax-return program: code "7654" with field 1320.
    void GetTaxReturnFields(int& count, std::vector<CString>& codes, CNum0& amount);
    void UpdateTaxCostSchedules();
    void UpdateReserveSchedules(const CBlkCollection* collection = nullptr);

private:
    void SetDayCounts();
};
