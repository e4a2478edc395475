/*
 * Turns the events of the report language back into text, one method for each kind of event. The
 * event methods compose their line from small helpers, which take the spelling of keywords, quotes
 * and line ends from m_db and pass the bytes on to the output in call order, with nothing held
 * back. An attribute left at its unset value, -1 or an empty string, is as a rule not written at
 * all. A table row is the one line that stays open between events: AddRow marks it open, each
 * AddCell adds to it, and the next keyword outside a cell ends it. Finish must come last, for a
 * document may end with such a row.
 */
#include "report/ReportSaver.h"

#include "values/StrUtil.h"

// Keyword ids of the writer.
namespace {
// KW_RUB1 begins a run of five ids, 63031 to 63035, one for each heading keyword. AddHeading
// reaches the other four by adding to it, so only the first has a name here.
enum : unsigned {
    KW_FORMATVERSION = 63001, KW_MALLFIL = 63002, KW_DATAFIL = 63003, KW_SIDFOT = 63004, KW_K2BOKSLUT = 63011,
    KW_ALT = 63013, KW_BRODTEXT = 63014, KW_HJALPTEXT = 63015, KW_TABELL = 63016, KW_KOLUMN = 63017,
    KW_ALT_EDITED = 63018, KW_RAD = 63019, KW_FALTDEF = 63025, KW_NOTDEF = 63030, KW_RUB1 = 63031,
    KW_SIDRUBRIK = 63036, KW_FF = 63053, KW_INGENLINJE = 63064, KW_TYPSNITT = 63065, KW_STORLEK = 63066,
    KW_FET = 63067, KW_KURSIV = 63068, KW_UNDERSTRUKEN = 63069, KW_TTEXTPLACERING = 63070, KW_RRADAVSTAND = 63071,
    KW_INGAREJISUMMA = 63072, KW_DELRUBRIK = 63073, KW_STAMAVNOT = 63074, KW_FGSTAMAVNOT = 63075,
    KW_KKOLUMNBREDD = 63082, KW_INAKTIV = 63083, KW_VISASIDHUVUD = 63084, KW_VISASIDNUM = 63085,
    KW_PABORJASIDNUM = 63086, KW_NYSUMMA = 63089, KW_CELLAVRUNDDIFF = 63090, KW_ARINFO = 63092, KW_DOCID = 63093,
    KW_KOPPLINGSREF = 63095, KW_KOPPLINGSRADREF = 63096, KW_KOPPLINGALTIX = 63097, KW_KOPPLINGRADNIVA = 63098,
    KW_STATUS = 63103, KW_XBRLALT = 63104, KW_XBRLTAX = 63105, KW_XBRLNOEXPORT = 63106, KW_XBRLTUPLE = 63107,
    KW_XBRLINSTANT = 63108, KW_XBRLCREDIT = 63109, KW_VERSIONALT = 63110, KW_XBRLTEXT = 63111,
    KW_XBRLPROCENT = 63112, KW_XBRLANDELAR = 63113, KW_XBRLTECKENVAND = 63114, KW_XBRLINGAENDE = 63115,
    KW_K2ALT = 63116, KW_K2NODEFAULT = 63117, KW_K2DEFAULT = 63118, KW_K2OBLIG = 63119, KW_K2LOCKED = 63120,
    KW_K2ROWSLOCKED = 63121, KW_K2RUB = 63122, KW_K2ONLY = 63123, KW_XBRLKOLUMNELEMENTNAME = 63124,
    KW_XBRLPERIOD = 63125, KW_K1BOKSLUT = 63126, KW_K3BOKSLUT = 63127, KW_K3ALT = 63128,
};

// Gives the short letters that a column's year is written with, matched without regard to case:
// "aktuellt" gives "A".
const char* YearLetters(const char* year)
{
    static const char* const kKeys[][2] = {
        {"Aktuellt", "A"}, {"Föregående", "F"}, {"FFöregående", "FF"}, {"FFFöregående", "FFF"}, {"FFFFöregående", "FFFF"},
    };
    for (const auto& key : kKeys)
        if (CompareNoCaseSv(year, key[0]) == 0)
            return key[1];
    // Null tells AddColumn to leave the year attribute out, which is what happens for a column
    // tied to none of these years.
    return nullptr;
}
} // namespace

// The output is borrowed, not owned: it has to live until Finish has been called, since nothing
// ends an open row on destruction.
CReportSaver::CReportSaver(CRepOutput* file) : m_file(file)
{
}

void CReportSaver::Finish()
{
    // Only a row leaves this mark set, so a second call writes nothing more.
    if (m_rowLineOpen)
        LineEnd();
}

// Clears the row mark along with the line, so a method that calls this before its keyword does not
// get a second line end from Keyword.
void CReportSaver::LineEnd()
{
    Write(m_db.m_lineEnd.view());
    m_rowLineOpen = false;
}

void CReportSaver::Keyword(unsigned id, bool endsLine)
{
    // A row cannot know which cell is its last, so the first keyword that belongs to something
    // else ends its line. Within a cell the keywords are attributes of that cell and must stay on
    // the row's line.
    if (m_rowLineOpen && !m_inCell)
        LineEnd();
    Write(m_db.m_backslash.view());
    Write(m_db.KeywordText(id).view());
    if (endsLine)
        LineEnd();
    else
        Write(" ");
}

void CReportSaver::StringValue(const char* value, bool endsLine)
{
    // Works on a copy in m_value, because both the quotes and a last backslash may need changing.
    // The text 5" pipe is written as "5\" pipe".
    m_value = value;
    if (m_value.Find('"') >= 0)
        m_value.Replace("\"", "\\\"");
    // A trailing backslash would escape the closing quote: one blank after it, which the
    // reader takes away again.
    std::string_view v = m_value.view();
    // Blanks are skipped in the search so that a value that already ends with a backslash and
    // blanks also gets its extra blank. Otherwise the reader would take away one of the user's
    // own. A value of blanks alone finds nothing and stays as it is.
    size_t last = v.find_last_not_of(' ');
    if (last != std::string_view::npos && v[last] == '\\')
        m_value += ' ';
    Write(m_db.m_quote.view());
    Write(m_value.view());
    Write(m_db.m_quote.view());
    if (endsLine)
        LineEnd();
    else
        Write(" ");
}

// Null and empty are treated alike: neither the keyword nor an empty pair of quotes is written.
void CReportSaver::OptString(unsigned id, const char* value)
{
    if (!value || !*value)
        return;
    Keyword(id);
    StringValue(value);
}

// Only -1 means unset; 0 is a value and is written, in quotes like a string.
void CReportSaver::OptNumber(unsigned id, int value)
{
    if (value == -1)
        return;
    Keyword(id);
    CString text;
    text.Format("%d", value);
    StringValue(text);
}

// Has three states: -1 writes nothing, 0 writes "Nej" and any other value "Ja". An explicit no
// therefore survives, which Flag cannot express.
void CReportSaver::OptYesNo(unsigned id, int value)
{
    if (value == -1)
        return;
    Keyword(id);
    StringValue(value != 0 ? "Ja" : "Nej");
}

// The keyword alone carries the meaning, so a flag that is off and one that is unset look the same
// in the output.
void CReportSaver::Flag(unsigned id, bool set)
{
    if (set)
        Keyword(id);
}

// Writes the keyword on a line of its own, then the text, then the terminator. The text is raw,
// without quotes, so whatever in it could pass for the language's own syntax is altered first.
void CReportSaver::TextBlock(unsigned id, const char* text)
{
    Keyword(id, true);
    CString body(text);
    // Doubling the backslash before a terminator inside the text keeps it in the text.
    CString terminator = m_db.m_backslash + m_db.m_textEnd;
    body.Replace(terminator, m_db.m_backslash + terminator);
    // A line of the text that is a text block's keyword alone would read as a terminator gone
    // missing: a blank after the keyword keeps it the user's text.
    std::string guarded = body.str();
    // The list of text block keywords comes from the table, so a new one marked textBlock there is
    // guarded here too.
    for (int i = 0; i < CRepLangDb::kKeywordCount; ++i) {
        const CRepLangDb::Keyword& k = m_db.GetKeyword(i);
        if (!k.textBlock)
            continue;
        const std::string line = m_db.m_backslash.str() + k.text.str();
        // Searching on from at + 1 still works after an insertion, because the blank goes in
        // behind the match and leaves at where it was.
        for (size_t at = guarded.find(line); at != std::string::npos; at = guarded.find(line, at + 1)) {
            const size_t after = at + line.size();
            const bool lineStart = at == 0 || guarded[at - 1] == '\n';
            // A keyword that ends the whole text needs no blank: the terminator follows it on the
            // same line, so it does not stand alone there.
            const bool lineEnd = after < guarded.size() &&
                                 (guarded[after] == '\n' || guarded.compare(after, 2, "\r\n") == 0);
            if (lineStart && lineEnd)
                guarded.insert(after, " ");
        }
    }
    body = CString(guarded);
    // Without the line end, a text ending in a backslash would run into the backslash of the
    // terminator, and the two would read as the doubled form that stands for text.
    if (!body.IsEmpty() && body[body.GetLength() - 1] == '\\')
        body += m_db.m_lineEnd;
    Write(body.view());
    Write(terminator.view());
    LineEnd();
}

void CReportSaver::Style(const char* font, int size, int bold, int italic, int underline, const char* placement)
{
    OptString(KW_TYPSNITT, font);
    OptNumber(KW_STORLEK, size);
    OptYesNo(KW_FET, bold);
    OptYesNo(KW_KURSIV, italic);
    // Tested against 1 and not against 0, since -1 means unset. AddRow passes -1 because a row has
    // no underline of its own.
    Flag(KW_UNDERSTRUKEN, underline == 1);
    OptString(KW_TTEXTPLACERING, placement);
}

void CReportSaver::ColumnType(int code)
{
    // Writes past Keyword, so it never ends an open row. AddCell relies on the type staying on the
    // row's line.
    if (const CString* keyword = m_db.ColumnTypeKeyword(code)) {
        Write(m_db.m_backslash.view());
        Write(keyword->view());
        Write(" ");
    }
}

void CReportSaver::BeginDocument(const char*)
{
}

void CReportSaver::SetFormatVersion(const char* version)
{
    Keyword(KW_FORMATVERSION);
    StringValue(version, true);
}

// A template is marked by its keyword alone, a data file also carries customer number and closing
// name. For another type nothing is written.
void CReportSaver::SetFileType(int type, const char* customerNumber, const char* closingName)
{
    if (type == REPFILE_TEMPLATE) {
        Keyword(KW_MALLFIL, true);
    } else if (type == REPFILE_DATA) {
        Keyword(KW_DATAFIL);
        StringValue(customerNumber);
        StringValue(closingName, true);
    }
}

void CReportSaver::SetK1Closing()
{
    // Ends a row left open, or else puts a blank line before the keyword.
    LineEnd();
    Keyword(KW_K1BOKSLUT, true);
}

void CReportSaver::SetK2Closing()
{
    LineEnd();
    Keyword(KW_K2BOKSLUT, true);
}

void CReportSaver::SetK3Closing()
{
    LineEnd();
    Keyword(KW_K3BOKSLUT, true);
}

void CReportSaver::SetPageFooter(const char* text)
{
    LineEnd();
    TextBlock(KW_SIDFOT, text);
}

void CReportSaver::SetPageHeader(const char* text)
{
    LineEnd();
    TextBlock(KW_SIDRUBRIK, text);
}

// The grammar reads a cover page only after FÖRSIDA and its lead text, which this event does
// not carry; the writers never send it.
void CReportSaver::SetCoverPage(const char*, const char*)
{
}

void CReportSaver::AddHeading(const char* name, const char* text, int level, int hasNoteDefinition,
                              const char* noteDefinition, int newPage, const char*, int, const char* font, int size,
                              int bold, int italic, int underline, const char* placement, int showPageHeader,
                              int showPageNumber, int startPageNumbering, const char* documentId,
                              int linkAlternativeIndex, int linkRowLevel, int status, int k2Default, int k2Mandatory,
                              int k2Locked, const char* k2Name, const char* k2Text, int)
{
    // The first line end may only finish the line before; the others make blank lines. After a
    // finished line a level 1 heading gets three blank lines, after an open table row two.
    for (int i = level == 1 ? 3 : 2; i > 0; --i)
        LineEnd();
    // Level 2 gives 63031 + 1 = 63032. Everything outside 1 to 4, zero and negative levels
    // included, shares the fifth keyword, 63035.
    Keyword(level >= 1 && level <= 4 ? KW_RUB1 + static_cast<unsigned>(level - 1) : KW_RUB1 + 4);
    StringValue(name);
    CString shown(text);
    // A heading is one quoted string on one line, so its line breaks become the two characters \n.
    shown.Replace("\r\n", "\\n");
    StringValue(shown);
    if (hasNoteDefinition) {
        Keyword(KW_NOTDEF);
        StringValue(noteDefinition);
    }
    Style(font, size, bold, italic, underline, placement);
    Flag(KW_FF, newPage != 0);
    // Page header and page number settings are written for top level headings only; at other
    // levels the values passed in are ignored.
    if (level == 1) {
        OptYesNo(KW_VISASIDHUVUD, showPageHeader);
        OptYesNo(KW_VISASIDNUM, showPageNumber);
        OptYesNo(KW_PABORJASIDNUM, startPageNumbering);
    }
    OptString(KW_DOCID, documentId);
    OptNumber(KW_KOPPLINGALTIX, linkAlternativeIndex);
    OptYesNo(KW_KOPPLINGRADNIVA, linkRowLevel);
    OptNumber(KW_STATUS, status);
    // Mandatory wins over default: when both are set only the mandatory keyword is written.
    if (k2Mandatory)
        Keyword(KW_K2OBLIG);
    else if (k2Default)
        Keyword(KW_K2DEFAULT);
    Flag(KW_K2LOCKED, k2Locked != 0);
    // One of the two is enough to write both strings, as only their order tells the name from the
    // text.
    if ((k2Name && *k2Name) || (k2Text && *k2Text)) {
        Keyword(KW_K2RUB);
        StringValue(k2Name);
        StringValue(k2Text);
    }
    LineEnd();
}

void CReportSaver::AddAlternative(const char* name, int edited, const char*, int, int inactive, int xbrlAlternative,
                                  int version, int noXbrlExport, int kLevel, int k2NoDefault, int k2Only)
{
    LineEnd();
    // An edited alternative has a keyword of its own instead of an extra attribute.
    Keyword(edited ? KW_ALT_EDITED : KW_ALT);
    StringValue(name);
    Flag(KW_XBRLALT, xbrlAlternative != 0);
    Flag(KW_XBRLNOEXPORT, noXbrlExport != 0);
    // Levels 2 and 3 have a keyword; another level leaves no mark.
    Flag(KW_K2ALT, kLevel == 2);
    Flag(KW_K3ALT, kLevel == 3);
    Flag(KW_K2NODEFAULT, k2NoDefault != 0);
    Flag(KW_K2ONLY, k2Only != 0);
    Flag(KW_INAKTIV, inactive == 1);
    OptNumber(KW_VERSIONALT, version);
    LineEnd();
}

void CReportSaver::SetHelpText(const char* text)
{
    // An empty help text leaves no block behind, unlike AddText, which writes its block even for
    // an empty text.
    if (text && *text)
        TextBlock(KW_HJALPTEXT, text);
}

void CReportSaver::AddText(const char* text, const char* font, int size, int bold, int italic, int underline,
                           const char* placement, const char* xbrlElement, int xbrlInstant)
{
    // The attributes come after the terminator, as the text itself runs up to it. They are spelled
    // out here because the XBRL ones stand between font and size, where Style has no room for
    // them.
    TextBlock(KW_BRODTEXT, text);
    OptString(KW_TYPSNITT, font);
    OptString(KW_XBRLTAX, xbrlElement);
    Flag(KW_XBRLINSTANT, xbrlInstant != 0);
    OptNumber(KW_STORLEK, size);
    OptYesNo(KW_FET, bold);
    OptYesNo(KW_KURSIV, italic);
    Flag(KW_UNDERSTRUKEN, underline == 1);
    OptString(KW_TTEXTPLACERING, placement);
}

void CReportSaver::AddTable(int hasLine, const char* xbrlTuple, const char* xbrlPeriod)
{
    // The line end goes with whichever keyword is the last on the line, so a table without lines
    // gets both keywords on one line.
    if (hasLine) {
        Keyword(KW_TABELL, true);
    } else {
        Keyword(KW_TABELL);
        Keyword(KW_INGENLINJE, true);
    }
    OptString(KW_XBRLTUPLE, xbrlTuple);
    OptString(KW_XBRLPERIOD, xbrlPeriod);
}

void CReportSaver::AddColumn(int type, const char* heading, int width, const char* yearColumn, const char* font,
                             int size, int bold, int italic, int underline, const char* placement,
                             const char* xbrlElement, int xbrlInstant, int xbrlCredit,
                             const char* xbrlColumnElementName, int xbrlShares, int xbrlPercent)
{
    Keyword(KW_KOLUMN);
    // The type stands between the column keyword and its heading, and the heading ends the line.
    // The attributes follow on the next one.
    ColumnType(type);
    StringValue(heading, true);
    Style(font, size, bold, italic, underline, placement);
    // A width of 0 counts as unset here, in addition to the -1 that OptNumber leaves out.
    if (width != 0)
        OptNumber(KW_KKOLUMNBREDD, width);
    OptString(KW_XBRLTAX, xbrlElement);
    Flag(KW_XBRLINSTANT, xbrlInstant != 0);
    Flag(KW_XBRLANDELAR, xbrlShares != 0);
    Flag(KW_XBRLPROCENT, xbrlPercent != 0);
    Flag(KW_XBRLCREDIT, xbrlCredit != 0);
    OptString(KW_XBRLKOLUMNELEMENTNAME, xbrlColumnElementName);
    if (const char* letters = YearLetters(yearColumn)) {
        Keyword(KW_ARINFO);
        StringValue(letters);
    }
    LineEnd();
}

void CReportSaver::AddRow(const char* font, int size, int bold, int italic, const char* placement, int rowSpacing,
                          int notInSum, int subHeading, int newSum, const char* linkReference,
                          const char* xbrlElement, int xbrlInstant, int xbrlCredit, int xbrlText, int xbrlPercent,
                          int xbrlShares, int xbrlSignReversed, int xbrlOpening, int k2RowsLocked)
{
    // Ends the previous row if that is still open, so rows can follow each other directly.
    Keyword(KW_RAD);
    Style(font, size, bold, italic, -1, placement);
    OptNumber(KW_RRADAVSTAND, rowSpacing);
    Flag(KW_INGAREJISUMMA, notInSum == 1);
    Flag(KW_DELRUBRIK, subHeading == 1);
    Flag(KW_NYSUMMA, newSum == 1);
    OptString(KW_KOPPLINGSREF, linkReference);
    OptString(KW_XBRLTAX, xbrlElement);
    Flag(KW_XBRLINSTANT, xbrlInstant != 0);
    Flag(KW_XBRLCREDIT, xbrlCredit != 0);
    Flag(KW_XBRLTECKENVAND, xbrlSignReversed != 0);
    Flag(KW_XBRLINGAENDE, xbrlOpening != 0);
    Flag(KW_XBRLTEXT, xbrlText != 0);
    Flag(KW_XBRLPROCENT, xbrlPercent != 0);
    Flag(KW_XBRLANDELAR, xbrlShares != 0);
    Flag(KW_K2ROWSLOCKED, k2RowsLocked != 0);
    // Set last: set any earlier, the row's own attribute keywords would end its line.
    m_rowLineOpen = true;
}

void CReportSaver::AddCell(const char* text, const char* font, int size, int bold, int italic, int underline,
                           const char* placement, int agreesWithNote, int agreesWithPrevNote, int roundingDifference,
                           const char* linkRowReference, int cellColumnType)
{
    // Holds Keyword back from ending the row while the attributes of this cell are written. It is
    // cleared again before returning, so the next event can end the row.
    m_inCell = true;
    StringValue(text);
    Style(font, size, bold, italic, underline, placement);
    Flag(KW_STAMAVNOT, agreesWithNote == 1);
    Flag(KW_FGSTAMAVNOT, agreesWithPrevNote == 1);
    Flag(KW_CELLAVRUNDDIFF, roundingDifference == 1);
    OptString(KW_KOPPLINGSRADREF, linkRowReference);
    ColumnType(cellColumnType);
    m_inCell = false;
}

void CReportSaver::AddField(const char* key, const char* value)
{
    // Key and value share the line of the keyword, in that order.
    Keyword(KW_FALTDEF);
    StringValue(key);
    StringValue(value, true);
}
