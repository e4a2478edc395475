#pragma once

// Builds an XML document as one cp1252 text by appending; it keeps no tree and no stack of open
// elements, so the caller names the element it closes. Values are escaped with XmlEscape, names
// and raw texts are appended as they are. Attribute values are single-quoted.

#include "platform/text/String.h"
#include "values/Date.h"
#include "values/DateTime.h"
#include "values/Num.h"
#include "values/Time.h"

class CPXMLWriter
{
public:
    CPXMLWriter() = default;
    // A writer whose text begins with "<", the declaration and ">" (null: "?xml version='1.0'?").
    // A declaration without an encoding makes every value, CDATA sections too, plain ASCII.
    static CPXMLWriter CPXMLWriterWithDecl(const char* declaration);

    // The switches back to their defaults; the text stays.
    void ResetOptions();
    void Reserve(int count);

    void AppendRaw(const char* text);
    void AppendRawString(const CString& text);
    void AppendRawChar(char ch);

    // "<" N: the start tag stays open for attributes.
    void OpenTag(const char* name);
    // ">" CRLF: ends an open start tag whose element gets children.
    void EndStartTag();
    // "/>" CRLF when the start tag is still open, else "</N>" CRLF; nothing on a text of at most
    // one character (or one followed only by white space).
    void CloseElement(const char* name);

    void WriteElement(const char* name, const CString& value, bool nillable);
    void WriteIntElement(const char* name, int value);
    void WriteNumElement(const char* name, const CNum& value);
    void WriteDateElement(const char* name, const CPDate& date);
    void WriteDateTimeElement(const char* name, const CPDateTime& dateTime);
    void WriteElementWithAttr(const char* name, const char* attr, const CString& attrValue,
                              const CString& value);
    void WriteElementWith2Attrs(const char* name, const char* attr1, const char* attr2,
                                const CString& value1, const CString& value2, const CString& value);
    void WriteElementWith3Attrs(const char* name, const char* attr1, const char* attr2,
                                const char* attr3, const CString& value1, const CString& value2,
                                const CString& value3, const CString& value);
    // Pairs whose name is null or whose value is null or empty are left out.
    void WriteElementWithOptAttrs(const char* name, const char* value, const char* attr1,
                                  const char* value1, const char* attr2 = nullptr,
                                  const char* value2 = nullptr, const char* attr3 = nullptr,
                                  const char* value3 = nullptr, const char* attr4 = nullptr,
                                  const char* value4 = nullptr);
    // <parameter name='...'><![CDATA[value]]></parameter> CRLF. Control bytes other than tab,
    // line feed and carriage return are dropped; with character references, a byte above 0x7F
    // stands as a reference between two sections.
    void WriteParameter(const CString& name, const CString& value);
    // <N><![CDATA[value]]></N>, no line break.
    void WriteCDataElement(const char* name, const CString& value);
    // The same with the value converted from the program's @-markup to HTML.
    void WriteMarkupCDataElement(const char* name, const CString& value);

    void AppendRawAttr(const char* name, const char* value);
    void AppendAttr(const char* name, const CString& value);
    void WriteAttr(const char* name, const CString& value);
    // The same for the length bytes at value (up to a 0 byte among them), such as a field of a
    // line that has no text of its own.
    void WriteAttr(const char* name, const char* value, int length);
    void WriteAttrText(const char* name, const char* value);
    void WriteCharAttr(const char* name, char value);
    void WriteIntAttr(const char* name, int value);
    void WriteBoolAttr(const char* name, bool value);
    void WriteFlagAttr(const char* name, int value);
    void WriteDateAttr(const char* name, const CPDate& date);
    void WriteTimeAttr(const char* name, const CPTime& time);
    void WriteDateTimeAttr(const char* name, const CPDate& date, const CPTime& time);
    void WriteNumAttr(const char* name, const CNum& value);

    CString text;
    bool escapeEnclosingApostrophes = true;
    bool highCharRefs = false;
    bool nilForEmpty = false;

private:
    // Values are written as plain ASCII: by the switch, or always in a document whose
    // declaration names no encoding (so that every reader reads the same text).
    bool UsesCharRefs() const { return highCharRefs || m_asciiOnly; }
    bool m_asciiOnly = false;

    // ">", the escaped value and "</N>" CRLF: ends an element whose start tag is still open.
    void CloseWithText(const char* name, const CString& value);
    void AppendEscaped(const char* value, int length, bool escapeEnclosing);
    void AppendCData(const CString& value);
};

// Converts the program's @-markup from the cursor on into HTML appended to the writer's text,
// and leaves the cursor behind what it consumed. The outermost call passes depth 0.
void MarkupToHtml(const char*& cursor, CPXMLWriter& writer, int depth);
