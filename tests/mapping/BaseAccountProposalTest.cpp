// The mapping server's proposals over the shipped base chart and statement templates: every
// four-digit BAS account that a chart may carry and the base chart lacks must land under a base
// account that prints in the row of the account's own number. The rows are read here from the
// templates' interval records by a reader of the test's own, the base chart's numbers from its
// "Id" elements.

#include "mapping/server/LocalMappingServer.h"

#include "data/BasChart.h"

#include "system/XMLReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kMall = ARDENO_MALL;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TemplateRow
{
    std::string name;
    std::vector<std::pair<int, int>> ranges;
};

// The rows with intervals of an installed template, names in its code page as the program's own.
std::vector<TemplateRow> ReadRows(const std::string& file)
{
    std::vector<TemplateRow> rows;
    std::istringstream in(ReadBytes(kMall + "/" + file));
    std::string heading;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("#RUBRIK ", 0) == 0) {
            const std::string rest = line.substr(8);
            heading = rest[0] == '"' ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
        } else if (line.rfind("#INTERVALL ", 0) == 0) {
            TemplateRow row{heading, {}};
            std::istringstream items(line.substr(11));
            for (std::string item; std::getline(items, item, ',');) {
                const size_t dots = item.find("..");
                const int low = std::stoi(item.substr(0, 4));
                row.ranges.emplace_back(low, dots == std::string::npos ? low : std::stoi(item.substr(dots + 2)));
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The index of the first row that holds the account, -1 for none.
int RowOf(const std::vector<TemplateRow>& rows, int account)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& [low, high] : rows[i].ranges)
            if (low <= account && account <= high)
                return static_cast<int>(i);
    return -1;
}

std::set<int> BaseChartNumbers()
{
    const std::string text = ReadBytes(kMall + "/baskontoplan.xml");
    std::set<int> numbers;
    const std::regex id("<Id>([0-9]+)</Id>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        numbers.insert(std::stoi((*it)[1]));
    return numbers;
}

// The base chart's names by number, in the installed code page.
std::map<int, std::string> BaseChartNames()
{
    const std::string text = ReadBytes(kMall + "/baskontoplan.xml");
    std::map<int, std::string> names;
    const std::regex entry("<Id>([0-9]+)</Id><Name>([^<]*)</Name>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        names.emplace(std::stoi((*it)[1]), (*it)[2]);
    return names;
}

// An older chart's table: its number -> the base account it names.
std::map<int, int> OlderChartTable(const char* file)
{
    const std::string text = ReadBytes(kMall + "/" + file);
    std::map<int, int> table;
    const std::regex entry("<Id>([0-9]+)</Id><Name>[^<]*</Name><BaseId>([0-9]+)</BaseId>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        table.emplace(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return table;
}

// The server's proposal for each account: account -> base account (0: none). Names, where given,
// go with the accounts of the same position (in the program's code page).
std::map<int, int> Proposals(const std::vector<int>& accounts, const char* chartType = "EUBAS",
                             const std::vector<std::string>& names = {})
{
    std::string list = std::string("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts chartOfAccountsType='")
        + chartType + "'>";
    for (size_t i = 0; i < accounts.size(); ++i) {
        list += "<Account><Id>" + std::to_string(accounts[i]) + "</Id>";
        if (i < names.size())
            list += "<Name>" + names[i] + "</Name>";
        list += "</Account>";
    }
    list += "</Accounts></Accounting>";
    const std::string request = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>"
                                "<field type='Kommando'><parameter name='Namn'>KopplaKonton</parameter></field>"
                                "<field type='Data'><parameter name='Konton'><![CDATA["
        + list + "]]></parameter></field></document>";
    CPXMLReader reply;
    reply.Init();
    std::map<int, int> proposals;
    if (!reply.Load(CLocalMappingServer::Answer(request.c_str()), nullptr)
        || !reply.SelectNode("/document/field[@type = 'Data']/parameter"))
        return proposals;
    const std::string data = reply.GetNodeText().str();
    const std::regex account("<Id>([0-9]+)</Id>\\s*(<BaseId>([0-9]+)</BaseId>)?");
    for (auto it = std::sregex_iterator(data.begin(), data.end(), account); it != std::sregex_iterator(); ++it)
        proposals[std::stoi((*it)[1])] = (*it)[3].matched ? std::stoi((*it)[3]) : 0;
    return proposals;
}

class BaseAccountProposals : public ::testing::Test
{
protected:
    void SetUp() override { SetMappingServerDataFolderForTesting(kMall.c_str()); }
    void TearDown() override { SetMappingServerDataFolderForTesting(CString()); }
};

const char* const kTemplates[] = {"Br.Mal", "Rr.Mal", "brk2.mal", "rrk2.mal", "Brg.mal", "Rrg.mal"};

TEST_F(BaseAccountProposals, EveryBasAccountTheBaseChartLacksPrintsInItsOwnRow)
{
    const std::set<int> base = BaseChartNumbers();
    ASSERT_EQ(base.size(), 948u);
    std::vector<int> accounts;
    for (int account = 1000; account <= 8999; ++account)
        if (!base.count(account))
            accounts.push_back(account);
    const std::map<int, int> proposals = Proposals(accounts);
    ASSERT_EQ(proposals.size(), accounts.size());
    std::map<std::string, std::vector<TemplateRow>> templates;
    for (const char* name : kTemplates) {
        templates[name] = ReadRows(name);
        ASSERT_FALSE(templates[name].empty()) << name;
    }
    for (int account : accounts) {
        SCOPED_TRACE(account);
        const int proposal = proposals.at(account);
        ASSERT_NE(proposal, 0);
        EXPECT_TRUE(base.count(proposal)) << proposal;
        for (const auto& [name, rows] : templates)
            EXPECT_EQ(RowOf(rows, proposal), RowOf(rows, account)) << name << ": " << proposal;
    }
    // The base chart's own accounts are proposed as themselves.
    const std::map<int, int> own = Proposals(std::vector<int>(base.begin(), base.end()));
    for (int account : base)
        EXPECT_EQ(own.at(account), account);
}

struct NumberCase
{
    int account;
    int base; // the base account the nearest of the group gives
};

TEST_F(BaseAccountProposals, SubAccountsOfRealChartsGoToTheNearestOfTheirGroup)
{
    const NumberCase cases[] = {
        {1400, 1410},   // inventory: group 14
        {3020, 3010},   {3051, 3040}, {3054, 3040}, {3058, 3040}, // net turnover: group 30
        {4056, 4010},   // goods for resale: group 40
        {4110, 4200},   // no base account of group 41: the nearest of the row
        {4156, 4200},
        {7560, 7550},   // 7550 and 7570 as near: the lower
        // The equity accounts of a kind of their own are base accounts of their own: the fund for
        // development expenses, group contributions, the fair value reserve.
        {2089, 2089},   {2092, 2092}, {2096, 2096},
        // Each partner's block holds the same accounts as the first partner's: a partner's
        // withdrawals, deposits and result are accounts of their own.
        {2023, 2023},   {2028, 2028}, {2029, 2029}, {2033, 2033}, {2049, 2049},
        {30511, 3040},  // five and six digits: by the first four
        {140010, 1410},
        {15100, 1510},  // its first four digits are a base account
        {999, 0},
        {9100, 0},
    };
    std::vector<int> accounts;
    for (const NumberCase& c : cases)
        accounts.push_back(c.account);
    const std::map<int, int> proposals = Proposals(accounts);
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.account);
        ASSERT_TRUE(proposals.count(c.account));
        EXPECT_EQ(proposals.at(c.account), c.base);
    }
}

// The equity block of the BAS chart under the annual accounts act: each number's balance sheet
// row.
struct EquityCase
{
    int low, high;
    const char* row; // "" for none
};

TEST_F(BaseAccountProposals, TheEquityBlockLandsInItsBalanceSheetRows)
{
    const EquityCase cases[] = {
        {2000, 2059, "Balanserad vinst eller förlust"}, // an owner's block under the annual accounts act
        {2060, 2068, "Balanserat kapital"},             // a non-profit association's own equity
        {2069, 2069, "Årets resultat"},
        {2070, 2079, "Ändamålsbestämda medel"},
        {2080, 2082, "Aktiekapital"},
        {2083, 2083, "Medlemsinsatser"}, // an economic association's capital
        {2084, 2084, "Förlagsinsatser"},
        {2085, 2085, "Uppskrivningsfond"},
        {2086, 2089, "Reservfond"}, // 2087-2089: other restricted funds
        {2090, 2095, "Balanserad vinst eller förlust"}, // 2091 retained, 2093 contribution
        {2096, 2096, "Fond för verkligt värde"},
        {2097, 2097, "Överkursfond"},
        {2098, 2098, "Balanserad vinst eller förlust"},
        {2099, 2099, "Årets resultat"},
    };
    const std::vector<TemplateRow> rows = ReadRows("Br.Mal");
    std::vector<int> accounts;
    for (int account = 2000; account <= 2099; ++account)
        accounts.push_back(account);
    const std::map<int, int> proposals = Proposals(accounts);
    for (const EquityCase& c : cases)
        for (int account = c.low; account <= c.high; ++account) {
            SCOPED_TRACE(account);
            const int proposal = proposals.at(account);
            const int row = proposal == 0 ? -1 : RowOf(rows, proposal);
            EXPECT_EQ(row < 0 ? std::string() : rows[static_cast<size_t>(row)].name, c.row) << proposal;
        }
}

// The contra accounts of the fixed assets as the chart's names show them: every base account
// named "Ackumulerade ..." in classes 10-12 ends in 8 or 9, and the groups of work in progress and
// advances (108, 118, 128) hold advances in their 8, as does 109, which the balance sheets show in
// the row of the intangible assets' advances.
bool IsContraNumber(int number)
{
    const int group = number / 10;
    return number >= 1000 && number <= 1299 && (number % 10 == 8 || number % 10 == 9) && group != 108
        && group != 109 && group != 118 && group != 128;
}

bool IsAccumulatedName(const std::string& name) { return name.rfind("Ackumulerade", 0) == 0; }

TEST_F(BaseAccountProposals, ContraAccountsStayContraAccountsAndTheThreeDigitGroupComesFirst)
{
    const NumberCase cases[] = {
        // A cost account of the fixed assets never lands on its group's accumulated write-downs
        // or depreciation, however near.
        {1265, 1260}, // not 1269 "Ackumulerade avskrivningar på leasade tillgångar"
        {1227, 1225}, // not 1228
        {1155, 1150}, // not 1158
        // A contra number goes to a contra account: of its own kind first, in its three-digit
        // group, then in its two-digit group.
        {1268, 1269}, // group 126 has depreciation only
        {1108, 1118}, // not 1110 "Byggnader"
        {1109, 1119},
        // An advance is no write-down: the nearest of the group of advances.
        {1087, 1088},
        // The three-digit group before the two-digit one, where the two-digit group has a nearer
        // account of the same row.
        {5069, 5065}, // not 5070
        {3909, 3900}, // not 3910
    };
    std::vector<int> accounts;
    for (const NumberCase& c : cases)
        accounts.push_back(c.account);
    const std::map<int, int> proposals = Proposals(accounts);
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(proposals.at(c.account), c.base);
    }
}

// Every account of an older chart (BAS95/96) or a standard chart with a balance needs a base
// account: every four-digit number of classes 1-8 gets one of the base chart, a contra number a
// contra account and any other number none; an older chart's number takes its table's base
// account where the table names one and otherwise the standard chart's.
TEST_F(BaseAccountProposals, EveryFourDigitNumberOfEitherChartTypeGetsABaseAccountOfItsOwnKind)
{
    const std::map<int, std::string> names = BaseChartNames();
    ASSERT_EQ(names.size(), 948u);
    const std::map<int, int> table = OlderChartTable("kontoplan_bas95.xml");
    ASSERT_GT(table.size(), 100u);
    std::vector<int> accounts;
    for (int account = 1000; account <= 8999; ++account)
        accounts.push_back(account);
    const std::map<int, int> standard = Proposals(accounts, "EUBAS");
    const std::map<int, int> older = Proposals(accounts, "BAS95");
    ASSERT_EQ(standard.size(), accounts.size());
    ASSERT_EQ(older.size(), accounts.size());
    int contraNumbers = 0;
    for (int account : accounts) {
        SCOPED_TRACE(account);
        const int proposal = standard.at(account);
        ASSERT_TRUE(names.count(proposal)) << proposal;
        if (account <= 1299) {
            EXPECT_EQ(IsAccumulatedName(names.at(proposal)), IsContraNumber(account)) << proposal << " " << names.at(proposal);
            contraNumbers += IsContraNumber(account);
        }
        const auto named = table.find(account);
        EXPECT_EQ(older.at(account), named != table.end() ? named->second : proposal);
    }
    // 30 three-digit groups of classes 10-12, less the four of advances, two contra numbers each.
    EXPECT_EQ(contraNumbers, 52);
}

struct NamedCase
{
    int account;
    const char* name; // "" for none
    int base;
};

TEST_F(BaseAccountProposals, AnAccountsNameRulesOutABaseAccountOfAnotherKind)
{
    struct ChartCase
    {
        const char* type;
        std::vector<NamedCase> accounts;
    };
    const ChartCase charts[] = {
        // An older chart type's file whose bank account is 1930 numbers as the standard chart: the
        // older chart's table (1930 land, 1510 raw materials, 1220 bills receivable) does not
        // apply, and an advance from customers never becomes output VAT.
        {"BAS95",
         {{1930, "Företagskonto", 1930},
          {1510, "Kundfordringar", 1510},
          {1220, "Inventarier", 1220},
          {1800, "Kortfristiga placeringar", 1810},
          {2610, "Förskott från kunder", 2420},
          {3020, "Hyresintäkter", 3010}}},
        // The program's own older closing keeps its cash in 1010: its table applies, and where it
        // names nothing the number does.
        {"BAS95",
         {{1010, "Kassa", 1910},
          {1930, "Mark", 1130},
          {1220, "Växelfordringar", 1520},
          {3020, "Försäljning", 3010}}},
        // Without names the table applies and the number where it names nothing.
        {"BAS95", {{1930, "", 1130}, {3020, "", 3010}, {2720, "", 2710}}},
        // A standard chart: a name that contradicts the number takes the account its name gives.
        {"EUBAS",
         {{2610, "Förskott från kunder", 2420},
          {1130, "Företagskonto", 1930},
          {2610, "Utgående moms 25 %", 2610},
          {2350, "Bank lån", 2350},
          {1229, "Ack avskr inventarier", 1229}}},
    };
    for (const ChartCase& chart : charts) {
        std::vector<int> accounts;
        std::vector<std::string> names;
        for (const NamedCase& c : chart.accounts) {
            accounts.push_back(c.account);
            names.push_back(c.name);
        }
        // One request per account where numbers repeat.
        for (size_t i = 0; i < accounts.size(); ++i) {
            const NamedCase& c = chart.accounts[i];
            SCOPED_TRACE(std::string(chart.type) + " " + std::to_string(c.account) + " " + c.name);
            std::vector<int> one = accounts;
            std::vector<std::string> oneNames = names;
            // The chart's other accounts go along, as the chart sends them, but not a second
            // account of the same number.
            for (size_t j = one.size(); j-- > 0;)
                if (j != i && one[j] == c.account) {
                    one.erase(one.begin() + static_cast<long>(j));
                    oneNames.erase(oneNames.begin() + static_cast<long>(j));
                }
            EXPECT_EQ(Proposals(one, chart.type, oneNames).at(c.account), c.base);
        }
    }
}

// The shipped charts never contradict their own names: each base account's name fits its number,
// each older chart's account name the base account its table gives.
TEST(BasChartNames, TheShippedChartsNamesFitTheirBaseAccounts)
{
    for (const auto& [number, name] : BaseChartNames())
        EXPECT_FALSE(bas::NameContradictsNumber(CString(name.c_str()), number)) << number << " " << name;
    for (const char* file : {"kontoplan_bas95.xml", "kontoplan_ne2007.xml"}) {
        const std::string text = ReadBytes(kMall + "/" + file);
        const std::regex entry("<Id>([0-9]+)</Id><Name>([^<]*)</Name><BaseId>([0-9]+)</BaseId>");
        int entries = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it, ++entries)
            EXPECT_FALSE(bas::NameContradictsNumber(CString((*it)[2].str().c_str()), std::stoi((*it)[3])))
                << file << " " << (*it)[1] << " " << (*it)[2];
        EXPECT_GT(entries, 80) << file;
    }
}

TEST(BasChartNames, NamesThatSayWhatAnAccountIs)
{
    struct Case
    {
        const char* name;
        int number;
        bool contradicts;
        int baseForName;
    };
    const Case cases[] = {
        {"Företagskonto", 1130, true, 1930},
        {"FÖRETAGSKONTO", 1930, false, 1930},
        {"Bank, valutakonto", 1020, true, 1930},
        {"Kassa 2", 1912, false, 1910},
        {"Förskott från kunder", 2610, true, 2420},
        {"Utgående moms 12 %", 2620, false, 2610},
        {"Utgående moms", 1650, true, 2610},
        {"Ingående moms, blandad verksamhet", 6999, false, 0},
        {"Ackumulerade avskrivningar på maskiner", 1210, true, 0},
        {"Ackumulerade avskrivningar på maskiner", 1219, false, 0},
        {"Ack. avskr. inventarier", 1228, false, 0},
        // Words that also name costs, loans and income say nothing where they do not begin the
        // name as the account itself.
        {"Bank lån", 2350, false, 0},
        {"Bankkostnader", 6570, false, 0},
        {"Ränteintäkter från bank", 8311, false, 0},
        {"Avgift till a-kassa", 6990, false, 0},
        {"Lämnade kassarabatter", 3731, false, 0},
        {"", 1130, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.number));
        EXPECT_EQ(bas::NameContradictsNumber(CString(c.name), c.number), c.contradicts);
        EXPECT_EQ(bas::BaseAccountForName(CString(c.name)), c.baseForName);
    }
}

} // namespace
