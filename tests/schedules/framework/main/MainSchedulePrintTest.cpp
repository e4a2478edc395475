/*
 * Prints main schedules through a real print job and looks up the placed texts on the laid-out
 * pages, by content and by right edge. It also checks how many lines of a long row are kept
 * together, and parses the actions export with libxml2 to read its elements back. Print context
 * and fonts are shared between jobs, so the fixture resets them around the tests. A printed job is
 * kept until the next one, because column positions are worked out from it.
 */
#include "MainScheduleTestSupport.h"

#include "../../../print/PrintoutTestSupport.h"
#include "schedules/framework/XmlExportWriter.h"

#include "platform/text/CodePage.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The print tests' job harness, used here without its closing.
struct CJobPlayer : PrintoutTest
{
    // A googletest fixture is abstract until it has a test body. The empty one lets it be a plain
    // member, and the using lines open its helpers to the tests here.
    void TestBody() override {}
    using PrintoutTest::Layout;
    using PrintoutTest::X;
};

// A main schedule that records the lines it asks the print engine to keep together.
class CKeepRecorder : public CBlk000
{
public:
    // Records the request instead of passing it on, so no print job is needed.
    void KeepLines(int lines) override { kept.push_back(lines); }
    std::vector<int> kept;
};

class MainSchedulePrintTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        // Done after the base setup, so that each test starts from a fresh print context.
        ResetPrintContext();
        ResetPrintoutFonts();
    }
    void TearDown() override
    {
        ResetPrintContext();
        MainScheduleTest::TearDown();
    }

    std::vector<CPrintedPage> Print(CBlk000& s, int value)
    {
        // Kept in the fixture and not as a local, since ExpectRightAt needs the job after Print
        // has returned.
        job = std::make_unique<CPrintHandler>();
        job->AddWithHeader(&s, value);
        job->AddPrintDataRef(&s, value);
        return player.Layout(*job);
    }
    // Right edge of a text in percent of the printable width, within a twip or two.
    void ExpectRightAt(const CPrintedPage& page, const char* text, int percent)
    {
        const CPlacedText* t = page.Find(text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_NEAR(t->rect.right, player.X(*job, percent), 30) << text;
    }

    CJobPlayer player;
    std::unique_ptr<CPrintHandler> job;
};

TEST_F(MainSchedulePrintTest, BalanceColumnsFollowThePreviousYear)
{
    SetBalance(1510, 200);
    CBlk000* s = Main({110});
    s->m_scheduleNumber = "7";
    // Empty dates mean that there is no previous year. The closing column then takes the outer
    // place, at 99 percent.
    GetBokfData().m_PrevYearStart = CPDate();
    GetBokfData().m_PrevYearEnd = CPDate();
    std::vector<CPrintedPage> pages = Print(*s, 0);
    ASSERT_FALSE(pages.empty());
    ExpectRightAt(pages[0], "200,00", 99);
    ExpectRightAt(pages[0], "2013-12-31", 99);
    // Has must match a whole placed text here: "200,00" is on the page and ends with the same
    // characters.
    EXPECT_FALSE(pages[0].Has("0,00")) << "no previous-year column";
    ExpectRightAt(pages[0], "Bokslutsbilaga 7", 100);
    EXPECT_TRUE(pages[0].Has("Bokslutsdatum: 2013-12-31"));
    EXPECT_TRUE(pages[0].Has("Kundfordringar"));

    GetBokfData().m_PrevYearStart = CPDate(2012, 1, 1);
    GetBokfData().m_PrevYearEnd = CPDate(2012, 12, 31);
    pages = Print(*s, 0);
    ASSERT_FALSE(pages.empty());
    // With a previous year its column takes the outer place and the closing column moves in to 81
    // percent, amounts and date headings alike. The account has no balance from 2012, so its
    // column shows 0,00.
    ExpectRightAt(pages[0], "200,00", 81);
    ExpectRightAt(pages[0], "0,00", 99);
    ExpectRightAt(pages[0], "2013-12-31", 81);
    ExpectRightAt(pages[0], "2012-12-31", 99);
}

TEST_F(MainSchedulePrintTest, ActionsModePrintsItsHeadingsWithoutActions)
{
    SetBalance(1510, 200);
    CBlk000* s = Main({110});
    // The value 100 asks for the actions part as well, and 0 leaves it out. The part is looked for
    // on the last page, and its headings appear even though the schedule has no actions.
    std::vector<CPrintedPage> pages = Print(*s, 100);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages.back().Has("Kontroller/avstämningar i bokslutsarbetet"));
    EXPECT_TRUE(pages.back().Has("Kommentar hela balans- och resultatposten"));
    pages = Print(*s, 0);
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(pages.back().Has("Kontroller/avstämningar i bokslutsarbetet"));
}

TEST_F(MainSchedulePrintTest, LongRowsKeepPartOfTheirLinesTogether)
{
    CKeepRecorder s;
    // Pairs of row length and lines kept, where -1 stands for no request at all. Up to 10 lines
    // are kept whole; 13 and 14 keep all but five, 8 and 9; 20 lines stop at 10.
    for (auto [lines, kept] : {std::pair{0, -1}, {5, 5}, {10, 10}, {13, 8}, {14, 9}, {20, 10}}) {
        s.kept.clear();
        s.KeepLinesFor(lines);
        if (kept < 0)
            EXPECT_TRUE(s.kept.empty());
        else
            EXPECT_EQ(s.kept, std::vector<int>{kept}) << lines;
    }
}

// ---- the actions export ---------------------------------------------------------------------------

class CActionHost : public CMainHost
{
public:
    // Actions are handed out for one schedule id only. With owner at -1 no schedule matches, which
    // gives the test its case without actions.
    int CountScheduleActions(int uniqueId) override { return uniqueId == owner ? static_cast<int>(actions.size()) : 0; }
    bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out) override
    {
        if (uniqueId != owner || index < 0 || index >= static_cast<int>(actions.size()))
            return false;
        out = actions[static_cast<size_t>(index)];
        return true;
    }
    int owner = -1;
    std::vector<CScheduleAction> actions;
};

std::string Utf8(const xmlChar* text)
{
    // libxml2 may give a null pointer for a missing text, and a std::string must not be built from
    // null.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The program's own text of what libxml2 gives back.
std::string Ansi(const xmlChar* text)
{
    return std::string(Utf8ToAnsi(Utf8(text)));
}

// The texts of the elements of a name below a node, in document order.
void Collect(xmlNode* node, const char* name, std::vector<std::string>& out)
{
    // Siblings are followed by the loop and children by the recursion, which gives document order.
    // The name is compared for elements only, as text nodes have names too.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && Utf8(n->name) == name) {
            // The content is a copy owned by the caller, so it is freed once the text has been
            // converted.
            xmlChar* content = xmlNodeGetContent(n);
            out.push_back(Ansi(content));
            xmlFree(content);
        }
        Collect(n->children, name, out);
    }
}

TEST_F(MainSchedulePrintTest, ActionsExportHoldsTheScheduleItsAccountsAndActions)
{
    CActionHost actionHost;
    SetScheduleHost(&actionHost);
    SetBalance(1510, 200);
    SetBalance(1519, 20);
    CBlk000* s = Main({110}, "Kundfordringar");
    s->SetName("Kundfordringar och övrigt");
    s->SetComment("Avstämt mot reskontra, äldre fordringar nedskrivna.");

    // The host has no owner yet, so the schedule counts no actions and must write nothing,
    // although it has accounts, a name and a comment.
    CXmlExportWriter empty;
    s->ExportXml(empty);
    EXPECT_TRUE(empty.text.IsEmpty()) << "no actions: not even the accounts";

    actionHost.owner = s->GetUniqueId();
    CScheduleAction action;
    action.check = "Stäm av kundreskontran";
    action.done = true;
    action.date = CPDate(2013, 12, 31);
    action.signature = "ÅÖ";
    action.comment = "Inga avvikelser";
    actionHost.actions = {action};
    CScheduleAction open;
    // The second action has only its check text. It gives "Nej" for done, and the tests below use
    // only the first date, signature and comment because this one sets none.
    open.check = "Bedöm osäkra fordringar";
    actionHost.actions.push_back(open);

    CXmlExportWriter writer;
    // The schedule writes only its own part, so the test adds the declaration and a single root
    // element to make a document that can be parsed. The declared encoding tells the parser how to
    // read the Swedish letters; the texts come back as UTF-8 and are converted before they are
    // compared.
    writer.AppendRaw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Bilagor>\r\n");
    s->ExportXml(writer);
    writer.AppendRaw("</Bilagor>\r\n");
    // The file name is only a label for the parser; the text comes from memory, and
    // XML_PARSE_NONET forbids network access.
    xmlDoc* doc = xmlReadMemory(writer.text, writer.text.GetLength(), "export.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << writer.text;
    xmlNode* root = xmlDocGetRootElement(doc);
    auto all = [&](const char* name) {
        std::vector<std::string> out;
        Collect(root, name, out);
        return out;
    };
    EXPECT_EQ(all("Namn"), std::vector<std::string>{"Kundfordringar och övrigt"});
    // Both accounts lie within the interval 1510..1519, at its two ends, and are listed in number
    // order.
    EXPECT_EQ(all("Konto"), (std::vector<std::string>{"1510", "1519"}));
    EXPECT_EQ(all("BasKontoIntervall"), std::vector<std::string>{"1510..1519"});
    EXPECT_EQ(all("Kontroll"), (std::vector<std::string>{"Stäm av kundreskontran", "Bedöm osäkra fordringar"}));
    EXPECT_EQ(all("Klar"), (std::vector<std::string>{"Ja", "Nej"}));
    EXPECT_EQ(all("Datum").front(), "2013-12-31");
    EXPECT_EQ(all("Sign").front(), "ÅÖ");
    EXPECT_EQ(all("Anmarkning").front(), "Inga avvikelser");
    EXPECT_EQ(all("Kommentar"), std::vector<std::string>{"Avstämt mot reskontra, äldre fordringar nedskrivna."});
    xmlFreeDoc(doc);
    // actionHost is local to this test, so the fixture's host is put back before it goes out of
    // scope.
    SetScheduleHost(&mainHost);
}

} // namespace
