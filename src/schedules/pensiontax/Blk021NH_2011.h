#pragma once

// "Underlag för löneskatt på pensionskostnader" for a calendar fiscal year by the rules of
// 2011 (code "122"): page 1 the base, its split, the taxes, the declaration item and the
// liability account; page 2 the ITP premiums. "Föreslå" fetches lines 1 to 3 from the
// calendar-year accrued social-fee schedule.

#include "schedules/pensiontax/PensionTaxShared.h"

class CBlk021NH_2011 : public CPensionTaxSchedule
{
public:
    CBlk021NH_2011();

    void InitNew() override;
    int OnButton(int controlId) override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void InitFromClosingData() override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return EmptyHeaderAccount(); }
    void ClearAll() override;
    void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactor();
    void ApplyCalendarYear();
    void TakePreviousDeclarationItem();
    void RefreshLiabilityAccount();
    void SyncPage2Header();
    void SyncHeaderCopies() override { SyncPage2Header(); }
    void TransferForaValues();

};
