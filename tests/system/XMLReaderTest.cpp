/*
 * Exercises CPXMLReader and the free node helpers on small documents, some written to a temporary
 * folder for LoadFile, others handed to Load as text. The reader keeps a current node: SelectNode,
 * FirstChild and NextSibling move it, and GetNodeName, GetNodeText and GetAttribute answer for it.
 * SelectNodeFrom and the free helpers return nodes instead and leave the current one alone. The
 * fixture's scripted message boxes record what the reader shows, so that a failure reported to the
 * user can be told from a silent one.
 */
#include "system/XMLReader.h"

#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// googletest builds a new fixture object for each test, so neither files nor recorded boxes carry
// over from one test to the next.
class XMLReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/xmlreader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Put(const char* name, const std::string& bytes) const
    {
        const std::string path = m_dir + "/" + name;
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before its path is handed out for reading. Binary mode keeps the line ends and high
        // bytes as given. A second call with the same name replaces the file, which the entity
        // test relies on for doc.xml.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string m_dir;
    CScriptedMessageBoxes m_boxes;
};

// The declaration names ISO-8859-1, where byte 0x80 is a control character, while cp1252 has the
// euro sign there; the walk below expects 0x80 back. The comment ahead of the first Post and the
// childless Tom are there for the walkers.
const char kList[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
    "<Lista version=\"2\">\r\n"
    "<!-- sparad lista -->\r\n"
    "<Post nr=\"1\"><Namn>Kassa</Namn><Belopp>12.50</Belopp></Post>\r\n"
    "<Post nr=\"2\"><Namn>Bank \x80</Namn></Post>\r\n"
    "<Tom/>\r\n"
    "</Lista>\r\n";

} // namespace

TEST_F(XMLReaderTest, CursorWalk)
{
    CPXMLReader reader;
    ASSERT_TRUE(reader.LoadFile(Put("lista.xml", kList).c_str()));

    ASSERT_TRUE(reader.SelectNode("/Lista/Post[@nr='2']/Namn"));
    EXPECT_EQ(reader.GetNodeName(), "Namn");
    EXPECT_EQ(reader.GetNodeText(), "Bank \x80"); // the euro sign of the file's cp1252 bytes

    // Both Post elements match; nr being 1 shows that the first in document order becomes current.
    ASSERT_TRUE(reader.SelectNode("/Lista/Post"));
    EXPECT_EQ(reader.GetAttribute("nr"), "1");
    EXPECT_EQ(reader.GetAttribute("saknas"), "");
    // An element's text is that of its descendants joined without a separator, here Kassa and
    // 12.50.
    EXPECT_EQ(reader.GetNodeText(), "Kassa12.50");
    // The child is returned and also becomes the current node, so the name read next is the
    // child's.
    const CPXMLNode name = reader.FirstChild();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(reader.GetNodeName(), "Namn");
    const CPXMLNode amount = reader.NextSibling(name);
    EXPECT_EQ(reader.GetNodeText(), "12.50");
    EXPECT_TRUE(reader.NextSibling(amount).IsEmpty()); // no further sibling: current stays
    EXPECT_EQ(reader.GetNodeName(), "Belopp");

    // NextSibling follows the node passed in, wherever the cursor is.
    ASSERT_TRUE(reader.SelectNode("/Lista/Tom"));
    // The node passed in is the Namn of the first Post, so the step leads to Belopp although the
    // cursor was on Tom.
    reader.NextSibling(name);
    EXPECT_EQ(reader.GetNodeName(), "Belopp");

    ASSERT_TRUE(reader.SelectNode("/Lista/Tom"));
    EXPECT_TRUE(reader.FirstChild().IsEmpty()); // no children: the current node stays
    EXPECT_EQ(reader.GetNodeName(), "Tom");

    // Unlike FirstChild and NextSibling, a SelectNode that finds nothing gives up the current
    // node, and the getters then answer with empty text.
    EXPECT_FALSE(reader.SelectNode("/Lista/Saknas"));
    EXPECT_EQ(reader.GetNodeText(), "");
    EXPECT_EQ(reader.GetNodeName(), "");

    // Line breaks between elements are no nodes; the walkers pass over the comment.
    ASSERT_TRUE(reader.SelectNode("/Lista"));
    // FirstChild itself stops at comments; only the two NonComment helpers used below skip them.
    const CPXMLNode comment = reader.FirstChild();
    EXPECT_EQ(reader.GetNodeName(), "#comment");
    const CPXMLNode post = NextNonCommentSibling(comment);
    EXPECT_EQ(GetXmlTextAnsi(post), "Kassa12.50");
    EXPECT_EQ(GetXmlTextAnsi(FirstNonCommentChild(post)), "Kassa");
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(XMLReaderTest, NamespacesAndNil)
{
    CPXMLReader reader;
    // XPath has no way to name a default namespace without a prefix, so CollectNamespaces gives it
    // the prefix dns and keeps the declared prefixes. That is why the unprefixed r and w are
    // selected as dns:r and dns:w, but v as a:v.
    const CString text = "<r xmlns=\"urn:x\" xmlns:a=\"urn:y\"><a:v>1</a:v><w>2</w>"
                         "<n xsi:nil=\"true\"/><m xsi:nil=\"true\" /></r>";
    EXPECT_EQ(reader.CollectNamespaces(text), "xmlns:dns=\"urn:x\" xmlns:a=\"urn:y\"");
    // The nil attributes' prefix is declared nowhere: only the normalisation lets it parse.
    ASSERT_TRUE(reader.Load(text, ""));
    ASSERT_TRUE(reader.SelectNode("/dns:r/a:v"));
    EXPECT_EQ(reader.GetNodeText(), "1");
    ASSERT_TRUE(reader.SelectNode("/dns:r/dns:w"));
    EXPECT_EQ(reader.GetNodeText(), "2");
    ASSERT_TRUE(reader.SelectNode("/dns:r/dns:m"));
    // The source says true, yet the attribute reads as empty after the load, so nil elements
    // cannot be recognised by it.
    EXPECT_EQ(reader.GetAttribute("xsi:nil"), "");

    ASSERT_TRUE(reader.Load("<r><v>Å</v></r>", nullptr)); // the program's cp1252 text
    ASSERT_TRUE(reader.SelectNode("/r/v"));
    EXPECT_EQ(reader.GetNodeText(), "Å");
    // A failed load also gives up the document loaded before it: /r/v was found a moment ago, and
    // now not even /r is.
    EXPECT_FALSE(reader.Load("<r><v></r>", nullptr));
    EXPECT_FALSE(reader.SelectNode("/r"));
}

// A document from outside cannot make the reader load anything else or blow up its text: a
// document that declares entities is refused before any query, one without them loads.
TEST_F(XMLReaderTest, DocumentsDeclaringEntitiesAreRefused)
{
    // Both targets exist, so an external entity that did get through would bring in HEMLIGT
    // instead of failing for want of a file.
    const std::string secret = Put("hemlig.txt", "HEMLIGT");
    const std::string dtd = Put("ext.dtd", "<!ENTITY y \"HEMLIGT\">");
    std::string laughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    // Ten entities, a to j. The first is ten characters and each later one refers ten times to the
    // one before it: b stands for 100 characters, c for 1,000 and j for 10,000,000,000, all from
    // less than 1 KB of text.
    for (char c = 'b'; c <= 'j'; ++c) {
        laughs += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += std::string("&") + static_cast<char>(c - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n<r>&j;</r>\n";
    // 180 KB: one entity of 100 KB referenced 20,000 times, which an XPath string function
    // would expand into 2 GB.
    std::string wide = "<!DOCTYPE r [<!ENTITY e \"" + std::string(100000, 'x') + "\">]>\n<r>";
    for (int i = 0; i < 20000; ++i)
        wide += "<a>&e;</a>";
    wide += "</r>\n";
    // A declared entity is enough for a refusal, even one that the body never refers to, as in the
    // rows for the internal parameter entity and the unparsed entity. A document type alone,
    // element declarations and the mere name of an external subset do not count.
    const struct Case
    {
        const char* what;
        std::string body; // after the XML declaration
        // The row with the external subset loads although its body refers to y: ext.dtd is not
        // read, the reference adds no text, and the node reads ab as in the other loaded rows.
        bool loads;
    } cases[] = {
        {"external general entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]>\n<r>a&x;b</r>\n", false},
        {"internal general entity", "<!DOCTYPE r [<!ENTITY x \"text\">]>\n<r>a&x;b</r>\n", false},
        {"parameter entity", "<!DOCTYPE r [<!ENTITY % p \"<!ELEMENT r ANY>\">]>\n<r>ab</r>\n", false},
        {"external parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]>\n<r>ab</r>\n", false},
        {"unparsed entity", "<!DOCTYPE r [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]>\n<r>ab</r>\n", false},
        {"nested entities", laughs, false},
        {"one wide entity referenced often", wide, false},
        {"plain document type", "<!DOCTYPE r>\n<r>ab</r>\n", true},
        {"element declarations only", "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]>\n<r>ab</r>\n", true},
        {"external subset, never read", "<!DOCTYPE r SYSTEM \"" + dtd + "\">\n<r>a&y;b</r>\n", true},
        {"no document type", "<r>ab</r>\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = "<?xml version=\"1.0\"?>\n" + c.body;
        CPXMLReader fromFile;
        CPXMLReader fromText;
        // The same document goes in by file and by text through separate readers, so both ways
        // must come to the same decision.
        ASSERT_EQ(fromFile.LoadFile(Put("doc.xml", document).c_str()), c.loads);
        ASSERT_EQ(fromText.Load(CString(document), nullptr), c.loads);
        for (CPXMLReader* reader : {&fromFile, &fromText}) {
            // False is right for both outcomes: a refused document leaves nothing to query, and
            // the text of the loaded ones is ab, without an x.
            EXPECT_EQ(reader->SelectNode("//*[contains(.,'x')]"), false);
            if (c.loads) {
                ASSERT_TRUE(reader->SelectNode("/r"));
                EXPECT_EQ(reader->GetNodeText(), "ab");
            }
        }
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(XMLReaderTest, FailuresAnswerFalse)
{
    CPXMLReader reader;
    EXPECT_FALSE(reader.LoadFile((m_dir + "/saknas.xml").c_str()));
    EXPECT_FALSE(reader.LoadFile(Put("trasig.xml", "<a><b></a>").c_str()));
    // The failed loads have left no document, so a query answers false and a step to a child gives
    // an empty node.
    EXPECT_FALSE(reader.SelectNode("/a"));
    EXPECT_TRUE(reader.FirstChild().IsEmpty());

    ASSERT_TRUE(reader.Load("<a/>", nullptr));
    EXPECT_FALSE(reader.SelectNode("/a[")); // a broken expression is shown, not thrown
    // A total of one box also shows that the missing file, the damaged file and the queries
    // without a document were answered without any.
    EXPECT_EQ(m_boxes.Shown().size(), 1u);

    CString message;
    // Without an exception to describe, the caller still gets a sentence to show and not an empty
    // string.
    GetExceptionMessage(message, nullptr);
    EXPECT_EQ(message, "Det gick inte att hämta något felmeddelande från XML-parsern.");
}

TEST_F(XMLReaderTest, QuietModeShowsNothingAndLogsNothing)
{
    // The next line opens the log anew, at the path asked for here.
    ResetTraceLogForTesting();
    const std::filesystem::path log = GetTraceLogPath().GetString();
    // The overload with an error_code does not throw, so a log that does not exist simply counts
    // as size 0.
    auto logSize = [&log] {
        std::error_code error;
        const auto size = std::filesystem::file_size(log, error);
        return error ? std::uintmax_t(0) : size;
    };
    // Written ahead of the first measurement, so that whatever opening the log adds is not counted
    // against the quiet reader.
    TraceLog("före tyst läsning");
    const std::uintmax_t before = logSize();

    CPXMLReader reader;
    // Has to be set before the first Load, because a refused document already writes to the log,
    // as the loud reader shows below.
    reader.quiet = true;
    EXPECT_FALSE(reader.Load("<!DOCTYPE r [<!ENTITY x \"text\">]>\n<r>&x;</r>", nullptr));
    ASSERT_TRUE(reader.Load("<r><a><b>1</b></a></r>", nullptr));
    EXPECT_FALSE(reader.SelectNode("/r["));
    // An empty start node means the reader's own document, so the broken expression really is
    // evaluated here.
    EXPECT_TRUE(reader.SelectNodeFrom(CPXMLNode(), "/r[").IsEmpty());
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(logSize(), before);

    // The same without quiet mode: the box and the line.
    CPXMLReader loud;
    EXPECT_FALSE(loud.Load("<!DOCTYPE r [<!ENTITY x \"text\">]>\n<r>&x;</r>", nullptr));
    EXPECT_GT(logSize(), before);
    ASSERT_TRUE(loud.Load("<r/>", nullptr));
    EXPECT_TRUE(loud.SelectNodeFrom(CPXMLNode(), "/r[").IsEmpty());
    // The refused document went to the log and the broken expression to a box, hence one box for
    // two failures.
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(XMLReaderTest, SelectsRelativeToANode)
{
    CPXMLReader reader;
    ASSERT_TRUE(reader.Load("<r><a><b>inre</b><c x='1'/></a><b>yttre</b></r>", nullptr));
    ASSERT_TRUE(reader.SelectNode("/r/b"));
    const CPXMLNode a = reader.SelectNodeFrom(CPXMLNode(), "/r/a");
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_EQ(GetXmlTextAnsi(reader.SelectNodeFrom(a, "b")), "inre");
    EXPECT_EQ(GetXmlTextAnsi(SelectXmlNodeFrom(a, "b")), "inre");
    EXPECT_EQ(GetXmlTextAnsi(SelectXmlNodeFrom(a, "../b")), "yttre");
    EXPECT_EQ(GetXmlTextAnsi(SelectXmlNodeFrom(a, "c/@x")), "1");
    EXPECT_TRUE(SelectXmlNodeFrom(a, "d").IsEmpty());
    // The free helper has no document to fall back on, so an empty start node gives an empty
    // result, where the reader's SelectNodeFrom would start at its document.
    EXPECT_TRUE(SelectXmlNodeFrom(CPXMLNode(), "b").IsEmpty());
    // The cursor stays where SelectNode put it.
    EXPECT_EQ(reader.GetNodeText(), "yttre");

    // A node of another document is not evaluated in this one.
    CPXMLReader other;
    ASSERT_TRUE(other.Load("<r><a><b>annan</b></a></r>", nullptr));
    // The inner call gives an empty node, so the reader looks for b directly under its own
    // document, where the only element is r.
    EXPECT_TRUE(reader.SelectNodeFrom(SelectXmlNodeFrom(CPXMLNode(), "x"), "b").IsEmpty());
    ASSERT_TRUE(other.SelectNode("/r/a"));
    const CPXMLNode otherA = other.SelectNodeFrom(CPXMLNode(), "/r/a");
    // This node does have a child b, so the empty answer comes from its belonging to another
    // document.
    EXPECT_TRUE(reader.SelectNodeFrom(otherA, "b").IsEmpty());

    // Children of every kind, and the attribute helper.
    const CPXMLNode first = XmlFirstChild(a);
    EXPECT_EQ(GetXmlNodeName(first), "b");
    const CPXMLNode c = XmlNextSibling(first);
    EXPECT_EQ(GetXmlNodeName(c), "c");
    // The helper writes to value only when the attribute exists, so a caller can put a default
    // there first.
    CString value = "kvar";
    EXPECT_FALSE(GetXmlNodeAttribute(c, "y", value));
    EXPECT_EQ(value, "kvar");
    EXPECT_TRUE(GetXmlNodeAttribute(c, "x", value));
    EXPECT_EQ(value, "1");
    EXPECT_EQ(GetXmlNodeName(XmlFirstChild(first)), "#text");
    EXPECT_TRUE(XmlNextSibling(c).IsEmpty());
}

TEST_F(XMLReaderTest, BlankTextCanBeDropped)
{
    // Each element holds a different kind of blank: a nothing else, b around a letter, c in a
    // CDATA section, d under xml:space, f beside an element. Only the blank in a depends on the
    // option.
    const CString text = "<r>\r\n  <a>\r\n  </a>\r\n  <b> x </b>\r\n  <c><![CDATA[ ]]></c>\r\n"
                         "  <d xml:space='preserve'> <e> </e></d>\r\n  <f>\t<g/> </f>\r\n</r>\r\n";
    const struct Case
    {
        bool drop;
        const char* a;     // the name of a's first child, "" for none
        const char* f;     // the names of f's children
    } cases[] = {
        {false, "#text", "g"},  // the parser keeps the blank of an element without elements
        {true, "", "g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        CPXMLReader reader;
        reader.dropBlankText = c.drop;
        ASSERT_TRUE(reader.Load(text, nullptr));
        const CPXMLNode root = reader.SelectNodeFrom(CPXMLNode(), "/r");
        EXPECT_EQ(GetXmlNodeName(XmlFirstChild(SelectXmlNodeFrom(root, "a"))), c.a);
        CString names;
        // The names are joined without separators, so blanks surviving in f would give #textg#text
        // and not g.
        for (CPXMLNode n = XmlFirstChild(SelectXmlNodeFrom(root, "f")); n; n = XmlNextSibling(n))
            names += GetXmlNodeName(n);
        EXPECT_EQ(names, c.f);
        EXPECT_EQ(GetXmlTextAnsi(SelectXmlNodeFrom(root, "b")), " x ");
        EXPECT_EQ(GetXmlNodeName(XmlFirstChild(SelectXmlNodeFrom(root, "c"))), "#cdata-section");
        // One blank directly in d and one in e: xml:space='preserve' covers descendants and
        // outweighs dropBlankText.
        EXPECT_EQ(GetXmlTextAnsi(SelectXmlNodeFrom(root, "d")), "  ");
        int count = 0;
        for (CPXMLNode n = XmlFirstChild(root); n; n = XmlNextSibling(n))
            ++count;
        // These are a, b, c, d and f; the indentation between them yields no nodes in either mode.
        EXPECT_EQ(count, 5);
    }
}
