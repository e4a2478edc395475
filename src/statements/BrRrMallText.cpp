// The template text format: reading a template or one section of a combined file, writing a
// template safely over its file, the combined export file, and the text helpers of the
// intervals and the captions.

#include "statements/BrRrMall.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataStrings.h"
#include "platform/os/FileSystem.h"
#include "report/ReportContext.h"
#include "statements/StatementContext.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrFormat.h"

#include <cstdlib>
#include <vector>

namespace {

// The records of a template file, in the order of their positions below.
constexpr const char* kTemplateKeywords =
    "RUBRIK\tSUMMA\tLINJE\tTOMRAD\tFILSLUT\tSIDBRYT\tBR\tBRSLUT\tRR\tRRSLUT\tBFL\tARL\tPART\tVERSION\tK2";
enum : int {
    KW_RUBRIK = 0,
    KW_SUMMA = 1,
    KW_LINJE = 2,
    KW_TOMRAD = 3,
    KW_FILSLUT = 4,
    KW_SIDBRYT = 5,
    KW_BR = 6,
    KW_BRSLUT = 7,
    KW_RR = 8,
    KW_RRSLUT = 9,
    KW_BFL = 10,
    KW_ARL = 11,
    KW_VERSION = 13,
    KW_K2 = 14,
};

// The attribute records of a row block.
constexpr const char* kAttributeKeywords =
    "RADID\tNIVÅ\tINGÅR\tNOTREF\tINTERVALL\tSLUT\tAVRUNDNINGDIFF\tFONTSTORLEK\tFONTFET\tFONTKURSIV\t"
    "TILLGÅNGSIDA\tID\tDELRUBRIK\tFETSUMMA\tRADHÖJD\tGÖMSALDO0\tRUBRIKRAD\tIDXBRL\tINSTANT\tCREDIT";
enum : int {
    AT_RADID = 0,
    AT_NIVA = 1,
    AT_INGAR = 2,
    AT_NOTREF = 3,
    AT_INTERVALL = 4,
    AT_SLUT = 5,
    AT_AVRUNDNINGDIFF = 6,
    AT_FONTSTORLEK = 7,
    AT_FONTFET = 8,
    AT_FONTKURSIV = 9,
    AT_TILLGANGSIDA = 10,
    AT_ID = 11,
    AT_DELRUBRIK = 12,
    AT_FETSUMMA = 13,
    AT_RADHOJD = 14,
    AT_GOMSALDO0 = 15,
    AT_RUBRIKRAD = 16,
    AT_IDXBRL = 17,
    AT_INSTANT = 18,
    AT_CREDIT = 19,
};

// Closings written before this format level kept the caption-row flag under "DELRUBRIK".
constexpr int kFirstLevelWithSubHeading = 70;

// A text field as the writer wrote it: without its quotes and escapes. A line holds no line
// break of its own, so stray CR, LF, vertical tab and form feed bytes are dropped (the line
// reader would take the last ones for white space at the line's end). A text ends at a zero
// byte, as it does wherever it is shown or written; what follows the zero is not part of it.
CString TextField(const CString& line, int n)
{
    CString field(CSieFile::GetField(line, n).GetString());
    field.Remove('\r');
    field.Remove('\n');
    field.Remove('\v');
    field.Remove('\f');
    return UnquoteSieValue(field);
}

// A caption field: a text field with its line breaks restored. A backslash cannot be written
// before a double quote or at the end of a quoted field (it would escape the quote), so such
// backslashes are not kept.
CString NameField(const CString& line, int n)
{
    const CString text = TextField(line, n);
    CString name;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == '\\')
        {
            int run = i;
            while (run < text.GetLength() && text[run] == '\\')
                ++run;
            if (run == text.GetLength() || text[run] == '"')
            {
                i = run - 1;
                continue;
            }
        }
        name += text[i];
    }
    return UnescapeLineBreak(name);
}

int IntField(const CString& line, int n)
{
    return CSieFile::GetLongField(line, n).GetValue();
}

// Row ids are unsigned 32-bit: a field is read as a 64-bit integer and taken modulo 2^32, so
// "-1" and "4294967295" are the same id and every id written with "%lu" reads back unchanged.
uint32_t IdField(const CString& line, int n)
{
    const CString field = CSieFile::GetField(line, n);
    return static_cast<uint32_t>(std::strtoll(field.GetString(), nullptr, 10));
}

bool NeedsOwnQuoting(const CString& value)
{
    return value.IsEmpty() || value[0] == '{';
}

// A value as a record field: the record writer's quoting, and quotes also where a bare field
// would read differently (an empty field before another one, a field beginning with a brace).
CString FieldText(const CString& value)
{
    const CString quoted = QuoteSieValue(value);
    if (!NeedsOwnQuoting(value) || (!quoted.IsEmpty() && quoted[0] == '"'))
        return quoted;
    // Without a blank, tab or quote the value holds nothing to escape.
    return "\"" + value + "\"";
}


// One record with text fields. Fields that the record writer's quoting would not bring back
// unchanged are quoted here and the line written as it stands.
bool WriteTextRecord(CSieFile& file, const char* keyword, const std::vector<CString>& values)
{
    bool own = false;
    for (size_t i = 0; i < values.size(); ++i)
        if (NeedsOwnQuoting(values[i]) && (i + 1 < values.size() || !values[i].IsEmpty()))
            own = true;
    if (!own)
    {
        switch (values.size())
        {
        case 0: return file.WriteRecord(keyword);
        case 1: return file.WriteRecord(keyword, values[0]);
        default: return file.WriteRecord(keyword, values[0], values[1]);
        }
    }
    CString line = CString("#") + keyword;
    for (const CString& value : values)
        line += " " + FieldText(value);
    return file.WriteLine(line.view());
}

bool WriteNumberRecord(CSieFile& file, const char* keyword, int value)
{
    CString text;
    text.Format("%d", value);
    return file.WriteRecord(keyword, text);
}

// Replaces the file with the bytes; a failed final rename is told with both names.
bool ReplaceFileWith(const char* path, const std::string& bytes)
{
    std::string renamedFrom;
    if (WriteFileAtomically(path, bytes, &renamedFrom))
        return true;
    if (!renamedFrom.empty())
        PMessageBoxWarning(StrFormatRes(IDS_CANNOT_RENAME, FromNativePath(renamedFrom), CString(path)), "OK");
    return false;
}

int ParseFourDigits(const CString& item, int first)
{
    const CString digits = item.Mid(first, 4);
    return std::atoi(digits.GetString());
}

// The items of an interval text, blanks around each item removed.
CString NumberText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

CString RangeText(int low, int high)
{
    return NumberText(low) + ".." + NumberText(high);
}

} // namespace

std::vector<CString> SplitIntervalItems(const char* intervals)
{
    std::vector<CString> items;
    const CString text(intervals ? intervals : "");
    if (text.IsEmpty())
        return items;
    int start = 0;
    while (true)
    {
        const int comma = text.Find(',', start);
        CString item = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        item.Trim(' ');
        items.push_back(item);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return items;
}

// ---- Writing -----------------------------------------------------------------------------------

bool CBrRrMallNodeInfo::WriteRow(CSieFile& file) const
{
    const char* keyword = nullptr;
    switch (m_kind)
    {
    case BRRR_TOP_HEADING:
    case BRRR_HEADING: keyword = "RUBRIK"; break;
    case BRRR_SUM: keyword = "SUMMA"; break;
    case BRRR_LINE: keyword = "LINJE"; break;
    case BRRR_EMPTY: keyword = "TOMRAD"; break;
    case BRRR_PAGEBREAK: keyword = "SIDBRYT"; break;
    default: return true;
    }
    CString id;
    id.Format("%lu", static_cast<unsigned long>(RowId()));
    bool ok = true;
    if (m_kind == BRRR_LINE || m_kind == BRRR_EMPTY || m_kind == BRRR_PAGEBREAK)
    {
        ok = file.WriteRecord(keyword) && file.WriteRecord("ID", id) && WriteNumberRecord(file, "NIVÅ", m_level);
        if (ok && m_kind == BRRR_LINE)
            ok = WriteNumberRecord(file, "DELRUBRIK", m_SubHeading ? 1 : 0);
        return ok && file.WriteRecord("SLUT") && file.WriteLine("");
    }

    std::vector<CString> names{EscapeLineBreaks(m_text)};
    if (!m_EnglishName.IsEmpty())
        names.push_back(EscapeLineBreaks(m_EnglishName));
    ok = WriteTextRecord(file, keyword, names);
    // The XBRL names belong to the K2 annual report's electronic form only.
    if (ok && IsK2AnnualClosing())
    {
        if (!m_XbrlName.IsEmpty())
            ok = WriteTextRecord(file, "IDXBRL", {m_XbrlName});
        if (ok && m_XbrlInstant)
            ok = file.WriteRecord("INSTANT");
        if (ok && m_XbrlCredit)
            ok = file.WriteRecord("CREDIT");
    }
    ok = ok && file.WriteRecord("ID", id) && WriteNumberRecord(file, "NIVÅ", m_level);
    if (ok && !m_Intervals.IsEmpty())
        ok = WriteTextRecord(file, "INTERVALL", {m_Intervals});
    if (ok && !m_NoteRef.IsEmpty())
        ok = WriteTextRecord(file, "NOTREF", {m_NoteRef});
    if (ok && (m_RoundCurrent || m_RoundCurrentOther))
        ok = file.WriteRecord("AVRUNDNINGDIFF", "0");
    if (ok && (m_RoundPrevious || m_RoundPreviousOther))
        ok = file.WriteRecord("AVRUNDNINGDIFF", "-1");
    if (ok && m_FontSize > 0)
        ok = WriteNumberRecord(file, "FONTSTORLEK", m_FontSize);
    if (ok && m_FontBold != -1)
        ok = WriteNumberRecord(file, "FONTFET", m_FontBold == 0 ? 0 : 1);
    if (ok && m_FontItalic != -1)
        ok = WriteNumberRecord(file, "FONTKURSIV", m_FontItalic == 0 ? 0 : 1);
    if (ok && m_AssetSide)
        ok = file.WriteRecord("TILLGÅNGSIDA");
    ok = ok && WriteNumberRecord(file, "DELRUBRIK", m_SubHeading ? 1 : 0);
    if (ok && m_BoldSum)
        ok = file.WriteRecord("FETSUMMA");
    if (ok && m_RowHeight > 0)
        ok = WriteNumberRecord(file, "RADHÖJD", m_RowHeight);
    if (ok && m_HideZeroBalance)
        ok = file.WriteRecord("GÖMSALDO0");
    if (ok && m_HeadingRow)
        ok = file.WriteRecord("RUBRIKRAD");
    return ok && file.WriteRecord("SLUT") && file.WriteLine("");
}

bool CBrRrTreeNodePtrList::WriteRecords(CSieFile& file) const
{
    if (!WriteNumberRecord(file, "VERSION", m_Version))
        return false;
    for (int i = 0; i < GetCount(); ++i)
    {
        const CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        if (!row->WriteRow(file))
            return false;
    }
    return file.WriteRecord("FILSLUT");
}

std::string CBrRrTreeNodePtrList::TemplateBytes() const
{
    CSieFile file(true);
    file.OpenWriteBytes();
    WriteRecords(file);
    return file.TakeWrittenBytes();
}

bool CBrRrTreeNodePtrList::WriteTemplateFile(const char* path) const
{
    if (!path || GetBokfData().IsWriteProtected() || !HasRows())
        return false;
    CSieFile file(true);
    file.OpenWriteBytes();
    if (!WriteRecords(file))
        return false;
    return ReplaceFileWith(path, file.TakeWrittenBytes());
}

bool ExportBrRrTemplates(const CBrRrTreeNodePtrList* balanceSheet, const CBrRrTreeNodePtrList* incomeStatement,
                         const char* path)
{
    if (!path)
        return false;
    const CBokfData& data = GetBokfData();
    CSieFile file(true);
    file.OpenWriteBytes();
    bool ok = file.WriteRecord(data.GetReportForm() == REPORTFORM_ARL ? "ARL" : "BFL");
    if (ok && data.m_Framework >= 1 && data.m_Framework <= 3)
        ok = file.WriteRecord(data.m_Framework == 1 ? "K1" : data.m_Framework == 2 ? "K2" : "K3");
    const struct
    {
        const CBrRrTreeNodePtrList* list;
        const char* begin;
        const char* end;
    } sections[] = {{balanceSheet, "BR", "BRSLUT"}, {incomeStatement, "RR", "RRSLUT"}};
    for (const auto& section : sections)
    {
        if (!ok || !section.list || !section.list->HasRows())
            continue;
        ok = file.WriteRecord(section.begin) && section.list->WriteRecords(file) && file.WriteRecord(section.end);
    }
    return ok && ReplaceFileWith(path, file.TakeWrittenBytes());
}

// ---- Reading -----------------------------------------------------------------------------------

bool CBrRrTreeNodePtrList::NextRecord(CSieFile& file, CString& line)
{
    if (m_HasPendingRecord)
    {
        m_HasPendingRecord = false;
        line = m_PendingRecord;
        return true;
    }
    return file.ReadLine(line);
}

bool CBrRrTreeNodePtrList::ReadTemplateFile(const char* path, bool isBalanceSheet, bool sectionMode)
{
    CSieFile file(true);
    if (!path || !file.OpenRead(path))
        return false;
    ReadRecordsFrom(file, isBalanceSheet, sectionMode);
    return true;
}

bool CBrRrTreeNodePtrList::ReadTemplateBytes(std::string bytes, bool isBalanceSheet, bool sectionMode)
{
    CSieFile file(true);
    file.OpenBytes(std::move(bytes));
    ReadRecordsFrom(file, isBalanceSheet, sectionMode);
    return true;
}

void CBrRrTreeNodePtrList::ReadRecordsFrom(CSieFile& file, bool isBalanceSheet, bool sectionMode)
{
    m_HasPendingRecord = false;
    bool skipping = sectionMode;
    const int sectionBegin = isBalanceSheet ? KW_BR : KW_RR;
    const int sectionEnd = isBalanceSheet ? KW_BRSLUT : KW_RRSLUT;
    CString line;
    while (NextRecord(file, line))
    {
        const int keyword = CSieFile::KeywordIndex(line, kTemplateKeywords);
        if (sectionMode)
        {
            if (keyword == KW_BFL || keyword == KW_ARL || keyword == KW_K2)
                continue;
            if (keyword == sectionBegin)
            {
                skipping = false;
                continue;
            }
            if (keyword == sectionEnd)
            {
                skipping = true;
                continue;
            }
            if (skipping)
                continue;
        }
        if (keyword == KW_VERSION)
        {
            m_Version = IntField(line, 1);
            continue;
        }
        if (keyword < KW_RUBRIK || keyword > KW_SIDBRYT || keyword == KW_FILSLUT)
            continue;

        auto row = std::make_unique<CBrRrMallNodeInfo>();
        row->m_expanded = 1;
        row->m_mark = 0;
        row->m_BalanceCondition = BALANCE_ALWAYS;
        switch (keyword)
        {
        case KW_RUBRIK:
        case KW_SUMMA:
            row->m_text = NameField(line, 1);
            row->m_EnglishName = NameField(line, 2);
            ReadRowAttributes(file, *row, isBalanceSheet);
            row->m_kind = keyword == KW_SUMMA ? BRRR_SUM : row->m_level == 0 ? BRRR_TOP_HEADING : BRRR_HEADING;
            break;
        default:
            ReadRowAttributes(file, *row, isBalanceSheet);
            row->m_kind = keyword == KW_LINJE ? BRRR_LINE : keyword == KW_TOMRAD ? BRRR_EMPTY : BRRR_PAGEBREAK;
            if (row->m_level == -1)
                row->m_level = 1;
            break;
        }
        if (row->RowId() == 0)
        {
            const uint32_t id = NextRowId();
            row->SetRowId(id);
            if (row->m_RoundCurrent)
                SetRoundingRowId(isBalanceSheet ? ROUNDROW_BR_CURRENT_ASSETS : ROUNDROW_RR_CURRENT, static_cast<int>(id));
            if (row->m_RoundPrevious)
                SetRoundingRowId(isBalanceSheet ? ROUNDROW_BR_PREVIOUS_ASSETS : ROUNDROW_RR_PREVIOUS,
                                 static_cast<int>(id));
        }
        Append(std::move(row));
    }
    // One end marker, the last row, whether the file had its "FILSLUT" or not: rows that a
    // damaged file has after it are kept in front of it.
    Append(std::make_unique<CBrRrMallNodeInfo>(-1, CString(), BRRR_END, 0));
    m_HasPendingRecord = false;
    if (isBalanceSheet)
        AssignRoundingRowSides();
    else
        CollectRoundingRows();
}

void CBrRrTreeNodePtrList::ReadRowAttributes(CSieFile& file, CBrRrMallNodeInfo& row, bool isBalanceSheet)
{
    CString line;
    while (NextRecord(file, line))
    {
        const int keyword = CSieFile::KeywordIndex(line, kAttributeKeywords);
        switch (keyword)
        {
        case AT_SLUT: return;
        case AT_RADID:
        case AT_INGAR: break;
        case AT_NIVA: row.m_level = IntField(line, 1); break;
        case AT_NOTREF: row.m_NoteRef = TextField(line, 1); break;
        case AT_INTERVALL: row.m_Intervals = NormalizeIntervalText(TextField(line, 1)); break;
        case AT_AVRUNDNINGDIFF:
        {
            const int year = IntField(line, 1);
            if (year != 0 && year != -1)
                break;
            (year == 0 ? row.m_RoundCurrent : row.m_RoundPrevious) = true;
            if (isBalanceSheet && row.RowId() != 0)
                SetRoundingRowId(year == 0 ? ROUNDROW_BR_CURRENT_ASSETS : ROUNDROW_BR_PREVIOUS_ASSETS,
                                 static_cast<int>(row.RowId()));
            break;
        }
        case AT_FONTSTORLEK: row.m_FontSize = IntField(line, 1); break;
        case AT_FONTFET: row.m_FontBold = IntField(line, 1); break;
        case AT_FONTKURSIV: row.m_FontItalic = IntField(line, 1); break;
        case AT_TILLGANGSIDA: row.m_AssetSide = true; break;
        case AT_ID: row.SetRowId(IdField(line, 1)); break;
        case AT_DELRUBRIK:
        {
            const bool on = IntField(line, 1) != 0;
            const int level = GetCurrentReadLevel();
            if (on && level >= 0 && level < kFirstLevelWithSubHeading)
                row.m_HeadingRow = true;
            else
                row.m_SubHeading = on;
            break;
        }
        case AT_FETSUMMA: row.m_BoldSum = true; break;
        case AT_RADHOJD: row.m_RowHeight = IntField(line, 1); break;
        case AT_GOMSALDO0: row.m_HideZeroBalance = true; break;
        case AT_RUBRIKRAD: row.m_HeadingRow = true; break;
        case AT_IDXBRL: row.m_XbrlName = TextField(line, 1); break;
        case AT_INSTANT: row.m_XbrlInstant = true; break;
        case AT_CREDIT: row.m_XbrlCredit = true; break;
        default:
            // A block without its "SLUT": the record belongs to what follows.
            m_PendingRecord = line;
            m_HasPendingRecord = true;
            return;
        }
    }
}

// ---- Interval and caption texts ------------------------------------------------------------------

std::vector<std::pair<int, int>> ParseIntervalRanges(const char* intervals)
{
    std::vector<std::pair<int, int>> ranges;
    for (const CString& item : SplitIntervalItems(intervals))
    {
        const int length = item.GetLength();
        const bool single = length == 4;
        const bool range = length == 10 && item[4] == '.' && item[5] == '.';
        if (!single && !range)
            break;
        ranges.emplace_back(ParseFourDigits(item, 0), ParseFourDigits(item, length - 4));
    }
    return ranges;
}

bool IsAccountInIntervals(const char* intervals, int account)
{
    for (const auto& [low, high] : ParseIntervalRanges(intervals))
        if (low <= account && account <= high)
            return true;
    return false;
}

CString RemoveAccountFromIntervals(const char* intervals, int account)
{
    if (!IsAccountInIntervals(intervals, account))
        return CString(intervals ? intervals : "");
    std::vector<CString> out;
    for (const CString& item : SplitIntervalItems(intervals))
    {
        const int length = item.GetLength();
        if (length == 0)
            break;
        if (length != 4 && length < 10)
            return CString();
        const int low = ParseFourDigits(item, 0);
        const int high = length == 4 ? low : ParseFourDigits(item, length - 4);
        if (low == high)
        {
            if (low != account)
                out.push_back(NumberText(low));
        }
        else if (account < low || account > high)
            out.push_back(RangeText(low, high));
        else if (account == low)
            out.push_back(low + 1 == high ? NumberText(high) : RangeText(low + 1, high));
        else if (account == high)
            out.push_back(high - 1 == low ? NumberText(low) : RangeText(low, high - 1));
        else
        {
            const bool lowAlone = account - 1 == low;
            const bool highAlone = account + 1 == high;
            out.push_back(lowAlone ? NumberText(low) : RangeText(low, account - 1));
            out.push_back(highAlone ? NumberText(high) : RangeText(account + 1, high));
        }
    }
    CString joined;
    for (size_t i = 0; i < out.size(); ++i)
    {
        if (i)
            joined += ",";
        joined += out[i];
    }
    return joined;
}

CString NormalizeIntervalText(const char* text)
{
    CString out(text ? text : "");
    out.Replace("-", "..");
    return out;
}

CString EscapeLineBreaks(const char* text)
{
    CString out;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        if (*p == '\r')
            out += "\\n";
        else if (*p != '\n')
            out += *p;
    }
    return out;
}

CString UnescapeLineBreak(const char* text)
{
    CString out(text ? text : "");
    out.Replace("\\n", "\r\n");
    return out;
}
