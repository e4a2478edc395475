// The XML export document of a closing in memory: the SIE file, the tax transfer file and the
// three template copies as the exports before it leave them in the work folder, an annual
// report with one note, the scripted Save dialog; read back with libxml2.

#include "exports/XmlExport.h"
#include "exports/ExportFolders.h"

#include "ExportTestSupport.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/RepTabell.h"
#include "report/ReportDefs.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "mainwindow/SieExport.h"
#include "data/KontoHanterare.h"
#include "sie/SieExportWriter.h"
#include "system/MessageBox.h"
#include "system/Version.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace {

// The document parsed by libxml2; null when it is not well-formed.
struct CParsed
{
    explicit CParsed(const std::string& bytes)
        : doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "export.xml", nullptr, XML_PARSE_NONET))
    {
    }
    ~CParsed() { xmlFreeDoc(doc); }
    // The UTF-8 value of the first node the path finds ("" when none).
    std::string Value(const char* path) const
    {
        std::string value;
        xmlXPathContextPtr context = xmlXPathNewContext(doc);
        xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
        if (found && found->nodesetval && found->nodesetval->nodeNr > 0) {
            xmlChar* text = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
            value = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
        }
        xmlXPathFreeObject(found);
        xmlXPathFreeContext(context);
        return value;
    }
    int Count(const char* path) const
    {
        xmlXPathContextPtr context = xmlXPathNewContext(doc);
        xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
        const int count = found && found->nodesetval ? found->nodesetval->nodeNr : 0;
        xmlXPathFreeObject(found);
        xmlXPathFreeContext(context);
        return count;
    }
    xmlDocPtr doc;
};

std::string Utf8(const char* cp1252)
{
    return AnsiToUtf8(cp1252);
}

// The bytes written compared with the file kept among the fixtures, which ARDENO_WRITE_EXPECTED=1
// writes anew from them.
void ExpectAsKept(const char* fixture, const std::string& written)
{
    const std::string kept = std::string(ARDENO_FIXTURES) + "/exports/" + fixture;
    if (const char* write = std::getenv("ARDENO_WRITE_EXPECTED"); write && *write == '1')
        WriteWholeFile(kept, written);
    const std::string expected = ReadWholeFile(kept);
    ASSERT_FALSE(expected.empty()) << kept;
    EXPECT_EQ(written, expected);
}

class XmlExportTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        m_work = std::string(GetExportWorkFolder());
        WriteWholeFile(m_work + "Bokslut inför Tax 2014.se",
                       "#FLAGGA 0\r\n#PROGRAM \"Tovra Ardeno\" 2013.1\r\n#FORMAT PC8\r\n#GEN 20140215\r\n#SIETYP 1\r\n"
                       "#FNAMN \"Exempel AB\"\r\n#ORGNR 556677-8899\r\n#RAR 0 20130101 20131231\r\n"
                       "#RAR -1 20120101 20121231\r\n#KONTO 1510 Kundfordringar\r\n#SRU 1510 7251\r\n"
                       "#KONTO 1930 Bank\r\n#KONTO 3010 Intakter\r\n#SRU 3010 7410\r\n"
                       "#IB 0 1510 100.00\r\n#UB 0 1510 200.00\r\n#UB 0 1930 50.00\r\n#RES 0 3010 -300.00\r\n"
                       "#UB -1 1510 100.00\r\n");
        WriteWholeFile(m_work + "Bokslut inför Tax 2014.xse",
                       "#SEKTION BILAGA Moms B3\r\n#SRUSALDO 0 48 -40\r\n#SLUT SEKTION\r\n#SLUT\r\n");
        WriteWholeFile(m_work + "Ard2LmrBr.bin", "#RUBRIK \"Tillgångar\"\r\n#BELOPP 1\r\n#BELOPP 2\r\n#SLUT\r\n"
                                                  "#SUMMA \"Kund's & Co <€>\"\r\n#FÄRG\r\n#FILSLUT\r\n");
        WriteWholeFile(m_work + "Ard2LmrRr.bin", "#RUBRIK Intäkter\r\n#NIVÅ 2\r\n");
        WriteWholeFile(m_work + "Ard2LmrRrFunk.bin", "#TOMRAD\r\n#FILSLUT\r\n");
        GetKontoHanterare().FindAccount(1510)->m_BaseAccountCredit = 2990;
        m_host.form = 1;
        SetReportCtrl(&m_report);
        auto doc = std::make_unique<CReportDoc>("DataOut");
        auto note = std::make_unique<CReportRub>("Not 1");
        note->m_numberedNote = 1;
        auto alternative = std::make_unique<CReportAlt>("Standard");
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 10, ""));
        auto row = std::make_unique<CRepTabellRad>();
        row->m_linkReference = "R1";
        auto cell = std::make_unique<CRepTabellCell>();
        cell->m_swedishText = "Rad";
        row->AppendCell(std::move(cell));
        table->AppendRowObject(std::move(row));
        alternative->AddItem(std::move(table));
        note->SetChosenAlternative(std::move(alternative));
        doc->AppendHeading(std::move(note));
        m_report.SetDataDocument(std::move(doc));
    }
    void TearDown() override
    {
        SetReportCtrl(nullptr);
        ExportTest::TearDown();
    }
    std::string Written(bool audit, int form = 1)
    {
        m_host.form = form;
        const std::string path = m_root + "/export.xml";
        EXPECT_TRUE(WriteXmlExport(path.c_str(), audit));
        return ReadWholeFile(path);
    }

    CReportCtrl m_report;
};

TEST_F(XmlExportTest, TheDocumentOfTheClosingIsThePiecesInOrder)
{
    const CString version = GetOwnVersionString("FileVersion");
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
        "<Export Program=\"Tovra Ardeno\" Version='" + std::string(version) +
        "' Skapad='2014-02-15' TaxAr='2014' ArTyp='ÅRL'><CompanyType>AB</CompanyType>\r\n"
        "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\""
        " SIEType='1'><FileInfo createdBy='AB' softwareProduct='Tovra Ardeno' softwareVersion='2013.1'"
        " createdDate='2014-02-15'/><Company id='' name='Exempel AB' organizationalnumber='556677-8899'/>"
        "<Accounting><Accounts chartOfAccountsType='BAS95'>"
        "<Account accountId='1510' accountName='Kundfordringar' sru1='7251' baseAccountId='1510' baseAccountIdK='2990'/>"
        // An account without an SRU record has no code.
        "<Account accountId='1930' accountName='Bank' baseAccountId='1930'/>"
        "<Account accountId='3010' accountName='Intakter' sru1='7410' baseAccountId='3010'/></Accounts>"
        "<FinancialYears><FinancialYear start='2012-01-01' end='2012-12-31'><ClosingBalances>"
        "<ClosingBalance accountId='1510' amount='100.00'/></ClosingBalances></FinancialYear>"
        "<FinancialYear start='2013-01-01' end='2013-12-31'><OpeningBalances>"
        "<OpeningBalance accountId='1510' amount='100.00'/></OpeningBalances><ClosingBalances>"
        "<ClosingBalance accountId='1510' amount='200.00'/><ClosingBalance accountId='1930' amount='50.00'/>"
        "<ClosingBalance accountId='3010' amount='-300.00'/></ClosingBalances></FinancialYear></FinancialYears>"
        "</Accounting></SIE>"
        "<Skatt><Bilagor><Bilaga Text='Moms' BilagaNr='B3'><SruSaldo Ar='0' SruKod='48' Belopp='-40'/></Bilaga>"
        "</Bilagor><Fastigheter></Fastigheter></Skatt>"
        "<BalansR><Rad Nr='1' Typ='RUBRIK' Text='Tillgångar' Belopp='1' BeloppFG='2' />"
        "<Rad Nr='2' Typ='SUMMA' Text='Kund&#x27;s &amp; Co &lt;&#8364;&gt;' Farg='1' /></BalansR>"
        // The row still open at the end of the file is not added.
        "<ResultatR></ResultatR>"
        "<ResultatRFunk><Rad Nr='1' Typ='TOMRAD' Text='' /></ResultatRFunk>"
        "<ArsRedovisningKopplingsRefNot Enhet=\"kr\" XBRL=\"Nej\"><Not Namn='Not 1'><NotRad UnikID='0' RadNamn='Rad'"
        " KopplingsRef='R1' IsSumma='0' IsDelSumma='0'/></Not></ArsRedovisningKopplingsRefNot></Export>";
    const std::string written = Written(true);
    EXPECT_EQ(written, expected);
    const CParsed parsed(written);
    ASSERT_NE(parsed.doc, nullptr);
    // The template text reads back as written, the euro sign too.
    EXPECT_EQ(parsed.Value("/Export/BalansR/Rad[2]/@Text"), Utf8("Kund's & Co <€>"));
    EXPECT_EQ(parsed.Value("/Export/SIE/FileInfo/@createdBy"), "AB");
    EXPECT_EQ(parsed.Count("/Export/SIE/Accounting/Accounts/Account"), 3);
    EXPECT_EQ(parsed.Count("/Export/SIE/Accounting/Accounts/Account[@sru1]"), 2);
    EXPECT_EQ(parsed.Count("//ClosingBalance[@accountId='1930']"), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The chart and balances of an SIE file whose lines take the shapes the format allows: the
// fields of a line are found as the reader splits them, quotes, brace groups and backslashes
// included, and each value is escaped as an attribute. An account is written only while the
// chart is open, its code only from an "#SRU" line that follows it.
TEST_F(XmlExportTest, EveryShapeOfALineGivesTheFieldsTheReaderFindsInIt)
{
    struct Case
    {
        const char* lines;
        const char* written;  // a piece of the document
        const char* notWritten;
    };
    const Case cases[] = {
        // Blanks, a tab and the markup characters inside quotes.
        {"#KONTO 4711 \"Hyra & <lokal>\t'A'\"\r\n#SRU 4711 7513\r\n",
         "<Account accountId='4711' accountName='Hyra &amp; &lt;lokal&gt;&#x9;&#x27;A&#x27;' sru1='7513' "
         "baseAccountId='0'/></Accounts>",
         nullptr},
        // A quote after a backslash stays in the quoted part, as the backslashes do.
        {"#KONTO 4711 \"Sn\\\"ett \\\\\" 12\r\n", "<Account accountId='4711' accountName='Sn\\\"ett \\\\' baseAccountId='0'/>",
         nullptr},
        // A quote inside a field carries it past a blank; one never closed runs to the end.
        {"#KONTO 4711 Hyra\"s lokal\" x\r\n#KONTO 4712 \"Hyra lokal\r\n",
         "accountId='4711' accountName='Hyra\"s lokal\"' baseAccountId='0'/><Account accountId='4712' "
         "accountName='\"Hyra lokal' baseAccountId='0'/>",
         nullptr},
        // A brace group is one field.
        {"#IB 0 {4711} 5.00\r\n#UB 0 {\"47 12\"} 6.00\r\n",
         "<OpeningBalance accountId='4711' amount='5.00'/></OpeningBalances><ClosingBalances>"
         "<ClosingBalance accountId='47 12' amount='6.00'/>",
         nullptr},
        // Keywords in any case; tabs and runs of blanks between fields are one blank.
        {"#konto\t4711   Hyra\r\n#Sru 4711\t\t7513\r\n#ub  0\t4711 -7.5\r\n",
         "<Account accountId='4711' accountName='Hyra' sru1='7513' baseAccountId='0'/></Accounts><FinancialYears>"
         "<FinancialYear start='2013-01-01' end='2013-12-31'><ClosingBalances><ClosingBalance accountId='4711' "
         "amount='-7.5'/>",
         nullptr},
        // Fields missing at the end are empty; a code of 0 is none.
        {"#KONTO 4711\r\n#SRU 4711 0\r\n#UB 0 4711\r\n",
         "<Account accountId='4711' accountName='' baseAccountId='0'/></Accounts>"
         "<FinancialYears><FinancialYear start='2013-01-01' end='2013-12-31'><ClosingBalances>"
         "<ClosingBalance accountId='4711' amount=''/>",
         "sru1"},
        // The last of an account's codes holds; a code before any account is nobody's.
        {"#SRU 4710 7000\r\n#KONTO 4711 Hyra\r\n#SRU 4711 7513\r\n#SRU 4711 7514\r\n",
         "<Account accountId='4711' accountName='Hyra' sru1='7514' baseAccountId='0'/></Accounts>", "7000"},
        // The chart closes at the first balance: an account after it is not written.
        {"#KONTO 4711 Hyra\r\n#RES 0 4711 -3\r\n#KONTO 4712 El\r\n#SRU 4712 7513\r\n",
         "accountName='Hyra' baseAccountId='0'/></Accounts>", "4712"},
        // A keyword that a quote or another letter makes another is no record of the chart.
        {"#\"KONTO 4711 Hyra\r\n#KONTOX 4712 El\r\n#KONTO 4713 \"\"\r\n",
         "<Accounts chartOfAccountsType='BAS95'><Account accountId='4713' accountName='' baseAccountId='0'/></Accounts>",
         "Hyra"},
    };
    const std::string path = m_work + "former.se";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        WriteWholeFile(path, std::string("#FLAGGA 0\r\n#RAR 0 20130101 20131231\r\n") + c.lines);
        const std::string xml(ConvertSieFileToXml(path.c_str()));
        EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
        if (c.notWritten) {
            EXPECT_EQ(xml.find(c.notWritten), std::string::npos) << xml;
        }
        EXPECT_NE(CParsed(xml).doc, nullptr);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A name's characters that an attribute escapes, each at every place of a name longer than a few
// words, between letters of both halves of the code page: each is escaped where it stands and
// the letters around it go through as they are.
TEST_F(XmlExportTest, AnEscapedCharacterIsEscapedWhereverItStandsInAName)
{
    const struct
    {
        char c;
        const char* escaped;
    } marks[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&#x27;"}, {'\t', "&#x9;"}};
    const std::string letters = "Hyra lok\xe5l \xc4ndr\xe4" "d 2013";
    std::string lines = "#FLAGGA 0\r\n#RAR 0 20130101 20131231\r\n";
    std::vector<std::string> expected;
    int number = 1000;
    for (const auto& mark : marks)
        for (size_t at = 0; at <= letters.size(); ++at) {
            const std::string name = letters.substr(0, at) + mark.c + letters.substr(at);
            // The file in its code page, the document in the program's.
            lines += "#KONTO " + std::to_string(++number) + " \"" + AnsiToPc8(name) + "\"\r\n";
            expected.push_back("<Account accountId='" + std::to_string(number) + "' accountName='" + letters.substr(0, at) +
                               mark.escaped + letters.substr(at) + "' baseAccountId='0'/>");
        }
    const std::string path = m_work + "former.se";
    WriteWholeFile(path, lines);
    const std::string xml(ConvertSieFileToXml(path.c_str()));
    for (const std::string& account : expected)
        EXPECT_NE(xml.find(account), std::string::npos) << account;
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(XmlExportTest, TheCompanyIsNamedAsTheClosingNamesItWhateverItsSieFileCouldHold)
{
    // Code page 437 of the SIE file has no euro sign.
    GetBokfData().m_CompanyName = "Exempel € & Söner AB";
    const CParsed parsed(Written(true));
    ASSERT_NE(parsed.doc, nullptr);
    EXPECT_EQ(parsed.Value("/Export/SIE/Company/@name"), Utf8("Exempel € & Söner AB"));
    // The converter alone names it as the file does.
    EXPECT_NE(std::string(ConvertSieFileToXml((m_work + "Bokslut inför Tax 2014.se").c_str())).find("name='Exempel AB'"),
              std::string::npos);
}

TEST_F(XmlExportTest, TheTaxPartGoesByCompanyFormOutsideTheAuditVariant)
{
    struct Case
    {
        int form;
        bool audit;
        int skatt;
        const char* companyType;
    };
    const Case cases[] = {{4, false, 0, "Enskild"}, {4, true, 1, "Enskild"}, {2, false, 1, "Stiftelse"},
                          {3, false, 1, "HB"},      {0, false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const CParsed parsed(Written(c.audit, c.form));
        ASSERT_NE(parsed.doc, nullptr);
        EXPECT_EQ(parsed.Count("/Export/Skatt"), c.skatt);
        EXPECT_EQ(parsed.Value("/Export/CompanyType"), c.companyType);
    }
}

TEST_F(XmlExportTest, StandaloneTheUserChoosesTheFileAndCancelWritesNothing)
{
    m_app.m_automation = false;
    std::vector<CFileChooserRequest> asked;
    std::string answer = m_work + "vald.xml";
    SetFileChooser([&](CFileChooserRequest& request) {
        asked.push_back(request);
        if (answer.empty())
            return false;
        request.path = answer.c_str();
        return true;
    });
    EXPECT_TRUE(WriteXmlExport("", false));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_EQ(std::string(asked[0].title), "Export till Tovra Bendor/Tovra Lumaro/Tovra Crelis");
    EXPECT_EQ(std::string(asked[0].fileName), "ARD556677 8899 2013-12-31.xml");
    // The proposal lies in the SIE folder.
    EXPECT_EQ(std::string(asked[0].initialFolder).rfind(std::string(GetSieFolder(false)).substr(0, 5), 0), 0u);
    ASSERT_FALSE(asked[0].filters.empty());
    EXPECT_EQ(std::string(asked[0].filters[0].second), "*.xml");
    EXPECT_NE(CParsed(ReadWholeFile(answer)).doc, nullptr);
    EXPECT_TRUE(boxes.Shown().empty());

    answer.clear();
    DeleteFile((m_work + "vald.xml").c_str());
    EXPECT_FALSE(WriteXmlExport("", false));
    EXPECT_FALSE(FileExists((m_work + "vald.xml").c_str()));
}

TEST_F(XmlExportTest, OutsideStandaloneTheUserIsToldWhereTheFileIs)
{
    m_app.m_automation = false;
    m_app.m_standalone = false;
    const std::string path = m_work + "ut.xml";
    EXPECT_TRUE(WriteXmlExport(path.c_str(), false));
    // The inputs lie in the work folder of this start mode, which the test did not fill.
    EXPECT_EQ(std::string(boxes.LastText()), "XML-filen '" + path + "' är klar för att skickas iväg/användas.");
}

TEST_F(XmlExportTest, MissingInputsGiveTheirFramesAndTheDocumentIsStillWritten)
{
    for (const char* name : {"Bokslut inför Tax 2014.se", "Ard2LmrRr.bin"})
        DeleteFile((m_work + name).c_str());
    m_app.m_automation = false;
    const std::string written = Written(true);
    const CParsed parsed(written);
    ASSERT_NE(parsed.doc, nullptr);
    EXPECT_NE(written.find("SIEType='1'><FinancialYears></FinancialYears></SIE>"), std::string::npos);
    EXPECT_NE(written.find("<ResultatR></ResultatR>"), std::string::npos);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(std::string(boxes.Shown()[0].text), "Kan inte läsa '" + m_work + "Bokslut inför Tax 2014.se'.");
}

// A document that cannot be put in place, whichever way its target was given: the export
// fails, the old file stays as it was and nothing is left beside it.
TEST_F(XmlExportTest, ADocumentThatCannotBeWrittenLeavesTheOldFile)
{
    const std::string old = "<gammal/>";
    enum How { LastStepFails, NoFolder, TargetIsAFolder };
    struct Case
    {
        const char* what;
        bool audit;
        bool chosen;
        How how;
    };
    const Case cases[] = {
        {"revision, sista steget", true, false, LastStepFails},
        {"andra program, sista steget", false, false, LastStepFails},
        {"vald fil, sista steget", false, true, LastStepFails},
        {"revision, mappen saknas", true, false, NoFolder},
        {"andra program, en mapp", false, false, TargetIsAFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = m_root + "/ut";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string target = folder + "/export.xml";
        if (c.how == NoFolder)
            target = folder + "/saknas/export.xml";
        else if (c.how == TargetIsAFolder)
            std::filesystem::create_directories(target);
        else
            WriteWholeFile(target, old);
        m_app.m_automation = !c.chosen;
        m_app.m_standalone = true;
        SetFileChooser([&](CFileChooserRequest& request) {
            request.path = target.c_str();
            return true;
        });
        if (c.how == LastStepFails)
            SetAtomicWriteFailureForTesting([](const char* path) { return std::string(path).ends_with("export.xml"); });
        EXPECT_FALSE(WriteXmlExport(c.chosen ? "" : target.c_str(), c.audit));
        SetAtomicWriteFailureForTesting(nullptr);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, c.how == NoFolder ? std::vector<std::string>{} : std::vector<std::string>{"export.xml"});
        if (c.how == LastStepFails) {
            EXPECT_EQ(ReadWholeFile(target), old);
        }
    }
    SetFileChooser(nullptr);
    // The same target, written when nothing fails.
    std::filesystem::remove_all(m_root + "/ut");
    std::filesystem::create_directories(m_root + "/ut");
    const std::string target = m_root + "/ut/export.xml";
    WriteWholeFile(target, old);
    m_app.m_automation = true;
    EXPECT_TRUE(WriteXmlExport(target.c_str(), true));
    EXPECT_NE(CParsed(ReadWholeFile(target)).doc, nullptr);
}

TEST_F(XmlExportTest, TheAuditVariantNamesItsFileInTheWorkFolder)
{
    EXPECT_EQ(std::string(GetXmlExportPath(true)), m_work + "ARD556677 8899 2013-12-31.xml");
}

// Without a path, the automation's file goes into a fresh export folder of the user's, which the
// caller reads after the server may have ended; without such a folder there is no path.
TEST_F(XmlExportTest, TheSilentFileGoesIntoAFreshAutomationExportFolder)
{
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    const bool oldSilent = GetMessageBoxContext().silentMode;
    const std::string run = m_root + "/run";
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    GetMessageBoxContext().silentMode = true;

    const std::string base = run + "/QELM/QELMArdenoComTemp";
    EXPECT_EQ(std::string(GetXmlExportPath(false)), base + "0/ARDCOMXMLExport.xml");
    struct stat info {};
    ASSERT_EQ(::stat((base + "0").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(std::string(GetXmlExportPath(false)), base + "1/ARDCOMXMLExport.xml");
    EXPECT_TRUE(WriteXmlExport(CString(), false));
    EXPECT_FALSE(ReadWholeFile(base + "2/ARDCOMXMLExport.xml").empty());
    // The audit variant keeps its name in the work folder.
    EXPECT_EQ(std::string(GetXmlExportPath(true)), m_work + "ARD556677 8899 2013-12-31.xml");

    const std::string blocked = m_root + "/blocked";
    mkdir(blocked.c_str(), 0700);
    WriteWholeFile(blocked + "/QELM", "ingen katalog");
    setenv("XDG_RUNTIME_DIR", blocked.c_str(), 1);
    EXPECT_EQ(std::string(GetXmlExportPath(false)), "");
    // A base folder whose export folders' names would be too long for the system: the folder
    // that could not be made is not handed out.
    std::string deep = m_root + "/deep";
    mkdir(deep.c_str(), 0700);
    while (deep.size() < 4080) {
        deep += "/" + std::string(std::min<size_t>(200, 4080 - deep.size() - 1), 'd');
        mkdir(deep.c_str(), 0700);
    }
    ASSERT_EQ(deep.size(), 4080u);
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    EXPECT_EQ(std::string(GetXmlExportPath(false)), "");

    GetMessageBoxContext().silentMode = oldSilent;
    if (oldRuntime)
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

} // namespace

namespace {

// The chart's names as the SIE file and the document carry them: quotes, backslashes, tabs and
// control characters, the markup characters, letters of code page 437 and others it lacks.
TEST_F(XmlExportTest, TheDocumentOfAWrittenSieFileIsWrittenByteForByteAsKept)
{
    struct
    {
        int number;
        const char* name;
        double balance;
        const char* previous;
        int code;
    } accounts[] = {
        {1220, "Inventarier & verktyg <maskiner>", 12000.5, "10000", 7214},
        {1510, "Kundfordringar 'utland'", -250.75, "-100.10", 7251},
        {1630, "Skattekonto \"citat\" och \\ snedstreck", 0, "0", 0},
        {1790, "F\xf6rutbetalda\tkostnader  och   upplupna int\xe4kter", 99.99, nullptr, 7263},
        {1930, "Bank \x80 \x93kassa\x94 \xa7 5 \xb6", 1000000, "999999.99", 0},
        {2440, "'Leverant\xf6rsskulder'", -3000, "-2500", 7368},
        {2990, "Stra\xdf\x65 \xdf\xe4\xf6 \x01styr\x1f", 0, nullptr, 0},
        {3010, "", -5000, "-4000", 7410},
        {30101, "F\xf6rs\xe4ljning \xc5\xc4\xd6 \xe9\xe8 \xfc\xdf", -1.5, "-0.5", 7410},
        {8999, "\xc5rets resultat", 0, nullptr, 7450},
    };
    CKontoHanterare& chart = GetKontoHanterare();
    for (const auto& a : accounts) {
        CKonto* konto = chart.GetOrCreateAccount(a.number);
        konto->m_Name = a.name;
        konto->m_BookBalance = CNum2(a.balance);
        if (a.previous)
            konto->m_PrevYearBalance.ParseText(a.previous, '.', NUMCHAR_NONE);
        konto->m_FieldCode1 = a.code;
    }
    chart.FindAccount(2440)->m_BaseAccountCredit = 2440;
    chart.FindAccount(2440)->m_FieldCode1Credit = 7369;
    GetBokfData().m_CompanyName = "Exempel & S\xf6ner <AB> \x80";
    CExpSIE writer;
    int vouchers = 0;
    ASSERT_TRUE(writer.Export((m_work + "Bokslut inf\xf6r Tax 2014.se").c_str(), 0, vouchers, false));
    // The version the program names in both files is left out of the comparison.
    std::string written = Written(true);
    const std::string version(GetOwnVersionString("FileVersion"));
    for (size_t at = written.find(version); at != std::string::npos; at = written.find(version, at))
        written.replace(at, version.size(), "@VERSION@");
    ExpectAsKept("xml-export.xml", written);
    EXPECT_NE(CParsed(written).doc, nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace

namespace {

// A closing of the shapes a chart takes: balance and result accounts, of both years or one,
// SRU codes (one on the credit side), negative, zero and small balances, names with letters of
// code page 437 and others it lacks, quotes, backslashes, tabs and the markup characters.
class XmlExportOfTheWrittenSieFile : public XmlExportTest
{
protected:
    struct Account
    {
        int number;
        const char* name;
        double balance;
        const char* previous;
        int code;
    };
    static constexpr Account kAccounts[] = {
        {1220, "Inventarier & verktyg <maskiner>", 12000.5, "10000", 7214},
        {1510, "Kundfordringar 'utland' \"citat\" och \\ snedstreck", -250.75, "-100.10", 7251},
        {1630, "Skattekonto", 0, "0", 0},
        {1790, "F\xf6rutbetalda\tkostnader  och   upplupna int\xe4kter", 0.05, nullptr, 7263},
        {1930, "Bank \x80 \x93kassa\x94 \xa7 5 \xb6", 1000000, "999999.99", 0},
        {2440, "Leverant\xf6rsskulder", -3000, "-2500", 7368},
        {3010, "", -5000.5, "-4000", 7410},
        {30101, "F\xf6rs\xe4ljning \xc5\xc4\xd6 \xe9\xe8 \xfc\xdf", -0.01, "-0.5", 7410},
        {8999, "\xc5rets resultat", 0, nullptr, 7450},
    };

    void FillChart()
    {
        CKontoHanterare& chart = GetKontoHanterare();
        for (const Account& a : kAccounts) {
            CKonto* konto = chart.GetOrCreateAccount(a.number);
            konto->m_Name = a.name;
            konto->m_BookBalance = CNum2(a.balance);
            konto->m_PrevYearBalance = CNum2();
            konto->m_PrevYearBalance.SetEmpty();
            if (a.previous)
                konto->m_PrevYearBalance.ParseText(a.previous, '.', NUMCHAR_NONE);
            konto->m_FieldCode1 = a.code;
            konto->m_BaseAccountCredit = 0;
        }
        // A debt on its credit side takes the credit code.
        chart.FindAccount(2440)->m_BaseAccountCredit = 2440;
        chart.FindAccount(2440)->m_FieldCode1Credit = 7369;
    }

    std::string SiePath() const { return m_work + "Bokslut inf\xf6r Tax 2014.se"; }

    bool Export()
    {
        CExpSIE writer;
        int vouchers = 0;
        return writer.Export(SiePath().c_str(), 0, vouchers, false);
    }
};

TEST_F(XmlExportOfTheWrittenSieFile, TheDocumentFromWhatTheWriterKeptIsTheDocumentReadFromTheFile)
{
    struct Case
    {
        const char* company;
        bool previousYear;
    };
    // A name beyond ASCII in the head settles the file's code page there; an ASCII head leaves it
    // to the first such name of the chart.
    const Case cases[] = {{"Exempel & S\xf6ner <AB> \x80", true}, {"Exempel AB", true}, {"Exempel AB", false}};
    FillChart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company + std::string(c.previousYear ? " both years" : " a first year"));
        CBokfData& data = GetBokfData();
        data.m_CompanyName = c.company;
        if (!c.previousYear) {
            data.m_PrevYearStart = CPDate();
            data.m_PrevYearEnd = CPDate();
        }
        ASSERT_TRUE(Export());
        ASSERT_NE(FindSieChartRecords(SiePath().c_str()), nullptr);
        const CString name = data.m_CompanyName;
        const std::string kept(ConvertSieExportToXml(SiePath().c_str(), &name));
        const std::string read(ConvertSieFileToXml(SiePath().c_str(), &name));
        EXPECT_EQ(kept, read);

        const CParsed parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>" + kept);
        ASSERT_NE(parsed.doc, nullptr);
        EXPECT_EQ(parsed.Count("//FinancialYear"), 2);
        for (const Account& a : kAccounts) {
            SCOPED_TRACE(a.number);
            const std::string id = std::to_string(a.number);
            const int closings = (a.balance != 0 ? 1 : 0) + (a.previous ? 1 : 0);
            const int openings = a.number < 3000 && a.previous ? 1 : 0;
            EXPECT_EQ(parsed.Count(("//ClosingBalance[@accountId='" + id + "']").c_str()), closings);
            EXPECT_EQ(parsed.Count(("//OpeningBalance[@accountId='" + id + "']").c_str()), openings);
            EXPECT_EQ(parsed.Count(("//Account[@accountId='" + id + "'][@sru1]").c_str()), a.code != 0 ? 1 : 0);
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A chart large enough that its balances are put together apart from its lines: what was kept
// of them is still the file's, in the file's order.
TEST_F(XmlExportOfTheWrittenSieFile, ALargeChartsKeptDocumentIsTheDocumentReadFromTheFile)
{
    FillChart();
    CKontoHanterare& chart = GetKontoHanterare();
    int closings = 0;
    int openings = 0;
    for (const Account& a : kAccounts) {
        closings += (a.balance != 0 ? 1 : 0) + (a.previous ? 1 : 0);
        openings += a.number < 3000 && a.previous ? 1 : 0;
    }
    for (int i = 0; i < 3000; ++i) {
        // Balance accounts among the first, result accounts after them; some without a balance
        // of either year, some of one.
        const int number = i < 1200 ? 1000 + i : 40000 + i;
        if (chart.FindAccount(number))
            continue;
        CKonto* konto = chart.GetOrCreateAccount(number);
        konto->m_Name = i % 4 == 0 ? "Konto \xe5\xe4\xf6" : "Konto";
        const bool closing = i % 5 != 0;
        const bool previous = i % 3 != 0;
        konto->m_BookBalance = closing ? CNum2(static_cast<double>(i % 200 - 100) + 0.25) : CNum2(0);
        konto->m_PrevYearBalance = CNum2();
        konto->m_PrevYearBalance.SetEmpty();
        if (previous)
            konto->m_PrevYearBalance = CNum2(static_cast<double>(i) * -1.5);
        konto->m_FieldCode1 = i % 2 == 0 ? 7000 + i % 100 : 0;
        konto->m_BaseAccountCredit = 0;
        closings += (closing ? 1 : 0) + (previous ? 1 : 0);
        openings += number < 3000 && previous ? 1 : 0;
    }
    ASSERT_GT(chart.GetAccountCount(), 2048);
    GetBokfData().m_CompanyName = "Exempel AB";
    const CString name = GetBokfData().m_CompanyName;
    auto check = [&] {
        const std::string kept(ConvertSieExportToXml(SiePath().c_str(), &name));
        EXPECT_EQ(kept, std::string(ConvertSieFileToXml(SiePath().c_str(), &name)));
        const CParsed parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>" + kept);
        ASSERT_NE(parsed.doc, nullptr);
        EXPECT_EQ(parsed.Count("//ClosingBalance"), closings);
        EXPECT_EQ(parsed.Count("//OpeningBalance"), openings);
    };
    ASSERT_TRUE(Export());
    ASSERT_NE(FindSieChartRecords(SiePath().c_str()), nullptr);
    check();
    // The whole export from what was kept is the export of the file read itself, in either
    // variant: the same bytes written anew are no longer the file the writer kept.
    for (const bool audit : {true, false}) {
        SCOPED_TRACE(audit);
        ASSERT_TRUE(Export());
        const std::string fromKept = Written(audit);
        WriteWholeFile(SiePath(), ReadWholeFile(SiePath()));
        ASSERT_EQ(FindSieChartRecords(SiePath().c_str()), nullptr);
        const std::string fromFile = Written(audit);
        EXPECT_EQ(fromKept, fromFile);
        EXPECT_NE(fromKept.find("</Accounts><FinancialYears>"), std::string::npos);
        EXPECT_NE(CParsed(fromKept).doc, nullptr);
    }

    // The first name beyond ASCII in the chart's second half, one that reads as UTF-8 in code
    // page 437: the reader takes the file for UTF-8 there, and nothing is kept of it.
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        chart.GetAccountAt(i)->m_Name = "Konto";
    chart.GetAccountAt(chart.GetAccountCount() * 3 / 4)->m_Name = "\xdf\xe4\xe4";
    ASSERT_TRUE(Export());
    EXPECT_EQ(FindSieChartRecords(SiePath().c_str()), nullptr);
    check();
    EXPECT_TRUE(boxes.Shown().empty());
}

// What the writer kept stands for the file only while the file is the one it wrote, and only as
// a file of code page 437 is read.
TEST_F(XmlExportOfTheWrittenSieFile, AFileChangedSinceOrReadAsUtf8IsReadItself)
{
    FillChart();
    ASSERT_TRUE(Export());
    std::string bytes = ReadWholeFile(SiePath());
    const size_t at = bytes.find("\"Skattekonto\"");
    ASSERT_NE(at, std::string::npos);
    WriteWholeFile(SiePath(), bytes.replace(at, 13, "\"Skattekonto efter\""));
    EXPECT_EQ(FindSieChartRecords(SiePath().c_str()), nullptr);
    const CString company = GetBokfData().m_CompanyName;
    EXPECT_NE(std::string(ConvertSieExportToXml(SiePath().c_str(), &company)).find("accountName='Skattekonto efter'"),
              std::string::npos);

    // "\xdf\xe4\xe4" in code page 437 is a well-formed UTF-8 letter: in the first line beyond
    // ASCII it makes the reader take the file for UTF-8, and the same name of the chart reads
    // back as that letter, which the program's code page lacks.
    GetBokfData().m_CompanyName = "Stra\xdf\xe4\xe4";
    GetKontoHanterare().FindAccount(8999)->m_Name = "\xdf\xe4\xe4";
    ASSERT_TRUE(Export());
    EXPECT_EQ(FindSieChartRecords(SiePath().c_str()), nullptr);
    const CString name = GetBokfData().m_CompanyName;
    const std::string document(ConvertSieExportToXml(SiePath().c_str(), &name));
    EXPECT_EQ(document, std::string(ConvertSieFileToXml(SiePath().c_str(), &name)));
    EXPECT_NE(document.find("accountId='8999' accountName='?'"), std::string::npos);
}

// Every statement template the program ships, and one of the shapes a damaged or foreign file
// takes, each as the document the XML export puts it in: byte for byte as kept.
TEST(StatementTemplateXml, EveryShippedTemplateAndEveryShapeOfALineGiveTheKeptDocument)
{
    const std::string folder = std::string(ARDENO_MALL) + "/";
    const char* const names[] = {"Br.Mal",   "Rr.Mal",      "brk2.mal",        "rrk2.mal",       "Brg.mal",
                                 "Brhb.mal", "Rrg.mal",     "RrKommD.mal",     "br_rr_ori.mal", "k2br_rr_ori.mal"};
    const std::string shapes = ::testing::TempDir() + "template-shapes.bin";
    // A keyword without a value, twice the same attribute, letters of the program's code page, a
    // keyword that begins with a digit or holds nothing a name can, quotes, tabs, a zero byte and
    // lines that are no records; what follows the end of the file's records is not read.
    using namespace std::string_literals;
    WriteWholeFile(shapes, "text before the first record\r\n#\r\n#BELOPP 5\r\n"
                           "#RUBRIK \"Tillg\xe5ngar och \\\"skulder\\\"\" \"Assets\"\r\n"
                           "#BELOPP 1\r\n#BELOPP 2\r\n#belopp 3\r\n#F\xc4RG\r\n#N\xc5V\xd6\t 4 \t 5\r\n#\r\n"
                           "#9TAL x\r\n#\xe9\xe8 y\r\n#- z\r\n#SLUT\r\n  #INTERVALL 1000..1019  \r\n"
                           "#SUMMA <&'>\r\n#TEXT \"a\0b\" c\r\n#V\0RDE 7\r\n#SUMMA\r\n#LINJE {1 2} \"\"\r\n"
                           "#TOMRAD\r\n#SIDBRYT\r\n#FILSLUT\r\n#RUBRIK efter\r\n"s);
    std::string documents;
    for (const std::string name : names)
        documents += "== " + name + "\n" + ConvertStatementTemplateFileToXml((folder + name).c_str(), "BalansR").str() + "\n";
    documents += "== shapes\n" + ConvertStatementTemplateFileToXml(shapes.c_str(), "ResultatR").str() + "\n";
    ExpectAsKept("statement-templates.xml", documents);
    std::filesystem::remove(shapes);
}

} // namespace
