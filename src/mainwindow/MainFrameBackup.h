#pragma once

// The main frame's closing-management commands: deleting closings and companies, backing up,
// restoring and locking, and the SIE exports. The backup itself lives in a library above the
// main window and is reached through the service below.

#include "platform/text/String.h"

// What the main frame asks of the backup (a service of the start-up registry): run a backup
// (mode 0) or a restore (mode 1; restoreAll: without a question per closing) on the data folder
// whose companies it copies or restores (empty: the running start's); currentCompany is the
// folder name of the company whose closing was open, which the backup's list preselects.
class CClosingBackupService
{
public:
    virtual ~CClosingBackupService() = default;
    virtual bool RunBackup(int mode, bool restoreAll, const CString& dataFolder, const CString& currentCompany) = 0;
};

// The annual report of the open closing, as far as its deletion needs it; the report's
// library registers it (a service of the start-up registry). Without one the command stays
// disabled.
class CAnnualReportDeletion
{
public:
    virtual ~CAnnualReportDeletion() = default;
    virtual bool HasReportDocument() = 0;
    // The report's electronic-filing setting (1: filed electronically).
    virtual int GetElectronicFilingSetting() = 0;
    // Writes the report as RTF to the path when it is not empty, then removes the document.
    virtual void DeleteAnnualReportDocument(const CString& path) = 0;
};

// A restored closing folder: checked at once (silently); when the run has ended, the one
// closing counted as the one to open next is opened.
void OpenRestoredClosing(const CString& closingFolder, bool clientManagerMode);
// The restore counted a closing to open next (plain layout): the first one counted; a second
// of the same company clears the closing, one of another company clears both.
void NoteRestoredClosing(const CString& company, const CString& closing);
// Starts and ends the bookkeeping of one restore run; the end opens the closing to open next.
void BeginRestoreRun();
void EndRestoreRun(bool plainLayout, const CString& dataFolder = CString());

// The folder whose companies a backup copies and a restore writes into, with a trailing
// separator: the one that holds the open closing's company, else the one whose companies the
// open dialog lists.
CString GetBackupDataFolder();

// The company name of a company folder: the "BOLAG" record of its "BOLAG.BIN" (empty when it
// cannot be read).
CString ReadCompanyFileName(const CString& companyFolder);
// The data folder of the running start (with a trailing separator) and whether the plain
// layout (one folder per company) holds.
CString GetClosingDataFolder();
bool IsStandaloneLayout();

// Registers the closing-management commands with the start-up registry.
void RegisterClosingManagementCommands();
