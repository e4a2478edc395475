/*
 * Drives the Quistra COM server from creation through log-on to company listing and change of
 * year. The methods share the one Context in State(), and EnsureQuistraServer has to come first
 * because it fills the server pointer that Server() hands out. Failures travel two ways: a failing
 * HRESULT is thrown by CheckQuistraResult, while the code a server call writes to its out
 * parameter is judged, passed on or dropped by the method that made the call. BureauLogin logs on
 * from the start data, Login from what SelectCompany stored.
 */
#include "integration/quistra/IntegrationQuistra.h"

#include "app/ProgramSession.h"
#include "app/ToolDialogServices.h"
#include "integration/quistra/QuistraLogin.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <memory>

// These identifiers must match the installed server's exactly, or creating it or querying its
// interfaces fails.
const CLSID CLSID_QuistraServer = {0x815A495F, 0xCE14, 0x4E15, {0xA8, 0x2B, 0x70, 0x37, 0xC2, 0x01, 0xA7, 0xAA}};
const IID IID_IQuistraServer = {0x53DE9CDA, 0xFD36, 0x4285, {0x8E, 0xA6, 0x8B, 0x14, 0xC3, 0x65, 0x97, 0x41}};
const IID IID_IQuistraTable = {0x45DA747F, 0xF2F7, 0x4058, {0xB7, 0x25, 0x8F, 0x2B, 0x04, 0x01, 0xE2, 0x94}};
const IID IID_IQuistraImport = {0x97772B9D, 0x5CA9, 0x4EF7, {0x92, 0xBD, 0xCB, 0xC7, 0xFE, 0xB0, 0x82, 0xC5}};

namespace {

constexpr unsigned kVersionMessage = 35020;
constexpr unsigned kNoCompanyForCustomer = 35021;
constexpr unsigned kCannotConnect = 35022;
constexpr unsigned kCannotLogOn = 35023;
constexpr unsigned kCannotLogOnCompany = 35024;

std::unique_ptr<CQuistraStartData> g_testStart;

} // namespace

void CheckQuistraResult(HRESULT hr, const IID& iid)
{
    // Only failing values throw; other success values such as S_FALSE pass.
    if (FAILED(hr))
        throw CComError(hr, iid);
}

CQuistraStartData GetQuistraStartData()
{
    if (g_testStart)
        return *g_testStart;
    CQuistraStartData data;
    CProgramSession* app = GetProgramSession();
    // With no session the connection text stays empty, and BureauLogin then refuses with a
    // warning.
    data.clientManagerMode = !app || app->m_standalone;
    if (app) {
        const CKHAppData& start = app->m_activeData;
        data.connection = start.bookkeepingConnection;
        data.sqlDatabase = start.sqlDatabase;
        data.signature = start.signature;
        data.productName = start.productName;
    }
    return data;
}

void SetQuistraStartDataForTesting(const CQuistraStartData* data)
{
    g_testStart = data ? std::make_unique<CQuistraStartData>(*data) : nullptr;
}

CIntegrationQuistra::Context& CIntegrationQuistra::State()
{
    static Context context;
    return context;
}

void CIntegrationQuistra::Reset()
{
    Context& state = State();
    // Context holds a plain pointer, so the reference must be given up before the assignment
    // overwrites it. The assignment also clears creationTried, which lets EnsureQuistraServer try
    // again.
    if (state.server)
        state.server->Release();
    state = Context();
}

IQuistraServer& CIntegrationQuistra::Server()
{
    if (!State().server)
        throw CComError(E_POINTER, IID_IQuistraServer);
    return *State().server;
}

HRESULT CIntegrationQuistra::CreateQuistraServer()
{
    Context& state = State();
    if (state.server) {
        state.server->Release();
        state.server = nullptr;
    }
    // The object is created as IUnknown, put into its running state by OleRun and only then asked
    // for the server interface. The temporary reference is released whether or not that works, so
    // state.server holds the one that remains.
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_QuistraServer, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (SUCCEEDED(hr) && unknown) {
        hr = OleRun(unknown);
        if (SUCCEEDED(hr))
            hr = unknown->QueryInterface(IID_IQuistraServer, reinterpret_cast<void**>(&state.server));
        unknown->Release();
    }
    if (FAILED(hr))
        state.server = nullptr;
    return hr;
}

bool CIntegrationQuistra::EnsureQuistraServer()
{
    Context& state = State();
    if (!state.creationTried) {
        // Set before the attempt, so a failure is remembered: later calls skip creation and answer
        // false until Reset.
        state.creationTried = true;
        CoInitialize(nullptr);
        const HRESULT hr = CreateQuistraServer();
        state.available = !FAILED(hr) && state.server;
        if (hr == S_OK) {
            // The dialogs ask this to learn whether Quistra is installed and catch nothing: a
            // server that fails its initialisation is one that cannot be used, not a crash.
            try {
                // The returned code is dropped here; only an exception makes the server
                // unavailable. Both log-on methods initialise again and report a non-zero code
                // themselves.
                InitQuistraServer();
            } catch (const CComError& error) {
                TraceLog(StrFormat("Quistra-servern kunde inte initieras (0x%08X)", static_cast<unsigned>(error.Error())));
                state.server->Release();
                state.server = nullptr;
                state.available = false;
            }
        }
    }
    if (!state.available)
        TraceLog("Quistra är inte installerat på datorn");
    return state.available;
}

int CIntegrationQuistra::InitQuistraServer()
{
    const CQuistraStartData start = GetQuistraStartData();
    int code = 0;
    // InitWithServer is used only for a launcher start without an SQL database; the other
    // combinations take the plain Init.
    if (start.clientManagerMode || start.sqlDatabase) {
        CheckQuistraResult(Server().Init(&code), IID_IQuistraServer);
    } else {
        CBstrHolder server("");
        CheckQuistraResult(Server().InitWithServer(server, &code), IID_IQuistraServer);
    }
    return code;
}

void CIntegrationQuistra::QueryQuistraVersion(int& major, int& minor)
{
    // The outputs stay 0 and 0 when the server cannot tell its version, which
    // IsQuistraVersionSupported then rejects.
    major = 0;
    minor = 0;
    IDispatch* dispatch = nullptr;
    if (FAILED(Server().QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch)
        return;
    // The method is looked up by name before it is called, so a server that does not know it is
    // answered for without the call. An id of 0 counts as unknown too.
    CBstrHolder name("GetQuistraVersion");
    OLECHAR* names[] = {name};
    DISPID id = 0;
    const HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    // Released before the result is tested, so the early return leaks no reference.
    dispatch->Release();
    if (FAILED(hr) || id == 0)
        return;
    InitQuistraServer();
    int third = 0, fourth = 0, fifth = 0;
    CheckQuistraResult(Server().GetQuistraVersion(&major, &minor, &third, &fourth, &fifth), IID_IQuistraServer);
}

bool CIntegrationQuistra::IsQuistraVersionSupported()
{
    int major = 0, minor = 0;
    QueryQuistraVersion(major, minor);
    // Versions 5.2 and 6.0 pass; 5.1 fails, as does the 0.0 of an unknown version.
    if (major > 5 || (major == 5 && minor >= 2))
        return true;
    TraceLog("Fel Quistra-version. Kan inte hämta SIE-fil med denna version av API.");
    InfoBox(LoadResString(kVersionMessage));
    return false;
}

bool CIntegrationQuistra::BureauLogin()
{
    const CQuistraStartData start = GetQuistraStartData();
    // Checked before any server call, so a customer without a connection text never reaches
    // Server() and its exception.
    if (start.connection.IsEmpty()) {
        WarningBox(StrFormat(LoadResString(kNoCompanyForCustomer), start.productName));
        return false;
    }
    const int init = InitQuistraServer();
    if (init != 0) {
        TraceLog(StrFormat("CIntegrationQuistra::BureauLogin:: Can't init Quistra server. Error code %d.", init));
        WarningBox(LoadResString(kCannotConnect));
    }
    int ignored = 0;
    // The database mode is set before the log-on: 1 for SQL, 2 otherwise. Its code is ignored, but
    // a failing HRESULT still throws.
    CheckQuistraResult(Server().SetDatabaseMode(start.sqlDatabase ? 1 : 2, &ignored), IID_IQuistraServer);
    CBstrHolder company(start.connection), user(start.signature), password("");
    int code = 0;
    CheckQuistraResult(Server().LogOn(company, user, password, &code), IID_IQuistraServer);
    if (code != 0) {
        TraceLog(StrFormat("CIntegrationQuistra::BureauLogin:: Can't log on to Quistra company. Error code %d.", code));
        WarningBox(LoadResString(kCannotLogOn));
    }
    // The LogOn code alone decides the answer; a non-zero init code has only shown its warning.
    return code == 0;
}

bool CIntegrationQuistra::Login()
{
    // SelectCompany must have succeeded first, since company and user come from the shared state.
    // The password is not copied there but read from GetQuistraLogin at the moment of log-on.
    Context& state = State();
    int init = 0;
    CheckQuistraResult(Server().Init(&init), IID_IQuistraServer);
    if (init != 0) {
        TraceLog(StrFormat("CIntegrationQuistra::Login: Can't init Quistra server. Error code %d.", init));
        WarningBox(LoadResString(kCannotConnect));
    }
    // Declared outside the block because it is tested afterwards. The block destroys the password
    // holder before a message box can wait for the user.
    int code = 0;
    {
        // The password goes to the server only: never into the trace log or a file.
        CBstrHolder company(state.company), user(state.user), password(GetQuistraLogin().password);
        CheckQuistraResult(Server().LogOn(company, user, password, &code), IID_IQuistraServer);
    }
    if (code != 0) {
        TraceLog(StrFormat("CIntegrationQuistra::Login: Can't log on to Quistra company %s. Error code %d.", state.company,
                           code));
        WarningBox(StrFormat(LoadResString(kCannotLogOnCompany), state.company));
    }
    return code == 0;
}

bool CIntegrationQuistra::SelectCompany()
{
    Context& state = State();
    TraceLog("Välj företag Tovra Quistra");
    // Emptied first, so a cancelled chooser forgets the earlier company and the method answers
    // false.
    state.company.Empty();
    CString chosen;
    if (GetAccountingLinkServices().ChooseCompany(3, CString(), CString(), CString(), chosen)) {
        state.company = chosen;
        state.user = GetQuistraLogin().user;
        TraceLog(StrFormat("Företag '%s' valdes i SelectCompany", state.company));
    }
    return !state.company.IsEmpty();
}

void CIntegrationQuistra::GetQuistraCompanies(const CString&, CCompanyInfoList& companies)
{
    int code = 0;
    CheckQuistraResult(Server().Init(&code), IID_IQuistraServer);
    VARIANT list;
    // Preset to a failure value, so a server that leaves the code unwritten is not taken for a
    // success.
    code = -1;
    CheckQuistraResult(Server().GetCompanies(&list, &code), IID_IQuistraServer);
    // Only an array of variants is read; for other types the caller's list is left as it was.
    // Entries are appended, never cleared.
    if (code == 0 && list.vt == (VT_ARRAY | VT_VARIANT) && list.parray) {
        // These start values describe an empty range, so the loop does not run if the bounds
        // cannot be read.
        int32_t lower = 0, upper = -1;
        SafeArrayGetLBound(list.parray, 1, &lower);
        SafeArrayGetUBound(list.parray, 1, &upper);
        // The key is the position from 0, whatever the array's lower bound.
        for (int64_t index = 0; lower + index <= upper; ++index) {
            // The sum is formed in 64 bits so that it cannot overflow at the top of the 32-bit
            // range, and is narrowed only after the bound check.
            const int32_t at = static_cast<int32_t>(lower + index);
            VARIANT element;
            // An element that is not a string is skipped but still uses up its position: with
            // bounds 1 to 3 and a number at 2, the keys are "0" and "2".
            if (SUCCEEDED(SafeArrayGetElement(list.parray, &at, &element)) && element.vt == VT_BSTR) {
                CCompanyInfoPellin entry;
                entry.kind = kCompanyKindQuistra;
                entry.key.Format("%lld", static_cast<long long>(index));
                entry.name = BstrToAnsi(element.bstrVal);
                entry.folder = entry.name;
                companies.push_back(entry);
            }
            VariantClear(&element);
        }
    }
    VariantClear(&list);
}

void CIntegrationQuistra::LogOffQuistra()
{
    int ignored = 0;
    CheckQuistraResult(Server().LogOff(&ignored), IID_IQuistraServer);
}

int CIntegrationQuistra::SetActiveYearByDate(const CString& dateText)
{
    CBstrHolder date(dateText);
    int code = 0;
    CheckQuistraResult(Server().SetActiveYear(date, &code), IID_IQuistraServer);
    // Code 4000 is reported as success: 4000 and 0 both give 0, while 17 stays 17.
    return code == 4000 ? 0 : code;
}
