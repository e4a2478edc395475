#pragma once

// The employer-contribution schedule "070_2009_1": a fiscal year's employer contributions
// reconciled pay period by pay period, six months per page, with the rates of each month's own
// calendar year from the constants table, the regional-support deduction, the reported total,
// the amount paid and the difference, and a Summa column that runs over the pages.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/framework/layout/LayoutTypes.h"
#include "schedules/payroll/PayPeriods.h"

#include <array>
#include <vector>

class CBlk070_2009_1;

// The title of one pay-period column; advances month and year to the next column. The year
// shows on the first column of page 0 and on a January.
CString BuildPeriodTitle(int page, bool first, int& month, int& year);

// The regional-support deduction of one month: (full basis x percent + youth basis x youth
// percent) / 100, rounded to kronor, at most the cap, negated. Empty operands count as 0.
CNum0 CalcRegionalDeduction(const CNum0& fullBasis, const CNum0& youthBasis, const CNum0& cap, const CNum2& percent,
                            const CNum2& youthPercent);

// The rule year: the fiscal-year start's year when both it and the closing date are set,
// else the current year.
int GetRuleYear();

class CBlk070_2009_1Variabler : public CBlkVariabler
{
public:
    explicit CBlk070_2009_1Variabler(CBlkData2Multi* owner);

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override { ClearPage(page); }
    void ClearPageExtra(int page) override { InitPage(page); }
    bool HasAccountField() override { return false; }

    void ClearPage(int page);
    virtual void InitPage(int page);
    void ResetFieldStates();
    void MarkComputedFields();
    void CalculatePage(int page);
    virtual void BuildCaptions();
    void BuildRegionalTexts(int page, const CNum2& percent, const CNum2& youthPercent);

    // Local id of the text field, null for an id the page has no text of.
    CBlkString* Text(int localId);

    std::array<CBlkString, kPeriodColumns> titles;                     // 1000 + 10c
    std::array<std::array<CBlkNum2E, 4>, kPeriodColumns> rates;        // 1110 + 10c + k
    std::array<std::array<CBlkNum0E, 3>, kPeriodColumns> entered;      // 1400 + 50c + r
    std::array<CBlkNum0E, kPeriodColumns> totalBasis;                  // 1405 + 50c
    std::array<std::array<CBlkNum0E, 5>, kPeriodColumns> category;     // 1860 + 100c + r
    std::array<CBlkNum0E, kPeriodColumns> regionalBasis;               // 4210 + 10c
    std::array<std::array<CBlkNum0E, 9>, kPeriodColumns> contribution; // 2500, 2560, 2660 ... + k
    std::array<CBlkDate, kPeriodColumns> paymentDates;                 // 3100 + 100c
    std::array<CBlkNum0E, 3> sumEntered;                               // 4270 + r
    CBlkNum0E sumTotalBasis;                                           // 4370
    std::array<CBlkNum0E, 5> sumCategory;                              // 4470 + r
    CBlkNum0E sumRegional;                                             // 4570
    std::array<CBlkNum0E, 9> sumContribution;                          // 4670 + k
    CBlkBoolF regionalFull;                                            // 5011
    CBlkBoolF regionalYouth;                                           // 3141
    CBlkNum2E percent;                                                 // 3122
    CBlkNum2E youthPercent;                                            // 3143
    CBlkNum0E cap;                                                     // 3124

    static int ContributionId(int column, int row);

protected:
    // Whether the page registers the text field (the 2009 rules have no footnote field).
    virtual bool HasText(int /*localId*/) const { return true; }
    // The explanation of the full-rate (youth false) or the youth deduction.
    virtual CString RegionalExplanation(bool youth, const CString& percentText);
    void SetCaption(int localId, const CString& text);
    CBlk070_2009_1* Schedule() const;
    void SetState(int localId, int state);

private:

    int m_page = 0;
    std::array<CBlkString, 45> m_texts;
};

class CBlk070_2009_1 : public CBlkData2Multi
{
public:
    CBlk070_2009_1();

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    int CanAddPage() override { return 0; }
    bool UsesAccountField() override { return false; }
    void InitNew() override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int account) override;
    void InitFromClosingData() override;
    void OnLayoutLoaded(bool printer, int resourceId, RawLayoutCell* cells, int count, RawLayout* raw) override;
    void AdjustLayout(RawLayout* raw) override;
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int resourceId) override;

    CNum2 GetRegionalPercent(bool force);
    CNum2 GetRegionalYouthPercent(bool force);
    CNum0 GetRegionalCap(bool force);
    void InitAllPages();
    void ResetAllFieldStates();
    void BuildAllCaptions();

    // Page 0's deduction percentage (youth false) or youth percentage: empty unless its check
    // box is set or force; a value above 100 comes down to 100.00 on page 0.
    CNum2 GetRegionalSetting(bool force, bool youth);
    CBlk070_2009_1Variabler* Page(int i) const { return static_cast<CBlk070_2009_1Variabler*>(GetPage(i)); }

protected:
    // A schedule of the type without pages; the constructor of the class adds them
    // (CreateFiscalYearPages), so that they are pages of its own kind.
    struct NoPages {};
    CBlk070_2009_1(NoPages, int typeIndex);
    void CreateFiscalYearPages();
    // The cell at which the scans for a column's rows stop.
    virtual int LayoutScanEnd() const { return 3600; }

private:
    // One segment per layout resource of the pages (158, body, 156 each), each ended by 255,
    // the whole ended by 0: the reconciliation frame (200) is dropped from every body but the
    // last; for print also the status (119) and, in a print run, the footer (127).
    const unsigned char* BuildBandString(bool forPrint);

    std::vector<unsigned char> m_bands;
};

// The 2009 rules: the captions name fixed birth years, the footnote is a fixed text of the
// layout, and pages after the first hold 0 in all three regional-support settings.
class CBlk070_2009Variabler : public CBlk070_2009_1Variabler
{
public:
    explicit CBlk070_2009Variabler(CBlkData2Multi* owner) : CBlk070_2009_1Variabler(owner) {}
    void DeclareFields(int page) override;
    void InitPage(int page) override;
    void BuildCaptions() override;

    // Stored with the page, shown nowhere.
    CBlkString unused3113;
    CBlkString unused3120;

protected:
    bool HasText(int localId) const override { return localId != 3150; }
    CString RegionalExplanation(bool youth, const CString& percentText) override;
};

class CBlk070_2009 : public CBlk070_2009_1
{
public:
    CBlk070_2009();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;

protected:
    int LayoutScanEnd() const override { return 3125; }
};
