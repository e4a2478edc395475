// The template text format: what a row block holds and in which order, what the reader makes
// of damaged and old files, the rounding rows it registers, the sections of a combined file and
// the safe replacement of a template file.

#include "RowsFixture.h"

#include "data/ClosingFileValues.h"
#include "data/DataHost.h"

#include <sys/stat.h>

using namespace rows_test;

namespace {

// Read() works on the two templates of the shared statement context, so what one read leaves there
// can reach the next. Tests that need a fresh start call Clean() or ResetStatementContext() first;
// a few leave it out because the second read is meant to see the first.
class TemplateTextFormat : public RowsTest
{
protected:
    // Reads the text into the context's template of the statement.
    static CBrRrTreeNodePtrList& Read(const std::string& text, bool balanceSheet = true, bool sections = false)
    {
        // The one flag picks the list and is also passed to the reader, so the list and the kind
        // of statement cannot disagree. The result refers to the context's own list, not to a
        // copy.
        CBrRrTreeNodePtrList& list = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
        list.ReadTemplateBytes(text, balanceSheet, sections);
        return list;
    }
    static int EndMarkers(const CBrRrTreeNodePtrList& list)
    {
        // Counts over the whole list rather than looking at the last node, so a marker left
        // between rows is found too.
        int count = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            count += list.GetAt(i)->m_kind == BRRR_END ? 1 : 0;
        return count;
    }
};

TEST_F(TemplateTextFormat, HeadingBlockHoldsItsRecordsInOrderAndReadsBackEqual)
{
    CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
    CBrRrMallNodeInfo* assets = AddRow(list, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 1000);
    // The side is set on the top heading, not on the row that rounds. Reading back, row 1030 must
    // take the asset side from this heading to be registered under the assets.
    assets->m_AssetSide = true;
    CBrRrMallNodeInfo* row = AddRow(list, BRRR_HEADING, 2, "Kassa\r\noch bank", 1030, "1910..1979");
    row->m_EnglishName = "Cash and bank";
    row->m_NoteRef = "@KassaBank";
    row->m_RoundCurrent = true;
    AddEnd(list);

    const std::string bytes = list.TemplateBytes();
    // A caption with blanks is quoted, and its line break becomes the two characters backslash and
    // n, so that the record stays on one line. #DELRUBRIK is written with 0 although the flag was
    // never set, and a blank line follows #SLUT.
    const std::string block = "#RUBRIK \"Kassa\\noch bank\" \"Cash and bank\"\r\n#ID 1030\r\n#NIVÅ 2\r\n"
                              "#INTERVALL 1910..1979\r\n#NOTREF @KassaBank\r\n#AVRUNDNINGDIFF 0\r\n"
                              "#DELRUBRIK 0\r\n#SLUT\r\n\r\n";
    EXPECT_NE(bytes.find(block), std::string::npos) << bytes;
    // "#FILSLUT\r\n" is 8 + 2 = 10 bytes, so the last one found must also be the end of the text.
    EXPECT_EQ(bytes.rfind("#FILSLUT\r\n"), bytes.size() - 10);
    EXPECT_EQ(bytes.find("#VERSION 0\r\n"), 0u);

    // The text is a copy of its own, so the context can be reset before reading. What is checked
    // below then comes from the text and not from the rows built above.
    ResetStatementContext();
    CBrRrTreeNodePtrList& back = Read(bytes);
    // The top heading, the cash row and the end marker.
    ASSERT_EQ(back.GetCount(), 3);
    const CBrRrMallNodeInfo* read = back.RowAt(1);
    EXPECT_EQ(read->m_text, "Kassa\r\noch bank");
    EXPECT_EQ(read->m_EnglishName, "Cash and bank");
    EXPECT_EQ(read->RowId(), 1030u);
    EXPECT_EQ(read->m_level, 2);
    EXPECT_EQ(read->m_kind, BRRR_HEADING);
    EXPECT_EQ(read->m_Intervals, "1910..1979");
    EXPECT_EQ(read->m_NoteRef, "@KassaBank");
    EXPECT_TRUE(read->m_RoundCurrent);
    EXPECT_FALSE(read->m_SubHeading);
    // #AVRUNDNINGDIFF 0 stands for the current year and -1 for the previous one. Reading the
    // record sets the row's flag and also enters the row's id in the context's register.
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 1030);
    // Writing what was read must give the same bytes, which also covers fields that are not
    // compared one by one above.
    EXPECT_EQ(back.TemplateBytes(), bytes);
}

// Each attribute record read in a heading block, and the whole block as it is written back.
TEST_F(TemplateTextFormat, EveryAttributeIsWrittenAsRead)
{
    const std::string head = "#RUBRIK Rad\r\n#ID 7\r\n#NIVÅ 1\r\n";
    const std::string tail = "#SLUT\r\n\r\n";
    struct Case
    {
        const char* record; // as read
        // The block is not always the record read: 3000-3999 comes back as 3000..3999, #FONTFET 2
        // as 1, and a font size of 0 disappears. #FONTFET 0 is kept, so a bold flag set to 0
        // differs from one not given. #DELRUBRIK is in every block, with 0 when it was not read.
        const char* block;  // the records written between NIVÅ and SLUT
    } cases[] = {
        {"#INTERVALL 3000-3999", "#INTERVALL 3000..3999\r\n#DELRUBRIK 0\r\n"},
        {"#INTERVALL \"1510..1519, 1530\"", "#INTERVALL \"1510..1519, 1530\"\r\n#DELRUBRIK 0\r\n"},
        {"#NOTREF @Personalkostnader", "#NOTREF @Personalkostnader\r\n#DELRUBRIK 0\r\n"},
        {"#AVRUNDNINGDIFF -1", "#AVRUNDNINGDIFF -1\r\n#DELRUBRIK 0\r\n"},
        {"#AVRUNDNINGDIFF 1", "#DELRUBRIK 0\r\n"},
        {"#FONTSTORLEK 12", "#FONTSTORLEK 12\r\n#DELRUBRIK 0\r\n"},
        {"#FONTSTORLEK 0", "#DELRUBRIK 0\r\n"},
        {"#FONTFET 0", "#FONTFET 0\r\n#DELRUBRIK 0\r\n"},
        {"#FONTFET 2", "#FONTFET 1\r\n#DELRUBRIK 0\r\n"},
        {"#FONTKURSIV 1", "#FONTKURSIV 1\r\n#DELRUBRIK 0\r\n"},
        {"#TILLGÅNGSIDA", "#TILLGÅNGSIDA\r\n#DELRUBRIK 0\r\n"},
        {"#DELRUBRIK 1", "#DELRUBRIK 1\r\n"},
        {"#FETSUMMA", "#DELRUBRIK 0\r\n#FETSUMMA\r\n"},
        {"#RADHÖJD 20", "#DELRUBRIK 0\r\n#RADHÖJD 20\r\n"},
        {"#GÖMSALDO0", "#DELRUBRIK 0\r\n#GÖMSALDO0\r\n"},
        {"#RUBRIKRAD", "#DELRUBRIK 0\r\n#RUBRIKRAD\r\n"},
        {"#RADID 17", "#DELRUBRIK 0\r\n"},
        {"#INGÅR 1", "#DELRUBRIK 0\r\n"},
        {"#IDXBRL se-gen-base:Kassa", "#DELRUBRIK 0\r\n"}, // read, but not written here
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        Clean();
        CBrRrTreeNodePtrList& list = Read(Lines({"#RUBRIK Rad", "#ID 7", "#NIVÅ 1", c.record, "#SLUT"}));
        // The heading and the marker. The text read has neither #VERSION nor #FILSLUT, yet both
        // are expected in the text written, the version as 0.
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.TemplateBytes(), "#VERSION 0\r\n" + head + c.block + tail + "#FILSLUT\r\n");
    }
    // Keywords are matched without regard to case, the later record of a field wins.
    Clean();
    // The second level record is spelt with a small å, so ignoring case has to reach beyond ASCII.
    // If that record were not recognised, the level would stay at 1.
    const CBrRrMallNodeInfo* row = Read(Lines({"#rubrik Rad", "#id 7", "#NIVÅ 1", "#nivå 3", "#slut"})).RowAt(0);
    EXPECT_EQ(row->m_level, 3);
    EXPECT_EQ(row->RowId(), 7u);
}

TEST_F(TemplateTextFormat, CaptionsKeepEveryLineBreakThroughSaveAndLoad)
{
    // Beside one and two line breaks there are double quotes inside a caption and a caption in
    // braces, which must come back as plain characters of the text.
    const char* captions[] = {"Kassa\r\noch bank", "Övriga ränteintäkter\r\noch liknande\r\nresultatposter",
                              "Utan radbrytning", "Citat \"inom\" text", "{klammer}"};
    for (const char* caption : captions)
    {
        SCOPED_TRACE(caption);
        Clean();
        CBrRrTreeNodePtrList& list = GetIncomeStatementTemplate();
        AddRow(list, BRRR_TOP_HEADING, 0, "RESULTAT", 10);
        // The same caption goes into both names, so each case tests both fields of the record.
        AddRow(list, BRRR_SUM, 1, caption, 11)->m_EnglishName = caption;
        AddEnd(list);
        const std::string path = folder.File("Rr.bin");
        ASSERT_TRUE(list.WriteTemplateFile(path.c_str()));
        // Without the reset the row with id 11 could be the one added above, and the checks would
        // pass without the file having been read.
        ResetStatementContext();
        ASSERT_TRUE(GetIncomeStatementTemplate().ReadTemplateFile(path.c_str(), false, false));
        const CBrRrMallNodeInfo* row = GetIncomeStatementTemplate().FindRow(11);
        // Asserted and not just expected, since the lines below use the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_text, caption);
        EXPECT_EQ(row->m_EnglishName, caption);
        EXPECT_EQ(row->m_kind, BRRR_SUM);
    }
}

TEST_F(TemplateTextFormat, AnEmptyCaptionBeforeAnEnglishOneKeepsItsPlace)
{
    CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
    // The names are told apart by their place on the line. If the empty caption were left out of
    // the record, "Only English" would be read back as the caption.
    AddRow(list, BRRR_HEADING, 1, "", 5)->m_EnglishName = "Only English";
    AddEnd(list);
    const std::string bytes = list.TemplateBytes();
    ResetStatementContext();
    const CBrRrMallNodeInfo* row = Read(bytes).RowAt(0);
    EXPECT_EQ(row->m_text, "");
    EXPECT_EQ(row->m_EnglishName, "Only English");
}

// A text field ends at a zero byte: what follows it is not read into the name, and a name that
// the zero leaves ending in a backslash loses the backslash as any other name does, so that the
// row reads back with the names it was read with.
TEST_F(TemplateTextFormat, ANameEndsAtAZeroByteAndReadsBackEqual)
{
    // Built by length because a literal "\0" added to a string would be taken as a C string of no
    // characters.
    const std::string zero(1, '\0');
    const struct
    {
        // A std::string, since a char pointer would lose everything from the zero byte on.
        std::string line;
        const char* text; // null: only the round trip is checked
        // In the first case the zero ends the field but not the line: "Bank", zero, "Kassa" gives
        // the caption "Bank", and "Eng" is still read as the next field.
        const char* english;
    } cases[] = {
        {"#RUBRIK Bank" + zero + "Kassa Eng", "Bank", "Eng"},
        {"#RUBRIK Kassa Cash\\" + zero + "x", "Kassa", "Cash"},
        {"#RUBRIK {x} \"y z\\" + zero + "\x80\xFF\xFF", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ResetStatementContext();
        // Å is given as the single byte 0xC5, its Windows-1252 code, so the record does not depend
        // on how this source is encoded.
        CBrRrTreeNodePtrList& first = Read(c.line + "\r\n#ID 7\r\n#NIV\xC5 1\r\n#SLUT\r\n#FILSLUT\r\n");
        ASSERT_EQ(first.GetCount(), 2);
        const CBrRrMallNodeInfo* row = first.RowAt(0);
        // Checked in every case, also the one without expected names, where the round trip alone
        // would not show a zero byte kept in both reads.
        EXPECT_EQ(row->m_text.Find('\0'), -1);
        EXPECT_EQ(row->m_EnglishName.Find('\0'), -1);
        if (c.text) {
            EXPECT_EQ(row->m_text, c.text);
            EXPECT_EQ(row->m_EnglishName, c.english);
        }
        // A list of its own, because row points into the context's template and is still needed
        // for the comparison.
        CBrRrTreeNodePtrList second;
        second.ReadTemplateBytes(first.TemplateBytes(), true, false);
        ASSERT_EQ(second.GetCount(), 2);
        EXPECT_EQ(second.RowAt(0)->m_text, row->m_text);
        EXPECT_EQ(second.RowAt(0)->m_EnglishName, row->m_EnglishName);
    }
}

// A name the writer cannot write as it was read would come back as another: a form feed or a
// vertical tab (white space at a line's end to the line reader) and a backslash before a double
// quote (it escapes the quote) are not kept.
TEST_F(TemplateTextFormat, ANameWithWhatAFieldCannotHoldReadsBackEqual)
{
    const std::string zero(1, '\0');
    const struct
    {
        std::string line;
        // In "0 \f 0" the second field is the form feed. It is dropped and leaves an empty English
        // name; the last 0 does not move up to take its place.
        const char* text; // null: only the round trip is checked
        // The C++ escapes come off first: the fourth line holds a backslash and a quote inside a
        // quoted field, which is read as a plain quote in the caption. The last two lines hold two
        // backslashes before a quote.
        const char* english;
    } cases[] = {
        {"#RUBRIK Kassa\f Cash\v", "Kassa", "Cash"},
        {"#RUBRIK 0 \f 0", "0", ""},
        {"#RUBRIK \f" + zero, "", ""},
        {"#RUBRIK \"Sagt \\\" h\xE4r\" Said", "Sagt \" h\xE4r", "Said"},
        {"#RUBRIK \\\\\" 0", nullptr, nullptr},
        {"#RUBRIK a\\\\\"b", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ResetStatementContext();
        CBrRrTreeNodePtrList& first = Read(c.line + "\r\n#ID 7\r\n#NIV\xC5 1\r\n#SLUT\r\n#FILSLUT\r\n");
        // One row and the marker. A name that broke the block into more rows, or lost it, stops
        // the test here before the names are compared.
        ASSERT_EQ(first.GetCount(), 2);
        const CBrRrMallNodeInfo* row = first.RowAt(0);
        if (c.text) {
            EXPECT_EQ(row->m_text, c.text);
            EXPECT_EQ(row->m_EnglishName, c.english);
        }
        CBrRrTreeNodePtrList second;
        second.ReadTemplateBytes(first.TemplateBytes(), true, false);
        ASSERT_EQ(second.GetCount(), 2);
        EXPECT_EQ(second.RowAt(0)->m_text, row->m_text);
        EXPECT_EQ(second.RowAt(0)->m_EnglishName, row->m_EnglishName);
    }
}

TEST_F(TemplateTextFormat, EveryReadEndsInExactlyOneEndMarker)
{
    // The end record is missing, given once, given twice with a row between, and missing because
    // the text is empty.
    const std::string cases[] = {
        Lines({"#VERSION 1", "#RUBRIK A", "#ID 5", "#NIVÅ 0", "#SLUT"}),
        Lines({"#VERSION 1", "#RUBRIK A", "#ID 5", "#NIVÅ 0", "#SLUT", "#FILSLUT"}),
        // Rows after the end record of a damaged file are kept in front of the marker.
        Lines({"#RUBRIK A", "#ID 5", "#NIVÅ 0", "#SLUT", "#FILSLUT", "#TOMRAD", "#ID 6", "#SLUT", "#FILSLUT"}),
        std::string(),
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        Clean();
        CBrRrTreeNodePtrList& list = Read(text);
        EXPECT_EQ(EndMarkers(list), 1);
        EXPECT_EQ(list.GetLastNode()->m_kind, BRRR_END);
        // The marker has id 0 and so takes no number from the rows.
        EXPECT_EQ(list.GetLastNode()->m_id, 0);
    }
    Clean();
    // Row 5, row 6 and one marker. A reader that stopped at the first #FILSLUT would give two.
    EXPECT_EQ(Read(cases[2]).GetCount(), 3);
}

TEST_F(TemplateTextFormat, RowsWithoutIdsAreNumberedFromThree)
{
    CBrRrTreeNodePtrList& list = Read(Lines({"#RUBRIK A", "#NIVÅ 0", "#SLUT", "#SUMMA B", "#NIVÅ 1", "#SLUT",
                                             "#LINJE", "#SLUT", "#FILSLUT"}));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.RowAt(0)->RowId(), 3u);
    EXPECT_EQ(list.RowAt(1)->RowId(), 4u);
    EXPECT_EQ(list.RowAt(2)->RowId(), 5u);
    EXPECT_EQ(list.RowAt(2)->m_level, 1); // a line without a level
    // #RUBRIK is used for both heading kinds and the level decides: 0 gives a top heading, while
    // level 2 in the first test gives an ordinary one.
    EXPECT_EQ(list.RowAt(0)->m_kind, BRRR_TOP_HEADING);
    EXPECT_EQ(list.RowAt(1)->m_kind, BRRR_SUM);

    // The income statement continues after the balance sheet's ids.
    CBrRrTreeNodePtrList& rr = Read(Lines({"#RUBRIK R", "#NIVÅ 0", "#AVRUNDNINGDIFF 0", "#SLUT"}), false);
    // There must be no Clean() before this read: ids 3, 4 and 5 have to be in the context still
    // for this row to get 6.
    EXPECT_EQ(rr.RowAt(0)->RowId(), 6u);
    // The block has no #ID, so the register must get the number the reader gives the row.
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_RR_CURRENT), 6);
}

TEST_F(TemplateTextFormat, RoundingRowsAreRegisteredOnTheirSide)
{
    // The side follows from the latest top heading: rows after 100 belong to the assets, and rows
    // after 200, which has no #TILLGÅNGSIDA, to the other side. Row 101 has both records and
    // serves both years, while 202 and 203 share the years between them.
    const std::string text = Lines({
        "#RUBRIK TILLGÅNGAR", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#SLUT",
        "#RUBRIK Kassa", "#ID 101", "#NIVÅ 1", "#AVRUNDNINGDIFF 0", "#AVRUNDNINGDIFF -1", "#SLUT",
        "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 200", "#NIVÅ 0", "#SLUT",
        "#RUBRIK \"Eget kapital\"", "#ID 201", "#NIVÅ 1", "#SLUT",
        "#RUBRIK Aktiekapital", "#ID 202", "#NIVÅ 2", "#AVRUNDNINGDIFF 0", "#SLUT",
        "#RUBRIK Skulder", "#ID 203", "#NIVÅ 1", "#AVRUNDNINGDIFF -1", "#SLUT",
        "#FILSLUT",
    });
    CBrRrTreeNodePtrList& list = Read(text);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 101);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS), 101);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER), 202);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER), 203);
    const CBrRrMallNodeInfo* equity = list.FindRow(202);
    // Each side has its own pair of flags, so a row on the equity and liabilities side must leave
    // the asset flag unset.
    EXPECT_TRUE(equity->m_RoundCurrentOther);
    EXPECT_FALSE(equity->m_RoundCurrent);
    EXPECT_TRUE(list.FindRow(203)->m_RoundPreviousOther);
    EXPECT_TRUE(list.FindRow(101)->m_RoundCurrent);
    // Written back as they were read.
    const std::string bytes = list.TemplateBytes();
    // Both pairs of flags are written as the same #AVRUNDNINGDIFF record. The side is not part of
    // it and is found again from the headings when the text is read.
    EXPECT_NE(bytes.find("#ID 202\r\n#NIVÅ 2\r\n#AVRUNDNINGDIFF 0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("#ID 203\r\n#NIVÅ 1\r\n#AVRUNDNINGDIFF -1\r\n"), std::string::npos);
}

TEST_F(TemplateTextFormat, ABlockWithoutEndLosesNoLaterRow)
{
    // A is cut off by a heading, C by an empty row. The start of a new block has to close the open
    // one: a reader that went on to the next #SLUT would run A into B.
    CBrRrTreeNodePtrList& list = Read(Lines({
        "#RUBRIK A", "#ID 10", "#NIVÅ 0",
        "#RUBRIK B", "#ID 11", "#NIVÅ 1", "#SLUT",
        "#SUMMA C", "#ID 12", "#NIVÅ 1",
        "#TOMRAD", "#ID 13", "#SLUT",
        "#FILSLUT",
    }));
    // A, B, C, the empty row and the marker.
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.RowAt(0)->RowId(), 10u);
    EXPECT_EQ(list.RowAt(1)->m_text, "B");
    EXPECT_EQ(list.RowAt(1)->RowId(), 11u);
    EXPECT_EQ(list.RowAt(2)->m_kind, BRRR_SUM);
    EXPECT_EQ(list.RowAt(3)->m_kind, BRRR_EMPTY);
    EXPECT_EQ(list.RowAt(3)->RowId(), 13u);
}

TEST_F(TemplateTextFormat, XbrlRecordsAreWrittenOnlyInAK2AnnualClosingAndAlwaysRead)
{
    const std::string text = Lines({"#SUMMA Nettoomsättning", "#IDXBRL se-gen-base:Nettoomsattning", "#INSTANT",
                                    "#CREDIT", "#ID 20", "#NIVÅ 1", "#SLUT", "#FILSLUT"});
    struct Case
    {
        int periodType;
        int framework;
        bool written;
    } cases[] = {
        {PERIODTYPE_ANNUAL, FRAMEWORK_K2, true},
        {PERIODTYPE_ANNUAL, FRAMEWORK_K3, false},
        {PERIODTYPE_INTERIM, FRAMEWORK_K2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.framework * 10 + c.periodType);
        Clean();
        GetBokfData().SetPeriodType(c.periodType);
        GetBokfData().m_Framework = c.framework;
        // The records are read under each setting, and the fields below are expected to be set
        // even where the writer leaves them out.
        CBrRrTreeNodePtrList& list = Read(text, false);
        const CBrRrMallNodeInfo* row = list.RowAt(0);
        EXPECT_EQ(row->m_XbrlName, "se-gen-base:Nettoomsattning");
        EXPECT_TRUE(row->m_XbrlInstant);
        EXPECT_TRUE(row->m_XbrlCredit);
        const std::string bytes = list.TemplateBytes();
        // These records go between the caption and #ID, unlike the other attributes, which follow
        // #NIVÅ.
        const std::string xbrl = "#SUMMA Nettoomsättning\r\n#IDXBRL se-gen-base:Nettoomsattning\r\n#INSTANT\r\n"
                                 "#CREDIT\r\n#ID 20\r\n";
        EXPECT_EQ(bytes.find(xbrl) != std::string::npos, c.written) << bytes;
        // The first check alone would also count records written in another place as not written,
        // so the keyword is looked for by itself as well.
        EXPECT_EQ(bytes.find("IDXBRL") != std::string::npos, c.written);
    }
}

TEST_F(TemplateTextFormat, OldClosingsKeepTheCaptionRowFlagUnderTheSubHeadingRecord)
{
    const std::string text = Lines({"#RUBRIK A", "#ID 5", "#NIVÅ 1", "#DELRUBRIK 1", "#SLUT"});
    // 69 is the level at which #DELRUBRIK means the caption row flag, 70 the one just above it,
    // and -1 the value put back after each read.
    for (int level : {-1, 69, 70})
    {
        SCOPED_TRACE(level);
        Clean();
        SetCurrentReadLevel(level);
        const CBrRrMallNodeInfo* row = Read(text).RowAt(0);
        // The level is a setting outside the fixture's lists, so it is put back straight after the
        // read, before it can affect another one.
        SetCurrentReadLevel(-1);
        // The record sets exactly one of the two flags: at 69 the caption row, at the other two
        // levels the sub-heading.
        EXPECT_EQ(row->m_HeadingRow, level == 69);
        EXPECT_EQ(row->m_SubHeading, level != 69);
    }
}

TEST_F(TemplateTextFormat, SectionsOfACombinedFile)
{
    const std::string combined = Lines({
        "#ARL", "#K2",
        "#BR", "#VERSION 3", "#RUBRIK TILLGÅNGAR", "#ID 1", "#NIVÅ 0", "#SLUT", "#FILSLUT", "#BRSLUT",
        "#RR", "#VERSION 4", "#RUBRIK RESULTAT", "#ID 2", "#NIVÅ 0", "#SLUT", "#SUMMA S", "#ID 3", "#NIVÅ 1", "#SLUT",
        "#FILSLUT", "#RRSLUT",
    });
    CBrRrTreeNodePtrList& br = Read(combined, true, true);
    // One heading and the marker. Rows of the #RR section of the same text must not get in, and
    // each section keeps its own version.
    ASSERT_EQ(br.GetCount(), 2);
    EXPECT_EQ(br.RowAt(0)->m_text, "TILLGÅNGAR");
    EXPECT_EQ(br.m_Version, 3);
    CBrRrTreeNodePtrList& rr = Read(combined, false, true);
    ASSERT_EQ(rr.GetCount(), 3);
    EXPECT_EQ(rr.RowAt(1)->m_text, "S");
    EXPECT_EQ(rr.m_Version, 4);

    // Without the wanted section only the end marker.
    Clean();
    const std::string onlyBalanceSheet = Lines({"#BFL", "#BR", "#RUBRIK A", "#ID 1", "#NIVÅ 0", "#SLUT", "#BRSLUT"});
    CBrRrTreeNodePtrList& none = Read(onlyBalanceSheet, false, true);
    ASSERT_EQ(none.GetCount(), 1);
    EXPECT_EQ(none.RowAt(0)->m_kind, BRRR_END);
    // Outside section mode the section records are passed over.
    Clean();
    // The income statement is asked for, but without section mode #BR does not keep its rows out:
    // row A is read and the marker makes two.
    EXPECT_EQ(Read(onlyBalanceSheet, false, false).GetCount(), 2);
}

TEST_F(TemplateTextFormat, TheCombinedExportReadsBackSectionBySection)
{
    GetBokfData().SetReportForm(REPORTFORM_ARL);
    GetBokfData().m_Framework = FRAMEWORK_K3;
    CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
    AddRow(br, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 1)->m_AssetSide = true;
    AddRow(br, BRRR_HEADING, 1, "Kassa och bank", 2, "1910..1979");
    AddEnd(br);
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    AddRow(rr, BRRR_TOP_HEADING, 0, "RESULTAT", 3);
    AddEnd(rr);
    const std::string path = folder.File("BR_RR_mall_Testab.mal");
    ASSERT_TRUE(ExportBrRrTemplates(&br, &rr, path.c_str()));
    const std::string bytes = ReadBytes(path);
    // Found at 0, so the form and framework records come before the first section, and each
    // section begins with its own #VERSION.
    EXPECT_EQ(bytes.find("#ARL\r\n#K3\r\n#BR\r\n#VERSION 0\r\n#RUBRIK TILLGÅNGAR\r\n"), 0u) << bytes;
    EXPECT_NE(bytes.find("#FILSLUT\r\n#BRSLUT\r\n#RR\r\n#VERSION 0\r\n"), std::string::npos);
    // 10 bytes for #FILSLUT and 9 for #RRSLUT, each with its line end, make 19.
    EXPECT_EQ(bytes.rfind("#FILSLUT\r\n#RRSLUT\r\n"), bytes.size() - 19);
    EXPECT_TRUE(CSieFile::FileHasKeyword("BR", path.c_str()));

    // Separate lists, so that the context's templates stay as they were exported and can be
    // compared with what comes back.
    CBrRrTreeNodePtrList brBack;
    CBrRrTreeNodePtrList rrBack;
    ASSERT_TRUE(brBack.ReadTemplateFile(path.c_str(), true, true));
    ASSERT_TRUE(rrBack.ReadTemplateFile(path.c_str(), false, true));
    EXPECT_EQ(brBack.TemplateBytes(), br.TemplateBytes());
    EXPECT_EQ(rrBack.TemplateBytes(), rr.TemplateBytes());

    // A template that is not given, or has no rows, has no section; the bookkeeping act's form.
    GetBokfData().SetReportForm(REPORTFORM_BFL);
    GetBokfData().m_Framework = FRAMEWORK_NONE;
    CBrRrTreeNodePtrList empty;
    // Writes over the first export. The form record is all that remains: neither template has a
    // section, and with FRAMEWORK_NONE there is no framework record.
    ASSERT_TRUE(ExportBrRrTemplates(nullptr, &empty, path.c_str()));
    EXPECT_EQ(ReadBytes(path), "#BFL\r\n");
    // The second export replaced the first under the same name and left no other file in the
    // folder.
    EXPECT_EQ(folder.Names().size(), 1u);
}

// Starts each test with a template that has a row to write and an older file at the target path. A
// write must either replace that file whole or leave its bytes as they were, and in both cases
// leave nothing else in the folder.
class TemplateFileWrite : public TemplateTextFormat
{
protected:
    void SetUp() override
    {
        // The base comes first, since the context and the folder used below belong to it.
        TemplateTextFormat::SetUp();
        CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
        AddRow(list, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 1);
        AddEnd(list);
        path = folder.File("Br.bin");
        WriteBytes(path, old);
    }
    void ExpectOldFileAlone() const
    {
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"Br.bin"});
    }

    // Set when the fixture is constructed, so it is ready when SetUp() writes it. It has no rows
    // and another version than the template's text, so the old file and a new one cannot be
    // confused.
    const std::string old = "#VERSION 1\r\n#FILSLUT\r\n";
    std::string path;
};

class ReadOnlyHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return false; }
};

TEST_F(TemplateFileWrite, ReplacesTheFileWithTheTemplate)
{
    ASSERT_TRUE(GetBalanceSheetTemplate().WriteTemplateFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), GetBalanceSheetTemplate().TemplateBytes());
    // Anything the writer creates on the way must be gone after a successful write as well.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Br.bin"});
}

TEST_F(TemplateFileWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // Writes failing as on a full disk.
    SetSieWriteSeamForTesting([](std::string_view) { return false; });
    EXPECT_FALSE(GetBalanceSheetTemplate().WriteTemplateFile(path.c_str()));
    ExpectOldFileAlone();
    // The seam is global. If it stayed in place, the write into the protected folder below would
    // fail because of it and prove nothing about the folder.
    SetSieWriteSeamForTesting(nullptr);

    // A folder that may not be written.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0500), 0);
    // The superuser is not held back by the mode bits, so the write would succeed there; asking
    // access() tells the two situations apart.
    if (access(folder.Path().c_str(), W_OK) != 0) // not when the tests run with every right
    {
        EXPECT_FALSE(GetBalanceSheetTemplate().WriteTemplateFile(path.c_str()));
        ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
        ExpectOldFileAlone();
    }
    // Reached whether or not the block above ran, so the folder is writable again when the test
    // ends and its contents can be removed.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
    // The failed writes are reported by their return value, with no message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TemplateFileWrite, NothingIsWrittenForAnEmptyTemplateOrAWriteProtectedClosing)
{
    CBrRrTreeNodePtrList empty;
    EXPECT_FALSE(empty.WriteTemplateFile(path.c_str()));
    // An end marker alone still counts as an empty template: writing it would replace the old file
    // with one that has no rows.
    AddEnd(empty);
    EXPECT_FALSE(empty.WriteTemplateFile(path.c_str()));
    ExpectOldFileAlone();

    ReadOnlyHost host;
    // The host is a local object, so the previous one must be put back before this function
    // returns. For that reason the check between the two calls is an EXPECT, which does not leave
    // the function as an ASSERT would.
    CDataHost* previous = SetDataHost(&host);
    // This template does have rows, so the refusal comes from the host and not from the check for
    // an empty template.
    EXPECT_FALSE(GetBalanceSheetTemplate().WriteTemplateFile(path.c_str()));
    SetDataHost(previous);
    ExpectOldFileAlone();
}

TEST_F(TemplateTextFormat, AFileThatCannotBeOpenedLeavesTheTemplateAlone)
{
    CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
    AddRow(list, BRRR_TOP_HEADING, 0, "A", 9);
    EXPECT_FALSE(list.ReadTemplateFile(folder.File("saknas.mal").c_str(), true, false));
    // A folder's path is tried too, since on Linux a directory can be opened for reading and the
    // error comes with the first read.
    EXPECT_FALSE(list.ReadTemplateFile(folder.Path().c_str(), true, false));
    // Still the one row: the list was not emptied, and no end marker was added, as a read of an
    // empty text would do.
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace
