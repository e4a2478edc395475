/*
 * Looks up texts and attributes in a parsed document for callers who prefer an empty string to an
 * error. CreateDomDocument sets up the reader, and the three lookups then work on single nodes and
 * keep no state between calls.
 */
#include "system/XmlDom.h"

#include "platform/com/Com.h"
#include "platform/os/TraceLog.h"
#include "values/XmlEscape.h"

#include <libxml/tree.h>

void CreateDomDocument(CPXMLReader& document)
{
    document.quiet = true;
    // As the DOM the documents were made for: white space alone is no text node.
    document.dropBlankText = true;
    document.validateOnParse = true;
    document.async = false;
    if (!document.Init()) {
        TraceLog("CreateDispatchDOMDocument failed for MSXML.");
        throw CComError(E_FAIL);
    }
}

CString GetXmlNodeText(const CString& xpath, CPXMLNode node)
{
    const CPXMLNode found = SelectXmlNodeFrom(node, xpath);
    if (found.IsEmpty())
        return CString();
    CString text = GetXmlTextAnsi(found);
    CleanXmlText(text);
    return text;
}

CString GetXmlAttribute(const CString& name, CPXMLNode node)
{
    CString value;
    if (!GetXmlNodeAttribute(node, name, value))
        return CString();
    CleanXmlText(value);
    return value;
}

CString GetXmlChildText(const CString& name, CPXMLNode node)
{
    for (CPXMLNode child = XmlFirstChild(node); child; child = XmlNextSibling(child)) {
        // The type is tested first, as text and comment nodes are siblings too. The first match
        // ends the search even when its text is empty.
        if (child.Get()->type != XML_ELEMENT_NODE || GetXmlNodeName(child) != name)
            continue;
        CString text = GetXmlTextAnsi(child);
        text.Trim();
        return text;
    }
    return CString();
}
