// The standard documents of the annual report as top-level headings, and the statement rows a
// note may refer to.

#include "ChecksTestSupport.h"

#include "company/checks/RepVisitorRubrikFinder.h"
#include "report/ReportDoc.h"

namespace {

// Builds small reports and statement templates in memory and checks what CRepVisitorRubrikFinder
// makes of them. One test lets the finder visit a document and compares its eight flags as a
// single string of digits. The other sets m_balanceSheet by hand and asks IsStatementRow directly,
// without visiting a document. Both depend on m_IncomeStatementForm in the global bookkeeping
// data, so each case sets it before it creates its finder.
class RubrikFinderTest : public ChecksTest
{
protected:
    // A document of top-level headings with the names; each holds a sub-heading of the name in
    // the second entry of the pair (empty: none).
    static std::unique_ptr<CReportDoc> Document(const std::vector<std::pair<const char*, const char*>>& headings)
    {
        auto doc = std::make_unique<CReportDoc>();
        for (const auto& [name, sub] : headings) {
            auto heading = std::make_unique<CReportRub>(name);
            heading->SetLevel(1);
            // The second entry is dereferenced, so "none" has to be an empty string and never a
            // null pointer.
            if (*sub) {
                auto child = std::make_unique<CReportRub>(sub);
                child->SetLevel(2);
                heading->AddSubHeading(std::move(child));
            }
            doc->AppendHeading(std::move(heading));
        }
        return doc;
    }
    // The digits stand in the order listed at Case::flags: a cover page, an adoption certificate
    // and minutes give 10001100.
    static std::string Flags(const CRepVisitorRubrikFinder& f)
    {
        std::string s;
        for (int flag : {f.m_coverPage, f.m_incomeStatement, f.m_balanceSheet, f.m_functionIncomeStatement,
                         f.m_adoptionCertificate, f.m_generalMeetingMinutes, f.m_auditorsReport,
                         f.m_abridgedIncomeStatement})
            s += std::to_string(flag);
        return s;
    }
};

TEST_F(RubrikFinderTest, EachStandardDocumentSetsItsFlag)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> headings;
        int incomeKind;
        const char* flags; // cover, income, balance, function, adoption, minutes, auditor, abridged
    };
    // Letter case does not matter, but a trailing space prevents the match, and a balance sheet at
    // level 2 does not count. A plain "Resultaträkning" sets the flag chosen by the kind: 0
    // income, 1 function, 2 abridged, 5 none.
    const Case cases[] = {
        {{}, 0, "00000000"},
        {{{"Försättsblad", ""}, {"Fastställelseintyg", ""}, {"Bolagsstämmoprotokoll", ""}}, 0, "10001100"},
        {{{"balansräkning", ""}}, 0, "00100000"},
        {{{"Förvaltningsberättelse", "Balansräkning"}}, 0, "00000000"},
        {{{"Resultaträkning", ""}}, 0, "01000000"},
        {{{"Resultaträkning", ""}}, 1, "00010000"},
        {{{"Resultaträkning", ""}}, 2, "00000001"},
        {{{"Resultaträkning", ""}}, 5, "00000000"},
        {{{"Resultaträkning, funktionsindelad", ""}, {"Revisionsberättelse", ""}}, 0, "00010010"},
        {{{"FÖRKORTAD RESULTATRÄKNING", ""}}, 0, "00000001"},
        {{{"Resultaträkning ", ""}}, 0, "00000000"},
    };
    for (const Case& c : cases) {
        GetBokfData().m_IncomeStatementForm.SetValue(c.incomeKind);
        std::unique_ptr<CReportDoc> doc = Document(c.headings);
        CRepVisitorRubrikFinder finder;
        finder.VisitDoc(doc.get());
        EXPECT_EQ(Flags(finder), c.flags) << (c.headings.empty() ? "" : c.headings[0].first) << " kind "
                                          << c.incomeKind;
    }
}

TEST_F(RubrikFinderTest, StatementRowsByTheDocumentsAndTheIncomeStatementKind)
{
    Top(GetBalanceSheetTemplate(), "TILLGÅNGAR", true); // row 100
    End(GetBalanceSheetTemplate());
    Top(GetIncomeStatementTemplate(), "RESULTATRÄKNING"); // row 100 too
    Heading(GetIncomeStatementTemplate(), 1, "Intäkter"); // row 101
    End(GetIncomeStatementTemplate());

    struct Case
    {
        int incomeKind;
        bool balanceSheetShown;
        uint32_t row;
        bool expected;
    };
    // Both templates number their rows from 100. Under kind 1 the accepted numbers here are
    // 2000000001 and 2000000100, while 2000000000 and 2000000101 fall just outside. Row 101 exists
    // only in the income statement, so it counts for kinds 0 and 2 but not for 3. Under kind 3,
    // row 100 counts only while the balance sheet is shown.
    const Case cases[] = {
        {1, false, 2000000001u, true},  {1, false, 2000000100u, true},  {1, false, 2000000101u, false},
        {1, false, 2000000000u, false}, {1, false, 101, false},          {0, false, 101, true},
        {2, false, 101, true},          {3, false, 101, false},          {3, true, 100, true},
        {3, false, 100, false},         {0, true, 102, false},           {0, false, 2000000050u, false},
    };
    for (const Case& c : cases) {
        GetBokfData().m_IncomeStatementForm.SetValue(c.incomeKind);
        CRepVisitorRubrikFinder finder;
        finder.m_balanceSheet = c.balanceSheetShown ? 1 : 0;
        EXPECT_EQ(finder.IsStatementRow(c.row), c.expected)
            << "kind " << c.incomeKind << " row " << c.row << " balance sheet " << c.balanceSheetShown;
    }
}

} // namespace
