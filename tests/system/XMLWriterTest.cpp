/*
 * Checks the exact text CPXMLWriter builds and that a reader can take it. The table tests hand
 * their rows to Check, which runs each build function on a new writer, compares its text with the
 * expected string, wraps the fragment by AsDocument and has XmllintComplaint run xmllint on it.
 * The document test also loads whole documents with CPXMLReader and compares the values read back.
 * MarkupToHtml is compared by output alone, since its HTML, with tags such as BR left open, need
 * not be XML.
 */
#include "system/XMLWriter.h"

#include "system/XMLReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// What xmllint says of a document (empty when it is well-formed), so that every text the writer
// makes is checked by a reader that is not the program's own.
std::string XmllintComplaint(const std::string& document)
{
    char folder[] = "/tmp/xmlwriter-XXXXXX";
    // Callers compare the answer with an empty string, so a failure of the setup has to come back
    // as text too.
    if (!mkdtemp(folder))
        return "no temporary folder";
    const std::string path = std::string(folder) + "/doc.xml";
    std::ofstream(path, std::ios::binary) << document;
    std::string said;
    // The shell adds the exit status as a last line, so a run that fails without a word still
    // leaves a trace, and 2>&1 brings the error messages into the same pipe.
    if (FILE* out = popen(("xmllint --noout '" + path + "' 2>&1; echo \"rc=$?\"").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, out))
            said += buffer;
        pclose(out);
    }
    // rmdir only takes an empty folder, so the file has to go first.
    std::remove(path.c_str());
    rmdir(folder);
    // Looked for before the status line is judged, so that a missing tool is not mistaken for
    // malformed XML.
    if (said.find("not found") != std::string::npos)
        return "xmllint is not installed (scripts/install-deps installs libxml2-utils): " + said;
    // Nothing but the bare status line counts as success; a warning printed with status 0 is
    // handed back as well.
    return said == "rc=0\n" ? std::string() : said;
}

// A fragment of the writer as a document: attributes on an element of their own, anything else
// as element content; text with bytes above 0x7F declared as the program's code page.
std::string AsDocument(const CString& fragment)
{
    const std::string& text = fragment.str();
    // A declaration must be the very first thing in a document, so this fragment is not wrapped
    // but only given the root element it lacks.
    if (text.rfind("<?xml", 0) == 0)
        return text + "<r/>";
    // Without a declared encoding xmllint would read the bytes as UTF-8, where a lone 0xC5 is
    // invalid.
    const bool high = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::string declaration = high ? "<?xml version='1.0' encoding='windows-1252'?>" : "";
    // The writer puts out xsi:nil without declaring the prefix, so the root declares it on the
    // fragment's behalf.
    const std::string root = "<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'";
    // The attribute methods begin with a blank, which tells their output from element content: "
    // n='-12'" ends up inside the start tag of r.
    if (text.rfind(" ", 0) == 0)
        return declaration + root + text + "/>";
    return declaration + root + ">" + text + "</r>";
}

// build is a function, so a row can set options such as nilForEmpty before it writes, or make
// several calls in order.
struct Case
{
    const char* name;
    std::function<void(CPXMLWriter&)> build;
    const char* expected;
    bool wellFormed = true; // false for the raw appends, which leave that to the caller
};

// A new writer for each row keeps options set by one row from reaching the next. The checks are
// EXPECT, so a failing row does not hide those after it.
void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPXMLWriter w;
        c.build(w);
        EXPECT_EQ(w.text, c.expected);
        if (c.wellFormed) {
            EXPECT_EQ(XmllintComplaint(AsDocument(w.text)), "") << w.text.str();
        }
    }
}

} // namespace

// CloseElement goes by the text written so far. If the start tag is still open it ends it with />;
// if the tag has been closed it writes a full end tag, even when only white space follows the '>'.
// On an empty text or a single character it adds nothing.
TEST(XMLWriter, ElementsAndClosing)
{
    // nilForEmpty adds xsi:nil only to an empty value: WriteElement also needs true as its third
    // argument, while numbers and dates need no such consent. A number in error is not empty and
    // is written as #. WriteElementWithOptAttrs leaves out a pair whose value is empty or whose
    // name is null, so of the four pairs given only a and d remain.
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

// With highCharRefs a cp1252 byte is written as the code point of its character, not as its byte
// value: 0x96 gives 8211 and not 150. The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character
// in cp1252 and are left out, so ten bytes give five references.
TEST(XMLWriter, Attributes)
{
    CPTime time;
    // Single-digit parts, so that a lost leading zero would show in 09:05:07.
    time.SetTime(9, 5, 7);
    // Without a time the value shrinks to the date, but without a date it is empty even if a time
    // is given. The raw row skips xmllint because its bare ampersand is not well-formed.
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
        {"raw", [](CPXMLWriter& w) { w.AppendRawAttr("r", "a&b"); }, " r='a&b'", false},
        {"high characters as references",
         [](CPXMLWriter& w) { w.highCharRefs = true; w.WriteAttr("s", "Å"); }, " s='&#197;'"},
        {"cp1252 punctuation as references of its code points",
         [](CPXMLWriter& w) { w.highCharRefs = true; w.WriteAttr("s", "\x80\x96\x84\x8a\x9f\x81\x8d\x8f\x90\x9d"); },
         " s='&#x20AC;&#8211;&#8222;&#352;&#376;'"},
    });
}

// A section end inside a value is spread over two sections: ]] closes off the first and > opens
// the next. What counts is the text as written, so ]] and > that meet only once a control byte
// between them is dropped must be split as well.
TEST(XMLWriter, CDataSections)
{
    // References are not recognised inside a CDATA section, so with highCharRefs the section is
    // closed before each one and a new one opened after it. The literal S\xf6 is cut before der
    // because a hex escape swallows all hex digits that follow, and d and e are such digits.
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
        // No XML reader takes these control bytes, inside a section or out.
        {"control bytes", [](CPXMLWriter& w) { w.WriteParameter("p", "a\x01\x08\x0B\x1F\t\r\nb"); },
         "<parameter name='p'><![CDATA[a\t\r\nb]]></parameter>\r\n"},
        // A dropped control byte must not bring a section end together.
        {"section end made by dropped control bytes",
         [](CPXMLWriter& w) { w.WriteCDataElement("c", "]]\x10>]\x01]\x02>"); },
         "<c><![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]></c>"},
        {"references between sections",
         [](CPXMLWriter& w) { w.highCharRefs = true; w.WriteCDataElement("c", "S\xf6" "der\x96\x81]]>x\xe5"); },
         "<c><![CDATA[S]]>&#246;<![CDATA[der]]>&#8211;<![CDATA[]]]]><![CDATA[>x]]>&#229;</c>"},
        {"empty", [](CPXMLWriter& w) { w.highCharRefs = true; w.WriteCDataElement("c", ""); }, "<c><![CDATA[]]></c>"},
    });
}

// Documents as other programs read them: well-formed for xmllint, and the text the program's own
// reader gets back is the text written (less what no XML text can hold).
TEST(XMLWriter, DocumentsReadTheSameEverywhere)
{
    const char* value = "\x80 \x96 \x93x\x94 \x85 \x8a \x81\x8d\x8f\x90\x9d \xc5keri & S\xf6ner\x01 ]]> <a>";
    // Missing here are the five bytes without a cp1252 character and the control byte 0x01. The
    // blanks on either side of the dropped group stay, hence two in a row before 0xC5.
    const char* readBack = "\x80 \x96 \x93x\x94 \x85 \x8a  \xc5keri & S\xf6ner ]]> <a>";
    // A document that names no encoding is read as UTF-8, so high characters must become
    // references there even with charRefs off; the ASCII check below holds all three rows to that.
    const struct Document
    {
        const char* what;
        const char* declaration;
        bool charRefs;
    } documents[] = {
        {"declared UTF-8, references", "?xml version='1.0' encoding='UTF-8'?", true},
        {"no encoding named", nullptr, false},
        {"no encoding named, standalone", "?xml version=\"1.0\" standalone=\"yes\"?", false},
    };
    for (const Document& d : documents) {
        SCOPED_TRACE(d.what);
        // The declaration is passed without its angle brackets, and null gives the plain version
        // 1.0 one.
        CPXMLWriter w = CPXMLWriter::CPXMLWriterWithDecl(d.declaration);
        w.highCharRefs = d.charRefs;
        w.OpenTag("lista");
        w.WriteAttr("namn", value);
        // Attributes go into the open start tag, so this has to come after the last of them and
        // before the first child.
        w.EndStartTag();
        w.WriteElement("text", value, false);
        w.WriteParameter("p", value);
        w.CloseElement("lista");
        const std::string& bytes = w.text.str();
        EXPECT_EQ(XmllintComplaint(bytes), "") << bytes;
        const bool ascii =
            std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        EXPECT_TRUE(ascii) << bytes;

        char folder[] = "/tmp/xmlwriter-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::string path = std::string(folder) + "/lista.xml";
        std::ofstream(path, std::ios::binary) << bytes;
        CPXMLReader reader;
        ASSERT_TRUE(reader.LoadFile(path.c_str()));
        ASSERT_TRUE(reader.SelectNode("/lista/text"));
        // The reader hands text back in cp1252, so a reference to 8211 in the file compares equal
        // to the byte 0x96 again.
        EXPECT_EQ(reader.GetNodeText(), readBack);
        ASSERT_TRUE(reader.SelectNode("/lista/parameter"));
        EXPECT_EQ(reader.GetNodeText(), readBack);
        ASSERT_TRUE(reader.SelectNode("/lista"));
        EXPECT_EQ(reader.GetAttribute("namn"), readBack);
        std::remove(path.c_str());
        rmdir(folder);
    }
}

// Codes begin with @, and @@ stands for the character itself. @n ends what is open, innermost
// first, but the @n that ends a link leaves bold on, as in the row with y after the link. The end
// of the text closes open bold too. An unknown code such as @q stays as it is.
TEST(XMLWriter, MarkupToHtml)
{
    struct MarkupCase
    {
        const char* markup;
        const char* html;
    };
    // A link runs from @L to @n, with @l between address and label; without @l the address serves
    // as its own label, and without @n there is no link and the text stays plain. After @v digits
    // are needed: @v12 becomes a blank, @vx is kept.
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
        // The call moves this pointer along, so it must be a variable; standing on the terminating
        // zero afterwards proves that the whole markup was used up.
        const char* cursor = c.markup;
        MarkupToHtml(cursor, w, 0);
        EXPECT_EQ(w.text, c.html);
        EXPECT_EQ(*cursor, '\0');
    }
}
