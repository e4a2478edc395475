// The conversions of older data documents, the document-id table, the year roll and the
// translation of the report's English texts.

#include "ReportTestSupport.h"

#include "data/KontoHanterare.h"
#include "data/ClosingFileValues.h"
#include "data/OpenClosing.h"
#include "data/YearColumns.h"
#include "report/ReportClosing.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/RepConvert.h"
#include "report/ReportCtrl.h"
#include "report/RepTranslate.h"
#include "system/AppSupport.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty program folder on disk with a mall folder for template files, and a
// current report control. The translation tests further down build on the same fixture.
class ReportConvertTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        root = fs::path(::testing::TempDir()) / ("reportconv-" + std::to_string(getpid()));
        // A run that was cut short may have left a folder under the same process id, and an old
        // template file there would spoil the tests for missing files.
        fs::remove_all(root);
        fs::create_directories(root / "mall");
        // The conversions take no folder argument; they find their template files under this base.
        app.base = root.string().c_str();
        SetReportCtrl(&ctrl);
    }
    void TearDown() override
    {
        SetReportCtrl(nullptr);
        fs::remove_all(root);
        ReportTest::TearDown();
    }
    // A data document from the body of a data file.
    CReportDoc& Data(const std::string& body)
    {
        // The file-modified flag is not cleared here, so a test that checks it has to clear it
        // first.
        ctrl.SetDataDocument(Build(Crlf("\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n" + body)));
        EXPECT_TRUE(ctrl.GetDataDocument());
        // The test documents themselves read without a message.
        for (const CString& box : BoxTexts())
            ADD_FAILURE() << box.GetString();
        return *ctrl.GetDataDocument();
    }
    // The index counts tables only: texts between them are passed over, so 0 is the first table
    // even when a text precedes it.
    static CRepTabell& TableOf(CReportRub& heading, int index = 0)
    {
        CReportAlt* alternative = heading.GetChosenAlternative();
        int n = 0;
        for (int i = 0; i < alternative->GetItemCount(); ++i)
            if (alternative->IsTableAt(i) && n++ == index)
                return *static_cast<CRepTabell*>(alternative->GetItem(i));
        ADD_FAILURE() << "no table";
        // The function returns a reference, so a missing table needs an object that outlives the
        // call. The failure is already recorded, and the test goes on with a table without rows.
        static CRepTabell none(0);
        return none;
    }
    static std::string Keys(const CRepTabell& table)
    {
        // A column without a key gives an empty part: "|Aktuellt|Föregående" is three columns, the
        // first without a key.
        std::string keys;
        for (int i = 0; i < table.GetColumnCount(); ++i)
            keys += (i ? "|" : "") + std::string(table.GetColumn(i)->m_yearKey.GetString());
        return keys;
    }
    static std::string Widths(const CRepTabell& table)
    {
        std::string widths;
        for (int i = 0; i < table.GetColumnCount(); ++i)
            widths += (i ? " " : "") + std::to_string(table.GetColumn(i)->m_width);
        return widths;
    }
    static std::string Column(const CRepTabell& table, int column)
    {
        // Rows are separated by | and empty cells stay visible: "10|200|" is three rows, the last
        // one empty.
        std::string out;
        for (int r = 0; r < table.GetRowCount(); ++r)
            out += (r ? "|" : "") + std::string(table.GetCellText(column, r).GetString());
        return out;
    }
    // The bytes are written as given, so the caller picks the code page. The function returns void
    // because ASSERT_TRUE needs that.
    void WriteTemplateFile(const char* name, const std::string& bytes)
    {
        ASSERT_TRUE(WriteFileAtomically((root / "mall" / name).string().c_str(), bytes));
    }

    fs::path root;
    CReportFolderApp app;
    CReportCtrl ctrl;
};

TEST_F(ReportConvertTest, YearPlaceholdersBecomeYearKeysForFollowingTables)
{
    // #fgår# is written in lower case on purpose: the placeholders are recognised without regard
    // to case. The tables after the first one have empty headings and can get keys only by taking
    // over those of an earlier table.
    CReportDoc& doc = Data("\\RUB1 \"Not\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"#AKTÅR#\" \\KOLUMN \\BELOPP \"#fgår#\"\n"
                           "\\RAD \"x\" \"1\" \"2\"\n"
                           "\\RUB2 \"Fortsättning\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"\" \\KOLUMN \\BELOPP \"\"\n"
                           "\\RAD \"y\" \"3\" \"4\"\n"
                           "\\RUB2 \"Andra\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"\" \\KOLUMN \\BELOPP \"\"\n"
                           "\\RUB1 \"Annan\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"\" \\KOLUMN \\BELOPP \"\"\n"
                           "\\RAD \"z\" \"5\" \"6\"\n");
    RunReportConversion(ctrl, REPCONV_CURRENT_YEAR_TEXTS);
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(0))), "|Aktuellt|Föregående");
    // The continuation table has no placeholder of its own and takes both keys from the table
    // above it.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(0)->GetSubHeading(0))), "|Aktuellt|Föregående");
    // The table without rows gets no keys, though it stands under the same main heading.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(0)->GetSubHeading(1))), "||");
    // A new heading on level 1 starts afresh, so this table stays without keys although it has a
    // row.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(1))), "||");
    // The conversion sets the key beside the heading; the placeholder text itself stays.
    EXPECT_EQ(TableOf(*doc.GetHeading(0)).GetColumn(1)->m_swedishHeading, CString("#AKTÅR#"));
}

// The open's year-column step walks the report through its element view.
TEST_F(ReportConvertTest, OldNoteOfAnIncomeStatementRowGetsItsPlaceholders)
{
    class CIncomeRows : public CYearColumnSource
    {
    public:
        // The row id 3010 is the number in the \NOTDEF record below, which ties the note to an
        // income statement row.
        std::vector<CStatementRowText> GetIncomeStatementRows() override { return {{3010, 0, {"Nettoomsättning"}}}; }
    } rows;
    // The source is a global pointer to a local object, so the previous one is kept and put back
    // before the test ends.
    CYearColumnSource* previous = SetYearColumnSource(&rows);
    CReportDoc& doc = Data("\\RUB1 \"Noter\" \\ALT* \"a\"\n"
                           "\\RUB2 \"Not\" \\NOTDEF \"3010\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"#AKTÅR#\" \\KOLUMN \\BELOPP \"#FGÅR#\"\n"
                           "\\RUB1 \"Annan\" \\ALT* \"a\"\n");
    // Reading may touch the flag; cleared here, it shows at the end that the visitor recorded its
    // change.
    doc.ClearFileModified();
    // The visitor gets no version as an argument. The read level is global state, set just around
    // the walk and put back to -1 so that later tests are not affected.
    SetCurrentReadLevel(30);
    auto view = MakeReportElementView(doc);
    CRepVisitorUpdateVersion visitor;
    visitor.VisitDocument(*view);
    SetCurrentReadLevel(-1);
    SetYearColumnSource(previous);
    CRepTabell& table = TableOf(*doc.GetHeading(0)->GetSubHeading(0));
    // Only the placeholder text is replaced, in the heading of each amount column.
    EXPECT_EQ(table.GetColumn(1)->m_swedishHeading, CString("#AKTÅRRR#"));
    EXPECT_EQ(table.GetColumn(2)->m_swedishHeading, CString("#FGÅRRR#"));
    EXPECT_TRUE(ctrl.IsDataFileModified());
}

TEST_F(ReportConvertTest, StandardTablesGetTheirYearKeysByColumnCount)
{
    // The headings are called F, G and H, so it is the alternative's name that selects the
    // standard layout. F and G share a name but differ in column count, and G already has a key on
    // its last column.
    CReportDoc& doc = Data("\\RUB1 \"F\" \\ALT* \"Ekonomisk översikt\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"a\" \\KOLUMN \\TAL \"b\" \\KOLUMN \\TAL \"c\""
                           " \\KOLUMN \\TAL \"d\" \\KOLUMN \\TAL \"e\"\n"
                           "\\RUB1 \"G\" \\ALT* \"Ekonomisk översikt\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"a\" \\KOLUMN \\TAL \"b\" \\KOLUMN \\TAL \"c\""
                           " \\KOLUMN \\TAL \"d\" \\ARINFO \"A\"\n"
                           "\\RUB1 \"H\" \\ALT* \"Medelantalet anställda, tabell\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"a\" \\KOLUMN \\TAL \"b\" \\KOLUMN \\TAL \"c\""
                           " \\KOLUMN \\TAL \"d\"\n");
    RunReportConversion(ctrl, REPCONV_CURRENT_YEAR_TEXTS_SPECIAL);
    // Five number columns give five years, from the current one backwards.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(0))), "|Aktuellt|Föregående|FFöregående|FFFöregående|FFFFöregående");
    // The key that came with the file stays, and the other columns are not filled in around it.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(1))), "||||Aktuellt");
    // Four number columns in this table are two years with two columns each, so the keys come in
    // pairs.
    EXPECT_EQ(Keys(TableOf(*doc.GetHeading(2))), "|Aktuellt|Aktuellt|Föregående|Föregående");
}

TEST_F(ReportConvertTest, NumericColumnsGetTheirNewWidth)
{
    // The first table has one text column and four number columns, one of each numeric type, with
    // widths that add up to 100. The second has only text columns.
    CReportDoc& doc = Data("\\RUB1 \"A\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"40\" \\KOLUMN \\TAL \"\" \\KKOLUMNBREDD \"15\""
                           " \\KOLUMN \\BELOPP \"\" \\KKOLUMNBREDD \"15\" \\KOLUMN \\TAL0 \"\" \\KKOLUMNBREDD \"15\""
                           " \\KOLUMN \\BELOPPSUMMA \"\" \\KKOLUMNBREDD \"15\"\n"
                           "\\RUB1 \"B\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"10\" \\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"50\""
                           " \\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"50\"\n");
    RunReportConversion(ctrl, REPCONV_COLUMN_WIDTHS);
    // Each number column grows from 15 to 17. The 4 * 2 = 8 extra are taken from the text column,
    // 40 - 8 = 32, so the sum is still 100.
    EXPECT_EQ(Widths(TableOf(*doc.GetHeading(0))), "32 17 17 17 17");
    // Without number columns nothing is moved, even though these widths add up to 110.
    EXPECT_EQ(Widths(TableOf(*doc.GetHeading(1))), "10 40 50");
}

TEST_F(ReportConvertTest, DocumentIdsFromTheTableFileAndForNotes)
{
    // The table file is in code page 437.
    WriteTemplateFile("ARKONVID.MAL", AnsiToPc8("#FLAGGA 0\r\n#ID \"S0100\" \"\" \"Förvaltningsberättelse\"\r\n"
                                                "#ID \"\" \"\" \"Tom\"\r\n#ID \"S0300\" \"\" \"  Noter \"\r\n"));
    // The main heading and its sub-heading share one name, and Noter comes with an id of its own,
    // E4, which the table is to replace.
    CReportDoc& doc = Data("\\RUB1 \"Förvaltningsberättelse\" \\RUB2 \"Förvaltningsberättelse\"\n"
                           "\\RUB1 \"Noter\" \\DOCID \"E4\"\n"
                           "\\RUB2 \"N1\" \\NOTDEF \"1\" \\RUB2 \"N2\" \\NOTDEF \"2\" \\RUB2 \"N3\" \\NOTDEF \"3\" \\DOCID \"S9\"\n");
    RunReportConversion(ctrl, REPCONV_DOCUMENT_IDS);
    // The lookup goes by heading name, so both headings with this name get the same id.
    EXPECT_EQ(doc.GetHeading(0)->GetDocumentId(), CString("S0100"));
    EXPECT_EQ(doc.GetHeading(0)->GetSubHeading(0)->GetDocumentId(), CString("S0100"));
    // The name is stored with blanks around it in the table file and still matches, and the id
    // from the table replaces E4.
    EXPECT_EQ(doc.GetHeading(1)->GetDocumentId(), CString("S0300"));
    EXPECT_TRUE(BoxTexts().empty());

    // The order of the two steps matters. The first has just replaced E4 with S0300, so no E id is
    // left in the document and the numbering of the notes starts at E1. Run on its own, this step
    // would have continued after E4.
    RunReportConversion(ctrl, REPCONV_DOCUMENT_IDS2);
    CReportRub& notes = *doc.GetHeading(1);
    EXPECT_EQ(notes.GetSubHeading(0)->GetDocumentId(), CString("E1"));
    EXPECT_EQ(notes.GetSubHeading(1)->GetDocumentId(), CString("E2"));
    // A note that already has an id keeps it and uses up no number.
    EXPECT_EQ(notes.GetSubHeading(2)->GetDocumentId(), CString("S9"));
}

// The table is read as SIE records: tabs outside quotes separate fields, a brace group is one
// field, a Ctrl-Z byte ends the text, the keyword is compared without regard to case and the
// lines are converted from code page 437.
TEST_F(ReportConvertTest, TheDocumentIdTableIsReadAsSieRecords)
{
    // Calls the reader directly with the bytes, so neither a file nor a document is needed.
    CRepVisitorConvertDocId table;
    // The lines after the first try one deviation each: a brace group as the middle field, bare
    // words with a lower-case keyword and a lone line feed, a record without a name, a longer
    // keyword that only begins with #ID, a tab inside quotes, a letter outside ASCII, a repeated
    // name and a record after the Ctrl-Z byte.
    table.ReadTable(AnsiToPc8("#ID\t\"S1\"\t\"\"\t\"Namn\"\r\n"
                              "#ID \"S2\" {a b} \"Två ord\"\r\n"
                              "#id S5 x Liten\n"
                              "#ID S6 x\r\n"
                              "#IDX S8 x Annan\r\n"
                              "#ID \"S9\" \"\" \"Tab\tinne\"\r\n"
                              "#ID \"S10\" \"\" \"Förvaltning\"\r\n"
                              "#ID \"S7\" \"\" \"Namn\"\r\n"
                              "#ID \"S3\" \"\" \"Efter\"\r\n\x1A"
                              "#ID \"S4\" \"\" \"Borta\"\r\n"));
    // The name is the key and the id the value. Namn occurs twice and the later S7 replaces S1. S6
    // lacks a name, S8 has another keyword and S4 stands after the end mark, so none of them is in
    // the table.
    const std::map<CString, CString> expected = {{"Namn", "S7"},        {"Två ord", "S2"},     {"Liten", "S5"},
                                                 {"Tab\tinne", "S9"}, {"Förvaltning", "S10"}, {"Efter", "S3"}};
    EXPECT_EQ(table.m_table, expected);
}

TEST_F(ReportConvertTest, OwnIdsContinueAfterTheHighest)
{
    // E4 is the highest id in use, so the two notes get 4 + 1 and 4 + 2; the unused numbers 1 to 3
    // are not filled in.
    CReportDoc& doc = Data("\\RUB1 \"A\" \\DOCID \"E4\" \\RUB1 \"N1\" \\NOTDEF \"1\" \\RUB1 \"N2\" \\NOTDEF \"2\"\n");
    RunReportConversion(ctrl, REPCONV_DOCUMENT_IDS2);
    EXPECT_EQ(doc.GetHeading(1)->GetDocumentId(), CString("E5"));
    EXPECT_EQ(doc.GetHeading(2)->GetDocumentId(), CString("E6"));
}

TEST_F(ReportConvertTest, MissingTableFileIsSaidOnceAndNothingChanges)
{
    CReportDoc& doc = Data("\\RUB1 \"Förvaltningsberättelse\"\n");
    RunReportConversion(ctrl, REPCONV_DOCUMENT_IDS);
    // The message holds the full path, which depends on the temporary folder, so the expected text
    // is put together with the same path function.
    const CString path = GetTemplateFilePath("ARKONVID.MAL");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Kan ej läsa '") + path + "'."});
    EXPECT_TRUE(doc.GetHeading(0)->GetDocumentId().IsEmpty());
}

TEST_F(ReportConvertTest, YearRollMovesColumnsBackAndTakesNextYearValues)
{
    // The keys A, F and FF mark this year, last year and the year before. Each row tries one kind
    // of content: plain numbers, a cell with two values around //, and a placeholder. The
    // sub-heading has only a column for this year, so its values have nowhere to move.
    CReportDoc& doc = Data("\\RUB1 \"A\" \\STATUS \"2\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"\" \\ARINFO \"A\" \\KOLUMN \\TAL \"\" \\ARINFO \"F\""
                           " \\KOLUMN \\TAL \"\" \\ARINFO \"FF\"\n"
                           "\\RAD \"r1\" \"10\" \"20\" \"30\"\n"
                           "\\RAD \"r2\" \"100//200\" \"\" \"\"\n"
                           "\\RAD \"r3\" \"#BF1930#\" \"\" \"\"\n"
                           "\\RUB2 \"B\" \\STATUS \"1\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"\" \\ARINFO \"A\"\n"
                           "\\RAD \"r1\" \"10\"\n"
                           "\\RAD \"r2\" \"#BF1930#\"\n");
    CRepVisitorConvertYear2 roll;
    roll.VisitDoc(&doc);
    CRepTabell& a = TableOf(*doc.GetHeading(0));
    // This year's column is emptied for the new year, but a placeholder stays, as it can be filled
    // in anew.
    EXPECT_EQ(Column(a, 1), "||#BF1930#");
    // 10 moves back one year. Of "100//200" only the part after // is moved, so the cell becomes
    // 200.
    EXPECT_EQ(Column(a, 2), "10|200|");
    // 20 moves here from last year, and the 30 that stood here drops out of the table.
    EXPECT_EQ(Column(a, 3), "20||");
    CRepTabell& b = TableOf(*doc.GetHeading(0)->GetSubHeading(0));
    // With no older column the 10 is simply lost, while the placeholder stays.
    EXPECT_EQ(Column(b, 1), "|#BF1930#");
    // Both the changed heading and the done one go back to 0, since their contents now belong to
    // another year.
    EXPECT_EQ(doc.GetHeading(0)->m_status, 0);
    EXPECT_EQ(doc.GetHeading(0)->GetSubHeading(0)->m_status, 0);
}

TEST_F(ReportConvertTest, PlaceholderAmountMovesAsANumberAndZeroBecomesEmpty)
{
    // Only account 1930 gets a balance; 1940 is left without one, to give a zero amount.
    GetKontoHanterare().GetOrCreateAccount(1930)->m_BookBalance = CNum2(1500.0);
    CReportDoc& doc = Data("\\RUB1 \"A\" \\ALT* \"a\"\n"
                           "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"\" \\ARINFO \"A\" \\KOLUMN \\BELOPP \"\" \\ARINFO \"F\"\n"
                           "\\RAD \"r1\" \"#K1930#\" \"\"\n"
                           "\\RAD \"r2\" \"#K1940#\" \"\"\n");
    CRepVisitorConvertYear2 roll;
    roll.VisitDoc(&doc);
    CRepTabell& a = TableOf(*doc.GetHeading(0));
    // The placeholders themselves stay in this year's column and will show the new year's
    // balances.
    EXPECT_EQ(Column(a, 1), "#K1930#|#K1940#");
    CString moved = a.GetCellText(2, 0);
    // The amount may be written with a space or a no-break space between thousands; both are
    // removed so that only the digits are compared.
    moved.Remove(' ');
    moved.Remove('\xA0');
    EXPECT_EQ(moved, CString("1500"));
    // A zero amount is written as an empty cell, not as "0".
    EXPECT_EQ(a.GetCellText(2, 1), CString(""));
}

TEST_F(ReportConvertTest, PeriodTableLosesItsNumbers)
{
    // No column has a year key, so values cannot be moved from one column to another. The first
    // cell looks like a number but stands in a text column.
    CReportDoc& doc = Data("\\RUB1 \"C\" \\ALT* \"a\"\n"
                           "\\TABELL \\XBRLPERIOD \"0\" \\KOLUMN \\TEXT \"\" \\KOLUMN \\TAL \"\" \\KOLUMN \\TEXT \"\"\n"
                           "\\RAD \"12\" \"5\" \"text\"\n");
    CRepVisitorConvertYear2 roll;
    roll.VisitDoc(&doc);
    CRepTabell& c = TableOf(*doc.GetHeading(0));
    // The column type decides, not the content: 12 stays because its column is a text column.
    EXPECT_EQ(c.GetCellText(0, 0), CString("12"));
    EXPECT_EQ(c.GetCellText(1, 0), CString(""));
    EXPECT_EQ(c.GetCellText(2, 0), CString("text"));
}

// ---- translation --------------------------------------------------------------------------------

class ReportTranslateTest : public ReportConvertTest
{
protected:
    // Sets the template document of ctrl, which is separate from its data document, so a test can
    // translate either one.
    CReportDoc& Template(const std::string& body)
    {
        ctrl.SetTemplateDocument(Build(Crlf("\\FORMATVERSION \"133\" \\MALLFIL\n" + body)));
        EXPECT_TRUE(ctrl.GetTemplateDocument());
        return *ctrl.GetTemplateDocument();
    }
};

TEST_F(ReportTranslateTest, HeadingsTextsAndTables)
{
    // A line holds the Swedish text, a tab and the English text; a third field is ignored. @NyRad
    // stands for a line break inside a text. Blanks around a text are trimmed, so the two lines
    // for Resultat have the same key and the later one wins. Ensam has no tab and thus no
    // translation. These bytes do not go through the code page 437 conversion that the document-id
    // table needs.
    WriteTemplateFile("ardoctexts.mal", "Förvaltningsberättelse\tDirectors' report\r\n"
                                        "\r\n"
                                        "Belopp@NyRadkr\tAmount@NyRadSEK\r\n"
                                        "Resultat\tOld\r\n"
                                        "Resultat \t Result \tignored\r\n"
                                        "Ensam\r\n");
    // The three headings differ only in case: as in the file, with a small first letter, and all
    // in capitals.
    CReportDoc& doc = Template("\\RUB1 \"A\" \"Förvaltningsberättelse\" \\RUB1 \"B\" \"förvaltningsberättelse\"\n"
                               "\\RUB1 \"C\" \"FÖRVALTNINGSBERÄTTELSE\" \\ALT \"a\"\n"
                               "\\BRÖDTEXT\nResultat\n\nÖvrigt\n\\TEXTSLUT\n"
                               "\\TABELL \\KOLUMN \\TEXT \"Belopp\\nkr\" \\KOLUMN \\TEXT \"\"\n"
                               "\\RAD \"#ENHETKR#\" \"#ÅR#\"\n\\RAD \"Ensam\" \"1 234\"\n");
    ApplyTranslationFile(ctrl, true);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(doc.GetHeading(0)->GetEnglishText(), CString("Directors' report"));
    // A small first letter in the Swedish text gives a small first letter in the English one.
    EXPECT_EQ(doc.GetHeading(1)->GetEnglishText(), CString("directors' report"));
    // Text in capitals finds no match, so the English text stays empty.
    EXPECT_EQ(doc.GetHeading(2)->GetEnglishText(), CString(""));
    CReportAlt& alternative = *doc.GetHeading(2)->GetAlternative(0);
    const CRepText& body = *static_cast<CRepText*>(alternative.GetItem(0));
    // The untranslated line becomes empty; the blank line keeps its CR.
    EXPECT_EQ(body.m_englishText, CString("Result\r\n\r\r\n"));
    CRepTabell& table = *static_cast<CRepTabell*>(alternative.GetItem(1));
    // The \n in the heading matched @NyRad in the file, and the English break is written as CR LF.
    EXPECT_EQ(table.GetColumn(0)->m_englishHeading, CString("Amount\r\nSEK"));
    // A unit placeholder is replaced by its English counterpart without any line in the file,
    // while #ÅR# is carried over unchanged.
    EXPECT_EQ(table.GetCellEnglishText(0, 0), CString("#ENHETKRENG#"));
    EXPECT_EQ(table.GetCellEnglishText(1, 0), CString("#ÅR#"));
    EXPECT_EQ(table.GetCellEnglishText(0, 1), CString(""));
    // A cell with only a number gets no English text.
    EXPECT_EQ(table.GetCellEnglishText(1, 1), CString(""));
}

TEST_F(ReportTranslateTest, XbrlOnlyHeadingsKeepTheirEnglishText)
{
    WriteTemplateFile("ardoctexts.mal", "X\tEx\r\nText\tT\r\n");
    // The alternatives here are all XBRL alternatives. The one under X has neither \K3ALT nor
    // \XBRLNOEXPORT, while each one under Y has one of the two.
    CReportDoc& doc = Template("\\RUB1 \"X\" \"X^^Kept\" \\ALT \"x\" \\XBRLALT\n"
                               "\\RUB1 \"Y\" \"X\" \\ALT \"k3\" \\XBRLALT \\K3ALT\n\\BRÖDTEXT\nText\n\\TEXTSLUT\n"
                               "\\ALT \"plain\" \\XBRLALT \\XBRLNOEXPORT\n\\BRÖDTEXT\nText\n\\TEXTSLUT\n"
                               "\\ALT \"only\" \\XBRLALT \\XBRLNOEXPORT\n");
    ApplyTranslationFile(ctrl, true);
    // The file has a translation for X, but this heading is passed over and keeps what it had.
    EXPECT_EQ(doc.GetHeading(0)->GetEnglishText(), CString("Kept"));
    // The same Swedish text is translated here, so it is the alternatives and not the text that
    // make the difference.
    EXPECT_EQ(doc.GetHeading(1)->GetEnglishText(), CString("Ex"));
    ASSERT_EQ(doc.GetHeading(1)->GetAlternativeCount(), 3);
    EXPECT_EQ(doc.GetHeading(1)->GetAlternative(0)->m_kLevel, 3);
    EXPECT_EQ(static_cast<CRepText*>(doc.GetHeading(1)->GetAlternative(0)->GetItem(0))->m_englishText, CString("T"));
}

TEST_F(ReportTranslateTest, MissingFileWarnsAndChangesNothing)
{
    // The heading already has an English text, so a run that emptied texts it could not translate
    // would show.
    CReportDoc& doc = Template("\\RUB1 \"A\" \"Förvaltningsberättelse^^Old\"\n");
    ApplyTranslationFile(ctrl, true);
    const CString path = GetTemplateFilePath("ardoctexts.mal");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Kan inte läsa '") + path + "'."});
    EXPECT_EQ(doc.GetHeading(0)->GetEnglishText(), CString("Old"));
}

TEST_F(ReportTranslateTest, ConvertedDataDocumentKeepsTypedEnglishTexts)
{
    WriteTemplateFile("ardoctexts.mal", "Förvaltningsberättelse\tDirectors' report\r\nNoter\tNotes\r\n");
    // The first heading has an English text after ^^ and the second has none, and the file has a
    // translation for both.
    CReportDoc& doc = Data("\\RUB1 \"A\" \"Förvaltningsberättelse^^Our own words\" \\RUB1 \"B\" \"Noter\"\n");
    RunReportConversion(ctrl, REPCONV_VERSION_STEP);
    // The conversion fills in only what is empty, so words typed by the user are not replaced by
    // the standard translation.
    EXPECT_EQ(doc.GetHeading(0)->GetEnglishText(), CString("Our own words"));
    EXPECT_EQ(doc.GetHeading(1)->GetEnglishText(), CString("Notes"));
}

} // namespace
