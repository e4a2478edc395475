#pragma once

// The printed annual report. CRepVisitorPrint walks the data document (or one heading of it) and
// is at the same time the printable document that a print job lays out: cover page, table of
// contents with page numbers filled in when the pages are played, page headers, texts, tables and
// the signature pages. With its RTF output open the same walk writes the report as RTF.
//
// The statements are printed by the statements layer through CReportStatementPrinter; until one
// is registered a statement document prints its title only. The signers and auditors come from
// CReportSignatureSource (default: nobody).

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "print/PrintDataRTF.h"
#include "report/RepVisitor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CArFieldMan;
class CRepNotMan;
class CRepTabell;
class CRepTabellRad;
class CRepVisitorPrint;

// What the statements layer prints for the annual report.
class CReportStatementPrinter
{
public:
    virtual ~CReportStatementPrinter() = default;
    // 0 ordinary, 1 by function, 2 abridged; the settings of the open closing.
    virtual int IncomeStatementKind() { return 0; }
    virtual int BalanceSheetKind() { return 0; }
    // Prints the balance sheet or the income statement (print flags 6, 7, 15 or 38, plus 64 for
    // English) through the visitor's engine; the title is already given.
    virtual void PrintStatement(CRepVisitorPrint& /*target*/, int /*flags*/, const CString& /*title*/) {}
    // The income statement by function (flags 4, 68 for English).
    virtual void PrintFunctionStatement(CRepVisitorPrint& /*target*/, int /*flags*/, const CString& /*title*/) {}
    // The statement's column headings in the page header while a statement prints.
    virtual void PrintStatementHeading(CRepVisitorPrint& /*target*/, int /*flags*/) {}
};

// The people who sign: each line tab-separated; a signer "first\tlast\troles\tEnglish roles"
// (the roles may be missing, the English ones too: then the Swedish ones are translated), an
// auditor "first\tlast\ttitle\tprincipal" with "1" for the principal auditor.
class CReportSignatureSource
{
public:
    virtual ~CReportSignatureSource() = default;
    virtual std::vector<CString> GetSigners() { return {}; }
    // The signer who signs the certificate of adoption, a line as GetSigners gives it: by
    // default the first signer; empty when nobody signs.
    virtual CString GetCertificateSigner()
    {
        const std::vector<CString> signers = GetSigners();
        return signers.empty() ? CString() : signers.front();
    }
    virtual std::vector<CString> GetAuditors() { return {}; }
    // The English form of a title of those lists (a role as the lists give it); a title the
    // source does not know is printed as it stands.
    virtual CString GetEnglishTitle(const CString& title) { return title; }
};

// Registered by the layers above (not owned); null restores the default.
void SetReportStatementPrinter(CReportStatementPrinter* printer);
void SetReportSignatureSource(CReportSignatureSource* source);
CReportStatementPrinter& GetReportStatementPrinter();
CReportSignatureSource& GetReportSignatureSource();

// The state of the one layout that runs at a time.
struct CRepPrintState
{
    CReportRub* currentRub = nullptr;
    int keepLinesHint = 10;
    CString currentDocId;
    bool titleBeforeText = false;
    bool annualReportPrinting = false;
    int runCounter = -1;
};
CRepPrintState& GetRepPrintState();
void ResetRepPrintState();

// The note numbers joined by ","; without bare wrapped in " (not " and ")".
CString FormatNoteNumbers(const std::vector<uint32_t>& numbers, bool bare);
// Every line of the text (split at CR, a leading LF dropped) at x, one below the other, the
// print position left where it was; the number of lines.
int PrintTextLinesAt(const char* text, CPrintData& printData, int x, bool xInMm = false);
// The part occurs in the text, compared without regard to case.
bool ContainsNoCaseSv(const char* text, const char* part);
// Column widths in percent made to fit the width: numeric columns without width get 17, the
// others share what is left (at least 10 each), an excess is taken from the first column that
// can give it.
void NormaliseColumnWidths(std::vector<int>& widths, const std::vector<int>& types);
// Number, sum, amount and number-text columns (the kinds whose cells decide whether a row prints).
bool IsNumericKindType(int type);

class CRepVisitorPrint : public CRepVisitorAllData, public CPrintDataRTF
{
public:
    using SelectionEntry = std::pair<CReportRub*, int>;

    // The table of contents collected at once from the open closing's data document.
    CRepVisitorPrint();
    // The table of contents copied from an earlier layout.
    explicit CRepVisitorPrint(const CRepTableOfContents& contents);
    ~CRepVisitorPrint() override;

    void ResetState();

    // ---- The walk ---------------------------------------------------------------------------------
    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;
    void VisitText(CRepText* text) override;

    // ---- The printable ----------------------------------------------------------------------------
    int Print(int value) override;
    int PrintWithSettings(CPrintInfoStruct* settings) override;
    bool PrintPageHeading(int flags, int pageInSection) override;
    bool EndPrint() override;
    void PrintReport();
    void PrintPageHeader(int flags, int pageInSection);

    // ---- Parts ----------------------------------------------------------------------------------
    void PrintHeading(CReportRub* heading);
    void PrintTitle(CReportRub* heading);
    void PrintCoverPage();
    void PrintTableOfContents();
    void PrintTable(CRepTabell* table, bool recalculate);
    bool RowHasContent(CRepTabell* table, CRepTabellRad* row, const std::vector<bool>& visible);
    CString FormatPeriodCaption(const CString& period, bool withStart, const CString& tuple) const;
    void PrintSignatures(CRepTabell* table, int mode);
    static void ReadSignatureRows(const CRepTabell& table, CString& place, CString& date, CString& auditText,
                                  CString& deviation, CString& firm, int& auditKind);
    static void ReadEndorsementRows(const CRepTabell& table, CString& place, CString& date, CString& firm);
    // The certificate of adoption's rows: the meeting's date, the place and the date of signing;
    // a row that is missing leaves its value as the caller set it. Whether the table is one.
    static bool ReadCertificateRows(const CRepTabell& table, CString& meetingDate, CString& place, CString& date);
    // The certificate of adoption: its sentences in the company form's words, the place and
    // date, a line to sign on, the signer's name and roles.
    void PrintCertificate(CRepTabell* table);
    // The text with its placeholders expanded.
    CString ExpandText(const CString& text, bool keepLineBreaks);

    // The heading's title as printed in the print's language (notes numbered).
    CString TitleText(CReportRub* heading) const;
    // The print's own text in the print's language: the Swedish string or its English one.
    CString LanguageText(unsigned swedish, unsigned english) const;
    const CRepTableOfContents& GetContents() const { return *m_contents; }

    CReportCtrl* m_reportCtrl = nullptr;
    CReportRub* m_singleRub = nullptr;
    std::unique_ptr<CRepTableOfContents> m_contents;
    int m_lastContentsPage = -1;
    int m_lastEnginePage = -1;
    int m_headerX = 22;
    const std::vector<SelectionEntry>* m_selection = nullptr;
    bool m_swedish = true;
    bool m_printingStatement = false;
    // The statement document whose statement was printed in place of its title: the texts of
    // its chosen alternative are the editor's note about the statement, not report text.
    CReportRub* m_printedStatement = nullptr;
    bool m_hidePageNumber = false;
    bool m_hidePageHeader = false;
    CKontoBuf m_balanceBuffer;
    CSaldoFromRadID m_rowBalances;
    CArFieldMan* m_fieldMan = nullptr;
    CRepNotMan* m_notMan = nullptr;

private:
    int PageInSection() const;
    // The page within the section that the next printed line lands on.
    int PageInSectionOfNextLine() const;
    int EnginePage() const;
    void PrintSplitTable(CRepTabell* table, int splitColumn);
    void PrintPeople(const std::vector<CString>& people, const CString& caption, bool auditors);
    // "<place> den <date>" ("<place>, <date>" in English); the form's captions with lines to
    // write on when neither is given.
    void PrintPlaceAndDate(CString place, CString date);
    // People two by two, each with a line to sign on above the name and the lines of text under
    // it (the roles, a title, a firm).
    void PrintSigningLines(const std::vector<std::vector<CString>>& people);
    // The roles printed under a signer's name in the print's language.
    CString SignerRoles(const CString& line) const;
    CString LogoPath() const;
    bool m_firstHeadingVisited = false;
    std::map<CReportRub*, int> m_titlePages;
};

// The name of a printout of the controller's annual report: the title, the company's name and
// the fiscal year as the report prints them ("Årsredovisning Bolaget AB 2012").
CString AnnualReportPrintoutName(CReportCtrl* ctrl, const CString& title);

// The file-dialog filter of the user's own report templates.
CString GetOwnTemplateFileFilter();

// The whole report of the controller written as RTF in one language; the font table lists the
// installed faces (a face of the report that is not among them is written with the first). False
// when the file cannot be made.
bool WriteAnnualReportRtf(const char* path, bool swedish, CReportCtrl* ctrl, const std::vector<CString>* installedFonts);
