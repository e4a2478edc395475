// The mapping server's proposals over the shipped base chart and statement templates: every
// four-digit BAS account that a chart may carry and the base chart lacks must land under a base
// account that prints in the row of the account's own number. The rows are read here from the
// templates' interval records by a reader of the test's own, the base chart's numbers from its
// "Id" elements.

#include "mapping/server/LocalMappingServer.h"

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

// The server's proposal for each account: account -> base account (0: none).
std::map<int, int> Proposals(const std::vector<int>& accounts)
{
    std::string list = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts chartOfAccountsType='EUBAS'>";
    for (int account : accounts)
        list += "<Account><Id>" + std::to_string(account) + "</Id></Account>";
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
    ASSERT_EQ(base.size(), 945u);
    std::vector<int> accounts;
    for (int account = 1000; account <= 8999; ++account)
        if (!base.count(account))
            accounts.push_back(account);
    const std::map<int, int> proposals = Proposals(accounts);
    ASSERT_EQ(proposals.size(), accounts.size());
    // The balance sheet's fair value reserve is a row of its own, and the base chart holds no
    // account of it.
    const std::set<int> kNoBaseAccountInTheRow = {2096};
    std::map<std::string, std::vector<TemplateRow>> templates;
    for (const char* name : kTemplates) {
        templates[name] = ReadRows(name);
        ASSERT_FALSE(templates[name].empty()) << name;
    }
    for (int account : accounts) {
        SCOPED_TRACE(account);
        const int proposal = proposals.at(account);
        if (kNoBaseAccountInTheRow.count(account)) {
            EXPECT_EQ(proposal, 0);
            continue;
        }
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
        {2089, 2088},   // a restricted fund, not the share capital of 2080
        {2092, 2091},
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
        {2096, 2096, ""},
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

} // namespace
