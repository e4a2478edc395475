// The printed annual report: cover page, table of contents, page headers, titles, texts, tables
// and signature pages, laid out on the recording printer and written to PDF.

#include "../print/PdfTestSupport.h"
#include "../print/PrintoutTestSupport.h"

#include "data/Nyckeltal.h"
#include "print/PdfExport.h"
#include "platform/os/FileSystem.h"
#include "report/RepParser.h"
#include "report/RepTranslate.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "values/StrUtil.h"

#include <set>

namespace {

class CReportPrintHost : public CDataHost
{
public:
    CString GetReportCompanyName() const override { return companyName; }
    CString companyName = "Testab";
    CString GetOrgNumberText() const override { return "556677-8899"; }
    int GetCompanyFormCode() const override { return companyForm; }
    int companyForm = 1;
};

class CFixedSigners : public CReportSignatureSource
{
public:
    std::vector<CString> GetSigners() override { return signers; }
    std::vector<CString> GetAuditors() override { return auditors; }
    std::vector<CString> signers;
    std::vector<CString> auditors;
};

// A table given as rows of cells separated by "|"; the first row holds the column headings.
struct TableSpec
{
    std::vector<int> types;
    std::vector<const char*> yearKeys;
    std::vector<std::string> rows;
    std::vector<int> widths;
};

class PrintReportTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetReportContext();
        SetDataHost(&m_reportHost);
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        data.m_PrevPeriodEnd = CPDate(2011, 12, 31);
        m_doc = std::make_unique<CReportDoc>("Årsredovisning");
        SetReportSignatureSource(&m_people);
    }
    void TearDown() override
    {
        m_ownJob.reset();
        m_visitor.reset();
        SetReportCtrl(nullptr);
        ResetReportContext();
        PrintoutTest::TearDown();
    }

    // A heading with its text and, unless noAlternative, a chosen alternative of that name.
    CReportRub* Heading(CReportRub* parent, const char* name, int level, const char* alternative = "Standard")
    {
        auto h = std::make_unique<CReportRub>(name);
        h->SetSwedishText(name);
        h->SetEnglishText((CString(name) + " (en)").GetString());
        h->m_level = level;
        if (alternative)
            h->SetChosenAlternative(std::make_unique<CReportAlt>(alternative));
        CReportRub* raw = h.get();
        if (parent)
            parent->AddSubHeading(std::move(h));
        else
            m_doc->AppendHeading(std::move(h));
        return raw;
    }
    CReportRub* Document(const char* name, const char* id, bool pageBreak = true)
    {
        CReportRub* h = Heading(nullptr, name, 1);
        h->m_documentId = id;
        h->m_pageBreak = pageBreak ? 1 : 0;
        h->m_showPageNumber = 1;
        h->m_showPageHeader = 1;
        return h;
    }
    static void Text(CReportRub* heading, const char* text)
    {
        auto t = std::make_unique<CRepText>();
        t->m_swedishText = text;
        t->m_englishText = text;
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(t));
    }
    static CRepTabell* Table(CReportRub* heading, const TableSpec& spec)
    {
        auto table = std::make_unique<CRepTabell>(1);
        std::vector<std::vector<std::string>> cells;
        for (const std::string& row : spec.rows) {
            std::vector<std::string> parts;
            size_t start = 0;
            while (true) {
                const size_t bar = row.find('|', start);
                parts.push_back(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos)
                    break;
                start = bar + 1;
            }
            cells.push_back(parts);
        }
        for (size_t c = 0; c < spec.types.size(); ++c) {
            const int width = c < spec.widths.size() ? spec.widths[c] : 0;
            auto column = std::make_unique<CRepTabellKol>(spec.types[c], "", width,
                                                          c < spec.yearKeys.size() ? spec.yearKeys[c] : "");
            column->m_swedishHeading = cells[0][c].c_str();
            column->m_englishHeading = cells[0][c].c_str();
            table->AppendColumn(std::move(column));
        }
        for (size_t r = 1; r < cells.size(); ++r) {
            auto row = std::make_unique<CRepTabellRad>();
            for (const std::string& text : cells[r]) {
                auto cell = std::make_unique<CRepTabellCell>();
                cell->m_swedishText = text.c_str();
                row->AppendCell(std::move(cell));
            }
            table->AppendRowObject(std::move(row));
        }
        CRepTabell* raw = table.get();
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(table));
        return raw;
    }

    // A small report: cover page, contents, two documents, notes, a document left out of the
    // contents and the board's signatures.
    void BuildReport()
    {
        Heading(nullptr, "Försättsblad", 1);
        CReportRub* contents = Document("Innehållsförteckning", "S1000");
        contents->m_showPageNumber = -1;
        contents->m_showPageHeader = -1;
        contents->SetChosenAlternative(std::make_unique<CReportAlt>("Automatisk"));
        CReportRub* admin = Document("Förvaltningsberättelse", "S2000");
        Text(admin, "Bolaget bedriver konsultverksamhet.");
        CReportRub* activity = Heading(admin, "Verksamheten", 2);
        Text(activity, "Verksamheten har gått bra under året.");
        CReportRub* notes = Document("Noter", "S3000");
        notes->SetChosenAlternative(nullptr);
        notes->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        CReportRub* first = Heading(notes, "Not Redovisningsprinciper", 2);
        first->m_numberedNote = 1;
        first->m_documentId = "S3001";
        Text(first, "Årsredovisningen har upprättats enligt årsredovisningslagen.");
        CReportRub* second = Heading(notes, "Maskiner och inventarier", 2);
        second->m_numberedNote = 1;
        second->m_documentId = "S3002";
        Table(second, {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP},
                       {"", "Aktuellt", "Föregående"},
                       {"|2012-12-31|2011-12-31", "Ingående anskaffningsvärden|10000|8000", "Inköp|2500|2000",
                        "Utgående anskaffningsvärden|#SUM#|#SUM#"},
                       {50, 25, 25}});
        CReportRub* hidden = Document("Bilaga", "s1900");
        Text(hidden, "En bilaga utan sidnummer i innehållet.");
        CReportRub* signatures = Document("Underskrifter", "S4308");
        Table(signatures, {{REPCOL_TEXT, REPCOL_TEXT},
                           {},
                           {"Namn|Värde", "UndertecknandeAvArsredovisningOrt|Storstad",
                            "UndertecknandeAvArsredovisningDatum|2013-03-15"},
                           {}});
        m_people.signers = {"Anna\tAndersson", "Bertil\tBengtsson", "Cecilia\tCarlsson"};
    }

    CRepVisitorPrint& Visitor()
    {
        m_ctrl.SetDataDocument(std::move(m_doc));
        SetReportCtrl(&m_ctrl);
        m_visitor = std::make_unique<CRepVisitorPrint>();
        m_visitor->m_reportCtrl = &m_ctrl;
        return *m_visitor;
    }
    // A fresh report for the next case of a test.
    void Restart()
    {
        m_ownJob.reset();
        m_visitor.reset();
        SetReportCtrl(nullptr);
        m_ctrl.SetDataDocument(nullptr);
        m_doc = std::make_unique<CReportDoc>("Årsredovisning");
    }
    // Lays the report out in a new job that the test keeps.
    std::vector<CPrintedPage> PrintNew()
    {
        m_ownJob = std::make_unique<CPrintHandler>();
        return Print(*m_ownJob);
    }
    std::vector<CPrintedPage> Print(CPrintHandler& job)
    {
        job.AddPrintDataRef(m_visitor ? m_visitor.get() : &Visitor(), 0);
        return Layout(job);
    }
    // The 1-based pages on which a text was placed.
    static std::vector<int> PagesWith(const std::vector<CPrintedPage>& pages, const char* text)
    {
        std::vector<int> found;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].Has(text))
                found.push_back(static_cast<int>(i) + 1);
        return found;
    }
    // The page's texts in reading order (top to bottom, left to right), joined by blanks.
    static std::string Flow(const CPrintedPage& page)
    {
        std::vector<const CPlacedText*> texts;
        for (const CPlacedText& t : page.texts)
            texts.push_back(&t);
        std::stable_sort(texts.begin(), texts.end(), [](auto* a, auto* b) {
            return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
        });
        std::string flow;
        for (const CPlacedText* t : texts)
            flow += (flow.empty() ? "" : " ") + std::string(t->text);
        return flow;
    }
    static bool PageHasPrefix(const CPrintedPage& page, const char* prefix)
    {
        for (const CPlacedText& t : page.texts)
            if (t.text.Left(static_cast<int>(strlen(prefix))) == prefix)
                return true;
        return false;
    }

    CReportPrintHost m_reportHost;
    CFixedSigners m_people;
    std::unique_ptr<CReportDoc> m_doc;
    CReportCtrl m_ctrl;
    std::unique_ptr<CRepVisitorPrint> m_visitor;
    std::unique_ptr<CPrintHandler> m_ownJob;
};

// A sole trader's or a partnership's annual-accounts statement is no annual report: its cover
// says what it is (the annual report's cover is the next test's; an aktiebolag's statement is
// an annual report under the annual accounts act, as the simulation company's is).
TEST_F(PrintReportTest, TheCoverOfAnAnnualAccountsStatementSaysSo)
{
    const int before = GetBokfData().m_ClosingKind;
    GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
    m_reportHost.companyForm = 4;
    BuildReport();
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    GetBokfData().m_ClosingKind = before;
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].Has("Årsbokslut för"));
    EXPECT_FALSE(pages[0].Has("Årsredovisning för"));
    EXPECT_TRUE(pages[0].Has("Testab"));
}

TEST_F(PrintReportTest, CoverContentsHeadersAndNotesOfASmallReport)
{
    BuildReport();
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_GE(pages.size(), 6u);

    // The cover page, not counted and without a page header.
    const CPrintedPage& cover = pages[0];
    for (const char* text : {"Årsredovisning för", "Testab", "556677-8899", "Räkenskapsåret", "2012-01-01 - 2012-12-31"})
        EXPECT_TRUE(cover.Has(text)) << text;
    EXPECT_FALSE(cover.Has("1"));
    // The cover and the contents lie within one inch on either side: the title in the middle
    // of the sheet, the contents' columns at their shares of the width between the inches.
    const CPlacedText* title = cover.Find("Årsredovisning för");
    ASSERT_NE(title, nullptr);
    const CLinePrint& line = job.Storage().m_linePrint;
    const int sheet = line.MarginsTwips().left + line.PrintableWidth() + line.MarginsTwips().right;
    EXPECT_NEAR((title->rect.left + title->rect.right) / 2, sheet / 2, 20) << title->rect.left << " " << title->rect.right;

    // The contents page lists the documents with page numbers counted after the cover page.
    const CPrintedPage& contents = pages[1];
    EXPECT_TRUE(contents.Has("Innehållsförteckning:"));
    EXPECT_TRUE(contents.Has("Sida"));
    const CPlacedText* contentsTitle = contents.Find("Innehållsförteckning:");
    ASSERT_NE(contentsTitle, nullptr);
    EXPECT_NEAR(contentsTitle->rect.left, 1440 + (sheet - 2880) * 24 / 100, 20);
    EXPECT_NEAR(contents.Find("Sida")->rect.right, 1440 + (sheet - 2880) * 86 / 100, 20);
    EXPECT_FALSE(contents.Has("Bilaga"));
    for (const char* title : {"Förvaltningsberättelse", "Noter", "Underskrifter"}) {
        const CPlacedText* entry = contents.Find(title);
        ASSERT_NE(entry, nullptr) << title;
        std::vector<const CPlacedText*> line = contents.LineOf(*entry);
        ASSERT_EQ(line.size(), 2u) << title;
        const std::vector<int> where = PagesWith(pages, title);
        ASSERT_EQ(where.size(), 2u) << title; // the contents and the document itself
        CString expected;
        expected.Format("%d", where[1] - 1);
        EXPECT_EQ(line[1]->text, expected) << title;
        // The page number of the document's page header is the same.
        EXPECT_TRUE(pages[static_cast<size_t>(where[1] - 1)].Has(expected)) << title;
        EXPECT_TRUE(pages[static_cast<size_t>(where[1] - 1)].Has("Testab")) << title;
    }

    // Notes: "Not", the number, two blanks and the title; the second follows as note 2.
    EXPECT_FALSE(PagesWith(pages, "Not 1  Redovisningsprinciper").empty());
    EXPECT_FALSE(PagesWith(pages, "Not 2  Maskiner och inventarier").empty());
    // The note table: amounts and the sum of each column.
    const std::vector<int> notePage = PagesWith(pages, "Utgående anskaffningsvärden");
    ASSERT_EQ(notePage.size(), 1u);
    const CPrintedPage& page = pages[static_cast<size_t>(notePage[0] - 1)];
    std::vector<CString> sums;
    for (const CPlacedText* t : page.LineOf(*page.Find("Utgående anskaffningsvärden")))
        sums.push_back(t->text);
    EXPECT_EQ(sums, (std::vector<CString>{"Utgående anskaffningsvärden", "12 500", "10 000"}));

    // Signatures: three members in two rows, the third alone in the left column.
    const std::vector<int> signPage = PagesWith(pages, "Storstad den 2013-03-15");
    ASSERT_EQ(signPage.size(), 1u);
    const CPrintedPage& sign = pages[static_cast<size_t>(signPage[0] - 1)];
    const CPlacedText* anna = sign.Find("Anna Andersson");
    const CPlacedText* cecilia = sign.Find("Cecilia Carlsson");
    ASSERT_TRUE(anna && cecilia && sign.Find("Bertil Bengtsson"));
    EXPECT_EQ(sign.LineOf(*anna).size(), 2u);
    EXPECT_EQ(sign.LineOf(*cecilia).size(), 1u);
    EXPECT_EQ(cecilia->rect.left, anna->rect.left);
    // Each of them signs on a line of their own.
    EXPECT_EQ(sign.lines.size(), 3u);
    EXPECT_FALSE(sign.Has("Underskriven av:"));
}

TEST_F(PrintReportTest, CoverAndContentsAreSheetsOfTheirOwnWhenNoDocumentAsksForAPageBreak)
{
    // As the shipped template makes them: no document starts a new page of its own, the cover's
    // and the contents' alternatives hold the texts the editor shows for them.
    CReportRub* cover = Heading(nullptr, "Försättsblad", 1);
    Text(cover, "Årsredovisning för\r\n#Företagsnamn#");
    CReportRub* contents = Document("Innehållsförteckning", "S1900", false);
    contents->SetChosenAlternative(std::make_unique<CReportAlt>("Innehållsförteckning, automatisk"));
    Text(contents, "Innehållsförteckningen skrivs ut automatiskt.");
    Text(Document("Förvaltningsberättelse", "S0100", false), "Styrelsen avger årsredovisning.");
    Text(Document("Resultatdisposition", "S0260", false), "Vinsten balanseras i ny räkning.");
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 3u);

    auto count = [](const CPrintedPage& page, const char* text) {
        int n = 0;
        for (const CPlacedText& t : page.texts)
            n += t.text == text;
        return n;
    };
    // The cover once, alone on its sheet.
    EXPECT_EQ(count(pages[0], "Årsredovisning för"), 1);
    EXPECT_EQ(count(pages[0], "Testab"), 1);
    EXPECT_FALSE(pages[0].Has("Innehållsförteckning:"));
    // The contents alone on the second, without the editor's note.
    EXPECT_TRUE(pages[1].Has("Innehållsförteckning:"));
    EXPECT_TRUE(PagesWith(pages, "Innehållsförteckningen skrivs ut automatiskt.").empty());
    EXPECT_EQ(PagesWith(pages, "Styrelsen avger årsredovisning."), std::vector<int>{3});
    // Counted from the contents page, the third sheet is page 2: in its header and in the
    // contents, for both documents printed on it.
    EXPECT_TRUE(pages[2].Has("2"));
    for (const char* title : {"Förvaltningsberättelse", "Resultatdisposition"}) {
        const CPlacedText* entry = pages[1].Find(title);
        ASSERT_NE(entry, nullptr) << title;
        std::vector<const CPlacedText*> line = pages[1].LineOf(*entry);
        ASSERT_EQ(line.size(), 2u) << title;
        EXPECT_EQ(line[1]->text, "2") << title;
    }
}

TEST_F(PrintReportTest, ThePrintoutOfTheReportIsNamedByTheCompanyAndTheYear)
{
    struct Case
    {
        const char* company;
        CPDate start, end;
        const char* file;
    };
    const Case cases[] = {
        {"Testab", CPDate(2012, 1, 1), CPDate(2012, 12, 31), "Årsredovisning Testab 2012.pdf"},
        // A name of two lines is one line of the file name; a broken year names both years.
        {"Testab\r\nFilial Norr", CPDate(2012, 5, 1), CPDate(2013, 4, 30), "Årsredovisning Testab Filial Norr 2012-2013.pdf"},
        {"A/B: Test", CPDate(2012, 1, 1), CPDate(2012, 12, 31), "Årsredovisning A-B- Test 2012.pdf"},
    };
    Heading(nullptr, "Försättsblad", 1);
    m_ctrl.SetDataDocument(std::move(m_doc));
    SetReportCtrl(&m_ctrl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_reportHost.companyName = c.company;
        GetBokfData().m_FiscalYearStart = c.start;
        GetBokfData().m_FiscalYearEnd = c.end;
        EXPECT_EQ(std::string(SuggestedPdfName(AnnualReportPrintoutName(&m_ctrl, "Årsredovisning"))), c.file);
    }
    EXPECT_EQ(std::string(AnnualReportPrintoutName(nullptr, "Årsredovisning")), "Årsredovisning");
}

TEST_F(PrintReportTest, WrittenAsPdfTheReportReadsBack)
{
    BuildReport();
    CMeasuringSpooler printer;
    CTestFolder folder;
    CPrintHandler job;
    job.AddPrintDataRef(&Visitor(), 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    const std::string file = folder.File("report.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    EXPECT_NE(PdfInfoValue(file, "Page size", 1).find("(A4)"), std::string::npos) << PdfInfoValue(file, "Page size", 1);
    const std::string first = RunTool("pdftotext", {"-f", "1", "-l", "1", "-layout", file, "-"});
    for (const char* text : {"Årsredovisning för", "Testab", "556677-8899", "Räkenskapsåret", "2012-01-01 - 2012-12-31"})
        EXPECT_NE(first.find(AnsiToUtf8(text)), std::string::npos) << text;
    const std::string second = RunTool("pdftotext", {"-f", "2", "-l", "2", "-layout", file, "-"});
    EXPECT_NE(second.find(AnsiToUtf8("Innehållsförteckning:")), std::string::npos);
    // The page number of the contents is played from the text the layout left there.
    const std::string all = RunTool("pdftotext", {"-layout", file, "-"});
    std::regex entry(AnsiToUtf8("Noter +([0-9]+)"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(second, m, entry)) << second;
    const int notesPage = std::stoi(m.str(1)) + 1;
    const std::string there = RunTool("pdftotext", {"-f", std::to_string(notesPage), "-l", std::to_string(notesPage),
                                                    "-layout", file, "-"});
    EXPECT_NE(there.find("Noter"), std::string::npos);
    EXPECT_NE(RunTool("qpdf", {"--check", file}).find("No syntax or stream encoding errors"), std::string::npos);
    // Pictures of the contents and the notes beside the test program, for a look.
    const std::filesystem::path folderOfProgram = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (int page : {2, 4}) {
        const std::string picture = (folderOfProgram / ("report-print-" + std::to_string(page))).string();
        RunTool("pdftoppm", {"-png", "-r", "80", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                             file, picture});
        EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
    }
}

TEST_F(PrintReportTest, InEnglishTheContentsTitlesAndNotePrefixAreEnglish)
{
    BuildReport();
    Visitor().m_swedish = false;
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_TRUE(pages[1].Has("Table of contents:"));
    EXPECT_TRUE(pages[1].Has("Page"));
    EXPECT_TRUE(pages[1].Has("Noter (en)"));
    EXPECT_FALSE(PagesWith(pages, "Note 2  Maskiner och inventarier (en)").empty());
    EXPECT_TRUE(PagesWith(pages, "Noter").empty());
}

// Every text the print adds of its own speaks the report's language: the cover, the board's
// signature form and the auditor's endorsement.
TEST_F(PrintReportTest, TheCoverAndTheSignaturesSpeakTheReportsLanguage)
{
    struct Pair
    {
        const char* swedish;
        const char* english;
    };
    const Pair texts[] = {
        {"Årsredovisning för", "Annual report for"},
        {"Räkenskapsåret", "Financial year"},
        {"Ort:", "Place:"},
        {"Datum:", "Date:"},
        {"Påtecknad av:", "Endorsed by:"},
        {"Huvudansvarig revisor", "Principal auditor"},
        {"Vår revisionsberättelse har lämnats den 2013-03-20", "Our auditor's report was submitted on 2013-03-20"},
        {"Valt revisionsbolag: Revisorerna AB", "Selected audit firm: Revisorerna AB"},
    };
    for (bool swedish : {true, false}) {
        SCOPED_TRACE(swedish ? "Swedish" : "English");
        Restart();
        Heading(nullptr, "Försättsblad", 1);
        CReportRub* signatures = Document("Underskrifter", "S4308");
        Table(signatures, {{REPCOL_TEXT, REPCOL_TEXT},
                           {},
                           {"|", "UndertecknandeAvArsredovisningOrt|", "UndertecknandeAvArsredovisningDatum|",
                            "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning|2013-03-20"},
                           {}});
        CReportRub* endorsement = Document("Revisorspåteckning", "S4307");
        Table(endorsement, {{REPCOL_TEXT, REPCOL_TEXT},
                            {},
                            {"|", "RevisionensAvslutandeOrt|Storstad", "ValtRevisionsbolagsnamn|Revisorerna AB"},
                            {}});
        m_people.signers = {"Anna\tAndersson"};
        m_people.auditors = {"Olle\tOlsson\tAuktoriserad revisor\t0", "Petra\tPersson\tAuktoriserad revisor\t1"};
        Visitor().m_swedish = swedish;
        const std::vector<CPrintedPage> pages = PrintNew();
        for (const Pair& t : texts) {
            EXPECT_FALSE(PagesWith(pages, swedish ? t.swedish : t.english).empty()) << t.swedish;
            EXPECT_TRUE(PagesWith(pages, swedish ? t.english : t.swedish).empty()) << t.swedish;
        }
    }
    Restart();
}

TEST_F(PrintReportTest, AccountFormulasOfANoteTableShowTheChartsAmounts)
{
    Account(1930, "Bank", 1234.4);
    Account(1910, "Kassa", 100);
    GetKontoHanterare().SortAccounts();
    CReportRub* notes = Document("Noter", "S3000");
    CReportRub* note = Heading(notes, "Likvida medel", 2);
    note->m_numberedNote = 1;
    Table(note, {{REPCOL_TEXT, REPCOL_BELOPP}, {}, {"|", "Bank|#K1930#", "Kassa|#K1910#", "Summa|#SUM#"}, {60, 40}});
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 1u);
    for (auto [label, amount] : {std::pair{"Bank", "1 234"}, std::pair{"Kassa", "100"}, std::pair{"Summa", "1 334"}}) {
        const CPlacedText* t = pages[0].Find(label);
        ASSERT_NE(t, nullptr) << label;
        std::vector<const CPlacedText*> line = pages[0].LineOf(*t);
        ASSERT_EQ(line.size(), 2u) << label;
        EXPECT_EQ(line[1]->text, amount) << label;
    }
}

// A row whose every amount is a placeholder that gives nothing (a year without balances has no
// equity/assets ratio) is left out, as a row of zeros is; the rows beside it print.
TEST_F(PrintReportTest, ARowWhoseAmountsGiveNothingIsLeftOut)
{
    Account(1930, "Bank", 1234.4);
    GetKontoHanterare().SortAccounts();
    CReportRub* notes = Document("Noter", "S3000");
    CReportRub* note = Heading(notes, "Likvida medel", 2);
    note->m_numberedNote = 1;
    Table(note, {{REPCOL_TEXT, REPCOL_BELOPP}, {}, {"|", "Bank|#K1930#", "Ingenting|#SOLIDITET:F#", "Noll|0"}, {60, 40}});
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Bank"));
    EXPECT_TRUE(pages[0].Has("Noll"));
    EXPECT_FALSE(pages[0].Has("Ingenting"));
}

namespace {
// The closing's statements as the key ratios see them: a year's result of 300 000 and 100 + 50
// shares.
class CFixedKeyRatioSource : public CNyckeltalSource
{
public:
    bool GetIncomeStatementRow(const char* name, CNum& amount) override
    {
        if (CString(name) != "Årets resultat")
            return false;
        amount = CNum6(300000.0);
        return true;
    }
    CString GetNumberOfAShares() override { return "100"; }
    CString GetNumberOfBShares() override { return "50"; }
};
} // namespace

TEST_F(PrintReportTest, AKeyRatioInATextPrintsTheClosingsRatio)
{
    CFixedKeyRatioSource ratios;
    CNyckeltalSource* previous = SetNyckeltalSource(&ratios);
    CNyckeltalsHandler::ResetLastValuesForTesting();
    CReportRub* admin = Document("Förvaltningsberättelse", "S2000");
    Text(admin, "Vinst per aktie: #Vinst per aktie# kr");
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    SetNyckeltalSource(previous);
    CNyckeltalsHandler::ResetLastValuesForTesting();
    ASSERT_EQ(pages.size(), 1u);
    std::string line;
    for (const CPlacedText& t : pages[0].texts)
        line += std::string(t.text.GetString()) + " ";
    // 300 000 kr over 150 shares.
    EXPECT_TRUE(line.find("aktie: 2000 kr") != std::string::npos || line.find("aktie: 2 000 kr") != std::string::npos)
        << line;
}

// ---- page numbering and the contents --------------------------------------------------------------

TEST_F(PrintReportTest, RestartedNumberingHiddenHeadersAndAManualContentsDocument)
{
    CReportRub* manual = Document("Innehållsförteckning", "S1000");
    manual->SetChosenAlternative(std::make_unique<CReportAlt>("Manuell"));
    Text(manual, "Egen innehållsförteckning.");
    CReportRub* first = Document("Förvaltningsberättelse", "S2000");
    Text(first, "Första sidan.");
    CReportRub* restarted = Document("Revisionsberättelse", "S5000");
    restarted->m_restartPageNumbers = 1;
    Text(restarted, "Numrerad från ett.");
    CReportRub* bare = Document("Bilagor", "S6000");
    bare->m_showPageHeader = -1;
    bare->m_showPageNumber = -1;
    Text(bare, "Utan sidhuvud.");
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 4u);

    // Without "automatisk" the contents document is an ordinary one.
    EXPECT_TRUE(pages[0].Has("Innehållsförteckning"));
    EXPECT_TRUE(pages[0].Has("Egen innehållsförteckning."));
    EXPECT_FALSE(pages[0].Has("Innehållsförteckning:"));
    // The restarted document is page 1 again, in its header and in its contents entry.
    EXPECT_TRUE(pages[1].Has("2"));
    EXPECT_TRUE(pages[2].Has("Revisionsberättelse"));
    EXPECT_TRUE(pages[2].Has("1"));
    EXPECT_FALSE(pages[2].Has("3"));
    const CRepTableOfContents& contents = m_visitor->GetContents();
    ASSERT_EQ(contents.GetCount(), 3);
    EXPECT_EQ(contents.GetPageText(1), "2");
    EXPECT_EQ(contents.GetPageText(2), "1");
    // Both hide flags: no header at all.
    EXPECT_TRUE(pages[3].Has("Utan sidhuvud."));
    EXPECT_FALSE(pages[3].Has("Testab"));
    EXPECT_FALSE(pages[3].Has("556677-8899"));
}

TEST_F(PrintReportTest, TitlesWaitForItemsAndTheSelectionLeavesDocumentsOut)
{
    CReportRub* parent = Document("Förvaltningsberättelse", "S2000");
    CReportRub* empty = Heading(parent, "Tom tabell", 2);
    Table(empty, {{}, {}, {}, {}});
    CReportRub* grouping = Heading(parent, "Rubrik utan innehåll", 2);
    CReportRub* child = Heading(grouping, "Underrubrik", 3);
    Text(child, "Text under underrubriken.");
    CReportRub* left = Document("Noter", "S3000");
    CReportRub* leftChild = Heading(left, "Not Redovisningsprinciper", 2);
    Text(leftChild, "Lämnas ute.");
    Document("Underskrifter", "S4308");
    std::vector<CRepVisitorPrint::SelectionEntry> selection{{left, 0}, {parent, 1}};
    CRepVisitorPrint& visitor = Visitor();
    visitor.m_selection = &selection;
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 2u);
    const CPrintedPage& page = pages[0];
    EXPECT_FALSE(page.Has("Tom tabell"));
    const CPlacedText* grouped = page.Find("Rubrik utan innehåll");
    const CPlacedText* sub = page.Find("Underrubrik");
    ASSERT_TRUE(grouped && sub);
    EXPECT_LT(grouped->rect.top, sub->rect.top);
    for (const CPrintedPage& p : pages) {
        EXPECT_FALSE(p.Has("Noter"));
        EXPECT_FALSE(p.Has("Lämnas ute."));
    }
    EXPECT_TRUE(pages[1].Has("Underskrifter"));
}

// ---- tables -------------------------------------------------------------------------------------

class PrintTableTest : public PrintReportTest
{
protected:
    // Prints one document holding the table; the texts of the page.
    std::vector<CPrintedPage> PrintTableIn(const char* documentId, const TableSpec& spec, const char* tuple = "")
    {
        CReportRub* doc = Document("Tabell", documentId);
        CRepTabell* table = Table(doc, spec);
        table->m_xbrlTuple = tuple;
        return PrintNew();
    }
    static std::vector<CString> LineTexts(const CPrintedPage& page, const char* label)
    {
        std::vector<CString> out;
        if (const CPlacedText* t = page.Find(label))
            for (const CPlacedText* o : page.LineOf(*t))
                out.push_back(o->text);
        return out;
    }
};

TEST_F(PrintTableTest, WithoutAPreviousYearThePreviousColumnGoesAndTheTextColumnWidens)
{
    GetBokfData().m_PrevYearStart = CPDate();
    GetBokfData().m_PrevYearEnd = CPDate();
    std::vector<CPrintedPage> pages = PrintTableIn(
        "S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP}, {"", "Aktuellt", "Föregående"},
                  {"|I år|I fjol", "Kassa|1000|900"}, {50, 25, 25}});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineTexts(pages[0], "Kassa"), (std::vector<CString>{"Kassa", "1 000"}));
    EXPECT_FALSE(pages[0].Has("I fjol"));
    // The amount column now ends at the right edge (its width less 2).
    const CPlacedText* amount = pages[0].Find("1 000");
    ASSERT_NE(amount, nullptr);
    EXPECT_NEAR(amount->rect.right, X(*m_ownJob, 98), 30);
}

// Notes of a caption and two years' amounts put their amounts where the statements put theirs,
// whatever widths the template gives the columns: the year's ending at 81 per cent of the line,
// the previous year's at 98. A table of other columns keeps its widths.
TEST_F(PrintTableTest, TheTwoYearColumnsOfEveryNoteEndWhereTheStatementsAmountsEnd)
{
    const std::vector<int> widthsOfNotes[] = {{50, 25, 25}, {60, 20, 20}, {40, 30, 30}};
    for (const std::vector<int>& widths : widthsOfNotes) {
        SCOPED_TRACE(widths[0]);
        Restart();
        std::vector<CPrintedPage> pages = PrintTableIn(
            "S3002", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP}, {"", "Aktuellt", "Föregående"},
                      {"|2012|2011", "Inventarier|12500|10000"}, widths});
        ASSERT_EQ(pages.size(), 1u);
        const CPlacedText* current = pages[0].Find("12 500");
        const CPlacedText* previous = pages[0].Find("10 000");
        ASSERT_TRUE(current && previous);
        EXPECT_NEAR(current->rect.right, X(*m_ownJob, 81), 30);
        EXPECT_NEAR(previous->rect.right, X(*m_ownJob, 98), 30);
        // The years' headings above them.
        const CPlacedText* year = pages[0].Find("2012");
        ASSERT_NE(year, nullptr);
        EXPECT_NEAR(year->rect.right, X(*m_ownJob, 81), 30);
    }
    // Three amount columns keep the template's widths: the first ends at 50 + 17 - 2 per cent.
    Restart();
    std::vector<CPrintedPage> pages = PrintTableIn(
        "S3002", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP}, {"", "Aktuellt", "Föregående", ""},
                  {"|2012|2011|Summa", "Inventarier|12500|10000|22500"}, {49, 17, 17, 17}});
    ASSERT_EQ(pages.size(), 1u);
    const CPlacedText* first = pages[0].Find("12 500");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->rect.right, X(*m_ownJob, 64), 30);
}

// A first fiscal year: the multi-year overview shows its own year alone, whatever the columns of
// the earlier years hold, and its amounts end at the right edge.
TEST_F(PrintTableTest, AFirstYearsOverviewShowsItsOwnYearAlone)
{
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2012, 9, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_PeriodEnd = CPDate(2013, 12, 31);
    data.m_PrevYearStart = CPDate();
    data.m_PrevYearEnd = CPDate();
    data.m_PrevPeriodEnd = CPDate();
    for (int framework : {0, 2}) {
        Restart();
        data.m_Framework = framework;
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        std::vector<CPrintedPage> pages = PrintTableIn(
            "S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP},
                      {"", "Aktuellt", "Föregående", "FFöregående", "FFFöregående", "FFFFöregående"},
                      {"|#Räkår#|#FgRäkår#|#FFgRäkår#|#FFFgRäkår#|#FFFFgRäkår#", "Nettoomsättning|230000||4|5|6"},
                      {40, 12, 12, 12, 12, 12}});
        ASSERT_EQ(pages.size(), 1u) << framework;
        EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"), (std::vector<CString>{"Nettoomsättning", "230 000"}))
            << framework;
        // The one year's heading, the period's own years.
        EXPECT_EQ(LineTexts(pages[0], "2012/2013"), (std::vector<CString>{"2012/2013"})) << framework;
        const CPlacedText* amount = pages[0].Find("230 000");
        ASSERT_NE(amount, nullptr);
        EXPECT_NEAR(amount->rect.right, X(*m_ownJob, 98), 30) << framework;
    }
    Restart();
}

// The shipped K2 overview has the shape the K2 rule examines: a broken year with its previous
// year prints those two years, not the empty columns of the years before them.
TEST_F(PrintTableTest, TheShippedK2OverviewOfABrokenYearPrintsTheYearsWithFigures)
{
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile((std::string(ARDENO_MALL) + "/ardok.mal").c_str(), bytes, 1 << 24));
    CReportBuilder builder;
    builder.Reset(0);
    ASSERT_EQ(ParseReportBytes(bytes, "ardok.mal", builder), 1);
    const std::unique_ptr<CReportDoc> shipped = builder.TakeDocument();
    ASSERT_TRUE(shipped);
    CReportRub* overview = shipped->FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Flerårsöversikt");
    ASSERT_NE(overview, nullptr);
    CReportAlt* k2 = overview->FindAlternativeByName("Ekonomisk översikt K2");
    ASSERT_NE(k2, nullptr);
    const CRepTabell& table = *static_cast<CRepTabell*>(k2->GetItem(0));
    // The shipped table with this year's and last year's figures in place of its formulas.
    TableSpec spec;
    std::vector<CString> keys;
    std::string headings, row;
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        spec.types.push_back(table.GetColumnType(c));
        keys.push_back(table.GetColumnYearKey(c));
        spec.widths.push_back(table.GetColumn(c)->m_width);
        headings += std::string(c ? "|" : "") + table.GetColumnHeading(c, true).GetString();
        row += std::string(c ? "|" : "") +
               (c == 0 ? "Nettoomsättning" : c == 1 ? "1689600" : c == 2 ? "1650000" : table.GetCellText(c, 0).GetString());
    }
    for (const CString& key : keys)
        spec.yearKeys.push_back(key);
    spec.rows = {headings, row};

    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2012, 7, 1);
    data.m_FiscalYearEnd = CPDate(2013, 6, 30);
    data.m_PeriodEnd = CPDate(2013, 6, 30);
    data.m_PrevYearStart = CPDate(2011, 7, 1);
    data.m_PrevYearEnd = CPDate(2012, 6, 30);
    data.m_PrevPeriodEnd = CPDate(2012, 6, 30);
    data.m_Framework = 2;
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    std::vector<CPrintedPage> pages = PrintTableIn("S2000", spec);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"),
              (std::vector<CString>{"Nettoomsättning", "1 689 600", "1 650 000"}));
    EXPECT_TRUE(pages[0].Has("2012/2013"));
    EXPECT_TRUE(pages[0].Has("2011/2012"));
    for (const char* earlier : {"2010/2011", "2009/2010", "2008/2009"})
        EXPECT_FALSE(pages[0].Has(earlier)) << earlier;
    Restart();
}

TEST_F(PrintTableTest, K2HidesEmptyOlderYearColumnsFromTheRight)
{
    struct Case
    {
        const char* row;
        std::vector<CString> printed;
    } cases[] = {
        {"Nettoomsättning|100|90||", {"Nettoomsättning", "100", "90"}},
        {"Nettoomsättning|100|90|80|", {"Nettoomsättning", "100", "90", "80"}},
        {"Nettoomsättning|100|90||70", {"Nettoomsättning", "100", "90", "70"}},
    };
    for (const Case& c : cases) {
        Restart();
        GetBokfData().m_Framework = 2;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        std::vector<CPrintedPage> pages = PrintTableIn(
            "S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP},
                      {},
                      {"|#Räkår#|#FgRäkår#|#FFgRäkår#|#FFFgRäkår#", c.row},
                      {40, 15, 15, 15, 15}});
        ASSERT_EQ(pages.size(), 1u) << c.row;
        EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"), c.printed) << c.row;
        // A hidden column leaves its place empty: the shown ones keep their positions.
        const CPlacedText* current = pages[0].Find("100");
        ASSERT_NE(current, nullptr);
        EXPECT_NEAR(current->rect.right, X(*m_ownJob, 53), 30) << c.row;
    }
    Restart();
}

TEST_F(PrintTableTest, HeadersAreBottomAlignedAndEmptyRowsAreLeftOut)
{
    std::vector<CPrintedPage> pages = PrintTableIn(
        "S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP},
                  {},
                  {"Post|Första\r\nandra\r\ntredje|Kort", "Nollrad||", "Skriven nolla|0|", "Beräknad|100-100|",
                   "Belopp|5|"},
                  {50, 25, 25}});
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    const CPlacedText* third = page.Find("tredje");
    const CPlacedText* first = page.Find("Första");
    ASSERT_TRUE(third && first);
    EXPECT_EQ(page.Find("Post")->rect.top, third->rect.top);
    EXPECT_EQ(page.Find("Kort")->rect.top, third->rect.top);
    EXPECT_LT(first->rect.top, third->rect.top);
    EXPECT_FALSE(page.Has("Nollrad"));
    EXPECT_TRUE(page.Has("Skriven nolla"));
    EXPECT_FALSE(page.Has("Beräknad"));
    EXPECT_TRUE(page.Has("Belopp"));
}

TEST_F(PrintTableTest, AHeadingWiderThanItsColumnWrapsWithinItAndNoHeadingsOverlap)
{
    const std::vector<int> widths{30, 14, 14, 14, 14, 14};
    const std::vector<CPrintedPage> pages =
        PrintTableIn("S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP},
                               {},
                               {"|Aktiekapital|Bundna fonder|Balanserat resultat|Årets resultat|Totalt",
                                "Belopp vid årets ingång|100000|0|113514|173486|387000"},
                               widths});
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    const CLinePrint& line = m_ownJob->Storage().m_linePrint;
    // The texts between the document's title and the first row are the headings' pieces.
    const CPlacedText* title = page.Find("Tabell");
    const CPlacedText* first = page.Find("Belopp vid årets ingång");
    ASSERT_TRUE(title && first);
    std::vector<const CPlacedText*> pieces;
    for (const CPlacedText& t : page.texts)
        if (t.rect.top > title->rect.top && t.rect.bottom <= first->rect.top && !CString(t.text).Trim().IsEmpty())
            pieces.push_back(&t);
    ASSERT_FALSE(pieces.empty());
    for (const CPlacedText* a : pieces)
        for (const CPlacedText* b : pieces)
            if (a != b && a->rect.top == b->rect.top) {
                EXPECT_TRUE(a->rect.right <= b->rect.left || b->rect.right <= a->rect.left)
                    << a->text.GetString() << " and " << b->text.GetString();
            }
    // Each amount column's heading reads whole, top to bottom, ending at the column's right edge;
    // only a single word wider than its column reaches past its left edge.
    const char* expected[] = {"", "Aktiekapital", "Bundna fonder", "Balanserat resultat", "Årets resultat", "Totalt"};
    int x = widths[0];
    for (size_t c = 1; c < widths.size(); ++c) {
        const int left = line.XFromPercent(x), right = line.XFromPercent(x + widths[c] - 2);
        x += widths[c];
        CString heading;
        for (const CPlacedText* p : pieces)
            if (std::abs(p->rect.right - right) <= 30) {
                heading += (heading.IsEmpty() ? "" : " ") + p->text;
                if (p->text.Find(' ') >= 0) {
                    EXPECT_GE(p->rect.left, left) << p->text.GetString();
                }
            }
        EXPECT_EQ(std::string(heading), expected[c]) << c;
    }
}

// The changes in equity in English: the long caption of a row wraps before it would run into the
// amounts beside it; the row's amounts stand on its last line.
TEST_F(PrintTableTest, ARowCaptionWiderThanItsColumnWrapsWithinIt)
{
    const std::vector<int> widths{30, 14, 14, 14, 14, 14};
    const CString caption = "Appropriation as resolved by the annual general meeting";
    const std::vector<CPrintedPage> pages =
        PrintTableIn("S2000", {{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP},
                               {},
                               {"|Share capital|Reserve fund|Retained earnings|Profit for the year|Total",
                                std::string(caption) + "|0|0|173486|-173486|0", "Short|1|2|3|4|10"},
                               widths});
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    // The caption's pieces: the texts at the text column's left edge above the next row.
    const CPlacedText* next = page.Find("Short");
    ASSERT_NE(next, nullptr);
    std::vector<const CPlacedText*> pieces;
    for (const CPlacedText& t : page.texts)
        if (t.rect.left == next->rect.left && t.rect.top < next->rect.top && caption.Find(t.text) >= 0 &&
            !CString(t.text).Trim().IsEmpty())
            pieces.push_back(&t);
    ASSERT_GE(pieces.size(), 2u) << "the caption did not wrap";
    CString joined;
    for (const CPlacedText* p : pieces) {
        joined += (joined.IsEmpty() ? "" : " ") + p->text;
        // Nothing else printed on the piece's line begins before the piece ends.
        for (const CPlacedText* other : page.LineOf(*p)) {
            if (other != p) {
                EXPECT_LT(p->rect.right, other->rect.left) << p->text.GetString() << " runs into " << other->text.GetString();
            }
        }
    }
    EXPECT_EQ(joined, caption);
    // The amounts share the caption's last line.
    const std::vector<CString> last = LineTexts(page, pieces.back()->text);
    EXPECT_EQ(last, (std::vector<CString>{pieces.back()->text, "-", "-", "173 486", "-173 486", "-"}));
    // A caption that fits stays one line.
    EXPECT_EQ(LineTexts(page, "Short"), (std::vector<CString>{"Short", "1", "2", "3", "4", "10"}));
}

TEST_F(PrintTableTest, PledgedAssetsSayingNoneTwicePrintOnlyThatRow)
{
    CReportRub* doc = Document("Ställda säkerheter", "S2000");
    CRepTabell* table = Table(doc, {{REPCOL_TEXT, REPCOL_TEXT, REPCOL_TEXT},
                                    {},
                                    {"||", "Ställda säkerheter|Inga|Inga", "Företagsinteckningar|100|100"},
                                    {50, 25, 25}});
    table->GetRow(0)->m_xbrlName = "StalldaSakerheter";
    std::vector<CPrintedPage> pages = PrintNew();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineTexts(pages[0], "Inga"), (std::vector<CString>{"Ställda säkerheter", "Inga", "Inga"}));
    EXPECT_FALSE(pages[0].Has("Företagsinteckningar"));
}

TEST_F(PrintTableTest, TheAppropriationAmountHeaderCarriesTheUnit)
{
    struct Case
    {
        bool swedish;
        const char* heading;
        const char* expected;
    } cases[] = {{true, "Belopp", "Belopp i kkr"}, {false, "Amounts", "Amounts in KSEK"}};
    for (const Case& c : cases) {
        Restart();
        GetBokfData().m_BalanceSheetUnit = 1;
        GetBokfData().m_IncomeStatementUnit = 1;
        CReportRub* doc = Document("Förslag till vinstdisposition", "S0260");
        CRepTabell* table = Table(doc, {{REPCOL_TEXT, REPCOL_BELOPP}, {}, {"|x", "Balanserat resultat|5000"}, {70, 30}});
        table->GetColumn(1)->m_swedishHeading = "Belopp";
        table->GetColumn(1)->m_englishHeading = "Amounts";
        Visitor().m_swedish = c.swedish;
        std::vector<CPrintedPage> pages = PrintNew();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages[0].Has(c.expected)) << c.expected;
    }
    Restart();
    // Outside the appropriation document the header stays as typed.
    CReportRub* doc = Document("Noter", "S3000");
    CRepTabell* table = Table(doc, {{REPCOL_TEXT, REPCOL_BELOPP}, {}, {"|Belopp", "Rad|5000"}, {70, 30}});
    (void)table;
    std::vector<CPrintedPage> pages = PrintNew();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Belopp"));
}

TEST_F(PrintTableTest, NineColumnHoldingsTableOfItsDocumentIsPrintedInTwoParts)
{
    const TableSpec spec{{REPCOL_TEXT, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP,
                          REPCOL_BELOPP, REPCOL_BELOPP, REPCOL_BELOPP},
                         {},
                         {"Bolag|K2|K3|K4|K5|K6|K7|K8|K9", "Dotter AB|1|2|3|4|5|6|7|8", "Dotter 2 AB|1|2|3|4|5|6|7|8",
                          "Summa|#SUM#|#SUM#|#SUM#|#SUM#|#SUM#|#SUM#|#SUM#|#SUM#"},
                         {20, 10, 10, 10, 10, 10, 10, 10, 10}};
    std::vector<CPrintedPage> pages = PrintTableIn("S6022", spec);
    ASSERT_EQ(pages.size(), 1u);
    int headerLines = 0;
    std::vector<std::vector<CString>> sums;
    for (const CPlacedText& t : pages[0].texts) {
        if (t.text == "Bolag") {
            ++headerLines;
            std::vector<CString> line;
            for (const CPlacedText* o : pages[0].LineOf(t))
                line.push_back(o->text);
            const std::vector<CString> expected = headerLines == 1
                                                      ? std::vector<CString>{"Bolag", "K2", "K3", "K4", "K5", "K6"}
                                                      : std::vector<CString>{"Bolag", "K7", "K8", "K9"};
            EXPECT_EQ(line, expected);
        }
        if (t.text == "Summa") {
            std::vector<CString> line;
            for (const CPlacedText* o : pages[0].LineOf(t))
                line.push_back(o->text);
            sums.push_back(line);
        }
    }
    EXPECT_EQ(headerLines, 2);
    EXPECT_EQ(sums, (std::vector<std::vector<CString>>{{"Summa", "2", "4", "6", "8", "10"}, {"Summa", "12", "14", "16"}}));

    Restart();
    pages = PrintTableIn("S2000", spec);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineTexts(pages[0], "Bolag").size(), 9u);
}

// ---- signatures -------------------------------------------------------------------------------

TEST_F(PrintReportTest, AuditorsPrincipalFirstAndTheEndorsementLeavesSignersOut)
{
    CReportRub* endorsement = Document("Revisorspåteckning", "S4307");
    Table(endorsement, {{REPCOL_TEXT, REPCOL_TEXT},
                        {},
                        {"|", "RevisionensAvslutandeOrt|Storstad", "RevisionensAvslutandeDatum|2013-04-01",
                         "ValtRevisionsbolagsnamn|Revisorerna AB"},
                        {}});
    m_people.signers = {"Anna\tAndersson"};
    m_people.auditors = {"Olle\tOlsson\tAuktoriserad revisor\t0", "Petra\tPersson\tAuktoriserad revisor\t1"};
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_TRUE(page.Has("Storstad den 2013-04-01"));
    EXPECT_TRUE(page.Has("Valt revisionsbolag: Revisorerna AB"));
    EXPECT_FALSE(page.Has("Anna Andersson"));
    EXPECT_FALSE(page.Has("Underskriven av:"));
    const CPlacedText* petra = page.Find("Petra Persson");
    const CPlacedText* olle = page.Find("Olle Olsson");
    ASSERT_TRUE(petra && olle);
    EXPECT_LT(petra->rect.left, olle->rect.left);
    EXPECT_EQ(petra->rect.top, olle->rect.top);
    const CPlacedText* principal = page.Find("Huvudansvarig revisor");
    ASSERT_NE(principal, nullptr);
    EXPECT_GT(principal->rect.top, petra->rect.top);

    // One auditor alone gets no principal line.
    Restart();
    endorsement = Document("Revisorspåteckning", "S4307");
    Table(endorsement, {{REPCOL_TEXT, REPCOL_TEXT}, {}, {"|", "RevisionensAvslutandeOrt|Storstad"}, {}});
    m_people.auditors = {"Petra\tPersson\tAuktoriserad revisor\t1"};
    CPrintHandler single;
    pages = Print(single);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Petra Persson"));
    EXPECT_TRUE(pages[0].Has("Påtecknad av:"));
    EXPECT_FALSE(pages[0].Has("Huvudansvarig revisor"));
}

// The board's signature page: the place and date, then for each signer a line to sign on with
// the name and every role under it, and where the company has an auditor the auditor's note,
// in the singular for one auditor alone and in the plural for several or a firm, with the
// auditor's line, name, title and firm. The endorsement's caption stays off this page.
TEST_F(PrintReportTest, TheBoardSignsOnLinesWithEveryRoleAndTheAuditorsNoteFollows)
{
    struct Case
    {
        const char* name;
        bool swedish;
        std::vector<CString> signers;
        std::vector<CString> auditors;
        const char* auditValue;
        const char* firm;
        // The texts in the order they stand, each under the one before or beside it.
        std::vector<const char*> texts;
        // The names that a drawn line stands above.
        std::vector<const char*> signedOn;
        const char* noText;  // a text that must not print
    };
    const CString anna = "Anna\tEkström\tVerkställande direktör och styrelseordförande\tManaging Director and Chairman of the Board";
    const CString bo = "Bo\tLind\tStyrelseledamot\tBoard member";
    const CString dan = "Dan\tMo\tStyrelsesuppleant\tDeputy board member";
    const CString cecilia = "Cecilia\tBerg\tAuktoriserad revisor\t1";
    const CString olle = "Olle\tOlsson\tGodkänd revisor\t0";
    const Case cases[] = {
        {"one signer with two roles, no auditor", true, {anna}, {}, "2014-04-02", "",
         {"Göteborg den 2014-03-15", "Anna Ekström", "Verkställande direktör och styrelseordförande"},
         {"Anna Ekström"}, "revisionsberättelse"},
        {"several signers and one auditor", true, {anna, bo, dan}, {cecilia}, "2014-04-02", "",
         {"Göteborg den 2014-03-15", "Anna Ekström", "Verkställande direktör och styrelseordförande", "Dan Mo",
          "Styrelsesuppleant", "Min revisionsberättelse har lämnats den 2014-04-02", "Cecilia Berg",
          "Auktoriserad revisor"},
         {"Anna Ekström", "Bo Lind", "Dan Mo", "Cecilia Berg"}, "Påtecknad av:"},
        {"two auditors", true, {bo}, {cecilia, olle}, "2014-04-02", "",
         {"Vår revisionsberättelse har lämnats den 2014-04-02", "Cecilia Berg", "Auktoriserad revisor"},
         {"Bo Lind", "Cecilia Berg", "Olle Olsson"}, "Min revisionsberättelse har lämnats den 2014-04-02"},
        {"an auditor of a firm", true, {bo}, {cecilia}, "2014-04-02", "Revisorerna AB",
         {"Vår revisionsberättelse har lämnats den 2014-04-02", "Cecilia Berg", "Auktoriserad revisor",
          "Revisorerna AB"},
         {"Bo Lind", "Cecilia Berg"}, "Valt revisionsbolag: Revisorerna AB"},
        {"a firm without a named auditor", true, {bo}, {}, "2014-04-02", "Revisorerna AB",
         {"Vår revisionsberättelse har lämnats den 2014-04-02", "Revisorerna AB"}, {"Bo Lind", "Revisorerna AB"},
         "Påtecknad av:"},
        // The older template's value: the sentence itself, without a date yet.
        {"the older sentence without a date", true, {bo}, {cecilia}, "Vår revisionsberättelse har lämnats", "",
         {"Min revisionsberättelse har lämnats den __________", "Cecilia Berg"}, {"Bo Lind", "Cecilia Berg"},
         "Vår revisionsberättelse har lämnats"},
        {"in English", false, {anna, bo}, {cecilia}, "2014-04-02", "",
         {"Göteborg, 2014-03-15", "Anna Ekström", "Managing Director and Chairman of the Board",
          "My auditor's report was submitted on 2014-04-02", "Cecilia Berg"},
         {"Anna Ekström", "Bo Lind", "Cecilia Berg"}, "Verkställande direktör och styrelseordförande"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CReportRub* signatures = Document("Underskrifter", "S4308");
        Table(signatures, {{REPCOL_TEXT, REPCOL_TEXT},
                           {},
                           {"|", "UndertecknandeAvArsredovisningOrt|Göteborg",
                            "UndertecknandeAvArsredovisningDatum|2014-03-15",
                            std::string("RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning|") +
                                c.auditValue,
                            std::string("ValtRevisionsbolagsnamn|") + c.firm},
                           {}});
        m_people.signers = c.signers;
        m_people.auditors = c.auditors;
        Visitor().m_swedish = c.swedish;
        const std::vector<CPrintedPage> pages = PrintNew();
        ASSERT_EQ(pages.size(), 1u);
        const CPrintedPage& page = pages[0];
        int below = -1, left = -1;
        for (const char* text : c.texts) {
            const CPlacedText* t = page.Find(text);
            ASSERT_NE(t, nullptr) << text;
            // Further down, or on the same line further right.
            EXPECT_TRUE(t->rect.top > below || (t->rect.top == below && t->rect.left > left)) << text;
            below = t->rect.top;
            left = t->rect.left;
        }
        // A line to sign on just above each name, beginning where the name begins.
        ASSERT_EQ(page.lines.size(), c.signedOn.size());
        for (const char* name : c.signedOn) {
            const CPlacedText* t = page.Find(name);
            ASSERT_NE(t, nullptr) << name;
            const auto line = std::find_if(page.lines.begin(), page.lines.end(), [&](const CTestDCCall& l) {
                return l.from.y == l.to.y && l.from.y <= t->rect.top && l.from.y > t->rect.top - t->rect.Height() &&
                       std::abs(l.from.x - t->rect.left) <= 20 && l.to.x - l.from.x > 4 * t->rect.Width() / 3;
            });
            EXPECT_NE(line, page.lines.end()) << name;
        }
        EXPECT_FALSE(page.Has(c.noText)) << c.noText;
        EXPECT_FALSE(page.Has("Underskriven av:"));
        EXPECT_FALSE(page.Has("Signed by:"));
    }
}

// The certificate of adoption in the words of each company form: the meeting that adopted the
// statements on its date, its decision on the appropriation, that the copy agrees with the
// original, the place and date, a line to sign on and the signer's name and roles.
TEST_F(PrintReportTest, TheCertificateOfAdoptionSpeaksOfTheFormsMeeting)
{
    struct Case
    {
        const char* name;
        int form;
        bool membersCapital;  // an association's capital account in the chart
        bool swedish;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"aktiebolag", 1, false, true,
         {"Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma den 2014-05-20.",
          "Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.",
          "Jag intygar att innehållet i dessa dokument överensstämmer med originalet.", "Göteborg den 2014-05-21",
          "Anna Ekström", "Verkställande direktör och styrelseordförande"}},
        {"economic association", 1, true, true,
         {"Jag intygar att resultaträkningen och balansräkningen har fastställts på föreningsstämma den 2014-05-20.",
          "Föreningsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.",
          "Jag intygar att innehållet i dessa dokument överensstämmer med originalet.", "Göteborg den 2014-05-21",
          "Anna Ekström"}},
        {"non-profit association", 2, false, true,
         {"Jag intygar att resultaträkningen och balansräkningen har fastställts på årsmöte den 2014-05-20.",
          "Årsmötet beslöt att godkänna styrelsens förslag till vinstdisposition.",
          "Jag intygar att innehållet i dessa dokument överensstämmer med originalet.", "Göteborg den 2014-05-21",
          "Anna Ekström"}},
        {"aktiebolag in English", 1, false, false,
         {"I certify that the income statement and balance sheet were adopted at the annual general meeting on "
          "2014-05-20.",
          "The annual general meeting resolved to approve the board's proposed appropriation of profits.",
          "I certify that the content of these documents agrees with the original.", "Göteborg, 2014-05-21",
          "Anna Ekström", "Managing Director and Chairman of the Board"}},
        {"non-profit association in English", 2, false, false,
         {"I certify that the income statement and balance sheet were adopted at the annual meeting on 2014-05-20.",
          "The annual meeting resolved to approve the board's proposed appropriation of profits."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GetKontoHanterare().Clear();
        m_reportHost.companyForm = c.form;
        const int capital = c.membersCapital ? 2083 : 2081;
        Account(capital, c.membersCapital ? "Medlemsinsatser" : "Aktiekapital", -50000)->m_BaseAccount = capital;
        CReportRub* certificate = Document("Fastställelseintyg", "S4320");
        Table(certificate, {{REPCOL_TEXT, REPCOL_TEXT},
                            {},
                            {"|", "FaststallelseintygStammodatum|2014-05-20", "FaststallelseintygOrt|Göteborg",
                             "FaststallelseintygDatum|2014-05-21"},
                            {}});
        m_people.signers = {"Anna\tEkström\tVerkställande direktör och styrelseordförande\tManaging Director and "
                            "Chairman of the Board",
                            "Bo\tLind\tStyrelseledamot\tBoard member"};
        Visitor().m_swedish = c.swedish;
        const std::vector<CPrintedPage> pages = PrintNew();
        ASSERT_EQ(pages.size(), 1u);
        const CPrintedPage& page = pages[0];
        // The page's texts as they read, top to bottom: a sentence may wrap.
        const std::string flow = Flow(page);
        size_t at = 0;
        for (const char* text : c.texts) {
            const size_t found = flow.find(text, at);
            ASSERT_NE(found, std::string::npos) << text << "\n" << flow;
            at = found + strlen(text);
        }
        // One signer, on one line; the table itself does not print.
        EXPECT_FALSE(page.Has("Bo Lind"));
        EXPECT_EQ(page.lines.size(), 1u);
        EXPECT_FALSE(page.Has("FaststallelseintygOrt"));
    }
    m_reportHost.companyForm = 1;

    // Nothing typed yet: the dates are lines to write on, the place and date the form's captions.
    Restart();
    CReportRub* certificate = Document("Fastställelseintyg", "S4320");
    Table(certificate, {{REPCOL_TEXT, REPCOL_TEXT}, {}, {"|", "FaststallelseintygStammodatum|"}, {}});
    m_people.signers.clear();
    const std::vector<CPrintedPage> pages = PrintNew();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(Flow(pages[0]).find(
                  "Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma den __________."),
              std::string::npos)
        << Flow(pages[0]);
    EXPECT_TRUE(pages[0].Has("Ort:"));
    EXPECT_TRUE(pages[0].Has("Datum:"));
}

TEST_F(PrintReportTest, SignatureRowsReadTheLaterAuditReportRow)
{
    CRepTabell table(1);
    table.AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 50, ""));
    table.AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 50, ""));
    auto add = [&](const char* name, const char* value) {
        auto row = std::make_unique<CRepTabellRad>();
        auto a = std::make_unique<CRepTabellCell>();
        a->m_swedishText = name;
        row->AppendCell(std::move(a));
        if (value) {
            auto b = std::make_unique<CRepTabellCell>();
            b->m_swedishText = value;
            row->AppendCell(std::move(b));
        }
        table.AppendRowObject(std::move(row));
    };
    add("undertecknandeavarsredovisningort", "Storstad");
    add("RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", "2013-04-01");
    add("RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning", "2013-04-02");
    add("RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning", "Se nedan.");
    add("ValtRevisionsbolagsnamn", nullptr);
    CString place, date = "ej satt", text, deviation, firm = "ej satt";
    int kind = 7;
    CRepVisitorPrint::ReadSignatureRows(table, place, date, text, deviation, firm, kind);
    EXPECT_EQ(place, "Storstad");
    EXPECT_EQ(date, "ej satt");
    EXPECT_EQ(text, "2013-04-02");
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(deviation, "Se nedan.");
    EXPECT_EQ(firm, "");
    // An empty audit-report row leaves the kind as the caller set it.
    CRepTabell empty(1);
    kind = 7;
    CRepVisitorPrint::ReadSignatureRows(empty, place, date, text, deviation, firm, kind);
    EXPECT_EQ(kind, 7);
}

TEST_F(PrintReportTest, WrittenAsRtfTheReportReadsBack)
{
    BuildReport();
    m_ctrl.SetDataDocument(std::move(m_doc));
    SetReportCtrl(&m_ctrl);
    CTestFolder folder;
    const std::string file = folder.File("report.rtf");
    const std::vector<CString> fonts{"Arial", "Times New Roman"};
    ASSERT_TRUE(WriteAnnualReportRtf(file.c_str(), true, &m_ctrl, &fonts));
    const std::string text = RunTool("unrtf", {"--text", file});
    for (const char* expected : {"Testab", "Noter", "Underskrifter", "Maskiner och inventarier", "12 500"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Page numbers and the contents' page texts stay out of the RTF file.
    EXPECT_EQ(text.find("1-2"), std::string::npos);
    EXPECT_FALSE(WriteAnnualReportRtf((file + "/missing/x.rtf").c_str(), true, &m_ctrl, &fonts));
}

} // namespace

namespace {

// The shipped template as the closing's report: the directors' report and the proposed
// appropriation of profits with their default alternatives, translated from the shipped file.
std::unique_ptr<CReportDoc> ShippedAdministrationReport()
{
    std::string bytes, texts;
    EXPECT_TRUE(ReadWholeFile((std::string(ARDENO_MALL) + "/ardok.mal").c_str(), bytes, 1 << 24));
    EXPECT_TRUE(ReadWholeFile((std::string(ARDENO_MALL) + "/ardoctexts.mal").c_str(), texts, 1 << 24));
    CReportBuilder builder;
    builder.Reset(0);
    EXPECT_EQ(ParseReportBytes(bytes, "ardok.mal", builder), 1);
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    if (!doc)
        return doc;
    ApplyTranslationBytes(*doc, true, texts, nullptr);
    for (int i = doc->GetHeadingCount() - 1; i >= 0; --i) {
        const CString name = doc->GetHeading(i)->GetName();
        if (name != "Förvaltningsberättelse" && name != "Förslag till vinstdisposition") {
            doc->DetachHeadingAt(i);
            continue;
        }
        CReportRub* heading = doc->GetHeading(i);
        heading->SelectAlternative(heading->FindDefaultAlternative());
        for (int s = 0; s < heading->GetSubHeadingCount(); ++s) {
            CReportRub* sub = heading->GetSubHeading(s);
            sub->SelectAlternative(sub->FindDefaultAlternative());
        }
    }
    return doc;
}

} // namespace

// The shipped directors' report and proposal of an aktiebolag, printed in English: each caption
// of the changes in equity ends before the share capital's column (a long one wraps), no column
// heading runs into the one beside it, the total
// column has its rule over the closing amounts like the other columns, and the proposal and the
// equity/assets ratio have their English texts. Pictures of the pages are kept beside the test
// program, for a look.
TEST_F(PrintReportTest, TheShippedDirectorsReportFitsItsColumnsInEnglish)
{
    GetBokfData().m_Framework = FRAMEWORK_K3;
    GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_REPORT;
    // Last year: share capital 50 000, reserve 10 000, retained 260 000, a result of 150 838;
    // this year the result is carried and a bonus issue of 50 000 made from the retained
    // earnings: share capital 100 000, retained 360 838, a result of 152 112.
    const std::pair<int, std::pair<double, double>> accounts[] = {
        {1930, {662950, 470838}},   {2081, {-100000, -50000}}, {2086, {-10000, -10000}}, {2091, {-400838, -260000}},
        {2099, {-152112, -150838}}, {3010, {-152112, -150838}}, {8999, {152112, 150838}},
    };
    for (const auto& [number, years] : accounts)
        Account(number, "Konto", years.first, years.second)->m_BaseAccount = number;
    GetKontoHanterare().SortAccounts();
    m_doc = ShippedAdministrationReport();
    ASSERT_TRUE(m_doc);
    CRepVisitorPrint& visitor = Visitor();
    visitor.m_swedish = false;
    CPrintHandler job;
    std::vector<CPrintedPage> pages = Print(job);
    ASSERT_FALSE(pages.empty());

    const CPlacedText* shareCapital = nullptr;
    const CPrintedPage* page = nullptr;
    for (const CPrintedPage& p : pages)
        if ((shareCapital = p.Find("Share")) != nullptr) {
            page = &p;
            break;
        }
    ASSERT_NE(shareCapital, nullptr);
    // A caption that wraps stands on more than one line: each line its own text.
    auto startingWith = [&page](const char* prefix) -> const CPlacedText* {
        for (const CPlacedText& t : page->texts)
            if (t.text.Left(static_cast<int>(strlen(prefix))) == prefix)
                return &t;
        return nullptr;
    };
    const CPlacedText* opening = startingWith("Amount at the beginning");
    ASSERT_NE(opening, nullptr);
    const CPlacedText* closing = startingWith("Amount at the end");
    ASSERT_NE(closing, nullptr);
    int captions = 0;
    for (const CPlacedText& t : page->texts) {
        if (t.rect.top <= shareCapital->rect.top || t.rect.top > closing->rect.top ||
            std::abs(t.rect.left - opening->rect.left) > 5)
            continue;
        ++captions;
        EXPECT_LE(t.rect.right, shareCapital->rect.left) << t.text.str();
    }
    EXPECT_GE(captions, 5);
    // The column headings, line by line: each ends before the next begins.
    for (const CPlacedText& t : page->texts) {
        if (t.rect.top < shareCapital->rect.top - 600 || t.rect.top > opening->rect.top - 5 || CString(t.text).Trim().IsEmpty())
            continue;
        for (const CPlacedText* other : page->LineOf(t))
            if (other != &t && !CString(other->text).Trim().IsEmpty() && other->rect.left > t.rect.left)
                EXPECT_LE(t.rect.right, other->rect.left) << t.text.str() << " runs into " << other->text.str();
    }
    // The closing amounts' line: a rule over each of the five amount columns.
    const std::vector<const CPlacedText*> line = page->LineOf(*closing);
    ASSERT_EQ(line.size(), 6u);
    // 100 000 + 10 000 + 400 838 + 152 112.
    EXPECT_EQ(line.back()->text, CString("662 950"));
    int rules = 0;
    for (const CTestDCCall& drawn : page->lines)
        rules += drawn.from.y == drawn.to.y && drawn.from.y < closing->rect.top && drawn.from.y > closing->rect.top - 300 &&
                 std::max(drawn.from.x, drawn.to.x) >= line.back()->rect.right - 5;
    EXPECT_GE(rules, 1) << "no rule over the total column";

    bool ratio = false, proposal = false, carried = false;
    for (const CPrintedPage& p : pages) {
        ratio = ratio || p.Has("Equity/assets ratio (%)");
        proposal = proposal || p.Has("The board of directors proposes that the funds be appropriated as follows:");
        carried = carried || p.Has("carried forward");
    }
    EXPECT_TRUE(ratio);
    EXPECT_TRUE(proposal);
    EXPECT_TRUE(carried);

    CMeasuringSpooler printer;
    CTestFolder folder;
    CPrintHandler pdfJob;
    pdfJob.AddPrintDataRef(&visitor, 0);
    pdfJob.m_bAskPrinter = 0;
    ASSERT_TRUE(pdfJob.PrintWithDialog());
    const std::string file = folder.File("english.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(pdfJob, false, false, &path, nullptr, true));
    const std::filesystem::path folderOfProgram = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string picture = (folderOfProgram / "report-print-directors-report-en").string();
    RunTool("pdftoppm", {"-png", "-r", "90", file, picture});
    EXPECT_TRUE(std::filesystem::exists(picture + "-1.png"));
}
