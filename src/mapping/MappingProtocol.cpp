/*
 * Turns a command into an XML request, sends it to the mapping server over COM and reduces the XML
 * reply to one text. RunMappingCommand leads the way: it builds the request, calls the server,
 * lets CheckIKTStatus judge the reply and has ReportRejected show a refusal. The same string
 * carries the data on success and the error on refusal, so the returned bool has to be read first.
 * An error is either one plain message or three tab-separated fields, and the reporting depends on
 * that difference. LoadIKT and SaveIKT just fill in requests for this path.
 */
#include "mapping/MappingProtocol.h"

#include "data/DataHost.h"
#include "mapping/ChartXml.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/MappingServerInterface.h"
#include "platform/com/Com.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "system/XmlDom.h"
#include "system/XMLWriter.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

// These names are sent in the request and also compared with the "Namn" parameter of the reply, so
// a changed spelling affects both directions.
const char* const kCmdHamtaBaskonton = "HämtaBaskonton";
const char* const kCmdHamtaKontoplan = "HämtaKontoplan";
const char* const kCmdKopplaKonton = "KopplaKonton";
const char* const kCmdLaddaKopplingstabell = "LaddaKopplingstabell";
const char* const kCmdSparaKopplingstabell = "SparaKopplingstabell";

namespace {

constexpr unsigned kIdBadReply = 61544;
constexpr unsigned kIdFileNameCompany = 61545;
constexpr unsigned kIdFileNamePeriod = 61549;


bool IsTextNode(const CString& name) { return name == "#cdata-section" || name == "#text"; }

void ShowWarning(const CString& text) { PMessageBoxWarning(text, "OK", 1, -1); }

// Releases an interface at the end of the scope.
template <class T>
class CReleaser
{
public:
    // Holds a reference to the pointer, not its value, so it can be set up while the pointer is
    // still null and releases whatever is there at the end of the scope.
    explicit CReleaser(T*& object) : m_object(object) {}
    ~CReleaser()
    {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }
    CReleaser(const CReleaser&) = delete;
    CReleaser& operator=(const CReleaser&) = delete;

private:
    T*& m_object;
};

// The number of tab-separated fields; an empty text has none.
int CountFields(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    int count = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\t')
            ++count;
    return count;
}

void ReportRejected(const char* label, const CString& error)
{
    // One field is the resource text for a reply that does not answer the command, and it is shown
    // as it stands. A refusal by the server has two tabs at least and is traced whole before its
    // parts are shown.
    if (CountFields(error) == 1) {
        ShowWarning(error);
        return;
    }
    TraceLog(label);
    TraceLog(StrFormat1("Status: %s", error));
    ShowWarning(StrFormat2("%s\n(%s)", GetField(error, 1, '\t'), GetField(error, 2, '\t')));
}

} // namespace

const char* const kMappingXmlDeclaration = "?xml version=\"1.0\" encoding=\"iso-8859-1\"?";

// Returns with "document" and its first "field" still open. The caller may add parameters and must
// then close the field and the document, in that order, as BuildMappingRequest does.
CPXMLWriter StartCommandDocument(const CString& command)
{
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl(kMappingXmlDeclaration);
    writer.OpenTag("document");
    writer.WriteAttrText("version", "1");
    writer.EndStartTag();
    writer.OpenTag("field");
    writer.WriteAttrText("type", "Kommando");
    writer.EndStartTag();
    writer.WriteElementWithAttr("parameter", "name", "Namn", command);
    return writer;
}

CString BuildMappingRequest(const CMappingRequest& request)
{
    CPXMLWriter writer = StartCommandDocument(request.m_Command);
    for (const auto& [name, value] : request.m_Parameters)
        writer.WriteElementWithAttr("parameter", "name", name, value);
    writer.CloseElement("field");

    // The flag decides, not the text: saving an empty table still sends a "Data" field with an
    // empty parameter.
    if (request.m_HasData) {
        writer.OpenTag("field");
        writer.WriteAttrText("type", "Data");
        writer.EndStartTag();
        writer.WriteParameter(request.m_DataName, request.m_Data);
        writer.CloseElement("field");
    }
    writer.CloseElement("document");
    return writer.text;
}

bool RunMappingCommand(const CMappingRequest& request, const char* label, CString& data)
{
    // Emptied first, because a failing call, or an accepted reply without data, leaves the string
    // untouched and the caller would see an old text.
    data.Empty();
    const CString requestText = BuildMappingRequest(request);

    IUnknown* unknown = nullptr;
    IMappingServer* server = nullptr;
    // Declared outside the try block while server is still null, so the interface is released on
    // each way out, after the call has ended.
    CReleaser<IMappingServer> releaseServer(server);
    const CBstrHolder requestBstr(requestText);
    CBstrHolder replyBstr;
    try {
        // COM must already be initialised on the calling thread, or the creation fails and ends in
        // the warning below. The object is asked for as IUnknown first, since OleRun has to run
        // before the server interface is queried.
        HRESULT hr = CoCreateInstance(CLSID_MappingServer, nullptr, CLSCTX_ALL, IID_IUnknown,
                                      reinterpret_cast<void**>(&unknown));
        if (FAILED(hr) || !unknown)
            throw CComError(FAILED(hr) ? hr : E_POINTER);
        {
            // Drops the first reference at the end of this block; the one that QueryInterface gave
            // keeps the object alive for the call.
            CReleaser<IUnknown> releaseUnknown(unknown);
            hr = OleRun(unknown);
            if (FAILED(hr))
                throw CComError(hr);
            hr = unknown->QueryInterface(IID_IMappingServer, reinterpret_cast<void**>(&server));
            // Without the interface the command goes on and its call fails as a null pointer.
            if (FAILED(hr) && hr != E_NOINTERFACE)
                throw CComError(hr, IID_IMappingServer);
            // E_NOINTERFACE passes the test above, and the null pointer then raises E_POINTER
            // below, so that is the error the warning shows.
            if (FAILED(hr))
                server = nullptr;
        }
        if (!server)
            throw CComError(E_POINTER, IID_IMappingServer);
        hr = server->RunCommand(requestBstr, replyBstr.Out());
        // A failing call is answered silently, unlike a failed creation, and data stays empty.
        if (FAILED(hr))
            return false;
    } catch (const CComError& error) {
        ShowWarning(FormatComError(error.Error()));
        return false;
    }

    const CString reply = BstrToAnsi(replyBstr);
    if (CKopplingsTabell::CheckIKTStatus(request.m_Command, reply, data))
        return true;
    ReportRejected(label, data);
    return false;
}

// ---- The reply check and the file commands of the store ----------------------------------------

bool CKopplingsTabell::CheckIKTStatus(const CString& command, const CString& reply, CString& text)
{
    CWaitCursor wait;
    try {
        CPXMLReader dom;
        CreateDomDocument(dom); // quiet, validation at parse on, loading not asynchronous
        TraceLog("CheckIKTStatus DOM skapad ok");
        dom.Load(reply, nullptr); // a text that does not parse leaves an empty document

        // SelectNode moves the reader to the node it finds, and GetNodeText reads from that node,
        // so each selection must come directly before its read. An unparsed reply has no such node
        // and ends here as a bad reply.
        if (!dom.SelectNode("/document/field/parameter[@name = 'Namn']")) {
            TraceLog("CheckIKTStatus Node != NULL");
            text = LoadResString(kIdBadReply);
            return false;
        }
        // Upper and lower case are not told apart: "kopplakonton" answers "KopplaKonton".
        if (CompareNoCaseSv(dom.GetNodeText(), command) != 0) {
            TraceLog("CheckIKTStatus StrEq(Node.GetText(), Command)");
            text = LoadResString(kIdBadReply);
            return false;
        }
        TraceLog("CheckIKTStatus /document/field/parameter[@name = 'Namn'] ok");

        if (!dom.SelectNode("/document/field/parameter[@name = 'Status']")) {
            TraceLog("CheckIKTStatus Dom.selectSingleNode(_T(\"/document/field/parameter[@name = 'Status']\")");
            text = LoadResString(kIdBadReply);
            return false;
        }
        TraceLog("CheckIKTStatus /document/field/parameter[@name = 'Status'] ok");

        if (CompareNoCaseSv(dom.GetNodeText(), "OK") != 0) {
            TraceLog("CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))");
            // Both tabs are written even when parts are missing, which keeps the fields in place
            // and the count at three: number 12 with the text Fel and no details gives
            // "12\tFel\t", and no parts at all give "-1\t\t".
            text = dom.SelectNode("/document/field/parameter[@name = 'Felnr']") ? dom.GetNodeText()
                                                                               : CString("-1");
            text += '\t';
            if (dom.SelectNode("/document/field/parameter[@name = 'Feltext']"))
                text += dom.GetNodeText();
            text += '\t';
            if (dom.SelectNode("/document/field/parameter[@name = 'Feldetaljer']"))
                text += dom.GetNodeText();
            return false;
        }
        TraceLog("CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\")) ok");

        // Without a "Data" field the reply is still accepted and text keeps its value, so a caller
        // that wants it empty must empty it first.
        if (dom.SelectNode("/document/field[@type = 'Data']")) {
            // The first step goes from the field to its parameter, the second from the parameter
            // to the text inside it.
            const CPXMLNode first = dom.FirstChild();
            CPXMLNode inner = first ? dom.FirstChild() : CPXMLNode();
            if (inner) {
                text = GetXmlTextAnsi(inner);
                // A data text that held the section end marker arrives split over adjacent
                // sections; they are one text again.
                while (IsTextNode(dom.GetNodeName()) && (inner = dom.NextSibling(inner))
                       && IsTextNode(dom.GetNodeName()))
                    text += GetXmlTextAnsi(inner);
            }
        }
        return true;
    } catch (const CComError&) {
        TraceLog("CheckIKTStatus COleException");
    } catch (const std::exception&) {
        TraceLog("CheckIKTStatus CException");
    }
    // Reached after an exception; text holds whatever was set until then.
    return false;
}

bool CKopplingsTabell::LoadIKT(const CString& path, CString& text)
{
    CWaitCursor wait;
    CMappingRequest request;
    request.m_Command = kCmdLaddaKopplingstabell;
    request.m_Parameters.emplace_back("Filnamn", path);
    // On a refusal text holds the error, not a table.
    return RunMappingCommand(request, "::LoadIKT", text);
}

namespace {

// The folder, a backslash unless it ends in one (an empty folder stays empty), and the file
// name: with the company key only in client-manager mode.
CString BuildIKTPath(const CString& folder, const CString& companyKey, const CString& periodKey)
{
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += '\\';
    if (GetDataHost().IsCompanyEdition())
        path += StrFormatRes2(kIdFileNameCompany, companyKey, periodKey);
    else
        path += StrFormatRes1(kIdFileNamePeriod, periodKey);
    return path;
}

} // namespace

bool CKopplingsTabell::SaveIKT(const CString& folder, const CString& companyKey,
                               const CString& periodKey, const CString& table)
{
    CWaitCursor wait;
    CMappingRequest request;
    request.m_Command = kCmdSparaKopplingstabell;
    request.m_Parameters.emplace_back("Filnamn", BuildIKTPath(folder, companyKey, periodKey));
    request.m_HasData = true;
    request.m_DataName = "Kopplingstabell";
    request.m_Data = table;
    // A refusal has already been shown by RunMappingCommand, so the text can be dropped and the
    // bool is enough.
    CString ignored;
    return RunMappingCommand(request, "::SaveIKT", ignored);
}
