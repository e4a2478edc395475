// The customer-invoice schedule an import made, opened in the schedule window.

#include "../../pages/schedules/window/WindowTestSupport.h"

#include "LedgerImportTestSupport.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/framework/main/MainSchedule.h"

namespace {

class LedgerImportWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        RegisterMainScheduleType();
        RegisterBalanceSchedules();
        // The schedule types have to be registered before a schedule of that type can be created
        // in the tree.
        auto* main = CreateInTree<CBlk000>(kMainScheduleType, "Kundfordringar");
        // A fatal failure in SetUp makes the test framework skip the test body, so the body can
        // count on this schedule.
        ASSERT_NE(main, nullptr);
        FindScheduleTreeNode(kMainScheduleType, main->GetUniqueId())->AddLinkSlot(110);
        // Runs after the slot is added, so that the reload covers the new slot too.
        ReloadAllScheduleLinks(-1);
    }
};

TEST_F(LedgerImportWindowTest, ImportedCustomerInvoicesShowInTheScheduleWindow)
{
    // Customer invoices are wanted, supplier invoices are not, so supplierList stays empty. The
    // first invoice has 12500 less a payment of 2500, which leaves 10000 open.
    CScriptedFetcher fetcher(true, false, true);
    fetcher.customerList = {Customer(1001, 12500, "ÅKERIET", "1510"), Customer(1002, 3125, "BERGS", "1510"),
                            Customer(1003, 980, "CAFÉ", "1510")};
    fetcher.customerList[1].CustomerText = "Bergs Lädervaror AB";
    fetcher.customerList[0].CustomerText = "Åkeriet i Östersund AB";
    fetcher.customerList[2].CustomerText = "Café Öresund";
    // Partly paid by the closing date: the open amount only.
    fetcher.customerList[0].Payments = {CPayment(CPDate(2013, 11, 15), Money(2500))};
    CString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error)) << error.GetString();
    CBlkData* list = nullptr;
    CTreeNodePtrList& tree = GetScheduleTree();
    // Stops at the first schedule of type 7 that has an object; the cast passes over nodes of
    // other kinds.
    for (CNodeInfo* node = tree.GetFirstNode(); node && !list; node = tree.GetNextNode(node))
        if (auto* schedule = dynamic_cast<CBilageNodeInfo*>(node); schedule && schedule->m_scheduleType == 7)
            list = schedule->GetScheduleObject();
    ASSERT_NE(list, nullptr);
    ShowSchedule(list);
    // The name belongs to the second invoice of the source list, not the first, so a change in how
    // the imported rows are ordered can fail this check.
    EXPECT_EQ(Value(1000), "Bergs Lädervaror AB");
    SaveScreenshot("kundfordringar-import.png");
}

} // namespace
