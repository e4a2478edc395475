/*
 * Keeps the open closing's schedules in a single static collection and connects it to the closing
 * file and the schedule tree. The accessor installs the section object before it hands out the
 * collection, and that section saves, loads and resets the same collection. Selecting and removing
 * go through the overrides here, which pass the change on to the id pairs, the tree or the
 * remaining schedules.
 */
#include "schedules/framework/ClosingSchedules.h"

#include "data/BokfData.h"
#include "data/ClosingSection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

// The schedule section of the closing file: written and read by the collection; a reset
// closing holds no schedules.
class CScheduleSection : public CClosingSection
{
public:
    bool WriteSection(CPCacheFile& file) override { return GetScheduleCollection().SaveSchedules(file); }
    bool ReadSection(CPCacheFile& file, int /*version*/) override { return GetScheduleCollection().LoadSchedules(file); }
    void ResetSection() override
    {
        CClosingBlkCollection& collection = GetScheduleCollection();
        collection.RemoveAll();
        collection.AssignMissingUniqueIds();
    }
};

CClosingBlkCollection& Collection()
{
    static CClosingBlkCollection collection;
    return collection;
}

} // namespace

void CClosingBlkCollection::SelectBlock(int type, int instance, int /*flag*/)
{
    GetBokfData().AddIdPair(type, instance);
    GetScheduleHost().SelectScheduleInTree(type, instance);
}

bool CClosingBlkCollection::RemoveBlock(int type, int instance)
{
    CBlkData* block = GetBlockInstance(type, instance);
    if (!block)
        return false;
    // The link and the unique id are read while the block is still in the collection. The parent
    // stays null when the block feeds nothing or its target is no CBlkData2, and the row release
    // is then skipped.
    auto* parent = dynamic_cast<CBlkData2*>(block->GetLinkedBlock());
    if (parent) {
        parent->SetRemovingChild(true);
        parent->ReleaseChildRow(type, instance, block->GetUniqueId());
    }
    const bool removed = CBlkCollection::RemoveBlock(type, instance);
    // Cleared before the result is tested, so a failed removal does not leave the parent marked.
    if (parent)
        parent->SetRemovingChild(false);
    if (!removed)
        return false;
    GetScheduleHost().OnScheduleTreeChanged();
    ForEachBlock([&](CBlkData* other) {
        if (auto* schedule = dynamic_cast<CBlkData2*>(other))
            schedule->OnScheduleRemoved(type, instance);
    });
    return true;
}

CClosingBlkCollection& GetScheduleCollection()
{
    // The comma expression gives the void call a value, so a static initializer can run it exactly
    // once. RegisterScheduleSection must not call back into this function, since re-entering the
    // initialization is undefined.
    static const bool registered = (RegisterScheduleSection(), true);
    (void)registered;
    return Collection();
}

void RegisterScheduleSection()
{
    static CScheduleSection section;
    SetClosingSection(SECTION_SCHEDULES, &section);
}

void NotifySchedulesOfBasicData()
{
    GetScheduleCollection().ForEachBlock([](CBlkData* block) {
        if (auto* schedule = dynamic_cast<CBlkData2*>(block))
            schedule->RefreshHeaderFromClosing();
    });
}
