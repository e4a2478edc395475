/*
 * Checks the readers and the writer of the account XML: number parsing, the base, chart and
 * mapping readers, the chart header, the file info, the DOM helpers and the account list. Nearly
 * all tests run in a fixture that installs its own data host, because the SRU codes a reader picks
 * depend on the company form that host reports. Most tests walk a table of cases, feed small
 * documents through the readers and compare the filled structures. Output variables are mostly
 * filled beforehand, so a value that was replaced can be told from one that was left alone.
 */
#include "mapping/ChartXml.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/XMLWriter.h"
#include "system/XmlDom.h"
#include "values/Date.h"
#include "values/OrgNo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers the readers' questions about the company with plain public fields, which a test sets
// before it calls a reader.
class CFormHost : public CDataHost
{
public:
    bool IsCompanyEdition() const override { return companyEdition; }
    int GetCompanyFormCode() const override { return form; }

    // Selects the SRU attribute that is read. In the cases below 1 takes corporation, 2
    // foundation, 3 trading and 4 private, while 5 takes none and leaves the codes at 0. What 0
    // gives depends on companyEdition.
    int form = 0;
    // Matters together with form 0: when true the form is looked up in the company file, when
    // false the codes stay 0.
    bool companyEdition = false;
};

// Wraps account markup in a whole document. The argument is inserted without escaping, so a case
// must hand in finished XML, with entities already written out.
CString Chart(const std::string& accounts)
{
    return CString(("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS'>\r\n"
                    + accounts + "</Accounts>\r\n</Accounting>\r\n")
                       .c_str());
}

// Expected entry of the base and chart readers. Both codes are 0 when no value applies to the
// company form.
struct Info
{
    int number;
    const char* name;
    // From the SRU element; code2 comes from SRU2.
    int code1;
    int code2;
};

// Expected entry of the mapping reader. The three numbers are -1 when their element is absent,
// which differs from 0, the value of an element that is present but holds no number.
struct Mapped
{
    int account;
    int base;
    int credit;
    const char* name;
};

// Swaps the global data host for its own and gives the test a private folder. Whatever is changed
// globally has to be undone in TearDown, or it would leak into the tests that run next in the same
// process.
class ChartXmlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHost = SetDataHost(&m_host);
        // Has to be a writable array, since mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/chartxml-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The closing folder is global state too. Clearing it here covers the test that sets it,
        // even when that test stops early on an ASSERT.
        GetBokfData().SetClosingFolder(CString());
        // m_host dies with the fixture, so the global pointer must be off it before then.
        SetDataHost(m_previousHost);
        std::filesystem::remove_all(m_dir);
        // No reader of these documents ever shows a box.
        EXPECT_TRUE(m_boxes.Shown().empty());
    }
    // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is returned. Binary mode keeps line ends and cp1252 bytes
    // unchanged. A name may include a subfolder, but that folder must exist already.
    std::string Put(const char* name, const std::string& bytes) const
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static void ExpectInfos(const std::vector<CKopplingsKontoInfo>& list, const std::vector<Info>& expected)
    {
        // Stops this helper before the loop can index past the shorter list. It returns only from
        // the helper; the calling test goes on.
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list[i].m_Number, expected[i].number);
            EXPECT_EQ(list[i].m_Name, expected[i].name);
            EXPECT_EQ(list[i].m_FieldCode1, expected[i].code1);
            EXPECT_EQ(list[i].m_FieldCode2, expected[i].code2);
        }
    }

    // A member rather than a local, so that it outlives the test body and is still valid when
    // TearDown puts the previous host back.
    CFormHost m_host;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes m_boxes;
    std::string m_dir;
};

// Leading white space and one sign are accepted, then digits are taken until the first other
// character: "12ab3" gives 12. In " - 5" a blank follows the sign, so no digit is reached and the
// result is 0. Values outside the int range stick at the nearest limit instead of wrapping, so
// 2147483648 gives 2147483647. Leading zeros do not count towards overflow, however many there
// are.
TEST(ChartXmlNumbers, ReadFromTheStartSaturatingAtThe32BitLimits)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"1510", 1510},        {"  \t\r\n42", 42},       {"-7", -7},      {"+8", 8},
        {"12ab3", 12},         {"abc", 0},               {"", 0},         {"-", 0},
        {" - 5", 0},           {"2147483647", INT_MAX},  {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX}, {"-99999999999999999999999999", INT_MIN},
        {"000000000000000000000000001510", 1510},
    };
    // The text is printed in quotes so that blank and empty cases can be recognised in a failure.
    for (const auto& c : cases)
        EXPECT_EQ(ParseXmlNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseXmlNumber(nullptr), 0);
}

// Runs both info readers over one table, since they share the child names and the form rule but
// differ in two ways. In the base reader the later of Id and BaseId wins. In the chart reader Id
// is taken wherever it stands, and BaseId only while the number is still 0. Only the base reader
// replaces the second code for 7532 and 7572 when the form is 1, and it judges by the final
// number: Id 7532 followed by BaseId 7531 keeps the code 7000.
TEST_F(ChartXmlTest, InfoReadersTakeTheChildrenOfTheirColumn)
{
    // Picks the function under test: Base is ReadBaseAccountsXml, Plain is ReadChartXml.
    enum EReader { Base, Plain };
    const struct Case
    {
        const char* what;
        EReader reader;
        int form;
        std::string accounts;
        std::vector<Info> expected;
    } cases[] = {
        {"names in any case", Base, 1,
         "<Account><iD>1510</iD><NAME>Kundfordringar</NAME><sru corporation='7251' trading='7252'/>"
         "<Sru2 corporation='7300'/><BASENAME>x</BASENAME></Account>",
         {{1510, "Kundfordringar", 7251, 7300}}},
        {"base chart: BaseId after Id wins", Base, 0, "<Account><Id>1510</Id><BaseId>1519</BaseId></Account>", {{1519, "", 0, 0}}},
        {"base chart: Id after BaseId wins", Base, 0, "<Account><BaseId>1519</BaseId><Id>1510</Id></Account>", {{1510, "", 0, 0}}},
        {"chart: Id before BaseId kept", Plain, 0, "<Account><Id>1510</Id><BaseId>1519</BaseId></Account>", {{1510, "", 0, 0}}},
        {"chart: Id after BaseId taken", Plain, 0, "<Account><BaseId>1519</BaseId><Id>1510</Id></Account>", {{1510, "", 0, 0}}},
        {"chart: BaseId while Id is 0", Plain, 0, "<Account><Id>0</Id><BaseId>1519</BaseId></Account>", {{1519, "", 0, 0}}},
        {"chart: BaseId alone", Plain, 0, "<Account><baseid>1519</baseid></Account>", {{1519, "", 0, 0}}},
        {"chart: BaseIdK ignored", Plain, 0, "<Account><BaseIdK>2440</BaseIdK></Account>", {{0, "", 0, 0}}},
        {"7532 for a corporation", Base, 1,
         "<Account><Id>7532</Id><SRU2 corporation='7000' trading='7001'/></Account>", {{7532, "", 0, 76537754}}},
        {"7572 for a corporation without SRU2", Base, 1, "<Account><Id>7572</Id></Account>", {{7572, "", 0, 76537754}}},
        {"7532 for a partnership", Base, 3,
         "<Account><Id>7532</Id><SRU2 corporation='7000' trading='7001'/></Account>", {{7532, "", 0, 7001}}},
        {"7532 in a chart keeps its code", Plain, 1,
         "<Account><Id>7532</Id><SRU2 corporation='7000'/></Account>", {{7532, "", 0, 7000}}},
        {"the rule takes the number after BaseId", Base, 1,
         "<Account><Id>7532</Id><BaseId>7531</BaseId><SRU2 corporation='7000'/></Account>", {{7531, "", 0, 7000}}},
        {"foundation", Base, 2, "<Account><Id>1930</Id><SRU foundation='7281'/><SRU2 foundation='8693'/></Account>", {{1930, "", 7281, 8693}}},
        {"sole trader", Plain, 4, "<Account><Id>1930</Id><SRU private='7281' corporation='1'/></Account>", {{1930, "", 7281, 0}}},
        {"SRU without the form's attribute", Base, 2, "<Account><Id>1510</Id><SRU corporation='7251'/></Account>", {{1510, "", 0, 0}}},
        {"form 0 outside client-manager mode", Base, 0,
         "<Account><Id>1510</Id><SRU corporation='7251' foundation='1' trading='2' private='3'/></Account>", {{1510, "", 0, 0}}},
        {"an unknown form", Base, 5, "<Account><Id>1510</Id><SRU corporation='7251' private='3'/></Account>", {{1510, "", 0, 0}}},
        {"a child without known children", Base, 1, "<Konto><Foo>1510</Foo></Konto><Account/>", {{0, "", 0, 0}, {0, "", 0, 0}}},
        {"order and duplicates kept", Plain, 0,
         "<Account><Id>2440</Id><Name>B</Name></Account><Account><Id>1510</Id><Name>A</Name></Account>"
         "<Account><Id>2440</Id><Name>C</Name></Account>",
         {{2440, "B", 0, 0}, {1510, "A", 0, 0}, {2440, "C", 0, 0}}},
        {"numbers from the start of the text", Base, 1,
         "<Account><Id> 1510 kr</Id><SRU corporation='99999999999'/><SRU2 corporation='-x'/></Account>", {{1510, "", INT_MAX, 0}}},
        {"the name as it stands", Plain, 0, "<Account><Name>Bank\t&amp;amp; kassa</Name></Account>", {{0, "Bank\t&amp; kassa", 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before the call, because the form decides which attribute the codes come
        // from.
        m_host.form = c.form;
        // Three leftover entries and a stale position for 99 show that a reader replaces both
        // outputs rather than adding to them.
        std::vector<CKopplingsKontoInfo> list(3);
        std::unordered_map<int, int> positions{{99, 0}};
        const bool read = c.reader == Base ? ReadBaseAccountsXml(Chart(c.accounts), list, &positions)
                                           : ReadChartXml(Chart(c.accounts), list, &positions);
        EXPECT_TRUE(read);
        ExpectInfos(list, c.expected);
        // Ties the map a reader fills to the one built afterwards from the finished list, so the
        // two ways of getting positions cannot drift apart.
        EXPECT_EQ(positions, BuildFirstPositions(list));
    }
}

// A position is the index of the first entry with that number; later duplicates must not overwrite
// it.
TEST_F(ChartXmlTest, FirstPositionsNameTheFirstEntryOfEachNumber)
{
    std::vector<CKopplingsKontoInfo> list;
    std::unordered_map<int, int> positions;
    // The entries are 2440, 1510, 2440 and an empty one. The second 2440 at index 2 is skipped in
    // the map, and the empty account is filed under its starting number 0 at index 3. The element
    // name A shows that the children of Accounts count as accounts whatever they are called.
    ASSERT_TRUE(ReadChartXml(Chart("<A><Id>2440</Id></A><A><Id>1510</Id></A><A><Id>2440</Id></A><A/>"), list, &positions));
    const std::unordered_map<int, int> expected{{2440, 0}, {1510, 1}, {0, 3}};
    EXPECT_EQ(positions, expected);

    std::vector<CKoppladeKonto> mapped;
    // Here an empty account starts at -1, so that is its key, first seen at index 1. The same map
    // is passed again, and the keys from the chart above must be gone.
    ASSERT_TRUE(ReadMappingXml(Chart("<A><Id>7</Id></A><A/><A><Id>7</Id></A><A/>"), mapped, &positions));
    const std::unordered_map<int, int> expectedMapped{{7, 0}, {-1, 1}};
    EXPECT_EQ(positions, expectedMapped);
    EXPECT_EQ(BuildFirstPositions(mapped), expectedMapped);
}

// Id and BaseId go to separate fields here, so their order has no effect, unlike in the info
// readers.
TEST_F(ChartXmlTest, MappingReaderTakesAccountBaseCreditAndName)
{
    // An absent element leaves -1, but an empty Id, or one with only a line break, is parsed and
    // gives 0. A name of blanks comes out empty unless xml:space='preserve' is in force, in which
    // case the blank is kept.
    const struct Case
    {
        const char* what;
        std::string accounts;
        std::vector<Mapped> expected;
    } cases[] = {
        {"all four", "<Account><Id>1510</Id><BaseId>1510</BaseId><BaseIdK>2440</BaseIdK><Name>Kunder</Name></Account>",
         {{1510, 1510, 2440, "Kunder"}}},
        {"names in any case, base names ignored",
         "<Account><ID>1930</ID><baseid>1930</baseid><BASEIDK>2350</BASEIDK><BaseName>Bank</BaseName><BaseNameK>Skuld</BaseNameK></Account>",
         {{1930, 1930, 2350, ""}}},
        {"without BaseIdK the credit base is -1", "<Account><Id>301011</Id><BaseId>3010</BaseId><Name>F</Name></Account>",
         {{301011, 3010, -1, "F"}}},
        {"BaseId before Id", "<Account><BaseId>3010</BaseId><Id>301011</Id></Account>", {{301011, 3010, -1, ""}}},
        {"SRU ignored", "<Account><Id>1</Id><SRU corporation='7251'/><SRU2 corporation='7251'/></Account>", {{1, -1, -1, ""}}},
        {"starting values", "<Account/><X><Y>1</Y></X>", {{-1, -1, -1, ""}, {-1, -1, -1, ""}}},
        {"an empty Id reads as 0", "<Account><Id/></Account>", {{0, -1, -1, ""}}},
        {"laid out over lines", "<Account>\r\n  <Id>\r\n</Id>\r\n  <Name>  </Name>\r\n</Account>\r\n", {{0, -1, -1, ""}}},
        {"white space kept where asked", "<Account xml:space='preserve'><Id>7</Id><Name> </Name></Account>", {{7, -1, -1, " "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with two entries, which the reader must drop.
        std::vector<CKoppladeKonto> list(2);
        ASSERT_TRUE(ReadMappingXml(Chart(c.accounts), list));
        ASSERT_EQ(list.size(), c.expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].m_Account, c.expected[i].account);
            EXPECT_EQ(list[i].m_BaseAccount, c.expected[i].base);
            EXPECT_EQ(list[i].m_CreditBaseAccount, c.expected[i].credit);
            EXPECT_EQ(list[i].m_Name, c.expected[i].name);
        }
    }
}

// A true result does not mean that accounts were found or even that the text was XML. A caller has
// to look at the list to know.
TEST_F(ChartXmlTest, TextsWithoutAccountsGiveTrueAndEmptyLists)
{
    // The element names on the path to the accounts must match in case, although the names inside
    // an account need not. A document that declares its own entity in a DOCTYPE gives no accounts
    // either.
    const char* texts[] = {
        "",
        "inte xml",
        "<Accounting><Accounts><Account><Id>1510</Id></Account></Accounting>",  // not well-formed
        "<Accounting><accounts><Account><Id>1510</Id></Account></accounts></Accounting>",  // the path's case
        "<Bokforing><Accounts><Account><Id>1510</Id></Account></Accounts></Bokforing>",
        "<!DOCTYPE Accounting [<!ENTITY e \"1510\">]><Accounting><Accounts><Account><Id>&e;</Id></Account></Accounts></Accounting>",
        "<Accounting><Accounts/></Accounting>",
        // Laid out by the writer: the line break inside the empty element is no account.
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType=''>\r\n</Accounts>\r\n</Accounting>\r\n",
        "<Accounting>\n  <Accounts>\n \t\n  </Accounts>\n</Accounting>",
    };
    m_host.form = 1;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Filled lists, so that an empty one afterwards proves the reader cleared it even when
        // there was nothing to read.
        std::vector<CKopplingsKontoInfo> base(2), chart(2);
        std::vector<CKoppladeKonto> mapped(2);
        EXPECT_TRUE(ReadBaseAccountsXml(text, base));
        EXPECT_TRUE(ReadChartXml(text, chart));
        EXPECT_TRUE(ReadMappingXml(text, mapped));
        EXPECT_TRUE(base.empty());
        EXPECT_TRUE(chart.empty());
        EXPECT_TRUE(mapped.empty());
    }
}

// With form 0 in client-manager mode, the form comes from the COMPANYTYPE record of BOLAG.BIN in
// the folder above the closing folder. A form from the host other than 0 goes first, and without
// the mode the file has no effect.
TEST_F(ChartXmlTest, FormZeroInClientManagerModeTakesTheCompanyFile)
{
    const std::filesystem::path company = std::filesystem::path(m_dir) / "5566778899";
    std::filesystem::create_directories(company / "Bokslut 2013");
    const CString closing = (company / "Bokslut 2013").string().c_str();
    // The two attributes differ, so the code tells which form was used: 7251 means 1, 7252 means 3
    // and 0 means that none was found.
    const CString doc = Chart("<Account><Id>1510</Id><SRU corporation='7251' trading='7252'/></Account>");
    const struct Case
    {
        const char* what;
        int form;
        bool edition;
        const char* companyFile; // null: none
        int code1;
    } cases[] = {
        {"the company file decides", 0, true, "#BOLAG \"Test AB\"\r\n#COMPANYTYPE 3\r\n", 7252},
        {"a quoted form", 0, true, "#COMPANYTYPE \"1\"\r\n", 7251},
        {"no company file", 0, true, nullptr, 0},
        {"no record", 0, true, "#BOLAG Test\r\n", 0},
        {"outside client-manager mode", 0, false, "#COMPANYTYPE 3\r\n", 0},
        {"the closing's form first", 1, true, "#COMPANYTYPE 3\r\n", 7251},
    };
    // Set once for all cases. Only the file beneath it changes, so a form remembered from an
    // earlier case would show up as a wrong code.
    GetBokfData().SetClosingFolder(closing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case wrote. In the first round there is no file, which remove
        // reports by its return value rather than by an exception.
        std::filesystem::remove(company / "BOLAG.BIN");
        if (c.companyFile)
            Put("5566778899/BOLAG.BIN", c.companyFile);
        m_host.form = c.form;
        m_host.companyEdition = c.edition;
        std::vector<CKopplingsKontoInfo> base, chart;
        ASSERT_TRUE(ReadBaseAccountsXml(doc, base));
        ASSERT_TRUE(ReadChartXml(doc, chart));
        // Both readers must resolve the form the same way, so they share one expected code.
        ExpectInfos(base, {{1510, "", c.code1, 0}});
        ExpectInfos(chart, {{1510, "", c.code1, 0}});
    }
}

// Outputs are in-out: an attribute that is present overwrites, an absent one leaves the caller's
// value. The result tells whether the chart type is non-empty afterwards, not whether anything was
// read. That is why text that is no document still gives true with "före" kept, while an empty
// chartOfAccountsType replaces it and gives false.
TEST_F(ChartXmlTest, ChartHeaderLeavesOutputsWhoseAttributesAreMissing)
{
    const struct Case
    {
        const char* what;
        const char* text;
        const char* chartType;
        const char* companyName;
        const char* orgNo;
        bool result;
    } cases[] = {
        {"all three",
         "<Accounting><Accounts chartOfAccountsType='BAS95' companyName='Bolaget &amp; Co' organizationalNumber='5566778899'/></Accounting>",
         "BAS95", "Bolaget & Co", "556677-8899", true},
        {"only the company", "<Accounting><Accounts companyName='Nytt'/></Accounting>", "före", "Nytt", "212000-0142", true},
        {"an empty chart type is taken", "<Accounting><Accounts chartOfAccountsType=''/></Accounting>", "", "Gammalt", "212000-0142", false},
        {"no Accounts", "<Accounting/>", "före", "Gammalt", "212000-0142", true},
        {"not a document", "<Accounting", "före", "Gammalt", "212000-0142", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting values that appear in no document, so a kept value is recognisable.
        CString chartType = "före";
        CString companyName = "Gammalt";
        CPOrgNo orgNo;
        ASSERT_TRUE(orgNo.ParseText("2120000142", false));
        EXPECT_EQ(ReadXmlChartHeader(c.text, companyName, orgNo, chartType), c.result);
        EXPECT_EQ(chartType, c.chartType);
        EXPECT_EQ(companyName, c.companyName);
        EXPECT_EQ(orgNo.FormatText(0), c.orgNo);
    }
    // The same document without Accounts as in the table, but the chart type starts out empty, so
    // the result turns false.
    CString chartType, companyName;
    CPOrgNo orgNo;
    EXPECT_FALSE(ReadXmlChartHeader("<Accounting/>", companyName, orgNo, chartType));
}

// True needs both a non-empty savedBy and a real calendar date; 2013-02-30 fails. The outputs may
// be changed even when the result is false. Unlike in the header reader, an absent savedBy clears
// the caller's text once Accounts is found, while a broken document or one without Accounts leaves
// it alone.
TEST_F(ChartXmlTest, FileInfoNeedsTheProgramAndAValidDate)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' ";
    const std::string tail = ">\r\n</Accounts>\r\n</Accounting>\r\n";
    const struct Case
    {
        const char* what;
        std::string bytes;
        bool result;
        const char* savedBy;
        // 0 means that the date is not checked for this case.
        int year;
    } cases[] = {
        {"both", head + "savedBy='Tovra Ardeno' savedOn='2013-05-06'" + tail, true, "Tovra Ardeno", 2013},
        {"a cp1252 name", head + "savedBy='B\xe4sta' savedOn='2012-12-31'" + tail, true, "B\xe4sta", 2012},
        {"without savedOn", head + "savedBy='Tovra Ardeno'" + tail, false, "Tovra Ardeno", 0},
        {"an impossible date", head + "savedBy='Tovra Ardeno' savedOn='2013-02-30'" + tail, false, "Tovra Ardeno", 0},
        {"without savedBy", head + "savedOn='2013-05-06'" + tail, false, "", 2013},
        {"not well-formed", head + "savedBy='Tovra Ardeno' savedOn='2013-05-06'", false, "före", 0},
        {"no Accounts", "<Accounting savedBy='Tovra Ardeno' savedOn='2013-05-06'/>", false, "före", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString savedBy = "före";
        CPDate savedOn;
        // The same file name is used in all rounds; opening it for output truncates it, so nothing
        // is left from the case before.
        EXPECT_EQ(ReadXmlChartFileInfo(Put("tabell.IKT", c.bytes).c_str(), savedBy, savedOn), c.result);
        EXPECT_EQ(savedBy, c.savedBy);
        if (c.year) {
            EXPECT_EQ(savedOn.FormatDate(2, '-'), c.year == 2013 ? "2013-05-06" : "2012-12-31");
        }
    }
    CString savedBy;
    CPDate savedOn;
    // A file that does not exist is an ordinary false, and the fixture also checks that no message
    // box was shown for it.
    EXPECT_FALSE(ReadXmlChartFileInfo((m_dir + "/saknas.IKT").c_str(), savedBy, savedOn));
}

// The helpers decode entities once more after the parser has done so. The source a&amp;amp;b
// reaches the DOM as a&amp;b and is returned as a&b; &amp;#65; becomes &#65; and then A. The
// account readers do not do this for names, which keep the &amp; that the parser left.
TEST_F(ChartXmlTest, DomHelpersCleanUpWhatTheDomLeft)
{
    CPXMLReader document;
    CreateDomDocument(document);
    ASSERT_TRUE(document.Load("<r><a x='a&amp;amp;b' y='1 &amp;lt; 2' z='&amp;#65;'><b>x\ty</b><c>1 &amp;lt; 2</c></a>"
                              "<b>utanför</b></r>",
                              nullptr));
    // An empty node as the starting point, together with an absolute path, searches from the
    // document itself.
    const CPXMLNode a = document.SelectNodeFrom(CPXMLNode(), "/r/a");
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_EQ(GetXmlAttribute("x", a), "a&b");
    EXPECT_EQ(GetXmlAttribute("y", a), "1 < 2");
    EXPECT_EQ(GetXmlAttribute("z", a), "A");
    EXPECT_EQ(GetXmlAttribute("X", a), "");  // attribute names keep their case
    // An empty node gives an empty text, so callers can pass on the result of a failed search
    // without testing it first.
    EXPECT_EQ(GetXmlAttribute("x", CPXMLNode()), "");
    // Relative to the node: its own child, not the later one of the root.
    EXPECT_EQ(GetXmlNodeText("b", a), "x y");
    EXPECT_EQ(GetXmlNodeText("c", a), "1 < 2");
    EXPECT_EQ(GetXmlNodeText("@x", a), "a&b");
    EXPECT_EQ(GetXmlNodeText("d", a), "");
    EXPECT_EQ(GetXmlNodeText("b[", a), "");  // a broken expression is quiet
    EXPECT_EQ(GetXmlNodeText("b", CPXMLNode()), "");
    // An absolute path ignores the node it is asked from, so this finds the b directly under the
    // root.
    EXPECT_EQ(GetXmlNodeText("/r/b", a), "utanför");
}

// Compares the exact bytes, line breaks included. An empty list still gets its Accounts element,
// with the line break inside that the readers must not take for an account.
TEST_F(ChartXmlTest, AccountListLayout)
{
    EXPECT_EQ(BuildAccountListXml({1510, 301011}, "BAS95"),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
              "<Accounts chartOfAccountsType='BAS95'>\r\n"
              "<Account>\r\n<Id>1510</Id>\r\n</Account>\r\n"
              "<Account>\r\n<Id>301011</Id>\r\n</Account>\r\n"
              "</Accounts>\r\n</Accounting>\r\n");
    EXPECT_EQ(BuildAccountListXml({}, ""),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
              "<Accounts chartOfAccountsType=''>\r\n</Accounts>\r\n</Accounting>\r\n");

    std::vector<CKoppladeKonto> list;
    // Sends the written list back through the mapping reader. The negative number survives, and
    // since only Id is written, the base account keeps its starting value -1.
    ASSERT_TRUE(ReadMappingXml(BuildAccountListXml({1510, -4, 301011}, "EUBAS"), list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_Account, 1510);
    EXPECT_EQ(list[1].m_Account, -4);
    EXPECT_EQ(list[2].m_Account, 301011);
    EXPECT_EQ(list[2].m_BaseAccount, -1);
}

// Builds a reply with the writer and walks it as a receiver would: the Data field, its first
// child, and that child's first child, which holds the data.
TEST_F(ChartXmlTest, DataOfAReplyLaidOutByTheWriterIsTheFirstChildsFirstChild)
{
    // The payload is a complete XML document with its own declaration, so it must travel as
    // character data and not as nested elements.
    const CString data = Chart("<Account><Id>1510</Id><Name>Kundfordringar</Name></Account>");
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl("?xml version=\"1.0\" encoding=\"iso-8859-1\"?");
    writer.OpenTag("document");
    writer.WriteAttr("version", "1");
    writer.EndStartTag();
    writer.OpenTag("field");
    writer.WriteAttr("type", "Kommando");
    writer.EndStartTag();
    writer.WriteParameter("Namn", "HämtaBaskonton");
    writer.WriteParameter("Status", "OK");
    writer.CloseElement("field");
    writer.OpenTag("field");
    writer.WriteAttr("type", "Data");
    writer.EndStartTag();
    writer.WriteParameter("Baskonton", data);
    writer.CloseElement("field");
    writer.CloseElement("document");
    // Makes sure there really is a line break between the field and its parameter. Without it, the
    // first-child check below would not show that white space is skipped.
    ASSERT_NE(writer.text.Find("<field type='Data'>\r\n<parameter"), -1);

    CPXMLReader document;
    CreateDomDocument(document);
    ASSERT_TRUE(document.Load(writer.text, nullptr));
    // The reply has two fields, and the one with the status comes first, so the type attribute has
    // to pick the right one.
    const CPXMLNode field = document.SelectNodeFrom(CPXMLNode(), "/document/field[@type = 'Data']");
    const CPXMLNode first = XmlFirstChild(field);
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ(GetXmlNodeName(first), "parameter");
    // The payload arrives as a CDATA node, not as a text node.
    const CPXMLNode content = XmlFirstChild(first);
    EXPECT_EQ(GetXmlNodeName(content), "#cdata-section");
    // Line ends inside the section come back as line feeds, as every XML parser hands them.
    CString expected = data;
    expected.Replace("\r\n", "\n");
    EXPECT_EQ(GetXmlTextAnsi(content), expected);
    // The section is the only child, so reading this one node gives the whole payload.
    EXPECT_TRUE(XmlNextSibling(content).IsEmpty());
    // Asked from the Data field, yet the absolute path reaches the parameter in the other field.
    // The name also shows that a letter outside ASCII survives the writer and the parser.
    EXPECT_EQ(GetXmlNodeText("/document/field/parameter[@name = 'Namn']", field), "HämtaBaskonton");
}

} // namespace
