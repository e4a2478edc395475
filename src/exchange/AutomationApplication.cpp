#include "exchange/AutomationApplication.h"

#include "exchange/AutomationExports.h"

#include "app/AppSettings.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "schedules/framework/NamedConstants.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/TempFolder.h"
#include "system/Version.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned IDS_AUTOMATION_LOCKED = 35200;
constexpr unsigned IDS_AUTOMATION_BAD_REQUEST = 35201;
constexpr unsigned IDS_AUTOMATION_UNREADABLE = 35202;
constexpr unsigned IDS_CLOSING_LOCKED = 20106;
constexpr unsigned IDS_AUTOMATION_NO_CLOSING = 35210;

constexpr const char* kTypeLibId = "{BC54F22C-D946-4AFE-8969-260D2F4853D3}";

CAutomationHost* g_testHost = nullptr;

// The reply's head: the declaration and the start of the document element with the version.
void WriteHead(CPXMLWriter& reply)
{
    reply.AppendRaw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    reply.AppendRaw("<QELMArdenoCOM Program=\"Tovra Ardeno\"");
    reply.WriteAttr("Version", GetOwnVersionString("FileVersion"));
    reply.AppendRaw(">");
}

void WriteTail(CPXMLWriter& reply) { reply.AppendRaw("></Info></QELMArdenoCOM>"); }

// A whole reply of only a status: the head, the Info element and the end.
CString StatusReply(const char* status, const CString& errorText)
{
    CPXMLWriter reply;
    WriteHead(reply);
    reply.AppendRaw("<Info");
    reply.WriteAttrText("Status", status);
    reply.WriteAttr("ErrorText", errorText);
    WriteTail(reply);
    return reply.text;
}

struct CRequest
{
    bool hasInfo = false;
    CString path, orgNr, kundNr, rakenskapsAr, exportKind, companyType;
};

// The request is the program's own text whatever its declaration names; a document that does
// not load (also one declaring entities, which the reader refuses) has no Info element.
CRequest ParseRequest(const CString& text)
{
    CRequest request;
    CPXMLReader reader;
    reader.quiet = true;
    if (!reader.Init() || text.IsEmpty() || !reader.Load(text, nullptr))
        return request;
    // From the document: the path is absolute, as the reader evaluates from no node at all.
    if (!reader.SelectNode("/QELMArdenoCOM/Info"))
        return request;
    request.hasInfo = true;
    request.path = reader.GetAttribute("Path");
    request.orgNr = reader.GetAttribute("OrgNr");
    request.kundNr = reader.GetAttribute("KundNr");
    request.rakenskapsAr = reader.GetAttribute("RakenskapsAr");
    request.exportKind = reader.GetAttribute("Export");
    request.companyType = reader.GetAttribute("CompanyType");
    return request;
}

// Every method's callers are programs, not users: a signature is needed by what the open and
// the exports stamp, and "COM" tells whoever reads the stamp where it came from.
void EnsureSignature()
{
    if (GetSignature().IsEmpty())
        SetSignature("COM");
}

// The subfolders of a folder by name (the order of an NTFS listing, which callers of the
// Windows program saw: by name), "." and ".." and everything that is not a folder left out.
std::vector<CString> SubfolderNames(const CString& folder)
{
    std::vector<CString> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(AnsiToUtf8(folder.view()), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        names.push_back(Utf8ToAnsi(it->path().filename().string()));
    }
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return CompareNoCaseSv(a, b) < 0; });
    return names;
}

// The name before the last dot.
CString WithoutExtension(const CString& name)
{
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

void WriteDateAttr(CPXMLWriter& reply, const char* name, const CPDate& date)
{
    if (date.IsValid())
        reply.WriteAttr(name, date.FormatDate(2, '-'));
}

// The data model as the method found it, however the method ends; the texts the silent boxes
// collected on the way are no part of the reply and go too. The closings a method opens are
// read, never written: a folder lock the method's open made goes with it.
class CModelReset
{
public:
    CModelReset() { GetBokfData().SetRemoveOwnLockFile(true); }
    ~CModelReset()
    {
        // The reset takes the start's company record back, its data folder too; the current
        // data folder stays as the method set it, for the next call of the connection.
        CAutomationHost& host = GetAutomationHost();
        const CString dataFolder = host.GetCurrentDataFolder();
        ResetClosingModel();
        host.SetCurrentDataFolder(dataFolder);
        GetBokfData().SetRemoveOwnLockFile(false);
        GetMessageBoxContext().silentMessages.Empty();
    }
};

} // namespace

// ---- The host -------------------------------------------------------------------------------

CAutomationHost& GetDefaultAutomationHost();

CAutomationHost& GetAutomationHost() { return g_testHost ? *g_testHost : GetDefaultAutomationHost(); }

void SetAutomationHostForTests(CAutomationHost* host) { g_testHost = host; }

// ---- Small helpers --------------------------------------------------------------------------

int AutomationCompanyForm(const CString& companyType)
{
    static const struct { const char* name; int form; } kForms[] = {
        {"AB", 1}, {"Stiftelse", 2}, {"HB", 3}, {"Enskild", 4}};
    for (const auto& row : kForms)
        if (CompareNoCaseSv(companyType, row.name) == 0)
            return row.form;
    return -1;
}

CString GetAutomationLockPath()
{
    const CString folder = GetAutomationLockFolder();
    return folder.IsEmpty() ? CString() : folder + "DnComLock.dat";
}

// ---- The object -----------------------------------------------------------------------------

CAutomationApplication::CAutomationApplication() = default;

CAutomationApplication::~CAutomationApplication()
{
    if (m_lockFile >= 0)
        close(m_lockFile);
    m_lockFile = -1;
    // The last object's release ends a program that was started only to serve it.
    if (m_counted)
        GetAutomationFactory().Released();
}

bool CAutomationApplication::LockSingleCaller()
{
    if (m_lockFile >= 0)
        return true;
    const CString path = GetAutomationLockPath();
    if (path.IsEmpty())
        return false;
    // Never truncated, never deleted: the file only carries the lock. A link in its place is
    // refused, so that nobody can have the server open another file of the user's.
    const int fd = open(AnsiToUtf8(path.view()).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Each open has its own lock, so a second object of this process is shut out as another
    // process's would be.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    m_lockFile = fd;
    return true;
}

CString CAutomationApplication::GetArdenoVersion()
{
    if (!LockSingleCaller())
        return StatusReply("FEL", LoadResString(IDS_AUTOMATION_LOCKED));
    return StatusReply("OK", CString());
}

CString CAutomationApplication::GetArdenoInfo(const CString& requestText)
{
    CModelReset reset;
    if (!LockSingleCaller())
        return StatusReply("FEL", LoadResString(IDS_AUTOMATION_LOCKED));
    const CRequest request = ParseRequest(requestText);
    EnsureSignature();
    if (!request.hasInfo || (!request.kundNr.IsEmpty() && request.path.IsEmpty()))
        return StatusReply("FEL", LoadResString(IDS_AUTOMATION_BAD_REQUEST));

    CAutomationHost& host = GetAutomationHost();
    const bool openClosings = CompareNoCaseSv(request.rakenskapsAr, "JA") == 0;
    const bool byCustomer = !request.kundNr.IsEmpty();
    CString path = request.path;
    if (path.IsEmpty())
        path = host.GetCurrentDataFolder();
    // A request makes nothing it does not ask for: the data folder is looked into, not made.
    if (path.IsEmpty())
        path = GetDataFilesFolderPath();

    enum { NO_FILTER, BY_NUMBER, BY_TEXT } filter = NO_FILTER;
    CPOrgNo wanted;
    if (!request.orgNr.IsEmpty())
        filter = wanted.ParseText(request.orgNr, false) ? BY_NUMBER : BY_TEXT;

    std::vector<std::pair<CString, CString>> companies;
    if (byCustomer)
        companies.emplace_back(request.kundNr, CString());
    else
        companies = host.ListCompanyClosings(path);

    AddBackslash(path);
    const CString dataFolder = GetParentFolder(path);
    host.SetCurrentDataFolder(dataFolder);
    if (byCustomer) {
        path += request.kundNr;
        AddBackslash(path);
        path += "ardeno";
        AddBackslash(path);
    }

    CPXMLWriter reply;
    WriteHead(reply);
    reply.AppendRaw("<Companies");
    reply.WriteAttr("Path", path);
    reply.AppendRaw(">");

    int unreadable = 0;
    for (const auto& [folderName, companyName] : companies) {
        CString companyFolder = path;
        if (!byCustomer) {
            if (filter == BY_NUMBER) {
                CPOrgNo number;
                if (!number.ParseText(folderName, false) ||
                    CompareNoCaseSv(number.FormatText(0), wanted.FormatText(0)) != 0)
                    continue;
            } else if (filter == BY_TEXT && CompareNoCaseSv(request.orgNr, folderName) != 0) {
                continue;
            }
            companyFolder += folderName;
            AddBackslash(companyFolder);
        }
        bool companyOpened = false;
        for (const CString& entry : SubfolderNames(companyFolder)) {
            CString entryFolder = companyFolder + entry;
            AddBackslash(entryFolder);
            if (!host.IsClosingFolder(entryFolder))
                continue;
            const CString closingName = WithoutExtension(entry);
            CPDate start, end, interimEnd;
            if (openClosings) {
                CString closingFolder = companyFolder + closingName;
                AddBackslash(closingFolder);
                CString message;
                if (host.OpenClosing(closingFolder, byCustomer, message, CString(), false) == 1) {
                    host.SetCurrentDataFolder(dataFolder);
                    CBokfData& data = GetBokfData();
                    if (data.m_IsOpen) {
                        start = data.m_FiscalYearStart;
                        end = data.m_FiscalYearEnd;
                        if (data.GetPeriodType() == PERIODTYPE_INTERIM)
                            interimEnd = data.m_PeriodEnd;
                    } else {
                        ++unreadable;
                    }
                } else {
                    ++unreadable;
                }
                ResetClosingModel();
            }
            if (!companyOpened) {
                reply.AppendRaw("<Company");
                reply.WriteAttr("Directory", byCustomer ? request.kundNr : folderName);
                if (!byCustomer)
                    reply.WriteAttr("Name", companyName);
                reply.AppendRaw(">");
                companyOpened = true;
            }
            reply.AppendRaw("<Ardeno ");
            reply.WriteAttr("Directory", closingName);
            WriteDateAttr(reply, "RakenskapsArStart", start);
            WriteDateAttr(reply, "RakenskapsArSlut", end);
            WriteDateAttr(reply, "DelarsSlutDatum", interimEnd);
            reply.AppendRaw("/>");
        }
        if (companyOpened)
            reply.AppendRaw("</Company>");
    }
    reply.AppendRaw("</Companies><Info");
    if (unreadable > 0) {
        CString text;
        text.Format(LoadResString(IDS_AUTOMATION_UNREADABLE), unreadable);
        reply.WriteAttrText("Status", "VARNING");
        reply.WriteAttr("ErrorText", text);
    } else {
        reply.WriteAttrText("Status", "OK");
        reply.WriteAttr("ErrorText", CString());
    }
    WriteTail(reply);
    return reply.text;
}

CString CAutomationApplication::DoArdenoExport(const CString& requestText)
{
    CModelReset reset;
    if (!LockSingleCaller())
        return StatusReply("FEL", LoadResString(IDS_AUTOMATION_LOCKED));
    const CRequest request = ParseRequest(requestText);
    const CString badRequest = StatusReply("FEL", LoadResString(IDS_AUTOMATION_BAD_REQUEST));
    if (!request.hasInfo || request.exportKind.IsEmpty() || request.path.IsEmpty())
        return badRequest;
    const CAutomationExportKind* kind = FindAutomationExportKind(request.exportKind);
    // A kind that names nothing is refused before anything is opened.
    if (!kind)
        return badRequest;

    CAutomationHost& host = GetAutomationHost();
    const bool byCustomer = !request.kundNr.IsEmpty();
    const int companyForm = byCustomer ? AutomationCompanyForm(request.companyType) : 0;
    host.SetClientManagerMode(!byCustomer);
    EnsureSignature();

    CString path = request.path;
    AddBackslash(path);
    const CString parent = GetParentFolder(path);
    CString errorText;
    // Only a closing is opened, and so locked: a folder that holds none gets no lock file, and
    // the caller is told that it holds none rather than that its files are in use.
    int opened = 0;
    if (host.IsClosingFolder(path))
        opened = host.OpenClosing(path, byCustomer, errorText, parent, true);
    else
        errorText = StrFormatRes(IDS_AUTOMATION_NO_CLOSING, request.path);
    host.SetCurrentDataFolder(parent);
    if (byCustomer)
        GetOpenClosingHost().SetCompanyForm(companyForm);

    CPXMLWriter reply;
    WriteHead(reply);
    reply.AppendRaw("<Info");
    if (opened == 1 && GetBokfData().m_IsOpen) {
        kind->run(reply);
    } else {
        if (errorText.IsEmpty())
            errorText = LoadResString(IDS_CLOSING_LOCKED);
        reply.WriteAttr("Path", CString());
        reply.WriteAttrText("Status", "FEL");
        reply.WriteAttr("ErrorText", errorText);
    }
    WriteTail(reply);
    return reply.text;
}

// ---- The factory ----------------------------------------------------------------------------

std::unique_ptr<CAutomationApplication> CAutomationApplication::CAutomationApplicationFactory::CreateObject()
{
    ++m_objects;
    m_madeAny = true;
    auto object = std::unique_ptr<CAutomationApplication>(new CAutomationApplication());
    object->m_counted = true;
    return object;
}

void CAutomationApplication::CAutomationApplicationFactory::Released()
{
    if (m_objects > 0 && --m_objects == 0 && m_lastReleased)
        m_lastReleased();
}

CAutomationApplication::CAutomationApplicationFactory& GetAutomationFactory()
{
    static CAutomationApplication::CAutomationApplicationFactory factory;
    return factory;
}

namespace {

CString ClassKey() { return CString("Software\\Classes\\CLSID\\") + kAutomationClassId; }
CString ProgIdKey() { return CString("Software\\Classes\\") + kAutomationProgId; }

bool SetKeyValue(const CString& key, const char* name, const CString& value)
{
    HKEY handle = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, key, &handle) != ERROR_SUCCESS)
        return false;
    const bool set = RegSetString(handle, name, value) == ERROR_SUCCESS;
    RegCloseKey(handle);
    return set;
}

void DeleteKeyTree(const CString& key)
{
    HKEY handle = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle) == ERROR_SUCCESS) {
        std::vector<CString> children;
        CString child;
        for (uint32_t i = 0; RegEnumKey(handle, i, child) == ERROR_SUCCESS; ++i)
            children.push_back(child);
        RegCloseKey(handle);
        for (const CString& c : children)
            DeleteKeyTree(key + "\\" + c);
    }
    RegDeleteKey(HKEY_CURRENT_USER, key);
}

} // namespace

bool CAutomationApplication::CAutomationApplicationFactory::UpdateRegistry(bool registerClass)
{
    if (!registerClass) {
        DeleteKeyTree(ProgIdKey());
        DeleteKeyTree(ClassKey());
        return true;
    }
    const CString server = GetProgramFilePath() + " --automation-server";
    bool ok = SetKeyValue(ProgIdKey(), nullptr, kAutomationProgId);
    ok = SetKeyValue(ProgIdKey() + "\\CLSID", nullptr, kAutomationClassId) && ok;
    ok = SetKeyValue(ClassKey(), nullptr, kAutomationProgId) && ok;
    ok = SetKeyValue(ClassKey() + "\\ProgID", nullptr, kAutomationProgId) && ok;
    ok = SetKeyValue(ClassKey() + "\\LocalServer32", nullptr, server) && ok;
    return ok;
}

bool RegisterAutomationTypeLib()
{
    // There is no type library file to register; the class's entry names it as the Windows
    // program's did, so that an installation leaves the same registry picture.
    bool ok = SetKeyValue(ClassKey() + "\\TypeLib", nullptr, kTypeLibId);
    ok = SetKeyValue(ClassKey() + "\\TypeLib", "Version", "1.0") && ok;
    return ok;
}

bool UnregisterAutomationServer() { return CAutomationApplication::CAutomationApplicationFactory::UpdateRegistry(false); }
