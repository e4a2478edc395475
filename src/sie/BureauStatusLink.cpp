/*
 * Talks to the bureau product through late-bound automation calls, all made in
 * ReportClientStatusToFennick, whose type number selects the request. The functions after it are
 * thin callers that do nothing in stand-alone mode and otherwise supply the customer number from
 * the launcher data, with the period and flag each request needs. Two small service classes pass
 * those callers on to the main window and the start page through the start-up registry. A new
 * automation object is created for each request, so no connection is kept between calls.
 */
#include "sie/BureauStatusLink.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/ImportExportCommands.h"
#include "platform/com/Dispatch.h"
#include "platform/os/TraceLog.h"
#include "sie/AccountingProgramDlg.h"
#include "system/MessageBox.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr HRESULT kAccessDenied = static_cast<HRESULT>(0x80070005u);

void Warn(const CString& text) { PMessageBoxWarning(text, "OK"); }

// Null when there is no session; callers then use default names and an empty product name.
CKHAppData* LauncherData()
{
    CProgramSession* app = GetProgramSession();
    return app ? &app->m_launcherData : nullptr;
}

// The key sent with the access question. It is empty in stand-alone mode and for a kind without a
// product, and Pellor's key is spelled "Pellin".
CString ProgramKey(int kind)
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return CString();
    switch (kind) {
    case kProgramPellor: return "Pellin";
    case kProgramMorvel: return "Morvel";
    case kProgramQuistra: return "Quistra";
    default: return CString();
    }
}

void ShowFailure(HRESULT hr, const CString& product)
{
    TraceLog("FAILED(hr)");
    // An aborted call is logged but shows no message; the caller still sees it as not succeeded.
    if (hr == E_ABORT)
        return;
    if (hr == kAccessDenied)
        Warn(StrFormatRes(35156, product));
    else if (hr == E_INVALIDARG)
        Warn(StrFormatRes(35157, product));
    else
        Warn(StrFormatRes(35158, product));
}

} // namespace

CString ReportClientStatusToFennick(const CString& customerNumber, const CString& startDate, const CString& endDate,
                                    const CString& signature, const CString& code, int type, int value,
                                    bool* succeeded)
{
    // Cleared first, so each early return reports failure. Types 4 and 5 return before it is ever
    // set, so for them only the returned text tells the outcome.
    if (succeeded)
        *succeeded = false;
    CString result;
    const CKHAppData* launcher = LauncherData();
    const CString product = launcher ? launcher->productName : CString();
    if (customerNumber.IsEmpty()) {
        Warn(StrFormatRes(35150, product));
        return result;
    }
    CString period;
    // Type 5 needs no period and its dates go unread. Each other type stops here on a date that
    // cannot be read, type 4 too, although it does not send the period.
    if (type != 5) {
        CPDate start, end;
        if (!start.SetFromString(startDate) || !end.SetFromString(endDate) || !start.IsSet() || !end.IsSet()) {
            Warn(StrFormatRes(35151, startDate, endDate));
            return result;
        }
        period = start.FormatDate(2, 0) + "-" + end.FormatDate(2, 0);
    }
    const CString comServer = launcher ? launcher->comServer : CString();
    const CString progId = comServer.IsEmpty() ? CString(kBureauProgId) : comServer;
    // Only the program's own classes: the ProgID may come from the parameter file.
    CLSID clsid;
    COleDispatchDriver bureau;
    // The class lookup must succeed before the object is created. The message depends on where the
    // ProgID came from: the start parameters or the built-in default.
    if (FAILED(CLSIDFromInProcessProgID(progId, clsid)) || FAILED(bureau.CreateDispatch(clsid))) {
        Warn(comServer.IsEmpty() ? LoadResString(35153) : StrFormatRes(35152, product));
        return result;
    }
    const CString database = launcher && !launcher->comDatabaseInfo.IsEmpty() ? launcher->comDatabaseInfo
                                                                              : CString("KlientData");
    // These pointers refer to the buffers of database, customerNumber and signature, so those
    // strings must stay alive and unchanged until the last call below.
    const char* db = database.GetString();
    const char* customer = customerNumber.GetString();
    const char* sign = signature.GetString();
    if (type == 4) {
        TraceLog("Anropar Klient för @param fil, påbörjas");
        // Set before the call so that a failed call leaves "911" as the result; a successful one
        // replaces it with the number answered.
        result = "911";
        int32_t answer = 0;
        const CString base = launcher ? launcher->baseFolder : CString();
        if (SUCCEEDED(bureau.InvokeHelper(9, DISPATCH_METHOD, VT_I4, &answer, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR,
                                          db, customer, code.GetString(), base.GetString(), sign)))
            result.Format("%d", answer);
        TraceLog(CString("Anropar Klient för @param fil, klar ") + result);
        return result;
    }
    if (type == 5) {
        result = "911";
        const CString key = ProgramKey(value);
        int32_t granted = 0;
        int32_t second = 0;
        // Both outputs start at 0. granted 1 with second 0 gives "1", granted 1 with second 1
        // gives "2", and granted 0 leaves "911", the same as a failed call.
        if (SUCCEEDED(bureau.InvokeHelper(10, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                          VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_PI4 VTS_PI4, db, customer,
                                          code.GetString(), key.GetString(), sign, &granted, &second))
            && granted != 0)
            result = second != 0 ? "2" : "1";
        return result;
    }
    const char* periodText = period.GetString();
    int32_t flags = 0;
    CString status;
    // The status text is tried first; if that call fails, the flags are read instead and returned
    // as a decimal number, so flags 3 gives "3".
    if (SUCCEEDED(bureau.InvokeHelper(8, DISPATCH_METHOD, VT_BSTR, &status, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, db,
                                      customer, periodText, code.GetString()))) {
        result = status;
    } else if (SUCCEEDED(bureau.InvokeHelper(2, DISPATCH_METHOD, VT_I4, &flags, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR,
                                             db, customer, periodText, code.GetString()))) {
        result.Format("%d", flags);
    }
    // Read again so that flags and hr are set whichever call above answered. For type 1 this hr is
    // the final outcome; for types 2 and 3 a failure here means that the request itself is not
    // sent.
    HRESULT hr = bureau.InvokeHelper(2, DISPATCH_METHOD, VT_I4, &flags, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, db,
                                     customer, periodText, code.GetString());
    if (SUCCEEDED(hr) && type == 2) {
        // New flags are added to those already stored: flags 1 with value 2 gives 3, which is
        // written. Flags 3 with value 2 stays 3, so nothing is sent and the call still counts as
        // succeeded.
        int32_t updated = flags | value;
        // A client marked as exported loses the mark only when the user agrees.
        if ((flags & 0x20) && !(value & 0x20) && (value & 0x10))
            updated = PMessageBoxQuestion(LoadResString(35154), LoadResString(35155), 1, 2) == 1
                          ? (flags & ~0x20) | value
                          : flags;
        if (updated != flags)
            hr = bureau.InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                     VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_BSTR, db, customer, periodText,
                                     code.GetString(), updated, sign);
    } else if (SUCCEEDED(hr) && type == 3) {
        // An in-process object has no busy time-out to raise; the main window comes forward after.
        hr = bureau.InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR,
                                 db, customer, periodText, code.GetString(), sign);
        if (CWnd* main = AfxGetMainWnd())
            main->SetForegroundWindow();
    }
    // Only the last hr counts, so a failed status text read is not shown when the later calls
    // succeed.
    if (FAILED(hr))
        ShowFailure(hr, product);
    else if (succeeded)
        *succeeded = true;
    return result;
}

void ShowFennickMonitoring()
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return;
    const CBokfData& data = GetBokfData();
    ReportClientStatusToFennick(app->m_launcherData.customerNumber, data.m_FiscalYearStart.FormatDate(2, '-'),
                                data.m_PeriodEnd.FormatDate(2, '-'), app->m_launcherData.signature, "DN", 3, 0);
}

CString ReadClientStatus()
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return CString();
    const CBokfData& data = GetBokfData();
    // Type 1 only reads, so the value 0 has no effect. The period is the whole fiscal year, unlike
    // the monitoring view, which ends at the closing's period end.
    return ReportClientStatusToFennick(app->m_launcherData.customerNumber, data.m_FiscalYearStart.FormatDate(2, '-'),
                                       data.m_FiscalYearEnd.FormatDate(2, '-'), app->m_launcherData.signature, "DN", 1,
                                       0);
}

bool ReportClosingFinished(const CString& startDate, const CString& endDate, const CString& signature)
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return false;
    // The status text read before the store says nothing of the store itself.
    bool stored = false;
    // The value 2 is a flag to add, so a client already at 1 ends at 3. The returned text is
    // dropped and only stored tells whether the flag is in place.
    ReportClientStatusToFennick(app->m_launcherData.customerNumber, startDate, endDate, signature, "DN", 2, 2, &stored);
    return stored;
}

bool ReportClosingStarted(const CString& startDate, const CString& endDate, const CString& signature)
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return false;
    bool stored = false;
    // Adds flag 1 without clearing others: a client already at 2 becomes 3.
    ReportClientStatusToFennick(app->m_launcherData.customerNumber, startDate, endDate, signature, "DN", 2, 1, &stored);
    return stored;
}

namespace {

class CBureauWatchActivity : public CWatchActivity
{
public:
    void ShowWatchActivity() override { ShowFennickMonitoring(); }
};

class CBureauClientStatus : public CBureauStatusLink
{
public:
    CString GetClientStatusText() override { return ReadClientStatus(); }
    bool ReportClosingFinished(const CString& startDate, const CString& endDate, const CString& signature) override
    {
        // The leading :: is needed: without it the name would find this member itself and recurse
        // without end.
        return ::ReportClosingFinished(startDate, endDate, signature);
    }
    bool ReportClosingStarted(const CString& startDate, const CString& endDate, const CString& signature) override
    {
        return ::ReportClosingStarted(startDate, endDate, signature);
    }
};

} // namespace

void RegisterBureauStatusLink()
{
    // Static, so the addresses handed to the registry stay valid after this function returns.
    static CBureauWatchActivity service;
    static CBureauClientStatus status;
    GetStartupRegistry().ReplaceService<CWatchActivity>(&service);
    GetStartupRegistry().ReplaceService<CBureauStatusLink>(&status);
}
