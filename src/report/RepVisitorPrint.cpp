/*
 * Prints the annual report by walking its headings, either through the line printer or as RTF.
 * PrintReport refreshes field values, note numbers and key ratios, then starts VisitRub, which
 * prints a heading's title, chosen alternative and sub-headings. A title whose alternative has
 * items waits in the shared print state until VisitText prints it through PrintHeading; there the
 * cover, contents and statements branch off to layouts of their own. While the line printer runs,
 * page ranges are gathered for the contents entries, and PrintPageHeading supplies the page
 * header.
 */
#include "report/RepVisitorPrint.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/Nyckeltal.h"
#include "print/LinePrint.h"
#include "print/MarkupRtf.h"
#include "print/PRTFFile.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"
#include "report/RepNotMan.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "report/ReportKindDefault.h"
#include "report/ReportStyle.h"
#include "report/ReportUnit.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

// Stand in when the report context has no printer or source registered, so the two getters below
// can return a reference without a null check in the callers.
CReportStatementPrinter g_noStatements;
CReportSignatureSource g_nobody;
// One state for the whole program, not one per visitor: constructing a CRepVisitorPrint resets it,
// so none may be created while another is printing.
CRepPrintState g_state;

enum : unsigned {
    IDS_ARP_COVER_TITLE = 63600,
    IDS_ARP_FISCAL_YEAR = 63601,
    IDS_ARP_CONTENTS = 63602,
    IDS_ARP_PAGE = 63603,
    IDS_ARP_CONTENTS_EN = 63604,
    IDS_ARP_COVER_TITLE_EN = 63618,
    IDS_ARP_FISCAL_YEAR_EN = 63619,
    IDS_ARP_PAGE_EN = 63605,
    IDS_ARP_ANNUAL_ACCOUNTS_TITLE = 63629,
    IDS_ARP_ANNUAL_ACCOUNTS_TITLE_EN = 63630,
};

// The documents that print otherwise than their items, by name.
const char* const kSpecialDocuments[] = {
    "Försättsblad",
    "Resultaträkning",
    "Balansräkning",
    "Resultaträkning, funktionsindelad",
    "Fastställelseintyg",
    "Bolagsstämmoprotokoll",
    "Revisionsberättelse",
    "Förkortad resultaträkning",
    "Resultaträkning - koncernen",
    "Balansräkning - koncernen",
    "Resultaträkning - moderbolaget",
    "Balansräkning - moderbolaget",
    "Förkortad balansräkning",
    "Innehållsförteckning",
    "Innehållsförteckning årsbokslut",
};
// The values are positions in kSpecialDocuments, so a name inserted there shifts them. Positions
// without an enumerator, such as 4 to 6, are still returned by SpecialIndex and end in the default
// branch of PrintHeading, as ordinary titles.
enum SpecialDocument : int {
    DOC_ORDINARY = -1,
    DOC_COVER = 0,
    DOC_INCOME = 1,
    DOC_BALANCE = 2,
    DOC_FUNCTION = 3,
    DOC_ABRIDGED_INCOME = 7,
    DOC_ABRIDGED_BALANCE = 12,
    DOC_CONTENTS = 13,
    DOC_CONTENTS_CLOSING = 14,
};

int SpecialIndex(CReportRub* heading)
{
    for (int i = 0; i < static_cast<int>(std::size(kSpecialDocuments)); ++i) {
        if (CompareNoCaseSv(heading->GetName(), kSpecialDocuments[i]) != 0)
            continue;
        // A contents heading counts as automatic in two cases: it has no alternatives at all, or
        // the chosen one has "automatisk" in its name. With any other choice it prints its items
        // like an ordinary document.
        if (i == DOC_CONTENTS || i == DOC_CONTENTS_CLOSING) {
            if (heading->GetAlternativeCount() == 0 && !heading->HasChosenAlternative())
                return i;
            CReportAlt* chosen = heading->GetChosenAlternative();
            if (!chosen || !ContainsNoCaseSv(chosen->GetName(), "automatisk"))
                return DOC_ORDINARY;
        }
        return i;
    }
    return DOC_ORDINARY;
}

} // namespace

// Compares each stretch of the wanted length, so the match follows the same rules as
// CompareNoCaseSv. Null counts as empty, and an empty part is found in any text, even an empty
// one.
bool ContainsNoCaseSv(const char* text, const char* part)
{
    const CString all(text ? text : ""), wanted(part ? part : "");
    const int n = wanted.GetLength();
    for (int i = 0; i + n <= all.GetLength(); ++i)
        if (CompareNoCaseSv(all.Mid(i, n), wanted) == 0)
            return true;
    return false;
}

void SetReportStatementPrinter(CReportStatementPrinter* printer) { GetReportContext().statementPrinter = printer; }
void SetReportSignatureSource(CReportSignatureSource* source) { GetReportContext().signatureSource = source; }
CReportStatementPrinter& GetReportStatementPrinter()
{
    CReportStatementPrinter* p = GetReportContext().statementPrinter;
    return p ? *p : g_noStatements;
}
CReportSignatureSource& GetReportSignatureSource()
{
    CReportSignatureSource* s = GetReportContext().signatureSource;
    return s ? *s : g_nobody;
}

CRepPrintState& GetRepPrintState() { return g_state; }
void ResetRepPrintState() { g_state = CRepPrintState(); }

// ---- construction -------------------------------------------------------------------------------

CRepVisitorPrint::CRepVisitorPrint() : m_contents(std::make_unique<CRepTableOfContents>())
{
    CollectReportTableOfContents(*m_contents);
    ResetState();
}

// Works on its own copy, so the page ranges set during printing do not reach the caller's
// contents.
CRepVisitorPrint::CRepVisitorPrint(const CRepTableOfContents& contents)
    : m_contents(std::make_unique<CRepTableOfContents>(contents))
{
    ResetState();
}

CRepVisitorPrint::~CRepVisitorPrint() = default;

void CRepVisitorPrint::ResetState()
{
    m_reportCtrl = nullptr;
    m_singleRub = nullptr;
    // The value -1 in both means that no listed document has been finished yet; VisitRub then does
    // not compare engine pages.
    m_lastContentsPage = -1;
    m_lastEnginePage = -1;
    m_headerX = 22;
    m_selection = nullptr;
    m_swedish = true;
    m_printingStatement = false;
    m_hidePageNumber = false;
    m_hidePageHeader = false;
    m_fieldMan = nullptr;
    m_notMan = nullptr;
    ResetRepPrintState();
}

// Counts from 1: on engine page 5 of a section that began on page 3 the result is 3. Without a
// line printer it is 1.
int CRepVisitorPrint::PageInSection() const
{
    CLinePrint* lp = GetLinePrint();
    return lp ? lp->CurrentPage() - lp->SectionFirstPage() + 1 : 1;
}

// A pending page break has not moved the current page yet, but the next line will land one page
// further.
int CRepVisitorPrint::PageInSectionOfNextLine() const
{
    CLinePrint* lp = GetLinePrint();
    return PageInSection() + (lp && lp->IsNewPagePending() ? 1 : 0);
}

int CRepVisitorPrint::EnginePage() const
{
    CLinePrint* lp = GetLinePrint();
    return lp ? lp->CurrentPage() : 0;
}

// The expansion is handed a copy, so the text stored in the report stays as written. Balances read
// on the way stay in the visitor's buffers for later texts of the run.
CString CRepVisitorPrint::ExpandText(const CString& text, bool keepLineBreaks)
{
    CString copy = text;
    return ExpandPlaceholders(m_rowBalances, m_balanceBuffer, m_fieldMan, copy, keepLineBreaks);
}

// ---- the run ------------------------------------------------------------------------------------

int CRepVisitorPrint::Print(int)
{
    PrintReport();
    return 1;
}

int CRepVisitorPrint::PrintWithSettings(CPrintInfoStruct*)
{
    PrintReport();
    return 1;
}

bool CRepVisitorPrint::PrintPageHeading(int flags, int pageInSection)
{
    PrintPageHeader(flags, pageInSection);
    return true;
}

void CRepVisitorPrint::PrintReport()
{
    g_state.annualReportPrinting = true;
    // The fallback controller only supplies fields and notes. What is walked is the single
    // heading, or else m_reportCtrl itself; with neither set no heading is printed.
    CReportCtrl* ctrl = m_reportCtrl ? m_reportCtrl : GetReportCtrl();
    if (ctrl) {
        m_fieldMan = &ctrl->RefreshFieldValues();
        m_notMan = &ctrl->RenumberNotes();
    }
    // The key ratios the report's texts and cells name, as the closing gives them now.
    CNyckeltalsHandler ratios;
    ratios.Compute(false);
    m_rowBalances.m_KeyRatioTexts = ratios.m_KeyRatioTexts;
    if (CLinePrint* lp = GetLinePrint())
        lp->SetHeader(false, "", "", "", false, false, this, 0, 0);
    KeepLines(200);
    EndSection();
    m_firstHeadingVisited = false;
    m_titlePages.clear();
    // VisitRub raises the counter before anything else, so the first heading visited gets 0.
    g_state.runCounter = -1;
    if (m_singleRub)
        VisitRub(m_singleRub);
    else if (m_reportCtrl)
        VisitCtrl(m_reportCtrl);
    g_state.runCounter = -1;
    m_balanceBuffer.Clear();
}

bool CRepVisitorPrint::EndPrint()
{
    // PrintReport leaves this flag set when it returns; it is lowered here, once the printout is
    // over.
    g_state.annualReportPrinting = false;
    return CPrintDataRTF::EndPrint();
}

void CRepVisitorPrint::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    CReportAlt* chosen = heading->GetChosenAlternative();
    ++g_state.runCounter;
    // The selection lists exceptions: an entry with 0 leaves out the heading and, through the
    // early return, all below it. A heading without an entry is printed. Skipped headings have
    // still been counted in runCounter.
    if (m_selection)
        for (const SelectionEntry& e : *m_selection)
            if (e.first == heading && e.second == 0)
                return;

    const bool rtf = IsRtfMode();
    // The start page of the contents entry, before anything of the heading is printed.
    int start = m_lastContentsPage + 1;
    if (heading->GetPageBreak() == 1 || (m_lastEnginePage != -1 && m_lastEnginePage != EnginePage()))
        ++start;

    // The cover page and the automatic contents are laid out by the program; their
    // alternatives' texts only tell the editor what the page will hold, and print nothing.
    const int special = SpecialIndex(heading);
    const bool generatedPage = special == DOC_COVER || special == DOC_CONTENTS || special == DOC_CONTENTS_CLOSING;
    // With items to print, the title is held back: VisitText prints it just before the first text,
    // which lets PrintTitle ask for little space. Otherwise it is printed at once.
    if (chosen && chosen->GetItemCount() > 0 && !generatedPage)
        g_state.currentRub = heading;
    else
        PrintHeading(heading);
    if (heading->RestartsPageNumbers() && heading->GetLevel() == 1)
        start = 1;

    g_state.currentDocId = heading->GetDocumentId();
    const bool appropriation =
        CompareNoCaseSv(g_state.currentDocId, ReportRuleFramework() == 2 ? "S1998" : "S0260") == 0;
    {
        // The scope takes in the sub-headings too. Whether it applies is settled beforehand, since
        // each sub-heading overwrites currentDocId and leaves it empty.
        CAppropriationUnitScope unit(appropriation);
        if (chosen && !generatedPage)
            VisitAlt(chosen);
        // Ends the suppression of texts that a printed statement started; the sub-headings' texts
        // must print again.
        m_printedStatement = nullptr;
        for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
            VisitRub(heading->GetSubHeading(i));
    }
    if (heading->m_numberedNote)
        NewLine(50);
    g_state.currentDocId.Empty();

    if (!rtf && heading->GetLevel() == 1 && CRepTableOfContents::ListsInTableOfContents(*heading)) {
        const int current = PageInSection();
        // The page noted with the title replaces the estimate. It may be one too high when a page
        // break was pending and nothing followed: noted 5 with current 4 gives 4, so a range never
        // starts after its end.
        if (auto printed = m_titlePages.find(heading); printed != m_titlePages.end())
            start = printed->second;
        if (start > current)
            start = current;
        m_contents->SetPageRange(heading, start, current);
        m_lastContentsPage = current - 1;
        m_lastEnginePage = EnginePage();
    }
}

// The result is used both for the printed title and as the title passed to the statement printer.
// Only Swedish titles are replaced by the kind of statement; English ones stay as the heading has
// them.
CString CRepVisitorPrint::TitleText(CReportRub* heading) const
{
    CString title = m_swedish ? heading->GetSwedishText() : heading->GetEnglishText();
    title.TrimRight();
    // The statement documents are titled by the kind of statement the closing prints.
    if (m_swedish) {
        CReportStatementPrinter& statements = GetReportStatementPrinter();
        const int special = SpecialIndex(heading);
        const int kind = special == DOC_INCOME    ? statements.IncomeStatementKind()
                         : special == DOC_BALANCE ? statements.BalanceSheetKind()
                                                  : 0;
        if (special == DOC_INCOME && kind == 1)
            title = kSpecialDocuments[DOC_FUNCTION];
        else if (special == DOC_INCOME && kind == 2)
            title = kSpecialDocuments[DOC_ABRIDGED_INCOME];
        else if (special == DOC_BALANCE && kind == 2)
            title = kSpecialDocuments[DOC_ABRIDGED_BALANCE];
    }
    // A prefix typed into the title is removed before the number is added: "Not Varulager" with
    // note number 3 gives "Not 3  Varulager". The space belongs to the prefix, so "Notering" is
    // not cut. An empty title gets no number and stays unprinted.
    if (heading->m_numberedNote && !title.IsEmpty()) {
        const char* prefix = m_swedish ? "Not " : "Note ";
        const int n = static_cast<int>(strlen(prefix));
        if (title.GetLength() >= n && CompareNoCaseSv(title.Left(n), prefix) == 0)
            title = title.Mid(n);
        CString numbered;
        numbered.Format("%s%u  %s", prefix, heading->m_noteNumber, title.GetString());
        title = numbered;
    }
    return title;
}

void CRepVisitorPrint::PrintHeading(CReportRub* heading)
{
    const bool rtf = IsRtfMode();
    const bool pageBreak = heading->GetPageBreak() == 1;
    // In RTF the first heading skips its page break, or the document would open with an empty
    // page. The line printer gets the break as a request to keep 100 lines together.
    if (pageBreak && !(rtf && !m_firstHeadingVisited)) {
        if (rtf)
            PageBreak();
        else
            KeepLines(100);
    }
    m_firstHeadingVisited = true;
    // Only level 1 changes the section and the header settings; sub-headings print under those of
    // their document.
    if (heading->GetLevel() == 1) {
        if (heading->RestartsPageNumbers())
            EndSection();
        m_hidePageNumber = !heading->ShowsPageNumber();
        m_hidePageHeader = !heading->ShowsPageHeader();
    }
    int special = SpecialIndex(heading);
    if (!rtf) {
        AddPlaceHolder(new CRepPrintPlaceHolderPrintCommand(heading), heading->GetName());
        // Until its title is printed the document starts on this page (or on the next one,
        // when a page break is pending); the title's own page replaces it.
        if (heading->GetLevel() == 1)
            m_titlePages[heading] = PageInSectionOfNextLine();
    }
    CLinePrint* lp = GetLinePrint();
    // The gap separates a heading from what stands above it. It is left out at the top of a page,
    // after a page break, for the cover, and for numbered notes, which get their space after them
    // in VisitRub.
    if (!pageBreak && !heading->m_numberedNote && special != DOC_COVER && lp && !lp->IsAtTopLeft())
        NewLine(75);

    CReportStatementPrinter& statements = GetReportStatementPrinter();
    if (special == DOC_INCOME) {
        const int kind = statements.IncomeStatementKind();
        special = kind == 1 ? DOC_FUNCTION : kind == 2 ? DOC_ABRIDGED_INCOME : special;
    } else if (special == DOC_BALANCE && statements.BalanceSheetKind() == 2) {
        special = DOC_ABRIDGED_BALANCE;
    }
    // Added to the statement flags below, which are all under 64, so it never disturbs them: an
    // income statement passes 7 in Swedish and 71 in English.
    const int english = m_swedish ? 0 : 64;
    switch (special) {
    case DOC_COVER:
        PrintCoverPage();
        EndSection();
        // The cover is a page of its own: what follows begins on the next sheet.
        PageBreak();
        return;
    case DOC_INCOME:
    case DOC_BALANCE:
    case DOC_ABRIDGED_INCOME:
    case DOC_ABRIDGED_BALANCE: {
        // Indexed by the document's number, so the table must reach DOC_ABRIDGED_BALANCE at 12.
        // The zeros belong to numbers that do not come to this case.
        static const int flags[] = {0, 7, 6, 0, 0, 0, 0, 15, 0, 0, 0, 0, 38};
        PrintTitle(heading);
        // While this is set, PrintPageHeader repeats the statement's heading, so a statement that
        // runs over several pages has it on each new one.
        m_printingStatement = true;
        statements.PrintStatement(*this, flags[special] + english, TitleText(heading));
        m_printingStatement = false;
        // From here until VisitRub clears it, VisitText prints nothing: the statement takes the
        // place of the alternative's texts.
        m_printedStatement = heading;
        return;
    }
    case DOC_FUNCTION:
        PrintTitle(heading);
        m_printingStatement = true;
        statements.PrintFunctionStatement(*this, 4 + english, TitleText(heading));
        m_printingStatement = false;
        m_printedStatement = heading;
        return;
    case DOC_CONTENTS:
    case DOC_CONTENTS_CLOSING:
        PrintTableOfContents();
        // So is the contents page.
        PageBreak();
        return;
    default:
        PrintTitle(heading);
        return;
    }
}

void CRepVisitorPrint::PrintTitle(CReportRub* heading)
{
    const int level = heading->GetLevel();
    const bool note = heading->m_numberedNote != 0;
    // Lines that must fit below the title's position. A numbered note asks for 8 at any level.
    // Down to level 3 a title directly before its text asks for 2, others for the hint but at most
    // 10, so a hint of 14 gives 10; deeper levels ask for 5.
    int keep;
    if (level <= 3)
        keep = note ? 8 : g_state.titleBeforeText ? 2 : std::min(g_state.keepLinesHint, 10);
    else
        keep = note ? 8 : 5;
    // Must come before the page is noted, because the request can push the title to the next page.
    KeepLines(keep);
    // The page the document's title lands on starts its contents entry.
    if (level == 1 && !IsRtfMode())
        m_titlePages[heading] = PageInSectionOfNextLine();
    const CString title = TitleText(heading);
    if (title.IsEmpty())
        return;
    CArResolvedStyle style;
    GetReportStyle().ResolveHeading(style, heading);
    SetFont(style.fontName, 0, style.fontSize, style.bold != 0, style.italic != 0, style.underline != 0);
    switch (style.AlignmentCode(0)) {
    case 1:
        PrintCentred(0, 100, title);
        break;
    case 2:
        PrintRight(100, title);
        break;
    default:
        PrintTextAt(0, title);
        break;
    }
    NewLine(100);
    // A document title gets a second empty line, except for the one heading named here.
    if (level == 1 && !ContainsNoCaseSv(heading->GetName(), "Ställda säkerheter och ansvarsförbindelser"))
        NewLine(100);
}

namespace {

// One inch on every side of the page while it lives; the margins it found come back after.
class CInchMargins
{
public:
    explicit CInchMargins(CLinePrint* line) : m_line(line)
    {
        // Without a line printer both constructor and destructor do nothing.
        if (!m_line)
            return;
        m_saved = m_line->MarginsTwips();
        m_line->SetMarginsTwips(RECT{1440, 1440, 1440, 1440});
    }
    ~CInchMargins()
    {
        if (m_line)
            m_line->SetMarginsTwips(m_saved);
    }
    // A copy would put the saved margins back a second time, possibly in the middle of another
    // block.
    CInchMargins(const CInchMargins&) = delete;
    CInchMargins& operator=(const CInchMargins&) = delete;

private:
    CLinePrint* m_line;
    RECT m_saved{};
};

} // namespace

CString CRepVisitorPrint::LanguageText(unsigned swedish, unsigned english) const
{
    return LoadResString(m_swedish ? swedish : english);
}

void CRepVisitorPrint::PrintCoverPage()
{
    const CArStyleSettings& s = GetReportStyle();
    const int size = s.heading1Size;
    SetFont(s.headingFont, 0, size, false);
    for (int i = 0; i < 7; ++i)
        NewLine(100);
    {
        CInchMargins inch(GetLinePrint());
        // The cover says what the report is: an annual-accounts statement of a sole trader or a
        // partnership is no annual report.
        const bool annualAccounts = GetBokfData().m_ClosingKind == CLOSINGKIND_ANNUAL_ACCOUNTS &&
                                    ClosesWithAnnualAccounts(GetDataHost().GetCompanyFormCode());
        PrintCentred(0, 100, annualAccounts ? LanguageText(IDS_ARP_ANNUAL_ACCOUNTS_TITLE, IDS_ARP_ANNUAL_ACCOUNTS_TITLE_EN)
                                            : LanguageText(IDS_ARP_COVER_TITLE, IDS_ARP_COVER_TITLE_EN));
    NewLine(100);
    // The sizes follow the first heading size in whole numbers: with 20 the company name gets 28
    // and the registration number 17.
    SetFont(s.headingFont, 0, size * 140 / 100, true);
    PrintCentred(0, 100, ExpandText("#Företagsnamn#", false));
    NewLine(100);
    SetFont(s.headingFont, 0, size * 86 / 100, false);
    PrintCentred(0, 100, ExpandText("#Orgnr#", false));
    NewLine(100);
    NewLine(100);
    NewLine(100);
    PrintCentred(0, 100, LanguageText(IDS_ARP_FISCAL_YEAR, IDS_ARP_FISCAL_YEAR_EN));
    NewLine(100);
    SetFont(s.headingFont, 0, size, true);
    PrintCentred(0, 100, ExpandText("#Räkenskapsår#", false));
    NewLine(100);
    }
    for (int i = 0; i < 3; ++i)
        NewLine(100);
}

void CRepVisitorPrint::PrintTableOfContents()
{
    const CArStyleSettings& s = GetReportStyle();
    SetFont(s.headingFont, 0, s.tableSize, true);
    for (int i = 0; i < 7; ++i)
        NewLine(100);
    {
    CInchMargins inch(GetLinePrint());
    PrintTextAt(24, LoadResString(m_swedish ? IDS_ARP_CONTENTS : IDS_ARP_CONTENTS_EN));
    PrintRight(86, LoadResString(m_swedish ? IDS_ARP_PAGE : IDS_ARP_PAGE_EN));
    NewLine(100);
    NewLine(100);
    SetFont(s.headingFont, 0, s.tableSize, false);
    // The contents are printed before the documents they list, so the page texts are not known
    // yet. The line printer gets the address of each text instead of its value, and VisitRub sets
    // the ranges later; m_contents must therefore stay in place until the pages are played. In RTF
    // no ranges are collected and the page column stays empty.
    for (int i = 0; i < m_contents->GetCount(); ++i) {
        CReportRub* heading = m_contents->GetHeading(i);
        PrintTextAt(24, m_swedish ? heading->GetSwedishText() : heading->GetEnglishText());
        // Drawn right-aligned with the text the entry has when the page is played.
        if (!IsRtfMode())
            PrintStringRef(86, &m_contents->GetPageText(i));
        NewLine(100);
    }
    }
    for (int i = 0; i < 3; ++i)
        NewLine(100);
}

void CRepVisitorPrint::PrintPageHeader(int flags, int pageInSection)
{
    // Returns only when both parts are hidden. With one hidden the same lines are still advanced,
    // so the text below starts at the same height as with a header of one line.
    if (m_hidePageHeader && m_hidePageNumber)
        return;
    const CArStyleSettings& s = GetReportStyle();
    int lines = 1;
    if (!m_hidePageHeader) {
        SetFont(s.headingFont, 0, 10, true);
        // A long company name may take several lines; the count is used below to move past all of
        // them before the registration number.
        lines = PrintTextLinesAt(ExpandText("#Företagsnamn#", true), *this, m_headerX, true);
    }
    SetFont(s.headingFont, 0, 8, false);
    if (!m_hidePageNumber) {
        CString number;
        // The page handed in counts from 0, so the first page of a section shows 1.
        number.Format("%d", pageInSection + 1);
        PrintTextAtMm(190, number);
    }
    SetFont(s.headingFont, 0, 10, true);
    for (int i = 0; i < std::max(lines, 1); ++i)
        NewLine(100);
    SetFont(s.headingFont, 0, 8, false);
    if (!m_hidePageHeader)
        PrintTextAtMm(m_headerX, ExpandText("#Orgnr#", false));
    NewLine(100);
    if (m_printingStatement) {
        SetFont(s.headingFont, 0, s.heading1Size, false);
        GetReportStatementPrinter().PrintStatementHeading(*this, flags);
        NewLine(100);
    }
}

void CRepVisitorPrint::VisitText(CRepText* text)
{
    // The first text brings out the title VisitRub held back. Clearing currentRub afterwards keeps
    // the next text from printing it again.
    if (g_state.currentRub) {
        g_state.titleBeforeText = true;
        PrintHeading(g_state.currentRub);
        g_state.titleBeforeText = false;
        g_state.currentRub = nullptr;
    }
    // Tested after the title, because printing the title may itself have printed a statement; then
    // this first text is dropped as well.
    if (m_printedStatement)
        return;
    CArResolvedStyle style;
    GetReportStyle().ResolveText(style, text);
    CString body = m_swedish ? text->m_swedishText : text->m_englishText;
    if (body.IsEmpty())
        return;
    // Placeholders are expanded before the markup is converted, so the field values are converted
    // with the rest of the text.
    body = ExpandText(body, false);
    const bool rtf = IsRtfMode();
    const bool wasRaw = GetRtfRawText();
    if (rtf) {
        body = MarkupToRtf(body);
        // The body now holds RTF codes, which must go out as they are. The earlier setting is put
        // back after the text, so that plain titles are not written raw.
        SetRtfRawText(true);
    }
    MultiLineText(body, style.fontName, style.fontSize, 0, 100, style.bold != 0, style.italic != 0,
                  style.underline != 0);
    if (rtf)
        SetRtfRawText(wasRaw);
    NewLine(100);
}

CString AnnualReportPrintoutName(CReportCtrl* ctrl, const CString& title)
{
    CString name = title;
    if (!ctrl)
        return name;
    // The company and the year as the report itself prints them.
    const CArFieldMan& fields = ctrl->RefreshFieldValues();
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    // Adds the two values after the title, each with a space before it. A value that is empty, or
    // that comes back as the placeholder itself, is left out.
    for (const char* field : {"#Företagsnamn#", "#Räkår#"}) {
        CString text = field;
        // The lines of a name of several lines are words of one line.
        CString value = ExpandPlaceholders(rows, accounts, &fields, text, true);
        value.Replace("\r\n", " ");
        value.Replace("\r", " ");
        value.Replace("\n", " ");
        // One pass only halves a run of spaces, so it repeats until nothing is replaced: four
        // become two, then one.
        while (value.Replace("  ", " ") > 0) {
        }
        value.Trim();
        if (!value.IsEmpty() && value != field)
            name += " " + value;
    }
    return name;
}

CString GetOwnTemplateFileFilter() { return LoadResString(63615); }

bool WriteAnnualReportRtf(const char* path, bool swedish, CReportCtrl* ctrl, const std::vector<CString>* installedFonts)
{
    CRepVisitorPrint visitor;
    // Set after construction, since the constructor's ResetState clears the controller and sets
    // Swedish.
    visitor.m_reportCtrl = ctrl;
    visitor.m_swedish = swedish;
    if (!visitor.OpenRtf(path))
        return false;
    static const std::vector<CString> defaults{CPrintData::kDefaultFace};
    // The default face serves for a null list as well as an empty one. The list is static because
    // its address is handed on, just like the caller's.
    const std::vector<CString>& faces = installedFonts && !installedFonts->empty() ? *installedFonts : defaults;
    for (const CString& face : faces)
        visitor.AddRtfFont(face);
    visitor.SetFontCollection(&faces);
    // The fonts must be added before this, as the font table belongs to the header of an RTF
    // document.
    visitor.WriteRtfHeader("", "");
    visitor.StartRtfPages();
    visitor.CloseRtf();
    visitor.EndPrint();
    return true;
}
