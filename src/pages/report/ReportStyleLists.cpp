/*
 * Appends the entries of the report's style lists to combo boxes. The lists with a fixed table go
 * through AddAll, which keeps the table's order and puts the caller's extra last. FillFontCombo is
 * the one filler here that resets the combo first; the others add to whatever it already holds.
 * DescribeValueInCombo builds a combined text that can serve as such an entry.
 */
#include "pages/report/ReportStyleLists.h"

#include "platform/text/CodePage.h"
#include "ui/dialogs/PCombo.h"

#include <algorithm>

namespace {

enum : unsigned {
    IDS_CELL_TYPES = 64117,
};

const char* const kByColumnType = "Enligt kolumntyp";

void AddExtra(CPCombo& combo, const char* extra)
{
    if (extra && *extra)
        combo.AddString(extra);
}

template <size_t N>
void AddAll(CPCombo& combo, const char* const (&items)[N], const char* extra)
{
    for (const char* item : items)
        combo.AddString(item);
    AddExtra(combo, extra);
}

CString Entry(const CPCombo& combo, int index)
{
    CString text;
    combo.GetLBText(index, text);
    return text;
}

} // namespace

void FillFontCombo(CPCombo& combo, const char* extra)
{
    combo.ResetContent(true);
    for (const CString& name : ListScreenFontFamilies())
        combo.AddString(name);
    AddExtra(combo, extra);
}

void FillAlignmentCombo(CPCombo& combo, const char* extra)
{
    static const char* const kItems[] = {"Vänster", "Centrerad", "Höger"};
    AddAll(combo, kItems, extra);
    const CString byColumn(kByColumnType);
    // The scan runs after extra has been added and covers entries from before this call too. An
    // extra such as "Enligt kolumntyp (Vänster)" starts with the 16 characters of kByColumnType,
    // so the plain entry is then left out.
    for (int i = 0, n = combo.GetCount(); i < n; ++i) {
        const CString entry = Entry(combo, i);
        // The length test comes first so that the compared piece has the full 16 characters; a
        // shorter entry cannot match.
        if (entry.GetLength() >= byColumn.GetLength() &&
            CompareNoCase1252(entry.view().substr(0, byColumn.GetLength()), byColumn.view()) == 0)
            return;
    }
    combo.AddString(kByColumnType);
}

void FillCellTypeCombo(CPCombo& combo)
{
    combo.AddString("Standard (Enligt kolumn)");
    combo.AddTabbedList(IDS_CELL_TYPES);
}

void FillYesNoCombo(CPCombo& combo, const char* extra)
{
    static const char* const kItems[] = {"Ja", "Nej"};
    AddAll(combo, kItems, extra);
}

void FillFontSizeCombo(CPCombo& combo, const char* extra)
{
    static const char* const kItems[] = {"8", "9", "10", "11", "12", "14", "16", "18",
                                         "20", "22", "24", "26", "28", "36", "48", "72"};
    AddAll(combo, kItems, extra);
}

void FillColumnWidthCombo(CPCombo& combo, const char* extra)
{
    static const char* const kItems[] = {"30", "40", "50", "60", "70", "75", "80", "90", "100", "110",
                                         "120", "125", "130", "140", "150", "160", "170", "180", "190", "200"};
    AddAll(combo, kItems, extra);
}

void FillLineSpacingCombo(CPCombo& combo, const char* extra)
{
    static const char* const kItems[] = {"80", "90", "95", "100", "105", "110", "120"};
    AddAll(combo, kItems, extra);
}

CString DescribeValueInCombo(const char* first, const char* second, const char* compareWith, CPCombo* combo)
{
    // Null counts as empty. With "Arial", "Standard" and "Verdana" the result is "Arial
    // (Standard)"; with "Arial" as compareWith it is just "Standard", and the combo is left alone.
    const CString a(first ? first : ""), b(second ? second : ""), c(compareWith ? compareWith : "");
    if (a == c || a.IsEmpty() || b.IsEmpty())
        return b;
    const CString described = a + " (" + b + ")";
    if (combo) {
        bool present = false;
        for (int i = 0, n = combo->GetCount(); i < n && !present; ++i)
            present = Entry(*combo, i) == described;
        if (!present)
            combo->AddString(described);
    }
    return described;
}
