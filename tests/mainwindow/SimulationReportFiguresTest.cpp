// The simulation company's annual report as the print central writes it to a PDF file: every
// figure of its statements and of the report's own tables, read back from the file, equals the
// sum of the closing's account balances over the accounts of its row, in kronor, in thousands
// and in millions. The rows and their accounts are those of the shipped templates, written here
// as data; the amounts come from the opened closing's balances only.

#include "ProgramPartsTestSupport.h"
#include "PrintCentralTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/PrintCentralDlg.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "platform/text/CodePage.h"
#include "report/ArSTree.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/StandardDocuments.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Öre, so that sums are exact.
using Ore = long long;

struct Interval
{
    int from, to;
};
using Accounts = std::vector<Interval>;

// The closing balances of both years, by account, debit positive.
struct YearBalances
{
    Ore current = 0, previous = 0;
};
using Balances = std::map<int, YearBalances>;

Ore OreOf(const CNum2& amount)
{
    return amount.IsEmpty() ? 0 : amount.GetScaled() / 10000;
}

Balances ClosingBalances()
{
    Balances balances;
    CKontoHanterare& accounts = GetKontoHanterare();
    for (int i = 0; i < accounts.GetAccountCount(); ++i) {
        const int number = accounts.GetAccountAt(i)->m_Number;
        balances[number] = {OreOf(accounts.GetClosingBalance(number, false)), OreOf(accounts.GetPrevYearBalance(number))};
    }
    return balances;
}

Ore Sum(const Balances& balances, const Accounts& accounts, bool previous)
{
    Ore sum = 0;
    for (const auto& [number, years] : balances)
        for (const Interval& i : accounts)
            if (number >= i.from && number <= i.to)
                sum += previous ? years.previous : years.current;
    return sum;
}

// The amount in whole units of the unit (in kronor: 1, 1000, 1 000 000), half away from zero.
long long Rounded(Ore amount, long long unit)
{
    const Ore hundredths = unit * 100;
    const Ore magnitude = (amount < 0 ? -amount : amount) + hundredths / 2;
    return (amount < 0 ? -1 : 1) * (magnitude / hundredths);
}

// ---- the printed text ---------------------------------------------------------------------------

std::string Trim(const std::string& text)
{
    // A page of the text begins with a form feed.
    const size_t first = text.find_first_not_of(" \f");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \f") - first + 1);
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The amounts of one column cell of the text: "-" (nothing), "-405 000"; two amounts that stand
// a single blank apart still read apart, as a group of three digits continues an amount and
// anything else begins the next. Empty when the cell holds anything else.
std::vector<std::string> AmountsOfCell(const std::string& cell)
{
    if (cell == "-")
        return {cell};
    std::vector<std::string> amounts;
    std::stringstream groups(cell);
    for (std::string group; groups >> group;) {
        const bool negative = group.size() > 1 && group[0] == '-';
        if (!IsDigits(negative ? group.substr(1) : group))
            return {};
        if (!amounts.empty() && !negative && group.size() == 3 && amounts.back() != "-")
            amounts.back() += " " + group;
        else
            amounts.push_back(group);
    }
    return amounts;
}

// A printed amount in whole units: "-" is the zero text.
long long ValueOf(const std::string& amount)
{
    if (amount == "-")
        return 0;
    std::string digits;
    for (const char c : amount)
        if (c != ' ')
            digits += c;
    return std::stoll(digits);
}

// A line of the printout that names a row and carries amounts after its name.
struct PrintedRow
{
    std::string name;
    std::vector<long long> amounts;
    std::string line;
};

// The headings that begin the parts of the printout, each on a line of its own.
const char* const kHeadings[] = {"Förvaltningsberättelse", "Flerårsöversikt", "Förändringar i eget kapital",
                                 "Förslag till vinstdisposition", "Resultaträkning", "Balansräkning", "Noter",
                                 "Not 1 Redovisnings- och värderingsprinciper", "Not 2 Medelantalet anställda",
                                 "Not 3 Kassa och bank", "Underskrifter"};

// The lines of the text after the line that is the heading alone, up to the next such heading.
std::string Section(const std::string& text, const std::string& heading)
{
    std::stringstream lines(text);
    std::string out;
    bool in = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trim(line);
        bool isHeading = false;
        for (const char* h : kHeadings)
            isHeading = isHeading || trimmed == h;
        if (in && isHeading)
            break;
        if (!in && trimmed == heading)
            in = true;
        else if (in)
            out += line + "\n";
    }
    return out;
}

// The rows of a section: its lines whose columns (set apart by two blanks or more) after the
// name all hold amounts. A name wrapped onto a second line is joined with its first line when
// the joined text is one of the known names. The page header's company line is not a row.
std::vector<PrintedRow> PrintedRows(const std::string& section, const std::vector<std::string>& knownNames)
{
    auto known = [&](const std::string& name) {
        for (const std::string& k : knownNames)
            if (k == name)
                return true;
        return false;
    };
    std::vector<PrintedRow> rows;
    std::stringstream lines(section);
    std::string pending;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        for (size_t at = line.find_first_not_of(" \f"); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
            size_t end = line.find("  ", at);
            if (end == std::string::npos)
                end = line.size();
            cells.push_back(Trim(line.substr(at, end - at)));
            at = end;
        }
        if (cells.empty()) {
            pending.clear();
            continue;
        }
        std::string name = cells[0];
        if (name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\xC5\xC4\xD6\xE5\xE4\xF6") ==
                std::string::npos ||
            name == "Testab") {
            pending.clear();
            continue;
        }
        if (!known(name) && !pending.empty() && known(pending + " " + name))
            name = pending + " " + name;
        std::vector<long long> amounts;
        bool allAmounts = cells.size() > 1;
        for (size_t c = 1; c < cells.size() && allAmounts; ++c) {
            const std::vector<std::string> found = AmountsOfCell(cells[c]);
            allAmounts = !found.empty();
            for (const std::string& a : found)
                amounts.push_back(ValueOf(a));
        }
        if (allAmounts)
            rows.push_back({name, amounts, line});
        pending = cells.size() == 1 ? name : std::string();
    }
    return rows;
}

// ---- the statements -----------------------------------------------------------------------------

// An item row prints when it has an amount and shows its exact amount rounded; a rounding row is
// an item that also takes the statement's rounding difference; a sum row may be left out; a
// total always prints and shows its exact amount rounded.
enum class Kind { Item, Rounding, Sum, Total };

struct StatementRow
{
    const char* name;
    Kind kind;
    Accounts accounts;
    // The rows whose printed amounts add up to a sum's.
    std::vector<const char*> parts;
};

// Balance-sheet rows and the income statement's show credit balances as positive, the assets
// debit balances.
struct Statement
{
    const char* title;
    std::vector<std::pair<int, std::vector<StatementRow>>> sides; // sign, rows
};

Statement IncomeStatement()
{
    return {"Resultaträkning",
            {{-1,
              {
                  {"Nettoomsättning", Kind::Item, {{3000, 3799}}, {}},
                  {"Förändring av lagervaror under tillverkning, färdiga varor och pågående arbete för annans räkning",
                   Kind::Item, {{4940, 4959}, {4970, 4979}}, {}},
                  {"Aktiverat arbete för egen räkning", Kind::Item, {{3800, 3899}}, {}},
                  {"Övriga rörelseintäkter", Kind::Item, {{3900, 3999}}, {}},
                  {"Summa rörelseintäkter, lagerförändring m.m.", Kind::Sum, {{3000, 3999}, {4940, 4959}, {4970, 4979}},
                   {"Nettoomsättning",
                    "Förändring av lagervaror under tillverkning, färdiga varor och pågående arbete för annans räkning",
                    "Aktiverat arbete för egen räkning", "Övriga rörelseintäkter"}},
                  {"Råvaror och förnödenheter", Kind::Item,
                   {{4300, 4509}, {4520, 4539}, {4550, 4599}, {4800, 4899}, {4910, 4939}}, {}},
                  {"Handelsvaror", Kind::Item,
                   {{4000, 4299}, {4510, 4519}, {4540, 4549}, {4700, 4799}, {4900, 4909}, {4960, 4969}, {4980, 4999}},
                   {}},
                  {"Övriga externa kostnader", Kind::Rounding, {{4600, 4699}, {5000, 6999}}, {}},
                  {"Personalkostnader", Kind::Item, {{7000, 7699}}, {}},
                  {"Av- och nedskrivningar av materiella och immateriella anläggningstillgångar", Kind::Item,
                   {{7700, 7739}, {7750, 7789}, {7800, 7899}}, {}},
                  {"Nedskrivningar av omsättningstillgångar utöver normala nedskrivningar", Kind::Item,
                   {{7740, 7749}, {7790, 7799}}, {}},
                  {"Övriga rörelsekostnader", Kind::Item, {{7900, 7999}}, {}},
                  {"Summa rörelsens kostnader", Kind::Sum, {{4000, 4939}, {4960, 4969}, {4980, 7999}},
                   {"Råvaror och förnödenheter", "Handelsvaror", "Övriga externa kostnader", "Personalkostnader",
                    "Av- och nedskrivningar av materiella och immateriella anläggningstillgångar",
                    "Nedskrivningar av omsättningstillgångar utöver normala nedskrivningar", "Övriga rörelsekostnader"}},
                  {"Rörelseresultat", Kind::Sum, {{3000, 7999}},
                   {"Summa rörelseintäkter, lagerförändring m.m.", "Summa rörelsens kostnader"}},
                  {"Övriga ränteintäkter och liknande resultatposter", Kind::Item, {{8300, 8369}, {8390, 8399}}, {}},
                  {"Räntekostnader och liknande resultatposter", Kind::Item, {{8400, 8699}}, {}},
                  {"Summa resultat från finansiella poster", Kind::Sum, {{8000, 8699}},
                   {"Övriga ränteintäkter och liknande resultatposter", "Räntekostnader och liknande resultatposter"}},
                  {"Resultat efter finansiella poster", Kind::Sum, {{3000, 8699}},
                   {"Rörelseresultat", "Summa resultat från finansiella poster"}},
                  {"Summa extraordinära poster", Kind::Sum, {{8700, 8799}}, {}},
                  {"Summa bokslutsdispositioner", Kind::Sum, {{8800, 8899}}, {}},
                  {"Resultat före skatt", Kind::Sum, {{3000, 8899}},
                   {"Resultat efter finansiella poster", "Summa extraordinära poster", "Summa bokslutsdispositioner"}},
                  {"Skatt på årets resultat", Kind::Item, {{8900, 8979}}, {}},
                  {"Summa skatter", Kind::Sum, {{8900, 8989}}, {"Skatt på årets resultat"}},
                  // The statement's own result, booked to 8999 or not.
                  {"Årets resultat", Kind::Total, {{3000, 8989}}, {"Resultat före skatt", "Summa skatter"}},
              }}}};
}

Statement BalanceSheet()
{
    return {"Balansräkning",
            {{1,
              {
                  {"Inventarier, verktyg och installationer", Kind::Item, {{1220, 1279}, {1290, 1299}}, {}},
                  {"Summa materiella anläggningstillgångar", Kind::Sum, {{1100, 1299}},
                   {"Inventarier, verktyg och installationer"}},
                  {"Summa anläggningstillgångar", Kind::Sum, {{1000, 1399}}, {"Summa materiella anläggningstillgångar"}},
                  {"Färdiga varor och handelsvaror", Kind::Item, {{1450, 1469}, {1490, 1499}}, {}},
                  {"Summa varulager", Kind::Sum, {{1400, 1499}}, {"Färdiga varor och handelsvaror"}},
                  {"Kundfordringar", Kind::Item, {{1500, 1559}, {1580, 1599}}, {}},
                  {"Övriga fordringar", Kind::Item, {{1600, 1659}, {1680, 1689}, {1691, 1699}}, {}},
                  {"Förutbetalda kostnader och upplupna intäkter", Kind::Item, {{1700, 1799}}, {}},
                  {"Summa kortfristiga fordringar", Kind::Sum, {{1500, 1689}, {1691, 1799}},
                   {"Kundfordringar", "Övriga fordringar", "Förutbetalda kostnader och upplupna intäkter"}},
                  {"Kassa och bank", Kind::Rounding, {{1900, 1999}}, {}},
                  {"Summa kassa och bank", Kind::Sum, {{1900, 1999}}, {"Kassa och bank"}},
                  {"Summa omsättningstillgångar", Kind::Sum, {{1400, 1689}, {1691, 1999}},
                   {"Summa varulager", "Summa kortfristiga fordringar", "Kassa och bank"}},
                  {"SUMMA TILLGÅNGAR", Kind::Total, {{1000, 1999}},
                   {"Summa anläggningstillgångar", "Summa omsättningstillgångar"}},
              }},
             {-1,
              {
                  {"Aktiekapital", Kind::Item, {{2080, 2084}}, {}},
                  {"Summa bundet eget kapital", Kind::Sum, {{2080, 2089}}, {"Aktiekapital"}},
                  {"Balanserad vinst eller förlust", Kind::Item, {{2000, 2079}, {2090, 2095}, {2098, 2098}}, {}},
                  // With the year's result not yet booked to it.
                  {"Årets resultat", Kind::Item, {{2099, 2099}, {3000, 8999}}, {}},
                  {"Summa fritt eget kapital", Kind::Sum, {{2000, 2079}, {2090, 2099}, {3000, 8999}},
                   {"Balanserad vinst eller förlust", "Årets resultat"}},
                  {"Summa eget kapital", Kind::Sum, {{2000, 2099}, {3000, 8999}},
                   {"Summa bundet eget kapital", "Summa fritt eget kapital"}},
                  {"Leverantörsskulder", Kind::Item, {{2440, 2449}}, {}},
                  {"Skatteskulder", Kind::Item, {{2500, 2599}}, {}},
                  {"Övriga skulder", Kind::Rounding, {{2490, 2491}, {2493, 2499}, {2600, 2859}, {2880, 2899}}, {}},
                  {"Upplupna kostnader och förutbetalda intäkter", Kind::Item, {{2900, 2999}}, {}},
                  {"Summa kortfristiga skulder", Kind::Sum, {{2400, 2999}},
                   {"Leverantörsskulder", "Skatteskulder", "Övriga skulder",
                    "Upplupna kostnader och förutbetalda intäkter"}},
                  {"SUMMA EGET KAPITAL OCH SKULDER", Kind::Total, {{2000, 2999}, {3000, 8999}},
                   {"Summa eget kapital", "Summa kortfristiga skulder"}},
              }}}};
}

// ---- the report's own tables --------------------------------------------------------------------

// A cell of a report table as the template writes it: an account formula of the year or the
// previous year, with its sign (#K-…# turns it, #K!…# keeps it); a column sum, a sub-total or
// the row's sum; or nothing.
struct Term
{
    int sign = -1;
    bool previous = false;
    Accounts accounts;
};
struct Cell
{
    enum Type { None, Formula, Sum, SubTotal, RowSum } type = None;
    std::vector<Term> terms;
};
Cell K(const Accounts& a) { return {Cell::Formula, {{-1, false, a}}}; }
Cell KF(const Accounts& a) { return {Cell::Formula, {{-1, true, a}}}; }
Cell KFKept(const Accounts& a) { return {Cell::Formula, {{1, true, a}}}; }
Cell KKept(const Accounts& a) { return {Cell::Formula, {{1, false, a}}}; }
const Cell kNone{};
const Cell kSum{Cell::Sum, {}};
const Cell kSubTotal{Cell::SubTotal, {}};
const Cell kRowSum{Cell::RowSum, {}};

struct TableRow
{
    const char* name;
    std::vector<Cell> cells; // the amount columns
};

struct Table
{
    const char* title;
    std::vector<TableRow> rows;
    bool appropriationUnit = false; // printed in the appropriation's unit
};

const Accounts kRetained = {{2000, 2079}, {2090, 2098}};
// The year's result as the balance sheet shows it, once: what the balance accounts other than
// 2099 leave, whether the result is booked to 2099 or not.
const Accounts kResultColumn = {{1000, 2098}, {2100, 2999}};
const Accounts kResultAccounts = {{3000, 8998}};
const Accounts kShareCapital = {{2080, 2084}};
const Accounts kRestricted = {{2085, 2089}};

Table Overview()
{
    return {"Flerårsöversikt",
            {
                {"Nettoomsättning", {K({{3000, 3799}}), KF({{3000, 3799}})}},
                {"Resultat efter finansiella poster", {K({{3000, 8699}}), KF({{3000, 8699}})}},
            }};
}

// The changes in equity from the closing's balances: last year's equity and this year's by
// column (share capital 2080-2084, restricted reserves 2085-2089, retained earnings 2000-2079
// and 2090-2098, the year's result as 2099 with the result accounts, so that it counts once
// whether booked or not), the year's result from the result accounts. The company comes without
// the bookkeeping's vouchers, so the balances tell the movements: the disposition is what the
// result column changed by beyond the year's result, and the rest of each column's change,
// which no balance tells (a dividend, here), is the row of other changes.
const std::vector<std::string> kEquityRows = {
    "Belopp vid årets ingång", "Disposition enligt beslut av årsstämma", "Utdelning", "Nyemission",
    "Erhållna aktieägartillskott", "Återbetalning av aktieägartillskott", "Fondemission",
    "Nedsättning av aktiekapital", "Uppskrivningsfond, avsättning", "Uppskrivningsfond, upplösning",
    "Avsättning till reservfond", "Förändring av bundna fonder", "Förlusttäckning från fonder",
    "Erhållna/lämnade koncernbidrag", "Övriga förändringar", "Årets resultat", "Belopp vid årets utgång"};

std::vector<Ore> EquityColumns(const Balances& balances, bool previous)
{
    const Accounts columns[] = {kShareCapital, kRestricted, kRetained, {{2099, 2099}, {3000, 8999}}};
    std::vector<Ore> amounts;
    Ore total = 0;
    for (const Accounts& column : columns) {
        amounts.push_back(-Sum(balances, column, previous));
        total += amounts.back();
    }
    amounts.push_back(total);
    return amounts;
}

void CheckChangesInEquity(const std::string& text, const Balances& balances, long long unit)
{
    SCOPED_TRACE("Förändringar i eget kapital");
    const std::string section = Section(text, "Förändringar i eget kapital");
    ASSERT_FALSE(section.empty()) << text;
    std::map<std::string, PrintedRow> printed;
    for (const PrintedRow& row : PrintedRows(section, kEquityRows))
        if (std::find(kEquityRows.begin(), kEquityRows.end(), row.name) != kEquityRows.end())
            printed[row.name] = row;
    ASSERT_TRUE(printed.count("Belopp vid årets ingång")) << section;
    ASSERT_TRUE(printed.count("Belopp vid årets utgång")) << section;
    // In kronor exactly; in thousands and millions each cell takes its own rounding.
    const long long slack = unit == 1 ? 0 : 1;
    const std::vector<Ore> opening = EquityColumns(balances, true);
    const std::vector<Ore> closing = EquityColumns(balances, false);
    const Ore resultOfYear = -Sum(balances, kResultAccounts, false);
    // Neither share capital nor 2093 grew: no new issue and no contribution to tell.
    ASSERT_LE(closing[0], opening[0]);
    ASSERT_EQ(Sum(balances, {{2093, 2093}}, false), Sum(balances, {{2093, 2093}}, true));
    const Ore disposed = opening[3] + resultOfYear - closing[3];
    const std::vector<Ore> rest = {closing[0] - opening[0], closing[1] - opening[1],
                                   closing[2] - opening[2] - disposed, 0,
                                   closing[0] - opening[0] + closing[1] - opening[1] + closing[2] - opening[2] - disposed};
    const std::map<std::string, std::vector<Ore>> movements = {
        {"Disposition enligt beslut av årsstämma", {disposed, -disposed, 0}},
        {"Övriga förändringar", rest},
    };
    for (const auto& [name, amounts] : movements) {
        bool any = false;
        for (const Ore amount : amounts)
            any = any || amount != 0;
        ASSERT_EQ(printed.count(name) == 1, any) << name << "\n" << section;
        if (!any)
            continue;
        // A column the movement leaves as it was prints nothing: the printed amounts are the
        // others, in their order.
        std::vector<Ore> moved;
        for (const Ore amount : amounts)
            if (amount != 0)
                moved.push_back(amount);
        const std::vector<long long>& shown = printed[name].amounts;
        ASSERT_EQ(shown.size(), moved.size()) << name << "\n" << section;
        for (size_t c = 0; c < moved.size(); ++c)
            EXPECT_LE(std::llabs(shown[c] - Rounded(moved[c], unit)), slack) << name << " amount " << c + 1;
    }
    // Nothing else moved.
    for (const auto& [name, row] : printed)
        EXPECT_TRUE(name.rfind("Belopp vid", 0) == 0 || name == "Årets resultat" || movements.count(name)) << name;
    for (size_t c = 0; c < 5; ++c) {
        ASSERT_EQ(printed["Belopp vid årets ingång"].amounts.size(), 5u) << section;
        ASSERT_EQ(printed["Belopp vid årets utgång"].amounts.size(), 5u) << section;
        EXPECT_LE(std::llabs(printed["Belopp vid årets ingång"].amounts[c] - Rounded(opening[c], unit)), slack)
            << "column " << c + 1 << "\n" << section;
        EXPECT_LE(std::llabs(printed["Belopp vid årets utgång"].amounts[c] - Rounded(closing[c], unit)), slack)
            << "column " << c + 1 << "\n" << section;
    }
    ASSERT_TRUE(printed.count("Årets resultat")) << section;
    EXPECT_EQ(printed["Årets resultat"].amounts,
              (std::vector<long long>{Rounded(resultOfYear, unit), Rounded(resultOfYear, unit)}))
        << section;
    // The printed totals from the opening through the movements to the closing.
    long long total = 0;
    for (const auto& [name, row] : printed) {
        // A movement between columns has no total to print.
        const auto movement = movements.find(name);
        if (movement != movements.end() && movement->second.back() == 0)
            continue;
        if (name != "Belopp vid årets utgång" && !row.amounts.empty())
            total += row.amounts.back();
    }
    EXPECT_LE(std::llabs(total - printed["Belopp vid årets utgång"].amounts.back()),
              unit == 1 ? 0 : static_cast<long long>(printed.size()))
        << section;
}

Table Appropriation()
{
    return {"Förslag till vinstdisposition",
            {
                {"Balanserat resultat", {K({{2000, 2079}, {2090, 2095}, {2097, 2098}})}},
                {"Årets resultat", {KKept(kResultColumn)}},
                {"Summa", {kSubTotal}},
                // No dividend is typed: the funds are carried forward, and the proposal's sum
                // is theirs again.
                {"till aktieägarna utdelas", {{Cell::Formula, {}}}},
                {"i ny räkning överföres",
                 {{Cell::Formula, {{-1, false, {{2000, 2079}, {2090, 2095}, {2097, 2098}}}, {1, false, kResultColumn}}}}},
                {"Summa", {kSubTotal}},
            },
            true};
}

Table CashNote()
{
    return {"Not 3 Kassa och bank",
            {
                {"Kassa", {KKept({{1900, 1919}}), KFKept({{1900, 1919}})}},
                {"Plusgiro", {KKept({{1920, 1929}}), KFKept({{1920, 1929}})}},
                {"Delsumma kassa och plusgiro", {kSubTotal, kSubTotal}},
                {"Bank", {KKept({{1930, 1999}}), KFKept({{1930, 1999}})}},
                {"Summa kassa och bank", {kSum, kSum}},
            }};
}

// The exact amounts of a table's cells (öre), as the template's formulas and sums give them.
std::vector<std::vector<Ore>> ExactCells(const Table& table, const Balances& balances)
{
    std::vector<std::vector<Ore>> exact;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        std::vector<Ore> values(row.cells.size(), 0);
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const Cell& cell = row.cells[c];
            if (cell.type == Cell::Formula)
                for (const Term& term : cell.terms)
                    values[c] += term.sign * Sum(balances, term.accounts, term.previous);
            else if (cell.type == Cell::Sum || cell.type == Cell::SubTotal) {
                // The formulas above, back to the last sum (a sub-total: to the last sum or sub-total).
                for (size_t above = r; above-- > 0;) {
                    const Cell::Type t = table.rows[above].cells[c].type;
                    if (t == Cell::SubTotal && cell.type == Cell::SubTotal)
                        break;
                    if (t == Cell::Formula)
                        values[c] += exact[above][c];
                }
            }
        }
        for (size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c].type == Cell::RowSum)
                for (size_t other = 0; other < row.cells.size(); ++other)
                    if (other != c)
                        values[c] += values[other];
        exact.push_back(values);
    }
    return exact;
}

// ---- the program ----------------------------------------------------------------------------------

class SimulationReportFigures : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // As the program's start registers them.
        RegisterProgramPartsAsAtStart();
        RegisterImportExportCommands();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        ResetClosingModel();
        ResetPrintCentralState();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
    }

    void TearDown() override
    {
        ClearModalScripts();
        SetPdfSaveDialog(nullptr);
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetPrintCentralState();
        ResetClosingModel();
        ResetStatementContext();
        SetProgramFilePathForTests(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Prints the annual report from the print central to the PDF file; its text in the program's
    // code page.
    std::string PrintAnnualReport(const std::string& path)
    {
        SetPdfSaveDialog([path](const CPdfSaveDialogRequest&, CString& chosen) {
            chosen = path.c_str();
            return true;
        });
        RunPrintCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            CheckPrintCentralPart(central, "Årsredovisning");
            ASSERT_TRUE(driver.Item(9602)->IsWindowEnabled());
            driver.Click(9602);
        });
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << "no PDF written: " << m_boxes.LastText();
        return Utf8ToAnsi(RunCommand("pdftotext -layout '" + path + "' -").c_str()).GetString();
    }

    // A picture of each page of the file in the build folder, for the developer to look at.
    static void KeepPagePictures(const std::string& pdf, const std::string& name)
    {
        const std::string folder = std::string(GetTestProgramFolder().GetString()) + "/simulation-report-shots";
        std::filesystem::create_directories(folder);
        RunCommand("pdftoppm -png -r 60 '" + pdf + "' '" + folder + "/" + name + "'");
        std::filesystem::copy_file(pdf, folder + "/" + name + ".pdf", std::filesystem::copy_options::overwrite_existing);
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

// Each printed row is a row of the statement, in the statement's order, and each of its two
// amounts is the balances' sum over the row's accounts; every item with an amount is printed.
// In kronor every amount is exact. In thousands and millions an item and a total show the exact
// amount rounded, a rounding row and a sum may differ from it by one unit, and a sum adds up the
// printed rows it sums.
void CheckStatement(const std::string& text, const Statement& statement, const Balances& balances, long long unit)
{
    SCOPED_TRACE(statement.title);
    const std::string section = Section(text, statement.title);
    ASSERT_FALSE(section.empty()) << text;
    std::vector<std::string> names;
    for (const auto& side : statement.sides)
        for (const StatementRow& row : side.second)
            names.push_back(row.name);
    const std::vector<PrintedRow> printed = PrintedRows(section, names);

    struct Expected
    {
        const StatementRow* row;
        int sign;
        const PrintedRow* printed = nullptr;
    };
    std::vector<Expected> rows;
    for (const auto& [sign, sideRows] : statement.sides)
        for (const StatementRow& row : sideRows)
            rows.push_back({&row, sign});

    // Matched in order: a row printed out of place or not among the rows is a fault.
    size_t next = 0;
    for (const PrintedRow& p : printed) {
        size_t at = next;
        while (at < rows.size() && p.name != rows[at].row->name)
            ++at;
        if (at == rows.size()) {
            ADD_FAILURE() << "a printed row the statement does not have here: " << p.line << "\n" << section;
            continue;
        }
        rows[at].printed = &p;
        next = at + 1;
    }

    auto printedAmount = [&](const char* name, bool previous) -> long long {
        for (const Expected& e : rows)
            if (std::string(e.row->name) == name && e.printed)
                return e.printed->amounts[e.printed->amounts.size() - (previous ? 1 : 2)];
        return 0;
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.row->name);
        const Ore exact[2] = {e.sign * Sum(balances, e.row->accounts, false), e.sign * Sum(balances, e.row->accounts, true)};
        if (!e.printed) {
            EXPECT_TRUE(e.row->kind == Kind::Sum || (exact[0] == 0 && exact[1] == 0))
                << "not printed, though it has " << exact[0] << " / " << exact[1] << " öre\n" << section;
            continue;
        }
        // A note number may stand before the amounts.
        ASSERT_GE(e.printed->amounts.size(), 2u) << e.printed->line;
        for (const bool previous : {false, true}) {
            const long long shown = e.printed->amounts[e.printed->amounts.size() - (previous ? 1 : 2)];
            const long long rounded = Rounded(exact[previous ? 1 : 0], unit);
            if (unit == 1 || e.row->kind == Kind::Item || e.row->kind == Kind::Total)
                EXPECT_EQ(shown, rounded) << (previous ? "previous year: " : "this year: ") << e.printed->line;
            else
                EXPECT_LE(std::llabs(shown - rounded), 1) << (previous ? "previous year: " : "this year: ")
                                                          << e.printed->line;
            if (!e.row->parts.empty()) {
                long long parts = 0;
                for (const char* part : e.row->parts)
                    parts += printedAmount(part, previous);
                EXPECT_EQ(shown, parts) << "the printed rows it sums: " << e.printed->line << "\n" << section;
            }
        }
    }
}

// Each printed row of the table holds the amounts of its filled cells in order. In kronor each
// is exact. In thousands and millions a formula may take a rounding difference of one unit, a
// sum of a column is the column's exact sum rounded and adds up the printed cells it sums, and
// the sum of a row is its exact sum rounded (of the printed column sums on a row of sums).
void CheckTable(const std::string& text, const Table& table, const Balances& balances, long long unit)
{
    SCOPED_TRACE(table.title);
    const std::string section = Section(text, table.title);
    ASSERT_FALSE(section.empty()) << table.title << " is not printed\n" << text;
    std::vector<std::string> names;
    for (const TableRow& row : table.rows)
        names.push_back(row.name);
    const std::vector<PrintedRow> printed = PrintedRows(section, names);
    const std::vector<std::vector<Ore>> exact = ExactCells(table, balances);

    std::vector<const PrintedRow*> rows(table.rows.size(), nullptr);
    size_t next = 0;
    // A table whose text column is headed by the report's unit ("#ENHETKR#") prints that unit
    // above its years.
    const std::string unitText = unit == 1000000 ? "Mkr" : unit == 1000 ? "kkr" : "kr";
    bool unitShown = false;
    for (const PrintedRow& p : printed) {
        if (p.name == unitText) {
            unitShown = true;
            continue;
        }
        size_t at = next;
        while (at < table.rows.size() && p.name != table.rows[at].name)
            ++at;
        if (at == table.rows.size()) {
            ADD_FAILURE() << "a printed row the table does not have here: " << p.line << "\n" << section;
            continue;
        }
        rows[at] = &p;
        next = at + 1;
    }
    if (table.title == std::string("Flerårsöversikt")) {
        EXPECT_TRUE(unitShown) << "the overview's heading does not name the unit " << unitText << "\n" << section;
    }

    // The printed value of each filled cell, by row and column.
    std::vector<std::vector<std::optional<long long>>> shown(table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        SCOPED_TRACE(row.name);
        shown[r].resize(row.cells.size());
        bool any = false;
        for (size_t c = 0; c < row.cells.size(); ++c)
            any = any || (row.cells[c].type != Cell::None && exact[r][c] != 0);
        if (!rows[r]) {
            EXPECT_FALSE(any) << "not printed\n" << section;
            continue;
        }
        std::vector<size_t> filled;
        for (size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c].type != Cell::None)
                filled.push_back(c);
        ASSERT_EQ(rows[r]->amounts.size(), filled.size()) << rows[r]->line << "\n" << section;
        for (size_t i = 0; i < filled.size(); ++i)
            shown[r][filled[i]] = rows[r]->amounts[i];
    }

    for (size_t r = 0; r < table.rows.size(); ++r) {
        if (!rows[r])
            continue;
        const TableRow& row = table.rows[r];
        SCOPED_TRACE(row.name);
        bool rowOfSums = false;
        for (const Cell& cell : row.cells)
            rowOfSums = rowOfSums || cell.type == Cell::Sum;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const Cell& cell = row.cells[c];
            if (cell.type == Cell::None)
                continue;
            const long long value = *shown[r][c];
            const long long rounded = Rounded(exact[r][c], unit);
            const std::string where = "column " + std::to_string(c + 1) + ": " + rows[r]->line;
            if (cell.type == Cell::Formula) {
                if (unit == 1)
                    EXPECT_EQ(value, rounded) << where;
                else
                    EXPECT_LE(std::llabs(value - rounded), 1) << where;
            } else if (cell.type == Cell::RowSum && rowOfSums) {
                long long sum = 0;
                for (size_t other = 0; other < row.cells.size(); ++other)
                    if (other != c && shown[r][other])
                        sum += *shown[r][other];
                EXPECT_EQ(value, sum) << where;
            } else {
                EXPECT_EQ(value, rounded) << where;
            }
            if (cell.type == Cell::Sum || cell.type == Cell::SubTotal) {
                long long above = 0;
                for (size_t a = r; a-- > 0;) {
                    const Cell::Type t = table.rows[a].cells[c].type;
                    if (t == Cell::SubTotal && cell.type == Cell::SubTotal)
                        break;
                    if (t == Cell::Formula && shown[a][c])
                        above += *shown[a][c];
                }
                EXPECT_EQ(value, above) << "the printed cells it sums: " << where << "\n" << section;
            }
        }
    }
}

// The unit heading of each statement, by the closing's unit.
const char* UnitText(int unit)
{
    return unit == 1 ? "Belopp i kkr" : unit == 2 ? "Belopp i Mkr" : "Belopp i kr";
}

long long Divisor(int unit)
{
    return unit == 1 ? 1000 : unit == 2 ? 1000000 : 1;
}

TEST_F(SimulationReportFigures, ThePrintedAnnualReportShowsTheBalancesByTheRowsInEveryUnit)
{
    // The closing's report is the one the open read from its "ArDok.bin", made from the
    // template's standard documents when the company was written.
    ASSERT_TRUE(std::filesystem::exists(GetReportDataPath().GetString())) << GetReportDataPath().GetString();
    CReportCtrl* report = GetReportCtrl();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->GetDataDocument(), nullptr);
    for (const char* document : {"Förvaltningsberättelse", "Resultaträkning", "Balansräkning", "Noter"})
        EXPECT_NE(report->GetDataDocument()->FindByName(document), nullptr) << document;
    // The proposed appropriation of profits is no default document of the company's kind of
    // closing; it is added as the user adds it from the list of standard documents.
    if (!report->GetDataDocument()->FindByName("Förslag till vinstdisposition")) {
        CArSTree tree;
        RebuildStandardDocumentTree(*report, tree);
        std::vector<CStandardDocumentEntry> entries = ListStandardDocuments(tree, false);
        bool listed = false;
        for (CStandardDocumentEntry& entry : entries)
            if (Trim(entry.text.GetString()) == "Förslag till vinstdisposition")
                listed = entry.ticked = true;
        ASSERT_TRUE(listed);
        MarkTickedStandardDocuments(tree, entries);
        CreateMarkedStandardDocuments(*report, false);
        ASSERT_NE(report->GetDataDocument()->FindByName("Förslag till vinstdisposition"), nullptr);
    }

    // With the year's result booked on 2099 against 8999, as the company comes, and with both
    // years' results not booked: the statements show the same result either way.
    for (const bool booked : {true, false}) {
        SCOPED_TRACE(booked ? "the result booked" : "the result not booked");
        if (!booked)
            for (const int number : {2099, 8999}) {
                CKonto* account = GetKontoHanterare().FindAccount(number);
                ASSERT_NE(account, nullptr) << number;
                account->m_BookBalance = account->m_BookBalance - GetKontoHanterare().GetClosingBalance(number, false);
                account->m_PrevYearBalance = CNum2(0.0);
            }
        GetKontoHanterare().InvalidateTotals();
        const Balances balances = ClosingBalances();
        // The balances are those of the opened closing.
        ASSERT_NE(Sum(balances, {{3000, 8989}}, false), 0);
        ASSERT_EQ(Sum(balances, {{8999, 8999}}, false) != 0, booked);
        for (const int unit : {0, 1, 2}) {
            SCOPED_TRACE(UnitText(unit));
            GetBokfData().m_BalanceSheetUnit = unit;
            const std::string name = std::string(booked ? "booked" : "unbooked") + "-unit-" + std::to_string(unit);
            const std::string pdf = Path(name + ".pdf");
            // Before it prints, the print central says that the result is not booked; the user
            // goes on.
            const size_t shown = m_boxes.Shown().size();
            if (!booked)
                m_boxes.QueueButton(1);
            const std::string text = PrintAnnualReport(pdf);
            EXPECT_EQ(m_boxes.Shown().size(), shown + (booked ? 0 : 1)) << m_boxes.LastText();
            ASSERT_FALSE(text.empty());
            KeepPagePictures(pdf, name);

            const long long divisor = Divisor(unit);
            for (const Statement& statement : {IncomeStatement(), BalanceSheet()}) {
                CheckStatement(text, statement, balances, divisor);
                const std::string section = Section(text, statement.title);
                EXPECT_NE(section.find(UnitText(unit)), std::string::npos) << section;
            }
            // Assets equal equity and liabilities as printed.
            const std::string balance = Section(text, "Balansräkning");
            std::map<std::string, std::vector<long long>> totals;
            for (const PrintedRow& row : PrintedRows(balance, {}))
                if (row.name == "SUMMA TILLGÅNGAR" || row.name == "SUMMA EGET KAPITAL OCH SKULDER")
                    totals[row.name] = row.amounts;
            ASSERT_EQ(totals.size(), 2u) << balance;
            EXPECT_EQ(totals["SUMMA TILLGÅNGAR"], totals["SUMMA EGET KAPITAL OCH SKULDER"]) << balance;
            // The changes in equity end at the equity the balance sheet beside them shows, and
            // begin at last year's.
            std::vector<long long> equity;
            for (const PrintedRow& row : PrintedRows(balance, {}))
                if (row.name == "Summa eget kapital")
                    equity = row.amounts;
            ASSERT_EQ(equity.size(), 2u) << balance;
            const std::string changes = Section(text, "Förändringar i eget kapital");
            std::map<std::string, long long> changeTotals;
            for (const PrintedRow& row : PrintedRows(changes, {}))
                if (!row.amounts.empty())
                    changeTotals[row.name] = row.amounts.back();
            // In kronor exactly; in thousands and millions each takes its own rounding.
            const long long slack = unit == 0 ? 0 : 1;
            EXPECT_LE(std::llabs(changeTotals["Belopp vid årets utgång"] - equity[0]), slack) << changes;
            EXPECT_LE(std::llabs(changeTotals["Belopp vid årets ingång"] - equity[1]), slack) << changes;

            CheckChangesInEquity(text, balances, divisor);
            for (const Table& table : {Overview(), CashNote()})
                CheckTable(text, table, balances, divisor);
            // The appropriation keeps its own unit, kronor here.
            CheckTable(text, Appropriation(), balances, Divisor(GetBokfData().m_IncomeStatementUnit));
        }
    }
}

} // namespace
