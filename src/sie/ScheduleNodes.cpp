#include "sie/ScheduleNodes.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"

#include <memory>

namespace {

constexpr int kOverUnderDepreciationType = 58;

} // namespace

CBlkData* CreateScheduleNode(const CString& title, const CString& code, int typeIndex, CBilageNodeInfo* parent)
{
    CScheduleHost& host = GetScheduleHost();
    if (!host.GetOpenScheduleTreeDialog())
        host.ShowNavigatorPage(kScheduleTreePage);
    CString text = title;
    if (text.GetLength() >= 2 && text[0] == '\'' && text[text.GetLength() - 1] == '\'')
        text = text.Mid(1, text.GetLength() - 2);
    CTreeNodePtrList& tree = GetScheduleTree();
    if (!parent || tree.IndexOf(parent) < 0)
        return nullptr;
    auto node = std::make_unique<CBilageNodeInfo>(parent->m_level + 1, text, TREEKIND_DOCUMENT, 0, tree.GetNextId());
    node->m_scheduleType = typeIndex;
    node->m_parentType = parent->m_scheduleType;
    node->m_parentNodeId = parent->m_nodeId;
    node->m_typeCode = code;
    node->m_category = NODECAT_SCHEDULE;
    CBilageNodeInfo* made = node.get();
    if (!tree.InsertAfter(std::move(node), tree.GetLastDescendant(parent)))
        return nullptr;
    const int instance = made->CreateScheduleObject();
    if (instance < 0) {
        tree.RemoveSubtree(made);
        return nullptr;
    }
    return GetScheduleCollection().GetBlockInstance(typeIndex, instance);
}

CBilageNodeInfo* FindChildScheduleOfType(const CNodeInfo* node)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    if (!node || tree.IndexOf(node) < 0)
        return nullptr;
    for (CNodeInfo* child = tree.GetNextNode(node); child && child != &g_EndNode; child = tree.GetNextNode(child)) {
        if (child->m_level <= node->m_level)
            break;
        if (child->m_level != node->m_level + 1)
            continue;
        auto* schedule = dynamic_cast<CBilageNodeInfo*>(child);
        if (schedule && schedule->m_scheduleType == kOverUnderDepreciationType)
            return schedule;
    }
    return nullptr;
}

int StatementRowCodeOfAccount(int account)
{
    const CKonto* konto = GetKontoHanterare().FindAccount(account);
    if (!konto)
        return 0;
    if (konto->m_BaseAccount != 0)
        return konto->m_BaseAccount;
    const int firstFour = BaseAccountNumber(account);
    if ((account >= 0 && account <= 999) || (firstFour >= 9000 && firstFour <= 9999))
        return account;
    return 0;
}
