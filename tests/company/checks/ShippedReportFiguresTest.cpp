// The figures of the shipped annual-report template on a small closing: the multi-year overview,
// the changes in equity and the proposed appropriation of profits, in every shape a file gives the
// year's result (booked through 8999, already in 2099 with no 8999, not booked) and with a
// dividend and a new issue during the year; the acceptance companies' tables against the figures
// computed outside the program; and the closing control, which finds a table of the changes in
// equity that does not agree with the shipped balance sheet, in kronor whatever the unit. Every
// expected figure is computed here from the fixture's story or read from the expected files.

#include "ChecksTestSupport.h"
#include "SieCompanyForm.h"

#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "company/checks/RepVisitorCheckTranslation.h"
#include "data/BasEquity.h"
#include "data/DataHost.h"
#include "data/KontoBuf.h"
#include "data/ReportFigures.h"
#include "data/ReportVariables.h"
#include "data/SaldoFromRadID.h"
#include "data/TransHanterare.h"
#include "mapping/ChartMapping.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/MappingServerInterface.h"
#include "mapping/server/LocalMappingServer.h"
#include "platform/com/Com.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"
#include "report/RepTabell.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "report/RepTranslate.h"
#include "statements/StatementLoad.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <map>
#include <set>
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

// One voucher: its rows as (account, amount in kronor, debit positive).
using VoucherRows = std::vector<std::pair<int, double>>;

// The #VER records of a SIE 4 file with their #TRANS rows (an object list between braces is
// skipped).
std::vector<VoucherRows> SieVouchers(const std::string& bytes)
{
    std::vector<VoucherRows> vouchers;
    std::istringstream lines(bytes);
    bool open = false;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        line = line.substr(start);
        if (line.rfind("#VER", 0) == 0) {
            vouchers.emplace_back();
            open = true;
        } else if (line[0] == '}') {
            open = false;
        } else if (open && line.rfind("#TRANS", 0) == 0) {
            std::istringstream fields(line.substr(6));
            int account = 0;
            fields >> account;
            const size_t close = line.find('}');
            if (close == std::string::npos)
                continue;
            vouchers.back().emplace_back(account, std::stod(line.substr(close + 1)));
        }
    }
    return vouchers;
}

// The vouchers into the closing's store of the bookkeeping's vouchers.
void StoreVouchers(const std::vector<VoucherRows>& vouchers)
{
    CTransHanterare& store = GetVoucherStore();
    store.Clear();
    for (const VoucherRows& rows : vouchers) {
        CTrans* trans = store.AppendTransaction();
        for (const auto& [account, amount] : rows) {
            CTransRad* row = trans->AddRow();
            row->m_Account.SetValue(account);
            if (amount >= 0)
                row->m_Debit = CNum2(amount);
            else
                row->m_Credit = CNum2(-amount);
        }
    }
    store.SortIndex(false);
    store.InvalidateTotals();
}

class CCompanyFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 1;
};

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
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
    }
    void TearDown() override
    {
        GetBokfData().SetMappingTable(nullptr);
        ReplaceComRegistrationForTesting(CLSID_MappingServer, nullptr);
        ResetComRegistrationsForTesting();
        SetMappingServerDataFolderForTesting(CString());
        SetReportCtrl(m_previous);
        ResetReportContext();
        ChecksTest::TearDown();
    }

    // The closing's accounts with the base accounts the program's mapping proposal gives them
    // over the shipped base chart, as a new closing of a BAS chart gets them: an account the
    // base chart lacks counts where its proposal puts it.
    void UseClosing(const Balances& balances, int framework)
    {
        GetKontoHanterare().Clear();
        for (const auto& [account, years] : balances)
            Account(account, "Konto", years.first, years.second);
        GetKontoHanterare().SortAccounts();
        GetBokfData().m_ChartType = 2;
        GetBokfData().SetMappingTable(std::make_unique<CKopplingsTabell>(false));
        EXPECT_TRUE(AutoMapUnmappedAccounts());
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

    // The changes in equity of the heading's default alternative in the document: each row's
    // label and its amounts, one a column (an aktiebolag's Aktiekapital, Bundna fonder,
    // Balanserat resultat, Årets resultat, Totalt; an owner's one column), an empty cell and the
    // zero text as 0.
    using EquityRows = std::map<std::string, std::vector<double>>;
    static EquityRows EquityTable(CReportDoc& doc, std::vector<std::string>* order = nullptr)
    {
        CReportRub* heading = doc.FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Förändringar i eget kapital");
        EXPECT_TRUE(heading);
        if (!heading || heading->SelectAlternative(heading->FindDefaultAlternative()) != 1)
            return {};
        CReportAlt* alternative = heading->GetChosenAlternative();
        CRepTabell* table = alternative ? dynamic_cast<CRepTabell*>(alternative->GetItem(0)) : nullptr;
        EXPECT_TRUE(table);
        if (!table)
            return {};
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CRepCellContext context{rows, accounts, nullptr};
        table->RecalculateSums(context, true);
        EquityRows shown;
        for (int r = 0; r < table->GetRowCount(); ++r) {
            std::vector<double> values;
            for (int c = 1; c < table->GetColumnCount(); ++c) {
                const CRepTabellCell* cell = table->GetCell(c, r);
                CString text = cell ? cell->m_displayValue : CString();
                text.Trim();
                CNum6 number;
                if (!text.IsEmpty() && text != GetReportZeroText() && text != "-") {
                    EXPECT_TRUE(number.ParseText(text)) << text.str();
                }
                values.push_back(number.AsDouble());
            }
            const std::string label = table->GetCellText(0, r).str();
            if (order)
                order->push_back(label);
            shown[label] = values;
        }
        return shown;
    }

    // The shipped templates of the framework with the closing's accounts placed, and the
    // shipped report as the closing's, as the closing control finds them.
    // The statements a closing of the form gets: a sole trader's and a partnership's under the
    // bookkeeping act.
    void UseShippedStatementsAndReport(int framework, int companyForm = 1)
    {
        ResetStatementContext();
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        const bool k2 = framework == FRAMEWORK_K2;
        const char* br = companyForm == 3 ? "Brhb.mal" : companyForm == 4 ? "Brg.mal" : k2 ? "brk2.mal" : "Br.Mal";
        const char* is = companyForm >= 3 ? "Rrg.mal" : k2 ? "rrk2.mal" : "Rr.Mal";
        ASSERT_TRUE(bs.ReadTemplateFile(MallPath(br).c_str(), true, false));
        ASSERT_TRUE(rr.ReadTemplateFile(MallPath(is).c_str(), false, false));
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(rr);
        m_ctrl.SetDataDocument(ShippedTemplate());
    }

    // The closing control's findings on the report, as "code|reference".
    static std::vector<std::string> ReportFindings()
    {
        CCheckList list;
        RunNoteCheck(&list);
        std::vector<std::string> found;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* check = list.GetAt(i); check; check = check->next)
                found.push_back(std::to_string(check->code) + "|" + check->reference.str());
        return found;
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
            ASSERT_EQ(overview.size(), 3u);
            EXPECT_EQ(overview[0], (std::vector<double>{900000 - 3, 800000 + 2}));
            EXPECT_EQ(overview[1], (std::vector<double>{221997, 162502}));
            // The fixture owes nothing and has no untaxed reserves: all its assets are equity.
            EXPECT_EQ(overview[2], (std::vector<double>{100, 100}));

            // Per column (Aktiekapital, Bundna fonder, Balanserat resultat, Årets resultat, Totalt)
            // from last year's closing equity to this year's, by the story. Last year's result
            // leaves the result column whether the meeting's disposition was booked or left in
            // 2099: the balance sheet shows an earlier year's result with the retained earnings.
            const double moved = kPreviousResult;
            const std::vector<double> opening = {100000, 20000, 155000, kPreviousResult, 375002};
            const std::vector<double> closing = {100000 + kIssueCapital, 20000,
                                                 155000 + moved - kDividend + kIssuePremium,
                                                 kPreviousResult - moved + kResult,
                                                 375002 - kDividend + kIssueCapital + kIssuePremium + kResult};
            // The file holds no vouchers: the balances tell the new issue and the disposition;
            // the dividend, which they cannot tell from any other outflow, is the rest.
            const EquityRows changes = EquityTable(*doc);
            ASSERT_EQ(changes.size(), 17u);
            auto row = [&changes](const char* name) {
                auto at = changes.find(name);
                return at == changes.end() ? std::vector<double>() : at->second;
            };
            EXPECT_EQ(row("Belopp vid årets ingång"), opening);
            // A move between columns has no total; a row of zeros is left out when printed.
            EXPECT_EQ(row("Disposition enligt beslut av årsstämma"), (std::vector<double>{0, 0, moved, -moved, 0}));
            EXPECT_EQ(row("Förändring av bundna fonder"), (std::vector<double>{0, 0, 0, 0, 0}));
            EXPECT_EQ(row("Utdelning"), (std::vector<double>{0, 0, 0, 0, 0}));
            EXPECT_EQ(row("Övriga förändringar"), (std::vector<double>{0, 0, -kDividend, 0, -kDividend}));
            EXPECT_EQ(row("Nyemission"),
                      (std::vector<double>{kIssueCapital, 0, kIssuePremium, 0, kIssueCapital + kIssuePremium}));
            EXPECT_EQ(row("Årets resultat"), (std::vector<double>{0, 0, 0, kResult, kResult}));
            EXPECT_EQ(row("Belopp vid årets utgång"), closing);

            // The free equity at the meeting's disposal, as the balance sheet shows it: the
            // retained earnings and the year's result with what was left in 2099.
            // (The table opens with the sentence on the funds at the meeting's disposal.)
            const auto appropriation = Shown(*doc, "Förslag till vinstdisposition", "Förslag till vinstdisposition");
            ASSERT_GE(appropriation.size(), 4u);
            EXPECT_EQ(appropriation[1], std::vector<double>{closing[2]});
            EXPECT_EQ(appropriation[2], std::vector<double>{closing[3]});
            EXPECT_EQ(appropriation[3], std::vector<double>{closing[2] + closing[3]});
        }
}

// The acceptance companies' changes in equity, made from each file's balances and vouchers:
// the table's total column against the figures computed from the file outside the program (a
// row the expected file gives as 0 may be absent), and the closing control silent on the table:
// it agrees with the balance sheet and every change is of a kind the table names.
TEST_F(ShippedReportFiguresTest, EveryAcceptanceCompanysChangesInEquityShowTheFiguresOfItsFile)
{
    const std::string fixtures = ARDENO_FIXTURES;
    std::set<std::string> seen;
    // Each company of the form its file names, as the guide makes its closing.
    CCompanyFormHost host;
    CDataHost* previousHost = SetDataHost(&host);
    for (const std::string& folder :
         {fixtures + "/report/equity", fixtures + "/acceptance", fixtures + "/acceptance/companies"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".se" || !seen.insert(entry.path().filename().string()).second)
                continue;
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            std::string sie;
            std::string expected;
            ASSERT_TRUE(ReadWholeFile(path.c_str(), sie, 1 << 22));
            ASSERT_TRUE(ReadWholeFile((path.substr(0, path.size() - 3) + "-expected.txt").c_str(), expected, 1 << 20));
            // The expected figures are written in UTF-8, the program's texts are Windows-1252.
            expected = Utf8ToAnsi(expected).str();
            host.form = CompanyFormOfSieFile(sie);
            UseClosing(SieBalances(sie), FRAMEWORK_K3);
            // A sole trader and a partnership close with an annual-accounts statement, the
            // others with an annual report.
            GetBokfData().m_ClosingKind = host.form >= 3 ? CLOSINGKIND_ANNUAL_ACCOUNTS : CLOSINGKIND_ANNUAL_REPORT;
            StoreVouchers(SieVouchers(sie));
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            const EquityRows changes = EquityTable(*doc);
            std::istringstream lines(expected);
            bool inTable = false;
            int rows = 0;
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.rfind("[Förändringar i eget kapital]", 0) == 0) {
                    inTable = true;
                    continue;
                }
                if (!inTable || line.empty() || line[0] == '#')
                    continue;
                ++rows;
                const std::string name = line.substr(0, line.find('\t'));
                const double amount = PrintedKronor(line.substr(line.find_last_of('\t') + 1));
                auto at = changes.find(name);
                ASSERT_NE(at, changes.end()) << name << " has no row";
                EXPECT_EQ(at->second.back(), amount) << name;
            }
            // At least the opening, the year's result and the closing.
            EXPECT_GE(rows, 3);
            // Every other row of the table, where it holds anything, is a move between its columns.
            double moved = 0;
            for (const auto& [name, values] : changes)
                if (expected.find("\n" + name + "\t") == std::string::npos)
                    moved += values.back();
            EXPECT_EQ(moved, 0);

            UseShippedStatementsAndReport(FRAMEWORK_K3, host.form);
            EXPECT_EQ(ReportFindings(), std::vector<std::string>{});
        }
    SetDataHost(previousHost);
    EXPECT_GE(seen.size(), 9u);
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

        // The bookkeeping's vouchers of the story, so that every change has its kind.
        std::vector<VoucherRows> vouchers = {{{2091, kDividend}, {1930, -kDividend}},
                                             {{1930, kIssueCapital + kIssuePremium},
                                              {2081, -kIssueCapital},
                                              {2097, -kIssuePremium}}};
        if (c.story.carried)
            vouchers.push_back({{2099, kPreviousResult}, {2091, -kPreviousResult}});
        if (c.story.resultBooked)
            vouchers.push_back({{8999, kResult}, {2099, -kResult}});
        StoreVouchers(vouchers);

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


// The changes in equity of a closing with vouchers: one story per kind of owner transaction, each
// one voucher (or two), and all of them together. The expected row of each kind is what the
// story's voucher does to the four columns, written here from the story; the opening and
// closing rows are the equity of both years' balances. A row the story does not name is 0 in
// every column, so that it is left out when printed. What no kind explains is its own row and a
// finding of the closing control in kronor; the table closes at the balance sheet every time.
TEST_F(ShippedReportFiguresTest, EveryKindOfOwnerTransactionHasItsOwnRowInTheChangesInEquity)
{
    // Last year: share capital 100 000, a revaluation reserve of 30 000, a statutory reserve of
    // 20 000, a fund for development costs of 15 000, retained earnings 150 000, contributions
    // 40 000, a premium of 5 000 and last year's result 80 000 booked to 2099.
    const Balances previous = {
        {1220, {0, 200000}},  {1930, {0, 300000}},  {2081, {0, -100000}}, {2085, {0, -30000}},
        {2086, {0, -20000}},  {2089, {0, -15000}},  {2091, {0, -150000}}, {2093, {0, -40000}},
        {2097, {0, -5000}},   {2099, {0, -80000}},  {2440, {0, -60000}},  {3010, {0, -400000}},
        {4010, {0, 320000}},  {8999, {0, 80000}},   {2092, {0, 0}},       {2095, {0, 0}},
        {2860, {0, 0}},       {2898, {0, 0}},       {2094, {0, 0}},       {2893, {0, 0}},
    };
    // This year's sales and costs, in every story: a result of 100 000, not booked.
    const VoucherRows trading = {{1930, 500000}, {3010, -500000}, {4010, 400000}, {1930, -400000}};
    struct Effect
    {
        const char* row;
        std::vector<double> columns; // Aktiekapital, Bundna fonder, Balanserat resultat, Årets resultat
    };
    struct Story
    {
        const char* what;
        std::vector<VoucherRows> vouchers;
        std::vector<Effect> effects;
        const char* finding = nullptr; // the closing control's text, or null
    };
    const char* const other = "Övriga förändringar";
    const Story stories[] = {
        {"the meeting carries last year's result",
         {{{2099, 80000}, {2091, -80000}}},
         {{"Disposition enligt beslut av årsstämma", {0, 0, 80000, -80000}}}},
        {"a dividend decided on 2898", {{{2091, 30000}, {2898, -30000}}}, {{"Utdelning", {0, 0, -30000, 0}}}},
        {"a dividend paid straight from the retained earnings",
         {{{2091, 12000}, {1930, -12000}}},
         {{"Utdelning", {0, 0, -12000, 0}}}},
        {"a dividend decided onto the owner's own account", {{{2091, 20000}, {2893, -20000}}},
         {{"Utdelning", {0, 0, -20000, 0}}}},
        {"a dividend owed to the parent company", {{{2091, 15000}, {2860, -15000}}},
         {{"Utdelning", {0, 0, -15000, 0}}}},
        {"last year's result disposed of with a dividend in one voucher",
         {{{2099, 80000}, {2091, -50000}, {2898, -30000}}},
         {{"Disposition enligt beslut av årsstämma", {0, 0, 80000, -80000}}, {"Utdelning", {0, 0, -30000, 0}}}},
        {"a new issue with a premium",
         {{{1930, 45000}, {2081, -40000}, {2097, -5000}}},
         {{"Nyemission", {40000, 0, 5000, 0}}}},
        {"a shareholder contribution", {{{1930, 80000}, {2093, -80000}}},
         {{"Erhållna aktieägartillskott", {0, 0, 80000, 0}}}},
        {"a contribution repaid", {{{2093, 10000}, {1930, -10000}}},
         {{"Återbetalning av aktieägartillskott", {0, 0, -10000, 0}}}},
        {"a bonus issue from the retained earnings", {{{2091, 50000}, {2081, -50000}}},
         {{"Fondemission", {50000, 0, -50000, 0}}}},
        {"a bonus issue from the statutory reserve", {{{2086, 20000}, {2081, -20000}}},
         {{"Fondemission", {20000, -20000, 0, 0}}}},
        {"share capital reduced to free equity", {{{2081, 20000}, {2091, -20000}}},
         {{"Nedsättning av aktiekapital", {-20000, 0, 20000, 0}}}},
        {"share capital reduced and repaid", {{{2081, 10000}, {1930, -10000}}},
         {{"Nedsättning av aktiekapital", {-10000, 0, 0, 0}}}},
        {"an asset revalued", {{{1220, 60000}, {2085, -60000}}},
         {{"Uppskrivningsfond, avsättning", {0, 60000, 0, 0}}}},
        {"the revaluation reserve released", {{{2085, 10000}, {2091, -10000}}},
         {{"Uppskrivningsfond, upplösning", {0, -10000, 10000, 0}}}},
        {"an allocation to the statutory reserve", {{{2091, 10000}, {2086, -10000}}},
         {{"Avsättning till reservfond", {0, 10000, -10000, 0}}}},
        {"a fund for development costs allocated", {{{2091, 15000}, {2089, -15000}}},
         {{"Förändring av bundna fonder", {0, 15000, -15000, 0}}}},
        {"a loss covered from the statutory reserve", {{{2086, 5000}, {2091, -5000}}},
         {{"Förlusttäckning från fonder", {0, -5000, 5000, 0}}}},
        {"a group contribution received against equity", {{{1930, 25000}, {2092, -25000}}},
         {{"Erhållna/lämnade koncernbidrag", {0, 0, 25000, 0}}}},
        {"a group contribution given against equity", {{{2092, 18000}, {2860, -18000}}},
         {{"Erhållna/lämnade koncernbidrag", {0, 0, -18000, 0}}}},
        {"a dividend and a contribution of the same size",
         {{{2091, 50000}, {2898, -50000}}, {{1930, 50000}, {2093, -50000}}},
         {{"Utdelning", {0, 0, -50000, 0}}, {"Erhållna aktieägartillskott", {0, 0, 50000, 0}}}},
        {"a correction of an earlier year booked against 2091", {{{2091, 7000}, {2440, -7000}}},
         {{other, {0, 0, -7000, 0}}},
         "'Förändringar i eget kapital' Övriga förändringar : -7\xA0" "000 kr. Balanserat resultat : -7\xA0" "000 kr. "},
        {"a merger result", {{{1220, 9000}, {2095, -9000}}},
         {{other, {0, 0, 9000, 0}}},
         "'Förändringar i eget kapital' Övriga förändringar : 9\xA0" "000 kr. Balanserat resultat : 9\xA0" "000 kr. "},
        // Own shares are no dividend, and no row of the table is theirs.
        {"own shares bought back", {{{2094, 5000}, {1930, -5000}}},
         {{other, {0, 0, -5000, 0}}},
         "'Förändringar i eget kapital' Övriga förändringar : -5\xA0" "000 kr. Balanserat resultat : -5\xA0" "000 kr. "},
        {"own shares sold", {{{1930, 2000}, {2094, -2000}}},
         {{other, {0, 0, 2000, 0}}},
         "'Förändringar i eget kapital' Övriga förändringar : 2\xA0" "000 kr. Balanserat resultat : 2\xA0" "000 kr. "},
        {"a revaluation reserve made from the retained earnings", {{{2091, 4000}, {2085, -4000}}},
         {{other, {0, 4000, -4000, 0}}},
         "'Förändringar i eget kapital' Övriga förändringar : 0 kr. Bundna fonder : 4\xA0" "000 kr. "
         "Balanserat resultat : -4\xA0" "000 kr. "},
    };

    // The story's closing: last year's balances, this year's trading and its vouchers.
    auto closingOf = [&](const std::vector<VoucherRows>& vouchers) {
        Balances b = previous;
        for (const VoucherRows& voucher : vouchers)
            for (const auto& [account, amount] : voucher)
                b[account].first += amount;
        for (auto& [account, years] : b)
            if (account < 3000)
                years.first += years.second; // the balance accounts start from last year's
        return b;
    };
    // Both years' equity by column, credit positive, as the balance sheet shows it: the result
    // column holds the year's own result (3000-8989), booked or not; what 2099 holds beyond the
    // part of it booked through 8999 is an earlier year's result, with the retained earnings.
    auto equityOf = [](const Balances& b, bool current) {
        std::vector<double> columns(4, 0.0);
        double booked = 0;
        for (const auto& [account, years] : b) {
            const double amount = -(current ? years.first : years.second);
            switch (bas::EquityKindOf(account, bas::kFormCompany)) {
            case bas::EQK_SHARE_CAPITAL: columns[0] += amount; break;
            case bas::EQK_REVALUATION:
            case bas::EQK_STATUTORY:
            case bas::EQK_OTHER_RESTRICTED: columns[1] += amount; break;
            case bas::EQK_NONE:
                if (bas::IsYearResultTransferAccount(account))
                    booked -= amount;
                else if (bas::IsIncomeAccount(account))
                    columns[3] += amount;
                break;
            default: columns[2] += amount; break;
            }
        }
        columns[2] -= booked;
        return columns;
    };
    auto withTotal = [](std::vector<double> columns) {
        double total = 0;
        for (double amount : columns)
            total += amount;
        columns.push_back(total);
        return columns;
    };

    std::vector<Story> runs(std::begin(stories), std::end(stories));
    Story together{"every story together", {}, {}, nullptr};
    std::map<std::string, std::vector<double>> summed;
    for (const Story& story : stories) {
        together.vouchers.insert(together.vouchers.end(), story.vouchers.begin(), story.vouchers.end());
        for (const Effect& effect : story.effects) {
            auto& columns = summed[effect.row];
            columns.resize(4, 0.0);
            for (size_t c = 0; c < 4; ++c)
                columns[c] += effect.columns[c];
        }
    }
    for (const auto& [row, columns] : summed)
        together.effects.push_back({row.c_str(), columns});
    // Two corrections, own shares bought for 5 000 and sold for 2 000, and the fund of
    // earnings: 9 000 - 7 000 - 5 000 + 2 000 in the retained earnings less the 4 000 put into
    // the revaluation reserve.
    together.finding = "'Förändringar i eget kapital' Övriga förändringar : -1\xA0" "000 kr. Bundna fonder : 4\xA0"
                       "000 kr. Balanserat resultat : -5\xA0" "000 kr. ";
    runs.push_back(together);

    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const Story& story : runs) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2, " : "K3, ") + story.what);
            std::vector<VoucherRows> vouchers = story.vouchers;
            vouchers.push_back(trading);
            const Balances b = closingOf(vouchers);
            UseClosing(b, framework);
            StoreVouchers(vouchers);
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            std::vector<std::string> order;
            const EquityRows shown = EquityTable(*doc, &order);

            EquityRows expected;
            for (const std::string& label : order)
                expected[label] = std::vector<double>(5, 0.0);
            expected["Belopp vid årets ingång"] = withTotal(equityOf(b, false));
            expected["Belopp vid årets utgång"] = withTotal(equityOf(b, true));
            expected["Årets resultat"] = withTotal({0, 0, 0, 100000});
            for (const Effect& effect : story.effects)
                expected[effect.row] = withTotal(effect.columns);
            // Last year's result of 80 000 leaves the result column in every story, by a
            // voucher of the disposition or, where none was booked, as the balance sheet moves
            // it to the retained earnings.
            expected["Disposition enligt beslut av årsstämma"] = withTotal({0, 0, 80000, -80000});
            EXPECT_EQ(shown, expected);
            ASSERT_EQ(order.size(), 17u);
            EXPECT_EQ(order.front(), "Belopp vid årets ingång");
            EXPECT_EQ(order.back(), "Belopp vid årets utgång");

            // The closing control: the table agrees with the balance sheet; what no kind
            // explains is named with its amount.
            UseShippedStatementsAndReport(framework);
            std::vector<std::string> findings;
            if (story.finding)
                findings.push_back(std::string("58|") + story.finding);
            EXPECT_EQ(ReportFindings(), findings);
        }
}

// A closing made from a file without vouchers (SIE 1 to 3): the balances tell a new issue (share
// capital grown, with the premium), a contribution (2093 grown) and the disposition (the result
// column's change beyond the year's result); what they cannot tell, a dividend here, is the
// unexplained rest and a finding.
TEST_F(ShippedReportFiguresTest, WithoutVouchersTheBalancesTellWhatTheyCanAndTheRestIsNamed)
{
    // Last year's result 100 002 carried to 2091; a dividend of 30 000, a new issue of 40 000
    // with 5 000 premium and a contribution of 60 000.
    Balances b = Fixture({PreviousShape::Booked, true, false});
    b[2093] = {-60000, 0};
    b[1930].first += 60000;
    UseClosing(b, FRAMEWORK_K3);
    auto doc = ShippedTemplate();
    ASSERT_TRUE(doc);
    const EquityRows shown = EquityTable(*doc);
    auto row = [&shown](const char* name) {
        auto at = shown.find(name);
        return at == shown.end() ? std::vector<double>() : at->second;
    };
    EXPECT_EQ(row("Disposition enligt beslut av årsstämma"),
              (std::vector<double>{0, 0, kPreviousResult, -kPreviousResult, 0}));
    EXPECT_EQ(row("Nyemission"), (std::vector<double>{kIssueCapital, 0, kIssuePremium, 0, kIssueCapital + kIssuePremium}));
    EXPECT_EQ(row("Erhållna aktieägartillskott"), (std::vector<double>{0, 0, 60000, 0, 60000}));
    EXPECT_EQ(row("Utdelning"), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(row("Övriga förändringar"), (std::vector<double>{0, 0, -kDividend, 0, -kDividend}));
    EXPECT_EQ(row("Belopp vid årets utgång"),
              (std::vector<double>{100000 + kIssueCapital, 20000, 155000 + kPreviousResult - kDividend + kIssuePremium + 60000,
                                   kResult, 375002 - kDividend + kIssueCapital + kIssuePremium + 60000 + kResult}));

    UseShippedStatementsAndReport(FRAMEWORK_K3);
    EXPECT_EQ(ReportFindings(), (std::vector<std::string>{"58|'Förändringar i eget kapital' Övriga förändringar : "
                                                          "-30\xA0" "000 kr. Balanserat resultat : -30\xA0" "000 kr. "}));
}
} // namespace

// ---- the English report -------------------------------------------------------------------------

namespace {

// Every heading of the document, depth first.
void AllHeadings(CReportRub& heading, std::vector<CReportRub*>& all)
{
    all.push_back(&heading);
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        AllHeadings(*heading.GetSubHeading(i), all);
}

} // namespace

// The shipped template translated as the program translates it, as the closing's report: the
// closing control's translation check finds nothing, whichever alternative each heading holds,
// under every framework and kind of closing and for every company form (its default
// alternatives), an economic association told by its members' contributions.
TEST_F(ShippedReportFiguresTest, EveryTextOfTheShippedTemplateHasItsEnglishText)
{
    std::string texts;
    ASSERT_TRUE(ReadWholeFile(MallPath("ardoctexts.mal").c_str(), texts, 1 << 24));
    CCompanyFormHost host;
    CDataHost* previousHost = SetDataHost(&host);
    struct Form
    {
        const char* name;
        int form;
        int capitalAccount;
    };
    const Form forms[] = {{"aktiebolag", 1, 2081},      {"ekonomisk förening", 1, 2083}, {"ideell förening", 2, 2060},
                          {"handelsbolag", 3, 2010},    {"enskild firma", 4, 2010}};
    const std::pair<const char*, int> frameworks[] = {{"K2", FRAMEWORK_K2}, {"K3", FRAMEWORK_K3}};
    const std::pair<const char*, int> kinds[] = {{"årsredovisning", CLOSINGKIND_ANNUAL_REPORT},
                                                 {"årsbokslut", CLOSINGKIND_ANNUAL_ACCOUNTS}};
    for (const Form& form : forms)
        for (const auto& [frameworkName, framework] : frameworks)
            for (const auto& [kindName, kind] : kinds) {
                SCOPED_TRACE(std::string(form.name) + ", " + frameworkName + " " + kindName);
                host.form = form.form;
                UseClosing({{form.capitalAccount, {-50000, -50000}}, {1930, {50000, 50000}}}, framework);
                GetBokfData().m_ClosingKind = kind;
                GetBokfData().SetEnglishSwitch(1);
                // Each heading with its default alternative, then with its first, second ...
                // alternative where it has so many and the framework lets it be chosen.
                for (int pass = -1; pass < 8; ++pass) {
                    auto doc = ShippedTemplate();
                    ASSERT_TRUE(doc);
                    ApplyTranslationBytes(*doc, true, texts, nullptr);
                    std::vector<CReportRub*> headings;
                    for (int i = 0; i < doc->GetHeadingCount(); ++i)
                        AllHeadings(*doc->GetHeading(i), headings);
                    bool any = pass < 0;
                    for (CReportRub* heading : headings) {
                        // Outside K2 the K2 documents made for electronic filing are not offered.
                        const CReportAlt* alternative = pass < 0 ? nullptr : heading->GetAlternative(pass);
                        const bool offered = alternative && (framework == FRAMEWORK_K2 || !alternative->m_xbrlAlternative ||
                                                             alternative->m_kLevel == 3 || alternative->m_noXbrlExport);
                        if (!offered || heading->SelectAlternative(pass) != 1)
                            heading->SelectAlternative(heading->FindDefaultAlternative());
                        else
                            any = true;
                    }
                    if (!any)
                        break;
                    m_ctrl.SetDataDocument(std::move(doc));
                    CCheckList list;
                    RunDocumentTranslationCheck(&list);
                    for (int i = 0; i < list.GetCount(); ++i)
                        for (const CCheck* check = list.GetAt(i); check; check = check->next)
                            ADD_FAILURE() << "alternative " << pass << ": " << check->text.str() << " "
                                          << check->reference.str();
                }
            }
    GetBokfData().SetEnglishSwitch(0);
    SetDataHost(previousHost);
}

// ---- the parts a board signs ----------------------------------------------------------------------

namespace {

// The first table of the heading's default alternative, calculated in the language, with the
// cells typed first (row caption -> text of its amount cell): each row's caption and shown
// amount, as text.
std::vector<std::pair<std::string, std::string>> Calculated(CReportDoc& doc, const char* parent, const char* name,
                                                            const std::map<std::string, std::string>& typed = {},
                                                            bool swedish = true)
{
    CReportRub* top = doc.FindByName(parent);
    CReportRub* heading = top && std::string(parent) != name ? top->FindSubHeadingByName(name) : top;
    EXPECT_TRUE(heading) << name;
    if (!heading || heading->SelectAlternative(heading->FindDefaultAlternative()) != 1)
        return {};
    CReportAlt* alternative = heading->GetChosenAlternative();
    CRepTabell* table = nullptr;
    for (int i = 0; alternative && i < alternative->GetItemCount() && !table; ++i)
        table = dynamic_cast<CRepTabell*>(alternative->GetItem(i));
    EXPECT_TRUE(table) << name;
    if (!table)
        return {};
    for (int r = 0; r < table->GetRowCount(); ++r) {
        auto at = typed.find(table->GetCellText(0, r).str());
        if (at != typed.end())
            table->GetCell(1, r)->m_swedishText = at->second.c_str();
    }
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CArFieldMan fields;
    fields.LoadBaseFields();
    CRepCellContext context{rows, accounts, &fields};
    table->RecalculateSums(context, swedish);
    std::vector<std::pair<std::string, std::string>> shown;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellCell* caption = table->GetCell(0, r);
        const CRepTabellCell* cell = table->GetCell(1, r);
        shown.emplace_back(caption->m_displayValue.str(), cell ? cell->m_displayValue.str() : std::string());
    }
    return shown;
}

// The body text of the heading's default alternative, each line expanded as the printed
// report expands it.
std::string ExpandedText(CReportDoc& doc, const char* parent, const char* name, bool swedish = true)
{
    CReportRub* top = doc.FindByName(parent);
    CReportRub* heading = top && std::string(parent) != name ? top->FindSubHeadingByName(name) : top;
    EXPECT_TRUE(heading) << name;
    if (!heading || heading->SelectAlternative(heading->FindDefaultAlternative()) != 1)
        return {};
    CReportAlt* alternative = heading->GetChosenAlternative();
    std::string all;
    CArFieldMan fields;
    fields.LoadBaseFields();
    fields.EnsureCompanyFields();
    for (int i = 0; alternative && i < alternative->GetItemCount(); ++i)
        if (auto* text = dynamic_cast<CRepText*>(alternative->GetItem(i))) {
            CSaldoFromRadID rows;
            CKontoBuf accounts;
            CString copy = swedish ? text->m_swedishText : text->m_englishText;
            all += ExpandPlaceholders(rows, accounts, &fields, copy, true).str() + "|";
        }
    return all;
}

std::string Translations()
{
    std::string texts;
    EXPECT_TRUE(ReadWholeFile(MallPath("ardoctexts.mal").c_str(), texts, 1 << 24));
    return texts;
}

} // namespace

// The proposal: the free equity at the meeting's disposal (X retained, Y the year's result,
// S = X + Y), then the dividend the user types (D, 0 when nothing is typed) and S - D carried
// forward, for an aktiebolag under K3 and K2, an economic association and a non-profit one (no
// dividend), with a profit and with a loss.
TEST_F(ShippedReportFiguresTest, TheAppropriationProposesTheDividendTypedAndCarriesTheRestForward)
{
    CCompanyFormHost host;
    CDataHost* previousHost = SetDataHost(&host);
    // Retained earnings 230 002, a profit of 141 997 (the fixture's story); a loss: retained
    // earnings 20 000 and a loss of 30 000.
    const Balances profit = Fixture({PreviousShape::Booked, true, false});
    const Balances loss = {{2081, {-50000, -50000}}, {2091, {-20000, -20000}}, {3010, {-100000, 0}},
                           {4010, {130000, 0}},      {1930, {40000, 70000}}};
    struct Case
    {
        const char* what;
        int framework;
        int form;
        int capital; // the capital account: 2081 share capital, 2083 members' contributions
        const Balances* balances;
        const char* typed; // the dividend typed, or null
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const char* const sum = "Summa";
    const char* const proposal = "Styrelsen föreslår att vinstmedlen disponeras så att";
    const char* const members = "Styrelsen föreslår att medlen disponeras så att";
    const Case cases[] = {
        {"K3, nothing typed", FRAMEWORK_K3, 1, 2081, &profit, nullptr,
         {{"Balanserat resultat", "230\xA0" "002"}, {"Årets resultat", "141\xA0" "997"}, {sum, "371\xA0" "999"},
          {proposal, ""}, {"till aktieägarna utdelas", "-"}, {"i ny räkning överföres", "371\xA0" "999"},
          {sum, "371\xA0" "999"}}},
        {"K3, a dividend typed", FRAMEWORK_K3, 1, 2081, &profit, "50 000",
         {{"Balanserat resultat", "230\xA0" "002"}, {"Årets resultat", "141\xA0" "997"}, {sum, "371\xA0" "999"},
          {proposal, ""}, {"till aktieägarna utdelas", "50\xA0" "000"}, {"i ny räkning överföres", "321\xA0" "999"},
          {sum, "371\xA0" "999"}}},
        {"K2, a dividend typed", FRAMEWORK_K2, 1, 2081, &profit, "71999",
         {{"Balanserat resultat", "230\xA0" "002"}, {"Årets resultat", "141\xA0" "997"},
          {"Ianspråktagande av reservfond", ""}, {sum, "371\xA0" "999"}, {proposal, ""},
          {"till aktieägarna utdelas", "71\xA0" "999"}, {"i ny räkning överföres", "300\xA0" "000"},
          {sum, "371\xA0" "999"}}},
        {"K2, a loss", FRAMEWORK_K2, 1, 2081, &loss, nullptr,
         {{"Balanserat resultat", "20\xA0" "000"}, {"Årets resultat", "-30\xA0" "000"},
          {"Ianspråktagande av reservfond", ""}, {sum, "-10\xA0" "000"}, {proposal, ""},
          {"till aktieägarna utdelas", "0"}, {"i ny räkning överföres", "-10\xA0" "000"}, {sum, "-10\xA0" "000"}}},
        {"K3, economic association", FRAMEWORK_K3, 1, 2083, &loss, "1000",
         {{"Balanserat resultat", "20\xA0" "000"}, {"Årets resultat", "-30\xA0" "000"}, {sum, "-10\xA0" "000"},
          {members, ""}, {"till medlemmarna utdelas", "1\xA0" "000"}, {"i ny räkning överföres", "-11\xA0" "000"},
          {sum, "-10\xA0" "000"}}},
        // A non-profit's own capital is all of it at the meeting's disposal: 50 000 + 20 000.
        {"K3, non-profit association", FRAMEWORK_K3, 2, 2060, &loss, nullptr,
         {{"Balanserat resultat", "70\xA0" "000"}, {"Årets resultat", "-30\xA0" "000"}, {sum, "40\xA0" "000"},
          {members, ""}, {"i ny räkning överföres", "40\xA0" "000"}, {sum, "40\xA0" "000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.form = c.form;
        Balances b = *c.balances;
        if (c.capital != 2081) {
            b[c.capital] = b[2081];
            b.erase(2081);
        }
        if (c.form == 2) {
            b[2068] = b[2091];
            b.erase(2091);
        }
        UseClosing(b, c.framework);
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_REPORT;
        auto doc = ShippedTemplate();
        ASSERT_TRUE(doc);
        const char* heading = c.framework == FRAMEWORK_K2 ? "Resultatdisposition" : "Förslag till vinstdisposition";
        std::map<std::string, std::string> typed;
        if (c.typed)
            typed[c.form == 1 && c.capital == 2083 ? "till medlemmarna utdelas" : "till aktieägarna utdelas"] = c.typed;
        // The table opens with the sentence on the funds at the meeting's disposal, in the unit
        // (kronor: "SEK" in a K2 report, "kr" otherwise).
        const std::string unit = c.framework == FRAMEWORK_K2 ? "(SEK):" : "(kr):";
        std::vector<std::pair<std::string, std::string>> rows = {
            {std::string(c.form == 2        ? "Till årsmötets förfogande står följande medel "
                         : c.capital == 2083 ? "Till föreningsstämmans förfogande står följande medel "
                                             : "Till årsstämmans förfogande står följande vinstmedel ") + unit,
             ""}};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(Calculated(*doc, heading, heading, typed), rows);
    }
    SetDataHost(previousHost);
}

// The equity/assets ratio (E + U × (100 - t) / 100) × 100 / T of the multi-year overview, worked
// by hand: equity 400 000, untaxed reserves 100 000, total assets 1 000 000 gives 47,8 at 22 %
// (478 000), 47,4 at 26,3 % (473 700) and 47,2 at 28 % (472 000); the year's result counts once
// whether it is booked or not; a year without balances is empty.
TEST_F(ShippedReportFiguresTest, TheMultiYearOverviewShowsTheEquityAssetsRatio)
{
    struct Case
    {
        const char* what;
        int fiscalYear;
        bool booked;
        const char* current;
    };
    const Case cases[] = {
        {"2013, the result booked", 2013, true, "47,8"},
        {"2013, the result not booked", 2013, false, "47,8"},
        {"2012", 2012, true, "47,4"},
        {"2008", 2008, true, "47,2"},
    };
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2, " : "K3, ") + c.what);
            // Assets 1 000 000; share capital 100 000, retained earnings 200 000, the year's
            // result 100 000; a tax allocation reserve of 100 000; liabilities 500 000.
            Balances b = {{1930, {1000000, 0}}, {2081, {-100000, 0}}, {2091, {-200000, 0}}, {2099, {-100000, 0}},
                          {2110, {-100000, 0}}, {2440, {-500000, 0}}, {3010, {-100000, 0}}, {8999, {100000, 0}}};
            if (!c.booked) {
                b[2099].first = 0;
                b[8999].first = 0;
            }
            UseClosing(b, framework);
            GetBokfData().m_FiscalYearStart = CPDate(c.fiscalYear, 1, 1);
            GetBokfData().m_FiscalYearEnd = CPDate(c.fiscalYear, 12, 31);
            GetBokfData().m_PrevYearStart = CPDate(c.fiscalYear - 1, 1, 1);
            GetBokfData().m_PrevYearEnd = CPDate(c.fiscalYear - 1, 12, 31);
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            CReportRub* heading = doc->FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Flerårsöversikt");
            ASSERT_EQ(heading->SelectAlternative(heading->FindDefaultAlternative()), 1);
            auto* table = dynamic_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
            ASSERT_TRUE(table);
            CSaldoFromRadID rows;
            CKontoBuf accounts;
            CRepCellContext context{rows, accounts, nullptr};
            table->RecalculateSums(context, true);
            ASSERT_EQ(table->GetRowCount(), 3);
            EXPECT_EQ(table->GetCellText(0, 2), CString("Soliditet (%)"));
            EXPECT_EQ(table->GetCell(1, 2)->m_displayValue, CString(c.current));
            EXPECT_EQ(table->GetCell(2, 2)->m_displayValue, CString());
        }
    // Rounding half away from zero, both signs, and no ratio without assets.
    long long tenths = 0;
    EXPECT_TRUE(EquityRatioTenths(478500, 0, 10000000, 220, tenths));
    EXPECT_EQ(tenths, 48);
    EXPECT_TRUE(EquityRatioTenths(-478500, 0, 10000000, 220, tenths));
    EXPECT_EQ(tenths, -48);
    EXPECT_TRUE(EquityRatioTenths(4000000, 1000000, 10000000, 263, tenths));
    EXPECT_EQ(tenths, 474);
    EXPECT_FALSE(EquityRatioTenths(100, 100, 0, 220, tenths));
}

// The seat the user types on the company's report data, in the business paragraph of an
// aktiebolag and of an association, in Swedish and English.
TEST_F(ShippedReportFiguresTest, TheBusinessParagraphSaysWhereTheBoardHasItsSeat)
{
    CCompanyFormHost host;
    CDataHost* previousHost = SetDataHost(&host);
    const std::string texts = Translations();
    SetCompanyVariable(FindCompanyVariable("Styrelsens säte"), "Göteborg");
    struct Case
    {
        int framework;
        int capital;
        const char* swedish;
        const char* english;
    };
    const Case cases[] = {
        {FRAMEWORK_K3, 2081, "Bolaget bedriver sin verksamhet i egen regi.\r\nBolaget har sitt säte i Göteborg.|",
         "The company runs its operations on its own account.\r\nThe company has its registered office in Göteborg.|"},
        {FRAMEWORK_K2, 2081, "Bolaget bedriver sin verksamhet i egen regi.\r\nBolaget har sitt säte i Göteborg.|",
         "The company runs its operations on its own account.\r\nThe company has its registered office in Göteborg.|"},
        {FRAMEWORK_K3, 2083, "Föreningen bedriver sin verksamhet i egen regi.\r\nFöreningen har sitt säte i Göteborg.|",
         "The association runs its operations on its own account.\r\nThe association has its registered office in Göteborg.|"},
        {FRAMEWORK_K2, 2083, "Föreningen bedriver sin verksamhet i egen regi.\r\nFöreningen har sitt säte i Göteborg.|",
         "The association runs its operations on its own account.\r\nThe association has its registered office in Göteborg.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.framework) + " " + std::to_string(c.capital));
        UseClosing({{c.capital, {-50000, -50000}}, {1930, {50000, 50000}}}, c.framework);
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_REPORT;
        auto doc = ShippedTemplate();
        ASSERT_TRUE(doc);
        ApplyTranslationBytes(*doc, true, texts, nullptr);
        EXPECT_EQ(ExpandedText(*doc, "Förvaltningsberättelse", "Verksamheten"), c.swedish);
        EXPECT_EQ(ExpandedText(*doc, "Förvaltningsberättelse", "Verksamheten", false), c.english);
    }
    SetCompanyVariable(FindCompanyVariable("Styrelsens säte"), "");
    SetDataHost(previousHost);
}

// The accounting principles name the depreciation: a class's period is its acquisition value at
// the end of the year over the year's depreciation of it (last year's figures where it has none
// this year): 140 000 / 28 000 = 5, 180 000 / 36 000 = 5, 600 000 / 120 000 = 5 for vehicles
// counted as equipment, 1 000 000 / 19 000 = 52,6 -> 53 for buildings; nothing without
// depreciation in either year.
TEST_F(ShippedReportFiguresTest, TheAccountingPrinciplesNameTheDepreciationPeriods)
{
    const std::string texts = Translations();
    struct Case
    {
        const char* what;
        Balances balances;
        const char* swedish; // the depreciation lines after the principles' own text
        const char* english;
    };
    const char* const sv = "Materiella anläggningstillgångar skrivs av linjärt över den förväntade nyttjandeperioden.";
    const char* const en = "Tangible fixed assets are depreciated on a straight-line basis over their expected useful lives.";
    const Case cases[] = {
        {"equipment", {{1220, {140000, 140000}}, {1229, {-84000, -56000}}, {7832, {28000, 28000}}, {1930, {-84000, -112000}}},
         "\r\nInventarier 5 år", "\r\nEquipment 5 years"},
        {"development costs and equipment",
         {{1010, {180000, 120000}}, {1019, {-60000, -24000}}, {7811, {36000, 24000}},
          {1220, {210000, 210000}}, {1229, {-126000, -84000}}, {7832, {42000, 42000}}, {1930, {-282000, -288000}}},
         "\r\nImmateriella anläggningstillgångar 5 år\r\nInventarier 5 år",
         "\r\nIntangible fixed assets 5 years\r\nEquipment 5 years"},
        {"vehicles and a building", {{1240, {600000, 600000}}, {1249, {-360000, -240000}}, {7834, {120000, 120000}},
                                     {1110, {1000000, 1000000}}, {1119, {-38000, -19000}}, {7820, {19000, 19000}},
                                     {1930, {-1341000, -1480000}}},
         "\r\nByggnader och markanläggningar 53 år\r\nInventarier 5 år",
         "\r\nBuildings and land improvements 53 years\r\nEquipment 5 years"},
        {"depreciation last year only", {{1220, {140000, 140000}}, {1229, {-56000, -56000}}, {7832, {0, 28000}},
                                         {1930, {-84000, -112000}}},
         "\r\nInventarier 5 år", "\r\nEquipment 5 years"},
    };
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2, " : "K3, ") + c.what);
            UseClosing(c.balances, framework);
            GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_REPORT;
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            ApplyTranslationBytes(*doc, true, texts, nullptr);
            const std::string swedish = ExpandedText(*doc, "Noter", "Redovisningsprinciper");
            const std::string english = ExpandedText(*doc, "Noter", "Redovisningsprinciper", false);
            EXPECT_NE(swedish.find(std::string(sv) + c.swedish + "|"), std::string::npos) << swedish;
            EXPECT_NE(english.find(std::string(en) + c.english + "|"), std::string::npos) << english;
        }
    UseClosing({{2081, {-50000, -50000}}, {1930, {50000, 50000}}}, FRAMEWORK_K2);
    auto doc = ShippedTemplate();
    ASSERT_TRUE(doc);
    EXPECT_EQ(ExpandedText(*doc, "Noter", "Redovisningsprinciper").find("nyttjandeperioden"), std::string::npos);
}

// The average number of employees, this year and last, from the women and men the user types,
// 0 when nothing is typed, in the K2 and the K3 report.
TEST_F(ShippedReportFiguresTest, EveryReportGivesTheAverageNumberOfEmployees)
{
    struct Case
    {
        const char* women;
        const char* men;
        const char* womenBefore;
        const char* menBefore;
        const char* current;
        const char* previous;
    };
    const Case cases[] = {{"3", "2", "1", "1", "5", "2"}, {"", "", "", "", "0", "0"}};
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2, " : "K3, ") + c.current);
            SetCompanyVariable(FindCompanyVariable("Antal kvinnor"), c.women);
            SetCompanyVariable(FindCompanyVariable("Antal män"), c.men);
            SetCompanyVariable(FindCompanyVariable("Antal kvinnor fg år"), c.womenBefore);
            SetCompanyVariable(FindCompanyVariable("Antal män fg år"), c.menBefore);
            UseClosing({{2081, {-50000, -50000}}, {1930, {50000, 50000}}}, framework);
            GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_REPORT;
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);
            CReportRub* heading = doc->FindByName("Noter")->FindSubHeadingByName("Medelantalet anställda");
            ASSERT_EQ(heading->SelectAlternative(heading->FindDefaultAlternative()), 1);
            auto* table = dynamic_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
            ASSERT_TRUE(table);
            CSaldoFromRadID rows;
            CKontoBuf accounts;
            CArFieldMan fields;
            fields.LoadBaseFields();
            fields.EnsureCompanyFields();
            CRepCellContext context{rows, accounts, &fields};
            table->RecalculateSums(context, true);
            ASSERT_EQ(table->GetColumnCount(), 3);
            EXPECT_EQ(table->GetCell(1, 0)->m_displayValue, CString(c.current));
            EXPECT_EQ(table->GetCell(2, 0)->m_displayValue, CString(c.previous));
        }
    for (const char* name : {"Antal kvinnor", "Antal män", "Antal kvinnor fg år", "Antal män fg år"})
        SetCompanyVariable(FindCompanyVariable(name), "");
}

// A bonus issue from the retained earnings moves share capital and retained earnings only: the
// restricted reserves' cell and the total of the row print nothing, not 0.
TEST_F(ShippedReportFiguresTest, AMovementThatLeavesAColumnAsItWasPrintsNothingThere)
{
    const VoucherRows bonus = {{2091, 50000}, {2081, -50000}};
    Balances b = {{2081, {-150000, -100000}}, {2086, {-20000, -20000}}, {2091, {-100000, -150000}},
                  {1930, {270000, 270000}}};
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2}) {
        SCOPED_TRACE(framework);
        UseClosing(b, framework);
        StoreVouchers({bonus});
        auto doc = ShippedTemplate();
        ASSERT_TRUE(doc);
        const auto shown = Calculated(*doc, "Förvaltningsberättelse", "Förändringar i eget kapital");
        CReportRub* heading = doc->FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Förändringar i eget kapital");
        auto* table = dynamic_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
        ASSERT_TRUE(table);
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CRepCellContext context{rows, accounts, nullptr};
        table->RecalculateSums(context, true);
        int found = 0;
        for (int r = 0; r < table->GetRowCount(); ++r) {
            if (table->GetCellText(0, r) != CString("Fondemission"))
                continue;
            ++found;
            EXPECT_EQ(table->GetCell(1, r)->m_displayValue, CString("50\xA0" "000"));
            EXPECT_EQ(table->GetCell(2, r)->m_displayValue, CString());
            EXPECT_EQ(table->GetCell(3, r)->m_displayValue, CString("-50\xA0" "000"));
            EXPECT_EQ(table->GetCell(5, r)->m_displayValue, CString());
        }
        EXPECT_EQ(found, 1);
    }
    GetVoucherStore().Clear();
}
