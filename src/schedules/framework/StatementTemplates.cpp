/*
 * Keeps one process-wide pointer to the template source and passes template requests, row renames
 * and chart changes on to it; without a source, requests give null and renames go straight into
 * the row. The rest turns the interval text of a row into account nodes.
 * LinkAccountsToTemplateRows walks the rows and the chart, asks RowIntervalsContain about each
 * pair, and inserts a node below the row for a match. The source is not owned here, so whoever
 * registers it has to take it out again before destroying it.
 */
#include "schedules/framework/StatementTemplates.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "values/StrFormat.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Returns the static pointer by reference, so that the setter can assign through the same function
// the readers use.
CStatementTemplateSource*& Source()
{
    static CStatementTemplateSource* source = nullptr;
    return source;
}

// The number of a four-digit element; -1 for one that is not a number.
int ElementNumber(const std::string& text)
{
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    if (a == std::string::npos)
        return -1;
    const std::string digits = text.substr(a, b - a + 1);
    // At most nine digits pass, so the largest value, 999999999, fits in an int. A sign, a letter
    // or a space between digits gives -1.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(digits.c_str());
}

} // namespace

CStatementTemplateSource* SetStatementTemplateSource(CStatementTemplateSource* source)
{
    CStatementTemplateSource* previous = Source();
    Source() = source;
    return previous;
}

CMallLista* GetStatementTemplate(int which)
{
    return Source() ? Source()->GetTemplate(which) : nullptr;
}

void NotifyStatementTemplatesChartChanged()
{
    if (Source())
        Source()->OnChartChanged();
}

void SetStatementRowText(CMallNodeInfo* row, const CString& text)
{
    if (!row)
        return;
    if (Source())
        Source()->SetRowText(row, text);
    else
        row->m_text = text;
}

bool RowIntervalsContain(const char* intervals, int account)
{
    if (!intervals)
        return false;
    const int base = BaseAccountNumber(account);
    const std::string all(intervals);
    size_t start = 0;
    // The text is cut at the commas. After the last element start becomes size + 1, which ends the
    // loop; an empty text still gives one pass with an empty element.
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string element = all.substr(start, end - start);
        const size_t range = element.find("..");
        if (range == std::string::npos) {
            if (ElementNumber(element) == base)
                return true;
        } else {
            const int low = ElementNumber(element.substr(0, range));
            const int high = ElementNumber(element.substr(range + 2));
            // Both ends belong to the range: "1510..1519" holds 1510 and 1519. A range with a
            // missing end, such as "1510..", or with its ends reversed matches nothing.
            if (low >= 0 && high >= 0 && base >= low && base <= high)
                return true;
        }
        start = end + 1;
    }
    return false;
}

void LinkAccountsToTemplateRows(CMallLista& list)
{
    // Account nodes out first.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        // Walking backwards keeps the indexes still to be visited valid while nodes are removed.
        CNodeInfo* node = list.GetAt(i);
        if (node->m_kind == TREEKIND_DOCUMENT)
            list.RemoveNode(node);
    }
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* row = static_cast<CMallNodeInfo*>(list.GetAt(i));
        if ((row->m_kind != 0 && row->m_kind != 1) || row->m_intervals.IsEmpty())
            continue;
        CNodeInfo* after = row;
        for (int a = 0; a < chart.GetAccountCount(); ++a) {
            const int number = chart.GetAccountAt(a)->m_Number;
            if (!RowIntervalsContain(row->m_intervals, number))
                continue;
            auto node = std::make_unique<CMallNodeInfo>(row->m_level + 1,
                                                        StrFormat("%d %s", number, chart.GetAccountName(number)),
                                                        TREEKIND_DOCUMENT, 0, list.GetNextId());
            node->m_account = number;
            CNodeInfo* placed = node.get();
            // The row pointer stays good across the insertion, since the list moves its owning
            // pointers and not the nodes themselves.
            list.InsertAfter(std::move(node), after);
            // Each node goes after the one before it, which keeps the order of the chart, and i
            // steps over it. A row at index 4 with three accounts gets nodes at 5, 6 and 7; i ends
            // at 7 and the loop goes on at 8.
            after = placed;
            ++i;
        }
    }
}
