#include "schedules/framework/BlkCollection.h"

#include "data/ClosingFileValues.h"
#include "platform/os/TraceLog.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/RemovalListener.h"

namespace {

// The collection whose RemoveBlock is taking a single schedule out, for the time of the call.
CBlkCollection* g_singleRemovalFrom = nullptr;

bool IsScheduleType(int type)
{
    return type >= 1 && type < kScheduleTypeCount;
}

} // namespace

// ---- CUserBlkTab -------------------------------------------------------------------------------

CUserBlkTab::~CUserBlkTab() = default;

CBlkData* CUserBlkTab::GetBlock(int n) const
{
    if (n < 0 || n >= GetCount()) {
        CString line;
        line.Format("Bilagetabell: index %d utanför 0..%d", n, GetCount() - 1);
        TraceLog(line);
        return nullptr;
    }
    return m_blocks[static_cast<size_t>(n)].get();
}

int CUserBlkTab::Add(std::unique_ptr<CBlkData> block)
{
    m_blocks.push_back(std::move(block));
    return GetCount() - 1;
}

std::unique_ptr<CBlkData> CUserBlkTab::Replace(int n, std::unique_ptr<CBlkData> block)
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    std::swap(m_blocks[static_cast<size_t>(n)], block);
    return block;
}

int CUserBlkTab::IndexOf(const CBlkData* block) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_blocks[static_cast<size_t>(i)].get() == block)
            return i;
    return -1;
}

bool CUserBlkTab::Remove(CBlkData* block)
{
    const int index = IndexOf(block);
    if (index < 0)
        return false;
    const int type = block->GetTypeIndex();
    CBlkCollection* collection = block->GetCollection();
    block->OnRemove();
    block->CloseView();
    std::unique_ptr<CBlkData> taken = std::move(m_blocks[static_cast<size_t>(index)]);
    m_blocks.erase(m_blocks.begin() + index);

    for (int i = index; i < GetCount(); ++i)
        m_blocks[static_cast<size_t>(i)]->SetInstance(i);
    if (collection) {
        collection->ForEachBlock([&](CBlkData* other) {
            if (other->GetLinkType() == type && other->GetLinkInstance() > index)
                other->SetLinkDirect(type, other->GetLinkInstance() - 1);
        });
    }
    if (g_singleRemovalFrom && g_singleRemovalFrom == collection)
        if (auto* listener = dynamic_cast<CRemovalListener*>(taken.get()))
            listener->OnTakenOut(*collection);
    taken->SetTypeIndex(-1);
    taken.reset();
    return true;
}

void CUserBlkTab::RemoveAll()
{
    while (!m_blocks.empty())
        Remove(m_blocks.front().get());
}

// ---- CBlkCollection ------------------------------------------------------------------------------

CBlkCollection::~CBlkCollection()
{
    RemoveAll();
}

CUserBlkTab* CBlkCollection::GetTab(int type)
{
    if (type < 0 || type >= kScheduleTypeCount)
        return nullptr;
    return &m_tabs[static_cast<size_t>(type)];
}

const CUserBlkTab* CBlkCollection::GetTab(int type) const
{
    if (type < 0 || type >= kScheduleTypeCount)
        return nullptr;
    return &m_tabs[static_cast<size_t>(type)];
}

int CBlkCollection::NextUniqueId()
{
    // Ids are labels, not amounts: counting on past the largest int goes round as the stored
    // 32-bit value does, and never hands out -1, which means "none".
    uint32_t next = static_cast<uint32_t>(m_nIdCounter) + 1u;
    if (next == 0xFFFFFFFFu)
        next = 0;
    m_nIdCounter = static_cast<int>(next);
    return m_nIdCounter;
}

int CBlkCollection::CreateBlock(int type, bool editLink, bool newId)
{
    if (!IsScheduleType(type) || !GetTypeDescriptor(type) || IsAtInstanceLimit(type))
        return -1;
    std::unique_ptr<CBlkData> created = CreateScheduleObject(type);
    if (!created)
        return -1;
    return InsertBlock(type, std::move(created), editLink, newId);
}

bool CBlkCollection::IsAtInstanceLimit(int type) const
{
    // A file being read keeps every schedule it holds; the real-estate types are limited per
    // property kind, which only the creation dialog knows.
    const int limit = GetInstanceLimit(type);
    if (limit <= 0 || GetCurrentReadLevel() != -1 || type == 127 || type == 129)
        return false;
    return GetCount(type) >= limit;
}

int CBlkCollection::InsertBlock(int type, std::unique_ptr<CBlkData> created, bool editLink, bool newId)
{
    if (!IsScheduleType(type) || !created)
        return -1;
    CBlkData* block = created.get();
    block->SetTypeIndex(type);
    block->OnCreated();
    block->SetTypeIndex(type);
    const int n = m_tabs[static_cast<size_t>(type)].Add(std::move(created));
    block->SetInstance(n);
    if (newId)
        block->SetUniqueId(NextUniqueId());
    block->AttachToClosing(this, n);
    if (editLink)
        block->EditLink();
    return n;
}

bool CBlkCollection::OpenBlock(int type, int instance)
{
    CBlkData* block = GetBlockInstance(type, instance);
    return block && block->OpenView(true);
}

int CBlkCollection::CreateAndOpen(int type)
{
    const int n = CreateBlock(type, true, true);
    if (n >= 0)
        OpenBlock(type, n);
    return n;
}

bool CBlkCollection::RemoveBlock(int type, int instance)
{
    CBlkData* block = GetBlockInstance(type, instance);
    if (!block)
        return false;
    block->SetModified();
    block->SetLink(-1, -1);
    std::vector<CBlkData*> linking;
    ForEachBlock([&](CBlkData* other) {
        if (other != block && other->GetLinkedBlock() == block)
            linking.push_back(other);
    });
    for (CBlkData* other : linking)
        other->SetLink(-1, -1);
    CBlkCollection* const outer = g_singleRemovalFrom;
    g_singleRemovalFrom = this;
    const bool removed = m_tabs[static_cast<size_t>(type)].Remove(block);
    g_singleRemovalFrom = outer;
    OnChanged();
    return removed;
}

bool CBlkCollection::ChooseLinkTarget(int /*type*/, int& targetType, int& targetInstance)
{
    targetType = -1;
    targetInstance = -1;
    return false;
}

void CBlkCollection::InitAll()
{
    ForEachBlock([](CBlkData* block) { block->InitNew(); });
}

void CBlkCollection::RestoreLinksTo(CBlkData* target)
{
    // A schedule without a unique id is nobody's stored parent (every unlinked schedule
    // stores -1).
    if (!target || target->GetUniqueId() == -1)
        return;
    ForEachBlock([&](CBlkData* block) {
        if (block != target && block->GetLinkedUniqueId() == target->GetUniqueId())
            block->SetLinkDirect(target->GetTypeIndex(), target->GetInstance());
    });
}

CBlkData* CBlkCollection::GetBlockInstance(int type, int instance) const
{
    if (!IsScheduleType(type))
        return nullptr;
    const CUserBlkTab& tab = m_tabs[static_cast<size_t>(type)];
    if (instance < 0 || instance >= tab.GetCount())
        return nullptr;
    return tab.GetBlock(instance);
}

CBlkData* CBlkCollection::FindBlockByNodeId(int type, int uniqueId) const
{
    const CUserBlkTab* tab = GetTab(type);
    if (!tab)
        return nullptr;
    for (int i = 0; i < tab->GetCount(); ++i)
        if (tab->GetBlock(i)->GetUniqueId() == uniqueId)
            return tab->GetBlock(i);
    return nullptr;
}

int CBlkCollection::GetCount(int type) const
{
    const CUserBlkTab* tab = GetTab(type);
    return tab ? tab->GetCount() : 0;
}

bool CBlkCollection::SetBlockName(int type, int instance, const CString& name)
{
    CBlkData* block = GetBlockInstance(type, instance);
    if (!block)
        return false;
    block->SetName(name);
    return true;
}

void CBlkCollection::AssignMissingUniqueIds()
{
    uint32_t largest = static_cast<uint32_t>(m_nIdCounter);
    ForEachBlock([&](CBlkData* block) {
        const int id = block->GetUniqueId();
        if (id != -1 && static_cast<uint32_t>(id) > largest)
            largest = static_cast<uint32_t>(id);
    });
    m_nIdCounter = static_cast<int>(largest);
    ForEachBlock([&](CBlkData* block) {
        if (block->GetUniqueId() == -1)
            block->SetUniqueId(NextUniqueId());
    });
}

void CBlkCollection::RestoreAllLinks()
{
    ForEachBlock([&](CBlkData* block) {
        RestoreLinksTo(block);
        block->OnLinksRestored();
    });
}

void CBlkCollection::RemoveAll()
{
    for (CUserBlkTab& tab : m_tabs)
        tab.RemoveAll();
}
