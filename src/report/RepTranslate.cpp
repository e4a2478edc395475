/*
 * Parses tab-separated Swedish and English lines into a map, then walks a report document and sets
 * English texts by looking up the Swedish ones. Both entry points fill a reader, build the table
 * and run one visitor over the document. The visitor holds the table by reference, so the table
 * must outlive it. A line is tried as an exact match, then with its first letter in the other
 * case, then as a '#' placeholder, and lines that fail all three are collected in the visitor.
 */
#include "report/RepTranslate.h"

#include "platform/os/FileSystem.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_CANNOT_READ_TRANSLATION = 63433,
};

// The shipped file is well below a megabyte.
constexpr uint64_t kMaxTranslationFileBytes = 16u * 1024 * 1024;

const char* const kBlank = " \t\r\n\v\f";

CString Trimmed(const CString& text)
{
    CString t(text);
    t.Trim(kBlank);
    return t;
}

} // namespace

bool CArdokTransFile::Open(const char* path)
{
    // Closing first means that a failed read leaves the reader closed and empty instead of still
    // serving the previous file.
    Close();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxTranslationFileBytes))
        return false;
    OpenBytes(std::move(bytes));
    return true;
}

void CArdokTransFile::OpenBytes(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_pos = 0;
    m_open = true;
}

void CArdokTransFile::Close()
{
    m_bytes.clear();
    m_pos = 0;
    m_open = false;
}

bool CArdokTransFile::ReadLine(CString& line)
{
    if (!m_open || m_pos >= m_bytes.size())
        return false;
    size_t end = m_bytes.find('\n', m_pos);
    if (end == std::string::npos)
        end = m_bytes.size();
    line = CString(std::string_view(m_bytes.data() + m_pos, end - m_pos));
    // Steps past the line feed, and one past the end when the last line has none. For "a\nb" the
    // position goes 0, 2, 4, and 4 >= 3 ends the reading.
    m_pos = end + 1;
    // Takes off the CR of a CR LF ending, and also a trailing tab, so a Swedish text with nothing
    // after its tab comes back without the tab.
    line.TrimRight(kBlank);
    return true;
}

bool CArdokTransFile::ReadNonEmptyLine(CString& line)
{
    // A line of blanks alone counts as empty here, since ReadLine has already trimmed it.
    while (ReadLine(line))
        if (!line.IsEmpty())
            return true;
    return false;
}

void ReadTranslationTable(CArdokTransFile& file, TranslationTable& table)
{
    CString line;
    while (file.ReadNonEmptyLine(line)) {
        const CString swedish = Trimmed(GetField(line, 0, '\t'));
        const CString english = Trimmed(GetField(line, 1, '\t'));
        // One filled side is enough. A Swedish text without English is stored with an empty
        // translation, while a line that starts with two tabs has both fields empty and is
        // skipped.
        if (!swedish.IsEmpty() || !english.IsEmpty())
            table[swedish] = english;
    }
}

// Translates line by line and joins the results with CR LF. With only "Summa" = "Total" in the
// table, "Summa\nRest" gives "Total\r\n" and "Rest" is noted as untranslated.
CString CRepVisitorTranslateAllAr::TranslateText(const char* text)
{
    CStringArray lines;
    SplitString(text, lines, '\n', true);
    CString result;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const CString& line = lines[static_cast<size_t>(i)];
        const CString t = Trimmed(line);
        CString out;
        if (t.IsEmpty()) {
            // A blank line passes through as it is and is not noted as untranslated.
            out = line;
        } else if (auto found = m_table.find(t); found != m_table.end()) {
            // An exact match wins even when its English is empty, so such a text is not noted as
            // untranslated.
            out = found->second;
        } else if (!TranslateByFirstLetterCase(t, out) && !TranslatePlaceholder(t, out)) {
            // The output stays empty here, which keeps the number of lines equal to the Swedish
            // text. The same text is noted again each time it is met.
            m_untranslated.push_back(t);
        }
        if (i)
            result += "\r\n";
        result += out;
    }
    return result;
}

// Finds entries that differ only in the case of the first letter and gives the English the case of
// the text asked for. With "Summa" = "Total" in the table, "summa" gives "total". Unlike the exact
// match, an entry with empty English is passed over.
bool CRepVisitorTranslateAllAr::TranslateByFirstLetterCase(const CString& text, CString& out) const
{
    if (text.IsEmpty())
        return false;
    // Writes to the first character, so the string must not be empty; the checks on the text and
    // on the found English see to that.
    auto withFirst = [](const CString& s, char (*convert)(char)) {
        std::string t = s.str();
        t[0] = convert(t[0]);
        return CString(t);
    };
    if (auto found = m_table.find(withFirst(text, CharUpper1252)); found != m_table.end() && !found->second.IsEmpty()) {
        out = withFirst(found->second, CharLower1252);
        return true;
    }
    if (auto found = m_table.find(withFirst(text, CharLower1252)); found != m_table.end() && !found->second.IsEmpty()) {
        out = withFirst(found->second, CharUpper1252);
        return true;
    }
    return false;
}

bool CRepVisitorTranslateAllAr::TranslatePlaceholder(const CString& text, CString& out) const
{
    // Only the first character is tested. Such a line is copied to the English side unchanged,
    // apart from the one key that has an English counterpart, and is not noted as untranslated.
    if (text.IsEmpty() || text[0] != '#')
        return false;
    out = CompareNoCaseSv(text, "#ENHETKR#") == 0 ? CString("#ENHETKRENG#") : text;
    return true;
}

CString CRepVisitorTranslateAllAr::TranslateTableText(const CString& text)
{
    CString key(text);
    // TranslateText splits at line feeds, so a text of several lines must be joined to be found as
    // one entry: "A\r\nB" is looked up as "A@NyRadB". The marks in the English then turn back into
    // line breaks.
    key.Replace("\r\n", "@NyRad");
    CString english = TranslateText(key);
    english.Replace("@NyRad", "\r\n");
    return english;
}

void CRepVisitorTranslateAllAr::VisitRub(CReportRub* heading)
{
    // Leaves the whole branch untouched, sub-headings included.
    if (heading->AllAlternativesXbrlExportable())
        return;
    if (Fills(heading->GetEnglishText())) {
        heading->SetEnglishText(TranslateText(heading->GetSwedishText()));
        heading->SetModified();
    }
    // A data document follows the base walk with its chosen alternative. In the template each
    // alternative is translated, chosen or not.
    if (!m_walkTemplate) {
        CRepVisitorAllData::VisitRub(heading);
        return;
    }
    for (int i = 0; i < heading->GetAlternativeCount(); ++i)
        VisitAlt(heading->GetAlternative(i));
    for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
        VisitRub(heading->GetSubHeading(i));
}

void CRepVisitorTranslateAllAr::VisitAlt(CReportAlt* alternative)
{
    // Skips an alternative with m_xbrlAlternative set, unless its m_kLevel is 2 or 3 or
    // m_noXbrlExport is set.
    if (alternative->m_xbrlAlternative && alternative->m_kLevel != 2 && alternative->m_kLevel != 3 &&
        !alternative->m_noXbrlExport)
        return;
    CRepVisitorAllData::VisitAlt(alternative);
}

void CRepVisitorTranslateAllAr::VisitText(CRepText* text)
{
    if (!Fills(text->m_englishText))
        return;
    text->m_englishText = TranslateText(text->m_swedishText);
    text->SetModified();
}

void CRepVisitorTranslateAllAr::VisitTable(CRepTabell* table)
{
    for (int i = 0; i < table->GetColumnCount(); ++i) {
        CRepTabellKol* column = table->GetColumn(i);
        const CString heading = Trimmed(column->m_swedishHeading);
        if (heading.IsEmpty() || !Fills(column->m_englishHeading))
            continue;
        column->m_englishHeading = TranslateTableText(heading);
        column->SetModified();
        table->SetModified();
    }
    for (int r = 0; r < table->GetRowCount(); ++r) {
        CRepTabellRad* row = table->GetRow(r);
        if (!row)
            continue;
        // Stops at the shorter of the two counts, so a short row is not read past its end and
        // cells beyond the last column are not translated.
        for (int j = 0; j < table->GetColumnCount() && j < row->GetCellCount(); ++j) {
            CRepTabellCell* cell = row->GetCell(j);
            if (!cell)
                continue;
            const CString text = Trimmed(cell->m_swedishText);
            if (!text.IsEmpty() && Fills(cell->m_englishText))
                cell->m_englishText = TranslateTableText(text);
        }
    }
}

void ApplyTranslationBytes(CReportDoc& doc, bool isTemplate, std::string bytes, std::vector<CString>* untranslated)
{
    CArdokTransFile file;
    file.OpenBytes(std::move(bytes));
    TranslationTable table;
    ReadTranslationTable(file, table);
    CRepVisitorTranslateAllAr visitor(isTemplate, table);
    visitor.VisitDoc(&doc);
    // Replaces what the caller's vector held; repeated texts stay repeated.
    if (untranslated)
        *untranslated = visitor.m_untranslated;
}

void ApplyTranslationFile(CReportCtrl& ctrl, bool toTemplate)
{
    CReportDoc* doc = toTemplate ? ctrl.GetTemplateDocument() : ctrl.GetDataDocument();
    const CString path = GetTemplateFilePath("ardoctexts.mal");
    CArdokTransFile file;
    // Read before the document is checked, so an unreadable file is reported even when there is no
    // document to translate.
    if (!file.Open(path)) {
        CString text;
        text.Format(LoadResString(IDS_CANNOT_READ_TRANSLATION), path.GetString());
        PMessageBoxWarning(text, "OK", 1, -1);
        return;
    }
    if (!doc)
        return;
    TranslationTable table;
    ReadTranslationTable(file, table);
    CRepVisitorTranslateAllAr visitor(toTemplate, table);
    visitor.m_filePath = path;
    visitor.VisitDoc(doc);
}
