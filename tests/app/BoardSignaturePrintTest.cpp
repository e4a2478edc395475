// The printed annual report's signature page names the board and the auditors of the open
// closing's company data, read back from the written PDF.

#include "../print/PdfTestSupport.h"
#include "../print/PrintoutTestSupport.h"

#include "program/ArdenoApp.h"
#include "app/BoardList.h"
#include "print/PdfExport.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

class BoardSignaturePrint : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetReportContext();
    }
    void TearDown() override
    {
        SetReportCtrl(nullptr);
        ResetReportContext();
        PrintoutTest::TearDown();
    }

    static CStyrelseKontakt Person(const char* first, const char* last, int role)
    {
        CStyrelseKontakt p;
        p.firstName = first;
        p.lastName = last;
        p.role = role;
        return p;
    }

    // A report of the signature document alone, with its place and date rows.
    static std::unique_ptr<CReportDoc> SignatureReport()
    {
        auto doc = std::make_unique<CReportDoc>("Årsredovisning");
        auto heading = std::make_unique<CReportRub>("Underskrifter");
        heading->SetSwedishText("Underskrifter");
        heading->m_level = 1;
        heading->m_documentId = "S4308";
        heading->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        auto table = std::make_unique<CRepTabell>(1);
        for (const char* title : {"Namn", "Värde"}) {
            auto column = std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 0, "");
            column->m_swedishHeading = title;
            column->m_englishHeading = title;
            table->AppendColumn(std::move(column));
        }
        const char* rows[][2] = {{"UndertecknandeAvArsredovisningOrt", "Storstad"},
                                 {"UndertecknandeAvArsredovisningDatum", "2013-03-15"}};
        for (const auto& cells : rows) {
            auto row = std::make_unique<CRepTabellRad>();
            for (const char* text : cells) {
                auto cell = std::make_unique<CRepTabellCell>();
                cell->m_swedishText = text;
                row->AppendCell(std::move(cell));
            }
            table->AppendRowObject(std::move(row));
        }
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(table));
        doc->AppendHeading(std::move(heading));
        return doc;
    }

    // The signature report of the open closing's board printed to the PDF file, in Swedish or
    // in English; the file's text.
    static std::string PrintSignaturePage(const std::string& file, bool swedish)
    {
        CReportCtrl ctrl;
        ctrl.SetDataDocument(SignatureReport());
        SetReportCtrl(&ctrl);
        CRepVisitorPrint visitor;
        visitor.m_reportCtrl = &ctrl;
        visitor.m_swedish = swedish;
        CMeasuringSpooler printer;
        CPrintHandler job;
        job.AddPrintDataRef(&visitor, 0);
        job.m_bAskPrinter = 0;
        CString path = file.c_str();
        const bool written = job.PrintWithDialog() && ExportPagesToPdf(job, false, false, &path, nullptr, true);
        SetReportCtrl(nullptr);
        return written ? RunTool("pdftotext", {"-layout", file, "-"}) : std::string();
    }

    // A picture of the first page beside the test program, for a look.
    static void KeepPicture(const std::string& file, const char* name)
    {
        const std::filesystem::path folderOfProgram = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string picture = (folderOfProgram / name).string();
        RunTool("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", file, picture});
        EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
    }
};

// Where a text stands in the PDF's text: npos when it is missing.
size_t Where(const std::string& text, const char* cp1252)
{
    return text.find(AnsiToUtf8(cp1252));
}

TEST_F(BoardSignaturePrint, TheSignaturePageNamesTheBoardInListOrderAndTheSigningAuditorFirst)
{
    CArdenoApp app;
    CBoardList& board = app.m_activeData.board;
    board.push_back(Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR));
    board.push_back(Person("Anna", "Berg", BOARDROLE_CHAIRMAN));
    board.push_back(Person("Eva", "Ek", BOARDROLE_DEPUTY_MEMBER));
    board.push_back(Person("Carl", "Dahl", BOARDROLE_MEMBER));
    board.push_back(Person("Ivar", "Jonsson", BOARDROLE_AUTHORISED_AUDITOR));
    board.back().auditorSigns = true;

    CTestFolder folder;
    const std::string file = folder.File("signatures.pdf");
    const std::string text = PrintSignaturePage(file, true);
    ASSERT_FALSE(text.empty());

    const size_t place = Where(text, "Storstad den 2013-03-15");
    const size_t anna = Where(text, "Anna Berg");
    const size_t carl = Where(text, "Carl Dahl");
    const size_t ivar = Where(text, "Ivar Jonsson");
    const size_t gun = Where(text, "Gun Holm");
    ASSERT_NE(place, std::string::npos) << text;
    ASSERT_NE(anna, std::string::npos) << text;
    ASSERT_NE(carl, std::string::npos) << text;
    ASSERT_NE(ivar, std::string::npos) << text;
    ASSERT_NE(gun, std::string::npos) << text;
    EXPECT_LT(place, anna);
    EXPECT_LT(anna, carl);
    EXPECT_LT(carl, ivar);
    EXPECT_LT(ivar, gun);
    // A deputy board member signs too, after the members before in the list.
    const size_t eva = Where(text, "Eva Ek");
    EXPECT_NE(eva, std::string::npos) << text;
    EXPECT_LT(anna, eva);
    EXPECT_LT(eva, ivar);
    for (const char* shown : {"Auktoriserad revisor", "Godkänd revisor", "Vår revisionsberättelse har lämnats den"})
        EXPECT_NE(Where(text, shown), std::string::npos) << shown << "\n" << text;
    // The auditors sign the board's page under the auditor's note, not as an endorsement.
    for (const char* gone : {"Underskriven av:", "Påtecknad av:"})
        EXPECT_EQ(Where(text, gone), std::string::npos) << gone << "\n" << text;
    // Each signer's board role stands under the name, in the name's column: two signers share
    // a row (Anna Berg and Eva Ek), their roles the line below, the third signer the next row,
    // all before the auditors.
    const size_t chairman = Where(text, "Styrelseordförande");
    const size_t member = Where(text, "Styrelseledamot");
    ASSERT_NE(chairman, std::string::npos) << text;
    ASSERT_NE(member, std::string::npos) << text;
    EXPECT_LT(anna, eva);
    EXPECT_LT(eva, chairman);
    EXPECT_LT(chairman, carl);
    EXPECT_LT(carl, member);
    EXPECT_LT(member, ivar);

    KeepPicture(file, "board-signatures");
}

// The English report prints every title under a name in English: the signers' board roles and
// the auditors' titles, with nothing of the Swedish names left.
TEST_F(BoardSignaturePrint, TheEnglishSignaturePageNamesTheRolesInEnglish)
{
    CArdenoApp app;
    CBoardList& board = app.m_activeData.board;
    board.push_back(Person("Anna", "Berg", BOARDROLE_CHAIRMAN));
    board.push_back(Person("Carl", "Dahl", BOARDROLE_MEMBER));
    board.push_back(Person("Dora", "Falk", BOARDROLE_EMPLOYEE_REPRESENTATIVE));
    board.push_back(Person("Ivar", "Jonsson", BOARDROLE_AUTHORISED_AUDITOR));
    board.back().auditorSigns = true;
    board.push_back(Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR));

    CTestFolder folder;
    const std::string file = folder.File("signatures-en.pdf");
    const std::string text = PrintSignaturePage(file, false);
    ASSERT_FALSE(text.empty());
    for (const char* shown : {"Chairman of the Board", "Board member", "Employee representative",
                              "Authorised Public Accountant", "Approved Public Accountant",
                              "Our auditor's report was submitted on"})
        EXPECT_NE(Where(text, shown), std::string::npos) << shown << "\n" << text;
    for (const char* swedish : {"Styrelseordförande", "Styrelseledamot", "Arbetstagarrepresentant",
                                "Auktoriserad revisor", "Godkänd revisor", "Underskriven av:"})
        EXPECT_EQ(Where(text, swedish), std::string::npos) << swedish << "\n" << text;
    // Each title stays in its name's column: the chairman's under Anna Berg, left of the member's.
    const size_t anna = Where(text, "Anna Berg");
    const size_t chairman = Where(text, "Chairman of the Board");
    ASSERT_NE(anna, std::string::npos) << text;
    EXPECT_LT(anna, chairman);
    EXPECT_LT(chairman, Where(text, "Board member"));
    KeepPicture(file, "board-signatures-en");

    // Every role a person can hold has an English name of its own; a title the list does not
    // know is printed as it stands.
    CBoardSignatureSource source(&board);
    for (int code = BOARDROLE_CHAIRMAN; code <= FUNCTION_LAST; ++code) {
        const CString swedish = GetRoleName(code);
        const CString english = source.GetEnglishTitle(swedish);
        EXPECT_FALSE(english.IsEmpty()) << code;
        EXPECT_NE(std::string(english), std::string(swedish)) << code;
    }
    EXPECT_EQ(std::string(source.GetEnglishTitle("Revisor enligt avtal")), "Revisor enligt avtal");
}

} // namespace
