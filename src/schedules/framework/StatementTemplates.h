#pragma once

// The balance-sheet and income-statement templates as the schedules read them: two node lists
// whose row nodes carry a row id, an account-interval text and the asset-side flag, and whose
// account nodes (kind 2, one level below their row) carry a sign restriction. The template
// layer registers the source of the open closing's templates; without one there are none.

#include "schedules/framework/TreeNodeList.h"

enum : int {
    TEMPLATE_BALANCE_SHEET = 0,
    TEMPLATE_INCOME_STATEMENT = 1,
};

// Sign restrictions of an account node.
enum : int {
    SIGN_ANY = 0,
    SIGN_POSITIVE_ONLY = 1,
    SIGN_NEGATIVE_ONLY = 2,
};

class CMallNodeInfo : public CNodeInfo
{
public:
    using CNodeInfo::CNodeInfo;
    // Rows are found by their row id.
    bool MatchesKey(int key) const override { return key == m_rowId; }

    int m_rowId = -1;
    // "TILLGÅNGSIDA": the row is on the asset side.
    int m_assetSide = 0;
    // Comma-separated accounts and ranges "1510..1519".
    CString m_intervals;
    // Account nodes: the account and its sign restriction.
    int m_account = 0;
    int m_signRestriction = SIGN_ANY;
};

class CMallLista : public CTreeNodePtrList
{
public:
    // The row with the id; null when there is none.
    CMallNodeInfo* FindRow(int rowId) const { return static_cast<CMallNodeInfo*>(FindNode(rowId)); }
};

class CStatementTemplateSource
{
public:
    virtual ~CStatementTemplateSource() = default;
    // TEMPLATE_BALANCE_SHEET or TEMPLATE_INCOME_STATEMENT; null when there is none.
    virtual CMallLista* GetTemplate(int which) = 0;
    // A row's new text (the template editor also marks its template changed).
    virtual void SetRowText(CMallNodeInfo* row, const CString& text) { row->m_text = text; }
    // The chart of accounts changed as a whole (an import): accounts came, went or changed.
    virtual void OnChartChanged() {}
};

// The registered source (not owned; null: none). Returns the previous one.
CStatementTemplateSource* SetStatementTemplateSource(CStatementTemplateSource* source);
CMallLista* GetStatementTemplate(int which);
// Renames a statement row through the registered source.
void SetStatementRowText(CMallNodeInfo* row, const CString& text);
// Tells the registered source that the chart changed; nothing without one.
void NotifyStatementTemplatesChartChanged();

// True when the account lies in one of the text's accounts or ranges.
bool RowIntervalsContain(const char* intervals, int account);
// Rebuilds the account nodes: every account of the chart is placed, one level below, on each
// row of kind 0 or 1 whose intervals hold it.
void LinkAccountsToTemplateRows(CMallLista& list);
