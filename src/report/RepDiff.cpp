/*
 * Builds a tree of rows that mirrors the template's headings, then walks it to write into the data
 * document. Compare has to run before ApplyTemplate, and m_selected is set on rows in between,
 * because a heading the data lacks is copied only when its row is selected. Headings the data has
 * go through MergeFound, which calls ApplySubHeadings, which calls MergeFound again a level down.
 * Rows own their sub-rows but merely point into the two documents, so both must outlive them.
 */
#include "report/RepDiff.h"

#include "report/ReportContext.h"

namespace {

// A null dataHeading makes the whole branch not found, since nothing below it can be looked up.
// The raw parent pointer holds because rows live on the heap and stay put when m_subRows grows.
std::unique_ptr<CRepDiffRub> MakeRow(CReportRub* templateHeading, CReportRub* dataHeading, CRepDiffRub* parent)
{
    auto row = std::make_unique<CRepDiffRub>();
    row->m_parent = parent;
    row->m_templateHeading = templateHeading;
    row->m_found = dataHeading != nullptr;
    row->m_templateOnly = !row->m_found;
    for (int i = 0; i < templateHeading->GetSubHeadingCount(); ++i) {
        CReportRub* sub = templateHeading->GetSubHeading(i);
        CReportRub* dataSub = dataHeading ? dataHeading->FindSubHeadingByName(sub->GetName()) : nullptr;
        row->m_subRows.push_back(MakeRow(sub, dataSub, row.get()));
    }
    return row;
}

// A copy of the template heading without its sub-headings, marked as data and changed.
std::unique_ptr<CReportRub> CopyForData(const CReportRub& templateHeading)
{
    auto copy = std::make_unique<CReportRub>(templateHeading, false, nullptr);
    copy->MarkAsData();
    copy->m_modified = 1;
    return copy;
}

// Inserts at the running position: unset means the front when there are entries, else the
// end; either way the next copy goes after this one, so that copies keep the template's order.
template <class Insert>
void InsertAtPosition(int& position, int count, Insert insert)
{
    // Both cases insert at 0, and the next copy goes to 1. With template A, B, C and data B: A
    // lands at 0, B is then found at 1 and sets the position to 2, and C lands at 2.
    if (position < 0) {
        insert(count > 0 ? 0 : count);
        position = 1;
        return;
    }
    insert(position <= count ? position : count);
    ++position;
}

template <class Test>
bool AnyInSubtree(const CRepDiffRub& row, Test test)
{
    if (row.m_templateHeading && test(*row.m_templateHeading))
        return true;
    for (const auto& sub : row.m_subRows)
        if (AnyInSubtree(*sub, test))
            return true;
    return false;
}

// A heading whose alternatives all pass settles its branch without a look at the sub-rows.
// Otherwise all sub-rows must pass in turn, and a leaf without alternatives counts as failed.
template <class Test>
bool EveryInTree(const CRepDiffRub& row, Test test)
{
    const CReportRub* heading = row.m_templateHeading;
    if (heading && heading->GetAlternativeCount() > 0) {
        bool all = true;
        for (int i = 0; i < heading->GetAlternativeCount(); ++i)
            all = all && test(*heading->GetAlternative(i));
        if (all)
            return true;
    }
    if (row.m_subRows.empty())
        return false;
    for (const auto& sub : row.m_subRows)
        if (sub && !EveryInTree(*sub, test))
            return false;
    return true;
}

const CReportAlt* AlternativeNamed(const CReportRub& heading, const char* name)
{
    for (const auto& alternative : heading.m_alternatives)
        if (alternative->HasName(name))
            return alternative.get();
    return nullptr;
}

} // namespace

// CountAll lets whole branches be skipped. With a first sub-row of size 3 and a second after it, n
// = 4 becomes 3 past this row and 0 past the first branch, which is the second sub-row itself.
CRepDiffRub* CRepDiffRub::GetSubRowAt(int n)
{
    if (n == 0)
        return this;
    --n;
    for (auto& sub : m_subRows) {
        const int size = sub->CountAll();
        if (n < size)
            return sub->GetSubRowAt(n);
        n -= size;
    }
    return nullptr;
}

int CRepDiffRub::CountAll() const
{
    int count = 1;
    for (const auto& sub : m_subRows)
        count += sub->CountAll();
    return count;
}

CRepDiffRub* CRepDiffRub::AddSubRow(std::unique_ptr<CRepDiffRub> row)
{
    row->m_parent = this;
    m_subRows.push_back(std::move(row));
    return m_subRows.back().get();
}

bool CRepDiffRub::HasXbrlAlternative() const
{
    return AnyInSubtree(*this, [](const CReportRub& h) { return h.HasXbrlAlternative(); });
}

bool CRepDiffRub::HasK2Alternative() const
{
    return AnyInSubtree(*this, [](const CReportRub& h) { return h.HasK2Alternative(); });
}

bool CRepDiffRub::IsXbrlExportOnly() const
{
    return EveryInTree(*this, [](const CReportAlt& a) { return a.m_xbrlAlternative && !a.m_noXbrlExport; });
}

bool CRepDiffRub::IsK2OnlyRow() const
{
    return EveryInTree(*this, [](const CReportAlt& a) { return a.m_k2Only != 0; });
}

void CRepDiffDoc::Compare(CReportDoc* templateDocument, CReportDoc* dataDocument)
{
    m_templateDocument = templateDocument;
    m_dataDocument = dataDocument;
    if (!templateDocument)
        return;
    // Rows are appended to what m_rows already holds, which is why Recompare clears first.
    // Headings that exist only in the data get no row.
    for (int i = 0; i < templateDocument->GetHeadingCount(); ++i) {
        CReportRub* heading = templateDocument->GetHeading(i);
        CReportRub* data = dataDocument ? dataDocument->FindByName(heading->GetName()) : nullptr;
        m_rows.push_back(MakeRow(heading, data, nullptr));
    }
}

void CRepDiffDoc::Recompare()
{
    Clear();
    Compare(m_templateDocument, m_dataDocument);
}

int CRepDiffDoc::GetRowCount() const
{
    int count = 0;
    for (const auto& row : m_rows)
        count += row->CountAll();
    return count;
}

CRepDiffRub* CRepDiffDoc::GetRowAt(int n)
{
    if (n < 0)
        return nullptr;
    for (auto& row : m_rows) {
        const int size = row->CountAll();
        if (n < size)
            return row->GetSubRowAt(n);
        n -= size;
    }
    return nullptr;
}

CRepDiffRub* CRepDiffDoc::AddRow(std::unique_ptr<CRepDiffRub> row)
{
    row->m_parent = nullptr;
    m_rows.push_back(std::move(row));
    return m_rows.back().get();
}

void CRepDiffDoc::MergeFound(CReportRub& templateHeading, CReportRub& dataHeading, CRepDiffRub& row)
{
    templateHeading.MergeAlternativesInto(dataHeading);
    if (dataHeading.m_helpText.IsEmpty() && !templateHeading.m_helpText.IsEmpty())
        dataHeading.m_helpText = templateHeading.m_helpText;
    ApplySubHeadings(dataHeading, row);
}

void CRepDiffDoc::ApplyTemplate()
{
    if (!m_dataDocument)
        return;
    int position = -1;
    for (auto& row : m_rows) {
        CReportRub* templateHeading = row->m_templateHeading;
        if (!row->m_found) {
            if (!row->m_selected)
                continue;
            auto copy = CopyForData(*templateHeading);
            // Taken before the copy is moved away, because the sub-headings still need it as their
            // target. Each of them is copied only if selected itself.
            CReportRub* added = copy.get();
            InsertAtPosition(position, m_dataDocument->GetHeadingCount(),
                             [&](int at) { m_dataDocument->InsertHeading(at, std::move(copy)); });
            ApplySubHeadings(*added, *row);
            continue;
        }
        // Looked up again by name, since copies inserted earlier shift the indexes. A heading that
        // has gone since the comparison is skipped with its sub-rows.
        const int index = m_dataDocument->IndexOfName(templateHeading->GetName());
        if (index < 0)
            continue;
        position = index + 1;
        MergeFound(*templateHeading, *m_dataDocument->GetHeading(index), *row);
    }
}

void CRepDiffDoc::ApplySubHeadings(CReportRub& dataHeading, CRepDiffRub& row)
{
    CReportContext& context = GetReportContext();
    int position = -1;
    for (auto& sub : row.m_subRows) {
        CReportRub* templateSub = sub->m_templateHeading;
        const bool shallow = templateSub->GetLevel() <= 2;
        if (!sub->m_found) {
            if (!sub->m_selected)
                continue;
            // During the insert command a sub-heading deeper than level 2 is copied only directly
            // below one of level 2 or less: level 3 below a level 2 passes, level 4 below that
            // level 3 is skipped with its whole branch.
            if (context.diffInsertCommandRunning && !shallow && !context.diffInsideShallowHeading)
                continue;
            auto copy = CopyForData(*templateSub);
            CReportRub* added = copy.get();
            context.diffLastAddedHeading = added;
            InsertAtPosition(position, dataHeading.GetSubHeadingCount(),
                             [&](int at) { dataHeading.InsertSubHeading(at, std::move(copy)); });
            // Restored after the recursion so that the next sibling is tested against its own
            // parent and not against this heading.
            const bool saved = context.diffInsideShallowHeading;
            context.diffInsideShallowHeading = shallow;
            ApplySubHeadings(*added, *sub);
            context.diffInsideShallowHeading = saved;
            continue;
        }
        const int index = dataHeading.IndexOfSubHeadingByName(templateSub->GetName());
        if (index < 0)
            continue;
        position = index + 1;
        const bool saved = context.diffInsideShallowHeading;
        context.diffInsideShallowHeading = shallow;
        MergeFound(*templateSub, *dataHeading.GetSubHeading(index), *sub);
        context.diffInsideShallowHeading = saved;
    }
}

void CReportRub::MergeAlternativesInto(CReportRub& dataHeading) const
{
    if (CReportAlt* chosen = dataHeading.GetChosenAlternativeIfAny()) {
        const CReportAlt* wording = AlternativeNamed(*this, chosen->GetName());
        // The data's alternative is deleted so that the loop below misses its name and adds the
        // template's wording. That loop compares names alone, so other alternatives the data has
        // keep their wording.
        if (wording && !wording->IsEqual(*chosen)) {
            dataHeading.DeleteAlternativeByName(chosen->GetName());
            chosen->MarkModified();
        }
    }
    for (const auto& alternative : m_alternatives)
        if (!AlternativeNamed(dataHeading, alternative->GetName()))
            dataHeading.AddAlternative(std::make_unique<CReportAlt>(*alternative));
}
