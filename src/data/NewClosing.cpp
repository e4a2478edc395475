/*
 * Carries out the steps that turn the open closing into next year's by walking the schedule tree
 * through the registered host. The walks address nodes by index, ask the host for each node's
 * schedule and call that schedule's own methods. Deletion has a walk of its own because it changes
 * the indexes. Company figures and the function statement are rolled directly in the closing data
 * and the report variables.
 */
#include "data/NewClosing.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/ReportVariables.h"

#include <functional>

namespace {

CNewClosingHost g_defaultHost;
// Null means that g_defaultHost answers, so callers of GetNewClosingHost need no null test.
CNewClosingHost* g_host = nullptr;

constexpr int kFirstScheduleType = 1;
constexpr int kLastScheduleType = 133;

// The schedule of a schedule node, or null.
CClosingSchedule* ScheduleOfNode(CNewClosingHost& host, const CScheduleTreeNode& node)
{
    // Rejects other node kinds and types outside 1 to 133 before the host is asked, so the walks
    // can pass in whatever node they meet.
    if (node.kind != TREENODE_SCHEDULE || node.type < kFirstScheduleType || node.type > kLastScheduleType)
        return nullptr;
    return host.FindSchedule(node.type, node.nodeId);
}

// Walks the nodes and deletes the schedules that `doomed` picks; the walk goes on with the node
// after a deleted one. True when one was deleted.
bool DeleteSchedulesWhere(const std::function<bool(const CScheduleTreeNode&, CClosingSchedule&)>& doomed)
{
    CNewClosingHost& host = GetNewClosingHost();
    bool deleted = false;
    int index = 0;
    while (index < host.GetTreeNodeCount()) {
        // A copy, so the predicate can read the node's type independently of the tree.
        CScheduleTreeNode node = host.GetTreeNode(index);
        CClosingSchedule* schedule = ScheduleOfNode(host, node);
        if (!schedule || !doomed(node, *schedule)) {
            ++index;
            continue;
        }
        // When the node goes, the next one moves into its index: after deleting node 1 of 0, 1, 2,
        // the old node 2 is at index 1. The index therefore advances only if the count did not
        // fall.
        int before = host.GetTreeNodeCount();
        host.DeleteScheduleOfNode(index);
        deleted = true;
        // A deletion that kept the node must not hold the walk on it.
        if (host.GetTreeNodeCount() >= before)
            ++index;
    }
    return deleted;
}

} // namespace

CNewClosingHost& GetNewClosingHost()
{
    return g_host ? *g_host : g_defaultHost;
}

CNewClosingHost* SetNewClosingHost(CNewClosingHost* host)
{
    // The returned pointer may be null, and passing it back later restores the default host. A
    // registered host must stay alive until it is replaced.
    CNewClosingHost* previous = g_host;
    g_host = host;
    return previous;
}

void ResetClosingModel()
{
    GetNewClosingHost().OnModelReset();
    GetBokfData().Reset();
}

void PrepareNewClosing()
{
    // The function statement's distribution goes with the closing into the next year: last
    // year's adjustments become the comparison column's.
    GetBokfData().m_RRFunk.RollYear();
    CCompanyVariables& company = GetReportVariableHost().GetCompanyVariables(false);
    // The copies must come before the zeroes: "12" women become "12" for the previous year and "0"
    // now, whereas the reverse order would leave "0" in both.
    company.womenPrevYear = company.women;
    company.menPrevYear = company.men;
    company.women = "0";
    company.men = "0";
    GetReportVariableHost().CompanyVariablesChanged(false);
}

void RemoveImportedSchedules()
{
    DeleteSchedulesWhere([](const CScheduleTreeNode&, CClosingSchedule& schedule) { return schedule.HasImportedData(); });
}

bool RemoveImportedInvoiceSchedules(bool forType7, bool forType40)
{
    if (!forType7 && !forType40)
        return false;
    return DeleteSchedulesWhere([&](const CScheduleTreeNode& node, CClosingSchedule& schedule) {
        bool wanted = (forType7 && node.type == 7) || (forType40 && node.type == 40);
        return wanted && schedule.HasImportedInvoices();
    });
}

void ClearSchedulesForNewYear()
{
    CNewClosingHost& host = GetNewClosingHost();
    for (int index = 0; index < host.GetTreeNodeCount(); ++index) {
        CScheduleTreeNode node = host.GetTreeNode(index);
        // These kinds never pass ScheduleOfNode, so they are reset through the host by index.
        if (node.kind == 2 || node.kind == 3)
            host.ResetNodeObject(index);
        else if (CClosingSchedule* schedule = ScheduleOfNode(host, node))
            schedule->ClearAll();
    }
    // Done after the walk, so that changes recorded while the schedules were being cleared are
    // dropped as well.
    host.ClearPendingAccountChanges();
}

void RefreshSchedulesForNewYear()
{
    CNewClosingHost& host = GetNewClosingHost();
    for (int index = 0; index < host.GetTreeNodeCount(); ++index) {
        const CScheduleTreeNode node = host.GetTreeNode(index);
        if (node.kind == 2 || node.kind == 3)
            continue;
        if (CClosingSchedule* schedule = ScheduleOfNode(host, node))
            schedule->TakeClosingDatesAndBalances();
    }
}

void RollReportToNextYear()
{
    CNewClosingHost& host = GetNewClosingHost();
    host.RollReportDocument();
    // The report document is rolled in every edition, the notes only outside the company edition.
    if (!GetDataHost().IsCompanyEdition())
        host.RollReportNotes();
}

void CollectLinkedAccountsOfSchedules(CLinkedAccountCollector& target)
{
    CNewClosingHost& host = GetNewClosingHost();
    for (int index = 0; index < host.GetTreeNodeCount(); ++index)
        if (CClosingSchedule* schedule = ScheduleOfNode(host, host.GetTreeNode(index)))
            schedule->CollectLinkedAccounts(target);
}
