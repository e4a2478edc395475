/*
 * Drives the import of an asset register from crafted XML documents and checks what the reader
 * accepts, which message a refusal shows and which values reach the records. Some tests load text
 * straight into the import's reader and call one reader step, others run Import or ReadAndClassify
 * and look at the boxes, records and reports left behind. Documents come from the shared building
 * functions, and their default fiscal year is the one of the fixture's closing. Boxes add up over
 * the cases of a test, so loops remember the count before each run.
 */
#include "AssetImportTestSupport.h"

#include "platform/text/CodePage.h"

#include <filesystem>
#include <fstream>

using namespace assettest;

namespace {

// Its helpers go straight to the reader, so neither the check list nor the creation of schedules
// takes part in the tests that use them.
class AssetRegisterReaderTest : public AssetImportTest
{
protected:
    // Loads the document into the import's reader as text.
    bool Load(CScriptedImport& import, const std::string& text)
    {
        import.Reader().m_fromText = true;
        // The flag has to be set before Init, which then takes the string as the document itself
        // instead of as a path.
        return import.Reader().Init(CString(text.c_str()));
    }
    // The record of the first asset of the matching fiscal year.
    CImportValues FirstRecord(const std::string& text)
    {
        CScriptedImport import;
        CImportValues record;
        // A non-fatal check, because the fatal ones of GoogleTest return without a value and
        // cannot stand in a function that returns a record.
        EXPECT_TRUE(Load(import, text));
        const CPXMLNode asset = import.Reader().FirstAsset();
        EXPECT_TRUE(asset);
        // Without an asset the record goes back as constructed, so the caller's expectations fail
        // one by one rather than reading from an empty node.
        if (asset)
            ReadImportValues(import.Reader(), asset, record);
        return record;
    }
};

TEST_F(AssetRegisterReaderTest, OnlyADocumentWhoseFirstNodeIsRootWithTheMarkerIsAnAssetFile)
{
    // The closing root tag is part of this piece, so each case that uses it adds just the opening
    // tag and whatever stands before it.
    const std::string body = "<TYP>TILLGÅNGSDATA</TYP><FÖRETAG/></ROOT>";
    struct Case
    {
        // The second case shows that the marker counts in any case and under another element name.
        // The third and fourth hold a complete document, but their first node is a declaration or
        // a comment, so they do not count as asset files.
        std::string text;
        bool assetFile;
    } cases[] = {
        {"<ROOT>" + body, true},
        {"<root><x>tillgångsdata</x><FÖRETAG/></root>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT>" + body, false},
        {"<!-- export --><ROOT>" + body, false},
        {"<ROOT><TYP>ANNAT</TYP><FÖRETAG/></ROOT>", false},
        {"<DATA>" + std::string("<TYP>TILLGÅNGSDATA</TYP></DATA>"), false},
    };
    for (const Case& c : cases) {
        CScriptedImport import;
        // Being well formed and being an asset file are separate answers: Init succeeds for all
        // six texts, and IsAssetFile alone tells them apart.
        ASSERT_TRUE(Load(import, c.text)) << c.text;
        EXPECT_EQ(import.IsAssetFile(), c.assetFile) << c.text;
    }
}

TEST_F(AssetRegisterReaderTest, AFileThatIsNoExportIsRefusedWithItsPathAndADamagedOneAlsoByTheReader)
{
    const std::string folder = ::testing::TempDir() + "asset-reader";
    std::filesystem::create_directories(folder);
    struct Case
    {
        const char* name;
        // The second content is converted to UTF-8 before it is written. It gets past the refusal
        // and ends at the message for an empty import, because its fiscal year holds no asset.
        std::string content;
        std::vector<std::string> messages; // "<path>" stands for the file's path
    } cases[] = {
        {"deklaration.ale", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Document(Year("")),
         {"Angiven fil '<path>' är ingen giltig fil från Tovra Dorrin. Felkod 2"}},
        {"tom.ale", AnsiToUtf8(Document(Year(""))), {"Det fanns inget att importera."}},
        {"trasig.ale", "<ROOT><TYP>TILLGÅNGSDATA</TYP>",
         {"Vid läsing av <path>. Felkod -4", "Angiven fil '<path>' är ingen giltig fil från Tovra Dorrin. Felkod 1"}},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        {
            // The inner block closes the stream, so the whole content is on disk before the import
            // opens the file.
            std::ofstream out(path, std::ios::binary);
            out << c.content;
        }
        // Two answers are queued because the damaged file shows two boxes, first the reader's own
        // error and then the refusal with code 1. The other two cases show one box each.
        boxes.QueueButton(1);
        boxes.QueueButton(1);
        const size_t before = boxes.Shown().size();
        CScriptedImport import;
        import.Import(CString(path.c_str()));
        std::vector<std::string> shown;
        for (size_t i = before; i < boxes.Shown().size(); ++i)
            shown.push_back(std::string(boxes.Shown()[i].text));
        std::vector<std::string> expected;
        for (std::string message : c.messages) {
            // The search starts over after each replacement, which ends because the temporary path
            // does not itself contain the placeholder.
            for (size_t at = message.find("<path>"); at != std::string::npos; at = message.find("<path>"))
                message.replace(at, 6, path);
            expected.push_back(message);
        }
        // Comparing whole lists checks the order of the boxes too, and that no further box
        // appeared.
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(import.chooseCalls, 0);
    }
}

TEST_F(AssetRegisterReaderTest, ADirectImportNamesTheReceivedTextCutToItsFirstTwoHundredCharacters)
{
    // The text has 329 characters: 22 of opening markup, 300 blanks and 7 of the closing tag. The
    // message therefore quotes the 22 and 178 of the blanks, followed by the dots.
    std::string text = "<ROOT><TYP>ANNAT</TYP>" + std::string(300, ' ') + "</ROOT>";
    CScriptedImport import;
    import.m_fromText = true;
    boxes.QueueButton(1);
    import.Import(CString(text.c_str()));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Angiven fil '" + text.substr(0, 200) + " ...' är ingen giltig fil från Tovra Dorrin. Felkod 2");
}

TEST_F(AssetRegisterReaderTest, ElementNamesMatchWithoutCaseAndAttributeNamesExactly)
{
    // The lower-case element names contain å, ä and ö, so matching without case has to cover these
    // letters as well as the ASCII ones. The name attribute is the one written in lower case, and
    // its value is expected not to arrive.
    const std::string text = "<ROOT><TYP>TILLGÅNGSDATA</TYP><företag><räkenskapsår ÅRETSSTART=\"2012-01-01\" "
                             "ÅRETSSLUT=\"2012-12-31\"><tillgång TILLGÅNGSNUMMER=\"7\" benämning=\"Svarv\">"
                             "<konto TYP=\"Tillgångskonto\" KONTONUMMER=\"1220\"/></tillgång>"
                             "</räkenskapsår></företag></ROOT>";
    const CImportValues record = FirstRecord(text);
    EXPECT_EQ(std::string(record.Text(IMP_ASSET_NUMBER)), "7");
    EXPECT_EQ(std::string(record.Text(IMP_NAME)), "") << "a lower-case attribute is another attribute";
    EXPECT_EQ(record.Account(IMP_ACC_ASSET), 1220);
}

TEST_F(AssetRegisterReaderTest, AnAssetTakesItsTextsTheOlderDepreciationTypeAndItsAccounts)
{
    // The asset account occurs twice, the second time with a lower-case type. Both go to slot 0
    // and the later 1240 replaces 1220. The number 1299 ends up in no slot, while 1234567 and 7720
    // land in slots 5 and 8.
    const std::string accounts = Konto("Tillgångskonto", "1220") + Konto("Värdeminskningskonto", "-1")
                                 + Konto("Avskrivningskonto", "abc") + Konto("Reavinstkonto", "1234567")
                                 + Konto("tillgångskonto", "1240") + Konto("Ack Nedskrivning", "1299")
                                 + Konto("Nedskrivningskonto", "7720");
    // The depreciation type is present but empty, and that is enough for the value of the 2006
    // attribute to be used. The second asset is there to show that the record is filled from the
    // first.
    const CImportValues record = FirstRecord(Document(Year(
        Asset(Attr("TILLGÅNGSNUMMER", "12") + Attr("AVSKRIVNINGSTYP", "") + Attr("AVSKRIVNINGSTYP2006", "Byggnader")
                  + Attr("ANSKAFFNINGSPRIS", "5000.50") + Attr("SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG", "4000"),
              accounts)
        + SimpleAsset("13", "2012-02-01", 1220))));
    EXPECT_EQ(std::string(record.Text(IMP_DEPRECIATION_TYPE)), "Byggnader");
    EXPECT_EQ(std::string(record.Text(IMP_ACQUISITION_PRICE)), "5000.50");
    EXPECT_EQ(std::string(record.Text(IMP_TAX_BASE)), "4000");
    // An attribute the asset does not have reads as an empty text, the same as one that is present
    // and empty.
    EXPECT_EQ(std::string(record.Text(IMP_DISPOSAL_DATE)), "");
    const std::vector<int> expected = {1240, 0, 0, 0, 0, 1234567, 0, 0, 7720, 0};
    std::vector<int> accountsRead;
    for (int slot = 0; slot < IMP_ACCOUNT_COUNT; ++slot)
        accountsRead.push_back(record.Account(slot));
    EXPECT_EQ(accountsRead, expected) << "-1 ignored, letters 0, seven digits whole, the later asset account";
    // Reading fills in values and accounts; the link to a creator is made later, when the assets
    // are classified.
    EXPECT_EQ(record.m_creator, nullptr);
}

TEST_F(AssetRegisterReaderTest, TheFileMustHoldTheClosingsFiscalYearAndClosingDate)
{
    // Moves the closing date to the middle of the year while the fiscal year stays whole, so that
    // a file dated at the year's end differs from the closing date although its year matches.
    GetBokfData().m_PeriodEnd = CPDate(2012, 6, 30);
    struct Case
    {
        const char* what;
        // A date that is absent, empty or unparsable is not compared and lets the file through. In
        // the case with two years the message quotes the dates of the first, so a matching year
        // further down does not rescue the file.
        std::string document;
        std::string message; // empty: the check passes
    } cases[] = {
        {"the same year, no date", Document(Year("")), ""},
        {"the same year, an empty date", Document(Year(""), Attr("TILLGÅNGSVÄRDETILLOCHMED", "")), ""},
        {"the interim date", Document(Year(""), Attr("TILLGÅNGSVÄRDETILLOCHMED", "2012-06-30")), ""},
        {"an unparsable date", Document(Year(""), Attr("TILLGÅNGSVÄRDETILLOCHMED", "snart")), ""},
        {"the year's end against the interim date", Document(Year(""), Attr("TILLGÅNGSVÄRDETILLOCHMED", "2012-12-31")),
         "Filen innehåller bokslutsdata som har ett annat slutdatum (2012-12-31) än det datum/delårs-datum "
         "(2012-06-30) som är satt i Tovra Ardeno"},
        {"another end, the matching year second",
         Document(Year("", "2012-01-01", "2013-06-30") + Year("")),
         "Importen gick inte att genomföra eftersom räkenskapsåren skiljer sig mellan Tovra Dorrin (2012-01-01 - "
         "2013-06-30) och Tovra Ardeno (2012-01-01 - 2012-12-31).\r\n\r\nSe till så att räkenskapsåren är lika i "
         "båda programmen och importera sedan på nytt."},
        {"no fiscal year", Document(""),
         "Inläsning av räkenskapsår från Tovra Dorrin misslyckades. Importen avbryts."},
    };
    for (const Case& c : cases) {
        CScriptedImport import;
        ASSERT_TRUE(Load(import, c.document)) << c.what;
        const size_t before = boxes.Shown().size();
        EXPECT_EQ(import.Reader().CheckFiscalYear(), c.message.empty()) << c.what;
        if (c.message.empty()) {
            EXPECT_EQ(boxes.Shown().size(), before) << c.what;
        } else {
            ASSERT_EQ(boxes.Shown().size(), before + 1) << c.what;
            // Compares the beginning of the text, as long as the expected message, so whatever the
            // box says after it is left open.
            EXPECT_EQ(std::string(boxes.LastText()).substr(0, c.message.size()), c.message) << c.what;
        }
    }
}

TEST_F(AssetRegisterReaderTest, ASchedulelessAssetWarningStopsTheImportWithItsTextOrTheProgramsOwn)
{
    struct Case
    {
        // The element alone stops the import. Its attribute of the same name supplies the text,
        // and without it the program's own sentence is shown.
        std::string warning;
        std::string shown;
    } cases[] = {
        {"<VARNINGBOKSLUTSBILAGA/>",
         "Fel i importen. Det finns tillgångar i Tovra Dorrin som saknar bokslutsbilaga."},
        {"<VARNINGBOKSLUTSBILAGA VARNINGBOKSLUTSBILAGA=\"Tillgång 4 saknar bilaga\"/>", "Tillgång 4 saknar bilaga"},
    };
    for (const Case& c : cases) {
        CScriptedImport import;
        import.m_fromText = true;
        boxes.QueueButton(1);
        import.Import(CString(Document(c.warning + Year(SimpleAsset("1", "2012-03-01", 1220))).c_str()));
        EXPECT_EQ(std::string(boxes.LastText()), c.shown);
        EXPECT_EQ(import.chooseCalls, 0);
        // The asset was acquired within the year and would join this group if classified, so an
        // empty group shows that the import stopped before that step.
        EXPECT_TRUE(import.GetGroup(IMPGROUP_ACQUISITIONS).empty());
    }
}

TEST_F(AssetRegisterReaderTest, TaxReportsReadTheirRulesAndOnlyTheYearRowsPresent)
{
    // The values lie on three levels: the lowest value on the report itself, the residuals on the
    // main rule below it, and the year's figures on a row inside the supplementary rule.
    const std::string report =
        "<SKATTEMÄSSIGAAVSKRIVNINGAR" + Attr("RAPPORTTYP", "Patent mm") + Attr("REGELMEDLÄGSTARESTVÄRDE", "HUVUDREGEL")
        + Attr("LÄGSTARESTVÄRDE", "700") + "><HUVUDREGEL" + Attr("IBRESTVÄRDE", "1000") + Attr("RESTVÄRDE", "700")
        + Attr("SUMMERINGRESTVÄRDE", "650") + "/><KOMPLETTERINGSREGEL><TREÅRFÖRE" + Attr("ANSKAFFNINGAR", "300")
        + Attr("PROCENT", "40") + "/></KOMPLETTERINGSREGEL></SKATTEMÄSSIGAAVSKRIVNINGAR>";
    CScriptedImport import;
    import.m_fromText = true;
    // A year with a tax report and no asset at all is still read successfully.
    ASSERT_TRUE(import.ReadAndClassify(CString(Document(Year(report)).c_str())));
    const CImportTaxReport& patents = import.Report(1);
    EXPECT_TRUE(patents.m_present);
    // The patent report is ticked for creation as soon as it is read, unlike the total report,
    // which is offered unticked.
    EXPECT_TRUE(patents.m_create);
    EXPECT_FALSE(import.Report(0).m_present);
    EXPECT_EQ(std::string(patents.m_texts[CImportTaxReport::LOWEST_VALUE]), "700");
    EXPECT_EQ(std::string(patents.m_texts[CImportTaxReport::OPENING_RESIDUAL]), "1000");
    EXPECT_EQ(std::string(patents.m_texts[CImportTaxReport::SUMMED_RESIDUAL]), "650");
    // The document has one year row, which belongs at index 3; the other four must stay marked as
    // not present.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(patents.m_years[static_cast<size_t>(row)].present, row == 3) << row;
    EXPECT_EQ(std::string(patents.m_years[3].texts[CImportTaxYear::ACQUISITIONS]), "300");
    EXPECT_EQ(std::string(patents.m_years[3].texts[CImportTaxYear::PERCENT]), "40");
}

TEST_F(AssetRegisterReaderTest, AReportIsTitledByItsNameOrByItsKindInSingleQuotes)
{
    struct Case
    {
        // A name wins over the kind. Without a name, kinds 0 and 1 have titles of their own and
        // kind 2 gets the general one.
        int kind;
        const char* name;
        const char* title;
    } cases[] = {
        {0, "Inventarier 2012", "'Inventarier 2012'"},
        {0, "", "'Skattemässiga avskrivningar maskiner & inventarier'"},
        {1, "", "'Skattemässiga avskrivningar patent'"},
        {2, "", "'Skattemässiga avskrivningar'"},
    };
    for (const Case& c : cases) {
        CImportTaxReport report(c.kind);
        report.m_texts[CImportTaxReport::REPORT_NAME] = c.name;
        EXPECT_EQ(std::string(GetTaxReportTitle(report)), c.title);
    }
}

} // namespace
