/*
 * Changes a data document in place, either by one conversion step per call of RunReportConversion
 * or by the year roll of CRepVisitorConvertYear2. Both work as visitors that go through headings,
 * alternatives and tables and mark what they change as modified where they write to fields
 * directly. The first two steps turn column placeholders and known table names into year keys, and
 * the year roll finds its columns by such keys. The document id steps belong in order: ids by
 * heading name first, then own ids for the notes still without one.
 */
#include "report/RepConvert.h"

#include "data/OpenClosing.h"
#include "platform/os/FileSystem.h"
#include "report/RepFormula.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/RepTranslate.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_CANNOT_READ_TABLE = 63432,
};

// The conversion table is a few kilobytes; anything far larger is no such table.
constexpr uint64_t kMaxDocIdTableBytes = 4u * 1024 * 1024;

// The whole heading must match, so a placeholder with other text around it does not count. The
// list must end with nullptr.
bool IsPlaceholder(const CString& heading, const char* const* names)
{
    for (const char* const* n = names; *n; ++n)
        if (CompareNoCaseSv(heading, *n) == 0)
            return true;
    return false;
}

const char* const kCurrentYear[] = {"#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#", nullptr};
const char* const kPreviousYear[] = {"#FGÅR#", "#FGÅRRR#", "#FGÅRBR#", nullptr};

struct SpecialTable
{
    const char* alternative;
    const char* keys;
};

// One key per column, split at the tabs. The leading tab makes the first key empty, which leaves
// the row name column without a year: "\tAktuellt\tFöregående" describes three columns.
const SpecialTable kSpecialTables[] = {
    {"Ekonomisk översikt", "\tAktuellt\tFöregående\tFFöregående\tFFFöregående\tFFFFöregående"},
    {"Medelantalet anställda, tabell", "\tAktuellt\tAktuellt\tFöregående\tFöregående"},
    {"Medelantalet anställda, nystartat bolag", "\tAktuellt\tFöregående"},
    {"Justering för poster som inte ingår i kassaflödet mm", "\tAktuellt\tFöregående"},
    {"Transaktioner som inte medför betalning", "\tAktuellt\tFöregående"},
    {"Kassaflöden i löpande verksamhet per rörelsegren", "\tAktuellt\tFöregående"},
    {"Förvärv av dotterföretag och andra affärsenheter", "\tAktuellt\tFöregående"},
    {"Avyttring av dotterföretag och andra affärsenheter", "\tAktuellt\tFöregående"},
    {"Operativt kassaflöde", "\tAktuellt\tFöregående"},
    {"Nettolåneskuldens förändring", "\tAktuellt\tFöregående"},
    {"Likvida medel", "\tAktuellt\tFöregående"},
    {"Noterade andelar", "\tAktuellt\tAktuellt"},
    {"Kortfristiga placeringar", "\tAktuellt\tAktuellt"},
    {"Övriga ställda panter och säkerheter", "\tAktuellt\tFöregående"},
    {"Övriga ställda panter och säkerheter, inga", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, med koncern- o intresseföretag", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, utan koncern- o intresseföretag", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser, inga", "\tAktuellt\tFöregående"},
    {"Ansvarsförbindelser enl SRF", "\tAktuellt\tFöregående"},
};

bool IsNumericColumnType(int type)
{
    switch (type) {
    case REPCOL_TAL:
    case REPCOL_TALSUMMA:
    case REPCOL_BELOPP:
    case REPCOL_BELOPPSUMMA:
    case REPCOL_TAL0:
    case REPCOL_TAL1:
    case REPCOL_TAL2:
        return true;
    default:
        return false;
    }
}

// One '#' anywhere is enough, so a text that mixes a placeholder with figures also counts as
// holding one.
bool HoldsPlaceholder(const CString& text)
{
    return text.Find('#') >= 0;
}

// Indexed by the negated year offset: 0 is the current year, 4 the oldest.
const char* const kYearTexts[] = {"Aktuellt", "Föregående", "FFöregående", "FFFöregående", "FFFFöregående"};

} // namespace

// ---- step 1 ------------------------------------------------------------------------------------

void CRepVisitorUpdateVersionAktAR2AR::VisitRub(CReportRub* heading)
{
    CRepVisitorAllData::VisitRub(heading);
    // The remembered positions pass from table to table under a heading; resetting them here keeps
    // them from reaching the tables of the next one.
    m_currentColumn = m_previousColumn = m_columnCount = -1;
}

void CRepVisitorUpdateVersionAktAR2AR::VisitTable(CRepTabell* table)
{
    const int n = table->GetColumnCount();
    // A table with no headings at all takes over the year columns of an earlier table with the
    // same column count. After a table headed "", #AKTÅR#, #FGÅR#, a three-column table with empty
    // headings gets Aktuellt on column 1 and Föregående on column 2.
    if ((m_currentColumn >= 0 || m_previousColumn >= 0) && n == m_columnCount) {
        bool allEmpty = true;
        for (int i = 0; i < n; ++i)
            allEmpty = allEmpty && table->GetColumn(i)->m_swedishHeading.IsEmpty();
        if (allEmpty) {
            if (m_currentColumn >= 0)
                table->SetColumnYearKey(m_currentColumn, "Aktuellt");
            if (m_previousColumn >= 0)
                table->SetColumnYearKey(m_previousColumn, "Föregående");
        }
    }
    for (int i = 0; i < n; ++i) {
        const CString& heading = table->GetColumn(i)->m_swedishHeading;
        if (IsPlaceholder(heading, kCurrentYear)) {
            table->SetColumnYearKey(i, "Aktuellt");
            m_currentColumn = i;
            m_columnCount = n;
        } else if (IsPlaceholder(heading, kPreviousYear)) {
            table->SetColumnYearKey(i, "Föregående");
            m_previousColumn = i;
            m_columnCount = n;
        }
    }
}

// ---- step 2 ------------------------------------------------------------------------------------

CRepVisitorUpdateVersionAktAR2ARSPECIAL::CRepVisitorUpdateVersionAktAR2ARSPECIAL()
{
    for (const SpecialTable& t : kSpecialTables) {
        CStringArray fields;
        SplitString(t.keys, fields, '\t', true);
        std::vector<CString>& keys = m_yearKeyTable[t.alternative];
        keys.assign(fields.begin(), fields.end());
    }
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitAlt(CReportAlt* alternative)
{
    auto found = m_yearKeyTable.find(alternative->GetName());
    // Alternatives not in the list are not descended into, so their tables keep the keys they
    // have.
    if (found == m_yearKeyTable.end())
        return;
    m_activeList = &found->second;
    CRepVisitorAllData::VisitAlt(alternative);
    m_activeList = nullptr;
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitTable(CRepTabell* table)
{
    // The column count must equal the number of keys, since a table with columns added or removed
    // could get a key on the wrong one. A "Likvida medel" table with four columns is left alone.
    if (!m_activeList || static_cast<int>(m_activeList->size()) != table->GetColumnCount())
        return;
    for (int i = 0; i < table->GetColumnCount(); ++i)
        if (!(*m_activeList)[static_cast<size_t>(i)].IsEmpty())
            table->SetColumnYearKey(i, (*m_activeList)[static_cast<size_t>(i)]);
}

// ---- step 4 ------------------------------------------------------------------------------------

CRepVisitorConvertDocId::CRepVisitorConvertDocId(const char* path)
{
    LoadTable(path);
}

bool CRepVisitorConvertDocId::LoadTable(const char* path)
{
    m_fileName = path;
    // Emptied before the read, so after a failed read no heading finds an id and the visit changes
    // none.
    m_table.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxDocIdTableBytes)) {
        CString text;
        text.Format(LoadResString(IDS_CANNOT_READ_TABLE), path);
        PMessageBoxWarning(text, "OK", 1, -1);
        return false;
    }
    ReadTable(bytes);
    return !m_table.empty();
}

void CRepVisitorConvertDocId::ReadTable(const std::string& bytes)
{
    // The table is in the PC8 code page: the reader converts each line.
    CSieFile file(false);
    file.OpenBytes(bytes);
    CString line;
    while (file.ReadLine(line)) {
        // Other line types are skipped. Field 1 is the id and field 3 the heading name; when a
        // name occurs twice, the later line wins.
        if (CompareNoCaseSv(CSieFile::GetField(line, 0), "#ID") != 0)
            continue;
        const CString id = CSieFile::GetField(line, 1);
        CString name = CSieFile::GetField(line, 3);
        name.Trim();
        if (!id.IsEmpty() && !name.IsEmpty())
            m_table[name] = id;
    }
}

void CRepVisitorConvertDocId::VisitCtrl(CReportCtrl* ctrl)
{
    m_ctrl = ctrl;
    if (ctrl && ctrl->GetDataDocument())
        VisitDoc(ctrl->GetDataDocument());
}

void CRepVisitorConvertDocId::VisitRub(CReportRub* heading)
{
    CString name = heading->GetName();
    // Trimmed like the names in the table, or the lookup would miss. A hit replaces an id the
    // heading already has; without a hit the id stays.
    name.Trim();
    if (!name.IsEmpty()) {
        auto found = m_table.find(name);
        if (found != m_table.end())
            heading->SetDocumentId(found->second);
    }
    CRepVisitorAllData::VisitRub(heading);
}

// ---- step 5 ------------------------------------------------------------------------------------

void CRepVisitorConvertDocId2::VisitCtrl(CReportCtrl* ctrl)
{
    // AssignOwnDocumentId is given this controller, so the visitor has to be started here and not
    // with VisitDoc.
    m_ctrl = ctrl;
    if (ctrl && ctrl->GetDataDocument())
        VisitDoc(ctrl->GetDataDocument());
}

void CRepVisitorConvertDocId2::VisitRub(CReportRub* heading)
{
    // Only an empty id is filled, so ids from the conversion table stand.
    if (heading->GetDocumentId().IsEmpty() && heading->m_numberedNote)
        AssignOwnDocumentId(m_ctrl, heading);
    CRepVisitorAllData::VisitRub(heading);
}

// ---- step 7 ------------------------------------------------------------------------------------

void CRepVisitorUpdateVersion2NewKolBredd::VisitTable(CRepTabell* table)
{
    long sum = 0;
    for (int i = 0; i < table->GetColumnCount(); ++i) {
        CRepTabellKol* column = table->GetColumn(i);
        if (IsNumericColumnType(column->m_type) && column->m_width == 15) {
            column->m_width = 17;
            column->SetModified();
            table->SetModified();
        }
        sum += column->m_width;
    }
    if (sum <= 100)
        return;
    // The whole excess comes off the first column wider than it. Widths 40, 15, 15, 15, 15 with
    // four numeric columns become 40 and four times 17, in all 108; the excess of 8 brings the
    // first column to 32 and the sum to 100. When no column is wider than the excess, the widths
    // stay as they are.
    const long excess = sum - 100;
    for (int i = 0; i < table->GetColumnCount(); ++i) {
        CRepTabellKol* column = table->GetColumn(i);
        if (column->m_width > excess) {
            column->m_width = static_cast<int>(column->m_width - excess);
            column->SetModified();
            table->SetModified();
            return;
        }
    }
}

// ---- the year roll -----------------------------------------------------------------------------

CRepVisitorConvertYear2::CRepVisitorConvertYear2()
{
    // MoveYearColumn expands placeholders from these balances and the controller's fields, so both
    // are prepared once before the first table.
    m_accounts.Fill();
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->RefreshFieldValues();
}

void CRepVisitorConvertYear2::VisitRub(CReportRub* heading)
{
    if (heading->m_status != 0) {
        heading->m_status = 0;
        heading->SetModified();
    }
    CRepVisitorAllData::VisitRub(heading);
}

void CRepVisitorConvertYear2::VisitTable(CRepTabell* table)
{
    // This goes first so that the shift moves the texts meant for next year, not pairs still
    // joined by "//".
    TakeNextYearValues(*table);
    ShiftYearColumns(*table);
}

void CRepVisitorConvertYear2::TakeNextYearValues(CRepTabell& table)
{
    for (auto& row : table.m_rows)
        for (auto& cell : row->m_cells) {
            // The text after the first "//" replaces the whole cell: "2023 // 2024" becomes
            // "2024". With nothing after the slashes the cell is left unchanged.
            const int at = cell->m_swedishText.Find("//");
            if (at < 0)
                continue;
            CString next = cell->m_swedishText.Mid(at + 2);
            next.TrimLeft();
            if (!next.IsEmpty()) {
                cell->m_swedishText = next;
                table.SetModified();
            }
        }
}

int CRepVisitorConvertYear2::FindYearColumn(const CRepTabell& table, int offset, int index)
{
    if (offset > 0 || offset < -4)
        return -1;
    for (int i = 0; i < table.GetColumnCount(); ++i) {
        CString key = table.GetColumn(i)->m_yearKey;
        key.Trim();
        // The index counts down only on a matching key. With the keys "", Aktuellt, Aktuellt,
        // Föregående, offset 0 and index 1 give column 2.
        if (key == kYearTexts[-offset] && index-- == 0)
            return i;
    }
    return -1;
}

void CRepVisitorConvertYear2::ShiftYearColumns(CRepTabell& table)
{
    // The oldest years move first, so each column has been copied on before it is overwritten;
    // starting with the current year would carry its values through all the older columns. The
    // n-th column of a year goes to the n-th of the year before, and columns without a counterpart
    // do not move.
    for (int from = -3; from <= 0; ++from)
        for (int n = 0;; ++n) {
            const int source = FindYearColumn(table, from, n);
            const int target = FindYearColumn(table, from - 1, n);
            if (source < 0 || target < 0)
                break;
            MoveYearColumn(table, source, target);
        }
    // With no column for either of the two preceding years, the current figures have nowhere to go
    // and are cleared instead.
    if (FindYearColumn(table, 0, 0) >= 0 && FindYearColumn(table, -1, 0) < 0 && FindYearColumn(table, -2, 0) < 0)
        ClearCurrentYearValues(table);
    // For these periods plain numbers go from every column but the first, whatever its year key.
    // Texts that do not parse as a number stay.
    if (table.m_xbrlPeriod == "0" || table.m_xbrlPeriod == "-1") {
        for (auto& row : table.m_rows)
            for (size_t j = 1; j < row->m_cells.size(); ++j) {
                CRepTabellCell& cell = *row->m_cells[j];
                CNum number;
                if (!cell.m_swedishText.IsEmpty() && number.ParseText(cell.m_swedishText)) {
                    cell.m_swedishText.Empty();
                    table.SetModified();
                }
            }
    }
}

void CRepVisitorConvertYear2::MoveYearColumn(CRepTabell& table, int source, int target)
{
    if (source == target)
        return;
    CReportCtrl* ctrl = GetReportCtrl();
    const CArFieldMan* fields = ctrl ? &ctrl->m_fieldMan : nullptr;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        CRepTabellCell* from = table.GetCell(source, r);
        CRepTabellCell* to = table.GetCell(target, r);
        if (!from || !to || (from->m_swedishText.IsEmpty() && to->m_swedishText.IsEmpty()))
            continue;
        const bool fromHolds = HoldsPlaceholder(from->m_swedishText);
        const bool toHolds = HoldsPlaceholder(to->m_swedishText);
        // The placeholder's value is fixed as text in the older column, while the source keeps the
        // placeholder and so can give the new year's value. Cells of the two text types keep the
        // expanded text; others are evaluated to a figure.
        if (fromHolds && !toHolds) {
            CString value(from->m_swedishText), two;
            ExpandPlaceholdersEx(m_rows, m_accounts, fields, value, two, false);
            const int type = table.GetCellType(source, r);
            if (type != REPCOL_TEXT && type != REPCOL_TALTEXT)
                value = EvaluateFormulaText(value);
            // A zero result is stored as an empty cell.
            to->m_swedishText = value == "0" ? CString() : value;
        } else if (!fromHolds && !toHolds) {
            // Typed values are moved, not copied, which leaves the source free for the new year.
            // An empty source also empties the target, so an older figure does not stay under the
            // wrong year.
            to->m_swedishText = from->m_swedishText;
            from->m_swedishText.Empty();
        } else {
            // A target with its own placeholder is not overwritten, and the source keeps its text.
            continue;
        }
        table.SetModified();
    }
}

void CRepVisitorConvertYear2::ClearCurrentYearValues(CRepTabell& table)
{
    for (int n = 0;; ++n) {
        const int column = FindYearColumn(table, 0, n);
        if (column < 0)
            return;
        for (int r = 0; r < table.GetRowCount(); ++r) {
            CRepTabellCell* cell = table.GetCell(column, r);
            // Placeholders stay, as they are not figures typed for the old year.
            if (cell && !cell->m_swedishText.IsEmpty() && !HoldsPlaceholder(cell->m_swedishText)) {
                cell->m_swedishText.Empty();
                table.SetModified();
            }
        }
    }
}

// ---- the open's steps --------------------------------------------------------------------------

void RunReportConversion(CReportCtrl& ctrl, int step)
{
    CReportDoc* doc = ctrl.GetDataDocument();
    if (!doc)
        return;
    switch (step) {
    case REPCONV_CURRENT_YEAR_TEXTS: {
        CRepVisitorUpdateVersionAktAR2AR visitor;
        visitor.VisitDoc(doc);
        break;
    }
    case REPCONV_CURRENT_YEAR_TEXTS_SPECIAL: {
        CRepVisitorUpdateVersionAktAR2ARSPECIAL visitor;
        visitor.VisitDoc(doc);
        break;
    }
    case REPCONV_DOCUMENT_IDS: {
        // The constructor reads the table and shows the warning if that fails; the visit then runs
        // with an empty table.
        CRepVisitorConvertDocId visitor(GetTemplateFilePath("ARKONVID.MAL"));
        visitor.VisitCtrl(&ctrl);
        break;
    }
    case REPCONV_DOCUMENT_IDS2: {
        CRepVisitorConvertDocId2 visitor;
        visitor.VisitCtrl(&ctrl);
        break;
    }
    case REPCONV_VERSION_STEP:
        ApplyTranslationFile(ctrl, false);
        break;
    case REPCONV_COLUMN_WIDTHS: {
        CRepVisitorUpdateVersion2NewKolBredd visitor;
        visitor.VisitDoc(doc);
        break;
    }
    // An unknown step leaves the document unchanged.
    default:
        break;
    }
}
