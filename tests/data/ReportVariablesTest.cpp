/*
 * Checks the report variable functions: company variables, numbered base fields, year texts and
 * condition texts. The base fields and condition texts read one shared closing data object, while
 * names, units and company variables come through two host objects that the fixture registers. A
 * test therefore fills the shared object or a host first and then compares the text or result that
 * comes back. Indexes, result codes and Swedish texts are written out as literals, so renumbering
 * or rewording a variable shows up here.
 */
#include "data/ReportVariables.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "data/SaldoFromRadID.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Hands out references to its own two variable sets, so a test can prepare them directly and see
// in them what SetCompanyVariable wrote. The two unit texts differ so that fields 25 and 26 reveal
// which language each one asked for.
class ReportHost : public CReportVariableHost
{
public:
    CCompanyVariables& GetCompanyVariables(bool secondCopy) override { return secondCopy ? second : working; }
    CString GetUnitText(bool english) override { return english ? "SEK" : "kr"; }
    bool UseShortColumnHeadings() override { return shortHeadings; }

    CCompanyVariables working;
    CCompanyVariables second;
    bool shortHeadings = false;
};

// Supplies fixed identity texts, except for the name, which stays a plain member so that a test
// can replace it between two lookups.
class CompanyHost : public CDataHost
{
public:
    CString GetReportCompanyName() const override { return name; }
    CString GetOrgNumberText() const override { return "556000-0000"; }
    CString GetCustomerNumber() const override { return "K-17"; }
    CString name = "Exempel AB";
};

class ReportVariablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetReportVariableHost(&m_host);
        SetDataHost(&m_company);
        // The closing data outlives a single test, so without this reset dates and headings set by
        // one test would leak into the next.
        GetBokfData().Reset();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        // The registered hosts are members of this fixture and die with it, so the pointers are
        // cleared here before they can dangle.
        SetDataHost(nullptr);
        SetReportVariableHost(nullptr);
    }
    static CString Field(int index, int expectedResult = 1)
    {
        CString name;
        CString value;
        // The result code is checked on every lookup, even when the caller only compares the text.
        // EXPECT is needed here, because the fatal ASSERT macros only compile in functions
        // returning void.
        EXPECT_EQ(GetBaseField(GetBokfData(), index, name, value), expectedResult) << index;
        return value;
    }
    // Each period end is set equal to its year end, so these tests don't tell the two apart.
    // Default constructed dates for the previous year stand for a company in its first fiscal
    // year.
    static void SetYears(CPDate start, CPDate end, CPDate prevStart, CPDate prevEnd)
    {
        CBokfData& d = GetBokfData();
        d.m_FiscalYearStart = start;
        d.m_FiscalYearEnd = end;
        d.m_PeriodEnd = end;
        d.m_PrevYearStart = prevStart;
        d.m_PrevYearEnd = prevEnd;
        d.m_PrevPeriodEnd = prevEnd;
    }

    ReportHost m_host;
    CompanyHost m_company;
};

TEST_F(ReportVariablesTest, CompanyVariablesFromEitherCopy)
{
    m_host.working.town = "Umeå";
    m_host.working.women = "3";
    m_host.working.menPrevYear = "4";
    m_host.working.userVariables = {{"Revisor", "Anna"}};
    m_host.second.town = "Luleå";

    CString name;
    CString value;
    EXPECT_EQ(GetCompanyVariable(1, name, value, false), 1);
    EXPECT_EQ(name, "Ort");
    EXPECT_EQ(value, "Umeå");
    GetCompanyVariable(1, name, value, true);
    EXPECT_EQ(value, "Luleå");
    // The employee sums count an empty number as 0.
    GetCompanyVariable(14, name, value, false);
    EXPECT_EQ(name, "Antal anst");
    // Women is "3" and men is still empty, giving 3 + 0. The previous year's sum at index 15 gets
    // its 4 from the men alone.
    EXPECT_EQ(value, "3");
    GetCompanyVariable(15, name, value, false);
    EXPECT_EQ(value, "4");
    GetCompanyVariable(21, name, value, false);
    EXPECT_EQ(name, "Företagslogotyp");
    EXPECT_EQ(value, "");
    EXPECT_EQ(GetCompanyVariable(23, name, value, false), 1);
    EXPECT_EQ(name, "Revisor");
    EXPECT_EQ(value, "Anna");
    // User variables follow the built-in ones from index 23, so with a single one 24 is past the
    // end. The name must be emptied too, since it still holds "Revisor" from the call before.
    EXPECT_EQ(GetCompanyVariable(24, name, value, false), 0);
    EXPECT_EQ(name, "");

    // The index found by name is the same one that the get and set functions take, for built-in
    // and user variables alike.
    EXPECT_EQ(FindCompanyVariable("Styrelsens säte"), 20);
    EXPECT_EQ(FindCompanyVariable("Antal anst"), -1) << "the computed sums cannot be set";
    EXPECT_EQ(FindCompanyVariable("Revisor"), 23);
    EXPECT_EQ(FindCompanyVariable("Okänd"), -1);

    SetCompanyVariable(FindCompanyVariable("Antal män"), "5");
    SetCompanyVariable(23, "Bertil");
    // Writing to a computed sum is ignored: the value read back is 5 men + 3 women = 8, not 99.
    SetCompanyVariable(14, "99");
    GetCompanyVariable(14, name, value, false);
    EXPECT_EQ(value, "8");
    EXPECT_EQ(m_host.working.userVariables[0].second, "Bertil");
    EXPECT_EQ(m_host.second.men, "") << "the second copy is not written";
}

TEST_F(ReportVariablesTest, YearTexts)
{
    struct Case
    {
        CPDate start, end;
        bool shorten;
        const char* text;
    } const cases[] = {
        {CPDate(2012, 1, 1), CPDate(2012, 12, 31), true, "2012"},
        {CPDate(2012, 1, 1), CPDate(2012, 12, 31), false, "2012-01-01 - 2012-12-31"},
        {CPDate(2011, 7, 1), CPDate(2012, 6, 30), true, "2011/2012"},
        {CPDate(2011, 7, 1), CPDate(2012, 6, 30), false, "2011-07-01 - 2012-06-30"},
        {CPDate(), CPDate(), true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YearText(c.start, c.end, c.shorten), c.text) << c.text;
}

TEST_F(ReportVariablesTest, BaseFields)
{
    SetYears(CPDate(2012, 1, 1), CPDate(2012, 12, 31), CPDate(2011, 1, 1), CPDate(2011, 12, 31));
    EXPECT_EQ(Field(0), "Exempel AB");
    EXPECT_EQ(Field(1), "556000-0000");
    EXPECT_EQ(Field(2), "2012-01-01 - 2012-12-31");
    EXPECT_EQ(Field(3), "2012");
    EXPECT_EQ(Field(4), "2011");
    // Years before the previous one are not stored but counted back from it: 2011 gives 2010 for
    // field 5 and 2008 for field 7.
    EXPECT_EQ(Field(5), "2010");
    EXPECT_EQ(Field(7), "2008");
    EXPECT_EQ(Field(8), "2012-01-01 - 2012-12-31");
    EXPECT_EQ(Field(9), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(Field(10), "2012-01-01");
    EXPECT_EQ(Field(11), "2012-12-31");
    EXPECT_EQ(Field(12), "K-17");
    // Fields 18 and 19 answer -1 with an empty text, as distinct from the 0 returned for indexes
    // such as 27 and -1.
    EXPECT_EQ(Field(18, -1), "");
    EXPECT_EQ(Field(19, -1), "");
    EXPECT_EQ(Field(20), "2012-12-31");
    EXPECT_EQ(Field(22), "2010-12-31");
    EXPECT_EQ(Field(25), "kr");
    EXPECT_EQ(Field(26), "SEK");
    EXPECT_EQ(Field(27, 0), "");
    EXPECT_EQ(Field(-1, 0), "");

    // Two full dates are broken over two lines.
    EXPECT_EQ(Field(13), "2012-01-01-\r\n2012-12-31");
    EXPECT_EQ(Field(15), "2010-01-01-\r\n2010-12-31");
    // The host is asked again at each lookup, so the same field changes form without any reset.
    m_host.shortHeadings = true;
    EXPECT_EQ(Field(13), "2012");
    EXPECT_EQ(Field(14), "2011");
    GetBokfData().m_IncomeHeadingPrevious = "Omräknat";
    // A text under the previous year's heading gives the current heading a second line as well,
    // holding just a space, so both headings are two lines high.
    EXPECT_EQ(Field(13), "2012\r\n ");
    EXPECT_EQ(Field(14), "2011\r\nOmräknat");

    // A broken previous year keeps the current heading long too; without a previous year the
    // current one may be short.
    GetBokfData().m_IncomeHeadingPrevious = "";
    SetYears(CPDate(2012, 1, 1), CPDate(2012, 12, 31), CPDate(2010, 7, 1), CPDate(2011, 12, 31));
    EXPECT_EQ(Field(13), "2012-01-01-\r\n2012-12-31");
    EXPECT_EQ(Field(4), "2010/2011");
    SetYears(CPDate(2012, 1, 1), CPDate(2012, 12, 31), CPDate(), CPDate());
    EXPECT_EQ(Field(13), "2012");
    EXPECT_EQ(Field(5), "");
    EXPECT_EQ(Field(21), "");

    m_company.name = "";
    // Fifteen line breaks are more than field 0 accepts. The message then takes the place of the
    // name, while the result code stays 1.
    for (int i = 0; i < 15; ++i)
        m_company.name += "Rad\n";
    EXPECT_EQ(Field(0), "Företagsnamnet innehåller för många rader");
}

// The year fields of a broken fiscal year name its own dates, in short headings too; a first
// fiscal year, with no year before it, gives no field of an earlier year at all.
TEST_F(ReportVariablesTest, TheYearFieldsOfABrokenAndOfAFirstFiscalYear)
{
    struct Case
    {
        const char* what;
        CPDate start, end, prevStart, prevEnd;
        // Pairs of field index and expected text; an index left out of the list is not checked for
        // that case.
        std::vector<std::pair<int, const char*>> fields;
    } const cases[] = {
        {"broken year",
         CPDate(2012, 7, 1),
         CPDate(2013, 6, 30),
         CPDate(2011, 7, 1),
         CPDate(2012, 6, 30),
         {{3, "2012/2013"},
          {4, "2011/2012"},
          {5, "2010/2011"},
          {7, "2008/2009"},
          {8, "2012-07-01 - 2013-06-30"},
          {9, "2011-07-01 - 2012-06-30"},
          {13, "2012-07-01-\r\n2013-06-30"},
          {14, "2011-07-01-\r\n2012-06-30"},
          {20, "2013-06-30"},
          {21, "2012-06-30"},
          {22, "2011-06-30"}}},
        {"first year of 16 months",
         CPDate(2012, 9, 1),
         CPDate(2013, 12, 31),
         CPDate(),
         CPDate(),
         {{3, "2012/2013"},
          {4, ""},
          {5, ""},
          {7, ""},
          {8, "2012-09-01 - 2013-12-31"},
          {9, ""},
          {13, "2012-09-01-\r\n2013-12-31"},
          {14, ""},
          {15, ""},
          {20, "2013-12-31"},
          {21, ""},
          {24, ""}}},
    };
    for (const Case& c : cases)
        for (bool shortHeadings : {false, true}) {
            // Field reports only the index when its own check fails, so the trace adds which case
            // was running.
            SCOPED_TRACE(c.what);
            // Both settings expect identical texts, because a year that is not a calendar year has
            // no short heading to fall back on.
            m_host.shortHeadings = shortHeadings;
            SetYears(c.start, c.end, c.prevStart, c.prevEnd);
            for (const auto& [index, text] : c.fields)
                EXPECT_EQ(Field(index), text) << index << (shortHeadings ? " short" : "");
        }
}

// Inherits the registered hosts and the reset closing data, and adds a shortcut for evaluating a
// text against that data.
class ConditionTextTest : public ReportVariablesTest
{
protected:
    // With both pointers left null only the words about the closing can turn a text down; account
    // words need a buffer and rows to be rejected.
    static bool Eval(const char* text, const CSaldoFromRadID* rows = nullptr, CKontoBuf* accounts = nullptr)
    {
        return EvaluateConditionText(GetBokfData(), rows, accounts, text);
    }
};

TEST_F(ConditionTextTest, WordsAgainstTheClosing)
{
    // Words on one line are alternatives, so "KTVÅ KTRE" holds for framework 2 as well as 3 but
    // not for 0. Kinds 0, 1 and 2 match ÅR, ÅB and DELÅR.
    struct Case
    {
        int kind;
        int framework;
        int large;
        int parent;
        const char* text;
        bool result;
    } const cases[] = {
        {0, 0, 0, 0, "", true},
        {0, 0, 0, 0, "ÅR", true},
        {1, 0, 0, 0, "ÅR", false},
        {1, 0, 0, 0, "ÅB", true},
        {2, 0, 0, 0, "DELÅR", true},
        {0, 2, 0, 0, "KTVÅ KTRE", true},
        {0, 3, 0, 0, "KTVÅ KTRE", true},
        {0, 0, 0, 0, "KTVÅ KTRE", false},
        {0, 0, 0, 0, "TIOTJUGOFYRA", true},
        {0, 0, 1, 0, "TIOTJUGOFYRA", false},
        {0, 0, 1, 0, "STORT", true},
        {0, 0, 0, 1, "KONCERNBOLAG", true},
        {0, 0, 0, 1, "KONCERNDOTTER", false},
        {0, 3, 0, 0, "ÅR\nKTVÅ", true},           // a match carries over to the next lines
        {1, 2, 0, 0, "ÅR\nKTVÅ", false},          // a first line without a match ends it
        {1, 2, 0, 0, "ÅR KTVÅ\nÅB", true},
        {0, 3, 0, 0, "ÅR\n\nKTVÅ", true},         // an empty line ends the text
        {1, 0, 0, 0, "\nÅR", false},
        {1, 0, 0, 0, "ÅR 1910", false},           // the account only counts after a match
        {0, 0, 0, 0, "ÅR 1910", true},            // no buffer: nothing rejects the account
        {1, 0, 0, 0, "1910", true},
        {1, 0, 0, 0, "ÅB 1910\nKTVÅ", true},      // the account word ends the evaluation
    };
    for (const Case& c : cases) {
        // The rows share one closing object with no reset between them, so each row writes all
        // four values it depends on.
        CBokfData& d = GetBokfData();
        d.m_ClosingKind = c.kind;
        d.m_Framework = c.framework;
        d.m_LargeCompany.SetValue(c.large);
        d.m_GroupParent.SetValue(c.parent);
        EXPECT_EQ(Eval(c.text), c.result) << c.text << " kind " << c.kind << " framework " << c.framework;
    }
}

TEST_F(ConditionTextTest, AccountWordsAskTheBufferAndTheRows)
{
    // Kind 0 makes ÅR match, which is required before the account word counts; the results below
    // then hinge on the account word alone.
    GetBokfData().m_ClosingKind = 0;
    CKonto* account = GetKontoHanterare().GetOrCreateAccount(1930);
    account->m_BaseAccount = 1930;
    // Only 1930 is given a balance. Nothing is handed to the buffer itself, so this account is
    // what separates 1930 from 1910 below.
    account->m_BookBalance = CNum2(10.0);
    CKontoBuf buffer;
    CSaldoFromRadID rows;
    // The key is what follows the point in the word RR.r1, and the value holds two amounts
    // separated by a tab, the first of them nonzero.
    rows.m_ReferenceAmountsB["r1"] = "5\t0";

    EXPECT_TRUE(Eval("ÅR 1930", &rows, &buffer));
    EXPECT_TRUE(Eval("ÅR 1910", nullptr, &buffer)) << "without rows the buffer alone does not reject";
    // Rejection takes both sources: the same word passed above without rows, and fails here once
    // the rows have no match for 1910 either.
    EXPECT_FALSE(Eval("ÅR 1910", &rows, &buffer));
    EXPECT_TRUE(Eval("ÅR RR.r1", &rows, &buffer)) << "the rows accept what the buffer rejects";
}

} // namespace
