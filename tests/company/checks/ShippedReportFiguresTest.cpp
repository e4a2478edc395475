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
#include "data/BasEquity.h"
#include "data/DataHost.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "data/TransHanterare.h"
#include "mapping/ChartMapping.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/MappingServerInterface.h"
#include "mapping/server/LocalMappingServer.h"
#include "platform/com/Com.h"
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
            ASSERT_EQ(overview.size(), 2u);
            EXPECT_EQ(overview[0], (std::vector<double>{900000 - 3, 800000 + 2}));
            EXPECT_EQ(overview[1], (std::vector<double>{221997, 162502}));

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
            const auto appropriation = Shown(*doc, "Förslag till vinstdisposition", "Förslag till vinstdisposition");
            ASSERT_GE(appropriation.size(), 3u);
            EXPECT_EQ(appropriation[0], std::vector<double>{closing[2]});
            EXPECT_EQ(appropriation[1], std::vector<double>{closing[3]});
            EXPECT_EQ(appropriation[2], std::vector<double>{closing[2] + closing[3]});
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
