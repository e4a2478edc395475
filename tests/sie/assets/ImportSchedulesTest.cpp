/*
 * Runs a fixed-asset import against a small chart of accounts and checks which schedules appear in
 * the tree, where they hang and which messages are shown. The fixture builds the statement rows
 * first and then one main schedule for each of four rows, because an imported schedule is placed
 * below the main schedule that its account's row leads to. Tests feed a year's body through Import
 * and compare the tree, flattened to text by MadeNodes, with the expected lines. Two tests also
 * call the schedule-creating functions directly.
 */
#include "AssetImportTestSupport.h"

#include "../../schedules/framework/main/MainScheduleTestSupport.h"

#include "schedules/assets/Blk017.h"
#include "schedules/framework/main/MainSchedule.h"
#include "sie/ScheduleNodes.h"

using namespace assettest;

namespace {

// The schedules under the rows of the fixture: inventory (1220..1229), buildings (1110..1119),
// excess depreciation (2150..2159) and class-9 accounts (9100..9199), each row with its main
// schedule; the income statement's 4000..4999 without one.
class ImportSchedulesTest : public AssetImportTest
{
protected:
    void SetUp() override
    {
        AssetImportTest::SetUp();
        // The host is passed by address, so it is a member of the fixture and stays alive through
        // the test body.
        SetScheduleHost(&mainHost);
        mainHost.dialogOpen = true;
        RegisterMainScheduleType();
        AddAccount(9100, 0, 0, "Internt konto");
        AddAccount(4010, 0, 0, "Inköp");
        GetKontoHanterare().SortAccounts();
        CTemplateBuilder balance(templates.balance);
        // The row codes 120, 130, 220 and 230 are what ties the rows to the main schedules below;
        // a code changed here must change in the matching Main call too.
        balance.Heading(1, 120, "Inventarier", "1220..1229", true);
        balance.Heading(1, 130, "Byggnader", "1110..1119", true);
        balance.Heading(1, 220, "Obeskattade reserver", "2150..2159");
        balance.Heading(1, 230, "Interna konton", "9100..9199");
        CTemplateBuilder income(templates.income);
        income.Heading(1, 310, "Varuinköp", "4000..4999");
        inventory = Main(120, "Inventarier");
        buildings = Main(130, "Byggnader");
        reserves = Main(220, "Obeskattade reserver");
        internal = Main(230, "Interna konton");
    }

    // Creates a main schedule, looks its node up by type and unique id, and gives the node a link
    // slot for the statement row. The links are reloaded after the slot is added, so that the new
    // slot is included. The rows must already be in the template when this is called.
    CBilageNodeInfo* Main(int row, const char* text)
    {
        CBlk000* main = CreateInTree<CBlk000>(kMainScheduleType, text);
        EXPECT_NE(main, nullptr);
        CBilageNodeInfo* node = FindScheduleTreeNode(kMainScheduleType, main->GetUniqueId());
        node->AddLinkSlot(row);
        ReloadAllScheduleLinks(-1);
        return node;
    }

    // Imports the year's body with every creator and report as offered, or as `onChoose` leaves
    // them.
    void Import(const std::string& yearBody, std::function<void(CImportAnl&)> onChoose = nullptr)
    {
        CScriptedImport import;
        import.m_fromText = true;
        import.choose = true;
        import.makeSchedules = true;
        import.onChoose = std::move(onChoose);
        // The answers are queued before the import starts, since its message boxes take them while
        // Import is still running.
        boxes.QueueButton(1);
        boxes.QueueButton(1);
        boxes.QueueButton(1);
        import.Import(CString(Document(Year(yearBody)).c_str()));
    }

    // "parent > title [code] type" for every node below the main schedules, in tree order.
    static std::vector<std::string> MadeNodes()
    {
        std::vector<std::string> nodes;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (CNodeInfo* node = tree.GetFirstNode(); node; node = tree.GetNextNode(node)) {
            auto* schedule = dynamic_cast<CBilageNodeInfo*>(node);
            // Main schedules and top-level nodes come from the fixture and not from the import, so
            // they are left out. Other node classes fail the cast and are skipped as well.
            if (!schedule || schedule->m_scheduleType == kMainScheduleType || schedule->m_level == 0)
                continue;
            CNodeInfo* parent = tree.GetParentNode(node);
            nodes.push_back(std::string(parent ? parent->m_text : CString()) + " > " + std::string(schedule->m_text)
                            + " [" + std::string(schedule->m_typeCode) + "] " + std::to_string(schedule->m_scheduleType));
        }
        return nodes;
    }

    CMainHost mainHost;
    CBilageNodeInfo* inventory = nullptr;
    CBilageNodeInfo* buildings = nullptr;
    CBilageNodeInfo* reserves = nullptr;
    CBilageNodeInfo* internal = nullptr;
};

TEST_F(ImportSchedulesTest, EachChosenCreatorMakesItsFilledScheduleUnderItsAccountsRow)
{
    // Only assets 1 and 3 were acquired in 2012, so acquisitions appear under inventory alone.
    // Asset 2 dates from 2011 and was disposed of in 2012, which gives buildings a disposal
    // schedule and no acquisition schedule. Both groups get a depreciation schedule.
    Import(SimpleAsset("1", "2012-03-01", 1220, "Maskiner/inventarier")
           + SimpleAsset("2", "2011-05-01", 1110, "Byggnader", "", Attr("AVYTTRINGSDATUM", "2012-06-30"))
           + SimpleAsset("3", "2012-02-01", 1220, "Maskiner/inventarier"));
    EXPECT_EQ(MadeNodes(), (std::vector<std::string>{
                               "Inventarier > Årets inköp [017] 30",
                               "Inventarier > Avskrivningar enligt plan [022Plan] 62",
                               "Byggnader > Årets utrangering och försäljning [018] 31",
                               "Byggnader > Avskrivningar enligt plan [022DPlan] 90",
                           }));
    auto* acquisitions = dynamic_cast<CBlk017*>(GetScheduleCollection().GetBlockInstance(30, 0));
    ASSERT_NE(acquisitions, nullptr);
    EXPECT_TRUE(acquisitions->IsImported());
    EXPECT_EQ(F(*acquisitions, 1100), "3 Tillgång 3") << "the earlier acquisition first";
    EXPECT_EQ(F(*acquisitions, 1101), "1 Tillgång 1");
    // Four schedules are made but the renumbering is counted once. The two hosts' counts are
    // added, so the test does not depend on which of them is asked to do it.
    EXPECT_EQ(host.renumbered + mainHost.renumbered, 1);
    EXPECT_EQ(std::string(boxes.LastText()), "Import från Tovra Dorrin klar");
}

TEST_F(ImportSchedulesTest, TheRowIsFoundByTheBaseAccountOrForClassNineByTheAccountItself)
{
    // Four ways to look up a row: 9100 lies in a row with a main schedule, 4010 in a row without
    // one, 1299 outside every row, and asset 4 carries no account at all and is reported as
    // account 0.
    Import(SimpleAsset("1", "2012-03-01", 9100, "Övrigt") + SimpleAsset("2", "2012-03-01", 4010, "Övrigt")
               + SimpleAsset("3", "2012-03-01", 1299, "Övrigt")
               + Asset(Attr("TILLGÅNGSNUMMER", "4") + Attr("ANSKAFFNINGSDATUM", "2012-03-01")),
           [](CImportAnl& offered) {
               // Everything is ticked by force, because creators whose account is missing from the
               // chart are offered unticked and would not reach the row lookup.
               for (auto& creator : offered.Creators())
                   creator->m_selected = true;
           });
    EXPECT_EQ(MadeNodes(), (std::vector<std::string>{"Interna konton > Årets inköp [017] 30"}));
    // An account without a place costs one message and does not stop the import: the acquisition
    // for 9100 is still made and the closing message still comes.
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Konto 4010 fanns inte på någon huvudbilaga.",
                           "Konto 1299 fanns inte på någon huvudbilaga.",
                           "Konto 0 fanns inte på någon huvudbilaga.",
                           "Import från Tovra Dorrin klar",
                       }));
}

TEST_F(ImportSchedulesTest, TwoChosenReportsMakeOne040WithTwo020SchedulesBelowIt)
{
    // The first report has no name and gets the standard title for its type, while the second is
    // titled by its RAPPORTNAMN.
    const std::string reports = "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Maskiner/Inventarier\"><HUVUDREGEL "
                                "IBRESTVÄRDE=\"1000\"/></SKATTEMÄSSIGAAVSKRIVNINGAR>"
                                "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Patent mm\" RAPPORTNAMN=\"Patent 2012\"/>"
                                "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Total\"/>";
    Import(reports);
    EXPECT_EQ(MadeNodes(), (std::vector<std::string>{
                               "Obeskattade reserver > Över-/Underavskrivningar specifikation [040] 58",
                               "Över-/Underavskrivningar specifikation > Skattemässiga avskrivningar maskiner & "
                               "inventarier [020] 33",
                               "Över-/Underavskrivningar specifikation > Patent 2012 [020] 33",
                           }))
        << "the total report is offered unticked";
    auto* report = dynamic_cast<CBlkData2*>(GetScheduleCollection().GetBlockInstance(33, 0));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsImported());

    // A further report goes below the same 040.
    CImportAnl later;
    // Index 2 is the total report. It is created through a fresh import object, so the 040 has to
    // be found in the tree and cannot be remembered from the first import. A second 040 would make
    // five nodes instead of four.
    CImportTaxReport total(2);
    total.m_present = true;
    ASSERT_TRUE(later.CreateTaxDepreciationSchedule(total));
    const std::vector<std::string> nodes = MadeNodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[3], "Över-/Underavskrivningar specifikation > Skattemässiga avskrivningar [020] 33");
}

TEST_F(ImportSchedulesTest, AGroupTooLargeForOneScheduleGoesOnInASecondOfTheSameTitleAndCode)
{
    std::string body;
    // Three assets more than the page limit times the rows per page, so one schedule cannot hold
    // them all. They share one date, which leaves the date no say in their order.
    const int count = kMaxSchedulePages * k017Rows + 3;
    for (int i = 0; i < count; ++i)
        body += SimpleAsset(std::to_string(i + 1), "2012-03-01", 1220, "Övrigt");
    Import(body);
    EXPECT_EQ(MadeNodes(), (std::vector<std::string>{"Inventarier > Årets inköp [017] 30",
                                                     "Inventarier > Årets inköp [017] 30"}));
    auto* second = dynamic_cast<CBlk017*>(GetScheduleCollection().GetBlockInstance(30, 1));
    ASSERT_NE(second, nullptr);
    // The second schedule goes on with the first asset the first one could not take.
    const std::string first = F(*second, 1100);
    // The leading digits of the row text are the asset number. The bounds only ask that the second
    // schedule starts among the last 100 assets, so the exact row where the first one ends is left
    // open.
    const int next = std::atoi(first.c_str());
    EXPECT_GT(next, count - 100) << first;
    EXPECT_LE(next, count) << first;
    EXPECT_EQ(first, std::to_string(next) + " Tillgång " + std::to_string(next));
    EXPECT_TRUE(second->IsImported());
}

TEST_F(ImportSchedulesTest, CreateScheduleNodeDropsTheQuotesAndNeedsAParent)
{
    // Without a parent nothing is created, and the node list further down confirms it by holding a
    // single entry.
    EXPECT_EQ(CreateScheduleNode("'Årets inköp'", "017", 30, nullptr), nullptr);
    CBlkData* made = CreateScheduleNode("'Årets inköp'", "017", 30, inventory);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(MadeNodes(), (std::vector<std::string>{"Inventarier > Årets inköp [017] 30"}));
    struct Case
    {
        int account;
        int code;
    } cases[] = {{1220, 1220}, {9100, 9100}, {4010, 0}, {1299, 0}, {1229, 1229}};
    // An account under a main schedule gives its own number and the others give 0. 4010 gives 0
    // although the income statement has a row for it, and 1229 shows that the upper end of
    // 1220..1229 belongs to the range.
    for (const Case& c : cases)
        EXPECT_EQ(StatementRowCodeOfAccount(c.account), c.code) << c.account;
}

} // namespace
