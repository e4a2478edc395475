// The charts of accounts the program ships in its template folder: the base chart with the
// field codes of every company form, the standard chart and the two older charts that map onto
// it. They are read here as the program reads them, installed and through the list readers.
#include "mapping/fieldcodes/FieldCodeTables.h"
#include "mapping/ChartXml.h"

#include "data/DataHost.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/OrgNo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 0;
};

// The template folder of the build tree, found as the program finds it.
class CTemplateApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override
    {
        const std::string mall = ARDENO_MALL;
        return CString(mall.substr(0, mall.find_last_of('/')).c_str());
    }
};

const char* const kFiles[] = {"baskontoplan.xml", "kontoplan_eubas.xml", "kontoplan_bas95.xml", "kontoplan_ne2007.xml"};

// Base accounts the program itself names: the ledger import's customer and supplier accounts,
// the bank account of the create-account dialog, the building accounts of the depreciation
// schedule, the tax allocation reserves, the accumulated excess depreciation, the short-term
// investment valuation account of the schedule sums, the accounts the chart keeps in any case
// and the result accounts.
std::vector<int> ProgramBaseAccounts()
{
    std::vector<int> accounts = {1110, 1111, 1112, 1510, 1688, 1689, 1869, 1930, 2150, 2253, 2440, 2514,
                                 2741, 2749, 2943, 2944, 2951, 2959, 7532, 7550, 7570, 7571, 7572, 8990, 8999};
    for (int reserve = 2110; reserve <= 2129; ++reserve)
        accounts.push_back(reserve);
    return accounts;
}

// The accounts of the simulation company: its chart and every account its vouchers post to.
std::vector<int> SimulationAccounts()
{
    std::ifstream in(ARDENO_SIMULATION);
    std::vector<int> accounts;
    std::string line;
    while (std::getline(in, line))
        for (const char* keyword : {"#KONTO ", "#RAD "})
            if (line.rfind(keyword, 0) == 0)
                accounts.push_back(std::atoi(line.c_str() + std::string(keyword).size()));
    return accounts;
}

std::set<int> TableCodes(EFieldCodeTable table)
{
    std::set<int> codes;
    for (const CFieldCodeTableEntry* e = FieldCodeTable(table); e->code != -1; ++e)
        codes.insert(e->code);
    return codes;
}

class ShippedChartsTest : public testing::Test
{
protected:
    void SetUp() override { m_previousHost = SetDataHost(&m_host); }
    void TearDown() override
    {
        SetDataHost(m_previousHost);
        EXPECT_TRUE(m_boxes.Shown().empty());
    }

    static std::string Bytes(const char* name)
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(GetTemplateFilePath(name), bytes, 1 << 24)) << name;
        return bytes;
    }
    static CString Text(const char* name) { return CString(Bytes(name).c_str()); }

    std::vector<CKopplingsKontoInfo> BaseChart(int form)
    {
        m_host.form = form;
        std::vector<CKopplingsKontoInfo> list;
        EXPECT_TRUE(ReadBaseAccountsXml(Text("baskontoplan.xml"), list));
        return list;
    }
    std::set<int> BaseNumbers()
    {
        std::set<int> numbers;
        for (const CKopplingsKontoInfo& a : BaseChart(1))
            numbers.insert(a.m_Number);
        return numbers;
    }

    CTemplateApp m_app;
    CFormHost m_host;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ShippedChartsTest, InstalledFilesAreCp1252WithTheDeclarationAndCrLfLines)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";
    for (const char* name : kFiles) {
        const std::string bytes = Bytes(name);
        ASSERT_GT(bytes.size(), declaration.size()) << name;
        EXPECT_EQ(bytes.compare(0, declaration.size(), declaration), 0) << name;
        size_t bareLineFeeds = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
                ++bareLineFeeds;
        EXPECT_EQ(bareLineFeeds, 0u) << name;
        // A source left in UTF-8 would show its two-byte letters as "Ã" followed by another byte.
        EXPECT_EQ(bytes.find('\xC3'), std::string::npos) << name;
    }
    // Swedish letters arrive as the program's own characters.
    EXPECT_NE(Bytes("baskontoplan.xml").find("<Name>Leverant\xF6rsskulder</Name>"), std::string::npos);
}

TEST_F(ShippedChartsTest, BaseChartNumbersAreFourDigitsUniqueAndAscendingWithNames)
{
    const std::vector<CKopplingsKontoInfo> list = BaseChart(1);
    ASSERT_GE(list.size(), 300u);
    int previous = 999;
    for (const CKopplingsKontoInfo& a : list) {
        EXPECT_GT(a.m_Number, previous) << "after " << previous;
        EXPECT_LE(a.m_Number, 8999);
        EXPECT_FALSE(a.m_Name.IsEmpty()) << a.m_Number;
        CString trimmed = a.m_Name;
        EXPECT_EQ(a.m_Name, trimmed.Trim()) << a.m_Number;
        previous = a.m_Number;
    }
}

TEST_F(ShippedChartsTest, EveryAccountGroupOfClassesOneToEightHasAMainAccount)
{
    // Groups the standard chart leaves to the company's own accounts.
    const std::set<int> freeGroups = {41, 43, 48, 66, 67, 71, 85, 86};
    const std::set<int> numbers = BaseNumbers();
    for (int group = 10; group <= 89; ++group) {
        if (freeGroups.count(group))
            continue;
        bool found = false;
        for (int n = group * 100; n < group * 100 + 100; n += 10)
            found = found || numbers.count(n) > 0;
        EXPECT_TRUE(found) << "group " << group;
    }
}

TEST_F(ShippedChartsTest, EveryFieldCodeIsZeroOrABoxOfTheCompanyFormsTables)
{
    struct Form
    {
        int form;
        EFieldCodeTable first;
        EFieldCodeTable second;
    };
    const Form forms[] = {
        {1, EFieldCodeTable::INK2R, EFieldCodeTable::INK2S},
        {2, EFieldCodeTable::INK3R, EFieldCodeTable::INK3S},
        {3, EFieldCodeTable::INK4R, EFieldCodeTable::INK4S},
        {4, EFieldCodeTable::NE, EFieldCodeTable::INK2S},
    };
    for (const Form& f : forms) {
        const std::set<int> first = TableCodes(f.first);
        const std::set<int> second = TableCodes(f.second);
        int withFirst = 0;
        for (const CKopplingsKontoInfo& a : BaseChart(f.form)) {
            EXPECT_TRUE(first.count(a.m_FieldCode1)) << "form " << f.form << " account " << a.m_Number << " code " << a.m_FieldCode1;
            EXPECT_TRUE(second.count(a.m_FieldCode2)) << "form " << f.form << " account " << a.m_Number << " code " << a.m_FieldCode2;
            // The code a label stands for is found under the company form.
            bool found = false;
            LookupSruCodeText(a.m_FieldCode1, found, f.form);
            EXPECT_TRUE(found) << a.m_FieldCode1;
            withFirst += a.m_FieldCode1 != 0;
        }
        // A form's schedule places nearly every account; a corporation's result accounts too.
        EXPECT_GT(withFirst, 800) << "form " << f.form;
    }
}

TEST_F(ShippedChartsTest, CommonAccountsCarryTheBoxesOfEachForm)
{
    struct Case
    {
        int form;
        int account;
        int code1;
        int code2;
    };
    const Case cases[] = {
        {1, 1510, 7251, 0},     {4, 1510, 7250, 0},     {3, 1510, 7253, 0},     {2, 1510, 8729, 0},
        {1, 1930, 7281, 0},     {4, 1930, 7280, 0},     {1, 2440, 7365, 0},     {4, 2440, 7382, 0},
        {1, 2123, 7321, 0},     {1, 2150, 7322, 0},     {1, 3001, 7410, 0},     {4, 3001, 7400, 0},
        {4, 3004, 7401, 0},     {1, 6072, 7513, 7653},  {3, 6072, 7513, 7653},  {1, 8910, 7528, 7651},
        {1, 7532, 7514, 76537754}, {3, 7532, 7514, 0},  {1, 7572, 7514, 76537754}, {1, 8314, 7417, 7754},
        {1, 8999, 7450, 0},     {4, 8999, 7440, 0},     {4, 7821, 7504, 0},     {4, 7832, 7505, 0},
        {0, 1510, 0, 0},
    };
    std::map<int, std::map<int, CKopplingsKontoInfo>> byForm;
    for (const Case& c : cases)
        if (!byForm.count(c.form))
            for (const CKopplingsKontoInfo& a : BaseChart(c.form))
                byForm[c.form].emplace(a.m_Number, a);
    for (const Case& c : cases) {
        const auto found = byForm[c.form].find(c.account);
        ASSERT_NE(found, byForm[c.form].end()) << c.account;
        EXPECT_EQ(found->second.m_FieldCode1, c.code1) << "form " << c.form << " account " << c.account;
        EXPECT_EQ(found->second.m_FieldCode2, c.code2) << "form " << c.form << " account " << c.account;
    }
}

TEST_F(ShippedChartsTest, BaseChartHoldsTheSimulationCompanyAndTheProgramsOwnBaseAccounts)
{
    const std::set<int> numbers = BaseNumbers();
    const std::vector<int> simulation = SimulationAccounts();
    ASSERT_GE(simulation.size(), 30u);
    for (int account : simulation)
        EXPECT_TRUE(numbers.count(account)) << "simulation account " << account;
    for (int account : ProgramBaseAccounts())
        EXPECT_TRUE(numbers.count(account)) << "base account " << account;
}

TEST_F(ShippedChartsTest, StandardChartHasTheBaseChartsAccountsAndNames)
{
    m_host.form = 1;
    std::vector<CKopplingsKontoInfo> chart;
    ASSERT_TRUE(ReadChartXml(Text("kontoplan_eubas.xml"), chart));
    const std::vector<CKopplingsKontoInfo> base = BaseChart(1);
    ASSERT_EQ(chart.size(), base.size());
    for (size_t i = 0; i < chart.size(); ++i) {
        EXPECT_EQ(chart[i].m_Number, base[i].m_Number);
        EXPECT_EQ(chart[i].m_Name, base[i].m_Name) << chart[i].m_Number;
        EXPECT_EQ(chart[i].m_FieldCode1, 0) << chart[i].m_Number;
    }
    CString company, type;
    CPOrgNo orgNo;
    EXPECT_TRUE(ReadXmlChartHeader(Text("kontoplan_eubas.xml"), company, orgNo, type));
    EXPECT_EQ(type, "EUBAS");
}

TEST_F(ShippedChartsTest, OlderChartsMapEveryAccountOntoTheBaseChart)
{
    struct Case
    {
        const char* file;
        const char* type;
        size_t least;
    };
    const Case cases[] = {{"kontoplan_bas95.xml", "BAS95", 100}, {"kontoplan_ne2007.xml", "NE2007", 80}};
    const std::set<int> numbers = BaseNumbers();
    for (const Case& c : cases) {
        std::vector<CKoppladeKonto> list;
        ASSERT_TRUE(ReadMappingXml(Text(c.file), list));
        EXPECT_GE(list.size(), c.least) << c.file;
        int previous = 999;
        for (const CKoppladeKonto& a : list) {
            EXPECT_GT(a.m_Account, previous) << c.file;
            EXPECT_LE(a.m_Account, 8999) << c.file;
            EXPECT_FALSE(a.m_Name.IsEmpty()) << c.file << " " << a.m_Account;
            EXPECT_TRUE(numbers.count(a.m_BaseAccount)) << c.file << " " << a.m_Account << " -> " << a.m_BaseAccount;
            previous = a.m_Account;
        }
        CString company, type;
        CPOrgNo orgNo;
        EXPECT_TRUE(ReadXmlChartHeader(Text(c.file), company, orgNo, type));
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(ShippedChartsTest, OnlyTheOlderChartKeepsCashAndBankInTheFirstAccounts)
{
    // A chart whose accounts 1000 to 1099 hold the cash and the bank is the older one; the
    // standard chart has its intangible assets there.
    auto cashAndBank = [](const std::vector<CKopplingsKontoInfo>& list, const char* word) {
        for (const CKopplingsKontoInfo& a : list)
            if (a.m_Number >= 1000 && a.m_Number <= 1099 && a.m_Name.Find(word) >= 0)
                return true;
        return false;
    };
    m_host.form = 1;
    std::vector<CKopplingsKontoInfo> bas95, eubas;
    ASSERT_TRUE(ReadChartXml(Text("kontoplan_bas95.xml"), bas95));
    ASSERT_TRUE(ReadChartXml(Text("kontoplan_eubas.xml"), eubas));
    EXPECT_TRUE(cashAndBank(bas95, "Kassa"));
    EXPECT_TRUE(cashAndBank(bas95, "Bank"));
    EXPECT_FALSE(cashAndBank(eubas, "Kassa"));
    EXPECT_FALSE(cashAndBank(eubas, "Bank"));
    bool kassa1010 = false;
    for (const CKopplingsKontoInfo& a : bas95)
        kassa1010 = kassa1010 || (a.m_Number == 1010 && a.m_Name == "Kassa");
    EXPECT_TRUE(kassa1010);
}

}  // namespace
