// The signature pages of the annual-report editor under the test display, in a K2 annual
// closing whose board has three signers and five auditors: which document shows which page,
// the auditor slots and the signer grid, and what typing and choosing write into the tables.

#include "ArEditorPageSupport.h"
#include "ArEditorTestSupport.h"

#include "mainwindow/ARDialogView.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArSignatureTabs.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives the pages their signers and auditors. Both lists are public and handed out as copies, so a
// test changes them directly and the pages see the change when they load again.
class CBoardStandIn : public CReportSignatureSource
{
public:
    std::vector<CString> GetSigners() override { return signers; }
    std::vector<CString> GetAuditors() override { return auditors; }
    std::vector<CString> signers;
    std::vector<CString> auditors;
};

// The fields are parted by tabs: first name, last name and role. The pages join the first two, so
// "Anna\tBerg" shows as "Anna Berg".
const std::vector<CString> kThreeSigners = {"Anna\tBerg\tOrdförande", "Bo\tDahl\tLedamot", "Cecilia\tEk\tLedamot"};
// A fourth field tells the principal auditor by a 1. There is one auditor more than the pages have
// slots, so that the cut can be tested.
const std::vector<CString> kFiveAuditors = {
    "Karin\tLund\tAuktoriserad revisor\t1", "Lars\tMalm\tAuktoriserad revisor\t0",
    "Maja\tNord\tGodkänd revisor\t0",       "Nils\tOlsson\tGodkänd revisor\t0",
    "Olle\tPersson\tRevisor\t0"};

// Whether a recorded page of the review draws the text, played on the test device.
bool AnyPageSays(const CMetaHandleStorage& storage, const char* text)
{
    for (const CMetaPage& page : storage.m_pages) {
        RECT frame{};
        GetEnhMetaFileFrame(page.m_hMeta, &frame);
        // Turns hundredths of a millimetre into twips, as an inch holds 2540 of the first and 1440
        // of the second. A frame 21000 wide gives a device 11906 wide.
        const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
        // A new device for each page, owned by the dc, so the recorded calls belong to that page
        // alone.
        CDC dc(std::make_unique<CTestDeviceContext>(w, h));
        RECT target{0, 0, w, h};
        PlayEnhMetaFile(&dc, page.m_hMeta, &target);
        const auto calls = static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut");
        // The text must equal that of one whole TextOut call. A part of a line, or a line drawn in
        // several pieces, does not count as found.
        if (std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& call) { return call.text == text; }))
            return true;
    }
    return false;
}

// A two-column table of element names and values.
std::unique_ptr<CRepTabell> SignatureTable(const std::vector<std::pair<const char*, const char*>>& rows)
{
    auto table = std::make_unique<CRepTabell>(1);
    // -1 puts the column last, so "Element" becomes column 0 and "Värde" column 1. Value and the
    // tests rely on these positions.
    table->InsertColumn(-1, "Element", 1, 50, "");
    table->InsertColumn(-1, "Värde", 1, 50, "");
    for (size_t r = 0; r < rows.size(); ++r) {
        table->AppendRow();
        // This table takes the column before the row, while the signer grid's data takes the row
        // before the column.
        table->SetCellText(0, static_cast<int>(r), rows[r].first);
        table->SetCellText(1, static_cast<int>(r), rows[r].second);
    }
    return table;
}

// Keeps a report whose documents are reached through the member pointers BuildReport fills. The
// usual order in a test is BuildReport, Open, Show; then it acts on the page and reads the
// document's table with Value.
class ArSignatureTabsTest : public ArEditorTest
{
protected:
    // Starts the display once for the whole suite, since windows are needed by every test in it.
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ArEditorTest::SetUp();
        SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
        m_page.SetUp(report);
        board.signers = kThreeSigners;
        board.auditors = kFiveAuditors;
        // The source is a plain pointer to the fixture's board, so it must be taken back before
        // the fixture is destroyed.
        SetReportSignatureSource(&board);
    }
    void TearDown() override
    {
        // The editor goes first, while the board is still set as source, and the pointer to the
        // board is cleared after that.
        m_page.TearDown();
        SetReportSignatureSource(nullptr);
        ArEditorTest::TearDown();
    }
    // Makes a top-level document with one alternative holding one item: the given table, or a line
    // of text when the table is null. The pointer returned does not own the document.
    CReportRub* Document(const char* name, const char* id, std::unique_ptr<CRepTabell> table)
    {
        auto heading = MakeHeading(name, id);
        heading->SetSwedishText(name);
        auto alternative = std::make_unique<CReportAlt>("Standard");
        if (table)
            alternative->AddItem(std::move(table));
        else {
            auto text = std::make_unique<CRepText>();
            text->m_swedishText = "Bolaget bedriver konsultverksamhet.";
            alternative->AddItem(std::move(text));
        }
        // The heading lists a copy, and the original becomes the chosen alternative, so what a
        // page writes goes to the chosen one. The copy has to be made before the original is moved
        // away on the next line.
        heading->AddAlternative(std::make_unique<CReportAlt>(*alternative));
        heading->SetChosenAlternative(std::move(alternative));
        return Top(std::move(heading));
    }
    // Fills doc and then gives it to the report. The member pointers stay good because the
    // headings move along with their document, but doc is empty afterwards and needs a new object
    // before a second call.
    void BuildReport()
    {
        m_admin = Document("Förvaltningsberättelse", "S2000", nullptr);
        // Has the same name as the S4320 documents below but another id and a single row. It is
        // here to show that a change of firm reaches documents that are not on screen.
        m_certificate = Document("Fastställelseintyg", "S4300",
                                 SignatureTable({{"ValtRevisionsbolagsnamn", "Gamla Revision AB"}}));
        // The row order counts: a later test overwrites row 0 as the place and row 1 as the date.
        // The standard row holds a date and the deviating row is empty, which makes the standard
        // wording the page's first choice.
        m_signing = Document("Underskrifter", "S4308",
                             SignatureTable({{"UndertecknandeAvArsredovisningOrt", ""},
                                             {"UndertecknandeAvArsredovisningDatum", "2027-03-01"},
                                             {kAuditStandardElement, "2027-03-20"},
                                             {kAuditDeviatingElement, ""},
                                             {kAuditDisclosureElement, ""},
                                             {"ValtRevisionsbolagsnamn", "Gamla Revision AB"}}));
        // Has no row for the audit firm, unlike the other three tables.
        m_adoption = Document("Fastställelseintyg", "S4320",
                              SignatureTable({{kCertificateMeetingElement, "2027-05-20"},
                                              {kCertificatePlaceElement, ""},
                                              {kCertificateDateElement, ""}}));
        // A certificate of an older report: its text alone.
        m_oldAdoption = Document("Fastställelseintyg", "S4320", nullptr);
        // The endorsement table has no row for its date.
        m_endorsement = Document("Revisorspåteckning", "S4307",
                                 SignatureTable({{"RevisionensAvslutandeOrt", "Uppsala"},
                                                 {"ValtRevisionsbolagsnamn", "Gamla Revision AB"}}));
        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        report.SetDataDocument(std::move(doc));
    }
    CArDlg& Open()
    {
        return m_page.Open([](int) { return true; });
    }
    // The messages are pumped so that the page has been loaded and laid out before the caller
    // looks at it.
    void Show(CReportRub* heading)
    {
        m_dialog->SelectDocumentRow(heading);
        PumpGuiEvents();
    }
    // Neither this nor Endorsement checks for a missing page, so call them after Open and with a
    // document that uses the page.
    CArSubUnderskrifterARTab& Signing() { return *static_cast<CArSubUnderskrifterARTab*>(m_dialog->GetSignatureTab()); }
    CARSubTab& Endorsement() { return *m_dialog->GetEndorsementTab(); }
    // Looks at the window's own visible style and not at its parents', which IsWindowVisible would
    // include. A null pointer or a window not yet created counts as not shown.
    static bool Shown(CWnd* window) { return window && window->m_hWnd && (window->GetStyle() & WS_VISIBLE) != 0; }
    static bool Shown(CWnd& page, int id) { return Shown(page.GetDlgItem(id)); }
    // Gives an empty string both for an empty field and for a control the page does not have.
    static CString Text(CWnd& page, int id)
    {
        CString text;
        if (page.GetDlgItem(id))
            page.GetDlgItemText(id, text);
        return text;
    }
    // The value beside the element in the document's table; "<no row>" when there is none.
    static std::string Value(CReportRub* heading, const char* element)
    {
        // Expects a document whose first item is a table, so m_admin and m_oldAdoption, which hold
        // text, must not be passed in.
        CReportAlt* alternative = heading->GetChosenAlternativeIfAny();
        auto* table = static_cast<CRepTabell*>(alternative->GetItem(0));
        for (int r = 0; r < table->GetRowCount(); ++r)
            if (table->GetCellText(0, r).CompareNoCase(element) == 0)
                return table->GetCellText(1, r).GetString();
        return "<no row>";
    }
    static int RowCount(CReportRub* heading)
    {
        return static_cast<CRepTabell*>(heading->GetChosenAlternativeIfAny()->GetItem(0))->GetRowCount();
    }
    // Types into a field of the page and leaves it for another, as the user does; waits until
    // the page has taken the edit.
    void TypeAndLeave(CWnd& page, int id, const char* text, int nextId, const std::function<bool()>& stored)
    {
        CDialogDriver driver(page);
        // Cleared first because Type adds to the text already in the field.
        driver.SetText(id, "");
        driver.Type(id, text);
        // Moving the focus is what makes the page take the edit, so nextId must be another control
        // of the page that can have the focus.
        page.GetDlgItem(nextId)->SetFocus();
        // The value may reach the table some messages later, so the condition is polled while
        // messages run, not checked once.
        EXPECT_TRUE(WaitForGui(stored)) << text;
    }

    CBoardStandIn board;
    CScriptedMessageBoxes m_boxes;
    CFakeSpooler m_noPrinter{false};
    CArEditorPageHarness m_page{29882};
    // Refers to the harness's own pointer and so must be declared after m_page. Resetting it
    // resets the dialog in the harness.
    std::unique_ptr<CArDlg>& m_dialog = m_page.dialog;
    CWnd& m_host = m_page.Host();

public:
    // The documents, named by member in the tests' tables of cases.
    CReportRub* m_admin = nullptr;
    CReportRub* m_certificate = nullptr;
    CReportRub* m_signing = nullptr;
    CReportRub* m_endorsement = nullptr;
    CReportRub* m_adoption = nullptr;
    CReportRub* m_oldAdoption = nullptr;
};

TEST_F(ArSignatureTabsTest, TheSigningDocumentsShowTheirPageInsteadOfTheItemEditors)
{
    struct Case
    {
        int framework;
        // A pointer to member, because the documents do not exist yet when the table is written
        // and are made anew in each round. The members are public so that the test classes, which
        // derive from the fixture, may name them this way.
        CReportRub* ArSignatureTabsTest::*heading;
        int page;  // 822, 823, 824 or 0 for the item editors
    } cases[] = {
        {FRAMEWORK_K2, &ArSignatureTabsTest::m_signing, 822},
        {FRAMEWORK_K2, &ArSignatureTabsTest::m_endorsement, 823},
        {FRAMEWORK_K2, &ArSignatureTabsTest::m_adoption, 824},
        {FRAMEWORK_K2, &ArSignatureTabsTest::m_oldAdoption, 0},
        {FRAMEWORK_K2, &ArSignatureTabsTest::m_admin, 0},
        {FRAMEWORK_K3, &ArSignatureTabsTest::m_signing, 0},
        {FRAMEWORK_K3, &ArSignatureTabsTest::m_adoption, 0},
    };
    for (const Case& c : cases) {
        SetClosing(c.framework, PERIODTYPE_ANNUAL);
        // BuildReport moved the previous round's document into the report, so each round starts
        // with a new one.
        doc = std::make_unique<CReportDoc>("Data");
        BuildReport();
        CArDlg& dialog = Open();
        CReportRub* heading = this->*c.heading;
        Show(heading);
        const std::string name = heading->GetName().GetString();
        SCOPED_TRACE(name + " " + std::to_string(c.framework));
        // Together with the editors check below, this demands exactly one of the four views: for
        // page 0 all three signature pages are hidden and an item editor shows.
        EXPECT_EQ(Shown(dialog.GetSignatureTab()), c.page == 822);
        EXPECT_EQ(Shown(dialog.GetEndorsementTab()), c.page == 823);
        EXPECT_EQ(Shown(dialog.GetCertificateTab()), c.page == 824);
        const bool editors = Shown(&dialog.GetFirstText()) || Shown(dialog.GetTableWindow());
        EXPECT_EQ(editors, c.page == 0);
        if (c.page != 0) {
            // Over the item area.
            CRect area, page;
            dialog.GetDlgItem(IDC_AR_ITEM_AREA)->GetWindowRect(&area);
            (c.page == 822   ? dialog.GetSignatureTab()
             : c.page == 823 ? dialog.GetEndorsementTab()
                             : dialog.GetCertificateTab())
                ->GetWindowRect(&page);
            EXPECT_EQ(page, area);
        }
        // The window is destroyed and its last messages run while the dialog object still exists;
        // then the object goes, and last the host, so the next round opens in a new one.
        dialog.DestroyWindow();
        PumpGuiEvents();
        m_dialog.reset();
        m_host.DestroyWindow();
        PumpGuiEvents();
    }
}

TEST_F(ArSignatureTabsTest, TheAuditorsFillAtMostFourSlotsWithThePrincipalFirst)
{
    struct Case
    {
        const char* what;
        std::vector<CString> auditors;
        int labels;  // "Påtecknad av:" shown
        // Two or more auditors with a principal among them show the principal's control; a lone
        // principal does not. The second area shows with four slots filled and not with two.
        bool principal, firstArea, secondArea;
        const char* firstName;
    } cases[] = {
        {"five", kFiveAuditors, 4, true, true, true, "Karin Lund"},
        {"one principal", {"Karin\tLund\tAuktoriserad revisor\t1"}, 1, false, true, false, "Karin Lund"},
        {"two, principal second",
         {"Lars\tMalm\tAuktoriserad revisor\t0", "Karin\tLund\tAuktoriserad revisor\t1"},
         2, true, true, false, "Karin Lund"},
        {"two, no principal",
         {"Lars\tMalm\tAuktoriserad revisor\t0", "Maja\tNord\tGodkänd revisor\t0"},
         2, false, true, false, "Lars Malm"},
        {"none", {}, 0, false, false, false, ""},
    };
    BuildReport();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.auditors = c.auditors;
        for (CReportRub* heading : {m_signing, m_endorsement}) {
            // Going by way of another document makes the page load again and read the changed
            // auditors.
            Show(m_admin);
            Show(heading);
            // Both sides are brought to the common base type, so page refers to the real window
            // and not to a copy.
            CARSubTab& page = heading == m_signing ? static_cast<CARSubTab&>(Signing()) : Endorsement();
            int labels = 0;
            for (const CAuditorSlotIds& slot : kAuditorSlotIds)
                labels += Shown(page, slot.label) ? 1 : 0;
            EXPECT_EQ(labels, c.labels);
            EXPECT_EQ(Shown(page, IDC_SIGN_PRINCIPAL), c.principal);
            EXPECT_EQ(Shown(page, IDC_SIGN_FIRST_AREA), c.firstArea);
            EXPECT_EQ(Shown(page, IDC_SIGN_SECOND_AREA), c.secondArea);
            EXPECT_EQ(Text(page, kAuditorSlotIds[0].name), CString(c.firstName));
            if (c.labels == 4) {
                // The fifth is left out; the fourth slot has its name and title.
                EXPECT_EQ(Text(page, kAuditorSlotIds[3].name), CString("Nils Olsson"));
                EXPECT_EQ(Text(page, kAuditorSlotIds[3].title), CString("Godkänd revisor"));
            }
            if (c.labels == 1) {  // emptied slots keep nothing of an earlier load
                EXPECT_EQ(Text(page, kAuditorSlotIds[1].name), CString(""));
            }
        }
    }
}

TEST_F(ArSignatureTabsTest, TheSignerGridHoldsTwoToARowPairAndTheControlsBelowFollowItsHeight)
{
    BuildReport();
    Open();
    Show(m_signing);
    CArSubUnderskrifterARTab& page = Signing();
    CUnderskrifterGridData& data = page.GetSignerData();
    // Three signers: two pairs of rows, the third signer alone in the left column.
    ASSERT_EQ(data.GetRowCount(), 4);
    ASSERT_EQ(data.GetColCount(), 2);
    // Both rows of a pair give the signer's name. The upper one is the italic row, as checked by r
    // % 2 below.
    const char* expected[4][2] = {
        {"Anna Berg", "Bo Dahl"}, {"Anna Berg", "Bo Dahl"}, {"Cecilia Ek", ""}, {"Cecilia Ek", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            CString text;
            EXPECT_EQ(data.GetCellText(text, r, c), CString(expected[r][c])) << r << "," << c;
            EXPECT_TRUE(data.IsReadOnly(r, c));
            EXPECT_EQ(data.IsCellItalic(r, c), r % 2 == 0);
        }
    EXPECT_EQ(page.GetSignerGrid().GetRowHeight(1), 25);

    // Returns the whole window rectangle in screen coordinates, so positions of different controls
    // can be compared and subtracted.
    auto top = [&](int id) {
        CRect r;
        page.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    };
    const CRect gridBefore = top(IDC_SIGN_SIGNERS);
    const CRect radioBefore = top(IDC_SIGN_STANDARD);
    const CRect placeBefore = top(IDC_SIGN_PLACE);
    EXPECT_GE(gridBefore.Height(), page.GetSignerGrid().GetTotalHeight() + 5);

    // Two more signers make a third pair: the grid grows and what lies below moves with it.
    board.signers.push_back("David\tFors\tLedamot");
    board.signers.push_back("Eva\tGran\tArbetstagarrepresentant");
    // The editor's refresh: the page reads the board again while the same document stays selected.
    m_dialog->SendMessage(0x948, 0, 0);
    PumpGuiEvents();
    // Five signers make three pairs, so six rows, with one cell of the last pair empty.
    EXPECT_EQ(data.GetRowCount(), 6);
    const CRect gridAfter = top(IDC_SIGN_SIGNERS);
    const int growth = gridAfter.Height() - gridBefore.Height();
    EXPECT_GT(growth, 25);
    // What lies below the grid moves by exactly as much as the grid grew, while the place field
    // keeps its position.
    EXPECT_EQ(top(IDC_SIGN_STANDARD).top - radioBefore.top, growth);
    EXPECT_EQ(top(kAuditorSlotIds[3].title).top > top(IDC_SIGN_FIRM).top, true);
    EXPECT_EQ(top(IDC_SIGN_PLACE).top, placeBefore.top);

    // Nobody signs: one empty row.
    board.signers.clear();
    m_dialog->SendMessage(0x948, 0, 0);
    // An empty board still leaves a row, so the grid is not without cells.
    EXPECT_EQ(data.GetRowCount(), 1);
    CString text;
    EXPECT_EQ(data.GetCellText(text, 0, 0), CString(""));
}

TEST_F(ArSignatureTabsTest, TheSigningPageShowsAndWritesTheTableValues)
{
    BuildReport();
    Open();
    Show(m_signing);
    CArSubUnderskrifterARTab& page = Signing();
    EXPECT_EQ(Text(page, IDC_SIGN_DATE), CString("2027-03-01"));
    EXPECT_EQ(Text(page, IDC_SIGN_AUDIT_DATE), CString("2027-03-20"));
    EXPECT_EQ(Text(page, IDC_SIGN_FIRM), CString("Gamla Revision AB"));
    // 1 is the standard wording and 0 the deviating one. The page works it out from the table,
    // where the standard row has the date and the deviating row is empty.
    EXPECT_EQ(page.GetAuditChoice(), 1);
    EXPECT_EQ(Text(page, IDC_SIGN_SENTENCE), CString("Min (vår) revisionsberättelse har lämnats"));
    // The disclosure belongs to the deviating wording, so its field is closed until that is
    // chosen.
    EXPECT_FALSE(page.GetDlgItem(IDC_SIGN_DISCLOSURE)->IsWindowEnabled());

    TypeAndLeave(page, IDC_SIGN_PLACE, "Västerås", IDC_SIGN_FIRM,
                 [&] { return Value(m_signing, kSignPlaceElement) == "Västerås"; });
    EXPECT_EQ(Value(m_signing, kSignPlaceElement), "Västerås");
    // Writing through the page must also mark the table as changed, not just replace the text.
    EXPECT_TRUE(static_cast<CRepTabell*>(m_signing->GetChosenAlternativeIfAny()->GetItem(0))->IsModified());

    // The deviating wording: the date moves to its row, the standard row is emptied.
    CDialogDriver(page).Click(IDC_SIGN_DEVIATING);
    PumpGuiEvents();
    EXPECT_EQ(page.GetAuditChoice(), 0);
    // One date moves between two rows, and the emptied row matters as much as the filled one,
    // since the choice is read back from them.
    EXPECT_EQ(Value(m_signing, kAuditStandardElement), "");
    EXPECT_EQ(Value(m_signing, kAuditDeviatingElement), "2027-03-20");
    EXPECT_EQ(Text(page, IDC_SIGN_SENTENCE), CString("Min (vår) revisionsberättelse avviker från standardutformningen"));
    EXPECT_TRUE(page.GetDlgItem(IDC_SIGN_DISCLOSURE)->IsWindowEnabled());
    TypeAndLeave(page, IDC_SIGN_DISCLOSURE, "Se upplysning i revisionsberättelsen.", IDC_SIGN_FIRM,
                 [&] { return Value(m_signing, kAuditDisclosureElement) != ""; });
    EXPECT_EQ(Value(m_signing, kAuditDisclosureElement), "Se upplysning i revisionsberättelsen.");

    // Shown again, the page reads the choice back from the table.
    Show(m_admin);
    Show(m_signing);
    EXPECT_EQ(page.GetAuditChoice(), 0);
    EXPECT_EQ(Text(page, IDC_SIGN_PLACE), CString("Västerås"));
    // The way back must be complete too: the same date returns to the standard row and leaves the
    // deviating row empty.
    CDialogDriver(page).Click(IDC_SIGN_STANDARD);
    PumpGuiEvents();
    EXPECT_EQ(Value(m_signing, kAuditStandardElement), "2027-03-20");
    EXPECT_EQ(Value(m_signing, kAuditDeviatingElement), "");

    // A change behind the page comes in with the editor's refresh; a date the field cannot
    // read is shown as the table has it.
    auto* table = static_cast<CRepTabell*>(m_signing->GetChosenAlternativeIfAny()->GetItem(0));
    // Written by position: column 1 holds the values, row 0 the place and row 1 the date, as laid
    // out in BuildReport.
    table->SetCellText(1, 0, "Lund");
    table->SetCellText(1, 1, "den 1 mars 2027");
    m_dialog->SendMessage(0x948, 0, 0);
    EXPECT_EQ(Text(page, IDC_SIGN_PLACE), CString("Lund"));
    EXPECT_EQ(Text(page, IDC_SIGN_DATE), CString("den 1 mars 2027"));
}

TEST_F(ArSignatureTabsTest, WhatIsTypedIsKeptWhenTheEditorMovesOnOrCloses)
{
    BuildReport();
    CArDlg& dialog = Open();
    Show(m_signing);
    // Still in the field when another document is chosen.
    CDialogDriver(Signing()).Type(IDC_SIGN_PLACE, "Kiruna");
    Show(m_endorsement);
    EXPECT_EQ(Value(m_signing, kSignPlaceElement), "Kiruna");
    // Both pages use the same control id for the place, so this shows that the typed text did not
    // land in the newly chosen document.
    EXPECT_EQ(Value(m_endorsement, kEndorsePlaceElement), "Uppsala");
    // Still in the field when the editor closes.
    CDialogDriver(Endorsement()).Type(IDC_SIGN_PLACE, " län");
    dialog.DestroyWindow();
    PumpGuiEvents();
    // The table belongs to the report and not to the dialog, so it can still be read after the
    // window is destroyed.
    EXPECT_EQ(Value(m_endorsement, kEndorsePlaceElement), "Uppsala län");
}

TEST_F(ArSignatureTabsTest, ALockedReportIsChangedOnlyWhenTheUserUnlocksIt)
{
    BuildReport();
    Open();
    Show(m_signing);
    CArSubUnderskrifterARTab& page = Signing();
    // Locked after the page was loaded, so the page has to look at the lock when the change is
    // made.
    GetBokfData().m_ReportLocked.SetValue(1);
    m_boxes.QueueButton(2);  // "Nej": it stays locked
    CDialogDriver(page).Click(IDC_SIGN_DEVIATING);
    PumpGuiEvents();
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    // The click had already moved the radio button, so a refusal has to set it back as well as
    // leave the table alone.
    EXPECT_EQ(page.GetAuditChoice(), 1);
    EXPECT_EQ(Value(m_signing, kAuditStandardElement), "2027-03-20");
    EXPECT_EQ(Value(m_signing, kAuditDeviatingElement), "");
    m_boxes.QueueButton(1);  // "Ja"
    CDialogDriver(page).Click(IDC_SIGN_DEVIATING);
    PumpGuiEvents();
    EXPECT_EQ(page.GetAuditChoice(), 0);
    EXPECT_EQ(Value(m_signing, kAuditDeviatingElement), "2027-03-20");
    // Answering "Ja" unlocks the report itself, and the change that raised the question is then
    // carried out without another click.
    EXPECT_EQ(GetBokfData().m_ReportLocked.GetValue(), 0);
}

TEST_F(ArSignatureTabsTest, TheFirmGoesIntoEverySignatureDocumentAndAMissingRowStaysMissing)
{
    BuildReport();
    Open();
    Show(m_endorsement);
    CARSubTab& page = Endorsement();
    EXPECT_EQ(Text(page, IDC_SIGN_PLACE), CString("Uppsala"));
    EXPECT_EQ(Text(page, IDC_SIGN_DATE), CString(""));

    TypeAndLeave(page, IDC_SIGN_FIRM, "Nya Revision KB", IDC_SIGN_PLACE,
                 [&] { return Value(m_endorsement, kAuditFirmElement) == "Nya Revision KB"; });
    // The firm was typed on one page, but the two documents not on screen have a firm row and must
    // follow.
    for (CReportRub* heading : {m_endorsement, m_signing, m_certificate})
        EXPECT_EQ(Value(heading, kAuditFirmElement), "Nya Revision KB") << heading->GetName().GetString();

    // No row for the endorsement's date: typing one keeps no value and adds no row. The place
    // typed after it is written only once the date field was left.
    const int rows = RowCount(m_endorsement);
    // Nothing will be stored, so there is no change to wait for and the condition is true at once.
    TypeAndLeave(page, IDC_SIGN_DATE, "2027-04-02", IDC_SIGN_PLACE, [] { return true; });
    TypeAndLeave(page, IDC_SIGN_PLACE, "Sala", IDC_SIGN_FIRM,
                 [&] { return Value(m_endorsement, kEndorsePlaceElement) == "Sala"; });
    EXPECT_EQ(RowCount(m_endorsement), rows);
    EXPECT_EQ(Value(m_endorsement, kEndorseDateElement), "<no row>");
    // Loading the page anew shows that the typed date was not kept anywhere, not even in the
    // field.
    Show(m_admin);
    Show(m_endorsement);
    EXPECT_EQ(Text(page, IDC_SIGN_DATE), CString(""));
}

// The certificate's page shows the meeting's date the table holds and writes each value the user
// types into its row; the document keeps its rows.
TEST_F(ArSignatureTabsTest, TheCertificatePageWritesTheMeetingsDateThePlaceAndTheDate)
{
    BuildReport();
    Open();
    Show(m_adoption);
    CWnd& page = *m_dialog->GetCertificateTab();
    ASSERT_TRUE(Shown(&page));
    EXPECT_EQ(Text(page, IDC_SIGN_MEETING_DATE), CString("2027-05-20"));
    EXPECT_EQ(Text(page, IDC_SIGN_PLACE), CString(""));
    const int rows = RowCount(m_adoption);
    // Each field is left for the next one typed into, so all three values go through the same path
    // of losing the focus, and each is awaited before the next begins.
    TypeAndLeave(page, IDC_SIGN_MEETING_DATE, "2027-05-22", IDC_SIGN_PLACE,
                 [&] { return Value(m_adoption, kCertificateMeetingElement) == "2027-05-22"; });
    TypeAndLeave(page, IDC_SIGN_PLACE, "Göteborg", IDC_SIGN_DATE,
                 [&] { return Value(m_adoption, kCertificatePlaceElement) == "Göteborg"; });
    TypeAndLeave(page, IDC_SIGN_DATE, "2027-05-23", IDC_SIGN_MEETING_DATE,
                 [&] { return Value(m_adoption, kCertificateDateElement) == "2027-05-23"; });
    // The values go into the rows that are there; a second row for an element would show up in
    // this count.
    EXPECT_EQ(RowCount(m_adoption), rows);
    // Shown again after another document, the page reads what the table now holds.
    Show(m_admin);
    Show(m_adoption);
    EXPECT_EQ(Text(page, IDC_SIGN_PLACE), CString("Göteborg"));
    EXPECT_EQ(Text(page, IDC_SIGN_DATE), CString("2027-05-23"));
}

TEST_F(ArSignatureTabsTest, InReviewTheSigningDocumentsRenderLikeAnyOther)
{
    BuildReport();
    CArDlg& dialog = Open();
    for (CReportRub* heading : {m_signing, m_endorsement}) {
        Show(heading);
        // The same command turns the review on and, when sent again below, off.
        dialog.SendMessage(WM_COMMAND, ID_AR_MODE, 0);
        PumpGuiEvents();
        ASSERT_TRUE(dialog.IsReviewMode());
        EXPECT_FALSE(Shown(dialog.GetSignatureTab()));
        EXPECT_FALSE(Shown(dialog.GetEndorsementTab()));
        EXPECT_TRUE(Shown(dialog.GetDlgItem(IDC_AR_PREVIEW)));
        // Laid out as printed: the signing page with its board and the auditor's note, the
        // endorsement with the auditors who endorse it.
        EXPECT_EQ(AnyPageSays(dialog.GetReviewJob().Storage(), "Påtecknad av:"), heading == m_endorsement);
        EXPECT_EQ(AnyPageSays(dialog.GetReviewJob().Storage(), "Anna Berg"), heading == m_signing);
        EXPECT_EQ(AnyPageSays(dialog.GetReviewJob().Storage(), "Vår revisionsberättelse har lämnats den 2027-03-20"),
                  heading == m_signing);
        dialog.SendMessage(WM_COMMAND, ID_AR_MODE, 0);
        PumpGuiEvents();
        // The selected document did not change during the review, so leaving it must bring back
        // that document's page and not the other.
        EXPECT_EQ(Shown(dialog.GetSignatureTab()), heading == m_signing);
        EXPECT_EQ(Shown(dialog.GetEndorsementTab()), heading == m_endorsement);
    }
}

TEST_F(ArSignatureTabsTest, ScreenshotsOfBothPages)
{
    BuildReport();
    CArDlg& dialog = Open();
    const struct
    {
        CReportRub* ArSignatureTabsTest::*heading;
        const char* file;
    } shots[] = {{&ArSignatureTabsTest::m_signing, "/ar-underskrifter.png"},
                 {&ArSignatureTabsTest::m_endorsement, "/ar-revisorspateckning.png"},
                 {&ArSignatureTabsTest::m_adoption, "/ar-faststallelseintyg.png"}};
    for (const auto& s : shots) {
        Show(this->*s.heading);
        dialog.Invalidate();
        PumpGuiEvents();
        // The driver is on the host window, so the picture shows the page in its place within the
        // editor.
        CDialogDriver driver(m_host);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + s.file));
    }
    // The foot of the signing page, scrolled into the item area.
    Show(m_signing);
    CWnd* page = dialog.GetSignatureTab();
    // The signing page is taller than the item area, so its lower part needs a picture of its own
    // after scrolling to the end.
    page->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    page->Invalidate();
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(m_host).SaveScreenshot(GetTestProgramFolder() + "/ar-underskrifter-nederdel.png"));
}

}  // namespace
