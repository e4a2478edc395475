// The program's hosts carry the statement templates and the annual report through the open,
// the save and the reset of a closing, and the statements reach the schedules linked to their
// rows through the program's statement host.

#include "../../../schedules/framework/main/MainScheduleTestSupport.h"

#include "../../../print/TestFolder.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/YearColumns.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "statements/StatementLoad.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Standard templates of the fixture's own, in the template files' code page.
const char kStandardBalanceSheet[] = "#VERSION 1\r\n"
                                     "#RUBRIK TILLG\xC5NGAR \"Assets\"\r\n#ID 1001\r\n#NIV\xC5 0\r\n"
                                     "#TILLG\xC5NGSIDA\r\n#DELRUBRIK 0\r\n#SLUT\r\n\r\n"
                                     "#RUBRIK Kundfordringar \"Trade receivables\"\r\n#ID 1002\r\n#NIV\xC5 1\r\n"
                                     "#INTERVALL 1510..1519\r\n#DELRUBRIK 0\r\n#SLUT\r\n\r\n"
                                     "#RUBRIK \"Aktiekapital xx aktier\"\r\n#ID 1004\r\n#NIV\xC5 1\r\n"
                                     "#DELRUBRIK 0\r\n#SLUT\r\n\r\n"
                                     "#SUMMA \"SUMMA TILLG\xC5NGAR\" \"TOTAL ASSETS\"\r\n#ID 1003\r\n#NIV\xC5 0\r\n"
                                     "#DELRUBRIK 0\r\n#SLUT\r\n\r\n"
                                     "#FILSLUT\r\n";
const char kStandardIncomeStatement[] = "#VERSION 1\r\n"
                                        "#RUBRIK Nettooms\xE4ttning \"Net sales\"\r\n#ID 2001\r\n#NIV\xC5 0\r\n"
                                        "#INTERVALL 3000..3799\r\n#DELRUBRIK 0\r\n#SLUT\r\n\r\n"
                                        "#FILSLUT\r\n";

// A row of the oldest closings' combined tree "TrBmall.bin": the node record, the
// intervals-and-note text and the 32-bit balance condition.
class COldRow : public CNodeInfo
{
public:
    COldRow(int level, const char* text, int kind, int id, int condition)
        : CNodeInfo(level, text, kind, 1, id), m_condition(condition)
    {
    }
    bool Write(CPCacheFile& file) override
    {
        CNodeInfo::Write(file);
        file.WriteString("");
        file.WriteInt(static_cast<uint32_t>(m_condition));
        return file.IsOk();
    }
    int m_condition;
};

class CFolderApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

class StatementHostsTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        fs::create_directories(folder.File("mall"));
        fs::create_directories(folder.File("closing") + "/bin");
        std::ofstream(folder.File("mall") + "/Br.Mal", std::ios::binary) << kStandardBalanceSheet;
        std::ofstream(folder.File("mall") + "/Rr.Mal", std::ios::binary) << kStandardIncomeStatement;
        app.base = folder.Path().c_str();
        CBokfData& data = GetBokfData();
        data.SetClosingFolder(folder.File("closing").c_str());
        data.SetReportForm(REPORTFORM_ARL);
        data.m_Framework = FRAMEWORK_K3;
        data.SetModified(false);
        RegisterScheduleClosingHosts();
    }
    void TearDown() override
    {
        // A damaged or missing template leaves the closing read-only; the next test starts writable.
        GetBokfData().Reset();
        SetOpenClosingHost(nullptr);
        SetNewClosingHost(nullptr);
        SetDataHost(nullptr);
        SetStatementHost(nullptr);
        SetReportVariableHost(nullptr);
        GetBokfData().SetClosingFolder("");
        GetBokfData().SetModified(false);
        MainScheduleTest::TearDown();
    }
    std::string Bin(const char* name) const { return folder.File("closing") + "/bin/" + name; }
    static void Open() { GetOpenClosingHost().LoadStatementTemplates(GetBokfData().BuildBinFolderPath("")); }

    CTestFolder folder;
    CFolderApp app;
};

TEST_F(StatementHostsTest, AClosingWithoutTemplatesOpensWithTheStandardOnesAndSavesThem)
{
    SetBalance(1510, 200);
    Open();
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    ASSERT_NE(balance.FindRow(1002), nullptr);
    EXPECT_EQ(balance.FindRow(1002)->m_EnglishName, "Trade receivables");
    ASSERT_NE(GetIncomeStatementTemplate().FindRow(2001), nullptr);
    EXPECT_TRUE(GetBokfData().IsModified()) << "the standard templates are the closing's now";
    // The accounts are placed on the loaded rows: the five of base account 1510.
    bool income = false;
    ASSERT_EQ(AccountNodesOfRow(LookupStatementRow(1002, income), income).size(), 5u);

    RenameStatementRow(balance.FindRow(1002), "Kundfordringar netto");
    ASSERT_TRUE(GetDataHost().SaveStatementTemplates(GetBokfData().BuildBinFolderPath("")));
    EXPECT_TRUE(fs::exists(Bin("Br.bin")));
    EXPECT_TRUE(fs::exists(Bin("Rr.bin")));

    // The next open reads the closing's own files, not the standard ones.
    ResetStatementContext();
    Open();
    ASSERT_NE(GetBalanceSheetTemplate().FindRow(1002), nullptr);
    EXPECT_EQ(GetBalanceSheetTemplate().FindRow(1002)->m_text, "Kundfordringar netto");
    EXPECT_NE(GetIncomeStatementTemplate().FindRow(2001), nullptr);
}

TEST_F(StatementHostsTest, AnOldCombinedTreeIsConvertedAndItsMessagesTakenOnce)
{
    CTreeNodePtrList old;
    old.Append(std::make_unique<COldRow>(0, "Balansräkning", 0, 1, 0));
    old.Append(std::make_unique<COldRow>(1, "Skulder", 1, 2, 0));
    old.Append(std::make_unique<COldRow>(2, "2990 Borttaget", 2, 3, BALANCE_CREDIT_ONLY));
    old.Append(std::make_unique<COldRow>(0, "Resultaträkning", 0, 4, 0));
    old.Append(std::make_unique<COldRow>(1, "Rörelsens intäkter", 1, 5, 0));
    old.Append(std::make_unique<COldRow>(-1, "", 6, 0, 0));
    ASSERT_TRUE(old.SaveToFile(Bin("TrBmall.bin").c_str(), 1));

    COpenClosingHost& host = GetOpenClosingHost();
    host.ConvertOldTemplateTree(Bin("TrBmall.bin").c_str());
    ASSERT_NE(GetBalanceSheetTemplate().FindRowByText("Skulder"), nullptr);
    EXPECT_NE(GetIncomeStatementTemplate().FindRowByText("Rörelsens intäkter"), nullptr);
    EXPECT_EQ(host.TakeConversionMessages(),
              (std::vector<CString>{"'2990 Borttaget' var placerad under 'Skulder' vid kreditsaldo."}));
    EXPECT_TRUE(host.TakeConversionMessages().empty()) << "taken once";
}

// An old combined tree that cannot be read whole is set aside with one message naming it, the
// closing and what to do, and the closing opens read-only: what could be read is converted, and
// never saved over the file.
TEST_F(StatementHostsTest, ADamagedOldCombinedTreeIsSetAsideAndTheClosingOpensReadOnly)
{
    CTreeNodePtrList old;
    old.Append(std::make_unique<COldRow>(0, "Balansräkning", 0, 1, 0));
    old.Append(std::make_unique<COldRow>(1, "Skulder", 1, 2, 0));
    old.Append(std::make_unique<COldRow>(0, "Resultaträkning", 0, 4, 0));
    old.Append(std::make_unique<COldRow>(1, "Rörelsens intäkter", 1, 5, 0));
    old.Append(std::make_unique<COldRow>(-1, "", 6, 0, 0));
    ASSERT_TRUE(old.SaveToFile(Bin("TrBmall.bin").c_str(), 1));
    std::ifstream in(Bin("TrBmall.bin"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(whole.size(), 20u);
    std::string zeroed = whole;
    std::fill_n(zeroed.begin() + static_cast<long>(whole.size() / 3), whole.size() / 3, '\0');
    struct Damage
    {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"short by one byte", whole.substr(0, whole.size() - 1)},
        {"empty", std::string()},
        {"zeroed in the middle", zeroed},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        GetBokfData().Reset();
        GetBokfData().SetClosingFolder(folder.File("closing").c_str());
        fs::remove(Bin("TrBmall-skadad.bin"));
        std::ofstream(Bin("TrBmall.bin"), std::ios::binary | std::ios::trunc) << damage.bytes;
        const size_t shown = boxes.Shown().size();
        GetOpenClosingHost().ConvertOldTemplateTree(Bin("TrBmall.bin").c_str());
        GetOpenClosingHost().TakeConversionMessages();
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        const std::string text = boxes.Shown().back().text.GetString();
        EXPECT_NE(text.find("Filen TrBmall.bin i bokslutet"), std::string::npos) << text;
        EXPECT_NE(text.find("TrBmall-skadad.bin"), std::string::npos) << text;
        EXPECT_NE(text.find("kerhetskopia"), std::string::npos) << text;
        EXPECT_TRUE(GetBokfData().IsWriteProtected());
        EXPECT_FALSE(fs::exists(Bin("TrBmall.bin")));
        std::ifstream kept(Bin("TrBmall-skadad.bin"), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), damage.bytes);
    }
    GetBokfData().Reset();
}

TEST_F(StatementHostsTest, OneMissingFileLeavesItsTemplateEmpty)
{
    Open();
    ASSERT_TRUE(GetDataHost().SaveStatementTemplates(GetBokfData().BuildBinFolderPath("")));
    fs::remove(Bin("Rr.bin"));
    ResetStatementContext();
    Open();
    EXPECT_TRUE(GetBalanceSheetTemplate().HasRows());
    EXPECT_FALSE(GetIncomeStatementTemplate().HasRows());
}

TEST_F(StatementHostsTest, TheOpenAsksTheTemplateRowsAndReplacesTheShareText)
{
    Open();
    const std::vector<CTemplateRowKind> rows = GetOpenClosingHost().GetBalanceSheetTemplateRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().id, 1001);
    EXPECT_EQ(rows.front().kind, BRRR_TOP_HEADING);
    EXPECT_EQ(rows.back().kind, BRRR_END);
    EXPECT_EQ(rows.size(), static_cast<size_t>(GetBalanceSheetTemplate().GetCount()));

    CBlk000* main = Main({110}, "Aktiekapital xx aktier");
    ASSERT_NE(main, nullptr);
    GetOpenClosingHost().ReplaceInNodeAndTemplateTexts("xx aktier", "1 000 aktier");
    EXPECT_EQ(GetBalanceSheetTemplate().FindRow(1004)->m_text, "Aktiekapital 1 000 aktier");
    EXPECT_EQ(FindScheduleTreeNode(kMainScheduleType, main->GetUniqueId())->m_text, "Aktiekapital 1 000 aktier");
    // Without the company's numbers of shares there is no share text to put in.
    EXPECT_EQ(GetOpenClosingHost().BuildSharesText(), "");
}

TEST_F(StatementHostsTest, TheOpenAndTheResetMakeTheGrossAndGroupRows)
{
    // The open takes the gross row as the closing holds it.
    CBokfData& data = GetBokfData();
    const CString standardCaption = data.m_StandardHeadings[0].caption;
    data.m_StandardHeadings[0].caption = "Bruttovinst egen";
    data.m_StandardHeadings[0].accountRanges = "3000-3999";
    Open();
    ASSERT_NE(GetStatementContext().m_StandardRows[0], nullptr);
    EXPECT_EQ(GetStatementContext().m_StandardRows[0]->m_text, "Bruttovinst egen");
    EXPECT_EQ(GetStatementContext().m_StandardRows[0]->m_Intervals, "3000-3999");
    for (size_t group = 1; group < GetStatementContext().m_StandardRows.size(); ++group)
        EXPECT_NE(GetStatementContext().m_StandardRows[group], nullptr) << group;

    // A reset empties the templates, shows only used rows and makes the rows of the standard
    // table again, as the reset closing holds them.
    GetStatementContext().m_ShowAllRows = true;
    ResetClosingModel();
    EXPECT_FALSE(GetBalanceSheetTemplate().HasRows());
    EXPECT_FALSE(GetIncomeStatementTemplate().HasRows());
    EXPECT_FALSE(GetStatementContext().m_ShowAllRows);
    ASSERT_NE(GetStatementContext().m_StandardRows[0], nullptr);
    EXPECT_EQ(GetStatementContext().m_StandardRows[0]->m_text, standardCaption);
    EXPECT_EQ(GetStatementContext().m_StandardRows[0]->m_text, data.m_StandardHeadings[0].caption);
}

// A report that cannot be read does not fail the open: it is set aside with its bytes, and the
// closing goes on without a report.
TEST_F(StatementHostsTest, AnUnreadableAnnualReportIsSetAsideAndTheOpenGoesOn)
{
    // The template folder holds the report template with its English texts, as a shipped one does.
    for (const char* name : {"ardok.mal", "ardoctexts.mal"})
        fs::copy_file(fs::path(ARDENO_MALL) / name, fs::path(folder.File("mall")) / name);
    COpenClosingHost& host = GetOpenClosingHost();
    GetNewClosingHost().OnModelReset();
    EXPECT_EQ(host.LoadReportDocuments(), nullptr) << "a closing without a report has no document";
    EXPECT_FALSE(host.ReportDocumentsFailed());

    const std::string damaged = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n\\RUB1";
    std::ofstream(Bin("ArDok.bin"), std::ios::binary) << damaged;
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(2);
    GetNewClosingHost().OnModelReset();
    EXPECT_EQ(host.LoadReportDocuments(), nullptr);
    EXPECT_FALSE(host.ReportDocumentsFailed());
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(fs::exists(Bin("ArDok.bin")));
    std::ifstream kept(Bin("ArDok-skadad.bin"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), damaged);
    ASSERT_NE(GetReportCtrl(), nullptr);
    EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
}

void SelectAllRows(std::vector<std::unique_ptr<CRepDiffRub>>& rows)
{
    for (auto& row : rows) {
        row->m_selected = true;
        SelectAllRows(row->m_subRows);
    }
}

// A closing with a report: the program's hosts read it into the open controller with the
// field values, a reset of the model starts a controller without it, and the year roll of a
// new closing moves the year columns of its tables.
TEST_F(StatementHostsTest, TheProgramHostsOpenResetAndRollTheAnnualReport)
{
    fs::copy_file(fs::path(ARDENO_MALL) / "ardok.mal", fs::path(folder.File("mall")) / "ardok.mal");
    {
        CReportCtrl maker;
        ASSERT_EQ(maker.LoadTemplate(GetReportTemplatePath()), 1);
        maker.CreateDataFromTemplate();
        SelectAllRows(maker.CompareDocuments().m_rows);
        maker.RefreshDocument();
        ASSERT_EQ(maker.SaveDataFile(Bin("ArDok.bin").c_str()), 1);
    }
    COpenClosingHost& host = GetOpenClosingHost();
    GetNewClosingHost().OnModelReset();
    CRepElement* view = host.LoadReportDocuments();
    EXPECT_FALSE(host.ReportDocumentsFailed());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(GetReportCtrl(), nullptr);
    CReportDoc* doc = GetReportCtrl()->GetDataDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(view->GetChildCount(), doc->GetHeadingCount());
    host.FillReportFieldValues();

    CReportRub* story = doc->FindByName("Förvaltningsberättelse");
    ASSERT_NE(story, nullptr);
    CReportRub* overview = story->FindSubHeadingByName("Flerårsöversikt");
    ASSERT_TRUE(overview && overview->GetChosenAlternative());
    auto* table = dynamic_cast<CRepTabell*>(overview->GetChosenAlternative()->GetItem(0));
    ASSERT_NE(table, nullptr);
    table->SetCellText(3, 0, "700");
    RollReportToNextYear();
    EXPECT_EQ(table->GetCellText(4, 0), CString("700")) << "this year's figure is last year's now";
    EXPECT_EQ(table->GetCellText(3, 0), CString(""));

    GetNewClosingHost().OnModelReset();
    ASSERT_NE(GetReportCtrl(), nullptr);
    EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr) << "a reset model holds no report";
}

TEST_F(StatementHostsTest, TheStatementHostRelinksAndRefreshesTheSchedulesOfARow)
{
    SetBalance(1510, 200);
    SetBalance(1519, 20);
    CBlk000* main = Main({110});
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(std::string(main->GetAccountNumberList()), "1510,1519");
    // The row's accounts change (as the template editor changes a heading's intervals); the
    // schedule shows them once the statements tell the host.
    SetBalance(1930, 50);
    templates.balance.FindRow(110)->m_Intervals = "1900..1999";
    LinkAccountsToTemplateRows(templates.balance);
    GetStatementHost().UpdateScheduleLinksOfRow(210);
    EXPECT_EQ(std::string(main->GetAccountNumberList()), "1510,1519") << "another row's schedules only";
    GetStatementHost().UpdateScheduleLinksOfRow(110);
    EXPECT_EQ(std::string(main->GetAccountNumberList()), "1930");
    // A schedule without an open window has nothing to refresh.
    GetStatementHost().RefreshLinkedSchedule(110);
    EXPECT_TRUE(GetStatementHost().GetShareCounts().aShares.IsEmpty());
}

} // namespace
