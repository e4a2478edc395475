// The ledger command 33153 with Pellor as the closing's program, from the main window's command
// through the service the accounting links register down to Pellor's fake kit, on a closing in
// memory with main schedules on the rows of 1510 and 2440. The ledger choice and the progress
// dialog need the virtual display.

#include "../../schedules/framework/main/MainScheduleTestSupport.h"
#include "../../platform/os/TempHome.h"

#include "FakePellorKit.h"
#include "IntegrationFakes.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "sie/accounting/AccountingLinks.h"
#include "integration/ledgerimport/LedgerImport.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "integration/pellor/PellorLocate.h"
#include "mainwindow/ImportExportCommands.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/framework/ScheduleNodeCreate.h"
#include "system/Version.h"
#include "ui/dialogs/AbortDlg.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kVersionMessage =
    "Funktionen kund- och levreskontra från Tovra Pellor kräver version 4.4 eller senare av Tovra Pellor.";
const char* const kVariantMessage =
    "Funktionen import av kund- och levreskontra från Tovra Pellor stöds inte av Tovra Pellor 200.";

// Joins a closing in memory, with main schedules for customers and suppliers, to a faked
// installation: a program file, a company folder and a kit that answers from records the tests
// add. The tests run the registered command and then look at the schedule tree, the message boxes
// and the kit's log.
class PellorLedgerImportCommandTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        // Checked before anything else is built, since the ledger choice and the progress dialog
        // are real windows.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        MainScheduleTest::SetUp();
        home.SetUp();
        RegisterBalanceSchedules();
        // A second supplier account beside 2440. The chart is sorted again after it is added and
        // before the main schedules are made.
        AddAccount(2441, 2440, 0, "Leverantörsskulder utland");
        GetKontoHanterare().SortAccounts();
        customerMain = Main({110});
        supplierMain = Main({210}, "Skatteskulder");

        // Pellor installed: its program file, a company folder and the kit in the common folder.
        const CString kitFolder = Utf8ToAnsi(home.Path("gemensamt"));
        // The fake kit is installed in the same folder that the next line gives as the common
        // folder, so the search for the kit finds it.
        installation = std::make_unique<CFakePellorInstallation>(kitFolder);
        location.commonFiles = kitFolder;
        ResetPellinApiContext();
        programPath = Utf8ToAnsi(home.Path("pellor/tovrapelr.exe"));
        ASSERT_TRUE(WriteFakeFile(programPath));
        companyFolder = Utf8ToAnsi(home.Path("bolag"));
        ASSERT_TRUE(WriteFakeFile(companyFolder + "/bolag.dat"));
        pellor.installed = true;
        pellor.programPath = programPath;
        // Answers only for this program's path and for FileVersion. Any other question gets an
        // empty text, which counts as too old, so asking about the wrong file cannot pass. The
        // version is read from the member at each call, and a test may change it between commands.
        SetFileVersionForTesting([this](const char* path, const char* name) {
            return std::string(path) == std::string(programPath) && std::string(name) == "FileVersion"
                       ? CString(version.c_str())
                       : CString();
        });
        // Started by the launcher: the program and the company come from its start data.
        CPellorStartData start;
        start.clientManagerMode = false;
        start.programPath = programPath;
        start.companyFolder = companyFolder;
        start.launcherName = "Byrå";
        SetPellorStartDataForTesting(&start);
        GetBokfData().m_BookkeepingProduct.SetValue(1);

        // The registry is emptied first, then the links register their service and the main window
        // its commands, so the command found later comes from this SetUp.
        GetStartupRegistry().Reset();
        RegisterAccountingLinks();
        RegisterImportExportCommands();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        SetPellorStartDataForTesting(nullptr);
        // The installed function holds a pointer to this fixture, so it has to be removed before
        // the fixture is gone.
        SetFileVersionForTesting(nullptr);
        SetAccountingLinkServices(nullptr);
        GetStartupRegistry().Reset();
        installation.reset();
        ResetPellinApiContext();
        ResetAbortDlgContext();
        home.TearDown();
        MainScheduleTest::TearDown();
    }

    void RunLedgerCommand()
    {
        const auto* handler = GetStartupRegistry().FindCommand(33153);
        ASSERT_NE(handler, nullptr);
        (*handler)();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : boxes.Shown())
            texts.emplace_back(request.text.GetString());
        return texts;
    }
    // Walks the whole tree and collects the schedules of one type in tree order. The type must be
    // one whose schedule is an invoice list; for another the cast would put a null pointer in the
    // result. The pointers belong to the schedules in the tree, not to the caller.
    static std::vector<CInvoiceList*> Schedules(int type)
    {
        std::vector<CInvoiceList*> found;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (CNodeInfo* node = tree.GetFirstNode(); node; node = tree.GetNextNode(node))
            if (auto* schedule = dynamic_cast<CBilageNodeInfo*>(node); schedule && schedule->m_scheduleType == type)
                found.push_back(dynamic_cast<CInvoiceList*>(schedule->GetScheduleObject()));
        return found;
    }
    // Looks only at the first page, so the row must be one that this page holds.
    static std::string RowName(CInvoiceList* list, int row)
    {
        return std::string(list->Page(0)->name[static_cast<std::size_t>(row)]);
    }
    // Builds the amount with AssignDouble so that it can be compared with a schedule's amount as a
    // CNum2, not as a floating-point number.
    static CNum2 Money(double value)
    {
        CNum2 amount;
        amount.AssignDouble(value);
        return amount;
    }

    // One open customer and one open supplier invoice, nothing paid.
    void AddInvoices()
    {
        CFakePellorKit& kit = installation->kit();
        // The import should turn this record into one row with the number 17, the customer's name
        // from field 15 and a gross amount of 1250, the value of field 61.
        kit.AddRecord(PLK_TABLE_CUSTOMER_INVOICES)
            .Double(0, 17)
            .Text(14, "KUND1")
            .Text(15, "Nord Bygg AB")
            .Date(8, 2013, 11, 5)
            .Flag(6, true)
            .Double(3, 1)
            .Flag(7, false)
            .Double(99, 250)
            .Double(98, 1000)
            .Double(60, 0)
            .Double(96, 0)
            .Double(61, 1250)
            .Text(13, "F")
            .Double(35, 1)
            .Double(36, 1);
        // The supplier table numbers its fields differently: here the name is in field 2 and the
        // amount of 500 in field 13. The row should come back with the number 42.
        kit.AddRecord(PLK_TABLE_SUPPLIER_INVOICES)
            .Double(0, 42)
            .Text(1, "LEV1")
            .Text(2, "Syd Trä AB")
            .Text(6, "extra")
            .Date(8, 2013, 11, 20)
            .Flag(19, true)
            .Text(12, "F")
            .Double(23, 1)
            .Flag(20, false)
            .Double(13, 500)
            .Double(11, 1)
            .Double(27, 1)
            .Double(37, 0);
    }
    // Answers the ledger choice of dialog 299 with both ledgers checked.
    void ChooseBothLedgers()
    {
        // Must be queued before the command runs. The script is called after this method has
        // returned, so it stores the title in a member and not in a local variable.
        QueueModalScript([this](CDialog& d) {
            d.GetWindowText(choiceTitle);
            CDialogDriver(d).Click(1000);
        });
    }

    // A fixture already derived from one test class needs the temporary home as a member. The
    // empty TestBody makes the class possible to create, and the using lines make the inherited
    // members callable from outside. SetUp and TearDown are then called by hand, since googletest
    // does not know of this object.
    struct Home : TempHomeTest
    {
        void TestBody() override {}
        using TempHomeTest::Path;
        using TempHomeTest::SetUp;
        using TempHomeTest::TearDown;
    } home;
    CFakePellorKitLocation location;
    std::unique_ptr<CFakePellorInstallation> installation;
    CFakePellorPort pellor;
    CString programPath;
    CString companyFolder;
    // The lowest version used here that passes the rule, so a test that says nothing about the
    // version gets as far as the ledger choice.
    std::string version = "4.4.0";
    CString choiceTitle;
    CBlk000* customerMain = nullptr;
    CBlk000* supplierMain = nullptr;
};

TEST_F(PellorLedgerImportCommandTest, BothLedgersOfPellor44BecomeScheduleRowsUnderTheirMainSchedules)
{
    // The records and the answer must both be in place first, because the command runs the choice,
    // the reading and the import in one call.
    AddInvoices();
    ChooseBothLedgers();
    RunLedgerCommand();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(std::string(choiceTitle), "Import från Tovra Pellor/Morvel");

    // The kit was opened on the launcher's company.
    CFakePellorKit& kit = installation->kit();
    // How many times the kit is opened is left free; what matters is that at least one opening in
    // the log names the company folder, which the search below looks for.
    EXPECT_GE(kit.Count("PlkOpenEx"), 1);
    EXPECT_NE(kit.log.end(), std::find_if(kit.log.begin(), kit.log.end(), [](const std::string& line) {
                  return line.rfind("PlkOpenEx", 0) == 0 && line.find("bolag") != std::string::npos;
              }));

    const std::vector<CInvoiceList*> customers = Schedules(kCustomerLedgerScheduleType);
    // One invoice gives one schedule. The assertion also protects the lines below, which use the
    // first element.
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(customers[0]->GetAccount(), 1510);
    EXPECT_EQ(RowName(customers[0], 0), "Nord Bygg AB");
    EXPECT_EQ(std::string(customers[0]->Page(0)->number[0]), "17");
    EXPECT_EQ(customers[0]->Page(0)->gross[0], Money(1250));
    EXPECT_TRUE(customers[0]->IsImported());
    // Looks the schedule up again through the tree by its type and id, to show that it hangs under
    // the customers' main schedule and was not just created.
    CBilageNodeInfo* customerNode = FindScheduleTreeNode(kCustomerLedgerScheduleType, customers[0]->GetUniqueId());
    ASSERT_NE(customerNode, nullptr);
    EXPECT_EQ(customerNode->m_parentNodeId, customerMain->GetUniqueId());

    const std::vector<CInvoiceList*> suppliers = Schedules(kSupplierLedgerScheduleType);
    ASSERT_EQ(suppliers.size(), 1u);
    // The invoice lands on 2440 although the chart also has 2441.
    EXPECT_EQ(suppliers[0]->GetAccount(), 2440);
    EXPECT_EQ(RowName(suppliers[0], 0), "Syd Trä AB");
    EXPECT_EQ(std::string(suppliers[0]->Page(0)->number[0]), "42");
    EXPECT_EQ(suppliers[0]->Page(0)->gross[0], Money(500));
    EXPECT_TRUE(suppliers[0]->IsImported());
    CBilageNodeInfo* supplierNode = FindScheduleTreeNode(kSupplierLedgerScheduleType, suppliers[0]->GetUniqueId());
    ASSERT_NE(supplierNode, nullptr);
    EXPECT_EQ(supplierNode->m_parentNodeId, supplierMain->GetUniqueId());

    // The whole list is compared, so a warning along the way would fail the test even if the
    // import ended well.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Import från Tovra Pellor klar"});
    EXPECT_EQ(kit.liveHandles(), 0) << "every data handle of the reads was given back";
}

TEST_F(PellorLedgerImportCommandTest, APellorTooOldOrOfTheWrongVariantGetsItsMessageAndNoFetch)
{
    struct Case
    {
        const char* version;
        std::int32_t variant;
        const char* message;
    };
    // In "3.10" the first part decides: 3 is below 4, and the larger 10 after the point does not
    // help. The empty text stands for a program that tells no version. The last case has an
    // accepted version, so only its variant can stop it.
    const Case cases[] = {
        {"4.3.9", 1, kVersionMessage},
        {"3.10", 1, kVersionMessage},
        {"", 1, kVersionMessage},
        {"4.4.0", 5, kVariantMessage},
    };
    // There are invoices to fetch, so the empty schedules at the end of each case come from the
    // refusal and not from a lack of data.
    AddInvoices();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " variant " + std::to_string(c.variant));
        version = c.version;
        installation->kit().variant = c.variant;
        // The log is cleared for each case so that the count of data reads below covers this
        // command alone.
        installation->kit().log.clear();
        const std::size_t before = boxes.Shown().size();
        RunLedgerCommand();
        // No answer was queued, so a ledger choice that opened in spite of the refusal would show
        // up in this count.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << "no ledger choice";
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        EXPECT_EQ(std::string(boxes.Shown().back().text.GetString()), c.message);
        // The command must stop before it asks the kit for any data, not merely discard what it
        // has read.
        EXPECT_EQ(installation->kit().Count("PlkCreateData"), 0) << "nothing read";
        EXPECT_TRUE(Schedules(kCustomerLedgerScheduleType).empty());
        EXPECT_TRUE(Schedules(kSupplierLedgerScheduleType).empty());
    }
}

} // namespace
