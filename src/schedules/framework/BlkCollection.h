#pragma once

// The schedules of a closing: for each type index an array of the schedules of that type, in
// creation order. The collection creates schedules from their type, numbers them (instance
// number = position in the type's array; unique id = a closing-wide counter), removes them
// while keeping instance numbers and links consistent, and finds them by type and instance or
// by unique id.

#include "platform/text/String.h"
#include "schedules/framework/ScheduleContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CBlkData;
class CFile;
class CPCacheFile;

// The schedules of one type; the array owns them.
class CUserBlkTab
{
public:
    CUserBlkTab() = default;
    CUserBlkTab(const CUserBlkTab&) = delete;
    CUserBlkTab& operator=(const CUserBlkTab&) = delete;
    virtual ~CUserBlkTab();

    int GetCount() const { return static_cast<int>(m_blocks.size()); }
    // Element n; null (and a trace-log line) for n outside the array.
    CBlkData* GetBlock(int n) const;
    // Appends a schedule; its position.
    int Add(std::unique_ptr<CBlkData> block);
    // Puts a schedule at position n and answers the one that was there (null for a bad n).
    std::unique_ptr<CBlkData> Replace(int n, std::unique_ptr<CBlkData> block);
    // OnRemove, CloseView, taken out, type index -1, deleted; later schedules of the type
    // move down one instance and links to them follow. False when it is not in the array.
    bool Remove(CBlkData* block);
    // Removes the first schedule until the array is empty.
    void RemoveAll();
    int IndexOf(const CBlkData* block) const;

private:
    std::vector<std::unique_ptr<CBlkData>> m_blocks;
};

class CBlkCollection
{
public:
    CBlkCollection() = default;
    CBlkCollection(const CBlkCollection&) = delete;
    CBlkCollection& operator=(const CBlkCollection&) = delete;
    // Removes every schedule.
    virtual ~CBlkCollection();

    // A new schedule of the type: its instance number, -1 when the type has no descriptor or
    // no class, or when the closing already holds as many schedules of the type as its instance
    // limit allows. With editLink the schedule chooses its link; with newId it gets a unique id.
    virtual int CreateBlock(int type, bool editLink, bool newId);
    // True when a new schedule of the type would pass its instance limit (never while a file is
    // read).
    bool IsAtInstanceLimit(int type) const;
    // The schedule's OpenView(true); false when there is no such schedule.
    virtual bool OpenBlock(int type, int instance);
    virtual int CreateAndOpen(int type);
    virtual bool RemoveBlock(int type, int instance);
    // The list of schedules changed.
    virtual void OnChanged() {}
    // Selects the schedule in the schedule tree.
    virtual void SelectBlock(int /*type*/, int /*instance*/, int /*flag*/) {}
    // The schedule whose window has the focus (-1, -1 for none).
    void SetActiveBlock(int type, int instance)
    {
        m_activeType = type;
        m_activeInstance = instance;
    }
    int GetActiveType() const { return m_activeType; }
    int GetActiveInstance() const { return m_activeInstance; }
    // Chooses the schedule that a schedule of the type is to feed; false for none.
    virtual bool ChooseLinkTarget(int type, int& targetType, int& targetInstance);
    // InitNew of every schedule.
    virtual void InitAll();
    // Hooks of saving and loading.
    virtual bool AcceptStoredType(int /*code*/, CFile& /*file*/, int /*flag*/) { return true; }
    virtual int MapStoredType(int code) { return code; }
    virtual bool SaveType(int /*type*/) { return true; }
    virtual void BeforeSaveBlock(CBlkData* /*block*/, uint64_t /*position*/) {}
    virtual bool AfterLoadBlock(CBlkData* /*block*/, int /*code*/, uint64_t /*position*/) { return true; }
    virtual void AfterLoad() {}
    // Links every schedule whose linked unique id is the target's to the target.
    virtual void RestoreLinksTo(CBlkData* target);

    // Null for a type outside 1..133 or an instance outside the array.
    CBlkData* GetBlockInstance(int type, int instance) const;
    // The schedule of the type (0..133) with that unique id, or null.
    CBlkData* FindBlockByNodeId(int type, int uniqueId) const;
    // 0 for a type outside 0..133.
    int GetCount(int type) const;
    bool SetBlockName(int type, int instance, const CString& name);
    // The counter becomes the largest unique id (as unsigned numbers, -1 ignored) when that is
    // larger; then every schedule without one gets the next.
    void AssignMissingUniqueIds();
    // RestoreLinksTo and OnLinksRestored for every schedule in type and instance order.
    void RestoreAllLinks();
    void RemoveAll();

    // The schedule section of the closing file: one record per schedule, types ascending,
    // instances in order, then the end of the section. False when a schedule could not be
    // written ("Kan inte skriva datafilen." for a failing file).
    bool SaveSchedules(CPCacheFile& file);
    // Reads the section at the format level being read. A damaged record is left out (from
    // level 13 on reading goes on after it; below, reading stops there), "Fel i datafilen."
    // is shown once, the schedules read are completed as after a good read, and the answer is
    // false.
    bool LoadSchedules(CPCacheFile& file);

    // The array of a type, null outside 0..133.
    CUserBlkTab* GetTab(int type);
    const CUserBlkTab* GetTab(int type) const;
    int GetIdCounter() const { return m_nIdCounter; }
    void SetIdCounter(int counter) { m_nIdCounter = counter; }
    // Calls f(schedule) for every schedule in type and instance order; f must not add or
    // remove schedules.
    template <class F>
    void ForEachBlock(F&& f) const
    {
        for (const CUserBlkTab& tab : m_tabs)
            for (int i = 0; i < tab.GetCount(); ++i)
                f(tab.GetBlock(i));
    }

    // Places a schedule object made elsewhere as CreateBlock places a new one (without link
    // editing); its instance number, -1 for a type outside 1..133.
    int InsertBlock(int type, std::unique_ptr<CBlkData> block, bool editLink, bool newId);

private:
    int NextUniqueId();

    std::array<CUserBlkTab, kScheduleTypeCount> m_tabs;
    int m_nIdCounter = 1;
    int m_activeType = -1;
    int m_activeInstance = -1;
};
