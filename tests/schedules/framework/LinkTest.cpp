/*
 * Drives links between schedules in the fixture's collection and reads the outcome from what each
 * CTestSchedule recorded. SetLink asks the target through AcceptLink, and an accepted link reaches
 * it through RefreshFromLinked; NotifyLinkedBlock repeats that refresh later. Whether the target
 * is also marked modified depends on changePropagation, a flag in the shared schedule context,
 * which the fixture resets around each test.
 */
#include "ScheduleTestSupport.h"

class LinkTest : public ScheduleTest
{
};

TEST_F(LinkTest, RefusedLinkChangesNothing)
{
    CTestSchedule* oldTarget = Create(5);
    CTestSchedule* refusing = Create(3);
    CTestSchedule* block = Create(2);
    block->SetLink(5, 0);
    // Drops the refresh recorded by the first link, so that the empty check below speaks only for
    // the refused one.
    oldTarget->refreshedFrom.clear();

    refusing->acceptLinks = false;
    block->SetLink(3, 0);
    EXPECT_EQ(refusing->acceptAsked,
              (std::vector<CTestSchedule::Call>{{2, 0, block->GetUniqueId()}}));
    EXPECT_EQ(block->GetLinkedBlock(), oldTarget);
    EXPECT_EQ(block->GetLinkedUniqueId(), oldTarget->GetUniqueId());
    EXPECT_TRUE(oldTarget->refreshedFrom.empty());
    EXPECT_TRUE(refusing->refreshedFrom.empty());
}

TEST_F(LinkTest, RelinkTellsTheOldAndTheNewTarget)
{
    CTestSchedule* oldTarget = Create(5);
    CTestSchedule* newTarget = Create(3);
    CTestSchedule* block = Create(2);
    block->SetLink(5, 0);
    // The linking block is named by type and instance, here 2/0; the third number is a constant 0
    // from the recorder, not a unique id.
    EXPECT_EQ(oldTarget->refreshedFrom, (std::vector<CTestSchedule::Call>{{2, 0, 0}}));
    block->SetLink(3, 0);
    EXPECT_EQ(oldTarget->refreshedFrom.size(), 2u); // Refresh reaches RefreshFromLinked
    EXPECT_EQ(newTarget->refreshedFrom, (std::vector<CTestSchedule::Call>{{2, 0, 0}}));
    EXPECT_EQ(block->GetLinkedUniqueId(), newTarget->GetUniqueId());
    block->SetLink(-1, -1);
    EXPECT_EQ(block->GetLinkedUniqueId(), -1);
}

TEST_F(LinkTest, NotifyMarksTheTargetModifiedOnlyWhilePropagating)
{
    CTestSchedule* target = Create(5);
    CTestSchedule* block = Create(2);
    block->SetLink(5, 0);
    EXPECT_FALSE(target->IsModified());
    EXPECT_FALSE(GetScheduleContext().changePropagation);

    block->NotifyLinkedBlock();
    EXPECT_FALSE(target->IsModified());
    GetScheduleContext().changePropagation = true;
    block->NotifyLinkedBlock();
    EXPECT_TRUE(target->IsModified());
    // One refresh from SetLink and one from each of the two notifications: the flag decides the
    // modified mark, not the refresh.
    EXPECT_EQ(target->refreshedFrom.size(), 3u);

    // Linking a modified schedule raises the flag.
    GetScheduleContext().changePropagation = false;
    target->ClearModified();
    block->SetModified();
    block->SetLink(5, 0);
    EXPECT_TRUE(GetScheduleContext().changePropagation);
    EXPECT_TRUE(target->IsModified());
}

TEST_F(LinkTest, LinksOutsideTheRegistryOrToMissingInstancesCountAsNone)
{
    CTestSchedule* target = Create(5);
    CTestSchedule* block = Create(2);
    // 0 and 134 have no registry entry, 5/1 names a known type whose only instance here is 0, and
    // -1/-1 is the unlinked state.
    for (auto [type, instance] : {std::pair{0, 0}, std::pair{134, 0}, std::pair{5, 1}, std::pair{-1, -1}}) {
        block->SetLink(type, instance);
        EXPECT_EQ(block->GetLinkedBlock(), nullptr) << type << "/" << instance;
        EXPECT_EQ(block->GetLinkedUniqueId(), -1) << type << "/" << instance;
        // Raised so that a wrongly found target would be marked modified and fail the last check.
        GetScheduleContext().changePropagation = true;
        block->NotifyLinkedBlock();
        GetScheduleContext().changePropagation = false;
    }
    EXPECT_TRUE(target->refreshedFrom.empty());
    EXPECT_TRUE(target->acceptAsked.empty());
    EXPECT_FALSE(target->IsModified());
}

TEST_F(LinkTest, EditLinkUsesTheCollectionsChoice)
{
    struct CChoosing : CBlkCollection
    {
        bool ChooseLinkTarget(int, int& t, int& i) override
        {
            t = 5;
            i = 0;
            return true;
        }
    } choosing;
    RegisterBlockFactory(5, &MakeTestSchedule<CTestSchedule>);
    choosing.CreateBlock(5, false, true);
    // EditLink isn't called here: with true as the second argument, creation itself takes the link
    // from ChooseLinkTarget. The fixture's Create passes false.
    const int n = choosing.CreateBlock(2, true, true);
    EXPECT_EQ(choosing.GetBlockInstance(2, n)->GetLinkedBlock(), choosing.GetBlockInstance(5, 0));

    // The closing's own choice is none.
    CTestSchedule* block = Create(2);
    block->EditLink();
    EXPECT_EQ(block->GetLinkType(), -1);
}
