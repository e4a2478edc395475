/*
 * Builds XML as one growing string, with each call appending its piece where it is to stand. An
 * element is written whole by one call or in steps: OpenTag leaves the start tag unfinished,
 * attributes follow, then EndStartTag and the children, and CloseElement comes last. No list of
 * open elements is kept, so the caller must close them in the right order and with matching names.
 * Text values are escaped or put into CDATA sections, while the raw methods append what they are
 * given. MarkupToHtml turns text with @ codes into HTML, which WriteMarkupCDataElement collects in
 * a second writer and then stores as CDATA.
 */
#include "system/XMLWriter.h"

#include "values/XmlEscape.h"

#include <charconv>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const char kCrLf[] = "\r\n";

CString NumText(const CNum& value) { return value.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

// Used for elements and attributes alike, so that a date reads the same in both.
CString DateText(const CPDate& date) { return date.FormatDate(3, '-'); }

// Whether XmlEscape would give the bytes back unchanged: no control byte (a zero among them
// included), none of the characters it replaces, and nothing above 0x7F where those become
// references. Most values are such, and they are appended as they stand.
bool IsPlainValue(std::string_view value, bool charRefs)
{
    // A double quote passes as plain because attribute values stand between apostrophes. Tab,
    // carriage return and line feed lie below 0x20 and so take the way through XmlEscape.
    for (const char ch : value) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test
        // without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '&' || c == '<' || c == '>' || c == '\'' || (charRefs && c >= 0x80))
            return false;
    }
    return true;
}

// The bytes appended to the text in its room, which grows by half again.
void AppendBytes(CString& text, std::string_view bytes)
{
    // An empty view may hold a null pointer, which must not reach memcpy.
    if (bytes.empty())
        return;
    const int old = text.GetLength();
    // The pointer is taken after the growth, since growing may move the buffer. For the same
    // reason the bytes must not lie inside the text itself.
    char* room = text.GetBufferSetLength(old + static_cast<int>(bytes.size()));
    std::memcpy(room + old, bytes.data(), bytes.size());
}

} // namespace

// Starts a document with the given declaration, passed without its angle brackets; null gives the
// version 1.0 declaration. That default names no encoding, so it also switches the writer to
// ASCII.
CPXMLWriter CPXMLWriter::CPXMLWriterWithDecl(const char* declaration)
{
    CPXMLWriter writer;
    const CString written = declaration ? declaration : "?xml version='1.0'?";
    writer.text += '<';
    writer.text += written;
    writer.text += '>';
    // Without a named encoding every reader takes the bytes as UTF-8: only ASCII is written.
    CString lower = written;
    // The search runs on a lower-case copy; the declaration itself is written with its case
    // unchanged.
    lower.MakeLower();
    writer.m_asciiOnly = lower.Find("encoding") < 0;
    return writer;
}

// Resets the three options alone: the text written so far and the ASCII setting taken from the
// declaration stay.
void CPXMLWriter::ResetOptions()
{
    escapeEnclosingApostrophes = true;
    highCharRefs = false;
    nilForEmpty = false;
}

void CPXMLWriter::Reserve(int count)
{
    // std::string grows geometrically, so appending stays linear without the fixed slack.
    (void)count;
}

void CPXMLWriter::AppendRaw(const char* raw)
{
    if (raw)
        text += raw;
}

void CPXMLWriter::AppendRawString(const CString& raw) { text += raw; }

void CPXMLWriter::AppendRawChar(char ch) { text += ch; }

// The length may be -1 for a zero-terminated value, as WriteElementWithOptAttrs passes it.
void CPXMLWriter::AppendEscaped(const char* value, int length, bool escapeEnclosing)
{
    CString escaped;
    XmlEscape(escaped, value, length, escapeEnclosing, UsesCharRefs());
    text += escaped;
}

// The tag stays without its ">" so that attributes can follow. EndStartTag, CloseWithText or
// CloseElement has to finish it.
void CPXMLWriter::OpenTag(const char* name)
{
    text += '<';
    text += name;
}

void CPXMLWriter::EndStartTag() { text += ">\r\n"; }

// Chooses the closing form from the last character that is not white space. After "<a x='1'" that
// is an apostrophe, so "/>" ends the element; after "<a>" or a finished child it is ">", so "</a>"
// is written. Plain text must therefore not be the last thing written before this call;
// CloseWithText serves for that.
void CPXMLWriter::CloseElement(const char* name)
{
    int i = text.GetLength() - 1;
    // Steps back over the line break that EndStartTag and the element methods leave behind.
    while (i > 0) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            break;
        --i;
    }
    // An empty or blank text has no tag to close, and nothing is added.
    if (i <= 0)
        return;
    if (text[i] == '>') {
        text += "</";
        text += name;
        text += ">\r\n";
    } else {
        text += "/>\r\n";
    }
}

void CPXMLWriter::WriteElement(const char* name, const CString& value, bool nillable)
{
    // All three conditions must hold: the option is on, the caller allows nil and the text is
    // empty. The result is <a xsi:nil='true'></a>, so the document has to declare the xsi prefix
    // itself.
    const bool nil = nilForEmpty && nillable && value.IsEmpty();
    OpenTag(name);
    if (nil)
        WriteAttrText("xsi:nil", "true");
    text += '>';
    if (!nil)
        AppendEscaped(value, value.GetLength(), escapeEnclosingApostrophes);
    text += "</";
    text += name;
    text += ">\r\n";
}

void CPXMLWriter::WriteIntElement(const char* name, int value)
{
    CString s;
    s.Format("%d", value);
    WriteElement(name, s, false);
}

void CPXMLWriter::WriteNumElement(const char* name, const CNum& value)
{
    // The last argument merely permits nil. WriteElement still looks at the text, so a number that
    // formats to something is written with it.
    WriteElement(name, NumText(value), value.IsError() || value.IsEmpty());
}

void CPXMLWriter::WriteDateElement(const char* name, const CPDate& date)
{
    // A blank date counts as not set even when it is valid, and gives an empty or nil element.
    const bool set = date.IsValid() && !date.IsBlank();
    WriteElement(name, set ? DateText(date) : CString(), !set);
}

void CPXMLWriter::WriteDateTimeElement(const char* name, const CPDateTime& dateTime)
{
    // An invalid value becomes empty text; a valid one has date and time joined by "T".
    const CString value = dateTime.IsValid() ? dateTime.FormatText(3, '-', 2, ':', "T") : CString();
    WriteElement(name, value, !dateTime.IsSet());
}

// Finishes an element begun with OpenTag and its attributes. An empty value still gets a separate
// end tag, never the short "/>" form.
void CPXMLWriter::CloseWithText(const char* name, const CString& value)
{
    text += '>';
    AppendEscaped(value, value.GetLength(), escapeEnclosingApostrophes);
    text += "</";
    text += name;
    text += ">\r\n";
}

void CPXMLWriter::WriteElementWithAttr(const char* name, const char* attr, const CString& attrValue,
                                       const CString& value)
{
    OpenTag(name);
    WriteAttr(attr, attrValue);
    CloseWithText(name, value);
}

void CPXMLWriter::WriteElementWith2Attrs(const char* name, const char* attr1, const char* attr2,
                                         const CString& value1, const CString& value2,
                                         const CString& value)
{
    OpenTag(name);
    WriteAttr(attr1, value1);
    WriteAttr(attr2, value2);
    CloseWithText(name, value);
}

void CPXMLWriter::WriteElementWith3Attrs(const char* name, const char* attr1, const char* attr2,
                                         const char* attr3, const CString& value1,
                                         const CString& value2, const CString& value3,
                                         const CString& value)
{
    OpenTag(name);
    WriteAttr(attr1, value1);
    WriteAttr(attr2, value2);
    WriteAttr(attr3, value3);
    CloseWithText(name, value);
}

void CPXMLWriter::WriteElementWithOptAttrs(const char* name, const char* value, const char* attr1,
                                           const char* value1, const char* attr2,
                                           const char* value2, const char* attr3,
                                           const char* value3, const char* attr4,
                                           const char* value4)
{
    OpenTag(name);
    const char* pairs[4][2] = {{attr1, value1}, {attr2, value2}, {attr3, value3}, {attr4, value4}};
    for (auto& pair : pairs) {
        // A pair is left out when its name or value is null or its value is empty, so callers can
        // pass null for attributes they do not need.
        if (pair[0] && pair[1] && *pair[1])
            WriteAttrText(pair[0], pair[1]);
    }
    text += '>';
    AppendEscaped(value ? value : "", -1, escapeEnclosingApostrophes);
    text += "</";
    text += name;
    text += ">\r\n";
}

// Writes the value as one or more CDATA sections. An empty value gives <![CDATA[]]>, and a]]>b
// becomes <![CDATA[a]]]]><![CDATA[>b]]>, which a reader joins to the original text again.
void CPXMLWriter::AppendCData(const CString& value)
{
    const bool refs = UsesCharRefs();
    // The section is built apart and appended once: a data parameter carries a whole document.
    const std::string_view bytes = value.view();
    std::string out;
    out.reserve(bytes.size() + 16);
    bool inSection = false;
    auto openSection = [&] {
        if (!inSection)
            out += "<![CDATA[";
        inSection = true;
    };
    openSection();
    const size_t length = bytes.size();
    for (size_t i = 0; i < length;) {
        // The run of bytes that pass unchanged.
        size_t run = i;
        // What passes here is copied without a further look, so the loop must stop at each kind of
        // byte handled below: dropped control bytes, bytes that need a reference, and every ">".
        while (run < length) {
            const auto c = static_cast<unsigned char>(bytes[run]);
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (refs && c >= 0x80) || c == '>')
                break;
            ++run;
        }
        if (run > i) {
            openSection();
            out.append(bytes.substr(i, run - i));
            i = run;
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Control bytes other than tab, line feed and carriage return are taken by no XML
        // reader, inside a section as little as in element text: they are dropped alike.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // With references on, a high byte between a and b gives the section of a, the reference,
        // then a new section for b. Several such bytes in a row follow each other directly, as a
        // section is reopened only when other text comes.
        if (refs && c >= 0x80) {
            // A section holds no references: the character stands between two sections.
            if (inSection)
                out += "]]>";
            inSection = false;
            CString reference;
            const char byte = static_cast<char>(c);
            XmlEscape(reference, &byte, 1, true, true);
            out += reference.view();
            ++i;
            continue;
        }
        // A "]]>" in the section would end it early and let the rest of the value pass as
        // markup: it is split over two sections. It is looked for in what is written, not in the
        // value, since a dropped control byte can bring "]]" and ">" together.
        if (inSection && out.size() >= 2 && out.compare(out.size() - 2, 2, "]]") == 0)
            out += "]]><![CDATA[";
        openSection();
        out += static_cast<char>(c);
        ++i;
    }
    // After a closing reference no section is open, and a further "]]>" would stand in the element
    // as text.
    if (inSection)
        out += "]]>";
    text += CString(out);
}

void CPXMLWriter::WriteParameter(const CString& name, const CString& value)
{
    OpenTag("parameter");
    WriteAttr("name", name);
    text += '>';
    AppendCData(value);
    text += "</parameter>\r\n";
}

// Unlike the other element methods it adds no line break after the end tag.
void CPXMLWriter::WriteCDataElement(const char* name, const CString& value)
{
    text += '<';
    text += name;
    text += '>';
    AppendCData(value);
    text += "</";
    text += name;
    text += '>';
}

// The HTML is built in a writer of its own, so its tags reach this document as CDATA text and not
// as elements: "@fHi@n" is stored as <![CDATA[<B>Hi</B>]]>.
void CPXMLWriter::WriteMarkupCDataElement(const char* name, const CString& value)
{
    CPXMLWriter html;
    const char* cursor = value;
    MarkupToHtml(cursor, html, 0);
    WriteCDataElement(name, html.text);
}

// Nothing is escaped here: the value must hold no apostrophe, "&" or "<" that is not already a
// reference. Null gives an empty attribute.
void CPXMLWriter::AppendRawAttr(const char* name, const char* value)
{
    text += ' ';
    text += name;
    text += "='";
    text += value ? value : "";
    text += '\'';
}

void CPXMLWriter::AppendAttr(const char* name, const CString& value) { AppendRawAttr(name, value); }

void CPXMLWriter::WriteAttr(const char* name, const CString& value)
{
    if (IsPlainValue(value.view(), UsesCharRefs())) {
        AppendAttr(name, value);
        return;
    }
    CString escaped;
    XmlEscape(escaped, value, value.GetLength(), true, UsesCharRefs());
    AppendAttr(name, escaped);
}

void CPXMLWriter::WriteAttr(const char* name, const char* value, int length)
{
    // The value need not end in a zero byte, so a plain one is copied by its length and not handed
    // to AppendAttr. A null value or negative length is left to XmlEscape.
    if (value && length >= 0 && IsPlainValue(std::string_view(value, static_cast<size_t>(length)), UsesCharRefs())) {
        text += ' ';
        text += name;
        text += "='";
        AppendBytes(text, std::string_view(value, static_cast<size_t>(length)));
        text += '\'';
        return;
    }
    CString escaped;
    XmlEscape(escaped, value, length, true, UsesCharRefs());
    AppendAttr(name, escaped);
}

void CPXMLWriter::WriteAttrText(const char* name, const char* value)
{
    CString escaped;
    XmlEscape(escaped, value ? value : "", -1, true, UsesCharRefs());
    AppendAttr(name, escaped);
}

void CPXMLWriter::WriteCharAttr(const char* name, char value)
{
    CString escaped;
    XmlEscape(escaped, &value, 1, true, UsesCharRefs());
    AppendAttr(name, escaped);
}

void CPXMLWriter::WriteIntAttr(const char* name, int value)
{
    char digits[16];
    // to_chars writes no terminator, so one byte is held back for it. The longest int,
    // -2147483648, takes 11 of the 15 characters left.
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    AppendRawAttr(name, digits);
}

void CPXMLWriter::WriteBoolAttr(const char* name, bool value) { AppendAttr(name, value ? "1" : "0"); }

void CPXMLWriter::WriteFlagAttr(const char* name, int value) { AppendAttr(name, value ? "1" : "0"); }

void CPXMLWriter::WriteDateAttr(const char* name, const CPDate& date) { AppendAttr(name, DateText(date)); }

void CPXMLWriter::WriteTimeAttr(const char* name, const CPTime& time)
{
    AppendAttr(name, time.FormatText(2, ':'));
}

// The attribute is written in every case: empty without a valid date, even if the time is valid,
// and the date alone without a valid time.
void CPXMLWriter::WriteDateTimeAttr(const char* name, const CPDate& date, const CPTime& time)
{
    CString value;
    if (date.IsValid()) {
        value = DateText(date);
        if (time.IsValid())
            value += "T" + time.FormatText(2, ':');
    }
    AppendAttr(name, value);
}

void CPXMLWriter::WriteNumAttr(const char* name, const CNum& value) { AppendAttr(name, NumText(value)); }

// ---- Markup to HTML -----------------------------------------------------------------------------

namespace {

// Takes any char value, whereas std::isdigit is undefined for negative ones.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The link after "@L": true when it was written and the cursor moved behind its "@n".
bool WriteLink(const char*& cursor, CPXMLWriter& writer)
{
    // With the cursor behind "@L", "u@lt@n" gives a link to u showing t, and "u@n" shows the
    // address itself. When false is returned the cursor has not moved, so the caller treats what
    // follows as ordinary markup.
    const char* rest = cursor;
    const char* close = std::strstr(rest, "@n");
    const char* label = std::strstr(rest, "@l");
    if (!close || (label && label > close))
        return false;
    const CString address(rest, static_cast<int>((label ? label : close) - rest));
    const CString linkText = label ? CString(label + 2, static_cast<int>(close - label - 2)) : address;
    writer.AppendRaw("<A HREF=\"");
    writer.AppendRawString(address);
    writer.AppendRaw("\" target=\"_blank\">");
    writer.AppendRawString(linkText);
    writer.AppendRaw("</A>");
    cursor = close + 2;
    return true;
}

} // namespace

// Converts up to the terminating zero or, in a nested call, up to the closing "@n". The cursor is
// a reference so that the outer call goes on where the nested one stopped. For example "@fa@kb@nc"
// gives <B>a<I>b</I></B>c.
void MarkupToHtml(const char*& cursor, CPXMLWriter& writer, int depth)
{
    while (*cursor) {
        const char c = *cursor;
        if (c == '\r' || c == '\n') {
            // A carriage return and line feed pair counts as one break.
            cursor += (c == '\r' && cursor[1] == '\n') ? 2 : 1;
            writer.AppendRaw("<BR>");
            continue;
        }
        if (c != '@') {
            switch (c) {
            case '&': writer.AppendRaw("&amp;"); break;
            case '\'': writer.AppendRaw("&#x27;"); break;
            case '<': writer.AppendRaw("&lt;"); break;
            case '>': writer.AppendRaw("&gt;"); break;
            default: writer.AppendRawChar(c); break;
            }
            ++cursor;
            continue;
        }
        const char code = cursor[1];
        // An "@" with two digits is dropped without output: "@12abc" gives "abc". The second digit
        // is read only after the first has matched, so the test cannot run past the terminator.
        if (IsDigit(code) && IsDigit(cursor[2])) {
            cursor += 3;
            continue;
        }
        const char* open = nullptr;
        const char* close = nullptr;
        switch (code) {
        case 'R': writer.AppendRaw("<BR>"); cursor += 2; continue;
        case '@': writer.AppendRawChar('@'); cursor += 2; continue;
        case 'h': writer.AppendRawChar(' '); cursor += 2; continue;
        case 'n':
            cursor += 2;
            // Ends the nested call; at the outermost level there is nothing to close and the code
            // is just swallowed.
            if (depth > 0)
                return;
            continue;
        case 'v':
            if (IsDigit(cursor[2]) && IsDigit(cursor[3])) {
                writer.AppendRawChar(' ');
                cursor += 4;
                continue;
            }
            break;
        case 'L':
            cursor += 2;
            WriteLink(cursor, writer); // without a closing "@n" the text goes on as it is
            continue;
        case 'f': open = "<B>"; close = "</B>"; break;
        case 'k': open = "<I>"; close = "</I>"; break;
        case 'A': open = "<FONT COLOR=\"#FF0000\">"; close = "<FONT COLOR=\"#000000\">"; break;
        default: break;
        }
        if (open) {
            cursor += 2;
            writer.AppendRaw(open);
            // The nested call also returns at the end of the text, so a code left without "@n"
            // still gets its closing tag.
            MarkupToHtml(cursor, writer, depth + 1);
            writer.AppendRaw(close);
            // One "@n" closes every open level.
            if (depth > 0)
                return;
            continue;
        }
        // An unknown code keeps its "@", and the next pass handles the character after it: "@x"
        // stays "@x". A lone "@" at the end also lands here and moves one step, onto the
        // terminator.
        writer.AppendRawChar('@');
        ++cursor;
    }
}
