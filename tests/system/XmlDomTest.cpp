// The DOM helpers shared by the program's DOM-based readers: the reader set up as the DOM
// document, an attribute's value and a child element's text, each cleaned up or trimmed as its
// readers expect, and empty for what is not there.

#include "system/XmlDom.h"

#include <gtest/gtest.h>

namespace {

// A reply as the fixed-asset register writes them, with the kinds of node a lookup must pass by.
const char kDocument[] =
    "<ROOT RETURTYP='OK' x='a&amp;amp;b' tab='1\t2'>\r\n"
    "  <!-- FELTEXT -->\r\n"
    "  FELTEXT\r\n"
    "  <felText>liten</felText>\r\n"
    "  <FELTEXT>\r\n    Registret är låst. \r\n  </FELTEXT>\r\n"
    "  <FELTEXT>den andra</FELTEXT>\r\n"
    "  <TOM/>\r\n"
    "  <DEL><A>ett</A> <B>två</B></DEL>\r\n"
    "  <![CDATA[CDATA]]>\r\n"
    "</ROOT>";

class XmlDomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateDomDocument(m_document);
        ASSERT_TRUE(m_document.Load(kDocument, nullptr));
        m_root = m_document.SelectNodeFrom(CPXMLNode(), "/ROOT");
        ASSERT_FALSE(m_root.IsEmpty());
    }

    CPXMLReader m_document;
    CPXMLNode m_root;
};

TEST_F(XmlDomTest, TheDomDocumentIsQuietAndParsesWithoutAsking)
{
    CPXMLReader reader;
    CreateDomDocument(reader);
    EXPECT_TRUE(reader.initialised && reader.quiet && reader.dropBlankText);
    EXPECT_TRUE(reader.validateOnParse);
    EXPECT_FALSE(reader.async);
    // A damaged text is refused without a box: a quiet reader shows none.
    EXPECT_FALSE(reader.Load("<ROOT><FELTEXT></ROOT>", nullptr));
}

TEST_F(XmlDomTest, ChildTextsAndAttributesByName)
{
    struct Case
    {
        const char* name;
        const char* childText;
        const char* attribute;
    };
    const Case cases[] = {
        // The first element of the name, trimmed; the comment and the loose text of that name
        // and the element of another letter case are passed by.
        {"FELTEXT", "Registret är låst.", ""},
        {"felText", "liten", ""},
        {"Feltext", "", ""},
        // An empty element and one of elements: its text, the children's together (the blank
        // between them is no text of the DOM document).
        {"TOM", "", ""},
        {"DEL", "etttvå", ""},
        {"SAKNAS", "", ""},
        {"#text", "", ""},
        {"#cdata-section", "", ""},
        {"#comment", "", ""},
        {"", "", ""},
        // Attributes: exact names, the value cleaned up of what the DOM left (the escaped
        // ampersand, the tab).
        {"RETURTYP", "", "OK"},
        {"returtyp", "", ""},
        {"x", "", "a&b"},
        {"tab", "", "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(GetXmlChildText(c.name, m_root)), c.childText);
        EXPECT_EQ(std::string(GetXmlAttribute(c.name, m_root)), c.attribute);
    }
}

TEST_F(XmlDomTest, AnEmptyNodeOrOneOfAnotherKindHasNothing)
{
    const CPXMLNode text = m_document.SelectNodeFrom(CPXMLNode(), "/ROOT/FELTEXT/text()");
    ASSERT_FALSE(text.IsEmpty());
    const CPXMLNode attribute = m_document.SelectNodeFrom(CPXMLNode(), "/ROOT/@RETURTYP");
    ASSERT_FALSE(attribute.IsEmpty());
    for (const CPXMLNode& node : {CPXMLNode(), text, attribute}) {
        EXPECT_EQ(std::string(GetXmlChildText("FELTEXT", node)), "");
        EXPECT_EQ(std::string(GetXmlAttribute("RETURTYP", node)), "");
        EXPECT_EQ(std::string(GetXmlNodeText("FELTEXT", node)), "");
    }
    // Relative to the node, cleaned up: the first one the expression selects.
    EXPECT_EQ(std::string(GetXmlNodeText("DEL/B", m_root)), "två");
    EXPECT_EQ(std::string(GetXmlNodeText("@x", m_root)), "a&b");
    EXPECT_EQ(std::string(GetXmlNodeText("DEL[", m_root)), ""); // a broken expression is quiet
}

} // namespace
