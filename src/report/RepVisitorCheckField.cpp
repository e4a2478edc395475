/*
 * Finds which of a list of field names the report's texts refer to and marks the headings that use
 * them as changed. The searches share one helper that lowers an index, starting at -1 for none, to
 * the smallest matching name. The visitor searches the chosen alternative of headings that are
 * named and done, and after a hit goes on below with that name switched off. Its active flags and
 * their count change together and are restored on the way back up, so siblings meet the full set
 * again.
 */
#include "report/RepVisitorCheckField.h"

#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"

#include <cstring>
#include <utility>

namespace {
// Lowers best to the smallest listed active name that the text refers to.
void NoteFirstField(const CString& text, const std::vector<CString>& names, const std::vector<char>& active,
                    int& best)
{
    if (text.Find('#') < 0)
        return;
    ForEachPlaceholderKey(text, [&](const char* key, int length) {
        // Should the lists differ in length, names without a flag are left out.
        const int count = static_cast<int>(names.size() < active.size() ? names.size() : active.size());
        // Only names before the best one so far are tried, so the index can only fall. With names
        // A, B, C and a text using C and then A, it goes from -1 to 2 to 0.
        const int limit = best < 0 || best > count ? count : best;
        for (int i = 0; i < limit; ++i) {
            const CString& name = names[static_cast<size_t>(i)];
            // The key comes with its length, so lengths are compared before the bytes. The match
            // is exact, including case.
            if (active[static_cast<size_t>(i)] && name.GetLength() == length &&
                std::memcmp(name.GetString(), key, static_cast<size_t>(length)) == 0) {
                best = i;
                // Leaves the lambda for this key only; the next key may still lower the index.
                return;
            }
        }
    });
}

void NoteFirstFieldInTable(const CRepTabell& table, const std::vector<CString>& names,
                           const std::vector<char>& active, int& best)
{
    // The column headings count as well: the year columns show their year through a field.
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        const CRepTabellKol* column = table.GetColumn(c);
        NoteFirstField(column->m_swedishHeading, names, active, best);
        NoteFirstField(column->m_englishHeading, names, active, best);
    }
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        // Runs over the row's own cell count and passes over empty cell slots.
        for (int c = 0; c < row->GetCellCount(); ++c)
            if (const CRepTabellCell* cell = row->GetCell(c)) {
                NoteFirstField(cell->m_swedishText, names, active, best);
                NoteFirstField(cell->m_englishText, names, active, best);
            }
    }
}

std::vector<char> AllActive(const std::vector<CString>& names)
{
    return std::vector<char>(names.size(), 1);
}
} // namespace

int FirstFieldUsedInText(const CString& text, const std::vector<CString>& names, const std::vector<char>& active)
{
    int best = -1;
    NoteFirstField(text, names, active, best);
    return best;
}

int FirstFieldUsedInTable(const CRepTabell& table, const std::vector<CString>& names, const std::vector<char>& active)
{
    int best = -1;
    NoteFirstFieldInTable(table, names, active, best);
    return best;
}

bool TextUsesFields(const CRepText& text, const std::vector<CString>& names)
{
    // With every name active, the result only depends on whether some name is used, in either
    // language.
    const std::vector<char> active = AllActive(names);
    int best = -1;
    NoteFirstField(text.m_swedishText, names, active, best);
    NoteFirstField(text.m_englishText, names, active, best);
    return best >= 0;
}

bool TableUsesFields(const CRepTabell& table, const std::vector<CString>& names)
{
    return FirstFieldUsedInTable(table, names, AllActive(names)) >= 0;
}

// The flags and the count are built from m_names, since the parameter has been moved from. This
// needs m_names to be declared before them in the class.
CRepVisitorCheckField::CRepVisitorCheckField(std::vector<CString> names)
    : m_names(std::move(names)), m_active(AllActive(m_names)), m_activeCount(static_cast<int>(m_names.size()))
{
}

void CRepVisitorCheckField::VisitRub(CReportRub* heading)
{
    // A heading without a name or not yet done is not marked itself, but its sub-headings are
    // still searched.
    if (heading->GetName().IsEmpty() || !heading->IsDone()) {
        CRepVisitorAllData::VisitRub(heading);
        return;
    }
    // Selects the default alternative when none is chosen yet.
    CReportAlt* alternative = heading->GetChosenAlternative();
    if (!alternative) {
        CRepVisitorAllData::VisitRub(heading);
        return;
    }
    int first = -1;
    bool tableSeen = false;
    for (int i = 0; i < alternative->GetItemCount(); ++i) {
        CRepAltItem* item = alternative->GetItem(i);
        if (item->GetKind() == REPITEM_TABLE) {
            // Only the first table of the alternative is searched, whereas texts after it still
            // count.
            if (!tableSeen)
                NoteFirstFieldInTable(*static_cast<CRepTabell*>(item), m_names, m_active, first);
            tableSeen = true;
        } else {
            const auto* text = static_cast<CRepText*>(item);
            NoteFirstField(text->m_swedishText, m_names, m_active, first);
            NoteFirstField(text->m_englishText, m_names, m_active, first);
        }
        // Index 0 is the lowest possible, so the remaining items cannot change the result.
        if (first == 0)
            break;
    }
    if (first < 0) {
        CRepVisitorAllData::VisitRub(heading);
        return;
    }
    heading->SetChanged();
    // One walk per name would stop here for this name only; the sub-headings still meet the
    // others.
    if (m_activeCount <= 1)
        return;
    // Switches the name off for this branch only. With names X and Y and a heading that uses X,
    // the sub-headings are searched for Y alone. The flag must be set again before returning, or
    // the following siblings would miss X.
    m_active[static_cast<size_t>(first)] = 0;
    --m_activeCount;
    // Goes straight to the sub-headings, as the alternative has been searched above.
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        VisitRub(heading->GetSubHeading(i));
    m_active[static_cast<size_t>(first)] = 1;
    ++m_activeCount;
}

void RefreshReportField(const char* name)
{
    RefreshReportField(std::vector<CString>{CString(name)});
}

void RefreshReportField(const std::vector<CString>& names)
{
    CReportCtrl* ctrl = GetReportCtrl();
    // Without names, a controller or a data document there is nothing to mark, and the call does
    // nothing.
    if (names.empty() || !ctrl || !ctrl->GetDataDocument())
        return;
    CRepVisitorCheckField visitor(names);
    visitor.VisitDoc(ctrl->GetDataDocument());
}
