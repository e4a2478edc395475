// The note links of an annual report in memory: notes and other headings with small tables whose
// columns are "Aktuellt" and "Föregående", rows and cells with link references and sum markers.

#include "ReportTestSupport.h"

#include "report/NoteLinksXml.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "values/Num.h"

namespace {

// Columns by heading; one row per text, cells separated by "|"; "@ref" at the end of a row
// text is the row's link reference, "cell@ref" a cell's.
std::unique_ptr<CRepTabell> Table(const std::vector<std::string>& headings, const std::vector<std::string>& rows)
{
    auto table = std::make_unique<CRepTabell>(1);
    // The first column holds the row names and the rest hold amounts, whatever the headings say.
    for (size_t c = 0; c < headings.size(); ++c)
        table->AppendColumn(std::make_unique<CRepTabellKol>(c == 0 ? REPCOL_TEXT : REPCOL_BELOPP,
                                                            headings[c].c_str(), 10, ""));
    for (std::string text : rows) {
        auto row = std::make_unique<CRepTabellRad>();
        // The row reference is recognised by the blank before its @ and must be cut off before the
        // cells are split, or it would end up in the last cell. "Ingående|1000|900 @IB" gives the
        // reference IB and leaves "Ingående|1000|900".
        const size_t rowRef = text.find(" @");
        if (rowRef != std::string::npos) {
            row->m_linkReference = text.substr(rowRef + 2).c_str();
            text.erase(rowRef);
        }
        size_t start = 0;
        // Runs once more after the last bar, so a row has one cell more than it has bars: "|| "
        // gives two empty cells and one with a blank.
        while (true) {
            const size_t bar = text.find('|', start);
            std::string cellText = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            auto cell = std::make_unique<CRepTabellCell>();
            // Without a blank before it, @ belongs to the cell, so "10@K1" becomes the text 10
            // with the reference K1.
            const size_t at = cellText.find('@');
            if (at != std::string::npos) {
                cell->m_linkRowReference = cellText.substr(at + 1).c_str();
                cellText.erase(at);
            }
            cell->m_swedishText = cellText.c_str();
            row->AppendCell(std::move(cell));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        table->AppendRowObject(std::move(row));
    }
    return table;
}

// Builds a report in memory and registers its controller as the current one, which is how
// WriteNoteLinksXml gets at the document without being passed it.
class NoteLinksXmlTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        SetReportCtrl(&m_ctrl);
        auto doc = std::make_unique<CReportDoc>("DataOut");
        // The raw pointer is taken before ownership moves to the controller and stays valid as
        // long as the controller keeps this document.
        m_doc = doc.get();
        m_ctrl.SetDataDocument(std::move(doc));
    }
    void TearDown() override
    {
        // The controller is a member of the fixture, so it is unregistered before it is destroyed.
        SetReportCtrl(nullptr);
        ResetNumberSettings();
        ReportTest::TearDown();
    }
    // Puts the tables in a single chosen alternative and appends the heading last in the document,
    // so the order of calls is the order of the elements in the XML. The returned pointer is owned
    // by the document.
    CReportRub* Heading(const char* name, bool note, std::vector<std::unique_ptr<CRepTabell>> tables)
    {
        auto heading = std::make_unique<CReportRub>(name);
        heading->m_numberedNote = note ? 1 : 0;
        auto alternative = std::make_unique<CReportAlt>("Standard");
        for (auto& table : tables)
            alternative->AddItem(std::move(table));
        heading->SetChosenAlternative(std::move(alternative));
        CReportRub* raw = heading.get();
        m_doc->AppendHeading(std::move(heading));
        return raw;
    }
    // A vector of unique_ptr cannot be built from a braced list, since that would copy the
    // pointers, so the single table is pushed in.
    static std::vector<std::unique_ptr<CRepTabell>> One(std::unique_ptr<CRepTabell> table)
    {
        std::vector<std::unique_ptr<CRepTabell>> tables;
        tables.push_back(std::move(table));
        return tables;
    }
    // Cuts away the outer start tag and the last end tag, so tests can compare the elements
    // between them. The first > must therefore be the one that closes the start tag.
    static std::string Body(const std::string& xml)
    {
        const size_t start = xml.find('>');
        const size_t end = xml.rfind("</");
        return xml.substr(start + 1, end - start - 1);
    }

    CReportCtrl m_ctrl;
    CReportDoc* m_doc = nullptr;
};

// The blank row is skipped without using up a UnikID. 1200,5 is written as 1201, and the sum is
// 1000 + 1200,5 + 1234567 = 1236767,5, written as 1236768.
TEST_F(NoteLinksXmlTest, NotesListTheirRowsAndEveryHeadingEndsItsOwnNote)
{
    // Amounts as the table shows them (whole kronor), without grouping.
    Heading("Not 1 Anläggningar", true,
            One(Table({"", "Aktuellt", "Föregående"},
                      {"Ingående|1000|900 @IB", "|| ", "Utgående|1200,5|1000 @UB", "Stort|1234567|0 @X", "Summa|#SUM#|#SUM# @S"})));
    // A note whose table has no rows gives no element at all.
    Heading("Not 2 Tomt", true, One(Table({"", "Aktuellt"}, {})));
    // Two headings of one name: two elements, each counting from 0.
    Heading("Not 3", true, One(Table({"", "Aktuellt"}, {"a|1"})));
    Heading("Not 3", true, One(Table({"", "Aktuellt"}, {"b|2"})));

    // The two null pointers mean that no table is replaced. SaldoFG is left out altogether where
    // the table has no "Föregående" column, as in both notes named "Not 3".
    EXPECT_EQ(Body(std::string(WriteNoteLinksXml(nullptr, nullptr, true))),
              "<Not Namn='Not 1 Anläggningar'>"
              "<NotRad UnikID='0' RadNamn='Ingående' KopplingsRef='IB' Saldo='1000' SaldoFG='900' IsSumma='0' IsDelSumma='0'/>"
              "<NotRad UnikID='1' RadNamn='Utgående' KopplingsRef='UB' Saldo='1201' SaldoFG='1000' IsSumma='0' IsDelSumma='0'/>"
              "<NotRad UnikID='2' RadNamn='Stort' KopplingsRef='X' Saldo='1234567' SaldoFG='0' IsSumma='0' IsDelSumma='0'/>"
              "<NotRad UnikID='3' RadNamn='Summa' KopplingsRef='S' Saldo='1236768' SaldoFG='1900' IsSumma='1' IsDelSumma='0'/>"
              "</Not>"
              "<Not Namn='Not 3'><NotRad UnikID='0' RadNamn='a' KopplingsRef='' Saldo='1' IsSumma='0' IsDelSumma='0'/></Not>"
              "<Not Namn='Not 3'><NotRad UnikID='0' RadNamn='b' KopplingsRef='' Saldo='2' IsSumma='0' IsDelSumma='0'/></Not>");
}

TEST_F(NoteLinksXmlTest, OutsideNotesLinkedCellsGiveOneRowEachAndUnlinkedRowsNeedOneAmountColumn)
{
    // Kassa has two linked cells and gives two rows, each with its own reference and only the
    // amount of its cell: Saldo under "Aktuellt" and SaldoFG under "Föregående". Its unlinked
    // cells 8 and 7 are not written.
    Heading("Balansräkning", false,
            One(Table({"", "Aktuellt", "Föregående", "Aktuellt", "Föregående"},
                      {"Kassa|10@K1|9@K1FG|8|7", "Bank|5|4|3|2", "Summa|#SUM#|#SUM#|#SUM#|#SUM#"})));
    // With one column of each kind the amounts are unambiguous, so the unlinked row gets both and
    // the sum row is listed as well. UnikID starts from 0 again for this heading.
    Heading("Resultat", false, One(Table({"", "Aktuellt", "Föregående"}, {"Intäkter|100|90", "Summa|#SUM#|#SUM#"})));

    EXPECT_EQ(Body(std::string(WriteNoteLinksXml(nullptr, nullptr, true))),
              "<Not Namn='Balansräkning'>"
              "<NotRad UnikID='0' RadNamn='Kassa' KopplingsRef='K1' Saldo='10' IsSumma='0' IsDelSumma='0'/>"
              "<NotRad UnikID='1' RadNamn='Kassa' KopplingsRef='K1FG' SaldoFG='9' IsSumma='0' IsDelSumma='0'/>"
              // Two columns of each kind: the unlinked row has no amount, the sum row is left out.
              "<NotRad UnikID='2' RadNamn='Bank' KopplingsRef='' IsSumma='0' IsDelSumma='0'/>"
              "</Not>"
              "<Not Namn='Resultat'>"
              "<NotRad UnikID='0' RadNamn='Intäkter' KopplingsRef='' Saldo='100' SaldoFG='90' IsSumma='0' IsDelSumma='0'/>"
              "<NotRad UnikID='1' RadNamn='Summa' KopplingsRef='' Saldo='100' SaldoFG='90' IsSumma='1' IsDelSumma='0'/>"
              "</Not>");
}

TEST_F(NoteLinksXmlTest, TheStartTagNamesTheUnitAndTheElectronicSubmission)
{
    struct Case
    {
        int unit;
        bool k2;
        const char* tag;
    };
    // Unit 7 has no name of its own and falls back to kr. Of the frameworks tried here, only K2
    // gives XBRL the value Ja.
    const Case cases[] = {
        {0, false, "<ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"Nej\">"},
        {1, false, "<ArsRedovisningKopplingsRefNot Enhet=\"kkr\" XBRL=\"Nej\">"},
        {2, true, "<ArsRedovisningKopplingsRefNot Enhet=\"Mkr\" XBRL=\"Ja\">"},
        {3, false, "<ArsRedovisningKopplingsRefNot Enhet=\"SEK\" XBRL=\"Nej\">"},
        {7, false, "<ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"Nej\">"},
    };
    for (const Case& c : cases) {
        CBokfData& data = GetBokfData();
        data.m_BalanceSheetUnit = c.unit;
        data.m_Framework = c.k2 ? FRAMEWORK_K2 : FRAMEWORK_NONE;
        // The period is annual in all cases, so it cannot be what makes the XBRL value differ
        // between them.
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        // The document has no headings here, yet the outer element is still written with separate
        // start and end tags.
        EXPECT_EQ(std::string(WriteNoteLinksXml(nullptr, nullptr, true)),
                  std::string(c.tag) + "</ArsRedovisningKopplingsRefNot>");
    }
}

TEST_F(NoteLinksXmlTest, AReplacedTableIsListedAsItsReplacementSays)
{
    CReportRub* heading = Heading("Förvaltning", false, One(Table({"", "Aktuellt"}, {"Gammal|1"})));
    // The table to replace is pointed out by its address in the document, so it must be fetched
    // from the heading and not built anew.
    const CRepTabell* old = static_cast<const CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
    auto replacement = Table({"", "Aktuellt"}, {"Ny|2 @N"});
    // The new row appears under the heading of the old table, and "Gammal" is gone from the
    // output. The replacement is never added to the document and stays owned by the test.
    EXPECT_EQ(Body(std::string(WriteNoteLinksXml(old, replacement.get(), true))),
              "<Not Namn='Förvaltning'><NotRad UnikID='0' RadNamn='Ny' KopplingsRef='N' Saldo='2' IsSumma='0' "
              "IsDelSumma='0'/></Not>");
}

} // namespace
