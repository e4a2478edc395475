#pragma once

// "Underlag för särskild löneskatt på pensionskostnader" for a broken fiscal year by the rules
// of 2011 (code "123"): page 1 the base, its split and the taxes with the liability account,
// page 2 the Fora premiums of each calendar-year part and the accrual, page 3 the ITP base.
// "Föreslå" fetches the Fora lines from the broken-year accrued social-fee schedule.

#include "schedules/pensiontax/PensionTaxShared.h"

class CBlk021NB_2011 : public CPensionTaxSchedule
{
public:
    CBlk021NB_2011();

    void InitNew() override;
    int OnButton(int controlId) override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    void OnLoaded() override;
    void ClearAll() override;
    void PassTaxToTaxComputation(bool recalc) override;
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactor();
    void TakePreviousDeclarationItem();
    void RefreshLiabilityAccount();
    void SyncPageHeaders();
    void SyncHeaderCopies() override { SyncPageHeaders(); }
    void TransferForaValues();

};
