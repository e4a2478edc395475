#pragma once

// Opening a closing: the whole read of "BlkData.bin" with everything that older format versions
// need (the question whether an older closing is converted, the dBase tables of very old
// closings, the series repair, the steps after the load), and the open of a closing folder as
// the main frame runs it: lock, probe, safety copy, read, and for a converted closing the save
// in the current format before the old tables are removed.
//
// A conversion that is refused, cancelled or fails leaves every file of the folder as it was:
// the old tables are deleted only once the converted closing has been saved, and the save
// replaces "BlkData.bin" in one step.
//
// The steps that belong to the layers above the closing data (templates, schedules, the
// annual report, the company file and its dialog, help) are asked of a registered
// COpenClosingHost, whose defaults do nothing.

#include "data/ActionListStorage.h"
#include "data/ClosingFile.h"
#include "platform/text/String.h"
#include "values/Int.h"

#include <vector>

#include <functional>
#include <vector>

class CRepElement;

// Conversions of the annual report's data document that the report layer runs, in the order
// the open asks for them (the year-column conversion between them is run by the open itself).
enum ReportConversion : int {
    REPCONV_CURRENT_YEAR_TEXTS = 0,     // below 55
    REPCONV_CURRENT_YEAR_TEXTS_SPECIAL, // below 57
    REPCONV_DOCUMENT_IDS,               // up to 55, with the table file "ARKONVID.MAL"
    REPCONV_DOCUMENT_IDS2,              // up to 67
    REPCONV_VERSION_STEP,               // up to 132
    REPCONV_COLUMN_WIDTHS,              // below 46
};

// A row of the balance-sheet template as the end of the open needs it.
struct CTemplateRowKind
{
    int id = -1;
    int kind = 0; // 6 marks the template's end
};

// Older program versions and the format versions they wrote.
struct COlderProgramVersion
{
    int firstVersion;
    int lastVersion;
    const char* versionText;   // "version 2005"
    const char* registryValue; // "ExePath2005"
    const char* programFile;   // "Ardeno2005.exe", null for the oldest
};

// The row of a format version from 4 to 119; null otherwise (120 to 132 are converted without a
// question).
const COlderProgramVersion* FindOlderProgramVersion(int formatVersion);

// What the closing control adds to the conversion report (its library registers it).
class CConversionReportSource
{
public:
    virtual ~CConversionReportSource() = default;
    virtual void AppendTemplateLines(std::vector<CString>& lines) = 0;
    virtual void AppendScheduleLines(std::vector<CString>& lines, int version) = 0;
};
// Registers the source (null: none); returns the one before. Not owned.
CConversionReportSource* SetConversionReportSource(CConversionReportSource* source);

class COpenClosingHost
{
public:
    virtual ~COpenClosingHost() = default;

    // ---- older program versions ----
    // The program file of an installed older version that could open the closing. None is
    // ever installed beside this program, so the default finds none and the closing is
    // offered for conversion ("Öppna ändå").
    virtual CString FindOlderProgram(const COlderProgramVersion& /*row*/) { return CString(); }
    virtual void ShowHelpTopic(unsigned /*topic*/) {}

    // ---- company form ----
    // The company form of the open company's data: 1 to 4, 0 not set, -1 to be read from the
    // company file. Default: the data host's code.
    virtual int GetCompanyForm();
    virtual void SetCompanyForm(int /*form*/) {}
    // The form the new-closing command chose during this run, 0 when none.
    virtual int GetChosenNewClosingForm() { return 0; }
    // The company form ("" when unknown) and the company name of BOLAG.BIN in a company folder.
    virtual CString ReadCompanyFileForm(const CString& /*companyFolder*/) { return CString(); }
    virtual CString ReadCompanyFileName(const CString& /*companyFolder*/) { return CString(); }
    // The company-form dialog for the company of the folder (its last name is the organisation
    // number); true when a form was chosen (and stored), false on cancel.
    virtual bool AskCompanyForm(const CString& /*closingName*/, const CString& /*companyName*/,
                                const CString& /*companyFolder*/)
    {
        return false;
    }

    // ---- the steps of the read ----
    // The two action lists of closings below version 83, from their tables in the folder.
    virtual void LoadOldActionTables(const CString& closingFolder)
    {
        if (CActionListStorage* storage = GetActionListStorage())
            storage->ReadLegacyTables(closingFolder);
    }
    // The template tree of closings below version 33 ("TrBmall.bin"), converted.
    virtual void ConvertOldTemplateTree(const CString& /*path*/) {}
    // The messages that conversion collected, taken once (shown to the user after the
    // template steps).
    virtual std::vector<CString> TakeConversionMessages() { return {}; }
    // The statement templates of the closing ("Br.bin", "Rr.bin"), else the standard ones.
    virtual void LoadStatementTemplates(const CString& /*binFolder*/) {}
    // The template update of files up to version 132.
    virtual void UpdateStatementTemplates(int /*version*/) {}
    virtual void RelinkSchedulesToRows() {}
    // Loads the annual report's template and data documents; the data document or null.
    virtual CRepElement* LoadReportDocuments() { return nullptr; }
    // True when the last LoadReportDocuments found a report it could not read; the open fails.
    virtual bool ReportDocumentsFailed() { return false; }
    virtual void ConvertReportDocument(ReportConversion /*conversion*/) {}
    // Below version 91 the share text is rebuilt from the company data's numbers of shares
    // ("" when it cannot be) and replaces the old one in the texts of the schedule nodes and of
    // the balance-sheet template rows.
    virtual CString BuildSharesText() { return CString(); }
    virtual void ReplaceInNodeAndTemplateTexts(const CString& /*from*/, const CString& /*to*/) {}
    // The schedule-tree nodes re-linked to the template rows.
    virtual void RelinkTreeNodesToTemplateRows() {}

    // ---- the conversion report ----
    // The lines of the report shown after the open: the template findings after the split of an
    // old template tree, and the schedules to look over in a closing of an older version. By
    // default the registered report source gives them; without one there are none.
    virtual void AppendTemplateConversionLines(std::vector<CString>& lines);
    virtual void AppendScheduleConversionLines(std::vector<CString>& lines, int version);

    // ---- after a successful read ----
    virtual void UpdateScheduleStatus() {}
    virtual void FillReportFieldValues() {}
    // The account-mapping table of the model, created when it has none.
    virtual void CreateMappingTable() {}
    // Below version 107: one amount of the first schedule of type 75 rounded to whole kronor.
    virtual void RoundFirstSchedule75() {}
    virtual void AfterLoadSchedules() {}
    // The linked accounting program (outside company-edition mode).
    virtual void DetectBookkeepingProduct(CInt& /*product*/) {}
    // The rows of the balance-sheet template, in order (FinishClosingLoad).
    virtual std::vector<CTemplateRowKind> GetBalanceSheetTemplateRows() { return {}; }
    // The OLE attachments of the closing, after the read; false when they could not be read.
    virtual bool LoadOleAttachments() { return true; }
};

// The registered host; never null. Registering returns the previous one; null restores the
// default. Not owned.
COpenClosingHost& GetOpenClosingHost();
COpenClosingHost* SetOpenClosingHost(COpenClosingHost* host);

// The whole read of an opened closing file with the caller's parameters: 0 success, -1
// failure ("Kan inte läsa datafilen." unless silent), -999 newer file, 1 not opened (refused or
// cancelled). Everything but success leaves the model reset.
int LoadClosingFile(const ClosingReadParams& params);

// After the read: the template references that point at a heading row move to the row after it.
void FinishClosingLoad();

// Field codes of every account from the mapping table's base chart: the account's base account
// gives the two field codes, its credit base account the two credit field codes; an unknown
// base account gives 0. Nothing without a mapping table.
void UpdateSruCodes();

// True while the field-code question of a converted closing is asked.
bool IsSruConversionRunning();

// ---- the dBase tables of older closings ----

// Below 75 the chart from KONTO.DBF, below 79 the closing transactions from VERIF.DBF and
// VERRAD.DBF, below 83 the action lists (the host). False when a table is damaged.
bool LoadOldDbaseTables(const CString& closingFolder, int version);
// The tables whose content lives in "BlkData.bin" once a closing has been converted.
const std::vector<const char*>& OldDbaseTableFiles();
// Deletes those of the folder that exist; false when one could not be deleted.
bool DeleteOldDbaseTables(const CString& closingFolder);

// ---- the open of a closing folder ----

// The steps of the open of a closing folder.
enum class COpenClosingStage {
    Lock,     // the folder could not be locked (the data model has said so)
    OpenFile, // "bin/BlkData.bin" could not be opened
    Read,     // the file was read (whatever the outcome)
};

struct COpenClosingRequest
{
    CString folder; // the closing folder (its "bin" subfolder holds "BlkData.bin")
    CString closingName;
    CString companyFolder;
    // Probe and safety copy of older files, and the save of the converted closing; without it
    // an older closing is converted in memory only.
    bool allowConvert = true;
    bool interactive = true;  // questions about older files
    bool silent = false;      // no message box: the text goes to messageOut
    // The head of the file only: nothing is loaded, converted or saved; the closing is known
    // by its first items and never saved over.
    bool checkOnly = false;
    CString* messageOut = nullptr;
    // Out: how far the open came (the step that failed, or Read).
    COpenClosingStage* stageOut = nullptr;
    // The name the safety copy before a conversion carries: the company's name in a standalone
    // start, the launcher's customer number otherwise ("" : the company folder's name).
    CString safetyCopyLabel;
};

// Reset, lock, open "bin/BlkData.bin", safety copy of an older closing, read, finish. A
// converted closing is saved at once in the current format (when the program may write) and
// only then loses its old tables; when that save fails, the open fails and the folder keeps
// its files. The result is that of LoadClosingFile, or -1 when the folder could not be locked
// or the file not opened. On anything but 0 the model is reset.
int OpenClosingFolder(const COpenClosingRequest& request);

// The safety copy of a closing folder before its file is converted; true when it was written.
// Without a registered function the copy is written by WriteSafetyCopyBeforeConvert.
using CBackupBeforeConvertFn = std::function<bool(const CString& closingFolder)>;
void SetBackupBeforeConvert(CBackupBeforeConvertFn backup);
bool BackupBeforeConvert(const CString& closingFolder);
// The label of the safety copy being made (set by the open for the time of the copy; "" when
// the copy is named by its company folder).
const CString& GetSafetyCopyLabel();

// The folder of the safety copies taken before conversions ("SavedBeforeConvert" in the
// product's application-data folder), created when missing; "" when it cannot be.
CString GetConvertSafetyCopyFolder();
// "Tovra Ardeno <selection> <yyyy-mm-dd> <h mm>" for the time now, 30 seconds and more counting
// as the next minute (on the same day).
CString MakeSafetyCopyName(const CString& selection);
// A backup container of the closing folder in the safety-copy folder: one module for the
// company folder that holds the closing, with the closing folder as its submodule. A copy of
// the same name made earlier is replaced. True when the container was written.
bool WriteSafetyCopyBeforeConvert(const CString& closingFolder);
