#include "system/XMLWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case
{
    const char* name;
    std::function<void(CPXMLWriter&)> build;
    const char* expected;
};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPXMLWriter w;
        c.build(w);
        EXPECT_EQ(w.text, c.expected);
    }
}

} // namespace

TEST(XMLWriter, ElementsAndClosing)
{
    Check({
        {"close on an empty text", [](CPXMLWriter& w) { w.CloseElement("a"); }, ""},
        {"close on one character", [](CPXMLWriter& w) { w.AppendRaw("x"); w.CloseElement("a"); }, "x"},
        {"empty element with attribute",
         [](CPXMLWriter& w) { w.OpenTag("a"); w.WriteAttr("b", "x&y"); w.CloseElement("a"); },
         "<a b='x&amp;y'/>\r\n"},
        {"element with children, white space after the '>'",
         [](CPXMLWriter& w) { w.OpenTag("a"); w.AppendRaw(">\r\n  \t"); w.CloseElement("a"); },
         "<a>\r\n  \t</a>\r\n"},
        {"plain element", [](CPXMLWriter& w) { w.WriteElement("n", "1 < 2", true); }, "<n>1 &lt; 2</n>\r\n"},
        {"empty nillable, nil off", [](CPXMLWriter& w) { w.WriteElement("a", "", true); }, "<a></a>\r\n"},
        {"empty nillable, nil on",
         [](CPXMLWriter& w) { w.nilForEmpty = true; w.WriteElement("a", "", true); },
         "<a xsi:nil='true'></a>\r\n"},
        {"empty not nillable, nil on",
         [](CPXMLWriter& w) { w.nilForEmpty = true; w.WriteElement("a", "", false); }, "<a></a>\r\n"},
        {"empty number, nil on",
         [](CPXMLWriter& w) { w.nilForEmpty = true; w.WriteNumElement("b", CNum2E()); },
         "<b xsi:nil='true'></b>\r\n"},
        {"error number, nil on",
         [](CPXMLWriter& w) { CNum2 x; x.ParseText("?"); w.nilForEmpty = true; w.WriteNumElement("b", x); },
         "<b>#</b>\r\n"},
        {"number", [](CPXMLWriter& w) { w.WriteNumElement("b", CNum2(-1234.5)); }, "<b>-1234.50</b>\r\n"},
        {"integer", [](CPXMLWriter& w) { w.WriteIntElement("i", -7); }, "<i>-7</i>\r\n"},
        {"date", [](CPXMLWriter& w) { w.WriteDateElement("d", CPDate(2013, 12, 31)); }, "<d>2013-12-31</d>\r\n"},
        {"no date, nil on",
         [](CPXMLWriter& w) { w.nilForEmpty = true; w.WriteDateElement("d", CPDate()); },
         "<d xsi:nil='true'></d>\r\n"},
        {"with attributes",
         [](CPXMLWriter& w) { w.WriteElementWith2Attrs("e", "p", "q", "1", "'2'", "v"); },
         "<e p='1' q='&#x27;2&#x27;'>v</e>\r\n"},
        {"optional attributes",
         [](CPXMLWriter& w) { w.WriteElementWithOptAttrs("e", "v", "a", "1", "b", "", nullptr, "3", "d", "4"); },
         "<e a='1' d='4'>v</e>\r\n"},
        {"declaration", [](CPXMLWriter& w) { w = CPXMLWriter::CPXMLWriterWithDecl(nullptr); },
         "<?xml version='1.0'?>"},
    });
}

TEST(XMLWriter, Attributes)
{
    CPTime time;
    time.SetTime(9, 5, 7);
    Check({
        {"int", [](CPXMLWriter& w) { w.WriteIntAttr("n", -12); }, " n='-12'"},
        {"bool and flag", [](CPXMLWriter& w) { w.WriteBoolAttr("a", true); w.WriteFlagAttr("b", 0); }, " a='1' b='0'"},
        {"char", [](CPXMLWriter& w) { w.WriteCharAttr("c", '<'); }, " c='&lt;'"},
        {"date-time", [&](CPXMLWriter& w) { w.WriteDateTimeAttr("t", CPDate(2013, 5, 6), time); },
         " t='2013-05-06T09:05:07'"},
        {"date-time without a time", [](CPXMLWriter& w) { w.WriteDateTimeAttr("t", CPDate(2013, 5, 6), CPTime()); },
         " t='2013-05-06'"},
        {"date-time without a date", [&](CPXMLWriter& w) { w.WriteDateTimeAttr("t", CPDate(), time); }, " t=''"},
        {"time", [&](CPXMLWriter& w) { w.WriteTimeAttr("t", time); }, " t='09:05:07'"},
        {"raw", [](CPXMLWriter& w) { w.AppendRawAttr("r", "a&b"); }, " r='a&b'"},
        {"high characters as references",
         [](CPXMLWriter& w) { w.highCharRefs = true; w.WriteAttr("s", "Å"); }, " s='&#197;'"},
    });
}

TEST(XMLWriter, CDataSections)
{
    Check({
        {"parameter", [](CPXMLWriter& w) { w.WriteParameter("k'1", "<x>&"); },
         "<parameter name='k&#x27;1'><![CDATA[<x>&]]></parameter>\r\n"},
        // A value cannot end the section and add elements of its own.
        {"section end inside a value",
         [](CPXMLWriter& w) { w.WriteParameter("p", "a]]><evil/>"); },
         "<parameter name='p'><![CDATA[a]]]]><![CDATA[><evil/>]]></parameter>\r\n"},
        {"element", [](CPXMLWriter& w) { w.WriteCDataElement("c", "]]>"); },
         "<c><![CDATA[]]]]><![CDATA[>]]></c>"},
        {"markup", [](CPXMLWriter& w) { w.WriteMarkupCDataElement("m", "@fa@n<b"); },
         "<m><![CDATA[<B>a</B>&lt;b]]></m>"},
    });
}

TEST(XMLWriter, MarkupToHtml)
{
    struct MarkupCase
    {
        const char* markup;
        const char* html;
    };
    const MarkupCase cases[] = {
        {"@fBold@nplain", "<B>Bold</B>plain"},
        {"@fa@kb@nc", "<B>a<I>b</I></B>c"},
        {"x@12y", "xy"},
        {"50@@", "50@"},
        {"a\r\nb\rc\nd@Re", "a<BR>b<BR>c<BR>d<BR>e"},
        {"@Ared@n", "<FONT COLOR=\"#FF0000\">red<FONT COLOR=\"#000000\">"},
        {"a@hb@v12c@vx", "a b c@vx"},
        {"@n top", " top"},
        {"@fopen", "<B>open</B>"},
        {"'&<>", "&#x27;&amp;&lt;&gt;"},
        {"@Lhttp://x.se/@lSidan@n!", "<A HREF=\"http://x.se/\" target=\"_blank\">Sidan</A>!"},
        {"@Lhttp://x.se/@n", "<A HREF=\"http://x.se/\" target=\"_blank\">http://x.se/</A>"},
        {"@f@Lx@ny@n", "<B><A HREF=\"x\" target=\"_blank\">x</A>y</B>"},
        {"@Lhttp://x.se/", "http://x.se/"},
        {"@Lx@ny@lz", "xy@lz"}, // the label marker lies behind the end: no link
        {"@", "@"},
        {"@q", "@q"},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.markup);
        CPXMLWriter w;
        const char* cursor = c.markup;
        MarkupToHtml(cursor, w, 0);
        EXPECT_EQ(w.text, c.html);
        EXPECT_EQ(*cursor, '\0');
    }
}
