// The figures of the shipped annual-report template on a small closing: the multi-year overview,
// the changes in equity and the proposed appropriation of profits show what the account balances
// give by the intervals of the statement rows they restate, with the year's result booked or not;
// and the closing control finds a table of the changes in equity that does not agree with the
// shipped balance sheet. Every expected figure is summed here from the fixture's balances.

#include "ChecksTestSupport.h"

#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "platform/os/FileSystem.h"
#include "report/RepTabell.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "statements/StatementLoad.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

// The closing: both years' balances of each account, in kronor, debit positive.
using Balances = std::map<int, std::pair<double, double>>;

// A previous year whose result of 100 002 kr is booked (8999 against 2099) and carried to 2091
// this year; this year's result is 141 997 kr. Öresavrundning goes against the sales in one year
// and with them in the other, so that adding amounts without their sign shows.
Balances Fixture(bool resultBooked)
{
    Balances b = {
        {1930, {700000, 500000}},
        {2081, {-100000, -100000}},  // Aktiekapital
        {2086, {-20000, -20000}},    // Reservfond
        {2091, {-250002, -150000}},  // Balanserad vinst: last year's result carried forward
        {2097, {-5000, -5000}},      // Överkursfond
        {2099, {0, -100002}},        // Årets resultat
        {3010, {-900000, -800000}},  // Försäljning
        {3740, {3, -2}},             // Öresavrundning
        {4010, {300000, 280000}},    // Inköp material och varor
        {5010, {120000, 110000}},    // Lokalhyra
        {7010, {250000, 240000}},    // Löner
        {8310, {-2000, -1500}},      // Ränteintäkter
        {8410, {10000, 9000}},       // Räntekostnader
        {8810, {50000, 40000}},      // Periodiseringsfond
        {8910, {30000, 22500}},      // Skatt
        {8999, {0, 100002}},         // Årets resultat
    };
    if (resultBooked) {
        b[8999].first = 141997;
        b[2099].first = -141997;
    }
    return b;
}

// The sum of the balances of one year over a list of ranges.
double Balance(const Balances& b, bool current, std::vector<std::pair<int, int>> ranges)
{
    double sum = 0;
    for (const auto& [account, years] : b)
        for (const auto& [low, high] : ranges)
            if (account >= low && account <= high)
                sum += current ? years.first : years.second;
    return sum;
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

TEST_F(ShippedReportFiguresTest, OverviewEquityAndAppropriationShowTheBalancesByTheirRows)
{
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
        for (const bool booked : {false, true}) {
            SCOPED_TRACE(std::string(framework == FRAMEWORK_K2 ? "K2" : "K3") + (booked ? ", result booked" : ""));
            const Balances b = Fixture(booked);
            UseClosing(b, framework);
            auto doc = ShippedTemplate();
            ASSERT_TRUE(doc);

            // Nettoomsättning 3000-3799 and Resultat efter finansiella poster 3000-8699, with the
            // sign turned as the income statement shows them.
            const auto overview = Shown(*doc, "Förvaltningsberättelse", "Flerårsöversikt");
            ASSERT_EQ(overview.size(), 2u);
            EXPECT_EQ(overview[0], (std::vector<double>{-Balance(b, true, {{3000, 3799}}), -Balance(b, false, {{3000, 3799}})}));
            EXPECT_EQ(overview[1], (std::vector<double>{-Balance(b, true, {{3000, 8699}}), -Balance(b, false, {{3000, 8699}})}));
            EXPECT_EQ(overview[1][0], 221997);

            // The balance sheet's equity columns: Aktiekapital 2080-2084, the restricted reserves
            // 2085-2089, the rest of the free equity, and the year's result that the balance sheet
            // shows: 2099 with the income-statement accounts not yet booked to it.
            const std::vector<std::vector<std::pair<int, int>>> columns = {
                {{2080, 2084}}, {{2085, 2089}}, {{2000, 2079}, {2090, 2098}}, {{2099, 2099}, {3000, 8999}}};
            auto equity = [&](bool current) {
                std::vector<double> row;
                double total = 0;
                for (const auto& ranges : columns) {
                    row.push_back(-Balance(b, current, ranges));
                    total += row.back();
                }
                row.push_back(total);
                return row;
            };
            const double previousResult = -Balance(b, false, {{2099, 2099}, {3000, 8999}});
            const double result = -Balance(b, true, {{3000, 8998}});
            std::vector<std::string> labels;
            const auto changes = Shown(*doc, "Förvaltningsberättelse", "Förändringar i eget kapital", &labels);
            ASSERT_EQ(changes.size(), 4u);
            EXPECT_EQ(labels.front(), "Belopp vid årets ingång");
            EXPECT_EQ(labels.back(), "Belopp vid årets utgång");
            EXPECT_EQ(changes[0], equity(false));
            EXPECT_EQ(changes[1], (std::vector<double>{previousResult, -previousResult, 0}));
            EXPECT_EQ(changes[2], (std::vector<double>{result, result}));
            EXPECT_EQ(changes[3], equity(true));
            EXPECT_EQ(result, 141997);
            EXPECT_EQ(changes[3][3], result);
            // The total is the balance sheet's equity: 2000-2099 and the unbooked result.
            EXPECT_EQ(changes[3][4], -Balance(b, true, {{2000, 2099}, {3000, 8999}}));

            // The free equity at the meeting's disposal: K3 keeps the fair-value reserve 2096 apart.
            const double retained = framework == FRAMEWORK_K2
                                        ? -Balance(b, true, {{2000, 2079}, {2090, 2098}})
                                        : -Balance(b, true, {{2000, 2079}, {2090, 2095}, {2097, 2098}});
            const auto appropriation = Shown(*doc, "Förslag till vinstdisposition", "Förslag till vinstdisposition");
            ASSERT_GE(appropriation.size(), 3u);
            EXPECT_EQ(appropriation[0], std::vector<double>{retained});
            EXPECT_EQ(appropriation[1], std::vector<double>{changes[3][3]});
            EXPECT_EQ(appropriation[2], std::vector<double>{retained + result});
        }
}

TEST_F(ShippedReportFiguresTest, AChangesInEquityTableThatDiffersFromTheBalanceSheetIsAFinding)
{
    struct Case
    {
        const char* what;
        int framework;
        std::map<int, std::pair<double, double>> changed;
        const char* typedOpeningCapital; // typed over the opening row's formula, or null
        std::vector<std::string> findings;
    };
    const char* const equity = "'Förändringar i eget kapital' ";
    const Case cases[] = {
        {"the table agrees", FRAMEWORK_K3, {}, nullptr, {}},
        {"the table agrees under K2", FRAMEWORK_K2, {}, nullptr, {}},
        {"a dividend the table does not show", FRAMEWORK_K3, {{2091, {-230002, -150000}}}, nullptr,
         {std::string(equity) + "Belopp vid årets utgång, Balanserat resultat differens : 20\xA0" "000 kr. "
                                "Belopp vid årets utgång, Totalt differens : 20\xA0" "000 kr. "}},
        {"last year's result still in 2099", FRAMEWORK_K2, {{2091, {-150000, -150000}}, {2099, {-100002, -100002}}},
         nullptr,
         // A K2 report names its unit by the currency.
         {std::string(equity) + "Belopp vid årets utgång, Balanserat resultat differens : 100\xA0" "002 SEK. "
                                "Belopp vid årets utgång, Årets resultat differens : 100\xA0" "002 SEK. "}},
        {"a share issue the table does not show", FRAMEWORK_K3, {{2081, {-140000, -100000}}}, nullptr,
         {std::string(equity) + "Belopp vid årets utgång, Aktiekapital differens : 40\xA0" "000 kr. "
                                "Belopp vid årets utgång, Totalt differens : 40\xA0" "000 kr. "}},
        {"an opening amount typed over", FRAMEWORK_K3, {}, "50000",
         {std::string(equity) + "Belopp vid årets ingång, Aktiekapital differens : 50\xA0" "000 kr. "
                                "Belopp vid årets ingång, Totalt differens : 50\xA0" "000 kr. "
                                "Belopp vid årets utgång, Aktiekapital differens : 50\xA0" "000 kr. "
                                "Belopp vid årets utgång, Totalt differens : 50\xA0" "000 kr. "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Balances b = Fixture(false);
        for (const auto& [account, years] : c.changed)
            b[account] = years;
        UseClosing(b, c.framework);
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
    }
}

} // namespace
