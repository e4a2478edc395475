#include "FakeMappingServer.h"

#include "mapping/KopplingsTabell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using MappingStore = MappingServerTest;

std::string Bytes(const CString& text) { return std::string(text.GetString(), static_cast<size_t>(text.GetLength())); }

CString Document(const char* accounts)
{
    return CString("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS'>\r\n")
           + accounts + "</Accounts>\r\n</Accounting>\r\n";
}

// A base chart with a second entry for 1510 that must never answer.
const CString kBaseChart = Document(
    "<Account><Id>1510</Id><Name>Kundfordringar</Name><SRU corporation='7251'/><SRU2 corporation='0'/></Account>\r\n"
    "<Account><Id>1930</Id><Name>Företagskonto</Name><SRU corporation='7281'/><SRU2 corporation='7650'/></Account>\r\n"
    "<Account><Id>1510</Id><Name>Andra 1510</Name><SRU corporation='1'/><SRU2 corporation='2'/></Account>\r\n");
const CString kChart = Document("<Account><Id>1010</Id><Name>Kassa</Name></Account>\r\n");
// 151010 twice (the first answers), 2440 without a credit base account and outside the base
// chart, 999 without any base account, 7777 mapped to 1930.
const CString kMapping = Document(
    "<Account><Id>151010</Id><BaseId>1510</BaseId><BaseIdK>1930</BaseIdK><Name>Kunder</Name></Account>\r\n"
    "<Account><Id>151010</Id><BaseId>1930</BaseId><BaseIdK>1510</BaseIdK><Name>Andra kunder</Name></Account>\r\n"
    "<Account><Id>2440</Id><BaseId>2440</BaseId><Name>Leverantörsskulder</Name></Account>\r\n"
    "<Account><Id>999</Id><Name>Utan bas</Name></Account>\r\n"
    "<Account><Id>7777</Id><BaseId>1930</BaseId><BaseIdK>1930</BaseIdK><Name>Bank</Name></Account>\r\n");

class MappingStoreLoaded : public MappingServerTest
{
protected:
    void SetUp() override
    {
        MappingServerTest::SetUp();
        SetData("HämtaBaskonton", kBaseChart);
        SetData("HämtaKontoplan", kChart);
        SetData("KopplaKonton", kMapping);
    }
    void LoadMapping(CKopplingsTabell& store)
    {
        const std::vector<int> accounts{151010, 2440, 999, 7777};
        ASSERT_TRUE(store.LoadKopplaKonto(&accounts));
    }
};

TEST_F(MappingStore, NoLoadMakesNoCallAndFindsNothing)
{
    CKopplingsTabell store(true);
    EXPECT_EQ(m_server.created, 0);
    CKopplingsKontoInfo entry;
    entry.m_Name = "orörd";
    EXPECT_FALSE(store.FindBaseAccount(1510, &entry));
    EXPECT_FALSE(store.GetBaseAccountAt(0, &entry));
    EXPECT_FALSE(store.GetChartAccountAt(0, &entry));
    EXPECT_EQ(Bytes(entry.m_Name), "orörd");
    int code1 = 11, code2 = 22, base = 33, credit = 44;
    CString name = "orörd";
    EXPECT_EQ(store.FindMapping(1510, &code1, &code2, &name), -1);
    EXPECT_FALSE(store.GetMappedBaseAccounts(1510, &base, &credit));
    EXPECT_FALSE(store.GetBaseAccountSru(1510, &code1, &code2));
    EXPECT_EQ(code1 + code2 + base + credit, 11 + 22 + 33 + 44);
    EXPECT_EQ(Bytes(name), "orörd");
    EXPECT_TRUE(store.GetBaseChartLines().empty());
    // The closing model's seam writes its "nothing found" answers.
    const CMappingStore& seam = store;
    seam.FindMapping(1510, base, code1, code2);
    EXPECT_EQ(base, -1);
    EXPECT_EQ(code1 + code2, 0);
    EXPECT_EQ(m_server.created, 0);
}

TEST_F(MappingStoreLoaded, LoadingKeepsDocumentOrderAndAnswersTheFirst)
{
    CKopplingsTabell store;
    EXPECT_EQ(m_server.created, 2);
    CKopplingsKontoInfo entry;
    std::vector<std::string> names;
    for (int i = 0; store.GetBaseAccountAt(i, &entry); ++i)
        names.push_back(Bytes(entry.m_Name));
    EXPECT_EQ(names, (std::vector<std::string>{"Kundfordringar", "Företagskonto", "Andra 1510"}));
    EXPECT_FALSE(store.GetBaseAccountAt(-1, &entry));
    EXPECT_FALSE(store.GetChartAccountAt(-1, &entry));
    EXPECT_FALSE(store.GetBaseAccountAt(0, nullptr));
    ASSERT_TRUE(store.GetChartAccountAt(0, &entry));
    EXPECT_EQ(entry.m_Number, 1010);
    EXPECT_FALSE(store.GetChartAccountAt(1, &entry));

    ASSERT_TRUE(store.FindBaseAccount(1510, &entry));
    EXPECT_EQ(Bytes(entry.m_Name), "Kundfordringar");
    int code1 = 0, code2 = 0;
    ASSERT_TRUE(store.GetBaseAccountSru(1930, &code1, &code2));
    EXPECT_EQ(code1, 7281);
    EXPECT_EQ(code2, 7650);
    const std::vector<CString> lines = store.GetBaseChartLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Bytes(lines[1]), "1930 Företagskonto");
    CBaseChartEntry seam;
    ASSERT_TRUE(store.FindBaseAccount(1510, seam));
    EXPECT_EQ(seam.fieldCode1, 7251);
}

TEST_F(MappingStoreLoaded, AStoreLoadedAtFirstUseAsksTheServerAtItsFirstUseAndOnce)
{
    // Each first use loads the base chart, then the standard chart of the chart type the closing
    // had when the store was made, before it answers; an explicit load or read comes after them.
    using Use = std::function<void(CKopplingsTabell&)>;
    struct Case
    {
        const char* what;
        Use use;
        std::vector<std::string> commands; // the commands the first use sends, in their order
        int baseAccounts;                  // the base chart's entries afterwards
    };
    const std::vector<int> accounts{151010};
    const Case cases[] = {
        {"a lookup", [](CKopplingsTabell& s) { s.FindMapping(1930, nullptr, nullptr, nullptr); },
         {"HämtaBaskonton", "HämtaKontoplan"}, 3},
        {"the closing model's seam", [](CKopplingsTabell& s) { CBaseChartEntry e; static_cast<const CMappingStore&>(s).FindBaseAccount(1510, e); },
         {"HämtaBaskonton", "HämtaKontoplan"}, 3},
        {"a mapping", [&](CKopplingsTabell& s) { s.LoadKopplaKonto(&accounts); },
         {"HämtaBaskonton", "HämtaKontoplan", "KopplaKonton"}, 3},
        {"a read of its own base chart", [](CKopplingsTabell& s) { s.ReadBaseAccountsXml(kChart); },
         {"HämtaBaskonton", "HämtaKontoplan"}, 1},
    };
    for (const Case& c : cases) {
        GetBokfData().m_ChartType = 2;
        const std::unique_ptr<CKopplingsTabell> store = CKopplingsTabell::LoadedAtFirstUse();
        GetBokfData().m_ChartType = 3;
        m_server.requests.clear();
        c.use(*store);
        std::vector<std::string> sent;
        for (const CString& request : m_server.requests)
            sent.push_back(RequestCommand(request));
        EXPECT_EQ(sent, c.commands) << c.what;
        ASSERT_GE(m_server.requests.size(), 2u) << c.what;
        EXPECT_NE(Bytes(m_server.requests[1]).find(">EUBAS<"), std::string::npos) << c.what;
        int count = 0;
        for (CKopplingsKontoInfo entry; store->GetBaseAccountAt(count, &entry);)
            ++count;
        EXPECT_EQ(count, c.baseAccounts) << c.what;
        // Loaded once: what follows sends nothing more.
        const size_t before = m_server.requests.size();
        CKopplingsKontoInfo entry;
        store->GetChartAccountAt(0, &entry);
        store->GetBaseChartLines();
        EXPECT_EQ(m_server.requests.size(), before) << c.what;
    }
    // Made and let go unused, it asks nothing.
    m_server.requests.clear();
    CKopplingsTabell::LoadedAtFirstUse().reset();
    EXPECT_TRUE(m_server.requests.empty());
}

TEST_F(MappingStoreLoaded, MappingLookups)
{
    CKopplingsTabell store;
    LoadMapping(store);

    // Two entries of one account: the first answers.
    int base = 0, credit = 0, code1 = 0, code2 = 0;
    CString name;
    EXPECT_TRUE(store.GetMappedBaseAccounts(151010, &base, &credit));
    EXPECT_EQ(base, 1510);
    EXPECT_EQ(credit, 1930);
    EXPECT_EQ(store.FindMapping(151010, &code1, &code2, &name), 1510);
    EXPECT_EQ(code1, 7251);
    EXPECT_EQ(Bytes(name), "Kunder");
    EXPECT_EQ(store.GetMappedCreditBaseAccount(151010), 1930);

    // A credit base account of -1: both written, false.
    EXPECT_FALSE(store.GetMappedBaseAccounts(2440, &base, &credit));
    EXPECT_EQ(base, 2440);
    EXPECT_EQ(credit, -1);
    EXPECT_EQ(store.GetMappedBaseAccount(2440), -1);

    // A base account outside the base chart: the name is set, the codes stay.
    code1 = 11;
    code2 = 22;
    EXPECT_EQ(store.FindMapping(2440, &code1, &code2, &name), 2440);
    EXPECT_EQ(Bytes(name), "Leverantörsskulder");
    EXPECT_EQ(code1, 11);
    EXPECT_EQ(code2, 22);
    // No base account at all: -1, the name still set.
    EXPECT_EQ(store.FindMapping(999, &code1, &code2, &name), -1);
    EXPECT_EQ(Bytes(name), "Utan bas");

    // The seam's forms write their outputs whatever is found.
    const CMappingStore& seam = store;
    seam.FindMapping(2440, base, code1, code2);
    EXPECT_EQ(base, 2440);
    EXPECT_EQ(code1 + code2, 0);
    EXPECT_FALSE(seam.GetMappedBaseAccounts(4711, base, credit));
    EXPECT_EQ(base + credit, 0);
}

TEST_F(MappingStoreLoaded, AnEmptyAccountListSendsNothingAndEmptiesTheMapping)
{
    CKopplingsTabell store;
    LoadMapping(store);
    const size_t sent = m_server.requests.size();
    const std::vector<int> none;
    EXPECT_FALSE(store.LoadKopplaKonto(&none));
    EXPECT_EQ(m_server.requests.size(), sent);
    EXPECT_EQ(store.GetMappedBaseAccount(151010), -1);
    EXPECT_EQ(store.FindMapping(999, nullptr, nullptr, nullptr), -1);
}

TEST_F(MappingStoreLoaded, AFailedLoadKeepsTheListsButEmptiesTheMapping)
{
    CKopplingsTabell store;
    LoadMapping(store);
    m_server.runResult = E_FAIL;
    EXPECT_FALSE(store.LoadBaseAccounts());
    EXPECT_FALSE(store.LoadKontoplan());
    const std::vector<int> accounts{151010};
    EXPECT_FALSE(store.LoadKopplaKonto(&accounts));
    CKopplingsKontoInfo entry;
    EXPECT_TRUE(store.FindBaseAccount(1930, &entry));
    EXPECT_TRUE(store.GetChartAccountAt(0, &entry));
    EXPECT_EQ(store.GetMappedBaseAccount(151010), -1);

    // A rejected reply likewise leaves the base chart.
    m_server.runResult = S_OK;
    SetReply("HämtaBaskonton", Reply("HämtaBaskonton", "FEL"));
    EXPECT_FALSE(store.LoadBaseAccounts());
    EXPECT_TRUE(store.GetBaseAccountAt(2, &entry));
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(MappingStoreLoaded, GetAccountNameOnTheSharedStore)
{
    auto owned = std::make_unique<CKopplingsTabell>();
    CKopplingsTabell& store = *owned;
    GetBokfData().SetMappingTable(std::move(owned));
    const size_t sent = m_server.requests.size();

    // An account of the chart list: no call.
    EXPECT_EQ(Bytes(store.GetAccountName(1010)), "Kassa");
    EXPECT_EQ(m_server.requests.size(), sent);

    struct Case
    {
        int chartType;
        int account;
        const char* name;
    } cases[] = {
        {2, 1930, "Företagskonto"}, // the number itself in the base chart
        {2, 7777, ""},              // not translated outside BAS95
        {1, 7777, "Företagskonto"}, // BAS95: through the mapping's base account
        {1, 999, ""},               // mapped without a base account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        GetBokfData().m_ChartType = c.chartType;
        const size_t before = m_server.requests.size();
        EXPECT_EQ(Bytes(store.GetAccountName(c.account)), c.name);
        ASSERT_EQ(m_server.requests.size(), before + 1);
        EXPECT_EQ(RequestCommand(m_server.requests.back()), "KopplaKonton");
        EXPECT_NE(Bytes(m_server.requests.back()).find("<Id>" + std::to_string(c.account) + "</Id>"), std::string::npos);
    }
}

} // namespace
