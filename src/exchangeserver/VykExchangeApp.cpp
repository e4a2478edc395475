/*
 * Starts and ends the exchange server module: startup resets the exchange context, installs the
 * seams and names the trace log, and exit resets the context again.
 */
#include "exchangeserver/VykExchangeApp.h"

#include "exchangeserver/ExchangeSite.h"
#include "platform/os/TraceLog.h"

bool CVykExchangeApp::InitInstance()
{
    ScreenDpiX = 96;
    ScreenDpiY = 96;
    SystemFontHeight = 14;
    ResetExchangeContext();
    InstallExchangeSeams();
    SetTraceLogName(GetLogName());
    return true;
}

int CVykExchangeApp::ExitInstance()
{
    ResetExchangeContext();
    return 0;
}

CString CVykExchangeApp::GetLogName()
{
    CString name = GetExchangeAppName();
    name.Replace('/', '_');
    return name;
}

bool CVykExchangeApp::GetStoredLogin(CString& user, CString& password)
{
    // Both strings are cleared so no earlier content passes for a login.
    user.Empty();
    password.Empty();
    return false;
}
