// The abridged statements on the templates the program ships: the balance sheet of group lines
// (the hidden sections print only their group's line and the sums that stay), the income
// statement's single gross line with its wording by result and framework, and the note numbers
// a group line carries.

#include "../print/PrintoutTestSupport.h"

#include "report/ReportBuilder.h"
#include "report/ReportCtrl.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementGroups.h"
#include "statements/StatementLoad.h"

#include <string>
#include <vector>

namespace {

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

class AbridgedPrintTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetStatementContext();
        CBokfData& data = GetBokfData();
        data.m_PrevYearStart = CPDate(2022, 1, 1);
        data.m_PrevYearEnd = CPDate(2022, 12, 31);
    }
    void TearDown() override
    {
        SetReportCtrl(m_previousReport);
        ResetStatementContext();
        PrintoutTest::TearDown();
    }

    static void Chart(int number, double current, double previous = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
        k->m_BaseAccount = number;
    }
    // Both shipped templates read into the closing's context, the chart placed, the group rows
    // made from the closing's standard headings.
    void Load(const char* balanceSheet, const char* incomeStatement)
    {
        ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateFile(MallPath(balanceSheet).c_str(), true, false));
        ASSERT_TRUE(GetIncomeStatementTemplate().ReadTemplateFile(MallPath(incomeStatement).c_str(), false, false));
        LinkAccountsToTemplateRows(GetBalanceSheetTemplate(), true);
        LinkAccountsToTemplateRows(GetIncomeStatementTemplate(), false);
        RebuildStandardRows();
    }
    std::vector<CPrintedPage> Run(CBrRrTreeNodePtrList& list, int flags)
    {
        CPrintHandler job;
        job.AddWithHeader(&list, flags);
        job.AddPrintDataRef(&list, flags);
        return Layout(job);
    }
    static std::vector<CString> AllTexts(const std::vector<CPrintedPage>& pages)
    {
        std::vector<CString> out;
        for (const CPrintedPage& page : pages)
            for (const CPlacedText& t : page.texts)
                out.push_back(t.text);
        return out;
    }
    static int Count(const std::vector<CString>& texts, const char* text)
    {
        return static_cast<int>(std::count(texts.begin(), texts.end(), CString(text)));
    }
    static int IndexOf(const std::vector<CString>& texts, const char* text)
    {
        const auto it = std::find(texts.begin(), texts.end(), CString(text));
        return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
    }
    // A report whose notes name the given rows: the first note the first row, and so on.
    void OpenReportWithNotes(const std::vector<uint32_t>& rowIds)
    {
        std::string report = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n";
        for (size_t i = 0; i < rowIds.size(); ++i)
            report += "\\RUB1 \"Not " + std::to_string(i + 1) + "\" \\NOTDEF \"" + std::to_string(rowIds[i]) +
                      "\" \\ALT* \"a\"\r\n";
        CReportBuilder builder;
        builder.Reset(0);
        ASSERT_EQ(ParseReportBytes(report, "ArDok.bin", builder), 1);
        m_report.SetDataDocument(builder.TakeDocument());
        m_previousReport = SetReportCtrl(&m_report);
    }

    // One account in each group's ranges and the equity that balances them.
    static void GroupChart()
    {
        const std::pair<int, double> accounts[] = {
            {1030, 100}, {1110, 200}, {1320, 300}, {1410, 400}, {1510, 500},  {1810, 600},  {1910, 700},
            {2110, -100}, {2220, -200}, {2210, -300}, {2350, -400}, {2440, -500}, {2081, -1300},
        };
        for (const auto& [number, amount] : accounts)
            Chart(number, amount, amount / 2);
    }

    CReportCtrl m_report;
    CReportCtrl* m_previousReport = nullptr;
};

TEST_F(AbridgedPrintTest, TheAbridgedBalanceSheetPrintsGroupLinesAndTheSumsThatStay)
{
    GroupChart();
    Load("Br.Mal", "Rr.Mal");
    const std::vector<CString> texts = AllTexts(Run(GetBalanceSheetTemplate(), 38));
    ASSERT_FALSE(texts.empty());

    // Each group line once, with its whole-krona amount.
    for (int g = 1; g <= 12; ++g) {
        const CBrRrMallNodeInfo* group = GetGroupRow(g);
        ASSERT_NE(group, nullptr);
        // The first printed line of a caption of several lines: the caption up to a blank or to
        // its first line break, wrapped within the text column, never cut.
        CString caption = group->m_text;
        const int cr = caption.Find('\r');
        if (cr >= 0)
            caption = caption.Left(cr);
        int printed = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            CString joined = texts[i];
            for (size_t k = i + 1; joined.GetLength() < caption.GetLength() && k < texts.size(); ++k)
                joined += " " + texts[k];
            printed += joined == caption;
        }
        EXPECT_EQ(printed, 1) << caption.GetString();
    }
    EXPECT_GE(IndexOf(texts, "1 300"), 0) << "the equity section prints as in the full statement";
    // The hidden sections: neither their own headings nor their sums.
    for (const char* hidden : {"Varulager m.m.", "Summa kassa och bank", "Summa varulager", "Summa avsättningar",
                               "Summa kortfristiga skulder", "Summa långfristiga skulder"})
        EXPECT_EQ(IndexOf(texts, hidden), -1) << hidden;
    // The sums outside the groups stay, also those whose headings hold only group lines.
    for (const char* sum : {"Summa anläggningstillgångar", "Summa omsättningstillgångar", "SUMMA TILLGÅNGAR",
                            "Summa eget kapital"})
        EXPECT_EQ(Count(texts, sum), 1) << sum;
    EXPECT_GE(IndexOf(texts, "SUMMA EGET KAPITAL OCH SKULDER"), 0);
    // The pension provisions print where the provisions end, after the provisions' own group
    // line and before the long-term liabilities.
    const int provisions = IndexOf(texts, "Avsättningar");
    int pensions = -1;
    for (int i = 0; i < static_cast<int>(texts.size()) && pensions < 0; ++i)
        if (texts[static_cast<size_t>(i)].Left(26) == "Avsättningar för pensioner")
            pensions = i;
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const CString& t) { return t.Find("...") >= 0; }), 0);
    const int longTerm = IndexOf(texts, "Långfristiga skulder");
    ASSERT_GE(provisions, 0);
    ASSERT_GE(pensions, 0);
    EXPECT_LT(provisions, pensions);
    EXPECT_LT(pensions, longTerm);
    EXPECT_GE(IndexOf(texts, "2 800"), 0) << "the assets total";
}

TEST_F(AbridgedPrintTest, AGroupLineCarriesItsRowsNotesOnce)
{
    GroupChart();
    Chart(1630, 50, 0); // a second receivables heading of the same group
    Load("Br.Mal", "Rr.Mal");
    std::vector<CBrRrMallNodeInfo*> rows;
    ASSERT_GE(FindReplacedRows(GetGroupRow(5)->m_Intervals, rows, false, true), 0);
    ASSERT_FALSE(rows.empty());
    // Note 1 names the first receivables row, note 2 the cash row, which is another group.
    std::vector<CBrRrMallNodeInfo*> cash;
    ASSERT_GE(FindReplacedRows(GetGroupRow(7)->m_Intervals, cash, false, true), 0);
    OpenReportWithNotes({rows.front()->RowId(), cash.front()->RowId()});

    const std::vector<CPrintedPage> pages = Run(GetBalanceSheetTemplate(), 38);
    const CPlacedText* receivables = nullptr;
    const CPrintedPage* page = nullptr;
    for (const CPrintedPage& p : pages)
        if ((receivables = p.Find("Kortfristiga fordringar")) != nullptr) {
            page = &p;
            break;
        }
    ASSERT_NE(receivables, nullptr);
    std::vector<CString> line;
    for (const CPlacedText* t : page->LineOf(*receivables))
        line.push_back(t->text);
    EXPECT_EQ(Count(line, "1"), 1) << "the note number once on the group's line";
    EXPECT_EQ(Count(line, "2"), 0);
}

TEST_F(AbridgedPrintTest, TheAbridgedIncomeStatementPrintsOneGrossLine)
{
    struct Case
    {
        const char* name;
        const char* balanceSheet;
        const char* incomeStatement;
        bool k2;
        double sales;
        const char* expected;
        const char* absent;
    };
    const Case cases[] = {
        {"profit", "Br.Mal", "Rr.Mal", false, -1000, "Bruttovinst", "Bruttoförlust"},
        {"loss", "Br.Mal", "Rr.Mal", false, -100, "Bruttoförlust", "Bruttovinst"},
        {"K2", "brk2.mal", "rrk2.mal", true, -1000, "Bruttoresultat", "Bruttovinst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().m_Framework = c.k2 ? FRAMEWORK_K2 : 0;
        GetBokfData().SetPeriodType(c.k2 ? PERIODTYPE_ANNUAL : 0);
        Chart(3010, c.sales, 0);
        Chart(3910, -50, 0);
        Chart(4010, 400, 0);
        Chart(5010, 100, 0);
        Chart(7010, 80, 0);
        Load(c.balanceSheet, c.incomeStatement);
        const std::vector<CString> texts = AllTexts(Run(GetIncomeStatementTemplate(), 15));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(Count(texts, c.expected), 1);
        EXPECT_EQ(IndexOf(texts, c.absent), -1);
        // The rows the gross line stands for do not print.
        for (const char* replaced : {"Nettoomsättning", "Övriga externa kostnader"})
            EXPECT_EQ(IndexOf(texts, replaced), -1) << replaced;
        EXPECT_GE(IndexOf(texts, "Personalkostnader"), 0) << "a row outside the gross row's ranges stays";
    }
    GetBokfData().m_Framework = 0;
}

} // namespace
