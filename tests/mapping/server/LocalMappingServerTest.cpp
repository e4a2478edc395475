#include "mapping/server/LocalMappingServer.h"

#include "system/XMLReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(ARDENO_FIXTURES) + "/mappingserver/";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

CString Fixture(const char* name) { return CString(ReadBytes(kFixtures + name)); }

// A request in the layout the client's writer gives it.
std::string Request(const std::string& command, const std::vector<std::pair<std::string, std::string>>& parameters,
                    const std::string& dataName = std::string(), const std::string& data = std::string())
{
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n"
                       "<field type='Kommando'>\r\n<parameter name='Namn'>"
        + command + "</parameter>\r\n";
    for (const auto& [name, value] : parameters)
        text += "<parameter name='" + name + "'>" + value + "</parameter>\r\n";
    text += "</field>\r\n";
    if (!dataName.empty())
        text += "<field type='Data'>\r\n<parameter name='" + dataName + "'><![CDATA[" + data
            + "]]></parameter>\r\n</field>\r\n";
    return text + "</document>\r\n";
}

// The parameters of a reply's Kommando field and the text of its Data field.
struct Reply
{
    bool parsed = false;
    CString status, number, text, details, data;
};

Reply ParseReply(const CString& reply)
{
    Reply result;
    CPXMLReader reader;
    reader.Init();
    result.parsed = reader.Load(reply, nullptr);
    auto parameter = [&](const char* name) {
        const CString path = CString("/document/field/parameter[@name = '") + name + "']";
        return reader.SelectNode(path) ? reader.GetNodeText() : CString("<saknas>");
    };
    result.status = parameter("Status");
    result.number = parameter("Felnr");
    result.text = parameter("Feltext");
    result.details = parameter("Feldetaljer");
    if (reader.SelectNode("/document/field[@type = 'Data']/parameter"))
        result.data = reader.GetNodeText();
    return result;
}

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LocalMappingServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMappingServerDataFolderForTesting((kFixtures + "data").c_str());
        std::string pattern = (fs::temp_directory_path() / "mappingserver-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        SetMappingServerDataFolderForTesting(CString());
        fs::remove_all(m_folder);
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

struct FixtureCase
{
    const char* request;
    const char* reply;
};

TEST_F(LocalMappingServerTest, AnswersEachCommandByteForByte)
{
    const FixtureCase cases[] = {
        {"request-baskonton.xml", "reply-baskonton.xml"},
        {"request-baskonton-lower.xml", "reply-baskonton-lower.xml"},
        {"request-kontoplan-eubas.xml", "reply-kontoplan-eubas.xml"},
        {"request-kontoplan-bas95.xml", "reply-kontoplan-bas95.xml"},
        {"request-kontoplan-ne2007.xml", "reply-kontoplan-ne2007.xml"},
        {"request-kontoplan-empty.xml", "reply-kontoplan-empty.xml"},
        {"request-kontoplan-other.xml", "reply-kontoplan-other.xml"},
        {"request-koppla.xml", "reply-koppla.xml"},
        {"request-unknown.xml", "reply-unknown.xml"},
        {"not-a-request.xml", "reply-not-a-request.xml"},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(CLocalMappingServer::Answer(Fixture(c.request)).str(), Fixture(c.reply).str());
    }
}

struct ProposalCase
{
    const char* account;
    bool bas95;
    int base; // 0: none proposed
    const char* name;
};

// The data folder's base chart holds 1500, 1510, 1910, 1930, 2440, 3000 and 6250; its two
// small statement templates have the rows 1500-1519, 1520-1599, 1900-1999 and 2440-2449, and
// 3000-3799 and 5000-6999.
TEST_F(LocalMappingServerTest, ProposesBaseAccountsByTheRule)
{
    const ProposalCase cases[] = {
        {"1510", false, 1510, "Kundfordringar"},
        {"15182", false, 1510, "Kundfordringar"},      // read as 1518: the nearest of group 151
        {"193099", false, 1930, "Företagskonto/checkkonto/affärskonto"},
        {"1509", false, 1500, "Kundfordringar"},       // group 150 before the nearer 1510
        {"1950", false, 1930, "Företagskonto/checkkonto/affärskonto"}, // group 19, the nearest
        {"1920", false, 1910, "Kassa"},                // as near as 1930: the lower one
        {"1520", false, 0, ""},                        // 1500 and 1510 are of another row
        {"3500", false, 3000, "Försäljning inom Sverige"}, // no base account of group 35
        {"6100", false, 6250, "Porto & frakt"},        // the row's, beyond group 61
        {"2441", false, 2440, "Leverantörsskulder"},
        {"2450", false, 0, ""},                        // in no row, and 2440 is in one
        {"999", false, 0, ""},
        {"-1510", false, 0, ""},
        {"9100", false, 0, ""},
        {"91001", false, 0, ""},
        {"1010", true, 1910, "Kassa"},                 // the BAS95 cash account
        {"10205", true, 1930, "Företagskonto/checkkonto/affärskonto"},
        {"1010", false, 0, ""},                        // in no row, no base account of group 10
        {"1510", true, 1510, "Kundfordringar"},        // no BaseId in BAS95: the base chart's own
        {"1610", true, 0, ""},                         // BAS95's 1690 is not in the base chart
        {"1519", true, 1510, "Kundfordringar"},        // BAS95: the main account
        {"99999999999", false, 0, ""},                 // read as the largest 32-bit number
        {" 2440", false, 2440, "Leverantörsskulder"},
    };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(std::string(c.account) + (c.bas95 ? " BAS95" : ""));
        const std::string list = std::string("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n")
            + "<Accounts chartOfAccountsType='" + (c.bas95 ? "BAS95" : "EUBAS") + "'>\r\n<Account>\r\n<Id>"
            + c.account + "</Id>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n";
        const Reply reply = ParseReply(CLocalMappingServer::Answer(Request("KopplaKonton", {}, "Konton", list).c_str()));
        ASSERT_EQ(reply.status, "OK");
        CPXMLReader data;
        data.Init();
        ASSERT_TRUE(data.Load(reply.data, nullptr));
        ASSERT_TRUE(data.SelectNode("/Accounting/Accounts/Account/Id"));
        EXPECT_EQ(data.GetNodeText(), CString(std::to_string(atoll(c.account) > 2147483647 ? 2147483647 : atoi(c.account))));
        const bool proposed = data.SelectNode("/Accounting/Accounts/Account/BaseId");
        EXPECT_EQ(proposed ? atoi(data.GetNodeText()) : 0, c.base);
        EXPECT_EQ(data.SelectNode("/Accounting/Accounts/Account/Name") ? data.GetNodeText() : CString(), c.name);
        EXPECT_FALSE(data.SelectNode("//BaseIdK"));
    }
}

TEST_F(LocalMappingServerTest, ProposesInTheListsOrderAndSkipsChildrenWithoutId)
{
    const std::string list = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts>"
                             "<Account><id>2440</id></Account><Konto><Namn>x</Namn></Konto>"
                             "<Account><ID>1510</ID></Account></Accounts></Accounting>";
    const Reply reply = ParseReply(CLocalMappingServer::Answer(Request("KopplaKonton", {}, "Konton", list).c_str()));
    ASSERT_EQ(reply.status, "OK");
    EXPECT_NE(reply.data.Find("<Id>2440</Id>\n<BaseId>2440</BaseId>"), -1);
    EXPECT_GT(reply.data.Find("<Id>1510</Id>"), reply.data.Find("<Id>2440</Id>"));
    EXPECT_EQ(reply.data.Find("<Id>0"), -1);
}

TEST_F(LocalMappingServerTest, SavedTableLoadsWithTheSameText)
{
    const std::string table = ReadBytes(kFixtures + "table.IKT");
    const std::string target = Path("Kopplingstabell_2013.IKT");
    WriteBytes(target, "gammal");
    Reply saved = ParseReply(CLocalMappingServer::Answer(
        Request("SparaKopplingstabell", {{"Filnamn", target}}, "Kopplingstabell", table).c_str()));
    EXPECT_EQ(saved.status, "OK");
    EXPECT_EQ(saved.data, "");
    // A DOM reader hands the data on with its line ends as LF alone; that text is written.
    std::string text = table;
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;)
        text.erase(at, 1);
    EXPECT_EQ(ReadBytes(target), text);
    EXPECT_EQ(ListFolder(m_folder), std::vector<std::string>{"Kopplingstabell_2013.IKT"});

    // The file layer finds the file in another letter case.
    const CString reply = CLocalMappingServer::Answer(
        Request("LaddaKopplingstabell", {{"Filnamn", Path("KOPPLINGSTABELL_2013.ikt")}}).c_str());
    const Reply loaded = ParseReply(reply);
    EXPECT_EQ(loaded.status, "OK");
    EXPECT_EQ(loaded.data.str(), text);
    EXPECT_NE(reply.Find("<field type='Data'>\r\n<parameter name='Kopplingstabell'><![CDATA[<?xml"), -1);
}

struct FailureCase
{
    const char* label;
    std::string request;
    const char* number;
    std::string text;
    std::string details;
};

TEST_F(LocalMappingServerTest, FailuresGiveTheirErrorReplies)
{
    const std::string table = ReadBytes(kFixtures + "table.IKT");
    const std::string target = Path("tabell.IKT");
    WriteBytes(target, "gammal tabell");
    const std::string missing = Path("saknas.IKT");
    const std::string other = kFixtures + "other-document.IKT";
    const std::string notXml = kFixtures + "not-xml.IKT";
    const std::string noFolder = Path("saknas/tabell.IKT");
    // No XML document holds a zero byte: a table with one after it is another file.
    const std::string zeroAfter = Path("noll.IKT");
    WriteBytes(zeroAfter, table + std::string(1, '\0') + "0");
    const FailureCase cases[] = {
        {"missing file", Request("LaddaKopplingstabell", {{"Filnamn", missing}}), "2",
         "Filen '" + missing + "' finns inte.", ""},
        {"folder as file", Request("LaddaKopplingstabell", {{"Filnamn", m_folder}}), "2",
         "Filen '" + m_folder + "' finns inte.", ""},
        {"no file name", Request("LaddaKopplingstabell", {}), "2", "Filen '' finns inte.", ""},
        {"another document", Request("LaddaKopplingstabell", {{"Filnamn", other}}), "3",
         "Filen '" + other + "' är ingen kopplingstabell.", ""},
        {"not XML", Request("LaddaKopplingstabell", {{"Filnamn", notXml}}), "3",
         "Filen '" + notXml + "' är ingen kopplingstabell.", ""},
        {"zero byte after the table", Request("LaddaKopplingstabell", {{"Filnamn", zeroAfter}}), "3",
         "Filen '" + zeroAfter + "' är ingen kopplingstabell.", ""},
        {"data no table", Request("SparaKopplingstabell", {{"Filnamn", target}}, "Kopplingstabell", "<Accounting/>"),
         "3", "Filen '" + target + "' är ingen kopplingstabell.", ""},
        {"no data", Request("SparaKopplingstabell", {{"Filnamn", target}}), "3",
         "Filen '" + target + "' är ingen kopplingstabell.", ""},
        {"missing folder", Request("SparaKopplingstabell", {{"Filnamn", noFolder}}, "Kopplingstabell", table), "4",
         "Kopplingstabellen kunde inte sparas i '" + noFolder + "'.", "Det går inte att hitta sökvägen."},
        {"unknown command", Request("SkrivUt", {}), "1", "Okänt kommando 'SkrivUt'.", ""},
        {"no command", Request("", {}), "1", "Okänt kommando ''.", ""},
        // A request that is no document at all is not an unknown command.
        {"not a document", "<document><field", "7", "Begäran kunde inte läsas.", ""},
        {"empty request", "", "7", "Begäran kunde inte läsas.", ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Reply reply = ParseReply(CLocalMappingServer::Answer(c.request.c_str()));
        ASSERT_TRUE(reply.parsed);
        EXPECT_EQ(reply.status, "FEL");
        EXPECT_EQ(reply.number, c.number);
        EXPECT_EQ(reply.text.str(), c.text);
        EXPECT_EQ(reply.details.str(), c.details);
        EXPECT_EQ(reply.data, "");
    }
    EXPECT_EQ(ReadBytes(target), "gammal tabell");
    EXPECT_EQ(ListFolder(m_folder), (std::vector<std::string>{"noll.IKT", "tabell.IKT"}));
}

TEST_F(LocalMappingServerTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string table = ReadBytes(kFixtures + "table.IKT");
    struct Blocked
    {
        const char* label;
        const char* target;
        const char* blocker; // a folder where the save needs a name
    } cases[] = {
        {"temporary name taken", "tabell.IKT", "tabell.IKT.tmp"},
        {"folder as target", "mapp.IKT", nullptr},
    };
    WriteBytes(Path("tabell.IKT"), "gammal tabell");
    fs::create_directory(Path("tabell.IKT.tmp"));
    fs::create_directory(Path("mapp.IKT"));
    for (const Blocked& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string target = Path(c.target);
        const Reply reply = ParseReply(CLocalMappingServer::Answer(
            Request("SparaKopplingstabell", {{"Filnamn", target}}, "Kopplingstabell", table).c_str()));
        EXPECT_EQ(reply.status, "FEL");
        EXPECT_EQ(reply.number, "4");
        EXPECT_EQ(reply.text.str(), "Kopplingstabellen kunde inte sparas i '" + target + "'.");
        EXPECT_EQ(reply.details, "Åtkomst nekad.");
    }
    EXPECT_EQ(ReadBytes(Path("tabell.IKT")), "gammal tabell");
    EXPECT_TRUE(fs::is_empty(Path("tabell.IKT.tmp")));
    EXPECT_TRUE(fs::is_empty(Path("mapp.IKT")));
    EXPECT_EQ(ListFolder(m_folder), (std::vector<std::string>{"mapp.IKT", "tabell.IKT", "tabell.IKT.tmp"}));
}

TEST_F(LocalMappingServerTest, UnreadableDataFilesGiveTheDataFileError)
{
    struct DataCase
    {
        const char* folder;
        const char* request;
        const char* file;
    } cases[] = {
        {"broken", "request-baskonton.xml", "baskontoplan.xml"},      // no chart document
        {"broken", "request-kontoplan-eubas.xml", "kontoplan_eubas.xml"}, // missing
        {"broken", "request-koppla.xml", "baskontoplan.xml"},
        {"saknas", "request-kontoplan-ne2007.xml", "kontoplan_ne2007.xml"},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.request);
        const std::string folder = kFixtures + c.folder;
        SetMappingServerDataFolderForTesting(folder.c_str());
        const Reply reply = ParseReply(CLocalMappingServer::Answer(Fixture(c.request)));
        EXPECT_EQ(reply.status, "FEL");
        EXPECT_EQ(reply.number, "5");
        EXPECT_EQ(reply.text, "Programmets baskontoplan kunde inte läsas.");
        EXPECT_EQ(reply.details.str(), folder + "/" + c.file);
    }
}

TEST_F(LocalMappingServerTest, DataFilesAreReadOnce)
{
    const std::string folder = m_folder + "/data";
    fs::copy(kFixtures + "data", folder);
    SetMappingServerDataFolderForTesting(folder.c_str());
    const CString first = CLocalMappingServer::Answer(Fixture("request-baskonton.xml"));
    fs::remove(folder + "/baskontoplan.xml");
    EXPECT_EQ(CLocalMappingServer::Answer(Fixture("request-baskonton.xml")), first);
    EXPECT_EQ(ParseReply(CLocalMappingServer::Answer(Fixture("request-koppla.xml"))).status, "OK");
}

} // namespace

namespace {

TEST_F(LocalMappingServerTest, AnswersThroughTheComponentRegistry)
{
    RegisterMappingServer();
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("QELMBokf", clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_MappingServer);

    IUnknown* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_MappingServer, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    EXPECT_EQ(OleRun(object), S_OK);
    void* other = &other;
    EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    IMappingServer* server = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IMappingServer, reinterpret_cast<void**>(&server)), S_OK);
    EXPECT_EQ(object->Release(), 1u);

    // The request after the round trip through a BSTR, byte for byte.
    BSTR request = AnsiToBstr(Fixture("request-koppla.xml"));
    BSTR reply = nullptr;
    EXPECT_EQ(server->RunCommand(request, &reply), S_OK);
    EXPECT_EQ(BstrToAnsi(reply).str(), Fixture("reply-koppla.xml").str());
    EXPECT_EQ(server->RunCommand(request, nullptr), E_POINTER);
    SysFreeString(reply);
    SysFreeString(request);
    EXPECT_EQ(server->Release(), 0u);

    // Aggregation is refused.
    IUnknown* outer = reinterpret_cast<IUnknown*>(&clsid);
    object = nullptr;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_MappingServer, outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                        reinterpret_cast<void**>(&object))));
    EXPECT_EQ(object, nullptr);
}

} // namespace
