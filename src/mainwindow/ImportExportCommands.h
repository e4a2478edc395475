#pragma once

// The main window's import and export commands: the annual report as RTF (33034, 33049), the
// own annual-report template file (33036, 33035), the statement-template file (33092, 33093),
// the fixed-asset import (33076), the customer and supplier ledger import (33153) and the
// bureau product's watch activity (33088), with the two file searches of a new closing.
//
// The work of several commands belongs to libraries that register a service when they exist;
// until then the command stays disabled. What the commands need of the frame goes through
// CImportExportHost, so that a test puts its own.

#include "platform/text/String.h"
#include "values/Date.h"

#include <memory>

class CLogMessage;
class CBlkData;

// What the commands need of the main frame.
class CImportExportHost
{
public:
    virtual ~CImportExportHost() = default;
    // The program-update check in its template mode: 0 the internet library cannot be used,
    // 1 go on, anything else stop.
    virtual int CheckTemplateUpdate();
    // Closes the page windows but the info line's; false when one refused.
    virtual bool CloseOtherWindows();
    virtual bool SaveIfModified();
    // Closes the open closing and rebuilds the navigator.
    virtual void CloseClosing();
    // The loaded percent-rate table is read again on its next use.
    virtual void DiscardPercentRates();
    virtual void RefreshSchedules();
    virtual void NotifyAllViews();
    // The path of a file of the rate-file folder, tried for writing; empty when given up.
    virtual CString GetRateFilePath(const char* fileName);
    // The message-list dialog of schedules to be removed; 1 to go on.
    virtual int ShowRemovalList(const CString& heading, const CLogMessage& list);
};

CImportExportHost& GetImportExportHost();
// Null restores the frame's own.
void SetImportExportHost(CImportExportHost* host);

// ---- the annual report as RTF ----------------------------------------------------------------
// Writes the annual-report documents as RTF. False with the reason (in an automation start in
// errorText, else shown) when there is no report or the file cannot be made.
bool ExportAnnualReportRtf(const CString& path, CString& errorText, bool showDone, bool swedish);
// Commands 33034 (swedish) and 33049.
void OnExportAnnualReport(bool swedish);

// ---- the own annual-report template ------------------------------------------------------------
// "K2ArDok.usr", "K3ArDok.usr" or "ArDok.usr" by the rule framework.
CString GetOwnTemplateFileName();
void OnImportReportTemplate(); // 33036
void OnExportReportTemplate(); // 33035

// ---- statement templates (a service of the statement templates) -----------------------------
class CStatementTemplateExport
{
public:
    virtual ~CStatementTemplateExport() = default;
    virtual void ExportStatementTemplates() = 0;
};
void OnExportStatementTemplate(); // 33092
void OnImportStatementTemplate(); // 33093

// ---- the fixed-asset register import ---------------------------------------------------------
class CFixedAssetImport
{
public:
    virtual ~CFixedAssetImport() = default;
    // 3 cancel, 2 through the register's automation export, anything else from a file.
    virtual int AskImportKind() = 0;
    virtual void ImportViaAutomation() = 0;
    // The import file dialog on the folder; true with the folder chosen.
    virtual bool ChooseImportFolder(CString& folder, const CString& companyName) = 0;
    virtual void ImportFromFolder(const CString& folder) = 0;
    // Whether an import from the register replaces the schedule.
    virtual bool IsReplacedOnImport(CBlkData& schedule) = 0;
};
void OnImportFixedAssets(); // 33076

// ---- the customer and supplier ledgers --------------------------------------------------------
class CLedgerImport
{
public:
    virtual ~CLedgerImport() = default;
    // The import dialog; true for OK with the two choices.
    virtual bool AskLedgers(bool& customers, bool& suppliers) = 0;
    // Lets the user choose the accounting program (it sets the closing's code); true for OK.
    virtual bool SelectAccountingProgram() = 0;
    virtual bool FetchFromMorvel(CString& error) = 0;
    virtual bool StartPellor() = 0;
    virtual bool FetchFromPellor(CString& error) = 0;
    // Whether a ledger import replaces the schedule.
    virtual bool IsReplacedOnLedgerImport(CBlkData& schedule) = 0;
    // The accounting program's version text ("4.4.1") and product variant; false when its
    // program is not found.
    virtual bool GetPellorVersion(CString& version, int& variant) = 0;
    // Whether Tovra Morvel is installed on this computer.
    virtual bool IsMorvelInstalled() = 0;
};
void OnImportLedgers(); // 33153

// The confirmation of the schedules an import removes; true to go on.
bool ConfirmScheduleRemoval();                                 // fixed assets
bool ConfirmScheduleRemoval(bool customers, bool suppliers);   // ledgers
// Whether the linked accounting program supports the ledger import (4.4 or later).
bool CheckPellorVersion();

// ---- the bureau product's watch activity ----------------------------------------------------
class CWatchActivity
{
public:
    virtual ~CWatchActivity() = default;
    virtual void ShowWatchActivity() = 0;
};

// ---- the searches of a new closing ------------------------------------------------------------
// The SIE file (name) of the SIE folder whose current fiscal year is start..end, the mapping
// table of that year, and whether several SIE files of the year were found.
void FindImportFilesForYear(CString& sieFile, CString& mappingFile, bool& severalSieFiles, const CPDate& start,
                            const CPDate& end);

// The mapping grid of the chart of accounts and its stored mapping tables.
class CMappingGrid
{
public:
    virtual ~CMappingGrid() = default;
    virtual void InitFromChart() = 0;
    virtual void SetCompany(const CString& name, const CString& orgNumber) = 0;
    virtual void SetDates(const CPDate& start, const CPDate& end) = 0;
    // The file name of the mapping table for the grid's company and dates.
    virtual CString GetMappingTableFileName() = 0;
    // Loads a stored table; false when it does not load. Then its chart type code (1 BAS95, 2
    // EUBAS, 3 NE2007) and organisation number.
    virtual bool LoadTable(const CString& path) = 0;
    virtual int GetTableChartCode() = 0;
    virtual void FillFromTable() = 0;
    virtual void ApplyToChart(int argument) = 0;
    virtual void RecordMappingTable(const CString& path) = 0;
};
class CMappingTables
{
public:
    virtual ~CMappingTables() = default;
    virtual std::unique_ptr<CMappingGrid> CreateGrid() = 0;
};
// What the new-closing guide knows of the company and the two fiscal years.
struct CStartGuideYears
{
    CString companyName;
    CString orgNumber;
    CString currentStart, currentEnd;
    CString previousStart, previousEnd;
};
// Applies the mapping table of this or an earlier year (never before 1996) when its chart type
// is chartType ("EUBAS", "BAS95", "NE2007").
void ApplyEarlierMappingTable(const CString& chartType, const CStartGuideYears& guide, bool readOnly,
                              int applyArgument);

// Registers the commands with the start-up registry.
void RegisterImportExportCommands();
