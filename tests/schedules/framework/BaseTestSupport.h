/*
 * Gives every schedule test the same closing and takes it down again, since the chart, tree,
 * schedule collection, host and number settings are all global. CreateInTree builds a schedule the
 * way the program does, from a tree node, and the schedule then reaches the layers above through
 * the recording host. The static helpers turn ledger ties, amounts and difference records into
 * plain maps and strings that a test can compare in one line.
 */
#pragma once

// A chart, a voucher-less closing, two small statement templates, a schedule tree, scripted
// message boxes and a recording host for the tests of the account-detail bases and the
// schedules built on them.

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/Num.h"

#include "TemplateBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

inline CNum2 Amount(double x)
{
    return CNum2(x);
}

// The host answers and records what the schedules ask of the layers above.
class CRecordingScheduleHost : public CScheduleHost
{
public:
    void RenumberSchedules(bool) override { ++renumbered; }
    void RefreshScheduleTree() override { ++treeRefreshed; }
    void ReselectTreeNode() override { ++reselected; }
    // The account is recorded even when tracking is closed; trackingOpen decides only the answer.
    bool SetTrackedAccount(int account) override
    {
        tracked.push_back(account);
        return trackingOpen;
    }
    // The prefill is recorded first, so a test sees it for a cancelled choice too. An empty
    // pickAnswer plays the cancel: the result is false and chosen is left as it was.
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        pickPrefills.push_back(std::string(prefill));
        if (pickAnswer.empty())
            return false;
        chosen = pickAnswer.c_str();
        return true;
    }
    int CreateAccount(const CString&) override { return createAnswer; }
    CWnd* GetMainWindow() override { return mainWindow; }
    // Answers from the real test chart, so a test decides the outcome by adding the account or
    // leaving it out.
    bool AddMissingAccountNumberCheck(CCheckList*, CBlkData2* schedule, int account, int fieldId) override
    {
        calls.push_back("missing " + std::to_string(account) + " " + std::to_string(fieldId));
        (void)schedule;
        return GetKontoHanterare().AccountExists(account);
    }
    // The call is logged in either mode. With balanceFromLedger set, the schedule compares itself
    // with the ledger and passes at a result of zero or below; the difference records are dropped,
    // as only the answer counts here.
    bool AddScheduleBalanceDifferenceCheck(CCheckList*, CBlkData2* schedule) override
    {
        calls.push_back("balance");
        if (!balanceFromLedger || !schedule)
            return true;
        LedgerDifferences records;
        return schedule->CompareWithLedger(records) <= 0;
    }
    // Logged as one string that ends in title, bar and account text, for example "accountbalance
    // 1510 1000.00 5 Spec|1510". The amount is written with a point whatever decimal separator is
    // set.
    bool AddAccountBalanceDifferenceCheck(CCheckList*, int account, const CString& title, int typeIndex,
                                          const CNum2& amount, const CString& accountFieldText) override
    {
        calls.push_back("accountbalance " + std::to_string(account) + " " + std::string(amount.FormatText(0, '.')) +
                        " " + std::to_string(typeIndex) + " " + std::string(title) + "|" +
                        std::string(accountFieldText));
        return true;
    }
    bool AddNegatedAccountBalanceDifferenceCheck(CCheckList*, int account, const CString& title, int typeIndex,
                                                 const CNum2& amount, const CString& accountFieldText) override
    {
        calls.push_back("negatedbalance " + std::to_string(account) + " " + std::string(amount.FormatText(0, '.')) +
                        " " + std::to_string(typeIndex) + " " + std::string(title) + "|" +
                        std::string(accountFieldText));
        return true;
    }
    // The log holds the schedule amount before the ledger amount; if the two are swapped, the
    // recorded string differs.
    bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                                CCheckList*, CBlkData2*) override
    {
        calls.push_back("prevyear " + std::to_string(fieldId) + " " +
                        std::string(scheduleAmount.FormatText(0, '.')) + " " +
                        std::string(ledgerAmount.FormatText(0, '.')));
        return true;
    }

    // Findings go to a list of their own, so their order relative to the entries in calls is not
    // kept.
    void AddScheduleFinding(CCheckList*, const ScheduleFinding& finding) override { findings.push_back(finding); }

    // The balance check answers what the schedule's ledger comparison finds (else always true).
    bool balanceFromLedger = false;
    int renumbered = 0;
    int treeRefreshed = 0;
    int reselected = 0;
    bool trackingOpen = false;
    std::vector<int> tracked;
    std::vector<std::string> pickPrefills;
    // While this is empty, PickAccount behaves as if the user cancelled.
    std::string pickAnswer;
    int createAnswer = 0;
    // Not owned. A test that points it at a local window has to set it back before that window
    // goes away.
    CWnd* mainWindow = nullptr;
    // One entry per check in the order the schedule asked for them, so a test can compare the
    // whole sequence.
    std::vector<std::string> calls;
    std::vector<ScheduleFinding> findings;
};

// The closing's two templates: a balance sheet with an asset-side heading and a liabilities
// heading, and an income statement.
class CTestTemplates
{
public:
    // The context is reset first so that the headings are added to empty templates and not to
    // those of an earlier test.
    CTestTemplates()
    {
        ResetStatementContext();
        CTemplateBuilder b(balance);
        // The last argument marks the asset side. Tests refer to the rows by id: a main schedule
        // on 110 keeps the ledger sign, one on 210 turns it.
        b.Heading(0, 100, "Tillgångar", "", true);
        b.Heading(1, 110, "Kundfordringar", "1510..1519");
        b.Heading(0, 200, "Skulder");
        b.Heading(1, 210, "Skatteskulder", "2440,2510");
        b.Close();
        CTemplateBuilder i(income);
        i.Heading(0, 300, "Intäkter", "3000..3999");
        i.Close();
    }
    ~CTestTemplates() { ResetStatementContext(); }
    // The destructor resets the global statement context, so a copy going out of scope would empty
    // the templates under the original.
    CTestTemplates(const CTestTemplates&) = delete;
    CTestTemplates& operator=(const CTestTemplates&) = delete;

    // Both references are bound before the constructor body runs its reset, so they rely on the
    // two lists staying the same objects through it.
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
};

class CTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    // Section and key are joined with a slash, so "ScrAdj" and "Scale14" are looked up as
    // "ScrAdj/Scale14". A key that was not entered gives the caller's default, as a missing
    // profile entry would.
    CString GetProfileString(const char* section, const char* key, const char* defaultValue) override
    {
        auto it = profile.find(std::string(section) + "/" + key);
        return it == profile.end() ? CString(defaultValue) : CString(it->second.c_str());
    }
    std::map<std::string, std::string> profile;
};

// A clean closing for every test: fiscal year 2013, a small chart, no vouchers, the templates
// and the recording host registered, message boxes scripted.
class BaseScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything global goes back to its defaults before the values of this closing are set;
        // the host is installed only after the reset.
        ResetScheduleContext();
        ResetNumberSettings();
        // Window texts therefore read like "10 500,00", while Text below asks for a point and
        // gives "10500.00".
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        SetScheduleHost(&host);
        CBokfData& data = GetBokfData();
        // The line break is deliberate input: the schedule header must come out on one line, as
        // "Exempel ABFilial".
        data.m_CompanyName = "Exempel AB\r\nFilial";
        data.m_FiscalYearStart = CPDate(2013, 1, 1);
        data.m_PeriodEnd = CPDate(2013, 12, 31);
        data.m_FiscalYearEnd = CPDate(2013, 12, 31);
        data.m_PrevYearStart = CPDate(2012, 1, 1);
        data.m_PrevYearEnd = CPDate(2012, 12, 31);
        data.m_ClosingLocked.SetValue(0);
        AddAccount(1510, 1510, 0, "Kundfordringar");
        // The one account here whose base account is another account: 1520 belongs to 1510.
        AddAccount(1520, 1510, 0, "Växelfordringar");
        AddAccount(1630, 1630, 0, "Skattekonto");
        AddAccount(1930, 1930, 0, "Bank");
        AddAccount(2440, 2440, 0, "Leverantörsskulder");
        AddAccount(3010, 3010, 0, "Försäljning");
        AddAccount(1790, 1790, 0, "Förutbetalda kostnader");
        AddAccount(5010, 5010, 0, "Lokalhyra");
        AddAccount(6110, 6110, 0, "Kontorsmateriel");
    }
    void TearDown() override
    {
        // The schedules go first, while the chart, the link registry and the host that they may
        // still use are in place. The host is a member of the fixture, so the global pointer to it
        // is cleared before the fixture is destroyed.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        GetKontoHanterare().Clear();
        GetKontoHanterare().GetLinkRegistry().Clear();
        SetScheduleHost(nullptr);
        ResetScheduleContext();
        ResetNumberSettings();
    }

    // An account that already exists gets the new name and base accounts. A balance of 0 means
    // that none is assigned, so an earlier balance stays; use SetBalance to store a real zero.
    static CKonto* AddAccount(int number, int base, double balance, const char* name, int creditBase = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_BaseAccount = base;
        account->m_BaseAccountCredit = creditBase;
        account->m_Name = name;
        if (balance != 0)
            account->m_BookBalance = CNum2(balance);
        return account;
    }
    // The account must be in the chart already, since the found pointer is used directly.
    static void SetBalance(int number, double balance)
    {
        GetKontoHanterare().FindAccount(number)->m_BookBalance = CNum2(balance);
    }

    // A schedule of the type in the closing's collection with a tree node, as the tree
    // creates it.
    template <class T = CBlkData2>
    T* CreateInTree(int type, const char* text = "Specifikation", int parentType = -1, int parentNodeId = -1,
                    const char* code = "")
    {
        auto node = std::make_unique<CBilageNodeInfo>(2, text, TREEKIND_DOCUMENT, 0, GetScheduleTree().GetNextId());
        node->m_scheduleType = type;
        node->m_category = NODECAT_SCHEDULE;
        node->m_parentType = parentType;
        node->m_parentNodeId = parentNodeId;
        node->m_typeCode = code;
        // The pointer is taken before the move; the tree owns the node from the next line on, and
        // the node must be in the tree when its schedule is created.
        CBilageNodeInfo* n = node.get();
        GetScheduleTree().Append(std::move(node));
        const int instance = n->CreateScheduleObject();
        EXPECT_GE(instance, 0);
        return dynamic_cast<T*>(GetScheduleCollection().GetBlockInstance(type, instance));
    }

    // The accounts the link registry ties to fields of a schedule, by field id.
    static std::map<int, int> Ties(const CBlkData& schedule)
    {
        std::map<int, int> ties;
        const CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
        for (int i = 0; i < links.GetCount(); ++i) {
            const CDtUnikIdo& link = links.GetLink(i);
            if (link.m_Kind == LINK_ACCOUNT && link.m_BlockTypeIndex == schedule.GetTypeIndex() &&
                link.m_BlockId == schedule.GetUniqueId() && link.m_Account != 0)
                ties[link.m_RowUniqueId] = link.m_Account;
        }
        return ties;
    }

    // Fixed to a decimal point with two decimals, so 1234.5 becomes "1234.50" regardless of the
    // separators in SetUp.
    static std::string Text(const CNum& n) { return std::string(n.FormatText(0, '.')); }
    // "account amount side" per record.
    static std::vector<std::string> Records(const LedgerDifferences& records)
    {
        std::vector<std::string> out;
        for (const LedgerDifference& r : records)
            out.push_back(std::to_string(r.account.GetValue()) + " " + Text(r.amount) + " " + std::to_string(r.side));
        return out;
    }

    // Constructed together with the fixture, so the templates are already filled when SetUp runs,
    // and still alive in TearDown.
    CRecordingScheduleHost host;
    CTestTemplates templates;
    CScriptedMessageBoxes boxes;
};
