#pragma once

// The connection to the Quistra server: created once per process, its version checked, logged
// on to one company (the launcher's connection text, or the company, user and password the
// user chooses), its companies listed for the company chooser, its active year switched.
// Process-wide operations over one shared server pointer, GUI thread only. A failing HRESULT,
// and a call while the pointer is null, raise CComError with the interface's IID; the callers
// that start a transfer catch it.

#include "integration/pellor/CompanyInfo.h"
#include "integration/quistra/QuistraServer.h"
#include "platform/text/String.h"
#include "values/Date.h"

#include <functional>
#include <vector>

// What the connection reads of the start.
struct CQuistraStartData
{
    bool clientManagerMode = true;
    CString connection;   // "BokforingConnectInfo"
    bool sqlDatabase = false; // "DatabasTyp" "S"
    CString signature;
    CString productName;  // the launcher's product name
};

class CIntegrationQuistra
{
public:
    // The process-wide state.
    struct Context
    {
        IQuistraServer* server = nullptr;
        bool creationTried = false;
        bool available = false;
        CString company;
        CString user;
    };
    static Context& State();
    // Releases the server and forgets everything (the program's end, and tests).
    static void Reset();

    static bool EnsureQuistraServer();
    static HRESULT CreateQuistraServer();
    static int InitQuistraServer();
    static void QueryQuistraVersion(int& major, int& minor);
    static bool IsQuistraVersionSupported();
    static bool BureauLogin();
    static bool Login();
    static bool SelectCompany();
    static void GetQuistraCompanies(const CString& ignored, CCompanyInfoList& companies);
    static void LogOffQuistra();
    static int SetActiveYearByDate(const CString& dateText);

    // ---- the transfers ----
    // The two SIE files (kinds 1 and 3) of the fiscal year that holds the start date
    // ("yyyy-mm-dd"); true with both paths.
    static bool FetchSieFiles(CString& firstFile, CString& secondFile, const CString& yearStartText);
    // Both files into the open closing through the SIE import (flag 1), then deleted. True
    // when the import succeeded; the caller then labels the balances as imported from Quistra.
    static bool FetchBalances(const CPDate& yearStart);
    // The closing postings of the SIE file into the active or switched-to year; dateText is
    // the closing's last day as eight digits. The file is deleted. True when nothing failed.
    static bool ExportClosingPostings(const CString& dateText, const CString& siePath, const CPDate& yearStart);

    // The server pointer, or CComError when there is none.
    static IQuistraServer& Server();
};

CQuistraStartData GetQuistraStartData();
// Test seam: a copy is answered until null is set.
void SetQuistraStartDataForTesting(const CQuistraStartData* data);

// The server's messages of a posting export, shown before the commit (dialog 711); true when
// the user goes on with the export. Test seam: null restores the dialog.
bool ShowQuistraExportMessages(const std::vector<CString>& messages);
void SetQuistraExportMessagesForTesting(std::function<bool(const std::vector<CString>&)> show);

// Raises CComError(hr, iid) for a failing HRESULT.
void CheckQuistraResult(HRESULT hr, const IID& iid);
