/*
 * Checks how the schedule collection creates, links, removes, recreates and opens blocks. A block
 * is addressed by type and position; positions shift on removal while unique ids stay, and the
 * tests check that a link follows its block through both. Most tests use the collection and Create
 * of the base fixture, while the opening test brings its own collection and host to record the
 * calls made to them.
 */
#include "ScheduleTestSupport.h"

#include "schedules/framework/ScheduleHost.h"

class CollectionTest : public ScheduleTest
{
};

TEST_F(CollectionTest, InstancesFollowPositionsAndLinksFollowRemoval)
{
    CTestSchedule* first = Create(5);
    CTestSchedule* second = Create(5);
    EXPECT_EQ(first->GetInstance(), 0);
    EXPECT_EQ(second->GetInstance(), 1);
    EXPECT_EQ(first->GetCollection(), &collection);
    EXPECT_EQ(collection.GetCount(5), 2);

    CTestSchedule* feeder = Create(2);
    feeder->SetLink(5, 1);
    EXPECT_EQ(feeder->GetLinkedBlock(), second);

    // Removing position 0 moves `second` from 1 to 0. The feeder's link must be rewritten from (5,
    // 1) to (5, 0), or it would point past the end.
    EXPECT_TRUE(collection.RemoveBlock(5, 0));
    EXPECT_EQ(collection.GetCount(5), 1);
    EXPECT_EQ(collection.GetBlockInstance(5, 0), second);
    EXPECT_EQ(second->GetInstance(), 0);
    EXPECT_EQ(feeder->GetLinkType(), 5);
    EXPECT_EQ(feeder->GetLinkInstance(), 0);
    EXPECT_EQ(feeder->GetLinkedBlock(), second);

    // One block of type 5 is left, at position 0, so position 1 is refused, as is a type without
    // blocks.
    EXPECT_FALSE(collection.RemoveBlock(5, 1));
    EXPECT_FALSE(collection.RemoveBlock(200, 0));
}

TEST_F(CollectionTest, RemovingATargetUnlinksEveryScheduleThatFedIt)
{
    CTestSchedule* target = Create(5);
    std::vector<CTestSchedule*> feeders = {Create(2), Create(2), Create(2)};
    for (CTestSchedule* f : feeders)
        f->SetLink(5, 0);
    // The second argument counts the linking blocks of type 2 from zero: with three feeders, 2
    // gives the last and 3 gives null.
    EXPECT_EQ(target->FindLinkingBlock(2, 2), feeders[2]);
    EXPECT_EQ(target->FindLinkingBlock(2, 3), nullptr);

    EXPECT_TRUE(collection.RemoveBlock(5, 0));
    for (CTestSchedule* f : feeders) {
        EXPECT_EQ(f->GetLinkType(), -1);
        EXPECT_EQ(f->GetLinkInstance(), -1);
        EXPECT_EQ(f->GetLinkedUniqueId(), -1);
    }
}

TEST_F(CollectionTest, MissingUniqueIdsContinueAfterTheLargest)
{
    std::vector<CTestSchedule*> blocks;
    for (int type : {2, 3, 5}) {
        // With the last argument false the block gets no unique id and stays at -1.
        const int n = collection.CreateBlock(type, false, false);
        blocks.push_back(static_cast<CTestSchedule*>(collection.GetBlockInstance(type, n)));
    }
    EXPECT_EQ(blocks[0]->GetUniqueId(), -1);
    blocks[0]->SetUniqueId(4);
    blocks[1]->SetUniqueId(9);
    // Ids already set are kept. The largest is 9, so the one block still at -1 gets 10, and the
    // counter ends on the last id given out, not on the next free one.
    collection.AssignMissingUniqueIds();
    EXPECT_EQ(blocks[0]->GetUniqueId(), 4);
    EXPECT_EQ(blocks[1]->GetUniqueId(), 9);
    EXPECT_EQ(blocks[2]->GetUniqueId(), 10);
    EXPECT_EQ(collection.GetIdCounter(), 10);
    EXPECT_EQ(collection.FindBlockByNodeId(3, 9), blocks[1]);
    // Type and id must both match: id 4 exists, but on a block of type 2.
    EXPECT_EQ(collection.FindBlockByNodeId(3, 4), nullptr);
    EXPECT_EQ(collection.FindBlockByNodeId(0, 4), nullptr);
}

TEST_F(CollectionTest, LinksComeBackFromTheStoredUniqueIds)
{
    CTestSchedule* parent = Create(5);
    CTestSchedule* other = Create(5);
    CTestSchedule* child = Create(2);
    CTestSchedule* loose = Create(3);
    child->SetLink(5, 0);
    EXPECT_EQ(child->GetLinkedUniqueId(), parent->GetUniqueId());
    child->SetLink(5, 1);
    EXPECT_EQ(child->GetLinkedUniqueId(), other->GetUniqueId());

    // As after loading: the links as stored are gone, the unique ids remain.
    child->SetLinkDirect(-1, -1);
    // SetLinkDirect cleared type and position but not the stored unique id, which leads back to
    // `other`, the latest target. `loose` was never linked and must stay so.
    collection.RestoreAllLinks();
    EXPECT_EQ(child->GetLinkedBlock(), other);
    EXPECT_EQ(loose->GetLinkType(), -1);
}

TEST_F(CollectionTest, CreationNeedsADescriptorAndAClass)
{
    for (int type : {0, 1, 60, 61, 134, -1}) {
        EXPECT_EQ(collection.CreateBlock(type, false, true), -1) << type;
        EXPECT_EQ(collection.GetCount(type), 0) << type;
    }
    // Refused creations use up no id: the counter is still 1, so the block of type 73 made below
    // gets 2.
    EXPECT_EQ(collection.GetIdCounter(), 1);
    EXPECT_EQ(collection.GetCount(200), 0);
    EXPECT_EQ(collection.GetBlockInstance(5, 0), nullptr);
    EXPECT_EQ(collection.GetTab(5)->GetBlock(3), nullptr);

    CTestSchedule* made = Create(73);
    EXPECT_NE(dynamic_cast<COtherTestSchedule*>(made), nullptr);
    EXPECT_EQ(made->GetTypeIndex(), 73);
    EXPECT_EQ(made->GetUniqueId(), 2);
    EXPECT_EQ(made->FindFieldEntry(CTestSchedule::ID_NUM2)->option, 7);
    EXPECT_TRUE(collection.SetBlockName(73, 0, "Periodiseringsfond"));
    EXPECT_EQ(made->GetName(), "Periodiseringsfond");
    EXPECT_FALSE(collection.SetBlockName(73, 1, "x"));
}

TEST_F(CollectionTest, RecreateKeepsIdentityAndLinkButNotTheValues)
{
    CTestSchedule* parent = Create(5);
    CTestSchedule* block = Create(2);
    block->SetLink(5, 0);
    block->SetName("Kundfordringar");
    block->HeaderNumber().SetValue(4);
    block->num2.AssignDouble(99);
    block->SetModified();
    CRecordingDocument document;
    block->SetDocument(&document);
    const int uid = block->GetUniqueId();

    // Recreate puts a new object in the same position. The unique id was read beforehand, and from
    // here on only `fresh` is used.
    auto* fresh = static_cast<CTestSchedule*>(block->Recreate());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(collection.GetBlockInstance(2, 0), fresh);
    EXPECT_EQ(fresh->GetName(), "Kundfordringar");
    EXPECT_EQ(fresh->HeaderNumber().GetValue(), 4);
    EXPECT_EQ(fresh->GetLinkedBlock(), parent);
    EXPECT_EQ(fresh->GetUniqueId(), uid);
    EXPECT_FALSE(fresh->IsModified());
    EXPECT_TRUE(fresh->num2.IsEmpty());
    EXPECT_EQ(fresh->GetDocument(), &document);
    EXPECT_EQ(document.attached, fresh);
    EXPECT_EQ(document.redrawAll, 1);
    // The redraw shows that the new object's own fields are registered and reach the document it
    // took over.
    fresh->num2.AssignDouble(1);
    EXPECT_EQ(document.redrawn.back(), CTestSchedule::ID_NUM2);
    // The document is a local and dies before the fixture's collection, so the block must let go
    // of it first.
    fresh->SetDocument(nullptr);
}

namespace {

// Hands out the same document for every block and keeps ownership of it, so a block must not use
// it after the host is gone.
class CDocumentHost : public CScheduleHost
{
public:
    CScheduleDocument* CreateScheduleDocument(CBlkData*, bool visible) override
    {
        lastVisible = visible;
        return available ? &document : nullptr;
    }
    CRecordingDocument document;
    bool available = true;
    bool lastVisible = false;
};

// Records the calls instead of acting on them. The third argument of SelectBlock is dropped and
// stored as 0, so comparing `selected` says nothing about it.
class CSelectingCollection : public CBlkCollection
{
public:
    void SelectBlock(int type, int instance, int) override { selected.push_back({type, instance, 0}); }
    void OnChanged() override { ++changed; }
    std::vector<CTestSchedule::Call> selected;
    int changed = 0;
};

} // namespace

TEST_F(CollectionTest, OpeningGoesThroughTheHostsDocument)
{
    CSelectingCollection closing;
    const int n = closing.CreateBlock(2, false, true);
    CBlkData* block = closing.GetBlockInstance(2, n);

    EXPECT_FALSE(closing.OpenBlock(2, n)); // the default host has no windows
    EXPECT_EQ(block->GetDocument(), nullptr);

    CDocumentHost host;
    SetScheduleHost(&host);
    EXPECT_TRUE(closing.OpenBlock(2, n));
    EXPECT_TRUE(host.lastVisible);
    EXPECT_EQ(block->GetDocument(), &host.document);
    EXPECT_EQ(host.document.attached, block);
    EXPECT_EQ(host.document.focused, (std::vector<int>{60}));
    EXPECT_EQ(closing.selected, (std::vector<CTestSchedule::Call>{{2, n, 0}}));
    // Only a lower bound: how many times a change is reported is left open.
    EXPECT_GE(closing.changed, 1);

    block->FocusField(-1, CTestSchedule::ID_TEXT);
    EXPECT_EQ(host.document.focused.back(), CTestSchedule::ID_TEXT);

    // Removing the block closes its document. It is done while the host lives, since `host` is
    // declared after `closing` and is destroyed before it.
    EXPECT_TRUE(closing.RemoveBlock(2, n));
    EXPECT_EQ(host.document.closed, 1);
    // The program-wide pointer refers to a local, so it is reset before the host goes out of
    // scope.
    SetScheduleHost(nullptr);
}
