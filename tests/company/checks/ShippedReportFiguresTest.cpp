// The figures of the shipped annual-report template on a small closing: the multi-year overview,
// the changes in equity and the proposed appropriation of profits, in every shape a file gives the
// year's result (booked through 8999, already in 2099 with no 8999, not booked) and with a
// dividend and a new issue during the year; the acceptance companies' tables against the figures
// computed outside the program; and the closing control, which finds a table of the changes in
// equity that does not agree with the shipped balance sheet, in kronor whatever the unit. Every
// expected figure is computed here from the fixture's story or read from the expected files.

#include "ChecksTestSupport.h"

#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/RepTabell.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "statements/StatementLoad.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

// The closing: both years' balances of each account, in kronor, debit positive.
using Balances = std::map<int, std::pair<double, double>>;

// How last year's result stands in the previous year's balances.
enum class PreviousShape { Booked, InEquity, NotBooked };

// The story of the fixture. Last year: a result of 100 002 kr, share capital 100 000, a reserve
// fund of 20 000, retained earnings 150 000 and a share premium of 5 000. This year the meeting
// carries last year's result to the retained earnings (or leaves it in 2099), a dividend of
// 30 000 is paid, a new issue brings 40 000 of share capital and 5 000 of premium, and the year's
// result is 141 997 kr. Öresavrundning goes against the sales in one year and with them in the
// other, so that adding amounts without their sign shows.
struct Story
{
    PreviousShape previous = PreviousShape::Booked;
    bool carried = true;      // the meeting moved last year's result out of 2099
    bool resultBooked = false; // this year's result booked through 8999
};
constexpr double kPreviousResult = 100002;
constexpr double kResult = 141997;
constexpr double kDividend = 30000;
constexpr double kIssueCapital = 40000;
constexpr double kIssuePremium = 5000;

Balances Fixture(const Story& story)
{
    Balances b = {
        {2081, {-100000 - kIssueCapital, -100000}}, // Aktiekapital
        {2086, {-20000, -20000}},                    // Reservfond
        {2091, {-150000 + kDividend, -150000}},      // Balanserad vinst
        {2097, {-5000 - kIssuePremium, -5000}},      // Överkursfond
        {2099, {0, 0}},                              // Årets resultat
        {3010, {-900000, -800000}},                  // Försäljning
        {3740, {3, -2}},                             // Öresavrundning
        {4010, {300000, 280000}},                    // Inköp material och varor
        {5010, {120000, 110000}},                    // Lokalhyra
        {7010, {250000, 240000}},                    // Löner
        {8310, {-2000, -1500}},                      // Ränteintäkter
        {8410, {10000, 9000}},                       // Räntekostnader
        {8810, {50000, 40000}},                      // Periodiseringsfond
        {8910, {30000, 22500}},                      // Skatt
        {8999, {0, 0}},                              // Årets resultat
    };
    if (story.previous == PreviousShape::Booked)
        b[8999].second = kPreviousResult;
    if (story.previous != PreviousShape::NotBooked)
        b[2099].second = -kPreviousResult;
    if (story.carried)
        b[2091].first -= kPreviousResult;
    else
        b[2099].first = -kPreviousResult;
    if (story.resultBooked) {
        b[8999].first = kResult;
        b[2099].first -= kResult;
    }
    // The bank balances each year: every account, or the balance accounts alone where the
    // previous year holds its result in 2099 with the result accounts left as they are.
    for (const bool current : {true, false}) {
        double sum = 0;
        for (const auto& [account, years] : b)
            if (account != 1930 && (account < 3000 || current || story.previous != PreviousShape::InEquity))
                sum += current ? years.first : years.second;
        (current ? b[1930].first : b[1930].second) = -sum;
    }
    return b;
}

// The #UB and #RES records of a SIE 4 file, in kronor, debit positive: account -> (year 0,
// year -1). The previous year is the year's own closing record.
Balances SieBalances(const std::string& bytes)
{
    Balances balances;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string keyword;
        int year = 1;
        int account = 0;
        double amount = 0;
        if (!(fields >> keyword >> year >> account >> amount) || (keyword != "#UB" && keyword != "#RES"))
            continue;
        if (year == 0)
            balances[account].first = amount;
        else if (year == -1)
            balances[account].second = amount;
    }
    return balances;
}

// "-80 000" -> -80000.
double PrintedKronor(const std::string& text)
{
    std::string digits;
    for (char ch : text)
        if ((ch >= '0' && ch <= '9') || ch == '-')
            digits += ch;
    return digits.empty() ? 0.0 : std::stod(digits);
}

// The statement rows the template's notes name.
class CNoteRows : public CReportRowSource
{
public:
    bool FindRowByName(const char* key, int& rowId) override
    {
        rowId = 100;
        return key && *key == '@';
    }
};

class ShippedReportFiguresTest : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetReportContext();
        GetReportContext().rowSource = &m_rows;
        m_previous = SetReportCtrl(&m_ctrl);
    }
    void TearDown() override
    {
        SetReportCtrl(m_previous);
        ResetReportContext();
        ChecksTest::TearDown();
    }

    void UseClosing(const Balances& balances, int framework)
    {
        GetKontoHanterare().Clear();
        for (const auto& [account, years] : balances)
            Account(account, "Konto", years.first, years.second, account);
        GetKontoHanterare().SortAccounts();
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    }

    static std::unique_ptr<CReportDoc> ShippedTemplate()
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(MallPath("ardok.mal").c_str(), bytes, 1 << 24));
        CReportBuilder builder;
        builder.Reset(0);
        EXPECT_EQ(ParseReportBytes(bytes, "ardok.mal", builder), 1);
        return builder.TakeDocument();
    }

    // The shown values of the first table of the heading's default alternative, row by row
    // (the label, then the amounts as numbers; an empty cell is absent, the zero text is 0).
    static std::vector<std::vector<double>> Shown(CReportDoc& doc, const char* parent, const char* name,
                                                  std::vector<std::string>* labels = nullptr)
    {
        CReportRub* top = doc.FindByName(parent);
        EXPECT_TRUE(top) << parent;
        if (!top)
            return {};
        CReportRub* heading = std::string(parent) == name ? top : top->FindSubHeadingByName(name);
        EXPECT_TRUE(heading) << name;
        if (!heading)
            return {};
        EXPECT_EQ(heading->SelectAlternative(heading->FindDefaultAlternative()), 1) << name;
        CReportAlt* alternative = heading->GetChosenAlternative();
        CRepTabell* table = nullptr;
        for (int i = 0; alternative && i < alternative->GetItemCount() && !table; ++i)
            table = dynamic_cast<CRepTabell*>(alternative->GetItem(i));
        EXPECT_TRUE(table) << name;
        if (!table)
            return {};
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CRepCellContext context{rows, accounts, nullptr};
        table->RecalculateSums(context, true);
        std::vector<std::vector<double>> shown;
        for (int r = 0; r < table->GetRowCount(); ++r) {
            if (labels)
                labels->push_back(table->GetCellText(0, r).str());
            std::vector<double> values;
            for (int c = 1; c < table->GetColumnCount(); ++c) {
                const CRepTabellCell* cell = table->GetCell(c, r);
                CString text = cell ? cell->m_displayValue : CString();
                text.Trim();
                if (text.IsEmpty())
                    continue;
                CNum6 number;
                if (text == GetReportZeroText() || text == "-")
                    number = CNum6(0.0);
                else
                    EXPECT_TRUE(number.ParseText(text)) << name << " row " << r << ": " << text.str();
                values.push_back(number.AsDouble());
            }
            shown.push_back(values);
        }
        return shown;
    }

    CReportCtrl m_ctrl;
    CNoteRows m_rows;

private:
    CReportCtrl* m_previous = nullptr;
};

TEST_F(ShippedReportFiguresTest, OverviewEquityAndAppropriationShowTheYearsResultOnceInEveryShape)
{
    const Story stories[] = {
        {PreviousShape::Booked, true, false},   {PreviousShape::Booked, true, true},
        {PreviousShape::InEquity, true, false}, {PreviousShape::InEquity, true, true},
        {PreviousShape::NotBooked, true, false}, {PreviousShape::Booked, false, false},
    };
    const char* const shapes[] = {"booked through 8999", "in 2099 without 8999", "not booked"};
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const Story& story : stories) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2" : "K3") + ", last year's result " +
                         shapes[static_cast<int>(story.previous)] + (story.carried ? ", carried" : ", left in 2099") +
                         (story.resultBooked ? ", this year's booked" : ""));
            const Balances b = Fixture(story);
            UseClosing(b, framework);
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);

            // Nettoomsättning 3000-3799 and Resultat efter finansiella poster 3000-8699, with the
            // sign turned as the income statement shows them.
            const auto overview = Shown(*doc, "Förvaltningsberättelse", "Flerårsöversikt");
            ASSERT_EQ(overview.size(), 2u);
            EXPECT_EQ(overview[0], (std::vector<double>{900000 - 3, 800000 + 2}));
            EXPECT_EQ(overview[1], (std::vector<double>{221997, 162502}));

            // Per column (Aktiekapital, Bundna fonder, Balanserat resultat, Årets resultat, Totalt)
            // from last year's closing equity to this year's, by the story.
            const double moved = story.carried ? kPreviousResult : 0;
            const std::vector<double> opening = {100000, 20000, 155000, kPreviousResult, 375002};
            const std::vector<double> closing = {100000 + kIssueCapital, 20000,
                                                 155000 + moved - kDividend + kIssuePremium,
                                                 kPreviousResult - moved + kResult,
                                                 375002 - kDividend + kIssueCapital + kIssuePremium + kResult};
            std::vector<std::string> labels;
            const auto changes = Shown(*doc, "Förvaltningsberättelse", "Förändringar i eget kapital", &labels);
            const std::vector<std::string> rows = {"Belopp vid årets ingång", "Disposition enligt beslut av årsstämma",
                                                   "Förändring av bundna fonder", "Utdelning", "Nyemission",
                                                   "Årets resultat", "Belopp vid årets utgång"};
            ASSERT_EQ(labels, rows);
            ASSERT_EQ(changes.size(), rows.size());
            EXPECT_EQ(changes[0], opening);
            // A move between columns has no total; a row of zeros is left out when printed.
            EXPECT_EQ(changes[1], (std::vector<double>{moved, -moved}));
            EXPECT_EQ(changes[2], (std::vector<double>{0, 0}));
            EXPECT_EQ(changes[3], (std::vector<double>{-kDividend, -kDividend}));
            EXPECT_EQ(changes[4], (std::vector<double>{kIssueCapital, kIssuePremium, kIssueCapital + kIssuePremium}));
            EXPECT_EQ(changes[5], (std::vector<double>{kResult, kResult}));
            EXPECT_EQ(changes[6], closing);

            // The free equity at the meeting's disposal, as the balance sheet shows it: the
            // retained earnings and the year's result with what was left in 2099.
            const auto appropriation = Shown(*doc, "Förslag till vinstdisposition", "Förslag till vinstdisposition");
            ASSERT_GE(appropriation.size(), 3u);
            EXPECT_EQ(appropriation[0], std::vector<double>{closing[2]});
            EXPECT_EQ(appropriation[1], std::vector<double>{closing[3]});
            EXPECT_EQ(appropriation[2], std::vector<double>{closing[2] + closing[3]});
        }
}

// The acceptance companies' changes in equity: the table's total column against the figures
// computed from each file outside the program (a row the expected file gives as 0 may be absent).
TEST_F(ShippedReportFiguresTest, EveryAcceptanceCompanysChangesInEquityShowTheFiguresOfItsFile)
{
    const std::string fixtures = std::string(ARDENO_FIXTURES) + "/acceptance";
    int companies = 0;
    for (const std::string& folder : {fixtures, fixtures + "/companies"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".se")
                continue;
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            ++companies;
            std::string sie;
            std::string expected;
            ASSERT_TRUE(ReadWholeFile(path.c_str(), sie, 1 << 22));
            ASSERT_TRUE(ReadWholeFile((path.substr(0, path.size() - 3) + "-expected.txt").c_str(), expected, 1 << 20));
            // The expected figures are written in UTF-8, the program's texts are Windows-1252.
            expected = Utf8ToAnsi(expected).str();
            UseClosing(SieBalances(sie), FRAMEWORK_K3);
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            std::vector<std::string> labels;
            const auto changes = Shown(*doc, "Förvaltningsberättelse", "Förändringar i eget kapital", &labels);
            std::istringstream lines(expected);
            bool inTable = false;
            int checked = 0;
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.rfind("[Förändringar i eget kapital]", 0) == 0) {
                    inTable = true;
                    continue;
                }
                if (!inTable || line.empty() || line[0] == '#')
                    continue;
                const std::string name = line.substr(0, line.find('\t'));
                const double amount = PrintedKronor(line.substr(line.find_last_of('\t') + 1));
                auto at = std::find(labels.begin(), labels.end(), name);
                if (at == labels.end()) {
                    EXPECT_EQ(amount, 0) << name << " has no row";
                    continue;
                }
                const auto& values = changes[at - labels.begin()];
                ASSERT_FALSE(values.empty()) << name;
                EXPECT_EQ(values.back(), amount) << name;
                ++checked;
            }
            EXPECT_EQ(checked, 5);
        }
    EXPECT_GE(companies, 5);
}

TEST_F(ShippedReportFiguresTest, AChangesInEquityTableThatDiffersFromTheBalanceSheetIsAFindingInKronor)
{
    struct Case
    {
        const char* what;
        int framework;
        Story story;
        int unit;                        // the balance sheet's unit: 0 kr, 1 kkr, 2 Mkr
        const char* typedOpeningCapital; // typed over the opening row's formula, or null
        std::vector<std::string> findings;
    };
    const char* const equity = "'Förändringar i eget kapital' ";
    const std::string typedOver = std::string(equity) +
                                  "Belopp vid årets ingång, Aktiekapital differens : 50\xA0" "000 kr. "
                                  "Belopp vid årets ingång, Totalt differens : 50\xA0" "000 kr. "
                                  "Belopp vid årets utgång, Aktiekapital differens : 50\xA0" "000 kr. "
                                  "Belopp vid årets utgång, Totalt differens : 50\xA0" "000 kr. ";
    const Case cases[] = {
        {"the table agrees", FRAMEWORK_K3, {}, 0, nullptr, {}},
        {"the table agrees under K2", FRAMEWORK_K2, {}, 0, nullptr, {}},
        {"last year's result in 2099 without 8999", FRAMEWORK_K3, {PreviousShape::InEquity, true, false}, 0, nullptr, {}},
        {"last year's result not booked", FRAMEWORK_K2, {PreviousShape::NotBooked, true, false}, 0, nullptr, {}},
        {"last year's result left in 2099", FRAMEWORK_K2, {PreviousShape::Booked, false, true}, 0, nullptr, {}},
        {"an opening amount typed over", FRAMEWORK_K3, {}, 0, "50000", {typedOver}},
        // 50 000 kr is 0,05 Mkr, which the printed table rounds away; the check counts kronor.
        {"an opening amount typed over, printed in Mkr", FRAMEWORK_K3, {}, 2, "50000", {typedOver}},
        {"an opening amount typed over, printed in kkr", FRAMEWORK_K3, {}, 1, "50000", {typedOver}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseClosing(Fixture(c.story), c.framework);
        GetBokfData().m_BalanceSheetUnit = c.unit;
        ResetStatementContext();
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        const bool k2 = c.framework == FRAMEWORK_K2;
        ASSERT_TRUE(bs.ReadTemplateFile(MallPath(k2 ? "brk2.mal" : "Br.Mal").c_str(), true, false));
        ASSERT_TRUE(rr.ReadTemplateFile(MallPath(k2 ? "rrk2.mal" : "Rr.Mal").c_str(), false, false));
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(rr);
        m_ctrl.SetDataDocument(ShippedTemplate());
        if (c.typedOpeningCapital) {
            CReportRub* heading = m_ctrl.GetDataDocument()
                                      ->FindByName("Förvaltningsberättelse")
                                      ->FindSubHeadingByName("Förändringar i eget kapital");
            ASSERT_EQ(heading->SelectAlternative(heading->FindDefaultAlternative()), 1);
            auto* table = dynamic_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
            ASSERT_TRUE(table);
            table->SetCellText(1, 0, c.typedOpeningCapital);
        }

        CCheckList list;
        RunNoteCheck(&list);
        std::vector<std::string> found;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* check = list.GetAt(i); check; check = check->next) {
                found.push_back(check->reference.str());
                const auto* finding = dynamic_cast<const CNotCheck*>(check);
                ASSERT_NE(finding, nullptr);
                EXPECT_EQ(finding->text.str(), "\tFörändringar i eget kapital stämmer inte med balansräkningen.");
                EXPECT_EQ(finding->code, 57);
                EXPECT_EQ(finding->group, 35);
                EXPECT_EQ(finding->helpId, 61190);
                EXPECT_EQ(finding->searchText.str(), "Förändringar i eget kapital");
            }
        EXPECT_EQ(found, c.findings);
        GetBokfData().m_BalanceSheetUnit = 0;
    }
}

} // namespace
