#pragma once

// The statements' process-wide state: the open closing's two templates, the abridged income
// statement's gross row and twelve group rows, the show-all-rows setting and the state of the
// one calculation that runs at a time. Calls upward (to the schedules, the template editor and
// the company data) go through the statement host that the program registers.

#include "statements/BrRrMall.h"

#include <array>
#include <memory>

// The rounding differences of the last calculation, in this order.
enum StatementDifference : int {
    DIFF_CURRENT = 0,           // the whole statement, current year
    DIFF_PREVIOUS = 1,
    DIFF_CURRENT_ASSETS = 2,    // balance sheet, assets side
    DIFF_PREVIOUS_ASSETS = 3,
    DIFF_CURRENT_OTHER = 4,     // balance sheet, equity-and-liabilities side
    DIFF_PREVIOUS_OTHER = 5,
};

struct CStatementCalculationState
{
    bool roundingMode = false;
    std::array<CNum2, 6> differences;  // by StatementDifference; empty at the start of a calculation
    std::array<bool, 6> added{};       // a difference is added to a row's own amount at most once
    bool computingDifferences = false; // the re-entry flag of ComputeRoundingDifferences
};

class CStatementContext
{
public:
    CStatementContext();
    ~CStatementContext();
    CStatementContext(const CStatementContext&) = delete;
    CStatementContext& operator=(const CStatementContext&) = delete;

    CBrRrTreeNodePtrList m_BalanceSheet;
    CBrRrTreeNodePtrList m_IncomeStatement;
    // The abridged income statement: [0] the gross row, [1]..[12] the group rows, made from the
    // closing's standard headings.
    std::array<std::unique_ptr<CBrRrMallNodeInfo>, 13> m_StandardRows;
    bool m_ShowAllRows = false;
    CStatementCalculationState m_Calculation;
    // While a template is previewed from its editor: a rounded statement prints the editor's
    // title in its page header.
    bool m_TemplatePreview = false;
    CString m_PreviewTitle;
    // While set, balances enter the function-classified income statement with reversed sign,
    // so that income shows positive; the printouts set it through CReverseResultSignScope.
    bool m_ReverseResultSign = false;
    // While set, the template editor page may be left without its template checks: the closing
    // control sets it around the page switch of its own findings.
    bool m_SkipTemplateLeaveCheck = false;
};

// Sets the template-preview flag and title for its lifetime; the former values come back.
class CTemplatePreviewScope
{
public:
    explicit CTemplatePreviewScope(const char* title);
    ~CTemplatePreviewScope();
    CTemplatePreviewScope(const CTemplatePreviewScope&) = delete;
    CTemplatePreviewScope& operator=(const CTemplatePreviewScope&) = delete;

private:
    bool m_formerFlag;
    CString m_formerTitle;
};

CStatementContext& GetStatementContext();
// Both templates emptied, the show-all-rows setting off, the calculation state cleared.
void ResetStatementContext();
CBrRrTreeNodePtrList& GetBalanceSheetTemplate();
CBrRrTreeNodePtrList& GetIncomeStatementTemplate();
// STATEMENT_BALANCE_SHEET or STATEMENT_INCOME_STATEMENT.
CBrRrTreeNodePtrList& GetStatementTemplate(int which);
CStatementCalculationState& GetStatementCalculation();

bool IsResultSignReversed();

// Sets the reversed-sign switch for its lifetime and puts the former value back at the end.
class CReverseResultSignScope
{
public:
    explicit CReverseResultSignScope(bool on = true);
    ~CReverseResultSignScope();
    CReverseResultSignScope(const CReverseResultSignScope&) = delete;
    CReverseResultSignScope& operator=(const CReverseResultSignScope&) = delete;

private:
    bool m_previous;
};

// Sets the skip-the-template-leave-check flag for its lifetime and puts the former value back.
class CSkipTemplateLeaveCheckScope
{
public:
    explicit CSkipTemplateLeaveCheckScope(bool on = true);
    ~CSkipTemplateLeaveCheckScope();
    CSkipTemplateLeaveCheckScope(const CSkipTemplateLeaveCheckScope&) = delete;
    CSkipTemplateLeaveCheckScope& operator=(const CSkipTemplateLeaveCheckScope&) = delete;

private:
    bool m_previous;
};

// The company's share numbers as its data holds them; empty when not given.
struct CShareCounts
{
    CString aShares;
    CString bShares;
};

class CStatementHost
{
public:
    virtual ~CStatementHost() = default;
    // The schedules linked to the row update their links (a heading's intervals changed).
    virtual void UpdateScheduleLinksOfRow(uint32_t rowId) { (void)rowId; }
    // The schedule linked to the row refreshes its open window.
    virtual void RefreshLinkedSchedule(uint32_t rowId) { (void)rowId; }
    // A template's accounts were placed anew; the template editor refills its list.
    virtual void OnTemplateRelinked(int which) { (void)which; }
    virtual CShareCounts GetShareCounts() { return {}; }
};

// The registered host (not owned); a host that does nothing without one. Returns the previous.
CStatementHost* SetStatementHost(CStatementHost* host);
CStatementHost& GetStatementHost();
