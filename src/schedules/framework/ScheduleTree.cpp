/*
 * Holds the one schedule tree, moves its nodes to and from the closing file, and ties each
 * schedule node to an object in the schedule collection. Type plus node id is the key between the
 * two sides, so both must carry the same id. CreateScheduleObject establishes that match, lookups
 * depend on it, and destroying a node uses it to remove the schedule. Parent links are recorded in
 * the node as type and id, and are resolved to an instance when the schedule is linked.
 */
#include "schedules/framework/ScheduleTree.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/ClosingSection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/CacheFile.h"

#include <algorithm>

namespace {

// Maps type numbers stored by older file levels to the current ones. The level tests overlap, so a
// node at level 16 or below passes all three: type 13 at level 10 becomes 82.
int ConvertStoredType(int type, int level)
{
    if (level <= 16) {
        // 62 has to be tested before 61, and in one chain, or an old 61 would be moved on to 63.
        if (type == 62)
            type = 63;
        else if (type == 61)
            type = 62;
    }
    if (level <= 22) {
        static const int from[] = {13, 14, 28, 9, 34, 36, 37};
        static const int to[] = {82, 83, 84, 85, 86, 87, 88};
        for (size_t i = 0; i < std::size(from); ++i)
            if (type == from[i]) {
                type = to[i];
                break;
            }
    }
    if (level <= 63 && type == 81)
        type = 97;
    return type;
}

CTreeNodePtrList& Tree()
{
    // The nodes remove their schedules when they go, and a removed schedule marks the closing
    // changed, so the collection and the closing model must outlive the tree: made first, they
    // are destroyed after it.
    GetBokfData();
    GetScheduleCollection();
    static CTreeNodePtrList tree;
    return tree;
}

class CScheduleTreeSection : public CClosingSection
{
public:
    bool WriteSection(CPCacheFile& file) override { return Tree().WriteNodes(file); }
    bool ReadSection(CPCacheFile& file, int /*version*/) override
    {
        // The factory makes each loaded node a CBilageNodeInfo, the type that the casts in this
        // code look for. The version is not used, as the nodes take their level from
        // GetCurrentReadLevel.
        return Tree().ReadNodes(file, [] { return std::make_unique<CBilageNodeInfo>(); });
    }
    // Deleting the nodes also removes their schedules, through the node destructor.
    void ResetSection() override { Tree().DeleteAll(); }
};

} // namespace

CBilageNodeInfo::CBilageNodeInfo() = default;

CBilageNodeInfo::~CBilageNodeInfo()
{
    // Id -1 means that no schedule has been tied to the node, so there is nothing to remove.
    if (m_scheduleType <= 0 || m_nodeId == -1)
        return;
    CClosingBlkCollection& collection = GetScheduleCollection();
    if (CBlkData* block = collection.FindBlockByNodeId(m_scheduleType, m_nodeId))
        collection.RemoveBlock(m_scheduleType, block->GetInstance());
}

bool CBilageNodeInfo::Read(CPCacheFile& file)
{
    if (!CNodeInfo::Read(file))
        return false;
    // When no read level is set, 133 lies above every limit tested here, so neither the text nor
    // the types are converted.
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    if (level < 48)
        m_text.Replace("\r\n", " ");
    m_scheduleType = ConvertStoredType(static_cast<int32_t>(file.ReadInt()), level);
    m_nodeId = static_cast<int32_t>(file.ReadInt());
    m_typeCode = file.ReadString();
    m_parentType = ConvertStoredType(static_cast<int32_t>(file.ReadInt()), level);
    m_parentNodeId = static_cast<int32_t>(file.ReadInt());
    const auto slots = static_cast<int32_t>(file.ReadInt());
    // Each slot takes 4 bytes, so a count of 500 needs 2000 bytes left in the file. The product is
    // formed in 64 bits so that a large count cannot wrap around and pass.
    if (!file.IsOk() || slots < 0 || static_cast<uint64_t>(slots) * 4 > file.GetRemaining()) {
        file.SetError();
        return false;
    }
    ClearLinkSlots();
    // Slots beyond the tenth are read and dropped, since the category follows them in the file. If
    // fewer are stored, the rest keep the -1 set by ClearLinkSlots.
    for (int i = 0; i < slots; ++i) {
        const auto slot = static_cast<int32_t>(file.ReadInt());
        if (i < kLinkSlotCount)
            m_linkSlots[i] = slot;
    }
    m_category = static_cast<int32_t>(file.ReadInt());
    return file.IsOk();
}

bool CBilageNodeInfo::Write(CPCacheFile& file)
{
    // The order and widths must match Read, with the slot count ahead of the slots.
    CNodeInfo::Write(file);
    file.WriteInt(static_cast<uint32_t>(m_scheduleType));
    file.WriteInt(static_cast<uint32_t>(m_nodeId));
    file.WriteString(m_typeCode);
    file.WriteInt(static_cast<uint32_t>(m_parentType));
    file.WriteInt(static_cast<uint32_t>(m_parentNodeId));
    file.WriteInt(kLinkSlotCount);
    for (int slot : m_linkSlots)
        file.WriteInt(static_cast<uint32_t>(slot));
    file.WriteInt(static_cast<uint32_t>(m_category));
    return file.IsOk();
}

void CBilageNodeInfo::PackLinkSlots()
{
    // Moves used slots to the front in their existing order: 5, -1, 7 becomes 5, 7, -1. n never
    // passes i, so no unread slot is overwritten.
    int n = 0;
    for (int i = 0; i < kLinkSlotCount; ++i)
        if (m_linkSlots[i] != -1)
            m_linkSlots[n++] = m_linkSlots[i];
    for (; n < kLinkSlotCount; ++n)
        m_linkSlots[n] = -1;
}

int CBilageNodeInfo::AddLinkSlot(int rowId)
{
    // There is no test for a row id already present, so one id can take two slots; RemoveLinkSlot
    // clears them all.
    for (int i = 0; i < kLinkSlotCount; ++i)
        if (m_linkSlots[i] == -1) {
            m_linkSlots[i] = rowId;
            return i;
        }
    return kLinkSlotCount;
}

void CBilageNodeInfo::RemoveLinkSlot(int rowId)
{
    for (int& slot : m_linkSlots)
        if (slot == rowId)
            slot = -1;
    PackLinkSlots();
}

bool CBilageNodeInfo::HasLinkSlot(int rowId) const
{
    return std::find(std::begin(m_linkSlots), std::end(m_linkSlots), rowId) != std::end(m_linkSlots);
}

bool CBilageNodeInfo::HasAnyLinkSlot() const
{
    return std::any_of(std::begin(m_linkSlots), std::end(m_linkSlots), [](int s) { return s != -1; });
}

void CBilageNodeInfo::ClearLinkSlots()
{
    std::fill(std::begin(m_linkSlots), std::end(m_linkSlots), -1);
}

CBlkData* CBilageNodeInfo::GetScheduleObject() const
{
    if (m_scheduleType <= 0)
        return nullptr;
    return GetScheduleCollection().FindBlockByNodeId(m_scheduleType, m_nodeId);
}

int CBilageNodeInfo::CreateScheduleObject()
{
    CClosingBlkCollection& collection = GetScheduleCollection();
    const int instance = collection.CreateBlock(m_scheduleType, false, m_nodeId == -1);
    if (instance < 0)
        return -1;
    CBlkData* block = collection.GetBlockInstance(m_scheduleType, instance);
    auto* schedule = dynamic_cast<CBlkData2*>(block);
    block->SetName(m_text);
    block->InitNew();
    if (schedule)
        schedule->StampPreparedBy();
    block->ApplyCodeSuffix(0, m_typeCode);
    // A new node adopts the id of its block, while a node that already has an id hands it to the
    // block. The ids must agree before the steps below, because FindBlockByNodeId is how the
    // schedule is found from its node.
    if (m_nodeId == -1)
        m_nodeId = block->GetUniqueId();
    else
        block->SetUniqueId(m_nodeId);
    if (schedule)
        schedule->OnCreatedInTree();
    // A main schedule attaches its rows instead and returns before any parent link is made.
    if (m_scheduleType == kMainScheduleType) {
        if (schedule)
            schedule->AttachMainRows();
        return instance;
    }
    // A parent that is not in the collection is no failure: the schedule stays unlinked and its
    // instance is still returned. LinkScheduleToParent can make the link later.
    if (m_parentType > 0) {
        if (CBlkData* parent = collection.FindBlockByNodeId(m_parentType, m_parentNodeId);
            parent && parent->GetInstance() >= 0) {
            block->SetLink(m_parentType, parent->GetInstance());
            if (schedule)
                schedule->OnLinkedToParent();
        }
    }
    return instance;
}

bool CBilageNodeInfo::IsShownIn(const CTreeNodePtrList& list) const
{
    return GetScheduleHost().IsScheduleNodeShown(*this, list);
}

bool IsBalanceSheetGroup(const CNodeInfo* node)
{
    // The match is on the exact text at level 0, so a group node with another text is not
    // recognised.
    return node && node->m_level == 0 && node->m_text == "BR Bokslutsbilagor";
}

bool IsIncomeStatementGroup(const CNodeInfo* node)
{
    return node && node->m_level == 0 && node->m_text == "RR Bokslutsbilagor";
}

CTreeNodePtrList& GetScheduleTree()
{
    // The static initialiser runs the registration once. The section's own methods call Tree()
    // directly and so do not come back through here.
    static const bool registered = (RegisterScheduleTreeSection(), true);
    (void)registered;
    return Tree();
}

void RegisterScheduleTreeSection()
{
    // Static because its address is handed over and has to stay valid after this function returns.
    static CScheduleTreeSection section;
    SetClosingSection(SECTION_TREE_NODES, &section);
}

CBilageNodeInfo* FindScheduleTreeNode(int type, int nodeId)
{
    CTreeNodePtrList& tree = Tree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        // Nodes without a schedule share the id -1, so a search for -1 must find nothing instead
        // of the first such node.
        if (node && node->m_scheduleType == type && node->m_nodeId == nodeId && nodeId != -1)
            return node;
    }
    return nullptr;
}

int CScheduleTreeClosingHost::GetTreeNodeCount()
{
    return GetScheduleTree().GetCount();
}

CScheduleTreeNode CScheduleTreeClosingHost::GetTreeNode(int index)
{
    // An entry that is not a CBilageNodeInfo is returned as a default-constructed record.
    CScheduleTreeNode out;
    if (auto* node = dynamic_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(index))) {
        out.kind = node->m_category;
        out.type = node->m_scheduleType;
        out.nodeId = node->m_nodeId;
    }
    return out;
}

CClosingSchedule* CScheduleTreeClosingHost::FindSchedule(int type, int nodeId)
{
    return dynamic_cast<CBlkData2*>(GetScheduleCollection().FindBlockByNodeId(type, nodeId));
}

void CBilageNodeInfo::LinkScheduleToParent()
{
    if (m_scheduleType <= 0 || m_parentType <= 0)
        return;
    // Unlike CreateScheduleObject, this sets the link without calling OnLinkedToParent, and it
    // looks for the parent in the schedule's own collection.
    CBlkData* schedule = GetScheduleObject();
    CBlkData* parent = schedule && schedule->GetCollection()
                           ? schedule->GetCollection()->FindBlockByNodeId(m_parentType, m_parentNodeId)
                           : nullptr;
    if (schedule && parent)
        schedule->SetLink(m_parentType, parent->GetInstance());
}
