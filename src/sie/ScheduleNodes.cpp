/*
 * Two lookups that share no state: one walks the schedule tree forward from a node until its
 * subtree ends, the other turns a chart account into a statement-row code.
 */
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

CBilageNodeInfo* FindChildScheduleOfType(const CNodeInfo* node)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    if (!node || tree.IndexOf(node) < 0)
        return nullptr;
    for (CNodeInfo* child = tree.GetNextNode(node); child && child != &g_EndNode; child = tree.GetNextNode(child)) {
        // The first node that is no deeper than the start ends its subtree; deeper descendants are
        // skipped below, so only direct children can match.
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
    // The full number is returned, not its first four digits: 91234 without a base account gives
    // 91234.
    if ((account >= 0 && account <= 999) || (firstFour >= 9000 && firstFour <= 9999))
        return account;
    return 0;
}
