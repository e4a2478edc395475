// The template export and import over scripted boxes, choice dialogs and file choosers with a
// fake editor page: the refusals and their texts, the proposed file, a round trip between two
// K2 closings, the rounding-row registry after an import, and targets that cannot be written.

#include "StatementUiTestSupport.h"

#include "statements/StatementLoad.h"
#include "pages/statements/BrRrValDlg.h"
#include "pages/statements/TemplateImportExport.h"

#include <sys/stat.h>

namespace {

// These texts are compared whole, so a change of wording in the program has to be made here too.
constexpr const char* kExportIntro =
    "Export av Balans-/Resultaträkningsmall till fil. Filen kan läsas in i ett annat bokslut via menyn "
    "Arkiv/Import eller i dialogen Balans-/Resultaträkningsmall.";
constexpr const char* kImportChoice =
    "Du har möjlighet att antingen importera en mall som du själv skapat i ett annat bokslut eller importera "
    "programmets standardmall.";
constexpr const char* kImportDone = "Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer "
                                    "du Ångra i dialogen Balans-/Resultaträkningsmall.";
constexpr const char* kNoTemplate = "Filen innehåller ingen exporterad mall. Importen avbröts.";

// The choice dialog answers with the boxes as given.
void QueueChoice(bool balanceSheet, bool incomeStatement, bool* shownExportMode = nullptr)
{
    // Captures by copy, since the script runs after this function has returned. The bool behind
    // shownExportMode must still be alive when the dialog comes up.
    QueueModalScript([=](CDialog& d) {
        CDialogDriver driver(d);
        // Becomes true only if the button reads OK and the dialog is in export mode. The cast to a
        // reference throws if another kind of dialog comes up.
        if (shownExportMode)
            *shownExportMode = driver.Text(IDC_BRRRVAL_OK) == "&OK" &&
                               dynamic_cast<CBrRrValDlg&>(d).m_ExportMode;
        // A click toggles the box, so it is clicked only when it differs from the wanted state;
        // the dialog may open with either box set or clear.
        if (d.IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET) != balanceSheet)
            driver.Click(IDC_BRRRVAL_BALANCE_SHEET);
        if (d.IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT) != incomeStatement)
            driver.Click(IDC_BRRRVAL_INCOME_STATEMENT);
        driver.Click(IDC_BRRRVAL_OK);
    });
}

// Gives the shown texts in order, so one comparison covers their number, order and wording.
std::vector<std::string> Texts(const CScriptedMessageBoxes& boxes)
{
    std::vector<std::string> out;
    for (const MessageBoxRequest& r : boxes.Shown())
        out.push_back(std::string(r.text));
    return out;
}

class TemplateImportExportTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        // Taken after the base fixture has read the old rows 300 and 400. The tests compare
        // against these bytes to see whether an import touched a template.
        oldBalanceSheet = Bytes(GetBalanceSheetTemplate());
        oldIncomeStatement = Bytes(GetIncomeStatementTemplate());
    }

    // Writes a file below the home and answers it from the chooser.
    CString ChooseFile(const std::string& rel, const std::string& bytes)
    {
        // The answer stays in the chooser after use, so several imports in a test read the same
        // file until the answer is changed or emptied.
        WriteFile(rel, bytes);
        chooser.answer = Path(rel).c_str();
        return chooser.answer;
    }
    bool Import()
    {
        return ImportTemplatesFromFile(page);
    }
    void ExpectTemplatesUnchanged(const char* what)
    {
        EXPECT_EQ(Bytes(GetBalanceSheetTemplate()), oldBalanceSheet) << what;
        EXPECT_EQ(Bytes(GetIncomeStatementTemplate()), oldIncomeStatement) << what;
    }

    // Holds a reference to the boxes of the base class, which are constructed before this member
    // and outlive it.
    CFakeTemplatePage page{boxes};
    std::string oldBalanceSheet;
    std::string oldIncomeStatement;
};

TEST_F(TemplateImportExportTest, AK2AnnualClosingRefusesBothWithTheirTexts)
{
    // The base fixture makes the period annual, and it is K2 together with an annual period that
    // closes both export and import.
    GetBokfData().m_Framework = 2;
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    EXPECT_FALSE(Import());
    // One box for each call and nothing more: the refusal comes before the introduction, the
    // choice dialog and the file chooser.
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{
                                "Det är inte möjligt att exportera mallar när elektronisk inlämning används.",
                                "Det är inte möjligt att importera mallar när elektronisk inlämning används."}));
    for (const MessageBoxRequest& r : boxes.Shown()) {
        EXPECT_EQ(r.labels, std::vector<CString>{"OK"});
        EXPECT_EQ(r.iconType, MB_ICONINFORMATION);
    }
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_TRUE(page.calls.empty());
    ExpectTemplatesUnchanged("K2 annual closing");
}

// Four exports are cancelled in turn: twice at the introduction, then at the choice dialog and at
// the save dialog. The last two queue no answer for the introduction, which then goes on.
TEST_F(TemplateImportExportTest, TheExportStopsWhereTheUserCancels)
{
    // The introduction: "Avbryt", then Escape.
    boxes.QueueButton(2);
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kExportIntro);
    EXPECT_EQ(boxes.Shown()[0].labels, (std::vector<CString>{"Fortsätt...", "Avbryt"}));
    EXPECT_EQ(boxes.Shown()[0].defaultButton, 1);
    // Escape gives the same answer as Avbryt, the second button.
    EXPECT_EQ(boxes.Shown()[0].escapeAnswer, 2);
    boxes.QueueEscape();
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    // The choice dialog cancelled.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    // The save dialog cancelled.
    QueueChoice(true, true);
    // The chooser has no answer set here, so its empty path ends the export.
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    EXPECT_EQ(chooser.requests.size(), 1u);
    // Four introductions, one for each export.
    EXPECT_EQ(boxes.Shown().size(), 4u) << "no box after a cancel";
    // The common folder lies in the temporary home; cutting off the home path and the separator
    // leaves the relative name that the file helpers take.
    EXPECT_TRUE(FilesBelow(CommonFolder().substr(Path("").size() + 1), false).empty());
}

TEST_F(TemplateImportExportTest, OnlyTheIncomeStatementOfAClosingByFunctionEndsWithoutAFile)
{
    // The value 1 gives an income statement by function, which can't be exported. Chosen alone it
    // leaves nothing to write, so the export ends after the warning and before the save dialog.
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    QueueChoice(false, true);
    EXPECT_FALSE(ExportTemplatesToFile(nullptr));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Eftersom du har funktionsindelad resultaträkning så går det inte att exportera "
                                     "resultaträkningen.\nEndast balansräkningen kommer att exporteras.");
    EXPECT_EQ(boxes.Shown()[1].labels, std::vector<CString>{"OK"});
    EXPECT_EQ(boxes.Shown()[1].iconType, MB_ICONWARNING);
    EXPECT_TRUE(chooser.requests.empty());

    // With both chosen the balance sheet alone is proposed and written.
    QueueChoice(true, true);
    chooser.answer = Path("br.mal").c_str();
    EXPECT_TRUE(ExportTemplatesToFile(nullptr));
    ASSERT_EQ(chooser.requests.size(), 1u);
    // The proposed name is built from the framework, the exported statements and the company: K3,
    // BR alone and Testab. With both statements in a K2 closing it is K2BR_RR_mall_Testab.mal.
    EXPECT_EQ(chooser.requests[0].fileName, "K3BR_mall_Testab.mal");
    const std::string file = ReadFile("br.mal");
    EXPECT_NE(file.find("#BR\r\n"), std::string::npos);
    EXPECT_EQ(file.find("#RR\r\n"), std::string::npos);
}

TEST_F(TemplateImportExportTest, AK2ClosingExportsBothAndAnotherK2ClosingImportsThemAsTheyWere)
{
    CBokfData& data = GetBokfData();
    data.m_Framework = 2;
    // Without the interim period this K2 closing would refuse both the export and the import.
    data.SetPeriodType(PERIODTYPE_INTERIM);
    GetBalanceSheetTemplate().DeleteAll();
    GetIncomeStatementTemplate().DeleteAll();
    ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(TemplateFile(BalanceSheetRows()), true, false));
    ASSERT_TRUE(GetIncomeStatementTemplate().ReadTemplateBytes(TemplateFile(IncomeStatementRows()), false, false));
    // The bytes from before the export are what the import must bring back.
    const std::string balanceSheet = Bytes(GetBalanceSheetTemplate());
    const std::string incomeStatement = Bytes(GetIncomeStatementTemplate());

    // Starts at the opposite of what is expected, as importMode does further down, so that a
    // script that never ran is noticed.
    bool exportMode = false;
    QueueChoice(true, true, &exportMode);
    chooser.answer = (CommonFolder() + "K2BR_RR_mall_Testab.mal").c_str();
    ASSERT_TRUE(ExportTemplatesToFile(nullptr));
    EXPECT_TRUE(exportMode);
    ASSERT_EQ(chooser.requests.size(), 1u);
    // Refers into the request list, so it is good only until the list is cleared for the import.
    const CFileChooserRequest& save = chooser.requests[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.title, "Export av Balans-/Resultaträkningsmall");
    EXPECT_EQ(save.fileName, "K2BR_RR_mall_Testab.mal");
    EXPECT_EQ(std::string(save.initialFolder), CommonFolder());
    ASSERT_EQ(save.filters.size(), 2u);
    EXPECT_EQ(save.filters[0], (std::pair<CString, CString>{"MAL-filer (*.mal)", "*.mal"}));
    EXPECT_EQ(save.filters[1], (std::pair<CString, CString>{"Alla filer (*.*)", "*.*"}));
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{kExportIntro, "Export av datafil klar."}));
    const std::string file = ReadFile(CommonFolder().substr(Path("").size() + 1) + "K2BR_RR_mall_Testab.mal");
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the report form, the framework and the balance sheet section.
    EXPECT_EQ(file.rfind("#ARL\r\n#K2\r\n#BR\r\n", 0), 0u) << file;

    // Another K2 closing with other templates.
    data.m_CompanyName = "Annat AB";
    GetBalanceSheetTemplate().DeleteAll();
    GetIncomeStatementTemplate().DeleteAll();
    // The balance sheet gets another row and the income statement stays empty, so the import has
    // to replace the one and fill the other.
    ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(TemplateFile(OldRows("Annan", 500)), true, false));
    chooser.requests.clear();
    bool importMode = true;
    QueueChoice(true, true, &importMode);
    // The chooser still answers with the exported path, so this reads the file just written. No
    // button is queued for the first box, which then goes on with the user's own template.
    ASSERT_TRUE(Import());
    EXPECT_FALSE(importMode);
    ASSERT_EQ(chooser.requests.size(), 1u);
    const CFileChooserRequest& open = chooser.requests[0];
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.title, "Import av Balans-/Resultaträkningsmall");
    EXPECT_EQ(std::string(open.initialFolder), CommonFolder());
    EXPECT_EQ(open.filters.size(), 2u);
    EXPECT_EQ(Bytes(GetBalanceSheetTemplate()), balanceSheet);
    EXPECT_EQ(Bytes(GetIncomeStatementTemplate()), incomeStatement);
    // Two boxes come from the export and two from the import, so the import's start at index 2.
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[2].text, kImportChoice);
    EXPECT_EQ(boxes.Shown()[2].labels, (std::vector<CString>{"Import av egen mall", "Import av standardmall"}));
    EXPECT_EQ(boxes.Shown()[3].text, kImportDone);
    EXPECT_EQ(boxes.Shown()[3].labels, std::vector<CString>{"OK"});
    // The list is refilled before the message, the change ending taken after it.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"refill 3", "change 4"}));
}

TEST_F(TemplateImportExportTest, FilesOfAnotherFrameworkOrFormAreRefusedAndTheTemplatesStay)
{
    struct Case
    {
        const char* name;
        // Framework and report form describe the closing that imports; the file states its own in
        // the head records. The last file fits its closing but has no #BR or #RR section.
        int framework;
        int reportForm;
        std::string file;
        const char* text;
    };
    const Case cases[] = {
        {"K2 file into K3", 3, REPORTFORM_ARL, CombinedFile({"#ARL", "#K2"}, true, true),
         "Mallen du försöker importera är anpassad för K2-bokslut och kan inte importeras i detta bokslut."},
        {"plain file into K2", 2, REPORTFORM_ARL, CombinedFile({"#ARL", "#K3"}, true, true),
         "Mallen du försöker importera är inte anpassad för K2-bokslut och kan inte importeras i detta bokslut."},
        {"BFL file into an annual report", 3, REPORTFORM_ARL, CombinedFile({"#BFL", "#K3"}, true, true),
         "Bokslutet som filen är exporterad från är uppställd enligt BFL. Det bokslutet du vill importera till är "
         "uppställt enligt ÅRL. Importen kan därför inte genomföras."},
        {"annual-report file into a BFL closing", 3, REPORTFORM_BFL, CombinedFile({"#ARL", "#K3"}, true, true),
         "Bokslutet som filen är exporterad från är uppställd enligt ÅRL. Det bokslutet du vill importera till är "
         "uppställt enligt BFL. Importen kan därför inte genomföras."},
        {"no template", 3, REPORTFORM_ARL, Lines({"#ARL", "#K3", "#VERSION 1"}), kNoTemplate},
    };
    CBokfData& data = GetBokfData();
    // Interim, so that the K2 case gets past the refusal of an annual K2 closing and reaches the
    // check of the file.
    data.SetPeriodType(PERIODTYPE_INTERIM);
    for (const Case& c : cases) {
        data.m_Framework = c.framework;
        data.SetReportForm(c.reportForm);
        ChooseFile("mall.mal", c.file);
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(Import()) << c.name;
        // First the question of own or standard template, then the refusal; no box says that the
        // import is done.
        ASSERT_EQ(boxes.Shown().size(), before + 2) << c.name;
        EXPECT_EQ(boxes.LastText(), c.text) << c.name;
        EXPECT_EQ(boxes.Shown().back().labels, std::vector<CString>{"OK"}) << c.name;
        EXPECT_EQ(boxes.Shown().back().iconType, MB_ICONWARNING) << c.name;
        ExpectTemplatesUnchanged(c.name);
    }
    EXPECT_TRUE(page.calls.empty());
}

TEST_F(TemplateImportExportTest, OneSectionIsImportedAloneWithoutAskingWhich)
{
    // With one section there is nothing to choose. No script is queued, so a choice dialog would
    // be counted as an unscripted modal and fail in TearDown.
    ChooseFile("rr.mal", CombinedFile({"#ARL", "#K3"}, false, true));
    page.showsBalanceSheet = false;
    ASSERT_TRUE(Import());
    EXPECT_EQ(Bytes(GetBalanceSheetTemplate()), oldBalanceSheet);
    // The expected bytes come from reading the same rows into a list and writing them out again,
    // so both sides of the comparison are in the writer's form.
    CBrRrTreeNodePtrList expected;
    ASSERT_TRUE(expected.ReadTemplateBytes(TemplateFile(IncomeStatementRows()), false, false));
    EXPECT_EQ(Bytes(GetIncomeStatementTemplate()), Bytes(expected));
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), 201);
}

TEST_F(TemplateImportExportTest, TheChoiceDialogDecidesAndItsCancelImportsNothing)
{
    // The same file serves both imports: the first is cancelled in the choice dialog, and the
    // second takes the income statement alone although the file has both.
    ChooseFile("both.mal", CombinedFile({"#ARL", "#K3"}, true, true));
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    EXPECT_FALSE(Import());
    ExpectTemplatesUnchanged("cancelled");
    QueueChoice(false, true);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Bytes(GetBalanceSheetTemplate()), oldBalanceSheet);
    EXPECT_NE(Bytes(GetIncomeStatementTemplate()), oldIncomeStatement);
    // The open dialog cancelled.
    chooser.answer.Empty();
    // The cancel comes before a file is read, so no choice dialog is scripted.
    EXPECT_FALSE(Import());
}

TEST_F(TemplateImportExportTest, TheStandardButtonTakesTheFrameworksCombinedTemplate)
{
    // Each standard file holds a different single section, so the template that changes shows
    // which file was read: the balance sheet for K3, the income statement for K2. A single section
    // also needs no choice dialog.
    WriteFile("prog/mall/br_rr_ori.mal", CombinedFile({"#ARL", "#K3"}, true, false));
    WriteFile("prog/mall/k2br_rr_ori.mal", CombinedFile({"#ARL", "#K2"}, false, true));
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_INTERIM);
    // Button 2 is Import av standardmall.
    boxes.QueueButton(2);
    ASSERT_TRUE(Import());
    EXPECT_NE(Bytes(GetBalanceSheetTemplate()), oldBalanceSheet);
    EXPECT_EQ(Bytes(GetIncomeStatementTemplate()), oldIncomeStatement);
    data.m_Framework = 2;
    boxes.QueueButton(2);
    ASSERT_TRUE(Import());
    EXPECT_NE(Bytes(GetIncomeStatementTemplate()), oldIncomeStatement);
    // The standard templates are found without asking for a path.
    EXPECT_TRUE(chooser.requests.empty());
    // Escape is no choice of the standard: the open dialog asks.
    boxes.QueueEscape();
    // The chooser has no answer set, so its one request ends in a cancel.
    EXPECT_FALSE(Import());
    EXPECT_EQ(chooser.requests.size(), 1u);
}

TEST_F(TemplateImportExportTest, AfterImportingBothOnlyTheShownStatementsEntriesAreSetFromItsRows)
{
    // In this file 101 rounds the current year of the assets, 111 both years of the other side and
    // 201 the current year of the income statement.
    ChooseFile("both.mal", CombinedFile({"#ARL", "#K3"}, true, true));
    for (bool showsBalanceSheet : {true, false}) {
        // No row has the id 999, so an entry that still holds it was left alone, while -1 means
        // that it was set to no row.
        for (int slot = 0; slot < 6; ++slot)
            SetRoundingRowId(static_cast<RoundingRowSlot>(slot), 999);
        // The page decides which statement's entries are set anew from the rows; the other
        // statement's get only what reading the file registers.
        page.showsBalanceSheet = showsBalanceSheet;
        QueueChoice(true, true);
        ASSERT_TRUE(Import());
        if (showsBalanceSheet) {
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 101);
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER), 111);
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS), -1) << "no row rounds it";
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), 111);
            // The income statement only as its reader registered it: no row rounds the previous
            // year, so that entry keeps what it held.
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), 201);
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_PREVIOUS), 999);
        } else {
            // The income statement is now the one shown, so its previous-year entry is cleared to
            // -1, where the round before left 999.
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), 201);
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_PREVIOUS), -1) << "no row rounds it";
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 101);
            EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), 111);
        }
    }
}

TEST_F(TemplateImportExportTest, ATargetThatCannotBeWrittenGivesTheWarningAndNoFile)
{
    struct Case
    {
        const char* name;
        const char* target;
        // If set, the target is created first with old content and then made read-only.
        bool existsReadOnly;
    };
    const Case cases[] = {
        {"read-only file", "ut/mall.mal", true},
        {"missing folder", "saknas/mall.mal", false},
    };
    // Only this folder is made; the folder of the second case stays missing.
    MakeDir("ut");
    for (const Case& c : cases) {
        if (c.existsReadOnly) {
            WriteFile(c.target, "gammal");
            chmod(Path(c.target).c_str(), 0444);
        }
        chooser.answer = Path(c.target).c_str();
        // The introduction and the choice go through, so what fails is the writing itself.
        QueueChoice(true, true);
        EXPECT_FALSE(ExportTemplatesToFile(nullptr)) << c.name;
        EXPECT_EQ(boxes.LastText(), "Ingen fil kunde skapas. Exporten avbröts") << c.name;
        EXPECT_EQ(boxes.Shown().back().labels, std::vector<CString>{"OK"}) << c.name;
        EXPECT_EQ(boxes.Shown().back().iconType, MB_ICONWARNING) << c.name;
    }
    // The old content must survive the failed export, and no other file may be left beside it.
    EXPECT_EQ(ReadFile("ut/mall.mal"), "gammal");
    EXPECT_EQ(FilesBelow("ut", false), std::set<std::string>{"mall.mal"});
    // The export doesn't create the folder its target lies in.
    EXPECT_FALSE(Exists("saknas"));
}

} // namespace
