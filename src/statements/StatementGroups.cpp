/*
 * Builds heading rows from the closing's standard headings, holds them in the statement context,
 * and uses the first one to find which income-statement headings it stands for. The intervals of
 * that gross row go through FindReplacedRows, and SumReplacedRows turns a list of rows into
 * amounts and note numbers. Edits to the gross row live in the context until
 * StoreGrossRowInClosing copies them to the closing, so they must be stored before a rebuild. The
 * row lists hold plain pointers to template rows and are usable only as long as those rows exist.
 */
#include "statements/StatementGroups.h"

#include "statements/StatementContext.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "report/RepNotMan.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

enum : unsigned {
    IDS_GROSS_RESULT = 30100,
    IDS_GROSS_PROFIT_EN = 30101,
    IDS_GROSS_LOSS_EN = 30102,
};

std::unique_ptr<CBrRrMallNodeInfo> MakeStandardRow(const CStandardHeading& heading)
{
    auto row = std::make_unique<CBrRrMallNodeInfo>(1, heading.caption, BRRR_HEADING, 0u);
    row->m_EnglishName = heading.englishCaption;
    row->m_Intervals = heading.accountRanges;
    row->m_XbrlName = heading.xbrlName;
    return row;
}

// Field 0 or 1 of a tab-separated text.
CString TabField(const CString& text, int field)
{
    const int tab = text.Find('\t');
    if (field == 0)
        return tab < 0 ? text : text.Left(tab);
    return tab < 0 ? CString() : text.Mid(tab + 1);
}

} // namespace

// Replaces every row object, so a reference or pointer taken earlier from GetGrossRow or
// GetGroupRow must not be used afterwards. The closing needs a standard heading for each index of
// the rows.
void RebuildStandardRows()
{
    const CBokfData& data = GetBokfData();
    auto& rows = GetStatementContext().m_StandardRows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = MakeStandardRow(data.m_StandardHeadings[i]);
}

CBrRrMallNodeInfo& GetGrossRow()
{
    auto& rows = GetStatementContext().m_StandardRows;
    if (!rows[0])
        RebuildStandardRows();
    return *rows[0];
}

CBrRrMallNodeInfo* GetGroupRow(int group)
{
    auto& rows = GetStatementContext().m_StandardRows;
    // Index 0 is refused because it holds the gross row, which has its own accessor.
    if (group < 1 || group >= static_cast<int>(rows.size()))
        return nullptr;
    if (!rows[static_cast<size_t>(group)])
        RebuildStandardRows();
    return rows[static_cast<size_t>(group)].get();
}

bool StoreGrossRowInClosing()
{
    const CBrRrMallNodeInfo& row = GetGrossRow();
    CBokfData& data = GetBokfData();
    CStandardHeading& heading = data.m_StandardHeadings[0];
    // Only caption and intervals are compared, so a change to the English name alone is neither
    // stored nor marks the closing as modified.
    if (heading.caption == row.m_text && heading.accountRanges == row.m_Intervals)
        return false;
    heading.caption = row.m_text;
    heading.accountRanges = row.m_Intervals;
    data.SetModified(true);
    return true;
}

int FindReplacedRows(const char* intervals, std::vector<CBrRrMallNodeInfo*>& rows, bool includeAccountRows,
                     bool balanceSheet)
{
    rows.clear();
    // The range list reads "-" between the numbers of a range; template rows write "..".
    CString text = intervals ? intervals : "";
    // "3000..3999, 4010" becomes "3000-3999,4010" before it is parsed.
    text.Replace("..", "-");
    text.Remove(' ');
    std::vector<int> numbers;
    CKontoHanterare::ParseAccountRangeList(text, numbers);
    // One flag per number 0 to 9999 makes the test in the row loop a single lookup.
    std::vector<bool> wanted(10000, false);
    for (int n : numbers)
        if (n >= 0 && n < 10000)
            wanted[static_cast<size_t>(n)] = true;

    CKontoHanterare& chart = GetKontoHanterare();
    const CBrRrTreeNodePtrList& list = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
    CBrRrMallNodeInfo* heading = nullptr;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        // The heading is only remembered here. It enters the list when the first matching account
        // below it turns up, so headings without such an account stay out.
        if (row->m_kind == BRRR_HEADING) {
            heading = row;
            continue;
        }
        if (!row->IsAccountRow())
            continue;
        const int base = chart.GetMappingCode(row->m_text, row->m_BalanceCondition);
        // The range test must come first, since base is used as an index into the 10000 flags.
        if (base <= 0 || base >= 10000 || !wanted[static_cast<size_t>(base)])
            continue;
        if (heading)
            rows.push_back(heading);
        if (includeAccountRows)
            rows.push_back(row);
        // Clearing the heading keeps a second matching account below it from adding it again. With
        // account rows included, two matches under one heading give heading, account, account.
        heading = nullptr;
    }
    rows.shrink_to_fit();
    return static_cast<int>(rows.size()) - 1;
}

int BuildReplacedRows(std::vector<CBrRrMallNodeInfo*>& rows)
{
    return FindReplacedRows(GetGrossRow().m_Intervals, rows, false, false);
}

bool IsRowInList(const std::vector<CBrRrMallNodeInfo*>& rows, const CBrRrMallNodeInfo* row)
{
    if (!row)
        return false;
    // Rows are matched by id and not by address, so a different object with the same id counts as
    // present.
    return std::any_of(rows.begin(), rows.end(),
                       [row](const CBrRrMallNodeInfo* r) { return r && r->RowId() == row->RowId(); });
}

void SumReplacedRows(const std::vector<CBrRrMallNodeInfo*>& rows, CString& noteText, CNum2& current, CNum2& previous)
{
    current = CNum2();
    previous = CNum2();
    noteText.Empty();
    CReportCtrl* report = GetReportCtrl();
    // Notes are renumbered before any number is read. Without a report the amounts are still added
    // and the note text stays empty.
    CRepNotMan* notes = report ? &report->RenumberNotes() : nullptr;
    CString lastAdded;
    for (const CBrRrMallNodeInfo* row : rows) {
        if (!row)
            continue;
        if (!row->m_AmountCurrent.IsEmpty())
            current += row->m_AmountCurrent;
        if (!row->m_AmountPrevious.IsEmpty())
            previous += row->m_AmountPrevious;
        if (!notes)
            continue;
        const CString numbers = FormatNoteNumbers(notes->GetNoteNumbers(static_cast<int>(row->RowId())), true);
        // Only the number text added last is compared, and rows without notes do not reset it:
        // "2", none, "2" gives "2", while "2", "3", "2" gives "2, 3, 2".
        if (numbers.IsEmpty() || numbers == lastAdded)
            continue;
        if (!noteText.IsEmpty())
            noteText += ", ";
        noteText += numbers;
        lastAdded = numbers;
    }
}

CString GetGrossRowText(const CBrRrMallNodeInfo& row, bool profit, bool english)
{
    // In K2 the row's own texts are not read, and the Swedish wording is the same for profit and
    // loss.
    if (GetBokfData().m_Framework == FRAMEWORK_K2) {
        if (!english)
            return LoadResString(IDS_GROSS_RESULT);
        return LoadResString(profit ? IDS_GROSS_PROFIT_EN : IDS_GROSS_LOSS_EN);
    }
    return TabField(english ? row.m_EnglishName : row.m_text, profit ? 0 : 1);
}

CString JoinGrossRowTexts(const char* profit, const char* loss)
{
    CString p = profit ? profit : "";
    CString l = loss ? loss : "";
    // Tabs inside the texts would move the split that TabField makes: "A<TAB>B" and "C" are joined
    // as "A B<TAB>C", so field 0 is "A B" and field 1 is "C".
    p.Replace('\t', ' ');
    l.Replace('\t', ' ');
    CString joined;
    joined.Format("%s\t%s", static_cast<const char*>(p), static_cast<const char*>(l));
    return joined;
}
