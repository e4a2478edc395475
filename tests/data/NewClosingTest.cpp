// Resetting the model and the operations that make a new closing from the open one.

#include "DataTestSupport.h"

#include "data/NewClosing.h"
#include "data/ReportVariables.h"

#include <memory>
#include <string>

namespace {

// Does none of a schedule's work but counts the calls, so a test can tell whether a schedule was
// reached and how often. The two flags given to the constructor are what the removal functions see
// as imported data and imported invoices.
class CSchedule : public CClosingSchedule
{
public:
    CSchedule(bool imported, bool invoices) : imported(imported), invoices(invoices) {}
    bool HasImportedData() const override { return imported; }
    bool HasImportedInvoices() const override { return invoices; }
    void ClearAll() override { ++cleared; }
    void CollectLinkedAccounts(CLinkedAccountCollector&) override { ++collected; }
    bool imported;
    bool invoices;
    int cleared = 0;
    int collected = 0;
};

// Owns its schedule, so erasing a node from the host also destroys the schedule and leaves a
// pointer got earlier from FindSchedule dangling.
struct Node
{
    CScheduleTreeNode node;
    std::unique_ptr<CSchedule> schedule;
};

class CTreeHost : public CNewClosingHost
{
public:
    void OnModelReset() override { log.push_back("reset"); }
    int GetTreeNodeCount() override { return static_cast<int>(nodes.size()); }
    CScheduleTreeNode GetTreeNode(int i) override { return nodes[static_cast<size_t>(i)].node; }
    // Null means either that no node has this type and id, or that the node found holds no
    // schedule.
    CClosingSchedule* FindSchedule(int type, int nodeId) override
    {
        for (Node& n : nodes)
            if (n.node.type == type && n.node.nodeId == nodeId)
                return n.schedule.get();
        return nullptr;
    }
    void DeleteScheduleOfNode(int i) override
    {
        // The id is logged before the erase, because afterwards index i belongs to the following
        // node or lies past the end.
        log.push_back("delete " + std::to_string(nodes[static_cast<size_t>(i)].node.nodeId));
        nodes.erase(nodes.begin() + i);
    }
    void ResetNodeObject(int i) override { log.push_back("reset node " + std::to_string(nodes[static_cast<size_t>(i)].node.nodeId)); }
    void ClearPendingAccountChanges() override { log.push_back("pending cleared"); }
    void RollReportDocument() override { log.push_back("roll document"); }
    void RollReportNotes() override { log.push_back("roll notes"); }

    // kind, type, node id, imported data, imported invoices
    void Add(int kind, int type, int id, bool imported = false, bool invoices = false)
    {
        // A node of another kind gets a null schedule, so a test may look into nodes[i].schedule
        // only where it added kind 1.
        nodes.push_back({{kind, type, id}, kind == TREENODE_SCHEDULE ? std::make_unique<CSchedule>(imported, invoices) : nullptr});
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const Node& n : nodes)
            ids.push_back(n.node.nodeId);
        return ids;
    }

    std::vector<Node> nodes;
    std::vector<std::string> log;
};

class NewClosing : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The previous host is kept and put back in TearDown, before the fixture and its tree are
        // destroyed, so the global host never points to a dead object.
        m_previous = SetNewClosingHost(&tree);
    }
    void TearDown() override
    {
        SetNewClosingHost(m_previous);
        DataTest::TearDown();
    }
    CTreeHost tree;

private:
    CNewClosingHost* m_previous = nullptr;
};

TEST_F(NewClosing, ResetLeavesAnEmptyClosedModel)
{
    CBokfData& d = GetBokfData();
    d.m_IsOpen = 1;
    d.SetModified(true);
    d.m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
    d.m_BookedSeries = "X";
    d.m_UnbookedSeries = "Y";
    d.AddIdPair(12, 1);
    AddAccount(1930, 5.0);
    AddClosingTrans("X", {{1930, 5.0, 0.0}});
    ResetClosingModel();
    // Exactly one entry: the host is told of the reset once and is not asked to delete or reset
    // single nodes.
    EXPECT_EQ(tree.log, std::vector<std::string>{"reset"});
    EXPECT_FALSE(d.m_IsOpen);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(d.m_ClosingKind, CLOSINGKIND_NONE);
    EXPECT_EQ(d.m_BookedSeries, "A");
    EXPECT_EQ(d.m_UnbookedSeries, "BE");
    EXPECT_EQ(d.GetIdPairCount(), 0);
    EXPECT_EQ(d.m_SharesText, "xx aktier");
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
}

// The walk goes on with the node after a deleted one, so neighbours are deleted too.
TEST_F(NewClosing, ImportedSchedulesAreDeletedWithoutSkippingNeighbours)
{
    tree.Add(1, 20, 1, true);
    tree.Add(1, 21, 2, true);
    tree.Add(0, 0, 3);
    tree.Add(1, 22, 4, false);
    tree.Add(1, 134, 5, true); // no schedule type
    tree.Add(1, 23, 6, true);
    // Deleting node 1 at index 0 moves node 2 to index 0, so a walk that stepped on to index 1
    // would miss it. Node 3 stays because it is no schedule, node 4 because it has no imported
    // data.
    RemoveImportedSchedules();
    EXPECT_EQ(tree.Ids(), (std::vector<int>{3, 4, 5}));
}

TEST_F(NewClosing, ImportedInvoiceSchedulesByType)
{
    struct Case
    {
        bool type7;
        bool type40;
        bool deleted;
        std::vector<int> left;
    } const cases[] = {
        {false, false, false, {1, 2, 3, 4}},
        {true, false, true, {2, 3, 4}},
        {false, true, true, {1, 3, 4}},
        {true, true, true, {3, 4}},
    };
    for (const Case& c : cases) {
        tree.nodes.clear();
        tree.Add(1, 7, 1, false, true);
        tree.Add(1, 40, 2, false, true);
        tree.Add(1, 7, 3, true, false);  // imported, but no invoices
        tree.Add(1, 41, 4, false, true); // another type
        // The result tells whether a schedule was deleted. With only type7 set, node 1 goes; node
        // 3 has the same type but no imported invoices and stays.
        EXPECT_EQ(RemoveImportedInvoiceSchedules(c.type7, c.type40), c.deleted);
        EXPECT_EQ(tree.Ids(), c.left);
    }
}

TEST_F(NewClosing, ClearingForTheNewYear)
{
    tree.Add(1, 20, 1);
    tree.Add(2, 0, 2);
    tree.Add(3, 0, 3);
    tree.Add(0, 0, 4);
    tree.Add(1, 21, 5);
    // Each kind is treated its own way: the schedules at index 0 and 4 are cleared, kinds 2 and 3
    // have their node object reset, and kind 0 is passed over. The pending account changes go
    // last.
    ClearSchedulesForNewYear();
    EXPECT_EQ(tree.nodes[0].schedule->cleared, 1);
    EXPECT_EQ(tree.nodes[4].schedule->cleared, 1);
    EXPECT_EQ(tree.log, (std::vector<std::string>{"reset node 2", "reset node 3", "pending cleared"}));

    struct CCollector : CLinkedAccountCollector
    {
    } collector;
    CollectLinkedAccountsOfSchedules(collector);
    // One call for each of the two schedules gives 2. The three other nodes have no schedule to
    // call.
    EXPECT_EQ(tree.nodes[0].schedule->collected + tree.nodes[4].schedule->collected, 2);
}

TEST_F(NewClosing, PrepareMovesEmployeesToThePreviousYear)
{
    CCompanyVariables& company = GetReportVariableHost().GetCompanyVariables(false);
    company.women = "4";
    company.men = "7";
    company.womenPrevYear = "1";
    // The current figures must be copied before they are set to \"0\", or the previous year would
    // become \"0\" too. The old previous-year value \"1\" is overwritten by \"4\".
    PrepareNewClosing();
    EXPECT_EQ(company.womenPrevYear, "4");
    EXPECT_EQ(company.menPrevYear, "7");
    EXPECT_EQ(company.women, "0");
    EXPECT_EQ(company.men, "0");
}

TEST_F(NewClosing, ReportNotesRollOnlyOutsideCompanyEdition)
{
    RollReportToNextYear();
    host.companyEdition = true;
    RollReportToNextYear();
    // The log runs over both calls: the first adds the document and the notes, the second, in the
    // company edition, the document alone.
    EXPECT_EQ(tree.log, (std::vector<std::string>{"roll document", "roll notes", "roll document"}));
}

} // namespace
