#pragma once

// The older employer-contribution schedules that stored closings keep: "070" (2004 and 2005
// rules), "070_2008", "070_2007", "070Ny" (born 1938-1940) and "070Gml" (old rules). Like the
// current form they reconcile the contributions pay period by pay period, six months a page,
// with the rates of each month's calendar year; instead of the regional support they deduct
// the company support (and the extended company support) with a percentage and a monthly cap
// set on the first page. Every variant has its own rows, captions and computation.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/payroll/PayPeriods.h"

#include <array>
#include <map>
#include <vector>

class CBlk070SupportSchedule;

// The company-support deduction of one pay period: basis x percent / 100 (4 decimals), rounded
// to kronor, at most the cap (an empty cap counts as 0), negated. Empty operands count as 0.
CNum0 CalcSupportDeduction(const CNum0& basis, const CNum0& cap, const CNum2& percent);

// The shape of one variant's page.
struct Blk070VariantShape
{
    int rateGroups[5];   // constant group of each rate row
    int rateCount;
    bool separateTotal;  // the total base in 1405 + 50c (else base row 3)
    int groupCount;
    int supportCount;    // support-basis rows 4210 + 10c + s
    int calcCount;
    unsigned typedCalcRows; // bit k: calculation row k is typed
    unsigned computedGroupRows;
    bool summa;
    bool reconciliation; // "Avstämt mot kontrolluppgifter:" on the last page
    int settingsLines;   // 1: 3101/3102; 2: also 3122/3124
    double defaults[4];  // 3101, 3102, 3122, 3124
    bool lockGuard;      // InitPage changes nothing while the closing is locked
    bool fitPages;       // InitPage fits the page count to the fiscal year
    bool ratesNeedEnd;   // the rates count from the fiscal-year start only with a closing date too
};

class CBlk070SupportVariabler : public CBlkVariabler
{
public:
    CBlk070SupportVariabler(CBlkData2Multi* owner, const Blk070VariantShape& shape);

    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override { ClearPage(page); }
    void ClearPageExtra(int page) override { InitPage(page); }
    bool HasAccountField() override { return false; }

    virtual void ClearPage(int page);
    virtual void InitPage(int page);
    void ResetFieldStates();
    void MarkComputedFields();
    void CalculatePage(int page);
    void BuildCaptions();
    virtual void BuildSupportTexts(int page);

    // The page's text field of the local id, null when it has none.
    CBlkString* Text(int localId);
    static int CalcId(int column, int row);
    const Blk070VariantShape& Shape() const { return m_shape; }

    std::array<CBlkString, kPeriodColumns> titles;                  // 1000 + 10c
    std::array<std::array<CBlkNum2E, 5>, kPeriodColumns> rates;     // 1110 + 10c + r
    std::array<std::array<CBlkNum0E, 4>, kPeriodColumns> base;      // 1400 + 50c + r
    std::array<CBlkNum0E, kPeriodColumns> total;                    // 1405 + 50c
    std::array<std::array<CBlkNum0E, 6>, kPeriodColumns> groups;    // 1860 + 100c + g
    std::array<std::array<CBlkNum0E, 2>, kPeriodColumns> support;   // 4210 + 10c + s
    std::array<std::array<CBlkNum0E, 11>, kPeriodColumns> calc;     // 2500, 2560, 2660 ... + k
    std::array<CBlkDate, kPeriodColumns> paymentDates;              // 3100 + 100c
    std::array<CBlkNum0E, 3> sumBase;                               // 4270 + r
    CBlkNum0E sumTotal;                                             // 4370
    std::array<CBlkNum0E, 6> sumGroups;                             // 4470 + g
    std::array<CBlkNum0E, 2> sumSupport;                            // 4570 + s
    std::array<CBlkNum0E, 11> sumCalc;                              // 4670 + k
    CBlkNum2E percent1;                                             // 3101
    CBlkNum0E cap1;                                                 // 3102
    CBlkNum2E percent2;                                             // 3122
    CBlkNum0E cap2;                                                 // 3124

protected:
    // The caption texts of the page, in the order they are written.
    virtual std::vector<std::pair<int, const char*>> Captions() const = 0;
    // The text fields the page registers besides its captions.
    virtual std::vector<int> ExtraTextIds() const;
    // The computation of one column (the totals of the Summa column follow for all).
    virtual void CalculateColumn(int page, int column) = 0;
    // Titles of the page's columns.
    virtual void BuildTitles(int page);
    void SetState(int localId, int state);
    void HideSettings(const std::vector<int>& ids);
    CBlk070SupportSchedule* Schedule() const;
    int m_page = 0;
    const Blk070VariantShape& m_shape;

private:
    std::map<int, CBlkString> m_texts;
};

class CBlk070SupportSchedule : public CBlkData2Multi
{
public:
    const int* GetOwnLayoutResourceIds() override { return m_layoutIds; }
    int CanAddPage() override { return 0; }
    bool UsesAccountField() override { return false; }
    void InitNew() override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override;
    void AdjustLayout(RawLayout* raw) override;

    // Page 0's percentage of the first (true) or second support line; above 100 it comes down
    // to 100.00 in the field too. Empty without a page.
    CNum2 GetSupportPercent(bool first);
    CNum0 GetSupportCap(bool first);
    void InitAllPages();
    void ResetAllFieldStates();
    void BuildAllCaptions();
    void MarkAllComputedFields();
    CBlk070SupportVariabler* Page(int i) const { return static_cast<CBlk070SupportVariabler*>(GetPage(i)); }

protected:
    CBlk070SupportSchedule(int typeIndex, int bodyLayout);
    // The constructors of the variants add their pages (of their own kind) with this.
    void CreateFiscalYearPages(bool alwaysTwo);
    // Older data (format level 68 or lower) gets 5.00 % and 3090 kr on the second support line.
    void ConvertSecondSupportLine();

private:
    int m_layoutIds[4];
};

// ---- the variants ---------------------------------------------------------------------------

class CBlk070Variabler : public CBlk070SupportVariabler
{
public:
    explicit CBlk070Variabler(CBlkData2Multi* owner);
    void BuildSupportTexts(int page) override;

protected:
    std::vector<std::pair<int, const char*>> Captions() const override;
    std::vector<int> ExtraTextIds() const override;
    void CalculateColumn(int page, int column) override;
    void BuildTitles(int page) override;
};

class CBlk070 : public CBlk070SupportSchedule
{
public:
    CBlk070();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    void AfterRead(int flag) override;
};

class CBlk070_2008Variabler : public CBlk070SupportVariabler
{
public:
    explicit CBlk070_2008Variabler(CBlkData2Multi* owner);
    void BuildSupportTexts(int page) override;

protected:
    std::vector<std::pair<int, const char*>> Captions() const override;
    void CalculateColumn(int page, int column) override;
};

class CBlk070_2008 : public CBlk070SupportSchedule
{
public:
    CBlk070_2008();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    void OnLayoutLoaded(bool printer, int resourceId, RawLayoutCell* cells, int count, RawLayout* raw) override;
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int resourceId) override;

private:
    std::vector<unsigned char> m_bands;
};

class CBlk070_2007Variabler : public CBlk070SupportVariabler
{
public:
    explicit CBlk070_2007Variabler(CBlkData2Multi* owner);

protected:
    std::vector<std::pair<int, const char*>> Captions() const override;
    void CalculateColumn(int page, int column) override;
};

class CBlk070_2007 : public CBlk070SupportSchedule
{
public:
    CBlk070_2007();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
};

class CBlk070NyVariabler : public CBlk070SupportVariabler
{
public:
    explicit CBlk070NyVariabler(CBlkData2Multi* owner);

protected:
    std::vector<std::pair<int, const char*>> Captions() const override;
    void CalculateColumn(int page, int column) override;
    void BuildTitles(int page) override;
};

class CBlk070Ny : public CBlk070SupportSchedule
{
public:
    CBlk070Ny();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    void AfterRead(int flag) override;
};

class CBlk070GmlVariabler : public CBlk070SupportVariabler
{
public:
    explicit CBlk070GmlVariabler(CBlkData2Multi* owner);
    void BuildSupportTexts(int page) override;

protected:
    std::vector<std::pair<int, const char*>> Captions() const override;
    std::vector<int> ExtraTextIds() const override;
    void CalculateColumn(int page, int column) override;
    void BuildTitles(int page) override;
};

class CBlk070Gml : public CBlk070SupportSchedule
{
public:
    CBlk070Gml();
    std::unique_ptr<CBlkVariabler> CreatePage() override;
};
