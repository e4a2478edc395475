#pragma once

// Resetting the closing model and the operations with which a new closing is made from the
// open one: clearing what belongs to the old year, removing imported schedules and rolling the
// annual report. The schedule tree, the schedules and the report live in the layers above; they
// answer through a registered CNewClosingHost, whose defaults know no nodes.

#include "platform/text/String.h"

// The schedule-tree node kinds the walks look at.
enum : int {
    TREENODE_SCHEDULE = 1,
};

struct CScheduleTreeNode
{
    int kind = 0;
    int type = 0; // schedule type 1 to 133 of a schedule node
    int nodeId = 0;
};

// Where a schedule's closing-control findings about its linked accounts go (the tax-return
// check list derives from it).
class CLinkedAccountCollector
{
public:
    virtual ~CLinkedAccountCollector() = default;
};

// A schedule instance as the walks see it.
class CClosingSchedule
{
public:
    virtual ~CClosingSchedule() = default;
    virtual bool HasImportedData() const { return false; }
    virtual bool HasImportedInvoices() const { return false; }
    // Empties the schedule for the next year.
    virtual void ClearAll() {}
    // The closing made from an earlier one has its own dates and balances now: the schedule's
    // headings and the ledger's balances it shows follow them.
    virtual void TakeClosingDatesAndBalances() {}
    virtual void CollectLinkedAccounts(CLinkedAccountCollector& /*target*/) {}
};

class CNewClosingHost
{
public:
    virtual ~CNewClosingHost() = default;
    // The parts of a reset that belong to the layers above: the template-change mark, the
    // launcher's company data, the OLE attachment document, the report controller.
    virtual void OnModelReset() {}
    virtual int GetTreeNodeCount() { return 0; }
    virtual CScheduleTreeNode GetTreeNode(int /*index*/) { return {}; }
    // The schedule instance of a type whose node id is nodeId, or null.
    virtual CClosingSchedule* FindSchedule(int /*type*/, int /*nodeId*/) { return nullptr; }
    // The main frame's deletion of the node's schedule, without a question; the node goes too.
    virtual void DeleteScheduleOfNode(int /*index*/) {}
    // Nodes of kinds 2 and 3: the object their schedule holds back to its start.
    virtual void ResetNodeObject(int /*index*/) {}
    // The program-wide map of account changes not yet carried to the schedules.
    virtual void ClearPendingAccountChanges() {}
    // The year-rolling visitor over the report's data document; the note roll of the report
    // controller.
    virtual void RollReportDocument() {}
    virtual void RollReportNotes() {}
};

CNewClosingHost& GetNewClosingHost();
// Registers a host (null: back to the default); returns the previous one. Not owned.
CNewClosingHost* SetNewClosingHost(CNewClosingHost* host);

// The model emptied (CBokfData::Reset) together with the layers above.
void ResetClosingModel();

// The function-classified statement's figures reset; the company data's numbers of women and
// men move to the previous year and the current ones become "0".
void PrepareNewClosing();
// Deletes every schedule that reports imported data.
void RemoveImportedSchedules();
// Every schedule cleared for the new year, nodes of kinds 2 and 3 reset, pending account
// changes dropped.
void ClearSchedulesForNewYear();
// Every schedule of a closing made from an earlier one takes the new closing's dates and
// balances, once they are set and read.
void RefreshSchedulesForNewYear();
void RollReportToNextYear();
// Deletes the schedules of type 7 (forType7) and 40 (forType40) that report imported invoices;
// true when one was deleted.
bool RemoveImportedInvoiceSchedules(bool forType7, bool forType40);
void CollectLinkedAccountsOfSchedules(CLinkedAccountCollector& target);
// The action lists rolled into the next year: every post open again with this year's comment
// and reference moved to last year's; lists read from a closing of format 130 or lower also
// take the template's current texts for their standard actions. Nothing without registered
// action lists.
void RollForwardActionLists();
