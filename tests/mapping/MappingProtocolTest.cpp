#include "FakeMappingServer.h"

#include "mapping/KopplingsTabell.h"

#include <gtest/gtest.h>

namespace {

using MappingProtocol = MappingServerTest;

const char kBadReply[] = "-1\tFelaktigt svar från QELMBokf";

std::string Bytes(const CString& text) { return std::string(text.GetString(), static_cast<size_t>(text.GetLength())); }

// ---- requests byte for byte ---------------------------------------------------------------------

TEST_F(MappingProtocol, StoreCommandsSendTheirRequestsByteForByte)
{
    m_server.replies.clear();
    CKopplingsTabell store(false); // "HämtaBaskonton", then "HämtaKontoplan" with "EUBAS"
    ASSERT_EQ(m_server.requests.size(), 2u);
    EXPECT_EQ(Bytes(m_server.requests[0]), ReadFixture("request-hamtabaskonton.xml"));
    EXPECT_EQ(Bytes(m_server.requests[1]), ReadFixture("request-hamtakontoplan-eubas.xml"));
    EXPECT_EQ(m_server.live, 0); // every server object released

    GetBokfData().m_ChartType = 0;
    store.LoadKontoplan();
    EXPECT_EQ(Bytes(m_server.requests.back()), ReadFixture("request-hamtakontoplan-empty.xml"));

    const std::vector<int> accounts{1510, 301011};
    GetBokfData().m_ChartType = 2;
    store.LoadKopplaKonto(&accounts);
    EXPECT_EQ(Bytes(m_server.requests.back()), ReadFixture("request-kopplakonton-eubas.xml"));
    store.SetRequestBas95(true);
    store.LoadKopplaKonto(&accounts);
    EXPECT_EQ(Bytes(m_server.requests.back()), ReadFixture("request-kopplakonton-bas95.xml"));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(MappingProtocol, LoadIKTSendsThePathEscaped)
{
    CString text;
    EXPECT_TRUE(CKopplingsTabell::LoadIKT("C:\\Data\\Björk & Söner's\\Kopplingstabell_20130101-20131231.IKT", text));
    ASSERT_EQ(m_server.requests.size(), 1u);
    EXPECT_EQ(Bytes(m_server.requests[0]), ReadFixture("request-laddakopplingstabell.xml"));
}

TEST_F(MappingProtocol, SaveIKTBuildsTheFileNameByMode)
{
    const std::string table = ReadFixture("table-small.xml");
    struct Case
    {
        bool companyEdition;
        const char* folder;
        const char* fixture;
    } cases[] = {
        {true, "C:\\Gemensamma filer", "request-sparakopplingstabell-company.xml"},
        {false, "C:\\Gemensamma filer", "request-sparakopplingstabell-period.xml"},
        {false, "C:\\Gemensamma filer\\", "request-sparakopplingstabell-period.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        m_host.m_companyEdition = c.companyEdition;
        EXPECT_TRUE(CKopplingsTabell::SaveIKT(c.folder, "556677-8899", "20130101-20131231", CString(table)));
        EXPECT_EQ(Bytes(m_server.requests.back()), ReadFixture(c.fixture));
    }
}

TEST_F(MappingProtocol, SaveIKTWithAnEmptyFolderNamesTheBareFile)
{
    EXPECT_TRUE(CKopplingsTabell::SaveIKT("", "1", "2013", "<Accounting/>"));
    EXPECT_NE(Bytes(m_server.requests.back()).find("<parameter name='Filnamn'>Kopplingstabell_2013.IKT</parameter>\r\n"),
              std::string::npos);
}

// ---- the reply check ----------------------------------------------------------------------------

TEST_F(MappingProtocol, CheckIKTStatusOverReplies)
{
    const char* head = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'><field type='Kommando'>";
    struct Case
    {
        const char* name;
        CString reply;
        bool accepted;
        CString text;
    } cases[] = {
        {"echo in other case", CString(head) + "<parameter name='Namn'>hÄMTAbaskonton</parameter><parameter name='Status'>OK</parameter></field></document>", true, ""},
        {"status in lower case", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter><parameter name='Status'>ok</parameter></field></document>", true, ""},
        {"no echo", CString(head) + "<parameter name='Status'>OK</parameter></field></document>", false, kBadReply},
        {"wrong echo", CString(head) + "<parameter name='Namn'>HämtaKontoplan</parameter><parameter name='Status'>OK</parameter></field></document>", false, kBadReply},
        {"no status", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter></field></document>", false, kBadReply},
        {"does not parse", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter>", false, kBadReply},
        {"empty", "", false, kBadReply},
        {"failure in full", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter><parameter name='Status'>FEL</parameter><parameter name='Felnr'>7</parameter><parameter name='Feltext'>Filen finns inte.</parameter><parameter name='Feldetaljer'>C:\\x.IKT</parameter></field></document>", false, "7\tFilen finns inte.\tC:\\x.IKT"},
        {"failure with a text only", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter><parameter name='Status'>FEL</parameter><parameter name='Feltext'>Trasig</parameter></field></document>", false, "-1\tTrasig\t"},
        {"data in CDATA", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter><parameter name='Status'>OK</parameter></field><field type='Data'><parameter name='Data'><![CDATA[<a>&amp;</a>]]></parameter></field></document>", true, "<a>&amp;</a>"},
        {"data field without a parameter", CString(head) + "<parameter name='Namn'>HämtaBaskonton</parameter><parameter name='Status'>OK</parameter></field><field type='Data'></field></document>", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString text;
        EXPECT_EQ(CKopplingsTabell::CheckIKTStatus("HämtaBaskonton", c.reply, text), c.accepted);
        EXPECT_EQ(Bytes(text), Bytes(c.text));
    }
    EXPECT_TRUE(m_boxes.Shown().empty()); // the check itself shows nothing
}

TEST_F(MappingProtocol, AReplyLaidOutByTheWriterGivesItsData)
{
    const CString data = "<?xml version=\"1.0\"?><Accounting>\r\n<Accounts/>\r\n</Accounting>\r\n";
    const CString reply = Reply("HämtaKontoplan", "OK", &data);
    ASSERT_NE(reply.Find("<field type='Data'>\r\n"), -1);
    CString text;
    EXPECT_TRUE(CKopplingsTabell::CheckIKTStatus("HämtaKontoplan", reply, text));
    // The parser hands line ends on as line feeds.
    EXPECT_EQ(Bytes(text), "<?xml version=\"1.0\"?><Accounting>\n<Accounts/>\n</Accounting>\n");

    // A text holding the section end marker is split by the writer and joined by the check.
    const CString marked = "<a><![CDATA[x]]></a><b>]]&gt;</b>";
    ASSERT_TRUE(CKopplingsTabell::CheckIKTStatus("HämtaKontoplan", Reply("HämtaKontoplan", "OK", &marked), text));
    EXPECT_EQ(Bytes(text), Bytes(marked));
}

TEST_F(MappingProtocol, CheckIKTStatusTracesItsSteps)
{
    CString text;
    CKopplingsTabell::CheckIKTStatus("KopplaKonton", Reply("KopplaKonton", "FEL"), text);
    const std::string log = TraceText();
    for (const char* line : {"CheckIKTStatus DOM skapad ok", "CheckIKTStatus /document/field/parameter[@name = 'Namn'] ok",
                             "CheckIKTStatus /document/field/parameter[@name = 'Status'] ok",
                             "CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("_T(\"OK\")) ok"), std::string::npos);
}

// ---- failures as the user sees them -------------------------------------------------------------

TEST_F(MappingProtocol, AFailureReplyShowsTextAndDetailsAndTracesLabelAndStatus)
{
    SetReply("LaddaKopplingstabell",
             "<document><field><parameter name='Namn'>LaddaKopplingstabell</parameter><parameter name='Status'>FEL</parameter>"
             "<parameter name='Felnr'>7</parameter><parameter name='Feltext'>Filen 'x' finns inte.</parameter>"
             "<parameter name='Feldetaljer'>Sökvägen saknas</parameter></field></document>");
    CString text;
    EXPECT_FALSE(CKopplingsTabell::LoadIKT("x", text));
    EXPECT_EQ(Bytes(text), "7\tFilen 'x' finns inte.\tSökvägen saknas");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const MessageBoxRequest& box = m_boxes.Shown()[0];
    EXPECT_EQ(Bytes(box.text), "Filen 'x' finns inte.\n(Sökvägen saknas)");
    ASSERT_EQ(box.labels.size(), 1u);
    EXPECT_EQ(Bytes(box.labels[0]), "OK");
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.escapeAnswer, -1);
    const std::string log = TraceText();
    const size_t label = log.find("::LoadIKT");
    ASSERT_NE(label, std::string::npos);
    EXPECT_NE(log.find("Status: 7\tFilen 'x' finns inte.\tSökvägen saknas", label), std::string::npos);
}

TEST_F(MappingProtocol, AnUnreadableReplyShowsTheFallback)
{
    SetReply("HämtaBaskonton", "inget svar");
    CKopplingsTabell store(true);
    EXPECT_FALSE(store.LoadBaseAccounts());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(Bytes(m_boxes.Shown()[0].text), "Felaktigt svar från QELMBokf\n()");
    EXPECT_NE(TraceText().find("::LoadBaseAccounts"), std::string::npos);
}

TEST_F(MappingProtocol, AFailureWithoutErrorFieldsShowsAnEmptyLineAndParentheses)
{
    SetReply("LaddaKopplingstabell",
             "<document><field><parameter name='Namn'>LaddaKopplingstabell</parameter>"
             "<parameter name='Status'>FEL</parameter></field></document>");
    CString text;
    EXPECT_FALSE(CKopplingsTabell::LoadIKT("x", text));
    EXPECT_EQ(Bytes(text), "-1\t\t");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(Bytes(m_boxes.Shown()[0].text), "\n()");
}

TEST_F(MappingProtocol, AFailingCallShowsNothing)
{
    m_server.runResult = E_FAIL;
    CString text;
    EXPECT_FALSE(CKopplingsTabell::LoadIKT("x", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(m_server.requests.size(), 1u);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(m_server.live, 0);
}

TEST_F(MappingProtocol, BindingFailuresShowTheComWarning)
{
    struct Case
    {
        const char* name;
        bool registered;
        bool withInterface;
        const char* shown;
    } cases[] = {
        {"not registered", false, true, "80040154: Klassen är inte registrerad."},
        {"without the interface", true, false, "80004003: Ogiltig pekare."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceComRegistrationForTesting(CLSID_MappingServer, c.registered ? &m_factory : nullptr);
        m_server.withInterface = c.withInterface;
        const size_t before = m_boxes.Shown().size();
        EXPECT_FALSE(CKopplingsTabell::SaveIKT("C:\\", "1", "2", "<Accounting/>"));
        ASSERT_EQ(m_boxes.Shown().size(), before + 1);
        EXPECT_EQ(Bytes(m_boxes.Shown().back().text), c.shown);
        EXPECT_EQ(m_boxes.Shown().back().labels.size(), 1u);
        EXPECT_EQ(m_server.live, 0);
    }
    EXPECT_TRUE(m_server.requests.empty());
}

} // namespace
