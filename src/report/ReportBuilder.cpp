/*
 * Turns the stream of parser events into a tree of headings, alternatives, texts, tables, rows and
 * cells. Control starts in ParseReportFile or ParseReportBytes, which refuse oversized input and
 * run a parser that calls the builder. Each Add call creates an element, hands its ownership to
 * the element above it and keeps a raw pointer as the current position, where the next events
 * attach. The file type has to arrive before the elements, because it decides how they are marked,
 * stored and read.
 */
#include "report/ReportBuilder.h"

#include "data/BokfData.h"
#include "data/ClosingSection.h"
#include "platform/os/FileSystem.h"
#include "report/ReportContext.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cstdio>

CReportBuilder::CReportBuilder()
{
    Reset(0);
}

CReportBuilder::~CReportBuilder() = default;

// Drops the tree together with the raw pointers into it, so no later event can attach to a freed
// element. With flag 2 the mode becomes 0, and note definitions are then read as row names even in
// a data file.
void CReportBuilder::Reset(int flags)
{
    m_document.reset();
    m_currentHeading = nullptr;
    m_currentAlternative = nullptr;
    m_currentTable = nullptr;
    m_currentRow = nullptr;
    m_fieldTab = nullptr;
    for (CReportRub*& entry : m_levelStack)
        entry = nullptr;
    m_mode = (flags & 2) ? 0 : 1;
    m_previousLevel = 0;
    m_depth = 0;
    m_fileType = -1;
    m_k1Seen = m_k2Seen = m_k3Seen = 0;
    m_unused.reset();
}

// Releases the document before Reset, which would otherwise delete it. Reset also clears the file
// type, the K1 to K3 marks and the import mode, so a caller that needs those values reads them
// before taking the document.
std::unique_ptr<CReportDoc> CReportBuilder::TakeDocument()
{
    std::unique_ptr<CReportDoc> doc(m_document.release());
    Reset(0);
    return doc;
}

// Creates a document without a file name when an event arrives before BeginDocument, so the
// setters and AddHeading need no null check.
CReportDoc& CReportBuilder::Document()
{
    if (!m_document)
        m_document = std::make_unique<CReportDoc>();
    return *m_document;
}

// Replaces the document but leaves the level stack and the current pointers alone. A builder that
// has already read a file must therefore go through Reset or TakeDocument first, or they would
// still point into the old tree.
void CReportBuilder::BeginDocument(const char* fileName)
{
    m_document = std::make_unique<CReportDoc>(fileName);
}

void CReportBuilder::SetFormatVersion(const char* version)
{
    Document().m_formatVersion = version;
}

void CReportBuilder::SetFileType(int type, const char* customerNumber, const char* closingName)
{
    m_fileType = type;
    // The customer number and the closing name are kept for data files only; for other types the
    // two arguments are ignored.
    if (type == REPFILE_DATA) {
        Document().MarkAsData();
        Document().m_customerNumber = customerNumber;
        Document().m_closingName = closingName;
    }
}

void CReportBuilder::SetPageFooter(const char* text)
{
    Document().SetPageFooter(text);
}

void CReportBuilder::SetPageHeader(const char* text)
{
    Document().SetPageHeader(text);
}

void CReportBuilder::SetCoverPage(const char* left, const char* right)
{
    Document().SetCoverPage(left, right);
}

// Fills only the options that are still -1, so a value given in the file wins over the name. For
// example, "Fastställelseintyg" with header -1, number 1 and start -1 ends as 1, 1, 1: the table's
// 0 for the number is not used.
void CReportBuilder::SetDefaultPageOptions(CReportRub& heading)
{
    struct Defaults
    {
        const char* name;
        int header, number, start;
    };
    static const Defaults kByName[] = {
        {"Försättsblad", 0, 0, 1},
        {"Fastställelseintyg", 1, 0, 1},
        {"Bolagsstämmoprotokoll", 1, 1, 1},
        {"Revisionsberättelse", 0, 0, 1},
    };
    // Used for a name outside the table: header and number shown, numbering not restarted. The
    // names are compared without regard to case.
    Defaults d{"", 1, 1, 0};
    for (const Defaults& entry : kByName)
        if (CompareNoCaseSv(heading.GetName(), entry.name) == 0)
            d = entry;
    if (heading.m_showPageHeader == -1)
        heading.m_showPageHeader = d.header;
    if (heading.m_showPageNumber == -1)
        heading.m_showPageNumber = d.number;
    if (heading.m_restartPageNumbers == -1)
        heading.m_restartPageNumbers = d.start;
}

// Works in three stages: settle the name, turn the file's level into a depth in the tree, then
// fill the heading and attach it. Level and depth differ when the file skips levels: levels 1 and
// 5 give depths 1 and 2.
void CReportBuilder::AddHeading(const char* name, const char* text, int level, int hasNoteDefinition,
                                const char* noteDefinition, int newPage, const char* defaultCondition, int hasDefault,
                                const char* font, int size, int bold, int italic, int underline, const char* placement,
                                int showPageHeader, int showPageNumber, int startPageNumbering, const char* documentId,
                                int linkAlternativeIndex, int linkRowLevel, int status, int k2Default,
                                int k2Mandatory, int k2Locked, const char* k2Name, const char* k2Text, int lineNumber)
{
    CString headingName = k2Name && *k2Name ? k2Name : name;
    // Closings of format versions below 76 kept the income-statement form in the report.
    CClosingFileState& state = GetClosingFileState();
    // m_currentHeading is still the heading before this one, so the first heading of a file is not
    // converted. A match stores form 0, 1 or 2 in the closing's data and gives the heading the
    // plain name. Clearing the flag then leaves the names of the headings that follow as they are.
    if (state.olderThan76 && m_currentHeading && m_currentHeading->m_data) {
        int form = -1;
        if (CompareNoCaseSv(headingName, "Resultaträkning") == 0)
            form = 0;
        else if (CompareNoCaseSv(headingName, "Resultaträkning, funktionsindelad") == 0)
            form = 1;
        else if (CompareNoCaseSv(headingName, "Förkortad resultaträkning") == 0)
            form = 2;
        if (form >= 0) {
            if (form > 0)
                headingName = "Resultaträkning";
            GetBokfData().m_IncomeStatementForm.SetValue(form);
            state.olderThan76 = false;
        }
    }

    // The clamp keeps the depth, which is held at or below the level, inside m_levelStack. Index 0
    // of the stack is unused.
    if (level < 1)
        level = 1;
    if (level > kMaxHeadingLevel)
        level = kMaxHeadingLevel;
    // A deeper level goes down one step however large the jump, a higher one goes to the depth of
    // its own number, and an equal one stays as a sibling.
    if (level > m_previousLevel)
        ++m_depth;
    else if (level < m_previousLevel)
        m_depth = level;
    m_previousLevel = level;
    if (m_depth > level)
        m_depth = level;
    if (m_depth < 1)
        m_depth = 1;
    // A jump past an empty stack entry: the nearest heading above with a lower level.
    if (m_depth > 1 && !m_levelStack[m_depth - 1]) {
        int parentDepth = 0;
        for (int d = m_depth - 1; d >= 1; --d)
            if (m_levelStack[d] && m_levelStack[d]->GetLevel() < level) {
                parentDepth = d;
                break;
            }
        m_depth = parentDepth + 1;
    }

    auto heading = std::make_unique<CReportRub>(headingName);
    CString shown = k2Text && *k2Text ? k2Text : text;
    // The file writes a line break as a backslash followed by n; it becomes CR LF before the text
    // is stored.
    shown.Replace("\\n", "\r\n");
    heading->SetBilingualText(shown);
    heading->m_numberedNote = hasNoteDefinition;
    heading->m_level = level;
    heading->m_pageBreak = newPage;
    heading->m_fontName = font;
    heading->m_fontSize = size;
    heading->m_bold = bold;
    heading->m_italic = italic;
    heading->m_underline = underline;
    heading->m_textPlacement = placement;
    heading->m_showPageHeader = showPageHeader;
    heading->m_showPageNumber = showPageNumber;
    heading->m_restartPageNumbers = startPageNumbering;
    heading->m_documentId = documentId;
    heading->m_linkAlternativeIndex = linkAlternativeIndex;
    heading->m_linkRowLevel = linkRowLevel;
    heading->m_status = status;
    heading->m_k2Default = static_cast<unsigned char>(k2Default != 0);
    heading->m_k2Obligatory = static_cast<unsigned char>(k2Mandatory != 0);
    heading->m_k2Locked = static_cast<unsigned char>(k2Locked != 0);
    heading->m_lineNumber = lineNumber;
    // Must run after the three page options have been copied from the file, since it looks for the
    // -1 values among them.
    SetDefaultPageOptions(*heading);
    // Either kind of default is enough to give the heading its condition.
    if (hasDefault == 1 || k2Default) {
        heading->m_condition = defaultCondition;
        heading->m_hasCondition = 1;
    }
    if (IsData())
        heading->MarkAsData();
    if (hasNoteDefinition) {
        CRepNotDef& definition = heading->GetNoteDefinition();
        CString before(noteDefinition);
        // Templates and imports name the rows, while an ordinary data file refers to them by id.
        // The definition is read back after it is set, and a text that comes out different marks
        // the heading as modified.
        if (!IsData() || m_mode == 0) {
            definition.SetRowNames(noteDefinition);
            if (definition.GetRowNamesText() != before)
                heading->SetModified();
        } else {
            definition.SetRowIds(noteDefinition);
            if (definition.GetRowIdsText() != before)
                heading->SetModified();
        }
    }

    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    CReportRub* placed = heading.get();
    m_levelStack[m_depth] = placed;
    // Entries below the new heading belong to the previous branch; left in place, they could
    // become parents of headings that come later.
    for (int d = m_depth + 1; d <= kMaxHeadingLevel; ++d)
        m_levelStack[d] = nullptr;
    if (m_depth == 1)
        Document().AppendHeading(std::move(heading));
    else
        m_levelStack[m_depth - 1]->AddSubHeading(std::move(heading));
    m_currentHeading = placed;
    m_currentAlternative = nullptr;
    m_currentTable = nullptr;
    m_currentRow = nullptr;
}

// Decides two separate things: whether the alternative gets its condition, from the closing's
// settings, and where it is stored, from the file type, the inactive flag and the rule framework.
void CReportBuilder::AddAlternative(const char* name, int edited, const char* condition, int isDefault, int inactive,
                                    int xbrlAlternative, int version, int noXbrlExport, int kLevel, int k2NoDefault,
                                    int k2Only)
{
    CString altName(name);
    // The older names are folded into the plain one here whatever the file's format version,
    // unlike the conversion in AddHeading.
    if (CompareNoCaseSv(altName, "Förkortad resultaträkning") == 0 ||
        CompareNoCaseSv(altName, "Resultaträkning, funktionsindelad") == 0)
        altName = "Resultaträkning";
    auto alternative = std::make_unique<CReportAlt>(altName);
    alternative->m_xbrlAlternative = static_cast<unsigned char>(xbrlAlternative != 0);
    alternative->m_version = version;
    alternative->m_noXbrlExport = static_cast<unsigned char>(noXbrlExport != 0);
    alternative->m_kLevel = kLevel;
    alternative->m_k2NoDefault = static_cast<unsigned char>(k2NoDefault != 0);
    alternative->m_k2Only = static_cast<unsigned char>(k2Only != 0);

    const bool k2 = ReportRuleFramework() == FRAMEWORK_K2;
    const bool k2Annual = IsK2AnnualClosing();
    const bool electronic1 = ReportElectronicSetting1() == 1;
    // The first branch that applies decides alone. With the K2 framework and neither an annual K2
    // closing nor electronic setting 1, an alternative of level 2 gets its condition even when
    // isDefault is 0, while one of level 3 gets none even when isDefault is 1.
    if (k2Annual || electronic1) {
        if (xbrlAlternative)
            alternative->SetCondition(condition);
    } else if (k2 || ReportElectronicSetting2() == 1) {
        if (kLevel == 2 && !k2NoDefault)
            alternative->SetCondition(condition);
    } else if (isDefault) {
        alternative->SetCondition(condition);
    }

    // The position moves to the new alternative before the old unused one is freed, because the
    // current table and row may lie inside that one.
    m_currentAlternative = alternative.get();
    m_currentTable = nullptr;
    m_currentRow = nullptr;
    m_unused.reset();
    if (!m_currentHeading) {
        m_unused = std::move(alternative);
        return;
    }
    if (!IsData()) {
        alternative->m_data = 0;
        m_currentHeading->AddAlternative(std::move(alternative));
        return;
    }
    alternative->m_data = 1;
    if (edited) {
        alternative->Attach(nullptr);
        alternative->SetModified();
    }
    // Inactive is tested first, so an inactive alternative is kept as the previous one whatever
    // its K level.
    if (inactive) {
        m_currentHeading->SetPreviousAlternative(std::move(alternative));
    } else if (!k2 || kLevel == 2 || (xbrlAlternative && (k2Annual || electronic1))) {
        m_currentHeading->SetChosenAlternative(std::move(alternative));
    } else {
        // Under K2, an alternative of another level that does not qualify through XBRL ends up
        // here. It has to stay alive, since m_currentAlternative points to it and the texts and
        // tables that follow are still added to it.
        m_unused = std::move(alternative);
    }
}

// AddHeading clears the current alternative, so a help text that comes before the heading's first
// alternative belongs to the heading and a later one to the alternative.
void CReportBuilder::SetHelpText(const char* text)
{
    if (m_currentAlternative)
        m_currentAlternative->m_helpText = text;
    else if (m_currentHeading)
        m_currentHeading->m_helpText = text;
}

void CReportBuilder::AddText(const char* text, const char* font, int size, int bold, int italic, int underline,
                             const char* placement, const char* xbrlElement, int xbrlInstant)
{
    if (!m_currentAlternative)
        return;
    auto item = std::make_unique<CRepText>(text, font, size, bold, italic, underline, placement, xbrlElement,
                                           xbrlInstant);
    // The text takes over the file flags of an attached alternative before it is handed over;
    // AddTable does the same.
    if (m_currentAlternative->m_attached)
        item->Attach(m_currentAlternative->GetFileFlags());
    m_currentAlternative->AddItem(std::move(item));
}

void CReportBuilder::AddTable(int hasLine, const char* xbrlTuple, const char* xbrlPeriod)
{
    if (!m_currentAlternative)
        return;
    auto table = std::make_unique<CRepTabell>(hasLine);
    table->m_xbrlTuple = xbrlTuple;
    table->m_xbrlPeriod = xbrlPeriod;
    if (m_currentAlternative->m_attached)
        table->Attach(m_currentAlternative->GetFileFlags());
    m_currentTable = table.get();
    // Without this, cells arriving before the new table's first row would be added to the last row
    // of the table before it.
    m_currentRow = nullptr;
    m_currentAlternative->AddItem(std::move(table));
}

void CReportBuilder::AddColumn(int type, const char* heading, int width, const char* yearColumn, const char* font,
                               int size, int bold, int italic, int underline, const char* placement,
                               const char* xbrlElement, int xbrlInstant, int xbrlCredit,
                               const char* xbrlColumnElementName, int xbrlShares, int xbrlPercent)
{
    if (!m_currentTable)
        return;
    auto column = std::make_unique<CRepTabellKol>(type, heading, width, yearColumn);
    column->m_fontName = font;
    column->m_fontSize = size;
    column->m_bold = bold;
    column->m_italic = italic;
    column->m_underline = underline;
    column->m_textPlacement = placement;
    column->m_xbrlName = xbrlElement;
    column->m_xbrlInstant = xbrlInstant;
    column->m_xbrlCredit = xbrlCredit;
    column->m_xbrlColumnElementName = xbrlColumnElementName;
    column->m_xbrlShares = xbrlShares;
    column->m_xbrlPercent = xbrlPercent;
    m_currentTable->AppendColumn(std::move(column));
}

// The row becomes the target of the AddCell calls that follow. A row without a current table is
// dropped, and m_currentRow then keeps its value.
void CReportBuilder::AddRow(const char* font, int size, int bold, int italic, const char* placement, int rowSpacing,
                            int notInSum, int subHeading, int newSum, const char* linkReference,
                            const char* xbrlElement, int xbrlInstant, int xbrlCredit, int xbrlText, int xbrlPercent,
                            int xbrlShares, int xbrlSignReversed, int xbrlOpening, int k2RowsLocked)
{
    if (!m_currentTable)
        return;
    auto row = std::make_unique<CRepTabellRad>();
    row->m_fontName = font;
    row->m_fontSize = size;
    row->m_bold = bold;
    row->m_italic = italic;
    row->m_textPlacement = placement;
    row->m_lineSpacing = rowSpacing;
    row->m_newSumBlock = newSum;
    row->m_excludedFromSum = notInSum;
    row->m_subHeading = subHeading;
    row->m_linkReference = linkReference;
    row->m_xbrlName = xbrlElement;
    row->m_xbrlInstant = xbrlInstant;
    row->m_xbrlCredit = xbrlCredit;
    row->m_xbrlText = xbrlText;
    row->m_xbrlPercent = xbrlPercent;
    row->m_xbrlShares = xbrlShares;
    row->m_xbrlSignReversed = xbrlSignReversed;
    row->m_xbrlOpening = xbrlOpening;
    row->m_k2RowsLocked = k2RowsLocked;
    m_currentRow = row.get();
    m_currentTable->AppendRowObject(std::move(row));
}

void CReportBuilder::AddCell(const char* text, const char* font, int size, int bold, int italic, int underline,
                             const char* placement, int agreesWithNote, int agreesWithPrevNote,
                             int roundingDifference, const char* linkRowReference, int cellColumnType)
{
    if (!m_currentRow)
        return;
    m_currentRow->SetModified();
    m_currentRow->AppendCell(std::make_unique<CRepTabellCell>(text, font, size, bold, italic, underline, placement,
                                                              agreesWithNote, agreesWithPrevNote, roundingDifference,
                                                              linkRowReference, cellColumnType));
}

void CReportBuilder::AddField(const char* key, const char* value)
{
    // The pointer is fetched anew on each call, so it follows a document that has been replaced.
    // The data mark is also set each time, from the file type known at that moment.
    m_fieldTab = &Document().m_fieldTab;
    m_fieldTab->m_data = IsData() ? 1 : 0;
    m_fieldTab->SetField(key, value);
}

// ---- reading files ----------------------------------------------------------------------------

namespace {
// Cuts after the last separator of either kind, so "a/b\c.txt" gives "c.txt". A path without
// separators is returned whole, and one that ends in a separator gives an empty name.
CString FileNameOf(const char* path)
{
    CString p(path);
    int slash = p.ReverseFind('/');
    int backslash = p.ReverseFind('\\');
    int cut = slash > backslash ? slash : backslash;
    return cut >= 0 ? p.Mid(cut + 1) : p;
}

void FileMessage(unsigned id, const char* path)
{
    CString text;
    // The resource text serves as the format string, so it must have exactly one string
    // placeholder, for the file name.
    text.Format(LoadResString(id), FileNameOf(path).GetString());
    PMessageBoxWarning(text, "OK", 1, -1);
}
} // namespace

// Returns the parser's result, or 0 after showing a message. A file of exactly the size limit is
// still read.
int ParseReportFile(const char* path, CRepAbstractBuilder& builder)
{
    FileInfo info;
    if (!GetFileInfo(path, info)) {
        FileMessage(IDS_REP_FILE_UNREADABLE, path);
        return 0;
    }
    if (info.size > kMaxReportFileBytes) {
        FileMessage(IDS_REP_FILE_TOO_LARGE, path);
        return 0;
    }
    FILE* file = OpenFileStream(path, "rb");
    if (!file) {
        FileMessage(IDS_REP_FILE_UNREADABLE, path);
        return 0;
    }
    CRepFileSource source(file, FileNameOf(path));
    CRepParser parser(&builder, &source);
    int result = parser.Parse();
    // The source reads from this stream, so it can be closed only once Parse has returned.
    std::fclose(file);
    return result;
}

int ParseReportBytes(const std::string& bytes, const char* fileName, CRepAbstractBuilder& builder,
                     CRepReadFailure* failure)
{
    if (bytes.size() > kMaxReportFileBytes) {
        if (failure) {
            failure->failed = true;
            failure->line = 0;
            failure->text.Format(LoadResString(IDS_REP_FILE_TOO_LARGE), FileNameOf(fileName).GetString());
        } else {
            FileMessage(IDS_REP_FILE_TOO_LARGE, fileName);
        }
        return 0;
    }
    CRepMemorySource source(bytes, fileName);
    CRepParser parser(&builder, &source);
    // Has to be set before Parse so that errors found during parsing reach the sink.
    parser.SetFailureSink(failure);
    return parser.Parse();
}
