/*
 * Checks how formulas are calculated, how placeholders in texts are expanded and how report fields
 * are looked up and edited. The fixture fixes the number separators and gives two accounts
 * balances, so the tests can compare printed text literally. Expand passes a text through the
 * expansion call and can also hand back the second text and the trace that the same call fills.
 * Fields come either from a CArFieldMan filled by the test or from one reloaded from a
 * controller's data document. Units, accounts and contacts are reached through shared accessors,
 * so a test sets them before it expands or looks up anything.
 */
#include "ReportTestSupport.h"

#include "data/KontoHanterare.h"
#include "data/ReportVariables.h"
#include "data/SaldoFromRadID.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"
#include "report/ReportCtrl.h"
#include "report/ReportUnit.h"
#include "data/BokfData.h"

namespace {

class ReportFormulaTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        CKontoHanterare& chart = GetKontoHanterare();
        // Both balances have decimals, so a text rounded to whole kronor differs from one that
        // shows two decimals.
        chart.GetOrCreateAccount(1930)->m_BookBalance = CNum2(1234.56);
        chart.GetOrCreateAccount(1940)->m_BookBalance = CNum2(100.25);
    }
    // The expansion rewrites work in place and fills two in the same call; two is dropped when the
    // caller passes no second. Without fields there is no field manager to resolve names, and
    // keepLines decides whether line breaks inside field values survive.
    std::string Expand(const char* text, std::string* second = nullptr, std::vector<CARSparaInfo>* traced = nullptr,
                       const CArFieldMan* fields = nullptr, bool keepLines = false)
    {
        CSaldoFromRadID rows;
        CKontoBuf accounts;
        CString work(text), two;
        ExpandPlaceholdersEx(rows, accounts, fields, work, two, keepLines, traced);
        if (second)
            *second = two.str();
        return work.str();
    }
};

TEST_F(ReportFormulaTest, Formulas)
{
    // Multiplication binds tighter and subtraction runs from the left, so 10-2*3-1 is 10-6-1 = 3.
    // The letter x multiplies like *, a blank inside a number is skipped and the comma is the
    // decimal sign.
    struct Case
    {
        const char* formula;
        double value;
    } cases[] = {
        {"10-2*3-1", 3}, {"2*(3+4)", 14}, {"--5", 5},     {"7/0", 0},       {"(1+2)x5", 3},
        {"1 000+1", 1001}, {"()", 0},     {"(2", 0},      {"-(2+3)*2", -10}, {"1,5*2", 3},
    };
    for (const Case& c : cases) {
        CNum6 result = EvaluateFormula(c.formula);
        // Division by zero, empty parentheses and a missing closing parenthesis count as valid
        // results of 0, not as errors.
        EXPECT_FALSE(result.IsError()) << c.formula;
        EXPECT_DOUBLE_EQ(result.AsDouble(), c.value) << c.formula;
    }
    EXPECT_TRUE(EvaluateFormula("abc").IsError());
    // A text that is no formula comes back unchanged, while a calculated one is formatted with the
    // current separators.
    EXPECT_EQ(EvaluateFormulaText("abc"), CString("abc"));
    EXPECT_EQ(EvaluateFormulaText("1000*2,5"), CString("2 500"));
    // Nesting is limited: 150 levels give an error even though the parentheses balance, while 100
    // levels must still be calculated.
    std::string deep = std::string(150, '(') + "1" + std::string(150, ')');
    EXPECT_TRUE(EvaluateFormula(deep.c_str()).IsError());
    std::string allowed = std::string(100, '(') + "1" + std::string(100, ')');
    EXPECT_DOUBLE_EQ(EvaluateFormula(allowed.c_str()).AsDouble(), 1);
}

TEST_F(ReportFormulaTest, Placeholders)
{
    // A doubled # stands for one literal #, a lone # is kept, // cuts the rest of the text but not
    // the blank before it, and an unknown placeholder stays as written.
    EXPECT_EQ(Expand("a##b"), "a#b");
    EXPECT_EQ(Expand("x#y"), "x#y");
    EXPECT_EQ(Expand("kvar // bort"), "kvar ");
    EXPECT_EQ(Expand("#Okänd#"), "#Okänd#");
    std::string second;
    std::vector<CARSparaInfo> traced;
    // The first text has whole amounts, 1234,56 becoming 1 235 and 100,25 becoming 100, while the
    // second keeps two decimals.
    EXPECT_EQ(Expand("#K1930#-#K1940#", &second, &traced), "1 235-100");
    EXPECT_EQ(second, "1 234,56-100,25");
    ASSERT_EQ(traced.size(), 2u);
    // Each trace entry holds the operator in front of its placeholder, so the first one has none.
    EXPECT_EQ(traced[0].m_operator, CString());
    EXPECT_EQ(traced[1].m_operator, CString("-"));
    EXPECT_EQ(traced[1].m_placeholder, CString("#K1940#"));
    EXPECT_TRUE(traced[1].m_found);
    traced.clear();
    Expand("#Okänd#", nullptr, &traced);
    ASSERT_EQ(traced.size(), 1u);
    // An unknown placeholder is still traced, marked as not found.
    EXPECT_FALSE(traced[0].m_found);
}

TEST_F(ReportFormulaTest, FieldValuesInTexts)
{
    CArFieldMan fields;
    fields.AddCompanyFieldPair("Adress", "Gatan 1\r\nStaden");
    // By default the line break is removed with nothing put in its place, which joins the two
    // lines directly.
    EXPECT_EQ(Expand("#Adress#", nullptr, nullptr, &fields), "Gatan 1Staden");
    EXPECT_EQ(Expand("#Adress#", nullptr, nullptr, &fields, true), "Gatan 1\r\nStaden");
}

// The unit field names the unit the amounts beside it are printed in: the report's, or the
// appropriation document's own while that document prints.
TEST_F(ReportFormulaTest, TheUnitFieldFollowsTheUnitInUse)
{
    CArFieldMan fields;
    GetBokfData().m_BalanceSheetUnit = 2;    // the report in Mkr
    GetBokfData().m_IncomeStatementUnit = 0; // the appropriation in kr
    EXPECT_EQ(Expand("#ENHETKR#", nullptr, nullptr, &fields), "Mkr");
    {
        // The scope object switches the unit for as long as it lives, so the next brace brings the
        // report's unit back.
        CAppropriationUnitScope appropriation;
        EXPECT_EQ(Expand("#ENHETKR#", nullptr, nullptr, &fields), "kr");
    }
    // The same field manager now answers kkr, so the unit is read at expansion and not stored when
    // the manager is created.
    GetBokfData().m_BalanceSheetUnit = 1;
    EXPECT_EQ(Expand("#ENHETKR#", nullptr, nullptr, &fields), "kkr");
    GetBokfData().m_BalanceSheetUnit = 0;
}

// Gives a fixed set of contacts for the officer fields. Anna and Cia share the number 5, so their
// order decides who is first and second, and Bo has two numbers and answers to two titles.
class CBoard : public CReportContactSource
{
public:
    std::vector<CReportContact> GetContacts() override
    {
        return {{5, 0, "Anna", "Ek"}, {2, 9, "Bo", "Al"}, {5, 0, "Cia", "Ask"}, {1, 0, "Dan", "Lind"}};
    }
};

TEST_F(ReportFormulaTest, FieldManagerLists)
{
    CReportCtrl ctrl;
    ctrl.SetTemplateDocument(std::make_unique<CReportDoc>("ardok.mal"));
    auto data = std::make_unique<CReportDoc>("DataOut");
    data->m_fieldTab.SetField("Egen", "Värde");
    ctrl.SetDataDocument(std::move(data));
    CArFieldMan& fields = ctrl.m_fieldMan;
    // With fields in the data document, the company list is exactly those fields; the base fields
    // are loaded beside them.
    fields.Reload(&ctrl);
    EXPECT_EQ(fields.m_companyNames, std::vector<CString>{"Egen"});
    EXPECT_EQ(fields.m_companyValues, std::vector<CString>{"Värde"});
    EXPECT_FALSE(fields.m_baseNames.empty());
    EXPECT_EQ(fields.m_baseNames[0], CString("Företagsnamn"));

    // Once the document's own table is empty, Reload falls back to the company variables, leaving
    // out pairs where both name and value are empty.
    ctrl.GetDataDocument()->m_fieldTab.Clear();
    fields.Reload(&ctrl);
    std::vector<CString> expected;
    for (int i = 0;; ++i) {
        CString name, value;
        if (!GetCompanyVariable(i, name, value, false))
            break;
        if (!name.IsEmpty() || !value.IsEmpty())
            expected.push_back(name);
    }
    EXPECT_EQ(fields.m_companyNames, expected);

    // Starts as true so that the false below must have been set by the lookup.
    bool found = true;
    EXPECT_EQ(fields.GetFieldValue("Aukt. rev 2", found), CString());
    EXPECT_FALSE(found);
    // The templates' unit placeholders are written in capitals.
    for (const auto& [capitals, name] : {std::pair{"ENHETKR", "EnhetKr"}, std::pair{"ENHETKRENG", "EnhetKrEng"}}) {
        bool exact = false;
        const CString value = fields.GetFieldValue(name, exact);
        ASSERT_TRUE(exact) << name;
        found = false;
        EXPECT_EQ(fields.GetFieldValue(capitals, found), value) << capitals;
        EXPECT_TRUE(found) << capitals;
    }
    EXPECT_EQ(fields.GetFieldValue("ORGNRX", found), CString());
    EXPECT_FALSE(found);
    CBoard board;
    // Officer names are resolved through this source, which is why the same "Aukt. rev 2" that
    // failed above now finds Cia.
    GetReportContext().contactSource = &board;
    struct Case
    {
        // A title without a number means the first holder, and a number picks a later one. A
        // number beyond the last holder finds nothing, and neither does a longer word that merely
        // begins with a title.
        const char* name;
        const char* value;
    } officers[] = {
        {"Aukt. rev 2", "Cia Ask"}, {"Aukt. rev", "Anna Ek"}, {"VD", "Bo Al"},
        {"Styrelseordf.", "Dan Lind"}, {"Styrelseledamot 1", "Bo Al"}, {"Aukt. rev 3", ""}, {"Aukt. revisor", ""},
    };
    for (const Case& c : officers) {
        EXPECT_EQ(fields.GetFieldValue(c.name, found), CString(c.value)) << c.name;
        EXPECT_EQ(found, *c.value != 0) << c.name;
    }
}

TEST_F(ReportFormulaTest, FieldManagerEdits)
{
    CArFieldMan fields;
    fields.LoadBaseFields();
    // Renaming uses one index over both lists, base fields first, so this count is the index of
    // the first company field.
    const int base = static_cast<int>(fields.m_baseNames.size());
    // An empty pair and a name already present are both refused with 0.
    EXPECT_EQ(fields.AddCompanyFieldPair("", ""), 0);
    EXPECT_EQ(fields.AddCompanyFieldPair("Egen", "1"), 1);
    EXPECT_EQ(fields.AddCompanyFieldPair("Egen", "2"), 0);
    EXPECT_EQ(fields.RenameCompanyField(base, "Ny"), 1);
    EXPECT_TRUE(fields.HasCompanyField("Ny"));
    EXPECT_EQ(fields.RenameCompanyField(0, "Företagsnamn"), 0);
    // Renaming a base field adds the new name to the company fields, and the base field stays
    // under its old name until it is removed below.
    EXPECT_EQ(fields.RenameCompanyField(0, "Tillagd"), 1);
    EXPECT_EQ(fields.m_companyNames.back(), CString("Tillagd"));
    EXPECT_EQ(fields.SetCompanyFieldValue("Ny", "9"), 1);
    bool found = false;
    EXPECT_EQ(fields.GetFieldValue("Ny", found), CString("9"));
    EXPECT_TRUE(found);
    EXPECT_EQ(fields.RemoveField("Ny"), 1);
    EXPECT_EQ(fields.RemoveField("Ny"), 0);
    EXPECT_EQ(fields.RemoveField("Företagsnamn"), 1);
    EXPECT_FALSE(fields.HasBaseField("Företagsnamn"));
}

} // namespace
