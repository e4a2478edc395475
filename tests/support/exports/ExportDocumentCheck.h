#pragma once

// The export document for the tax, group and analysis products as another program reads it:
// xmllint says whether it is well formed and reads its balances, and the balances it must hold
// are worked out here from the simulation company's description (resources/sim/Testab.txt), on
// their own: a closing balance is the account's booked balance plus the closing transactions'
// rows, debit positive.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace exportcheck {

// Amounts in öre.
using Balances = std::map<int, long long>;

struct Year
{
    std::string start; // year-month-day
    std::string end;
    Balances opening;  // balance accounts only
    Balances closing;
};

struct Expected
{
    Year current;
    Year previous;
};

inline std::string ShellWord(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The standard output of a shell command, and its exit status.
inline std::string Output(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
        out.append(buffer.data(), n);
    const int rc = pclose(p);
    if (status)
        *status = rc;
    return out;
}

// Empty when xmllint finds the file well formed; else what it said.
inline std::string XmllintComplaint(const std::string& path)
{
    int status = -1;
    const std::string said = Output("xmllint --noout " + ShellWord(path) + " 2>&1", &status);
    if (status == 0)
        return std::string();
    return said.empty() ? "xmllint failed (scripts/install-deps installs libxml2-utils)" : said;
}

// "-24000.00" in öre; a text that is no amount fails the test.
inline long long Ore(const std::string& text)
{
    static const std::regex amount(R"((-?)(\d+)(?:\.(\d{1,2}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, amount)) {
        ADD_FAILURE() << "no amount: '" << text << "'";
        return 0;
    }
    std::string decimals = m[3].str();
    while (decimals.size() < 2)
        decimals += '0';
    const long long value = std::stoll(m[2].str()) * 100 + std::stoll(decimals);
    return m[1].length() ? -value : value;
}

inline std::string HyphenDate(const std::string& compact)
{
    return compact.size() == 8 ? compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2)
                               : compact;
}

// The fields of one record line, a quoted field as one.
inline std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                fields.push_back(field);
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any)
        fields.push_back(field);
    return fields;
}

inline Expected SimulationBalances(const std::string& descriptionPath)
{
    Expected e;
    std::ifstream in(descriptionPath);
    EXPECT_TRUE(in.good()) << descriptionPath;
    Balances booked;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = Fields(line);
        if (f.empty())
            continue;
        if (f[0] == "#RAR" && f.size() >= 4) {
            Year& year = f[1] == "0" ? e.current : e.previous;
            year.start = HyphenDate(f[2]);
            year.end = HyphenDate(f[3]);
        } else if (f[0] == "#KONTO" && f.size() >= 5) {
            const int account = std::stoi(f[1]);
            booked[account] = Ore(f[3]);
            const long long previous = Ore(f[4]);
            if (previous != 0) {
                e.previous.closing[account] = previous;
                if (account < 3000)
                    e.current.opening[account] = previous;
            }
        } else if (f[0] == "#RAD" && f.size() >= 4) {
            booked[std::stoi(f[1])] += Ore(f[2]) - Ore(f[3]);
        }
    }
    for (const auto& [account, amount] : booked)
        if (amount != 0)
            e.current.closing[account] = amount;
    return e;
}

inline Expected SimulationBalances()
{
    return SimulationBalances(std::string(ARDENO_FIXTURES) + "/../../resources/sim/Testab.txt");
}

// The balances of one kind ("OpeningBalance", "ClosingBalance") of the document's year that ends
// on the date, as xmllint reads them.
inline Balances DocumentBalances(const std::string& path, const std::string& yearEnd, const std::string& kind)
{
    const std::string xpath = "//FinancialYear[@end='" + yearEnd + "']/" + kind + "s/" + kind;
    const std::string said = Output("xmllint --xpath " + ShellWord(xpath) + " " + ShellWord(path) + " 2>/dev/null");
    Balances found;
    static const std::regex element(R"re(<\w+ accountId="(\d+)" amount="([^"]*)"/>)re");
    for (std::sregex_iterator it(said.begin(), said.end(), element), end; it != end; ++it) {
        const int account = std::stoi((*it)[1].str());
        EXPECT_EQ(found.count(account), 0u) << kind << " " << account << " twice in " << path;
        found[account] = Ore((*it)[2].str());
    }
    return found;
}

// The document is well formed and holds the closing's balances of both years.
inline void ExpectTheClosingsBalances(const std::string& path)
{
    SCOPED_TRACE(path);
    ASSERT_EQ(XmllintComplaint(path), "");
    const Expected e = SimulationBalances();
    ASSERT_FALSE(e.current.closing.empty());
    EXPECT_EQ(DocumentBalances(path, e.current.end, "ClosingBalance"), e.current.closing);
    EXPECT_EQ(DocumentBalances(path, e.current.end, "OpeningBalance"), e.current.opening);
    EXPECT_EQ(DocumentBalances(path, e.previous.end, "ClosingBalance"), e.previous.closing);
}

} // namespace exportcheck
