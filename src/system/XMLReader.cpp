#include "system/XMLReader.h"

#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>

namespace {

// Collects libxml2's messages instead of letting it print them, while one call runs.
class CErrorCapture
{
public:
    CErrorCapture()
        : m_previousHandler(xmlStructuredError), m_previousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(this, &CErrorCapture::Handle);
    }
    ~CErrorCapture() { xmlSetStructuredErrorFunc(m_previousContext, m_previousHandler); }
    const CString& First() const { return m_first; }

private:
    static void Handle(void* self, xmlErrorPtr error)
    {
        auto* capture = static_cast<CErrorCapture*>(self);
        if (capture->m_first.IsEmpty() && error && error->message) {
            capture->m_first = Utf8ToAnsi(error->message);
            capture->m_first.TrimRight();
        }
    }

    xmlStructuredErrorFunc m_previousHandler;
    void* m_previousContext;
    CString m_first;
};

void Report(const CString& shown, const CString& logged)
{
    WarningBox(shown);
    TraceLog(logged);
}

// The text of a node and its descendants: text and CDATA content only, so that an entity
// reference is never expanded (an internal entity could multiply a small file into gigabytes).
void CollectText(const xmlNode* node, std::string& out)
{
    for (; node; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (node->content)
                out += reinterpret_cast<const char*>(node->content);
            break;
        case XML_ELEMENT_NODE:
            CollectText(node->children, out);
            break;
        default:
            break;
        }
    }
}

CString NodeText(const xmlNode* node)
{
    if (!node)
        return CString();
    std::string utf8;
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE
        || node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) {
        if (node->content)
            utf8 = reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) {
        CollectText(node->children, utf8);
    } else if (node->type == XML_DOCUMENT_NODE) {
        CollectText(node->children, utf8);
    }
    return Utf8ToAnsi(utf8);
}

CString NodeName(const xmlNode* node)
{
    if (!node)
        return CString();
    switch (node->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: break;
    }
    std::string name;
    if (node->ns && node->ns->prefix)
        name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":";
    if (node->name)
        name += reinterpret_cast<const char*>(node->name);
    return Utf8ToAnsi(name);
}

// The encoding to parse a file with: a declaration of ISO-8859-1 means the program's own
// cp1252 text, which the Windows parser also read as such (the euro sign is 0x80 there).
const char* FileEncoding(const std::string& bytes)
{
    const std::size_t end = bytes.find("?>");
    if (bytes.compare(0, 5, "<?xml") != 0 || end == std::string::npos || end > 300)
        return nullptr;
    const CString declaration(bytes.substr(0, end));
    if (FindText(declaration, "ISO-8859-1", 0, false) >= 0 || FindText(declaration, "latin1", 0, false) >= 0)
        return "WINDOWS-1252";
    return nullptr;
}

// Whether the document type declaration declares an entity of any kind. The program's files
// never do, and although the text never expands references, XPath string functions do: one
// entity referenced thousands of times would make a small file fill the memory.
bool DeclaresEntities(const xmlDoc* document)
{
    for (const xmlDtd* dtd : {document->intSubset, document->extSubset}) {
        if (!dtd)
            continue;
        for (void* table : {dtd->entities, dtd->pentities})
            if (table && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0)
                return true;
    }
    return false;
}

// The parser's entity declarations, taken over: a document that declares an entity stops at
// that declaration. Such a document is refused anyway, and with no entity declared nothing
// can be expanded, so the parser may be told that a document is huge (a text node beyond
// libxml2's 10 MB bound), which also lifts its bounds on entity expansion.
void StopAtDeclaration(void* context)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    parser->wellFormed = 0;
    xmlStopParser(parser);
}

void StopAtEntityDecl(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    StopAtDeclaration(context);
}

void StopAtUnparsedEntityDecl(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*)
{
    StopAtDeclaration(context);
}

bool IsBlankText(const xmlNode* node)
{
    if (node->type != XML_TEXT_NODE)
        return false;
    for (const xmlChar* c = node->content; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    return !node->parent || xmlNodeGetSpacePreserve(node->parent) != 1;
}

// Walks the tree without recursion and unlinks every blank text node.
void DropBlankText(xmlDoc* document)
{
    xmlNode* root = xmlDocGetRootElement(document);
    xmlNode* node = root ? root->children : nullptr;
    while (node) {
        xmlNode* next = nullptr;
        if (node->type == XML_ELEMENT_NODE && node->children) {
            next = node->children;
        } else {
            // The next node in document order after this one's subtree.
            xmlNode* up = node;
            while (up != root && !up->next)
                up = up->parent;
            next = up == root ? nullptr : up->next;
        }
        if (IsBlankText(node)) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        node = next;
    }
}

} // namespace

CPXMLReader::~CPXMLReader()
{
    if (m_document)
        xmlFreeDoc(m_document);
}

bool CPXMLReader::Init()
{
    xmlInitParser();
    initialised = true;
    return true;
}

bool CPXMLReader::Parse(const std::string& bytes, const char* encoding, const char* operation)
{
    if (!initialised && !Init()) {
        const CString text = LoadResString(844);
        CString logged;
        logged.Format("CPXMLReader::%s: %s", operation, text.GetString());
        if (!quiet)
            Report(text, logged);
        return false;
    }
    if (m_document) {
        xmlFreeDoc(m_document);
        m_document = nullptr;
    }
    m_current = nullptr;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    // No network, no external DTD, entities left as references; the parse error itself is not
    // reported, as a document that does not parse only makes the load answer false. White
    // space between elements is dropped, so that the children of an element are its elements
    // and comments, as the code that walks them expects.
    CErrorCapture capture;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return false;
    context->sax->entityDecl = &StopAtEntityDecl;
    context->sax->unparsedEntityDecl = &StopAtUnparsedEntityDecl;
    // A text node may be longer than libxml2's own bound (a mapping table of 100,000 accounts
    // travels as one text); the document as a whole is bounded by its reader.
    const int huge = bytes.size() <= kMaxXmlDocumentBytes ? XML_PARSE_HUGE : 0;
    m_document = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS
                                       | huge);
    // Only an entity declaration stops the parser.
    const bool stoppedAtEntity = context->errNo == XML_ERR_USER_STOP;
    xmlFreeParserCtxt(context);
    if (stoppedAtEntity || (m_document && DeclaresEntities(m_document))) {
        xmlFreeDoc(m_document);
        m_document = nullptr;
        CString logged;
        logged.Format("CPXMLReader::%s: the document declares entities and is not read.", operation);
        if (!quiet)
            TraceLog(logged);
    }
    if (m_document && dropBlankText)
        DropBlankText(m_document);
    return m_document != nullptr;
}

void CPXMLReader::SetNamespaces(const CString& declarations)
{
    m_namespaces.clear();
    const CString text = ReplaceText(declarations, "\"", "'", true);
    // xmlns:prefix='uri' separated by blanks.
    int pos = 0;
    while ((pos = text.Find("xmlns:", pos)) >= 0) {
        const int eq = text.Find('=', pos);
        if (eq < 0)
            break;
        const int open = eq + 1 < text.GetLength() && text[eq + 1] == '\'' ? eq + 1 : -1;
        const int close = open >= 0 ? text.Find('\'', open + 1) : -1;
        if (close < 0)
            break;
        const CString prefix = text.Mid(pos + 6, eq - pos - 6);
        const CString uri = text.Mid(open + 1, close - open - 1);
        if (!prefix.IsEmpty())
            m_namespaces.emplace_back(AnsiToUtf8(prefix.view()), AnsiToUtf8(uri.view()));
        pos = close + 1;
    }
}

bool CPXMLReader::LoadFile(const CString& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxXmlDocumentBytes)) {
        if (!initialised)
            Init();
        return false;
    }
    const bool loaded = Parse(bytes, FileEncoding(bytes), "LoadFile");
    if (loaded) {
        const CString namespaces = CollectNamespaces(CString(bytes));
        m_namespaces.clear();
        if (!namespaces.IsEmpty())
            SetNamespaces(namespaces);
    }
    return loaded;
}

bool CPXMLReader::Load(const CString& text, const char* namespaces)
{
    CString normalised = ReplaceText(text, "xsi:nil=\"true\"/>", " />", false);
    normalised = ReplaceText(normalised, "xsi:nil=\"true\" />", " />", false);
    normalised = ReplaceText(normalised, " xsi:nil=\"true\" ", " ", false);
    CString declarations = namespaces ? namespaces : "";
    if (declarations.IsEmpty())
        declarations = CollectNamespaces(normalised);
    // The text is the program's own cp1252, whatever its declaration says.
    const bool loaded = Parse(AnsiToUtf8(normalised.view()), "UTF-8", "Load");
    m_namespaces.clear();
    if (loaded && !declarations.IsEmpty())
        SetNamespaces(declarations);
    return loaded;
}

CString CPXMLReader::CollectNamespaces(const CString& text)
{
    CString result;
    int pos = 0;
    for (;;) {
        const int start = FindText(text, "xmlns", pos, false);
        if (start < 0)
            break;
        const int firstQuote = text.Find('"', start);
        const int secondQuote = firstQuote >= 0 ? text.Find('"', firstQuote + 1) : -1;
        if (secondQuote < 0)
            break;
        CString piece = text.Mid(start, secondQuote + 1 - start);
        if (piece.Left(6) == "xmlns=")
            piece = "xmlns:dns=" + piece.Mid(6);
        if (!result.IsEmpty())
            result += ' ';
        result += piece;
        pos = secondQuote + 1;
    }
    return result;
}

namespace {

// The first node of the expression evaluated in the document, relative to the node (none: the
// document). The parser's message, when the expression does not compile, goes to the text.
xmlNode* EvaluateFirst(xmlDoc* document, xmlNode* from, const CString& xpath,
                       const std::vector<std::pair<std::string, std::string>>& namespaces,
                       CString* message)
{
    if (!document)
        return nullptr;
    CErrorCapture capture;
    xmlXPathContextPtr context = xmlXPathNewContext(document);
    if (!context)
        return nullptr;
    if (from)
        context->node = from;
    for (const auto& [prefix, uri] : namespaces)
        xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                           reinterpret_cast<const xmlChar*>(uri.c_str()));
    const std::string expression = AnsiToUtf8(xpath.view());
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    xmlNode* first = nullptr;
    if (result && result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0)
        first = result->nodesetval->nodeTab[0];
    if (!result && message)
        *message = capture.First();
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return first;
}

} // namespace

bool CPXMLReader::SelectNode(const CString& xpath)
{
    m_current = nullptr;
    if (!initialised || !m_document)
        return false;
    CString message;
    m_current = EvaluateFirst(m_document, nullptr, xpath, m_namespaces, &message);
    if (!message.IsEmpty() && !quiet)
        WarningBox(message);
    return m_current != nullptr;
}

CPXMLNode CPXMLReader::SelectNodeFrom(const CPXMLNode& from, const CString& xpath)
{
    if (!initialised || !m_document || (!from.IsEmpty() && from.Get()->doc != m_document))
        return CPXMLNode();
    CString message;
    xmlNode* found = EvaluateFirst(m_document, from.Get(), xpath, m_namespaces, &message);
    if (!message.IsEmpty() && !quiet)
        WarningBox(message);
    return CPXMLNode(found);
}

CPXMLNode CPXMLReader::FirstChild()
{
    if (!initialised || !m_current || m_current->type == XML_ATTRIBUTE_NODE)
        return CPXMLNode();
    xmlNode* child = m_current->children;
    if (child)
        m_current = child;
    return CPXMLNode(child);
}

CPXMLNode CPXMLReader::NextSibling(const CPXMLNode& node)
{
    if (!initialised || node.IsEmpty())
        return CPXMLNode();
    xmlNode* sibling = node.Get()->next;
    if (sibling)
        m_current = sibling;
    return CPXMLNode(sibling);
}

CString CPXMLReader::GetNodeName() { return initialised ? NodeName(m_current) : CString(); }

CString CPXMLReader::GetNodeText() { return initialised ? NodeText(m_current) : CString(); }

CString CPXMLReader::GetAttribute(const CString& name)
{
    CString value;
    if (initialised)
        GetXmlNodeAttribute(CPXMLNode(m_current), name, value);
    return value;
}

// ---- Free functions -----------------------------------------------------------------------------

void GetExceptionMessage(CString& message, const std::exception* error)
{
    if (!error) {
        message = LoadResString(843);
        return;
    }
    message = CString(error->what()).Left(199);
}

CString GetXmlTextAnsi(const CPXMLNode& node) { return NodeText(node.Get()); }

namespace {
xmlNode* SkipComments(xmlNode* node)
{
    while (node && node->type == XML_COMMENT_NODE)
        node = node->next;
    return node;
}
} // namespace

CPXMLNode FirstNonCommentChild(const CPXMLNode& node)
{
    return node ? CPXMLNode(SkipComments(node.Get()->children)) : CPXMLNode();
}

CPXMLNode NextNonCommentSibling(const CPXMLNode& node)
{
    return node ? CPXMLNode(SkipComments(node.Get()->next)) : CPXMLNode();
}

CPXMLNode XmlFirstChild(const CPXMLNode& node)
{
    if (node.IsEmpty() || node.Get()->type == XML_ATTRIBUTE_NODE)
        return CPXMLNode();
    return CPXMLNode(node.Get()->children);
}

CPXMLNode XmlNextSibling(const CPXMLNode& node)
{
    return node ? CPXMLNode(node.Get()->next) : CPXMLNode();
}

CString GetXmlNodeName(const CPXMLNode& node) { return NodeName(node.Get()); }

bool GetXmlNodeAttribute(const CPXMLNode& node, const CString& name, CString& value)
{
    const xmlNode* element = node.Get();
    if (!element || element->type != XML_ELEMENT_NODE)
        return false;
    const std::string wanted = AnsiToUtf8(name.view());
    for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
        std::string qualified;
        if (attr->ns && attr->ns->prefix)
            qualified = std::string(reinterpret_cast<const char*>(attr->ns->prefix)) + ":";
        qualified += reinterpret_cast<const char*>(attr->name);
        if (qualified == wanted) {
            value = NodeText(reinterpret_cast<xmlNode*>(attr));
            return true;
        }
    }
    return false;
}

CPXMLNode SelectXmlNodeFrom(const CPXMLNode& node, const CString& xpath)
{
    if (node.IsEmpty())
        return CPXMLNode();
    return CPXMLNode(EvaluateFirst(node.Get()->doc, node.Get(), xpath, {}, nullptr));
}
