#pragma once

// Shared by the entry points of the XML export's converters: a converter's text is parsed, as
// the export writes it, under the ISO-8859-1 declaration, and the values of what it holds are
// read back as the program's text.

#include "FuzzSupport.h"

#include "platform/text/CodePage.h"
#include "platform/text/String.h"
#include "exports/TaxXml.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <string>
#include <vector>

namespace fuzz {

class CParsedExport
{
public:
    explicit CParsedExport(const CString& element)
    {
        const CString text = WithC1CharRefs(CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>") + element);
        m_doc = xmlReadMemory(text.GetString(), text.GetLength(), "export.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                              XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    }
    ~CParsedExport() { xmlFreeDoc(m_doc); }
    CParsedExport(const CParsedExport&) = delete;
    CParsedExport& operator=(const CParsedExport&) = delete;
    bool Parsed() const { return m_doc != nullptr; }
    // The values of the nodes the path finds, in document order, in the program's code page.
    std::vector<std::string> Values(const char* path) const
    {
        std::vector<std::string> values;
        xmlXPathContextPtr context = xmlXPathNewContext(m_doc);
        xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
        for (int i = 0; found && found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
            xmlChar* text = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
            values.emplace_back(Utf8ToAnsi(text ? reinterpret_cast<const char*>(text) : "").GetString());
            xmlFree(text);
        }
        xmlXPathFreeObject(found);
        xmlXPathFreeContext(context);
        return values;
    }

private:
    xmlDocPtr m_doc = nullptr;
};

// A value as it comes back from the document: the writer takes a text up to its first zero
// byte and drops the control bytes below a blank but tab, line feed and carriage return (DEL is
// a character of XML and stays); the five bytes the code page leaves unassigned are gone.
inline std::string AsWritten(const CString& value)
{
    std::string out;
    for (int i = 0; i < value.GetLength() && value[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
            c == 0x9D)
            continue;
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace fuzz
