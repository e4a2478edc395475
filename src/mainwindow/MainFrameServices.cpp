#include "mainwindow/MainFrameServices.h"

#include "mainwindow/MainFrame.h"

// Placeholders until the services are written; they answer as a program without a closing.
CString GetAccountingProgramName() { return CString(); }
CString GetImportedFromLabel() { return CString(); }
CString BuildClosingTitle() { return CString(); }
CString MakeImportFileName(const CString& folder) { return folder + "imp1.se"; }
bool CopyClosingFileSet(const CString&, const CString&, const char*, bool) { return false; }
bool CopyClosingFiles(const CString&, const CString&) { return false; }
bool DeleteClosingSubfolder(const CString&) { return false; }
bool DeleteFolderFiles(const CString&) { return false; }
bool IsValidFolderName(const CString&) { return false; }
int AskClearChartOfAccounts(bool, bool, bool) { return 1; }
void ResetActionLists() {}
CBlkData2* GetCurrentSchedule(bool* isSubLevel)
{
    if (isSubLevel)
        *isSubLevel = false;
    return nullptr;
}
void RefreshScheduleListSelection() {}
void CommitActiveScheduleEdit() {}
void UpdateMainFrameTitle() {}
bool SieFileStartsFiscalYear(const CString&, const CPDate&, const CPDate&) { return false; }
