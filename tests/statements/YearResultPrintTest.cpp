// The printed annual-report form of the shipped income statements, by nature and by function,
// under the annual accounts act (K3 and K2) and the bookkeeping act: "Årets resultat" shows the
// statement's own result in both years, whether the result is booked to 8999 or not, in kronor
// and in thousands. The balance sheet's rows round once. Expected texts are computed here from
// the ledger.

#include "../print/PrintoutTestSupport.h"

#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "statements/StatementGroups.h"
#include "statements/StatementLoad.h"

#include <cstdint>
#include <map>
#include <string>

namespace {

using Texts = std::vector<CString>;

class YearResultPrintTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetStatementContext();
        ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
        CBokfData& data = GetBokfData();
        data.m_PrevYearStart = CPDate(2022, 1, 1);
        data.m_PrevYearEnd = CPDate(2022, 12, 31);
        data.SetPeriodType(PERIODTYPE_ANNUAL);
    }
    void TearDown() override
    {
        ResetStatementContext();
        PrintoutTest::TearDown();
    }

    // Öre per account and year, debit positive.
    using Ledger = std::map<int, std::pair<int64_t, int64_t>>;

    static void Chart(const Ledger& ledger)
    {
        GetKontoHanterare().Clear();
        for (const auto& [number, years] : ledger) {
            CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
            k->m_Name = "Konto " + std::to_string(number);
            k->m_BaseAccount = number;
            k->m_BookBalance.SetScaled(years.first * 10000, false, 2);
            k->m_PrevYearBalance.SetScaled(years.second * 10000, false, 2);
        }
        GetKontoHanterare().SortAccounts();
        GetKontoHanterare().InvalidateTotals();
    }

    static CBrRrTreeNodePtrList& Read(CBrRrTreeNodePtrList& list, const char* name, bool balanceSheet)
    {
        list.DeleteAll();
        EXPECT_TRUE(list.ReadTemplateFile((std::string(ARDENO_MALL) + "/" + name).c_str(), balanceSheet, false)) << name;
        LinkAccountsToTemplateRows(list);
        return list;
    }

    template <class Printable>
    std::vector<CPrintedPage> Run(Printable& printable, int flags)
    {
        CPrintHandler job;
        job.AddWithHeader(&printable, flags);
        job.AddPrintDataRef(&printable, flags);
        return Layout(job);
    }

    static Texts LineTexts(const std::vector<CPrintedPage>& pages, const char* text)
    {
        Texts out;
        for (const CPrintedPage& page : pages)
            if (const CPlacedText* t = page.Find(text)) {
                for (const CPlacedText* o : page.LineOf(*t))
                    out.push_back(o->text);
                break;
            }
        return out;
    }

    // Öre in whole units of the divisor, half away from zero, as the annual report prints it:
    // grouped by blanks, the zero text for zero.
    static CString Printed(int64_t ore, int64_t divisor, const char* zero)
    {
        const int64_t unit = divisor * 100;
        const int64_t magnitude = ore < 0 ? -ore : ore;
        const int64_t whole = (magnitude + unit / 2) / unit;
        if (whole == 0)
            return zero;
        std::string digits = std::to_string(whole);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ' ';
            grouped += digits[i];
        }
        return ((ore < 0 ? "-" : "") + grouped).c_str();
    }
};

TEST_F(YearResultPrintTest, TheYearsResultPrintsInBothYearsBookedOrNotInEveryForm)
{
    struct Form
    {
        const char* name;
        const char* incomeStatement; // null: the statement by function
        const char* balanceSheet;
        int framework;
        int reportForm;
        int flags;
        const char* zero;
    };
    const Form forms[] = {
        {"by nature", "Rr.Mal", "Br.Mal", FRAMEWORK_K3, REPORTFORM_ARL, 7, "-"},
        {"abridged", "Rr.Mal", "Br.Mal", FRAMEWORK_K3, REPORTFORM_ARL, 15, "-"},
        {"K2", "rrk2.mal", "brk2.mal", FRAMEWORK_K2, REPORTFORM_ARL, 7, "0"},
        {"K2 abridged", "rrk2.mal", "brk2.mal", FRAMEWORK_K2, REPORTFORM_ARL, 15, "0"},
        {"bookkeeping act", "Rrg.mal", "Brg.mal", FRAMEWORK_K3, REPORTFORM_BFL, 7, "-"},
        {"by function", nullptr, nullptr, FRAMEWORK_K3, REPORTFORM_ARL, 4, "-"},
    };
    for (const Form& form : forms) {
        for (const int unit : {0, 1}) {
            for (int booked = 0; booked < 4; ++booked) {
                const bool currentBooked = (booked & 1) != 0;
                const bool previousBooked = (booked & 2) != 0;
                SCOPED_TRACE(std::string(form.name) + (unit ? " kkr" : " kr") + (currentBooked ? ", booked" : ", not booked") +
                             (previousBooked ? ", previous booked" : ", previous not booked"));
                // A profit this year, a loss the year before, öre on both sides of the half.
                Ledger ledger = {{3010, {-15049960, -9060049}}, {4010, {4000000, 10000000}}, {8310, {-25051, -50}},
                                 {8410, {10000, 0}}, {8910, {1000000, 0}}};
                int64_t result[2] = {0, 0};
                for (const auto& [account, years] : ledger) {
                    result[0] -= years.first;
                    result[1] -= years.second;
                }
                ledger[8999] = {currentBooked ? result[0] : 0, previousBooked ? result[1] : 0};
                Chart(ledger);
                ResetStatementContext();
                GetBokfData().m_Framework = form.framework;
                GetBokfData().SetReportForm(form.reportForm);
                GetBokfData().m_BalanceSheetUnit = unit;
                const int64_t divisor = unit ? 1000 : 1;
                std::vector<CPrintedPage> pages;
                if (form.incomeStatement) {
                    Read(GetBalanceSheetTemplate(), form.balanceSheet, true);
                    CBrRrTreeNodePtrList& is = Read(GetIncomeStatementTemplate(), form.incomeStatement, false);
                    RebuildStandardRows();
                    pages = Run(is, form.flags);
                } else {
                    CReverseResultSignScope reversed;
                    CRRFunkData statement;
                    pages = Run(statement, form.flags);
                }
                ASSERT_FALSE(pages.empty());
                EXPECT_EQ(LineTexts(pages, "Årets resultat"),
                          (Texts{"Årets resultat", Printed(result[0], divisor, form.zero),
                                 Printed(result[1], divisor, form.zero)}));
            }
        }
    }
}

// At thousands a receivable of 82 499 kr prints 82, its sum the sum of the printed rows, and the
// cash takes the difference that rounding the rows left against the exact total.
TEST_F(YearResultPrintTest, TheBalanceSheetPrintsEachRowRoundedOnceAtThousands)
{
    Ledger ledger = {{1510, {8249900, 7050000}}, {1630, {350000, 249999}}, {1710, {2050000, 1200000}},
                     {2081, {-20000000, -10000000}}};
    int64_t cash[2] = {0, 0};
    for (const auto& [account, years] : ledger) {
        cash[0] -= years.first;
        cash[1] -= years.second;
    }
    ledger[1930] = {cash[0], cash[1]};
    Chart(ledger);
    GetBokfData().m_BalanceSheetUnit = 1;
    CBrRrTreeNodePtrList& bs = Read(GetBalanceSheetTemplate(), "Br.Mal", true);
    const std::vector<CPrintedPage> pages = Run(bs, 6);
    EXPECT_EQ(LineTexts(pages, "Kundfordringar"), (Texts{"Kundfordringar", "82", "71"}));
    // 82 + 4 + 21 and 71 + 2 + 12: the printed rows.
    EXPECT_EQ(LineTexts(pages, "Summa kortfristiga fordringar"), (Texts{"Summa kortfristiga fordringar", "107", "85"}));
    // 93 501 kr is 94, less the difference: 82 + 4 + 21 + 94 is 201, the exact 200 000 kr is 200.
    EXPECT_EQ(LineTexts(pages, "Kassa och bank"), (Texts{"Kassa och bank", "93", "15"}));
    EXPECT_EQ(LineTexts(pages, "SUMMA TILLGÅNGAR"), (Texts{"SUMMA TILLGÅNGAR", "200", "100"}));
}

// With the result booked to neither year, the balance sheet's equity result row shows the result
// the income-statement accounts leave, and the sums above it count it: the row prints with them
// in kronor, and in thousands and millions too, where it may round to nothing.
TEST_F(YearResultPrintTest, TheBalanceSheetPrintsTheResultNotYetBookedOnItsEquityRow)
{
    Ledger ledger = {{1930, {30000000, 20000000}}, {2081, {-10000000, -10000000}}, {2099, {0, 0}},
                     {3010, {-50000000, -40000000}}, {4010, {30000000, 30000000}}};
    int64_t result[2] = {0, 0};
    for (const auto& [account, years] : ledger)
        if (account >= 3000) {
            result[0] -= years.first;
            result[1] -= years.second;
        }
    for (const int unit : {0, 1, 2}) {
        SCOPED_TRACE(unit);
        Chart(ledger);
        ResetStatementContext();
        GetBokfData().m_BalanceSheetUnit = unit;
        const int64_t divisor = unit == 2 ? 1000000 : unit == 1 ? 1000 : 1;
        CBrRrTreeNodePtrList& bs = Read(GetBalanceSheetTemplate(), "Br.Mal", true);
        const std::vector<CPrintedPage> pages = Run(bs, 6);
        EXPECT_EQ(LineTexts(pages, "Årets resultat"),
                  (Texts{"Årets resultat", Printed(result[0], divisor, "-"), Printed(result[1], divisor, "-")}));
        EXPECT_EQ(LineTexts(pages, "Summa fritt eget kapital"),
                  (Texts{"Summa fritt eget kapital", Printed(result[0], divisor, "-"), Printed(result[1], divisor, "-")}));
    }
}

} // namespace
