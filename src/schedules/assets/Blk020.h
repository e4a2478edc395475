#pragma once

// Tax depreciation of equipment, "020": the lowest permitted tax residual value at the end of the
// tax year by the main rule (a percentage of the residual amount) and by the supplementary rule
// (a declining percentage of what remains of the acquisitions of the tax year and the four years
// before), of which the lower is kept. The chosen value goes to the excess-depreciation schedule
// and, with the rule's inputs, to the tax-product export. The register import fills it from a
// tax-depreciation report and marks it imported.

#include "schedules/assets/Blk022.h"
#include "schedules/framework/BlkData2.h"

#include <array>

class CBlk020 : public CBlkData2, public CSruValueSource
{
public:
    CBlk020();

    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int resourceId) override;
    void InitNew() override;
    int OnButton(int /*controlId*/) override { return 1; }
    bool CanModify(int id, int flag) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ImportRecord(const CImportTaxReport& report) override;
    bool IsImported() override;
    void SetImported(bool flag) override;
    void ClearAll() override;
    // The amounts of the field codes "758", "759", "760", "762", "748" and "749", in that order.
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override;

    void SetRulePercents(double rate);
    void UpdateFiscalYearRates(bool keepPercents, bool force);
    void SetRuleFieldsEditable(bool imported);
    bool SameFiscalYearShape() const;
    const std::array<CNum2, 4>& GetHiddenPercents() const { return m_hiddenPercents; }

    CBlkNum0E openingResidual;            // 1015
    CBlkNum0E acquisitions;               // 1020
    CBlkNum0E compensation;               // 1025
    CBlkNum0E grantsUsed;                 // 1030
    CBlkNum0E residualAmount;             // 1040
    CBlkNum2E mainPercent;                // 1052
    CBlkNum0E mainValue;                  // 1050
    // The supplementary rule's rows: the tax year, the year before and two to four years before.
    std::array<CBlkNum0E, 5> remaining;   // 1060 + 50 k
    std::array<CBlkNum0E, 5> grants;      // 1070 + 50 k
    std::array<CBlkNum0E, 5> basis;       // 1080 + 50 k
    std::array<CBlkNum2E, 5> percent;     // 1090 + 50 k
    std::array<CBlkNum0E, 5> lowest;      // 1100 + 50 k
    CBlkNum0E supplementaryValue;         // 1310
    CBlkString chosenRule;                // 1320
    CBlkNum0E chosenValue;                // 1330
    CBlkString statusLine;                // 16010
    CBlkNum0 importFlag;                  // 2000
    CBlkBoolF feedsExcessDepreciation;    // 1005
    CBlkBoolF unused1010;                 // 1010

private:
    void SetState(int id, int state);
    void TellLinked();
    double YearRatio();

    CPDate m_yearStart;
    CPDate m_yearEnd;
    CLong m_dayCount;
    std::array<CNum2, 4> m_hiddenPercents;
};
