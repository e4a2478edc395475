/*
 * Feeds short report texts to the report builder and checks the document that comes out: heading
 * tree, page options, alternatives and note definitions. Most texts go through BuildText, which
 * also expects the result 1 and no message box; the import case drives a CReportBuilder directly.
 * The closing's framework and the closing file state are global and affect the reading, so a test
 * that depends on them sets them before it builds.
 */
#include "ReportTestSupport.h"

#include "data/ClosingSection.h"
#include "report/ReportDoc.h"

namespace {

class ReportBuilderTest : public ReportTest
{
protected:
    std::unique_ptr<CReportDoc> BuildText(const std::string& text)
    {
        // Starts at 0, so a Build that never sets the result fails the check. EXPECT is used
        // because the ASSERT macros return without a value and do not compile in a function that
        // returns one.
        int result = 0;
        auto doc = Build(Crlf(text), &result);
        EXPECT_EQ(result, 1) << text;
        EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.LastText().GetString());
        return doc;
    }
    // The tree as "name(children)" for every top-level heading.
    static std::string Shape(const CReportRub& h)
    {
        // Recurses depth first and writes parentheses only around existing children, so a leaf is
        // its bare name and two children read "a(b c)".
        std::string s = h.GetName().str();
        if (h.GetSubHeadingCount()) {
            s += "(";
            for (int i = 0; i < h.GetSubHeadingCount(); ++i)
                s += (i ? " " : "") + Shape(*h.GetSubHeading(i));
            s += ")";
        }
        return s;
    }
    static std::string Shape(const CReportDoc& doc)
    {
        std::string s;
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            s += (i ? " " : "") + Shape(*doc.GetHeading(i));
        return s;
    }
};

TEST_F(ReportBuilderTest, LevelsBecomeTheTree)
{
    // A heading goes under the nearest earlier heading of a lower level, or to the top when there
    // is none. In "1 2 5 3" the level-5 c goes under b; the level-3 d passes over c and also goes
    // under b, giving "a(b(c d))".
    struct Case
    {
        const char* levels;
        const char* shape;
    } cases[] = {
        {"1 3 2", "a(b c)"},
        {"2 2", "a b"},
        {"1 5 4", "a(b c)"}, // the jump: the level-4 heading goes under the level-1 heading
        {"1 2 3 4 5 1", "a(b(c(d(e)))) f"},
        {"1 2 5 3", "a(b(c d))"},
    };
    for (const Case& c : cases) {
        std::string text = "\\FORMATVERSION \"1\" \\MALLFIL\n";
        char name = 'a';
        // One digit is one heading, named a, b, c in turn: "1 3" gives \RUB1 "a" and \RUB3 "b".
        for (const char* p = c.levels; *p; ++p)
            if (*p != ' ')
                text += std::string("\\RUB") + *p + " \"" + name++ + "\" \\ALT \"x\"\n";
        auto doc = BuildText(text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(Shape(*doc), c.shape) << c.levels;
    }
}

TEST_F(ReportBuilderTest, PageOptionsByName)
{
    auto doc = BuildText("\\FORMATVERSION \"1\" \\MALLFIL\n"
                         "\\RUB1 \"Bolagsstämmoprotokoll\" \\ALT \"x\"\n"
                         "\\RUB1 \"bolagsstämmoprotokoll\" \"\" \\VISASIDNUM \"Nej\" \\ALT \"x\"\n"
                         "\\RUB1 \"Försättsblad\" \\ALT \"x\"\n"
                         "\\RUB1 \"Noter\" \\ALT \"x\"\n");
    ASSERT_EQ(doc->GetHeadingCount(), 4);
    // Three digits: page header, page number, restarted numbering. The second heading shows that
    // the name is matched without regard to case and that \VISASIDNUM "Nej" then overrides the
    // name's own choice, turning 111 into 101.
    auto options = [&](int i) {
        const CReportRub& h = *doc->GetHeading(i);
        return std::to_string(h.m_showPageHeader) + std::to_string(h.m_showPageNumber) +
               std::to_string(h.m_restartPageNumbers);
    };
    EXPECT_EQ(options(0), "111");
    EXPECT_EQ(options(1), "101");
    EXPECT_EQ(options(2), "001");
    EXPECT_EQ(options(3), "110");
}

TEST_F(ReportBuilderTest, AlternativesOfTemplatesAndDataFiles)
{
    auto doc = BuildText("\\FORMATVERSION \"1\" \\MALLFIL\n"
                         "\\RUB1 \"R\" \\ALT \"Förkortad resultaträkning\" \\DEFAULT \"STORT\" \\ALT \"b\"\n"
                         "\\HJÄLPTEXT h \\TEXTSLUT \\BRÖDTEXT t \\TEXTSLUT \\HJÄLPTEXT efter \\TEXTSLUT\n");
    const CReportRub& r = *doc->GetHeading(0);
    ASSERT_EQ(r.GetAlternativeCount(), 2);
    // The alternative is renamed while it is read, \DEFAULT becomes its condition, and of the two
    // help texts in the second alternative the one after the body text is what remains.
    EXPECT_EQ(r.GetAlternative(0)->GetName(), CString("Resultaträkning"));
    EXPECT_EQ(r.GetAlternative(0)->m_condition, CString("STORT"));
    EXPECT_EQ(r.GetAlternative(0)->m_hasCondition, 1);
    EXPECT_EQ(r.GetAlternative(1)->m_helpText, CString("efter"));
    EXPECT_EQ(r.GetAlternative(0)->m_data, 0);

    auto data = BuildText("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n"
                          "\\RUB1 \"R\" \\ALT* \"Vald\" \\BRÖDTEXT t \\TEXTSLUT \\ALT \"Förra\" \\INAKTIV\n");
    CReportRub& d = *data->GetHeading(0);
    // A data file does not fill the list of alternatives: \ALT* becomes the chosen one, with the
    // star setting it as modified, and the one with \INAKTIV becomes the previous one.
    EXPECT_EQ(d.GetAlternativeCount(), 0);
    ASSERT_TRUE(d.GetChosenAlternativeIfAny());
    EXPECT_EQ(d.GetChosenAlternativeIfAny()->GetName(), CString("Vald"));
    EXPECT_EQ(d.GetChosenAlternativeIfAny()->IsModified(), 1);
    EXPECT_EQ(d.GetChosenAlternativeIfAny()->m_data, 1);
    ASSERT_TRUE(d.GetPreviousAlternative());
    EXPECT_EQ(d.GetPreviousAlternative()->GetName(), CString("Förra"));
    EXPECT_EQ(d.m_data, 1);
    EXPECT_EQ(data->GetCustomerNumber(), CString("1"));
}

TEST_F(ReportBuilderTest, K2ClosingRules)
{
    // Must precede BuildText, since the K2 name and texts are put in place while the text is read.
    // "^^" parts the Swedish text from the English.
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    auto data = BuildText("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\" \\K2BOKSLUT\n"
                          "\\RUB1 \"R\" \"\" \\K2RUB \"K2 namn\" \"K2 text^^English\" \\ALT \"noll\"\n"
                          "\\RUB1 \"S\" \\ALT \"x\" \\XBRLALT\n");
    CReportRub& r = *data->GetHeading(0);
    EXPECT_EQ(r.GetName(), CString("K2 namn"));
    EXPECT_EQ(r.GetSwedishText(), CString("K2 text"));
    EXPECT_EQ(r.GetEnglishText(), CString("English"));
    // The alternative "noll", which has no \XBRLALT, leaves R without a choice, while the one with
    // \XBRLALT in S is kept and counts as having a condition.
    EXPECT_FALSE(r.HasChosenAlternative());
    ASSERT_TRUE(data->GetHeading(1)->HasChosenAlternative());
    EXPECT_EQ(data->GetHeading(1)->GetChosenAlternativeIfAny()->m_hasCondition, 1);
}

TEST_F(ReportBuilderTest, K2OnlyHeadingsAreAbsentInK3)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    auto doc = BuildText("\\FORMATVERSION \"1\" \\MALLFIL\n"
                         "\\RUB1 \"A\" \\ALT \"a\"\n"
                         "\\RUB2 \"K2\" \"\" \\K2ONLY \\ALT \"k\"\n"
                         "\\RUB3 \"under\" \\ALT \"u\"\n"
                         "\\RUB2 \"B\" \\ALT \"b\"\n");
    // The K2-only heading takes its level-3 child with it, and B still finds its place under A.
    EXPECT_EQ(Shape(*doc), "A(B)");
    // The alternatives "k" and "u" of the dropped headings must vanish too and not end up on the
    // heading read before them.
    ASSERT_EQ(doc->GetHeading(0)->GetAlternativeCount(), 1);
    ASSERT_EQ(doc->GetHeading(0)->GetSubHeading(0)->GetAlternativeCount(), 1);
    EXPECT_EQ(doc->GetHeading(0)->GetSubHeading(0)->GetAlternative(0)->GetName(), CString("b"));
}

TEST_F(ReportBuilderTest, NoteDefinitionsByFileAndMode)
{
    const char* data = "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\" \\RUB1 \"N\" \"\" \\NOTDEF \"5, ,7\" \\ALT \"x\"\n";
    auto doc = BuildText(data);
    CRepNotDef& ids = doc->GetHeading(0)->GetNoteDefinition();
    // As ids, the blank field between the commas counts, so "5, ,7" gives three entries.
    EXPECT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(doc->GetHeading(0)->m_numberedNote, 1);
    CReportBuilder importer;
    // BuildText offers no way to choose the mode, so the builder is set up by hand; Reset comes
    // before the parsing and TakeDocument after it.
    importer.Reset(2);
    ParseReportBytes(Crlf(data), "import.usd", importer);
    auto imported = importer.TakeDocument();
    // As names, the blank field ends the list.
    EXPECT_EQ(imported->GetHeading(0)->GetNoteDefinition().GetCount(), 1);
}

TEST_F(ReportBuilderTest, OldClosingsConvertTheIncomeStatementOnce)
{
    GetClosingFileState().olderThan76 = true;
    auto doc = BuildText("\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"B\"\n"
                         "\\RUB1 \"Först\" \\ALT \"x\"\n"
                         "\\RUB1 \"Resultaträkning, funktionsindelad\" \\ALT \"x\"\n"
                         "\\RUB1 \"Förkortad resultaträkning\" \\ALT \"x\"\n");
    // The first matching heading is renamed, its form is stored as 1 and the flag is cleared.
    // "Först" before it does not use up the conversion, and the matching heading after it keeps
    // its name.
    EXPECT_EQ(doc->GetHeading(1)->GetName(), CString("Resultaträkning"));
    EXPECT_EQ(doc->GetHeading(2)->GetName(), CString("Förkortad resultaträkning"));
    EXPECT_EQ(GetBokfData().m_IncomeStatementForm.GetValue(), 1);
    EXPECT_FALSE(GetClosingFileState().olderThan76);
    // Cleared here as well, so that a failed expectation does not leave the global flag set for
    // later tests.
    GetClosingFileState().olderThan76 = false;
}

} // namespace
