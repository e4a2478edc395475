#include "integration/pellor/PellinAPI.h"

#include "integration/pellor/PellinStrings.h"
#include "platform/os/TraceLog.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kExportNames[PLK_EXPORT_COUNT] = {
    "_PlkOpenEx@12",     "_PlkClose@0",        "_PlkGetVariant@20",  "_PlkGetErrorText@16", "_PlkCreateData@4",
    "_PlkDeleteStruct@4", "_PlkFirst@4",       "_PlkNext@4",         "_PlkFind@4",          "_PlkAdd@4",
    "_PlkUpdate@4",      "_PlkDelete@4",       "_PlkSetSortOrder@8", "_PlkGetStr@16",       "_PlkGetBool@12",
    "_PlkGetDouble@12",  "_PlkGetDate@12",     "_PlkGetLength@12",   "_PlkSetStr@12",       "_PlkSetBool@12",
    "_PlkSetDate@12",    "_PlkSetDouble@16",   "_PlkGetData@16",     "_PlkGetSie@16",       "_PlkGetVersion@8",
};

// The order in which Load looks the remaining exports up after the two it needs first.
const PlkExport kLookupOrder[] = {
    PLK_ADD,         PLK_CLOSE,      PLK_CREATE_DATA, PLK_GET_DATA,  PLK_DELETE,         PLK_FIND,
    PLK_FIRST,       PLK_NEXT,       PLK_OPEN_EX,     PLK_GET_STR,   PLK_GET_BOOL,       PLK_GET_DOUBLE,
    PLK_GET_DATE,    PLK_SET_STR,    PLK_SET_BOOL,    PLK_SET_DOUBLE, PLK_SET_DATE,      PLK_GET_LENGTH,
    PLK_UPDATE,      PLK_SET_SORT_ORDER, PLK_DELETE_STRUCT, PLK_GET_SIE, PLK_GET_VERSION,
};

// A writable copy of a text for the kit, zero-terminated.
std::vector<char> WritableBuffer(const CString& text)
{
    std::vector<char> buffer(static_cast<std::size_t>(text.GetLength()) + 1, '\0');
    std::memcpy(buffer.data(), text.GetString(), static_cast<std::size_t>(text.GetLength()));
    return buffer;
}

} // namespace

const char* GetPlkExportName(int plkExport)
{
    return plkExport >= 0 && plkExport < PLK_EXPORT_COUNT ? kExportNames[plkExport] : "";
}

PlkStatus MakePlkStatus(std::int32_t code)
{
    PlkStatus status;
    status.code = code;
    return status;
}

PellinApiContext& GetPellinApiContext()
{
    static PellinApiContext context;
    return context;
}

void ResetPellinApiContext() { GetPellinApiContext() = PellinApiContext(); }

std::int32_t GetPellorOpenCode()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->GetProfileInt(app->profileSection, "PellorOppningskod", 0) : 0;
}

// ---- Construction ---------------------------------------------------------------------------

CPellinAPI::CPellinAPI(const CString& callerName, const CString& commonFolder, const CString& companyPath,
                       bool keepOpen)
    : CommonFolder(commonFolder), CompanyPath(companyPath), KeepOpen(keepOpen)
{
    GetPellinApiContext().CallerName = callerName;
    GetPellinApiContext().KitUnusable = false;
    TableIds = {0, 10, 27, 20, 19, 18, 1, 21, 34, 8, 9, 0, 6, 67};
    Load();
}

CPellinAPI::~CPellinAPI()
{
    if (Data) {
        if (IPellorKit* kit = Kit(PLK_DELETE_STRUCT))
            Status = kit->PlkDeleteStruct(Data);
        Data = nullptr;
        CheckError();
    }
    ForceClose();
    ForgetFunctions();
    Library.reset();
}

void CPellinAPI::ForgetFunctions() { m_functions.fill(false); }

IPellorKit* CPellinAPI::Kit(int plkExport)
{
    if (Library && m_functions[static_cast<std::size_t>(plkExport)])
        return Library.get();
    Status = MakePlkStatus(kPlkMissingExport);
    Status.detail[0] = plkExport;
    return nullptr;
}

// ---- Finding and loading the kit ------------------------------------------------------------

CString CPellinAPI::FindKitFolder(const CString& hint)
{
    // An empty hint names no folder: the kit is never looked for in the current folder.
    if (!hint.IsEmpty() && FileExists(CombinePath(hint, "plk.dll")))
        return hint;
    IPellorKitLocation& location = GetPellorKitLocation();
    const CString plkDll = location.GetPlkDllFolder();
    if (!plkDll.IsEmpty() && FileExists(CombinePath(plkDll, "plk.dll")))
        return plkDll;
    const CString path = location.GetProgramFolder();
    if (!path.IsEmpty() && FileExists(CombinePath(path, "plk.dll")))
        return path;
    TraceLog("Can't find plk.dll.");
    return CString();
}

bool CPellinAPI::IsAvailable()
{
    const CString kitFolder = FindKitFolder(CommonFolder);
    return !kitFolder.IsEmpty() && !CommonFolder.IsEmpty() && FileExists(CombinePath(kitFolder, "pelr_info.ini")) &&
           !GetPellinApiContext().KitUnusable;
}

bool CPellinAPI::Load()
{
    if (!IsAvailable())
        return true;
    CString path = FindKitFolder(CommonFolder);
    AddBackslash(path);
    path += "PLK.dll";
    Library = GetPellorKitLoader().Load(path);
    if (!Library) {
        WarningBox(LoadResString(IDS_PELLIN_CONNECT_FAILED));
        GetPellinApiContext().KitUnusable = true;
        return false;
    }
    m_functions[PLK_GET_VARIANT] = Library->HasExport(kExportNames[PLK_GET_VARIANT]);
    m_functions[PLK_GET_ERROR_TEXT] = Library->HasExport(kExportNames[PLK_GET_ERROR_TEXT]);
    if (!m_functions[PLK_GET_VARIANT] || !m_functions[PLK_GET_ERROR_TEXT]) {
        GetPellinApiContext().KitUnusable = true;
        return true;
    }
    const std::int32_t variant = GetVariant();
    if (variant < 1 || variant > 4) {
        // The cached answer stays: GetVariant keeps telling which variant refused.
        m_functions[PLK_GET_VARIANT] = false;
        GetPellinApiContext().KitUnusable = true;
        return true;
    }
    for (PlkExport plkExport : kLookupOrder)
        m_functions[plkExport] = Library->HasExport(kExportNames[plkExport]);
    bool missing = false;
    for (int i = 0; i < PLK_EXPORT_COUNT; ++i)
        if (i != PLK_GET_VERSION && !m_functions[static_cast<std::size_t>(i)])
            missing = true;
    if (missing)
        GetPellinApiContext().KitUnusable = true;
    return true;
}

std::int32_t CPellinAPI::GetVariant()
{
    if (Variant != -1)
        return Variant;
    if (!Library || !m_functions[PLK_GET_VARIANT])
        return -1;
    std::int32_t variant = -1;
    std::vector<char> folder = WritableBuffer(CommonFolder);
    Status = Library->PlkGetVariant(&variant, 0, 0, 0, folder.data());
    CommonFolder = PlkTextOfBuffer(folder.data(), folder.size());
    Variant = CheckError() ? variant : -1;
    return Variant;
}

// ---- The company ----------------------------------------------------------------------------

void CPellinAPI::Connect(int logicalTable, bool showPathError)
{
    // Without the open export the status is left as it was: there was no call to report.
    if (!Library || !m_functions[PLK_OPEN_EX])
        throw CPellinAPIConnectionException();
    IPellorKit* kit = Library.get();
    if (!IsOpen) {
        for (;;) {
            std::vector<char> common = WritableBuffer(CommonFolder);
            std::vector<char> company = WritableBuffer(CompanyPath);
            Status = kit->PlkOpenEx(common.data(), company.data(), GetPellorOpenCode());
            CommonFolder = PlkTextOfBuffer(common.data(), common.size());
            CompanyPath = PlkTextOfBuffer(company.data(), company.size());
            if (Status.code != PLK_COMPANY_BUSY)
                break;
            if (PMessageBoxQuestion(LoadResString(IDS_PELLIN_COMPANY_BUSY), LoadResString(IDS_PELLIN_RETRY_BUTTONS), 1,
                                    2) != 1)
                break;
        }
        if (Status.code == PLK_COMPANY_BUSY)
            throw CPellinAPIConnectionException();
        if (Status.code == PLK_WRONG_PATH) {
            if (showPathError)
                PMessageBoxWarning(LoadResString(IDS_PELLIN_WRONG_PATH), LoadResString(IDS_PELLIN_OK), 1, -1);
            ShowConnectErrors = false;
            throw CPellinAPIConnectionException();
        }
        CPellinError error = GetLastErrorInfo();
        if (!error.Text.IsEmpty())
            throw CPellinAPIConnectionException(std::move(error));
        IsOpen = true;
    }
    SelectTable(logicalTable);
}

void CPellinAPI::Close()
{
    if (KeepOpen)
        return;
    if (Library && m_functions[PLK_CLOSE])
        Library->PlkClose();
    IsOpen = false;
}

void CPellinAPI::ForceClose()
{
    if (!IsOpen)
        return;
    KeepOpen = false;
    Close();
    KeepOpen = true;
}

// ---- Errors ---------------------------------------------------------------------------------

CPellinError CPellinAPI::GetLastErrorInfo()
{
    CPellinError error;
    if (Status.code == 0)
        return error;
    error.Code = Status.code;
    if (Status.code == kPlkMissingExport) {
        // Never a kit answer: the client did not call an export the kit lacks.
        error.Text.Format(LoadResString(IDS_PELLIN_MISSING_EXPORT).GetString(), GetPlkExportName(Status.detail[0]));
        return error;
    }
    if (Library && m_functions[PLK_GET_ERROR_TEXT]) {
        char buffer[kPlkErrorTextSize + 1] = {};
        char* text = buffer;
        Library->PlkGetErrorText(&Status, 0, &text, kPlkErrorTextSize);
        buffer[kPlkErrorTextSize] = '\0';
        error.Text = PlkTextOfBuffer(buffer, sizeof buffer);
    }
    return error;
}

bool CPellinAPI::CheckError()
{
    CPellinError error = GetLastErrorInfo();
    if (!error.Text.IsEmpty() && error.Code == PLK_IGNORED)
        return true;
    if (ReportErrors && !error.Text.IsEmpty()) {
        if (error.Code == PLK_REFUSED && !m_functions[PLK_GET_VERSION])
            error.Text = LoadResString(IDS_PELLIN_REFUSED);
        ShowPellinError(error);
    }
    return error.Text.IsEmpty();
}

void CPellinAPI::ShowPellinError(const CPellinError& error)
{
    if (error.Text.IsEmpty())
        return;
    CString message;
    message.Format("%s %s %s %d", LoadResString(IDS_PELLIN_ERROR_MESSAGE).GetString(), error.Text.GetString(),
                   LoadResString(IDS_PELLIN_ERROR_CODE).GetString(), static_cast<int>(error.Code));
    if (error.Code == PLK_NO_INVOICES)
        message = LoadResString(IDS_PELLIN_NO_INVOICES) + message;
    else if (error.Code == PLK_OLD_VERSION)
        message = LoadResString(IDS_PELLIN_OLD_VERSION) + message;
    PMessageBoxWarning(message, LoadResString(IDS_PELLIN_OK), 1, -1);
}
