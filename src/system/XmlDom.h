#pragma once

// The small DOM helpers that the program's DOM-based readers share (the chart and mapping
// documents, the mapping protocol, the fixed-asset register's replies). They work on the
// program's XML reader; none of them throws for an empty node or a missing name.

#include "platform/text/String.h"
#include "system/XMLReader.h"

// Prepares the reader as the program's DOM document: quiet, without text nodes of white space
// alone, validation at parse on, loading not asynchronous. When the parser cannot be set up it
// writes "CreateDispatchDOMDocument failed for MSXML." to the trace log and throws CComError.
void CreateDomDocument(CPXMLReader& document);
// The text of the first node that the expression selects relative to the node, cleaned up with
// CleanXmlText; empty when the node is empty or nothing is selected.
CString GetXmlNodeText(const CString& xpath, CPXMLNode node);
// The value of the node's attribute, cleaned up with CleanXmlText; empty when the node is empty
// or lacks the attribute. Attribute names are compared exactly.
CString GetXmlAttribute(const CString& name, CPXMLNode node);
// The text of the node's first child element of that name (compared exactly, as an XPath step
// selects it), with its leading and trailing white space trimmed; empty when the node is empty
// or has no such child.
CString GetXmlChildText(const CString& name, CPXMLNode node);
