/*
 * Prints the list of schedules through the print layout and checks its texts and positions, then
 * checks the dialog for creating a schedule. The fixture resets the shared print state around each
 * test and registers a factory so that schedules of type 2 can be made in the tree. Print lays out
 * one list and keeps its job, and Entries reduces the page to the rows below the headings.
 */
#include "../../../schedules/framework/main/MainScheduleTestSupport.h"

#include "../../../print/PrintoutTestSupport.h"
#include "platform/gui/DialogTemplate.h"
#include "pages/schedules/management/BilageForteckning.h"

namespace {

class CSubSchedule : public CBlkData2
{
public:
    // The index must agree with the number the factory is registered under in SetUp.
    CSubSchedule() { SetTypeIndex(2); }
};

// Used as a helper object and not run as a test; the empty TestBody is there because the
// framework's is pure virtual.
struct CJobPlayer : PrintoutTest
{
    void TestBody() override {}
    using PrintoutTest::Layout;
    using PrintoutTest::X;
    using PrintoutTest::m_host;
};

class ScheduleListTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        ResetPrintContext();
        ResetPrintoutFonts();
        RegisterBlockFactory(2, &MakeTestSchedule<CSubSchedule>);
    }
    void TearDown() override
    {
        ResetPrintContext();
        MainScheduleTest::TearDown();
    }
    CPrintedPage Print(bool all)
    {
        // The job is a member because the tests need it after the layout, to turn column positions
        // into page coordinates with player.X. Each call replaces the job before.
        job = std::make_unique<CPrintHandler>();
        CBilageForteckning* list = new CBilageForteckning(all);
        job->AddPrintData(list, 0);
        std::vector<CPrintedPage> pages = player.Layout(*job);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? CPrintedPage() : pages[0];
    }
    // The texts below the column headings.
    static std::vector<std::string> Entries(const CPrintedPage& page)
    {
        std::vector<std::string> out;
        // The margin of 5 keeps texts on the heading's own row out of the result. Without a
        // heading the result is empty.
        const CPlacedText* heading = page.Find("bilaga");
        for (const CPlacedText& t : page.texts)
            if (heading && t.rect.top > heading->rect.top + 5)
                out.push_back(std::string(t.text));
        return out;
    }

    CJobPlayer player;
    std::unique_ptr<CPrintHandler> job;
};

TEST_F(ScheduleListTest, EmptyClosingPrintsTheHeadingBlockOnly)
{
    SetDataHost(&player.m_host);
    CPrintedPage page = Print(true);
    EXPECT_TRUE(page.Has("Exempelbolaget AB"));
    EXPECT_TRUE(page.Has("Org nr 556677-8899"));
    EXPECT_TRUE(page.Has("Bokslutsbilagor"));
    EXPECT_TRUE(page.Has("för räkenskapsåret 2013-01-01 - 2013-12-31"));
    EXPECT_TRUE(page.Has("Innehåll"));
    EXPECT_TRUE(Entries(page).empty());
    EXPECT_EQ(mainHost.renumbered, 2) << "numbered before and after";
}

TEST_F(ScheduleListTest, SchedulesAreIndentedByLevelAndFilteredToMainSchedules)
{
    auto group = std::make_unique<CBilageNodeInfo>(0, "BR Bokslutsbilagor", TREEKIND_FOLDER, 1, GetScheduleTree().GetNextId());
    group->m_category = NODECAT_GROUP;
    GetScheduleTree().Append(std::move(group));
    CBlk000* main = CreateInTree<CBlk000>(kMainScheduleType, "Kundfordringar");
    // Level 1 puts the schedule at column 5 in the list; the schedule created under it is expected
    // at column 8.
    FindScheduleTreeNode(kMainScheduleType, main->GetUniqueId())->m_level = 1;
    main->m_title = "Kundfordringar";
    main->m_scheduleNumber = "3";
    CBlkData2* sub = CreateInTree<CBlkData2>(2, "Specifikation", kMainScheduleType, main->GetUniqueId());
    ASSERT_NE(sub, nullptr);
    sub->m_title = "Osäkra fordringar";
    sub->m_scheduleNumber = "3.1";

    CPrintedPage page = Print(true);
    EXPECT_EQ(Entries(page), (std::vector<std::string>{"Kundfordringar", "3", "Osäkra fordringar", "3.1"}));
    EXPECT_NEAR(page.Find("Kundfordringar", page.Find("bilaga")->rect.top)->rect.left, player.X(*job, 5), 20);
    EXPECT_NEAR(page.Find("Osäkra fordringar")->rect.left, player.X(*job, 8), 20);
    EXPECT_NEAR(page.Find("3.1")->rect.left, player.X(*job, 92), 20);
    // The group is a folder in the tree and not a schedule, so it gets no row even when everything
    // is listed.
    EXPECT_FALSE(page.Has("BR Bokslutsbilagor"));

    // Comes after the position checks, since it replaces the job they measure with.
    page = Print(false);
    EXPECT_EQ(Entries(page), (std::vector<std::string>{"Kundfordringar", "3"}));
}

} // namespace

namespace {

TEST(ScheduleCreateTemplateTest, HoldsEveryControlWithTheThreeListsInOnePlace)
{
    const DialogTemplate* dialog = FindDialogTemplate(145);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->caption), "Skapa/ändra bokslutsbilaga");
    std::map<int, const DialogItemTemplate*> items;
    for (const DialogItemTemplate& item : dialog->items)
        items[item.id] = &item;
    // The map shows that each id is present. It also guards the lookups below, where operator[]
    // would give a null pointer for a missing control.
    for (int id : {2087, 2088, 1833, 1835, 1836, 2094, 2095, 2096, 2037, 8031, 1619, 1682, 8044, 2040, 1781, 2676,
                   2747, 1000, 2, 57670})
        EXPECT_EQ(items.count(id), 1u) << id;
    // The other two lists must share the corner and width of 2094; their height is not compared.
    for (int id : {2095, 2096}) {
        EXPECT_EQ(items[id]->x, items[2094]->x);
        EXPECT_EQ(items[id]->y, items[2094]->y);
        EXPECT_EQ(items[id]->cx, items[2094]->cx);
    }
    EXPECT_EQ(items[2747]->style & WS_VISIBLE, 0u) << "the internal code is hidden at first";
}

} // namespace
