// The search of the annual report's texts, the closing control's finding of the word
// "taxering" and the check of the report's translation.

#include "ChecksTestSupport.h"

#include "company/checks/RepVisitorCheckTranslation.h"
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

// Documents are tested in two ways: Hits runs the search visitor straight on a document, while
// UseDocument places it in a report controller registered globally, where the checks that take
// only a list find it.
class ReportSearchTest : public ChecksTest
{
protected:
    void TearDown() override
    {
        // In a test that never called UseDocument, m_previous is still null, and restoring it
        // would replace the registered controller with null.
        if (m_registered)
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
        // The word occurs in none of the Swedish texts used here, so a hit on it could only come
        // from the English side.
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
        // A new finder for each search starts without hits. Hits are heading names in the order
        // the visit reaches them, not the matching texts themselves.
        CRepVisitorFindString finder(text);
        finder.VisitDoc(&doc);
        std::vector<std::string> hits;
        for (int i = 0; i < finder.GetHitCount(); ++i)
            hits.push_back(finder.GetHit(i).GetString());
        return hits;
    }
    void UseDocument(std::unique_ptr<CReportDoc> doc)
    {
        // Hands over ownership and replaces the document of an earlier call, so loops can call
        // this once per case.
        m_ctrl.SetDataDocument(std::move(doc));
        // Only the first call registers the controller. A second registration would return m_ctrl
        // itself as the previous one, and TearDown would then put back a controller that is about
        // to be destroyed.
        if (!m_registered)
            m_previous = SetReportCtrl(&m_ctrl);
        m_registered = true;
    }

    // A fixture member is destroyed after TearDown has run, so the globally registered pointer
    // stays valid until the former controller is back in place.
    CReportCtrl m_ctrl;

private:
    CReportCtrl* m_previous = nullptr;
    bool m_registered = false;
};

} // namespace

// Matching ignores case and accepts part of a word: "taxering" is found in "Taxeringsvärdet", and
// "TAXERAT" in the column heading "Taxerat".
TEST_F(ReportSearchTest, EachHeadingGivesOneHitAndASubHeadingItsOwn)
{
    CReportDoc doc;
    // Both the text and the table cell of this heading contain the word, yet it is listed once.
    // Its subheading contains it too and is listed separately, after its parent.
    auto first = Heading("Förvaltningsberättelse", 1, "Inför taxering 2014", "Taxeringsvärde");
    first->AddSubHeading(Heading("Fastigheter", 2, "Taxeringsvärdet har ändrats", ""));
    doc.AppendHeading(std::move(first));
    doc.AppendHeading(Heading("Redovisningsprinciper", 1, "Inget", "Inget"));
    // Only the column heading holds it.
    doc.AppendHeading(Heading("Tabell", 1, "", "", "Taxerat"));
    // "Tabell" is missing here because "Taxerat" does not contain "taxering".
    EXPECT_EQ(Hits(doc, "taxering"), (std::vector<std::string>{"Förvaltningsberättelse", "Fastigheter"}));
    EXPECT_EQ(Hits(doc, "TAXERAT"), (std::vector<std::string>{"Tabell"}));
    // The English text of a text item is not searched; an empty search text is found nowhere.
    EXPECT_TRUE(Hits(doc, "Assessment").empty());
    EXPECT_TRUE(Hits(doc, "").empty());
}

// The limit is inclusive: a year ending 2013-01-30 gives nothing and one ending 2013-01-31 gives
// the finding. The document is the same in all four cases, so the fiscal year end alone decides.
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
        // A fatal assertion, because GetAt(0) is read next and a missing entry should end the test
        // here. The date is printed to show which case failed.
        ASSERT_EQ(static_cast<size_t>(list.GetCount()), c.findings) << c.end.FormatDate(2, '-').GetString();
        if (c.findings) {
            const auto* finding = dynamic_cast<const CARTaxeringCheck*>(list.GetAt(0));
            ASSERT_NE(finding, nullptr);
            EXPECT_EQ(std::string(finding->text), "\tDokument innehåller texten taxering.");
            EXPECT_EQ(std::string(finding->reference), "Förvaltningsberättelse");
            // The search text repeats the heading name, not the word "taxering" that was found.
            EXPECT_EQ(std::string(finding->searchText), "Förvaltningsberättelse");
            EXPECT_EQ(finding->code, 50);
            EXPECT_EQ(finding->group, 32);
            EXPECT_EQ(finding->helpId, 61820);
        }
    }
}

namespace {

// A heading whose one alternative holds a text item of the two texts, or a table cell of the
// type with the two texts (type 0: no table).
std::unique_ptr<CReportRub> Translated(const char* name, const char* swedish, const char* english, int cellType = 0)
{
    auto heading = std::make_unique<CReportRub>(name);
    heading->SetLevel(1);
    // The heading gets a text in both languages, so it gives no finding itself and the expected
    // lists concern the item below it alone.
    heading->SetEnglishText("Heading");
    heading->SetSwedishText(name);
    auto alternative = std::make_unique<CReportAlt>("a");
    if (cellType == 0) {
        auto body = std::make_unique<CRepText>();
        body->m_swedishText = swedish;
        body->m_englishText = english;
        alternative->AddItem(std::move(body));
    } else {
        auto table = std::make_unique<CRepTabell>(0);
        auto column = std::make_unique<CRepTabellKol>(cellType, "Belopp", 20, "");
        // The column heading is given its English text as well, which leaves the cell as the only
        // text in the table that can lack a translation.
        column->SetHeading("Amount", false);
        table->AppendColumn(std::move(column));
        table->AppendRow();
        table->SetCellText(0, 0, swedish);
        // SetCellText fills the Swedish side only; the English text is set directly on the cell.
        table->GetRow(0)->GetCell(0)->m_englishText = english;
        alternative->AddItem(std::move(table));
    }
    heading->AddAlternative(std::move(alternative));
    return heading;
}

} // namespace

// Code 53 marks a Swedish text without an English one, and code 54 the opposite. All findings of a
// run are members of one entry, each with the heading name as its search text.
TEST_F(ReportSearchTest, UntranslatedTextsOfTheReportAreOneEntryLeadingToTheirHeadings)
{
    // Five characters over the 70 that a reference quotes, so the text is cut and "..." is added.
    // The string must live as long as the table of cases, which keeps only its c_str() pointer.
    const std::string long75(75, 'x');
    struct Case
    {
        const char* what;
        const char* swedish;
        const char* english;
        int cellType;
        std::vector<std::string> findings;  // "code|reference|search text"
    };
    // Numbers are exempt in one direction only: "2013" in Swedish without English passes, while
    // "2013" in English without Swedish is reported with code 54. The same word "Belopp" passes in
    // a cell of type 63010 and is reported in one of type 63040, so the cell type decides there.
    const Case cases[] = {
        {"a year number in Swedish only", "2013", "", 0, {}},
        // Any text the number parser reads is a number: zero, a leading zero, a sign, thousands
        // groups, the decimal comma or "-" for it.
        {"zero", "0", "", 0, {}},
        {"a leading zero", "012", "", 0, {}},
        {"a negative number", "-5", "", 0, {}},
        {"thousands and decimals", "1 234,50", "", 0, {}},
        {"a dash for the decimal comma", "12-50", "", 0, {}},
        {"digits and a letter", "12a", "", 0, {"53|'12a'.|Förvaltningsberättelse"}},
        {"a year number in English only", "", "2013", 0, {"54|'2013'.|Förvaltningsberättelse"}},
        {"a long Swedish text", long75.c_str(), "", 0,
         {"53|'" + std::string(70, 'x') + "...'.|Förvaltningsberättelse"}},
        {"the style codes are left out", "@fFetstil@n text", "", 0, {"53|'Fetstil text'.|Förvaltningsberättelse"}},
        {"an amount cell", "Belopp", "", 63010, {}},
        {"a text cell", "Belopp", "", 63040, {"53|'Belopp'.|Förvaltningsberättelse"}},
        {"translated", "Text", "Text", 0, {}},
    };
    CBokfData& data = GetBokfData();
    // The check adds nothing while the switch is off, and then every case expecting an empty list
    // would pass without proving anything.
    data.SetEnglishSwitch(1);
    for (const Case& c : cases) {
        auto doc = std::make_unique<CReportDoc>();
        doc->AppendHeading(Translated("Förvaltningsberättelse", c.swedish, c.english, c.cellType));
        UseDocument(std::move(doc));
        CCheckList list;
        RunDocumentTranslationCheck(&list);
        std::vector<std::string> found;
        // The findings hang on the first one through next, so walking the entries alone would miss
        // all but the first member.
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* f = list.GetAt(i); f; f = f->next) {
                const auto* t = dynamic_cast<const CARTranslationCheck*>(f);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(std::string(t->text), "\tTexten saknar översättning.");
                EXPECT_EQ(t->group, 34);
                found.push_back(std::to_string(t->code) + "|" + std::string(t->reference) + "|" +
                                std::string(t->searchText));
            }
        EXPECT_EQ(found, c.findings) << c.what;
    }

    // Two untranslated texts under two headings: one entry with two members.
    auto doc = std::make_unique<CReportDoc>();
    // This one lacks English and the next lacks Swedish. Two different codes under two headings
    // still end up in the same entry.
    doc->AppendHeading(Translated("Förvaltningsberättelse", "Ett", ""));
    doc->AppendHeading(Translated("Noter", "", "Two"));
    UseDocument(std::move(doc));
    CCheckList two;
    RunDocumentTranslationCheck(&two);
    ASSERT_EQ(two.GetCount(), 1);
    // Must be fatal, since the next line reads through this pointer.
    ASSERT_NE(two.GetAt(0)->next, nullptr);
    EXPECT_EQ(std::string(two.GetAt(0)->next->reference), "'Two'.");

    // Without the English translation nothing is checked.
    data.SetEnglishSwitch(0);
    // The document with two untranslated texts is still in use, so the empty list is the work of
    // the switch.
    CCheckList none;
    RunDocumentTranslationCheck(&none);
    EXPECT_EQ(none.GetCount(), 0);
}

// The signing documents' tables pair an element name with what the user typed (a place, a
// date): the values print as typed in either language and are no untranslated text; the same
// table in an ordinary document is.
TEST_F(ReportSearchTest, TheValuesTypedForTheSigningAreNoUntranslatedText)
{
    // Builds the same one-row table every time; only the document id differs, and an empty id
    // leaves the heading without one. The loop can thus show that the id alone decides whether the
    // typed value is reported.
    auto make = [](const char* documentId) {
        auto heading = std::make_unique<CReportRub>("Fastställelseintyg");
        heading->SetLevel(1);
        heading->SetEnglishText("Certificate");
        heading->SetSwedishText("Fastställelseintyg");
        if (*documentId)
            heading->SetDocumentId(documentId);
        auto alternative = std::make_unique<CReportAlt>("a");
        auto table = std::make_unique<CRepTabell>(0);
        table->AppendColumn(std::make_unique<CRepTabellKol>(63040, "", 20, ""));
        table->AppendColumn(std::make_unique<CRepTabellKol>(63040, "", 20, ""));
        table->AppendRow();
        table->SetCellText(0, 0, "FaststallelseintygOrt");
        // The element name is the same in both languages and so counts as translated. The value in
        // the next cell has Swedish text only and is the one possible finding.
        table->GetRow(0)->GetCell(0)->m_englishText = "FaststallelseintygOrt";
        table->SetCellText(1, 0, "Göteborg");
        alternative->AddItem(std::move(table));
        heading->AddAlternative(std::move(alternative));
        auto doc = std::make_unique<CReportDoc>();
        doc->AppendHeading(std::move(heading));
        return doc;
    };
    GetBokfData().SetEnglishSwitch(1);
    struct Case
    {
        const char* documentId;
        int findings;
    };
    // The first three ids are exempt. An id outside them and a heading with no id both give one
    // finding, so a missing id does not exempt anything.
    for (const Case& c : {Case{"S4320", 0}, Case{"S4308", 0}, Case{"S4307", 0}, Case{"S0110", 1}, Case{"", 1}}) {
        UseDocument(make(c.documentId));
        CCheckList list;
        RunDocumentTranslationCheck(&list);
        // Counts every member rather than using GetCount(), which would show 1 however many texts
        // were joined in the entry.
        int found = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* f = list.GetAt(i); f; f = f->next)
                ++found;
        EXPECT_EQ(found, c.findings) << "document \"" << c.documentId << "\"";
    }
    GetBokfData().SetEnglishSwitch(0);
}

// The signature document of an electronic K2 filing needs its place, date and auditor's
// statement.
TEST_F(ReportSearchTest, TheSignatureDocumentsEmptyFieldsAreOneFindingUnderElectronicK2)
{
    auto make = [](const char* place) {
        auto heading = std::make_unique<CReportRub>("Undertecknande av årsredovisning");
        heading->SetLevel(1);
        // The K2 report's alternative.
        auto alternative = std::make_unique<CReportAlt>("a");
        alternative->m_kLevel = 2;
        auto table = std::make_unique<CRepTabell>(0);
        table->AppendColumn(std::make_unique<CRepTabellKol>(63040, "Namn", 20, ""));
        table->AppendColumn(std::make_unique<CRepTabellKol>(63040, "Värde", 20, ""));
        // The date and the auditor's statement are filled in both cases and only the place varies,
        // so a single empty field is enough for the finding.
        const std::pair<const char*, const char*> rows[] = {
            {"UndertecknandeAvArsredovisningOrt", place},
            {"UndertecknandeAvArsredovisningDatum", "2014-03-01"},
            {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", "2014-03-05"},
        };
        for (const auto& [key, value] : rows) {
            const int r = table->GetRowCount();
            table->AppendRow();
            // The field's name goes in the first column and its value in the second, one field per
            // row. The row index is taken before AppendRow, when the count equals the index of the
            // row about to be added.
            table->SetCellText(0, r, key);
            table->SetCellText(1, r, value);
        }
        alternative->AddItem(std::move(table));
        heading->AddAlternative(std::move(alternative));
        auto doc = std::make_unique<CReportDoc>();
        doc->AppendHeading(std::move(heading));
        return doc;
    };
    CBokfData& data = GetBokfData();
    data.m_ElectronicReport.SetValue(1);
    data.m_Framework = FRAMEWORK_K2;
    struct Case
    {
        const char* place;
        int findings;
    };
    for (const Case& c : {Case{"Gävle", 0}, Case{"", 1}}) {
        UseDocument(make(c.place));
        CCheckList list;
        CheckSignatureFields(&list);
        ASSERT_EQ(list.GetCount(), c.findings) << c.place;
        if (c.findings) {
            const CCheck* f = list.GetAt(0);
            EXPECT_NE(dynamic_cast<const CXBRLUnderskrifterCheck*>(f), nullptr);
            EXPECT_EQ(std::string(f->text), "\tEj ifyllda fält");
            EXPECT_EQ(std::string(f->reference), "Undertecknande av årsredovisning");
            EXPECT_EQ(f->code, 48);
            EXPECT_EQ(f->group, -3);
            EXPECT_EQ(f->helpId, 61810);
        }
    }
    // Outside electronic filing under K2 nothing is asked.
    data.m_Framework = FRAMEWORK_NONE;
    // The document with the empty place is still in use and electronic filing is still on, so only
    // the framework explains the empty list.
    CCheckList none;
    CheckSignatureFields(&none);
    EXPECT_EQ(none.GetCount(), 0);
}

// A note must name a row of the statements the report shows; electronic K2 lets "S4127" and the
// reference "1000" pass, and the accounting principles need no row.
TEST_F(ReportSearchTest, ANoteWithoutAStatementRowIsAFinding)
{
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    Top(bs, "TILLGÅNGAR", true);
    // The row id is known only once the row exists, so the references in the cases are put
    // together from it at run time.
    const uint32_t kassa = ChecksTest::Heading(bs, 1, "Kassa", "1910..1979")->RowId();
    End(bs);
    struct Case
    {
        const char* what;
        const char* id;
        std::string references;
        bool balanceSheetDocument;
        bool electronicK2;
        bool finding;
    };
    const std::string row = std::to_string(kassa);
    // In "2010," followed by the row, the unknown id is passed over and the second one satisfies
    // the check. With a blank part between them reading stops at the blank, the valid row is never
    // reached, and the note is reported. The same valid row also fails when the document has no
    // "Balansräkning" heading, since the report then does not show that statement.
    const Case cases[] = {
        {"an unknown row, then a balance-sheet row", "S1", "2010," + row, true, false, false},
        {"a balance-sheet row without the Balansräkning document", "S1", row, false, false, true},
        {"an empty list", "S1", "", true, false, true},
        {"a blank second part ends the list", "S1", "2010, ," + row, true, false, true},
        {"S4127 under electronic K2", "S4127", "", true, true, false},
        {"S4127 otherwise", "S4127", "", true, false, true},
        {"1000 under electronic K2", "S1", "1000", true, true, false},
        {"1000 otherwise", "S1", "1000", true, false, true},
        // The accounting principles speak of the whole report: known by the shipped template's
        // document id or by the row key that template gives them, in every mode.
        {"the principles' document id", "S1010", "", true, false, false},
        {"the principles' document id under electronic K2", "S1010", "", true, true, false},
        {"the principles' row key", "S77", "@Redovisningsprinciper", true, false, false},
        {"another unknown row key", "S77", "@Okand", true, false, true},
    };
    CBokfData& data = GetBokfData();
    for (const Case& c : cases) {
        // Both values are set in every round, so an electronic K2 case leaves nothing behind for
        // the case after it.
        data.m_ElectronicReport.SetValue(c.electronicK2 ? 1 : 0);
        data.m_Framework = c.electronicK2 ? FRAMEWORK_K2 : FRAMEWORK_NONE;
        auto doc = std::make_unique<CReportDoc>();
        if (c.balanceSheetDocument) {
            // A heading of this name is enough, without any content; the row itself comes from the
            // statement template.
            auto sheet = std::make_unique<CReportRub>("Balansräkning");
            sheet->SetLevel(1);
            doc->AppendHeading(std::move(sheet));
        }
        auto notes = std::make_unique<CReportRub>("Noter");
        notes->SetLevel(1);
        auto note = std::make_unique<CReportRub>("Kassa och bank");
        note->SetLevel(2);
        note->SetNumberedNote(1);
        note->SetDocumentId(c.id);
        // rfind with position 0 can match only at the start, so this is a prefix test. References
        // beginning with "@" are stored as row names and all others, the empty one included, as
        // row ids.
        if (c.references.rfind("@", 0) == 0)
            note->GetNoteDefinition().SetRowNames(c.references.c_str());
        else
            note->GetNoteDefinition().SetRowIds(c.references.c_str());
        notes->AddSubHeading(std::move(note));
        doc->AppendHeading(std::move(notes));
        UseDocument(std::move(doc));
        CCheckList list;
        CheckNotesWithoutReference(&list);
        ASSERT_EQ(list.GetCount(), c.finding ? 1 : 0) << c.what;
        if (c.finding) {
            // The reconciliation of note amounts uses the same type for its findings; code 5 and
            // group 5 set this one apart from its code 4 and group 9.
            const auto* f = dynamic_cast<const CNotCheck*>(list.GetAt(0));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(std::string(f->text), "\tNot saknar referens till balans-/resultaträkningen");
            EXPECT_EQ(std::string(f->reference), "Kassa och bank");
            EXPECT_EQ(std::string(f->searchText), "Kassa och bank");
            EXPECT_EQ(f->code, 5);
            EXPECT_EQ(f->group, 5);
            EXPECT_EQ(f->helpId, 61157);
        }
    }
}
