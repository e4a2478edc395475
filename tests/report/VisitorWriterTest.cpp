/*
 * Checks what is derived from a report document and how it is written: own document numbers, the
 * table of contents, placeholder positions on recorded pages, and the text of saved and exported
 * files. Documents are either put together by hand or read from file text, then passed to one of
 * two writers whose output is collected in a string. Some tests read that string back or look at
 * the document afterwards, since writing can also change the document. The table of contents finds
 * its document through the report controller set globally.
 */
#include "ReportTestSupport.h"

#include "print/MetaHandleStorage.h"
#include "report/RepVisitorData.h"
#include "report/ReportCtrl.h"

namespace {

class ReportVisitorTest : public ReportTest
{
protected:
    // The document takes over the heading, so the pointer is fetched before the move and can be
    // used as long as the document keeps the heading.
    static CReportRub* Add(CReportDoc& doc, const char* name, const char* id, int level = 1)
    {
        auto h = std::make_unique<CReportRub>(name);
        h->m_documentId = id;
        h->m_level = level;
        CReportRub* p = h.get();
        doc.AppendHeading(std::move(h));
        return p;
    }
    static std::string Export(CReportDoc& doc, bool exportForm)
    {
        CRepStringOutput out;
        CReportSaver saver(&out);
        // Both writers share the same saver and output; only the visiting class differs, and with
        // it what is left out of tables.
        if (exportForm) {
            CRepVisitorExportDataDoc writer(&saver);
            writer.VisitDoc(&doc);
        } else {
            CRepVisitorData writer(&saver);
            writer.VisitDoc(&doc);
        }
        return out.m_data;
    }
};

TEST_F(ReportVisitorTest, OwnDocumentNumbers)
{
    CReportCtrl ctrl;
    CReportRub fresh("Ny");
    // Without a data document the numbering starts at E1.
    AssignOwnDocumentId(&ctrl, &fresh);
    EXPECT_EQ(fresh.GetDocumentId(), CString("E1"));

    auto doc = std::make_unique<CReportDoc>("DataOut");
    CReportRub* top = Add(*doc, "A", "E12");
    auto sub = std::make_unique<CReportRub>("B");
    sub->m_documentId = "E3";
    sub->m_level = 2;
    top->AddSubHeading(std::move(sub));
    Add(*doc, "C", "e70");
    // The next number is one above the highest in use, sub-headings included: E12 and E3 give E13.
    // Neither "e70" in lower case nor "S1000" counts.
    Add(*doc, "D", "S1000");
    ctrl.SetDataDocument(std::move(doc));
    CReportRub another("Ny");
    AssignOwnDocumentId(&ctrl, &another);
    EXPECT_EQ(another.GetDocumentId(), CString("E13"));
    // A heading that already has a number keeps it.
    CReportRub named("Har");
    named.m_documentId = "S1";
    AssignOwnDocumentId(&ctrl, &named);
    EXPECT_EQ(named.GetDocumentId(), CString("S1"));
}

TEST_F(ReportVisitorTest, TableOfContentsAndNoteNumbers)
{
    CReportCtrl ctrl;
    SetReportCtrl(&ctrl);
    auto doc = std::make_unique<CReportDoc>("DataOut");
    CReportRub* listed = Add(*doc, "Förvaltningsberättelse", "S0100");
    listed->m_showPageNumber = 1;
    // The contents page itself is left out although it shows a page number, and S0200 because it
    // shows none. That leaves one entry.
    Add(*doc, "Innehåll", "S1900")->m_showPageNumber = 1;
    Add(*doc, "Utan sidnummer", "S0200")->m_showPageNumber = 0;
    CReportRub* note = Add(*doc, "Not", "S4000");
    note->m_numberedNote = 1;
    note->m_noteNumber = 7;
    ctrl.SetDataDocument(std::move(doc));

    CRepTableOfContents list;
    CollectReportTableOfContents(list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHeading(0), listed);
    // A range that starts and ends on the same page is shown as a single number. A heading that is
    // not in the list is refused.
    EXPECT_TRUE(list.SetPageRange(listed, 5, 5));
    EXPECT_EQ(list.GetPageText(0), CString("5"));
    EXPECT_TRUE(list.SetPageRange(listed, 5, 7));
    EXPECT_EQ(list.GetPageText(0), CString("5-7"));
    EXPECT_FALSE(list.SetPageRange(note, 1, 2));
    CRepTableOfContents copy(list);
    EXPECT_EQ(copy.GetPageText(0), CString("5-7"));

    // The document number is found without regard to case, and the result is the note number set
    // by hand above.
    CRepVisitorGetNotSiffra number("s4000");
    number.VisitCtrl(&ctrl);
    EXPECT_EQ(number.m_result, CString("7"));
}

TEST_F(ReportVisitorTest, PlaceholderPositionsToScreenUnits)
{
    // There are 1440 twips to an inch, so 15 to a unit at 96 per inch. The result is rounded to
    // the nearest: 7/15 gives 0, 8/15 gives 1 and -10/15 gives -1.
    EXPECT_EQ(TwipsToScreen(1440, 96), 96);
    EXPECT_EQ(TwipsToScreen(-10, 96), -1);
    EXPECT_EQ(TwipsToScreen(7, 96), 0);
    EXPECT_EQ(TwipsToScreen(8, 96), 1);
}

TEST_F(ReportVisitorTest, PlaceholdersOfRecordedPages)
{
    CMetaHandleStorage storage;
    CReportRub first("Förvaltningsberättelse"), second("Noter");
    auto mark = [](CReportRub& heading, int y) {
        auto* command = new CRepPrintPlaceHolderPrintCommand(&heading);
        command->m_y = y;
        command->m_text = heading.GetName();
        return command;
    };
    // A line break is recorded among the markers to show that other commands are passed over.
    storage.m_linePrint.GetPage(0)->Add(new CPCCtrlLineBreak(0, nullptr));
    storage.m_linePrint.GetPage(0)->Add(mark(first, 1440));
    storage.m_linePrint.GetPage(1)->Add(mark(second, 2880));
    storage.m_linePrint.GetPage(2)->Add(mark(second, 100));
    std::vector<CRepPlaceHolderPageEntry> entries;
    // Only pages 0 and 1 contribute, so the marker on page 2 is missing from the result. The
    // positions are converted from twips: 1440 becomes 96 and 2880 becomes 192.
    CollectPlaceholders(storage, 2, entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].page, 0);
    EXPECT_EQ(entries[0].position, 96);
    EXPECT_EQ(entries[0].heading, &first);
    EXPECT_EQ(entries[1].page, 1);
    EXPECT_EQ(entries[1].position, 192);
    EXPECT_EQ(entries[1].text, CString("Noter"));
}

TEST_F(ReportVisitorTest, DataDocumentOfAK2Closing)
{
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    CReportDoc doc("DataOut");
    doc.m_formatVersion = "133";
    doc.MarkAsData();
    doc.m_customerNumber = "42";
    doc.m_closingName = "Bolaget 2013";
    std::string saved = Export(doc, false);
    // The K2 line follows from the closing set above, not from anything set on the document. The
    // footer and header blocks are written even when they are empty.
    EXPECT_EQ(saved, "\\FORMATVERSION \"133\"\r\n\\DATAFIL \"42\" \"Bolaget 2013\"\r\n\r\n\\K2BOKSLUT\r\n"
                     "\r\n\\SIDFOT\r\n\\TEXTSLUT\r\n\r\n\\SIDRUBRIK\r\n\\TEXTSLUT\r\n");
    CReportDoc templ("ardok.mal");
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the file and ignores the rest. A document not marked as data is written as a
    // template.
    EXPECT_EQ(Export(templ, false).rfind("\\FORMATVERSION \"\"\r\n\\MALLFIL\r\n\r\n\\K2BOKSLUT\r\n", 0), 0u);
}

TEST_F(ReportVisitorTest, HeadingsWithoutChoiceGetTheirDefault)
{
    CReportDoc doc("DataOut");
    doc.MarkAsData();
    CReportRub* h = Add(doc, "R", "");
    // The alternative is added but not chosen. Saving chooses it, and the choice remains in the
    // document afterwards.
    h->AddAlternative(std::make_unique<CReportAlt>("Standard"));
    std::string saved = Export(doc, false);
    EXPECT_NE(saved.find("\\ALT \"Standard\""), std::string::npos);
    ASSERT_TRUE(h->HasChosenAlternative());
}

TEST_F(ReportVisitorTest, PreviousAlternativeAndSubHeadingsSurviveTheFile)
{
    // The alternative marked \INAKTIV comes back as the previous one, not as the chosen one. It is
    // read, written and read again, so both directions have to agree.
    auto doc = Build(Crlf("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n"
                          "\\RUB1 \"R\" \\ALT \"Ny\" \\ALT* \"Gammal\" \\INAKTIV\n"
                          "\\RUB2 \"S\" \\ALT \"Under\"\n"));
    std::string saved = Export(*doc, false);
    auto back = Build(saved);
    CReportRub* r = back->GetHeading(0);
    ASSERT_TRUE(r->GetPreviousAlternative());
    EXPECT_EQ(r->GetPreviousAlternative()->GetName(), CString("Gammal"));
    EXPECT_EQ(r->GetPreviousAlternative()->IsModified(), 1);
    ASSERT_EQ(r->GetSubHeadingCount(), 1);
    EXPECT_EQ(r->GetSubHeading(0)->GetChosenAlternativeIfAny()->GetName(), CString("Under"));
}

TEST_F(ReportVisitorTest, TablesAsWrittenAndExported)
{
    auto doc = Build(Crlf("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n"
                          "\\RUB1 \"R\" \\ALT \"A\" \\BRÖDTEXT\n12345\n\\TEXTSLUT\n"
                          "\\TABELL \\KOLUMN \\TEXT \"Rad ett\\nRad två\" \\KOLUMN \\BELOPP \"B\" \\KOLUMN \\TAL \"C\"\n"
                          "\\RAD \"ord\" \"12345\"\n\\RAD \"a\" \"1\" \"2\" \"3\" \"4\"\n"));
    // Item 0 is the body text, so the table is item 1.
    CRepTabell* table = static_cast<CRepTabell*>(doc->GetHeading(0)->GetChosenAlternativeIfAny()->GetItem(1));
    // A row the file listed with surplus cells keeps them, but only the columns are written.
    table->GetRow(1)->AppendCell(std::make_unique<CRepTabellCell>());
    // The row is now one cell shorter than the columns; the writer has to fill the gap with an
    // empty text.
    table->GetRow(0)->m_cells.pop_back();
    std::string data = Export(*doc, false);
    EXPECT_NE(data.find("\"Rad ett@NyRadRad två\""), std::string::npos);
    EXPECT_NE(data.find("\\RAD \"ord\" \"12345\" \"\" \r\n"), std::string::npos) << data;
    // The 17 characters are exactly the expected ending, so none of the surplus cells follows the
    // third one.
    EXPECT_EQ(data.substr(data.size() - 17), "\\RAD \"a\" \"1\" \"2\" ") << data;
    std::string exported = Export(*doc, true);
    // The export empties the number in the amount column but leaves the same digits in the body
    // text.
    EXPECT_NE(exported.find("\\RAD \"ord\" \"\" \"\" \r\n"), std::string::npos) << exported;
    EXPECT_NE(exported.find("12345\\TEXTSLUT"), std::string::npos);
    // Writing turns the line break into "@NyRad" in the file only; the heading in memory keeps its
    // real line break.
    EXPECT_EQ(table->GetColumnHeading(0, true), CString("Rad ett\r\nRad två"));
}

} // namespace
