// The annual report printed from the print central: the Swedish part with its document
// selection and the English part, written as PDF and read back.

#include "PrintCentralTestSupport.h"

#include "report/RepNotMan.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "mainwindow/PrintTab.h"
#include "platform/text/CodePage.h"

#include <memory>
#include <regex>
#include <sys/stat.h>

namespace {

// Builds a small report of a cover, a table of contents and two text documents, and hands it to
// the report controller that the print central reads. The helpers add headings through m_doc, and
// the tests read the finished PDF back with command line tools.
class PrintCentralReportTest : public PrintCentralTest
{
protected:
    void SetUp() override
    {
        PrintCentralTest::SetUp();
        ResetReportContext();
        auto doc = std::make_unique<CReportDoc>("Årsredovisning");
        // The plain pointer is kept because ownership moves to m_ctrl below; it stays usable until
        // TearDown takes the document away.
        m_doc = doc.get();
        Heading("Försättsblad");
        CReportRub* contents = Document("Innehållsförteckning", "S1000");
        // Replaces the 1 that Document() has just set; the contents differ from the other
        // documents in both page settings and in their alternative.
        contents->m_showPageNumber = -1;
        contents->m_showPageHeader = -1;
        contents->SetChosenAlternative(std::make_unique<CReportAlt>("Automatisk"));
        Text(Document("Förvaltningsberättelse", "S2000"), "Bolaget säljer kontorsmateriel.");
        Text(Document("Resultatdisposition", "S2500"), "Styrelsen föreslår att vinsten balanseras.");
        m_ctrl.SetDataDocument(std::move(doc));
        SetReportCtrl(&m_ctrl);
    }
    void TearDown() override
    {
        // The program's pointer to the controller is cleared before the controller loses its
        // document, so nothing reaches a controller without one through it.
        SetReportCtrl(nullptr);
        m_ctrl.SetDataDocument(nullptr);
        ResetReportContext();
        PrintCentralTest::TearDown();
    }

    // Appends a heading at level 1 and returns a pointer that the document owns. The English text
    // is the name with " (en)" added, which lets the tests tell the two languages apart in the
    // PDF.
    CReportRub* Heading(const char* name)
    {
        auto h = std::make_unique<CReportRub>(name);
        h->SetSwedishText(name);
        h->SetEnglishText((CString(name) + " (en)").GetString());
        h->m_level = 1;
        h->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        CReportRub* raw = h.get();
        m_doc->AppendHeading(std::move(h));
        return raw;
    }
    CReportRub* Document(const char* name, const char* id)
    {
        CReportRub* h = Heading(name);
        h->m_documentId = id;
        h->m_pageBreak = 1;
        h->m_showPageNumber = 1;
        h->m_showPageHeader = 1;
        return h;
    }
    // Needs a heading with a chosen alternative, as the result is used without a null check;
    // Heading() provides one.
    static void Text(CReportRub* heading, const char* text)
    {
        auto t = std::make_unique<CRepText>();
        t->m_swedishText = text;
        t->m_englishText = (CString(text) + " (en)").GetString();
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(t));
    }

    // Unmarks the document's row on the part's page as the user does.
    static void Unmark(CPrintCentralDlg& central, const char* part, const char* title)
    {
        auto* page = dynamic_cast<CPrintArsRedovisningTab*>(central.GetTab(central.FindRow(part)));
        ASSERT_NE(page, nullptr);
        for (int row = 0; row < page->m_list.GetCount(); ++row)
        {
            CString text;
            page->m_list.GetText(row, text);
            if (text == title)
                page->m_list.CListBox::SetSel(row, FALSE);
        }
        // Changing the selection from code sends no selection message, so the page's handler is
        // called by hand to take over the new marks.
        page->OnListSelChange();
    }

    // Reads a single sheet, counted from 1, by giving it as both first and last page. The tool's
    // UTF-8 output is converted so that it can be compared with the Swedish literals. The file
    // name stands in single quotes and must not contain one.
    static std::string PageText(const std::string& file, int page)
    {
        const std::string n = std::to_string(page);
        return Utf8ToAnsi(RunCommand("pdftotext -layout -f " + n + " -l " + n + " '" + file + "' -").c_str()).GetString();
    }
    static bool Has(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

    CReportDoc* m_doc = nullptr;
    CReportCtrl m_ctrl;
};

TEST_F(PrintCentralReportTest, TheSwedishReportPrintsItsSelectedDocuments)
{
    const std::string path = Path("arsredovisning.pdf");
    SavePdfAs(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Årsredovisning");
        // The part is ticked first and its document unmarked afterwards, both before the click
        // that starts the PDF.
        Unmark(central, "Årsredovisning", "Förvaltningsberättelse");
        driver.Click(9602);
    });
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    const std::string pdfinfo = RunCommand("pdfinfo '" + path + "'");
    EXPECT_NE(pdfinfo.find("(A4)"), std::string::npos) << pdfinfo;
    EXPECT_NE(RunCommand("qpdf --check '" + path + "'").find("No syntax or stream encoding errors"), std::string::npos);

    const std::string cover = PageText(path, 1);
    EXPECT_TRUE(Has(cover, "Årsredovisning för")) << cover;
    EXPECT_TRUE(Has(cover, "Simuleringsbolaget AB")) << cover;
    EXPECT_TRUE(Has(cover, "Räkenskapsåret")) << cover;
    const std::string contents = PageText(path, 2);
    EXPECT_TRUE(Has(contents, "Innehållsförteckning:")) << contents;
    // Numbered from 1 after the cover: the document on the third sheet is page 2, and its page
    // header carries the company and that number.
    EXPECT_TRUE(std::regex_search(contents, std::regex("Resultatdisposition +2"))) << contents;
    const std::string third = PageText(path, 3);
    EXPECT_TRUE(Has(third, "Resultatdisposition")) << third;
    EXPECT_TRUE(std::regex_search(third, std::regex("Simuleringsbolaget AB +2"))) << third;
    const std::string all = Utf8ToAnsi(RunCommand("pdftotext -layout '" + path + "' -").c_str()).GetString();
    EXPECT_TRUE(Has(all, "Styrelsen föreslår att vinsten balanseras.")) << all;
    // The unmarked document is left out of the pages and the contents.
    EXPECT_FALSE(Has(all, "Förvaltningsberättelse")) << all;
    // This word occurs only in the body of the unmarked document, so its text must be gone and not
    // just its title.
    EXPECT_FALSE(Has(all, "kontorsmateriel")) << all;
    EXPECT_FALSE(Has(all, "(en)")) << all;
}

TEST_F(PrintCentralReportTest, TheEnglishPartPrintsTheEnglishTexts)
{
    GetPrintCentralState().englishSwitch = 1;
    const std::string path = Path("annual-report.pdf");
    SavePdfAs(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Årsredovisning engelsk");
        driver.Click(9602);
    });
    const std::string all = Utf8ToAnsi(RunCommand("pdftotext -layout '" + path + "' -").c_str()).GetString();
    // The headings and body texts are expected with their " (en)" ending, which only the English
    // fields carry.
    for (const char* text : {"Table of contents:", "Page", "Förvaltningsberättelse (en)",
                             "Bolaget säljer kontorsmateriel. (en)", "Resultatdisposition (en)"})
        EXPECT_TRUE(Has(all, text)) << text << "\n" << all;
    // The colon matters: the English heading text itself begins with the same Swedish word,
    // followed by " (en)", so only the Swedish contents title is ruled out.
    EXPECT_FALSE(Has(all, "Innehållsförteckning:")) << all;
}

TEST_F(PrintCentralReportTest, WithoutAReportDocumentThePartAddsNothing)
{
    SetReportCtrl(nullptr);
    // The part is added straight to a job without the dialog, so the return value and the item
    // count can be checked directly.
    CPrintDocument job(PRINTOUT_PDF, 0);
    CArsRedovisningPrintInfoData part;
    part.Vald = 1;
    EXPECT_FALSE(AddAnnualReportPrintout(job, part, true));
    EXPECT_EQ(job.GetItemCount(), 0);
    // With the controller back, the same job and part now succeed, which shows that the missing
    // controller alone caused the refusal.
    SetReportCtrl(&m_ctrl);
    EXPECT_TRUE(AddAnnualReportPrintout(job, part, true));
    EXPECT_GT(job.GetItemCount(), 0);
}

} // namespace
