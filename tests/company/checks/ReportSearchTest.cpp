// The search of the annual report's texts and the closing control's finding of the word
// "taxering".

#include "ChecksTestSupport.h"

#include "company/checks/RepVisitorFindString.h"
#include "company/checks/ReportChecks.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ReportSearchTest : public ChecksTest
{
protected:
    void TearDown() override
    {
        SetReportCtrl(m_previous);
        ChecksTest::TearDown();
    }
    // A heading with one alternative holding a text and a table of one column and one row.
    static std::unique_ptr<CReportRub> Heading(const char* name, int level, const char* text, const char* cell,
                                               const char* columnHeading = "Belopp")
    {
        auto heading = std::make_unique<CReportRub>(name);
        heading->SetLevel(level);
        auto alternative = std::make_unique<CReportAlt>("a");
        auto body = std::make_unique<CRepText>();
        body->m_swedishText = text;
        body->m_englishText = "Assessment";
        alternative->AddItem(std::move(body));
        auto table = std::make_unique<CRepTabell>(0);
        table->AppendColumn(std::make_unique<CRepTabellKol>(63040, columnHeading, 20, ""));
        table->AppendRow();
        table->SetCellText(0, 0, cell);
        alternative->AddItem(std::move(table));
        heading->AddAlternative(std::move(alternative));
        return heading;
    }
    static std::vector<std::string> Hits(CReportDoc& doc, const char* text)
    {
        CRepVisitorFindString finder(text);
        finder.VisitDoc(&doc);
        std::vector<std::string> hits;
        for (int i = 0; i < finder.GetHitCount(); ++i)
            hits.push_back(finder.GetHit(i).GetString());
        return hits;
    }
    void UseDocument(std::unique_ptr<CReportDoc> doc)
    {
        m_ctrl.SetDataDocument(std::move(doc));
        m_previous = SetReportCtrl(&m_ctrl);
    }

    CReportCtrl m_ctrl;

private:
    CReportCtrl* m_previous = nullptr;
};

} // namespace

TEST_F(ReportSearchTest, EachHeadingGivesOneHitAndASubHeadingItsOwn)
{
    CReportDoc doc;
    auto first = Heading("Förvaltningsberättelse", 1, "Inför taxering 2014", "Taxeringsvärde");
    first->AddSubHeading(Heading("Fastigheter", 2, "Taxeringsvärdet har ändrats", ""));
    doc.AppendHeading(std::move(first));
    doc.AppendHeading(Heading("Redovisningsprinciper", 1, "Inget", "Inget"));
    // Only the column heading holds it.
    doc.AppendHeading(Heading("Tabell", 1, "", "", "Taxerat"));
    EXPECT_EQ(Hits(doc, "taxering"), (std::vector<std::string>{"Förvaltningsberättelse", "Fastigheter"}));
    EXPECT_EQ(Hits(doc, "TAXERAT"), (std::vector<std::string>{"Tabell"}));
    // The English text of a text item is not searched; an empty search text is found nowhere.
    EXPECT_TRUE(Hits(doc, "Assessment").empty());
    EXPECT_TRUE(Hits(doc, "").empty());
}

TEST_F(ReportSearchTest, TaxeringIsAFindingOnlyInAClosingFrom2013_01_31)
{
    auto doc = std::make_unique<CReportDoc>();
    doc->AppendHeading(Heading("Förvaltningsberättelse", 1, "Inför taxering 2014", ""));
    UseDocument(std::move(doc));
    struct Case
    {
        CPDate end;
        size_t findings;
    };
    for (const Case& c : {Case{CPDate(2012, 12, 31), 0}, Case{CPDate(2013, 1, 30), 0}, Case{CPDate(2013, 1, 31), 1},
                          Case{CPDate(2013, 12, 31), 1}}) {
        GetBokfData().m_FiscalYearEnd = c.end;
        CCheckList list;
        CheckReportMentionsTaxering(&list);
        ASSERT_EQ(static_cast<size_t>(list.GetCount()), c.findings) << c.end.FormatDate(2, '-').GetString();
        if (c.findings) {
            const auto* finding = dynamic_cast<const CARTaxeringCheck*>(list.GetAt(0));
            ASSERT_NE(finding, nullptr);
            EXPECT_EQ(std::string(finding->text), "\tDokument innehåller texten taxering.");
            EXPECT_EQ(std::string(finding->reference), "Förvaltningsberättelse");
            EXPECT_EQ(std::string(finding->searchText), "Förvaltningsberättelse");
            EXPECT_EQ(finding->code, 50);
            EXPECT_EQ(finding->group, 32);
            EXPECT_EQ(finding->helpId, 61820);
        }
    }
}
