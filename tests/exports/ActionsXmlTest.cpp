// The action lists as XML for the audit product: the general and annual-report lists with their
// notes, and the main schedules' actions in tree order; both files parsed with libxml2.

#include "exports/ActionsXml.h"
#include "exports/ExportFolders.h"

#include "ExportTestSupport.h"
#include "company/actions/ActionLists.h"
#include "company/actions/AtgardHanterare.h"
#include "company/actions/AtgardPost.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

namespace {

// The text of every node the path finds, joined by "|"; "!" when the text does not parse.
std::string Texts(const std::string& bytes, const char* path)
{
    // The length is passed, so the bytes need no terminator. No encoding is given either, so the
    // XML declaration decides it. libxml2 hands all text back as UTF-8, which is why the tests
    // compare results with AnsiToUtf8 of their literals.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "a.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return "!";
    std::string out;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
    // An expression that cannot be evaluated gives a null result, and one that finds no node may
    // give a null node set. Both end as an empty string.
    for (int i = 0; found && found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
        xmlChar* text = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
        // The bar goes before each node but the first, so an empty node still shows: two nodes of
        // which the second is empty give "2014-02-10|".
        out += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        xmlFree(text);
    }
    // The node set points into the document, so the document is freed last.
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return out;
}

// The main schedule asks the host for its actions: two for the schedule the test names.
class CActionHost : public CMainHost
{
public:
    // The count must agree with GetScheduleAction, which fills in an action for the same id only.
    int CountScheduleActions(int uniqueId) override { return uniqueId == withActions ? 2 : 0; }
    bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out) override
    {
        if (uniqueId != withActions)
            return false;
        // Index 0 is a finished action with a date. Index 1 is unfinished and leaves out.date as
        // the caller passed it.
        out.check = index == 0 ? "Stäm av kundreskontran" : "Bedöm osäkra fordringar";
        out.done = index == 0;
        if (index == 0)
            out.date = CPDate(2014, 2, 10);
        out.signature = "AB";
        return true;
    }
    int withActions = -1;
};

class ActionsXmlTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // From here main schedules get their actions from m_actions, so a test picks the schedule
        // by setting withActions.
        SetScheduleHost(&m_actions);
        // Both lists are reached through global accessors and outlive a test. They are emptied
        // here and again in TearDown, so posts neither come in from nor leak into other tests.
        GetGeneralActions().ClearPosts();
        GetAnnualReportActions().ClearPosts();
    }
    void TearDown() override
    {
        GetGeneralActions().ClearPosts();
        GetAnnualReportActions().ClearPosts();
        ExportTest::TearDown();
    }
    // Appends one post and hands its ownership to the list. The comment text holds an apostrophe
    // and an ampersand, so the written XML parses only if the ampersand is escaped.
    static void Add(CStandardAtgardHanterare& list, const char* text, bool done, const CPDate& date)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Kontroll = text;
        post->Klar.SetValue(done ? 1 : 0);
        // An invalid date, as from CPDate(), leaves Datum as the new post has it.
        if (date.IsValid())
            post->Datum = date;
        post->Signatur = "AB";
        post->Kommentar = "Kund's & Co";
        post->HanvisningFgAr = "Pärm 2";
        list.AddPost(std::move(post));
    }
    // Writes both files on each call and returns the bytes of the one named. The name is appended
    // directly, so the work folder must end with a separator. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    std::string Written(const char* name)
    {
        const CString folder = GetExportWorkFolder();
        EXPECT_TRUE(WriteGeneralActionsXmlFileTo(folder));
        EXPECT_TRUE(WriteScheduleActionsXmlFileTo(folder));
        return ReadWholeFile(std::string(folder) + name);
    }

    CActionHost m_actions;
};

TEST_F(ActionsXmlTest, EmptyListsStillGiveBothSectionsWithTheirNotes)
{
    GetBokfData().m_ClosingNote1 = "Allmänt";
    const std::string xml = Written("ARD_Atgarder.xml");
    // Compared as raw bytes, which pins the declaration, the line breaks and the empty Kommentar
    // element. The parsed check after it shows that the declared encoding fits the bytes.
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Atgarder><GenerellaAtgarder>\r\n"
                   "<Kommentar>Allmänt</Kommentar>\r\n</GenerellaAtgarder>\r\n<AtgarderArsredovisning>\r\n"
                   "<Kommentar></Kommentar>\r\n</AtgarderArsredovisning>\r\n</Atgarder>");
    EXPECT_EQ(Texts(xml, "/Atgarder/GenerellaAtgarder/Kommentar"), AnsiToUtf8("Allmänt"));
    // No main schedule with actions: an empty Bilagor element.
    Main({110});
    EXPECT_EQ(Written("ARD_ATG.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Bilagor></Bilagor>");
}

TEST_F(ActionsXmlTest, EveryActionWithItsFieldsInOrderAndADateOnlyWhenDone)
{
    Add(GetGeneralActions(), "Avtal och uppdrag", true, CPDate(2014, 2, 12));
    Add(GetGeneralActions(), "Ingående balanser", false, CPDate());
    Add(GetAnnualReportActions(), "Noter – kontroll", false, CPDate());
    const std::string xml = Written("ARD_Atgarder.xml");
    // Eight child elements in file order. The fifth and the eighth are empty, being fields that
    // Add does not fill.
    EXPECT_EQ(Texts(xml, "/Atgarder/GenerellaAtgarder/Atgard[1]/*"),
              AnsiToUtf8("Avtal och uppdrag|Ja|2014-02-12|AB||Kund's & Co|Pärm 2|"));
    EXPECT_EQ(Texts(xml, "/Atgarder/GenerellaAtgarder/Atgard[2]/Datum"), "");
    EXPECT_EQ(Texts(xml, "/Atgarder/GenerellaAtgarder/Atgard[2]/Klar"), "Nej");
    // The dash of the code page reads back as itself.
    EXPECT_EQ(Texts(xml, "/Atgarder/AtgarderArsredovisning/Atgard/Kontroll"), AnsiToUtf8("Noter – kontroll"));

    CBlk000* first = Main({110}, "Kundfordringar");
    Main({110}, "Likvida medel");
    // The id exists only once the schedule is created. The second schedule counts zero actions and
    // so gets no Bilaga element, which leaves a single Namn.
    m_actions.withActions = first->GetUniqueId();
    const std::string schedules = Written("ARD_ATG.xml");
    EXPECT_EQ(Texts(schedules, "/Bilagor/Bilaga/Namn"), "Kundfordringar");
    EXPECT_EQ(Texts(schedules, "/Bilagor/Bilaga/Atgard/Kontroll"),
              AnsiToUtf8("Stäm av kundreskontran|Bedöm osäkra fordringar"));
    // Two Datum elements: the date of the finished action and an empty one for the other.
    EXPECT_EQ(Texts(schedules, "/Bilagor/Bilaga/Atgard/Datum"), "2014-02-10|");
}

} // namespace
