#pragma once

// Reads an XML document into a DOM (libxml2) and offers a small cursor on it: select a node by
// XPath, walk to its first child and its siblings, read a node's name, text and attributes.
//
// Documents come from outside (imported action lists, saved print lists), so the parser loads
// nothing but the document itself: no external entity, no external DTD, nothing from the
// network, and entity references are never expanded into the text; a document whose document
// type declaration declares any entity is not loaded at all. Failures are shown as
// warnings and written to the trace log; nothing throws. In quiet mode the reader shows no
// box and writes no line of its own: the caller decides what a failure means.

#include "platform/text/String.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// A node handed out by the reader; it stays valid while the reader keeps its document.
class CPXMLNode
{
public:
    CPXMLNode() = default;
    explicit CPXMLNode(_xmlNode* node) : m_node(node) {}
    bool IsEmpty() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    _xmlNode* Get() const { return m_node; }

private:
    _xmlNode* m_node = nullptr;
};

// Documents larger than this are not the program's own lists and are refused before reading.
constexpr uint64_t kMaxXmlDocumentBytes = 256u << 20;

class CPXMLReader
{
public:
    CPXMLReader() = default;
    CPXMLReader(const CPXMLReader&) = delete;
    CPXMLReader& operator=(const CPXMLReader&) = delete;
    ~CPXMLReader();

    bool Init();
    // Parses the file; afterwards the namespaces declared in it serve XPath expressions.
    bool LoadFile(const CString& path);
    // Parses a cp1252 text after turning nil-marked empty elements into plain empty ones; with
    // no namespaces given they are collected from the text.
    bool Load(const CString& text, const char* namespaces);
    // Every double-quoted namespace declaration of the text, the default namespace under the
    // prefix dns: xmlns:dns="urn:x" xmlns:a="urn:y".
    CString CollectNamespaces(const CString& text);

    // Selects the first node that the expression matches, from the document (not the current
    // node); false, and no current node, when nothing matches.
    bool SelectNode(const CString& xpath);
    // Selects the first node that the expression matches, evaluated relative to the given node
    // (of this reader's document; an empty node: the document); the current node stays. Empty
    // when nothing matches.
    CPXMLNode SelectNodeFrom(const CPXMLNode& from, const CString& xpath);
    CPXMLNode FirstChild();
    CPXMLNode NextSibling(const CPXMLNode& node);
    CString GetNodeName();
    CString GetNodeText();
    CString GetAttribute(const CString& name);

    bool initialised = false;
    bool validateOnParse = true;
    bool async = false;
    bool useXPath = true;
    // No warning box and no trace line of the reader's own.
    bool quiet = false;
    // Every text node of white space alone is dropped after parsing, also the one of an element
    // holding nothing else (which the parser keeps), unless xml:space keeps it: an empty
    // element laid out over two lines then has no child.
    bool dropBlankText = false;

private:
    bool Parse(const std::string& bytes, const char* encoding, const char* operation);
    void SetNamespaces(const CString& namespaces);

    _xmlDoc* m_document = nullptr;
    _xmlNode* m_current = nullptr;
    std::vector<std::pair<std::string, std::string>> m_namespaces; // prefix, URI (UTF-8)
};

// The message of a caught exception (at most 199 characters); for none, string 843.
void GetExceptionMessage(CString& message, const std::exception* error);
// A node's text (itself and its descendants) in cp1252.
CString GetXmlTextAnsi(const CPXMLNode& node);
// The first child, or the next sibling, that is not a comment; empty when there is none.
CPXMLNode FirstNonCommentChild(const CPXMLNode& node);
CPXMLNode NextNonCommentSibling(const CPXMLNode& node);
// The first child and the next sibling of any kind; empty when there is none. An attribute has
// no children here.
CPXMLNode XmlFirstChild(const CPXMLNode& node);
CPXMLNode XmlNextSibling(const CPXMLNode& node);
// A node's name as the DOM names it ("#text", "#cdata-section", "#comment" for those kinds).
CString GetXmlNodeName(const CPXMLNode& node);
// The value of the node's attribute in cp1252; false (value untouched) when the node is not an
// element or lacks the attribute.
bool GetXmlNodeAttribute(const CPXMLNode& node, const CString& name, CString& value);
// The first node that the expression selects relative to the node, without namespaces and
// without any message; empty when the node is empty or nothing is selected.
CPXMLNode SelectXmlNodeFrom(const CPXMLNode& node, const CString& xpath);
