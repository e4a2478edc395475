// The ledger import on a closing in memory: a chart, two statement templates and main schedules
// on the rows of 1510 and 2440, with a scripted fetcher and with Pellor's fake kit. The progress
// dialog needs the virtual display.

#include "../../schedules/framework/main/MainScheduleTestSupport.h"
#include "../../platform/os/TempHome.h"

#include "FakePellorKit.h"
#include "LedgerImportTestSupport.h"
#include "integration/ledgerimport/LedgerImport.h"
#include "schedules/framework/ScheduleNodeCreate.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/InvoiceLists.h"
#include "platform/gui/PaintDC.h"
#include "ui/dialogs/AbortDlg.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs whole ledger imports against a closing in memory and reads the result back from the
// schedule tree. A test fills a fetcher with invoices, passes it to Import, then checks the
// schedules found by type, the message boxes shown and the error text. The three flags of the
// scripted fetcher ask for customers, for suppliers, and for the standard accounts instead of the
// invoices' own. The tree, the accounts, the cancel hook and the current progress dialog live
// outside the fixture object, so SetUp and TearDown must put them in order around each test.
class LedgerImportTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        // ASSERT returns from SetUp at once, so without a display neither accounts nor main
        // schedules are made and the test body does not run.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        MainScheduleTest::SetUp();
        RegisterBalanceSchedules();
        // A second account on the base account of 1510. The tests need it to tell "the account of
        // the invoice" (1511) from "the standard account of the row" (1510); 2441 does the same
        // for 2440.
        AddAccount(1511, 1510, 0, "Kundfordringar export");
        AddAccount(2441, 2440, 0, "Leverantörsskulder utland");
        GetKontoHanterare().SortAccounts();
        customerMain = Main({110});
        supplierMain = Main({210}, "Skatteskulder");
    }
    void TearDown() override
    {
        // The hook outlives the test that set it. One test captures the fixture in it, so a hook
        // left in place would be called by a later import with a pointer to a destroyed object.
        SetLedgerImportCancelPointHook(nullptr);
        ResetAbortDlgContext();
        MainScheduleTest::TearDown();
    }

    // The schedules of a type in tree order.
    static std::vector<CInvoiceList*> Schedules(int type)
    {
        // A node is chosen by its schedule type, and the cast to CInvoiceList comes after that. A
        // node of the type with another kind of object would therefore add a null pointer, and the
        // size counts nodes.
        std::vector<CInvoiceList*> found;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (CNodeInfo* node = tree.GetFirstNode(); node; node = tree.GetNextNode(node))
            if (auto* schedule = dynamic_cast<CBilageNodeInfo*>(node); schedule && schedule->m_scheduleType == type)
                found.push_back(dynamic_cast<CInvoiceList*>(schedule->GetScheduleObject()));
        return found;
    }
    static std::string RowName(CInvoiceList* list, int page, int row)
    {
        // Rows are counted from 0 on the page. Invoices start at row 0 on the first page but at
        // row 1 on later ones.
        return std::string(list->Page(page)->name[static_cast<std::size_t>(row)]);
    }
    // The text is copied out whether the import succeeds or fails, so a test can print it in a
    // failed ASSERT. Callers that only need the result leave the pointer null.
    bool Import(CGetInvoicesFromAccounting& fetcher, CString* error = nullptr)
    {
        CString text;
        const bool ok = fetcher.ImportLedgers(text);
        if (error)
            *error = text;
        return ok;
    }

    // Set by SetUp and never deleted by the fixture. The tests use it as the expected parent, or
    // to hang a schedule of their own under it.
    CBlk000* customerMain = nullptr;
    CBlk000* supplierMain = nullptr;
};

// ---- Where the invoices go ------------------------------------------------------------------

TEST_F(LedgerImportTest, StandardAccountsPutEveryCustomerInvoiceUnderTheRowOf1510)
{
    // 1510 is the first account mapped to base account 1510, whatever the invoice's account.
    CScriptedFetcher fetcher(true, false, true);
    // The arguments are number, amount, key and account. The input order 2, 1, 3 must come out as
    // 1, 3, 2: "alfa" and "Alfa" are equal keys, so the number decides between them, and BETA
    // comes last. The accounts 1900, 1511 and 9999 must have no effect.
    fetcher.customerList = {Customer(2, 100, "BETA", "1900"), Customer(1, 50, "alfa", "1511"),
                            Customer(3, 70, "Alfa", "9999")};
    CString error;
    ASSERT_TRUE(Import(fetcher, &error)) << error.GetString();
    const std::vector<CInvoiceList*> lists = Schedules(kCustomerLedgerScheduleType);
    ASSERT_EQ(lists.size(), 1u);
    CInvoiceList* list = lists[0];
    EXPECT_EQ(list->GetAccount(), 1510);
    EXPECT_EQ(std::string(list->GetName()), "Kundfordringar m momsspec");
    // Sorted by key without regard to case, then number.
    EXPECT_EQ(RowName(list, 0, 0), "Kund alfa");
    EXPECT_EQ(std::string(list->Page(0)->number[0]), "1");
    EXPECT_EQ(std::string(list->Page(0)->number[1]), "3");
    EXPECT_EQ(RowName(list, 0, 2), "Kund BETA");
    EXPECT_TRUE(list->IsImported());
    // Nothing paid: the split is shown.
    EXPECT_EQ(list->Page(0)->net[0], Money(40));
    EXPECT_EQ(list->Page(0)->vat[0], Money(10));
    EXPECT_EQ(list->Page(0)->gross[0], Money(50));
    // The sum of all three invoices: 50 + 70 + 100 = 220.
    EXPECT_EQ(list->Page(0)->grossTotal, Money(220));
    EXPECT_EQ(std::string(list->Page(0)->importNote),
              "Bilagan är uppdaterad från Tovra Pellor/Morvel");
    // Under the main schedule of the row.
    CBilageNodeInfo* node = FindScheduleTreeNode(kCustomerLedgerScheduleType, list->GetUniqueId());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_parentNodeId, customerMain->GetUniqueId());
    EXPECT_EQ(std::string(node->m_typeCode.GetString()), "006");
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, "Import från Tovra Pellor klar");
    // One renumbering for the whole import, not one for each invoice.
    EXPECT_EQ(mainHost.renumbered, 1);
}

TEST_F(LedgerImportTest, OwnAccountsGiveOneScheduleEachInFirstOccurrenceOrder)
{
    CScriptedFetcher fetcher(true, false, false);
    // 1511 comes first, so its schedule must come first although 1510 is the lower number. The
    // keys A, B, C are already in sorted order, so sorting the invoices does not change which
    // account is met first.
    fetcher.customerList = {Customer(1, 100, "A", "1511"), Customer(2, 100, "B", "1510"),
                            Customer(3, 100, "C", "1511")};
    ASSERT_TRUE(Import(fetcher));
    const std::vector<CInvoiceList*> lists = Schedules(kCustomerLedgerScheduleType);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->GetAccount(), 1511);
    EXPECT_EQ(RowName(lists[0], 0, 1), "Kund C");
    EXPECT_EQ(lists[1]->GetAccount(), 1510);
    EXPECT_EQ(RowName(lists[1], 0, 0), "Kund B");
    // With own accounts the closing message names Morvel; with standard accounts, as in the test
    // above, it names Pellor.
    EXPECT_EQ(boxes.Shown().back().text, "Import från Tovra Morvel klar");
}

TEST_F(LedgerImportTest, RowsFillThePagesAndSkipRowZeroOfLaterPages)
{
    CScriptedFetcher fetcher(true, false, true);
    // All keys are equal, so the number alone gives the order, and it must be compared as a
    // number: as text, 10 would come before 2 and row 34 would not hold 35.
    for (int i = 1; i <= 37; ++i)
        fetcher.customerList.push_back(Customer(i, 10, "K"));
    ASSERT_TRUE(Import(fetcher));
    CInvoiceList* list = Schedules(kCustomerLedgerScheduleType).at(0);
    ASSERT_EQ(list->GetPageCount(), 2);
    // The first page takes 35 invoices in rows 0 to 34. Invoice 36 then goes to row 1 of the next
    // page and 37 to row 2.
    EXPECT_EQ(std::string(list->Page(0)->number[34]), "35");
    EXPECT_EQ(std::string(list->Page(1)->number[1]), "36");
    EXPECT_EQ(std::string(list->Page(1)->number[2]), "37");
    // The total covers the whole list, 37 * 10 = 370, though only two invoices worth 20 stand on
    // this page.
    EXPECT_EQ(list->Page(1)->grossTotal, Money(370));
    // The header is on every page.
    EXPECT_EQ(list->Page(1)->m_account.GetValue(), 1510);
}

TEST_F(LedgerImportTest, PartlyPaidInvoiceHasNoSplitAndPaidInvoicesNoRow)
{
    CScriptedFetcher fetcher(true, false, true);
    CCustomerInvoice part = Customer(1, 100, "A");
    // 100 - 30 leaves 70 open. The split belongs to the full amount, so net and VAT are left empty
    // and only the gross shows the rest.
    part.AddPayment(CPDate(2013, 7, 1), Money(30));
    CCustomerInvoice paid = Customer(2, 100, "B");
    paid.AddPayment(CPDate(2013, 7, 1), Money(100));
    CCustomerInvoice later = Customer(3, 100, "C");
    // Nothing is paid on this one, yet it gets no row: the date in 2014 alone keeps it out.
    later.InvoiceDate = CPDate(2014, 1, 2);
    fetcher.customerList = {part, paid, later};
    fetcher.customerList[0].Payments = part.Payments;
    fetcher.customerList[1].Payments = paid.Payments;
    ASSERT_TRUE(Import(fetcher));
    CInvoiceList* list = Schedules(kCustomerLedgerScheduleType).at(0);
    EXPECT_EQ(RowName(list, 0, 0), "Kund A");
    EXPECT_TRUE(list->Page(0)->net[0].IsEmpty());
    EXPECT_TRUE(list->Page(0)->vat[0].IsEmpty());
    EXPECT_EQ(list->Page(0)->gross[0], Money(70));
    // An empty second row shows that neither the paid invoice nor the later one was added.
    EXPECT_TRUE(RowName(list, 0, 1).empty());
}

TEST_F(LedgerImportTest, SupplierRowsSplitIntoVatRoundingAndNet)
{
    struct Case
    {
        const char* text;
        char type;
        const char* column; // "net", "vat", "rounding" or "none"
    };
    // Type M goes to VAT and type K to net, except that a K row named "Öresutjämning", in either
    // case, goes to rounding. A longer text that merely starts with that word stays net, while
    // "Öres*" counts as rounding. An S row fills none of the three columns.
    const Case cases[] = {
        {"Varor", 'K', "net"},          {"Moms", 'M', "vat"},
        {"Öresutjämning", 'K', "rounding"}, {"öresutjämning", 'K', "rounding"},
        {"Öresutjämning extra", 'K', "net"}, {"Öres*", 'K', "rounding"},
        {"Skuld", 'S', "none"},         {"", 'K', "net"},
    };
    CScriptedFetcher fetcher(false, true, true);
    int number = 1;
    for (const Case& c : cases) {
        // Numbers rise with the cases, so case i ends up on row i and the loop below can use one
        // index for both.
        CSupplierInvoice invoice = Supplier(number++, 10);
        invoice.Rows = {Row(10, c.text, c.type)};
        fetcher.supplierList.push_back(invoice);
    }
    ASSERT_TRUE(Import(fetcher));
    CInvoiceList* list = Schedules(kSupplierLedgerScheduleType).at(0);
    EXPECT_EQ(list->GetAccount(), 2440);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Made a std::string because == on two char pointers would compare addresses, not text.
        const std::string column = cases[i].column;
        CInvoicePage* page = list->Page(0);
        // Compares two truth values, so each check also fails when the amount turns up in a column
        // where it does not belong.
        EXPECT_EQ(page->net[i] == Money(10), column == "net") << cases[i].text;
        EXPECT_EQ(page->vat[i] == Money(10), column == "vat") << cases[i].text;
        EXPECT_EQ(page->rounding[i] == Money(10), column == "rounding") << cases[i].text;
        EXPECT_EQ(page->gross[i], Money(10)) << cases[i].text;
    }
}

TEST_F(LedgerImportTest, OwnAccountsDropASupplierSplitThatDoesNotAddUp)
{
    CScriptedFetcher fetcher(false, true, false);
    CSupplierInvoice even = Supplier(1, 125);
    // 100 + 25 equals the invoice's 125, so the split is kept. The next invoice has rows for only
    // 100 of 125: its net and VAT are left empty and the gross of 125 remains.
    even.Rows = {Row(100, "Varor"), Row(25, "Moms", 'M')};
    CSupplierInvoice odd = Supplier(2, 125);
    odd.Rows = {Row(100, "Varor")};
    fetcher.supplierList = {even, odd};
    ASSERT_TRUE(Import(fetcher));
    CInvoiceList* list = Schedules(kSupplierLedgerScheduleType).at(0);
    EXPECT_EQ(list->Page(0)->net[0], Money(100));
    EXPECT_EQ(list->Page(0)->vat[0], Money(25));
    EXPECT_TRUE(list->Page(0)->net[1].IsEmpty());
    EXPECT_TRUE(list->Page(0)->vat[1].IsEmpty());
    EXPECT_EQ(list->Page(0)->gross[1], Money(125));
}

TEST_F(LedgerImportTest, AccountWithoutMainScheduleWarnsAndTheOthersGoOn)
{
    CScriptedFetcher fetcher(true, false, false);
    // The account exists in the chart but no main schedule has its row, so its invoices have
    // nowhere to go. The import still returns true and places the invoice on 1510.
    AddAccount(1790, 1790, 0, "Förutbetalda kostnader");
    fetcher.customerList = {Customer(1, 100, "A", "1790"), Customer(2, 100, "B", "1510")};
    ASSERT_TRUE(Import(fetcher));
    EXPECT_EQ(Schedules(kCustomerLedgerScheduleType).size(), 1u);
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Konto 1790 fanns inte på någon huvudbilaga.");
}

// ---- Replacing the earlier import -------------------------------------------------------------

TEST_F(LedgerImportTest, ImportWithoutOpenInvoicesRemovesTheEarlierSchedulesOnly)
{
    CScriptedFetcher first(true, true, true);
    first.customerList = {Customer(1, 100)};
    first.supplierList = {Supplier(1, 100)};
    ASSERT_TRUE(Import(first));
    // A schedule the user made himself stays.
    CBlkData* own = CreateScheduleNode("Egen", "006", kCustomerLedgerScheduleType,
                                             FindScheduleTreeNode(kMainScheduleType, customerMain->GetUniqueId()));
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(Schedules(kCustomerLedgerScheduleType).size(), 2u);

    CScriptedFetcher second(true, false, true);
    // Amount 0 means nothing is open. No new schedule is made, but the earlier imported one must
    // still go.
    second.customerList = {Customer(2, 0)};
    ASSERT_TRUE(Import(second));
    const std::vector<CInvoiceList*> lists = Schedules(kCustomerLedgerScheduleType);
    ASSERT_EQ(lists.size(), 1u);
    // Compares pointers: the very same object must remain, not a copy with equal contents.
    EXPECT_EQ(lists[0], own);
    // The supplier schedule was not asked for and stays.
    EXPECT_EQ(Schedules(kSupplierLedgerScheduleType).size(), 1u);
}

TEST_F(LedgerImportTest, CancelAtEveryPointKeepsTheEarlierImport)
{
    CScriptedFetcher first(true, true, true);
    first.customerList = {Customer(1, 100)};
    first.supplierList = {Supplier(1, 100)};
    ASSERT_TRUE(Import(first));
    CInvoiceList* earlierCustomers = Schedules(kCustomerLedgerScheduleType).at(0);
    CInvoiceList* earlierSuppliers = Schedules(kSupplierLedgerScheduleType).at(0);
    // The import reports numbered points where it can be cancelled. Each round presses Cancel at
    // one of them, with new invoices that must leave no trace.
    for (int at = 1; at <= 5; ++at) {
        // The number is captured by value because the hook is stored and called later, from inside
        // the import.
        SetLedgerImportCancelPointHook([at](int point) {
            if (point == at)
                if (CAbortDlg* dialog = GetCurrentAbortDlg())
                    dialog->OnCancel();
        });
        CScriptedFetcher again(true, true, true);
        again.customerList = {Customer(5, 500)};
        again.supplierList = {Supplier(5, 500)};
        CString error;
        EXPECT_FALSE(Import(again, &error)) << at;
        EXPECT_EQ(error, "Hämtningen avbröts.") << at;
        // The same objects must still be in the tree, so the import may not remove the earlier
        // schedules before the last cancel point is passed.
        EXPECT_EQ(Schedules(kCustomerLedgerScheduleType), std::vector<CInvoiceList*>{earlierCustomers}) << at;
        EXPECT_EQ(Schedules(kSupplierLedgerScheduleType), std::vector<CInvoiceList*>{earlierSuppliers}) << at;
        EXPECT_EQ(GetCurrentAbortDlg(), nullptr) << at;
    }
}

TEST_F(LedgerImportTest, FailedFetchesGiveTheirTexts)
{
    struct Case
    {
        bool failCustomers, failSuppliers;
        const char* openError;
        const char* expected;
        // The steps the fetcher was asked for, in order. A failed step must be the last: when
        // customers fail, suppliers are not fetched, and when opening fails, nothing is. Both
        // fetch failures share one text, so this list is what tells them apart.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, false, "",
         "Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till.", {"open", "customers"}},
        {false, true, "",
         "Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till.",
         {"open", "customers", "suppliers"}},
        {false, false, "Importen från Tovra Morvel avbröts", "Importen från Tovra Morvel avbröts", {"open"}},
    };
    for (const Case& c : cases) {
        CScriptedFetcher fetcher(true, true, true);
        fetcher.customerList = {Customer(1, 100)};
        fetcher.failCustomers = c.failCustomers;
        fetcher.failSuppliers = c.failSuppliers;
        fetcher.openError = c.openError;
        CString error;
        EXPECT_FALSE(Import(fetcher, &error));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(fetcher.calls, c.calls);
        // Holds also when the customers were read and only the suppliers failed: schedules are not
        // written until both fetches have succeeded.
        EXPECT_TRUE(Schedules(kCustomerLedgerScheduleType).empty());
    }
}

// ---- Pellor ---------------------------------------------------------------------------------

class PellorLedgerImportTest : public LedgerImportTest
{
protected:
    void SetUp() override
    {
        // The order matters: home.Path needs the temporary home, the fake installation is built in
        // a folder under it, and the API context is reset only when the location points there.
        LedgerImportTest::SetUp();
        home.SetUp();
        kitFolder = Utf8ToAnsi(home.Path("gemensamt"));
        installation = std::make_unique<CFakePellorInstallation>(kitFolder);
        location.commonFiles = kitFolder;
        ResetPellinApiContext();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the installation goes before the home that holds its folder. The
        // reset does no harm if the test has already removed the installation.
        installation.reset();
        home.TearDown();
        LedgerImportTest::TearDown();
    }
    // Lets a test fixture be used as a member. TestBody is pure virtual in googletest, so it needs
    // a body before an object can be made, and the using lines open the inherited members to the
    // outer class.
    struct Home : TempHomeTest
    {
        void TestBody() override {}
        using TempHomeTest::Path;
        using TempHomeTest::SetUp;
        using TempHomeTest::TearDown;
    } home;
    CString kitFolder;
    CFakePellorKitLocation location;
    // A pointer because the folder is not known until SetUp, and because a test can remove the kit
    // by resetting it.
    std::unique_ptr<CFakePellorInstallation> installation;
};

TEST_F(PellorLedgerImportTest, InvoicesOfTheKitBecomeRowsAndTheProgressIsShown)
{
    CFakePellorKit& kit = installation->kit();
    // Invoice n has 25n and 100n as its parts and 125n as its total, so the third is 75 + 300 =
    // 375.
    for (int n = 1; n <= 3; ++n)
        kit.AddRecord(PLK_TABLE_CUSTOMER_INVOICES)
            .Double(0, n)
            .Text(14, "KUND" + std::to_string(n))
            .Text(15, "Kund nummer " + std::to_string(n))
            .Date(8, 2013, 11, n)
            .Flag(6, true)
            .Double(3, 1)
            .Flag(7, false)
            .Double(99, 25 * n)
            .Double(98, 100 * n)
            .Double(60, 0)
            .Double(96, 0)
            .Double(61, 125 * n)
            .Text(13, "F")
            .Double(35, 1)
            .Double(36, 1);
    // Pays 50 on invoice 2, which leaves 250 - 50 = 200 open and so hides its split. Invoices 1
    // and 3 stay unpaid and keep theirs.
    kit.AddRecord(PLK_TABLE_CUSTOMER_PAYMENTS).Double(1, 2).Date(2, 2013, 12, 1).Double(8, 50).Flag(24, false).Double(15, 1);
    CGetInvoicesFromPellin fetcher(Utf8ToAnsi(home.Path("bolag")), true, true);
    SetLedgerImportCancelPointHook([this](int point) {
        if (point != 1)
            return;
        CAbortDlg* dialog = GetCurrentAbortDlg();
        // Inside the hook ASSERT leaves only the lambda; the import runs on and the test is marked
        // as failed.
        ASSERT_NE(dialog, nullptr);
        CString text;
        dialog->GetDlgItem(kAbortStatusId)->GetWindowText(text);
        EXPECT_EQ(text, "Hämtar kund- och levreskontra från\nTovra Pellor ...");
        // Both lines have room: the status text grew by a line.
        CWnd* status = dialog->GetDlgItem(kAbortStatusId);
        CRect rect;
        status->GetClientRect(&rect);
        CRect line(0, 0, 0, 0);
        {
            CClientDC dc(status);
            // The line must be measured in the control's own font, as a new device context has
            // another one selected. The old font is put back before the context is released at the
            // end of the block.
            CFont* old = dc.SelectObject(status->GetFont());
            // DT_CALCRECT only computes the rectangle and draws nothing. 16 is the length of the
            // text and must follow it if it changes.
            dc.DrawText("Tovra Pellor ...", 16, &line, DT_CALCRECT | DT_SINGLELINE);
            dc.SelectObject(old);
        }
        EXPECT_GE(rect.Height(), 2 * line.Height());
        EXPECT_TRUE(CDialogDriver(*dialog).SaveScreenshot("reskontra-hamtar.png"));
    });
    CString error;
    ASSERT_TRUE(Import(fetcher, &error)) << error.GetString();
    CInvoiceList* list = Schedules(kCustomerLedgerScheduleType).at(0);
    EXPECT_EQ(RowName(list, 0, 0), "Kund nummer 1");
    EXPECT_EQ(list->Page(0)->gross[1], Money(200));
    EXPECT_TRUE(list->Page(0)->net[1].IsEmpty());
    EXPECT_EQ(list->Page(0)->net[2], Money(300));
    // No supplier invoice was open: no supplier schedule.
    EXPECT_TRUE(Schedules(kSupplierLedgerScheduleType).empty());
    // Kept open between the reads, closed with the fetcher.
    EXPECT_EQ(kit.Count("PlkOpenEx"), 1);
}

TEST_F(PellorLedgerImportTest, WithoutTheKitTheFetchFailsWithTheGenericText)
{
    // Takes the kit away after SetUp has run, so the location still names the folder. The import
    // must then return false with the text of a failed fetch.
    installation.reset();
    CGetInvoicesFromPellin fetcher(Utf8ToAnsi(home.Path("bolag")), true, true);
    CString error;
    EXPECT_FALSE(Import(fetcher, &error));
    EXPECT_EQ(error, "Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till.");
}

} // namespace
