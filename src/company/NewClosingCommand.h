#pragma once

// The new-closing command (33062): the guide's pages shown one after another by a step number,
// the new closing built in a locked temporary folder inside the company folder, renamed to its
// name, saved and opened at the end; on cancel everything this run created is removed again.
//
// The pages and the dialogs the steps show are reached through one page runner, and the main
// window's services through CNewClosingServices, so that the whole step machine runs without
// windows: a test replaces the runner to answer each page with an end code and the values the
// page would have left.

#include "platform/text/String.h"
#include "values/Date.h"

#include <functional>
#include <vector>

// Steps that are pages have the page's dialog number; these have none of their own.
enum : int {
    NEWCLOSING_STEP_DONE = 0,
    NEWCLOSING_STEP_MANUAL = -1,
    // What the runner is asked to show besides the pages.
    NEWCLOSING_SHOW_COMPANY_FORM = 326, // the company-form dialog in mode 1
    NEWCLOSING_SHOW_CHART = 161,        // the chart dialog in its guide mode
    NEWCLOSING_SHOW_SIE_FILES = 125,    // the SIE file choice (the list or the two-file dialog)
};

// End codes of the pages.
inline constexpr int kNewClosingGoBack = 1413;

// Choices of the pages that the command reads.
enum : int {
    NEWCLOSING_BASED_ON_EARLIER = 2711,
    NEWCLOSING_SOURCE_SIE = 2608,
    NEWCLOSING_SOURCE_PROGRAM = 2609,
    NEWCLOSING_SOURCE_MANUAL = 2611,
    NEWCLOSING_CHART_BAS95 = 2605,
    NEWCLOSING_CHART_BAS2013 = 2053,
    NEWCLOSING_CHART_NE2013 = 2054,
};

// What the pages get and give; one instance lives as long as the command.
struct CNewClosingPageValues
{
    // ---- company page (203) ----
    CString baseDataFolder;       // in: where the companies are listed
    CString preselectedCompany;   // in: "company folder\tcompany name" of the open dialog
    bool createCompany = false;   // out: "&Skapa nytt företag"
    CString companyFolderPath;    // out: the chosen company's folder, no trailing separator
    CString orgNumber;            // out
    CString companyName;          // out
    int companyForm = 0;          // out: 0 when the company has none yet
    // ---- company-form dialog (326) ----
    int chosenCompanyForm = 0;    // out
    // ---- page 120 ----
    CString companyFolder;        // in: the company folder with a trailing separator
    int sourceChoice120 = 0;      // out: NEWCLOSING_BASED_ON_EARLIER or the plain choice
    CString earlierClosingName;   // out: the earlier closing chosen
    // ---- page 121 ----
    CString startMonthDay = "01-01";  // in: the default fiscal year
    CString endMonthDay = "12-31";
    CPDate presetStart, presetEnd;
    int defaultYear = 0;
    CString closingName;          // in and out
    bool basedOnEarlier = false;  // in: the earlier closing's data below
    bool earlierAnnual = false;
    int earlierPeriodMonths = 0;
    bool earlierStatutory2 = false;
    CString earlierName;
    CPDate yearStart, periodEnd, yearEnd, prevStart, prevEnd, prevPeriodEnd;  // out
    bool prevYearProposed = false;  // out: the previous year is the page's proposal
    bool dropPrevYear = false;      // in: the imported file has no previous year; the page drops its proposal
    bool annualClosing = true;    // out: "&Årsbokslut"
    int ruleSet = 0;              // out: 0, 2 or 3
    bool removeAnnualReport = false;  // out: the rule set's questions
    bool recreateStatements = false;
    // ---- page 122 ----
    int sourceChoice = NEWCLOSING_SOURCE_SIE;  // out
    // ---- pages 123 and 124 ----
    int chartChoice = NEWCLOSING_CHART_BAS2013;  // in (selected) and out
    bool suggestAccounts = true;  // out: "F&öreslå konto" of page 123
    // ---- the SIE file choice ----
    CString sieFolder;            // in and out: the folder the file list showed last
    int sieClosingKind = 1;       // in: 1 for an annual closing
    CString balanceFile;          // out
    CString voucherFile;          // out
    // ---- page 127 ----
    bool mappingNeedsAttention = false;  // in
    CString mappingCompanyFolder, mappingOrgNumber;  // in
};

// Shows the page or dialog of the step and answers its end code (IDOK, IDCANCEL or 1413).
using NewClosingPageRunner = std::function<int(int page, CNewClosingPageValues& values)>;

// The services of the main window and the neighbouring libraries the command calls. The
// defaults are the program's; the tests override the ones that need windows.
class CNewClosingServices
{
public:
    virtual ~CNewClosingServices() = default;
    virtual bool IsStandalone();
    virtual bool IsReadOnly();
    // The program's base data folder with a trailing separator.
    virtual CString GetBaseDataFolder();
    // Steps 5 and 6: the other windows closed, a changed closing saved, the model reset, the
    // navigator rebuilt. False stops the command.
    virtual bool CloseOpenClosing();
    // Creates the company folder with its company file; false after its own message.
    virtual bool CreateCompanyFolder(const CString& baseFolder, const CString& orgNumber, const CString& name,
                                     int companyForm, CString& companyFolder);
    // Writes the company file of a company folder.
    virtual bool WriteCompanyFile(const CString& companyFolder, const CString& name, int companyForm);
    // The company form the open gives a closing without one.
    virtual int GetNextOpenCompanyForm();
    virtual void SetNextOpenCompanyForm(int form);
    // Opens the copied earlier closing in the temporary folder; false when it cannot be read.
    virtual bool OpenCopiedClosing(const CString& folder);
    // The statement templates and the annual-report documents of the new closing.
    virtual void LoadTemplatesAndDocuments();
    // The parts of that load on their own, for a closing made from an earlier one: the
    // statement templates reloaded, the annual-report document removed, the documents loaded.
    virtual void LoadStatementTemplates();
    virtual void DeleteAnnualReport();
    virtual void LoadAnnualReportDocuments();
    // The statement rows the main schedules stand on, taken before the templates change, and
    // the schedules whose rows went with the change told afterwards.
    virtual std::vector<int> RecordStatementLinks();
    virtual void ReportChangedStatementLinks(const std::vector<int>& recorded);
    // The file name of the open closing's logo ("Logo" and its extension), empty for none.
    virtual CString GetLogoFileName();
    // The income-statement schedules added to a tree that lacks them, when the closing asks
    // for them.
    virtual void AddIncomeStatementSchedules();
    // Writes the closing; false when it could not be written.
    virtual bool SaveClosing();
    // The navigator, the schedule tree and its numbering after the closing is complete.
    virtual void ShowFinishedClosing();
    // The open dialog (command 33061).
    virtual void ShowOpenDialog();
    // Moves the temporary folder to the target (retrying on the user's request).
    virtual bool RenameFolder(const CString& from, const CString& to);
    // Writes the company's mapping-table file for the new closing before page 127; answers the
    // path of the file, empty when none was written.
    virtual CString PrepareMappingFile(const CNewClosingPageValues& values);
    // The remembered SIE folder.
    virtual void WriteSiePath(const CString& folder);
    virtual CString GetSieFolder();
    // The fetch from the linked accounting program into files of the closing folder; false
    // when it fails (after its message).
    virtual bool FetchFromAccountingProgram(const CPDate& start, CString& balanceFile, CString& voucherFile);
    virtual CString GetAccountingProgramName();
    virtual CString GetImportedFromLabel();
    // The start parameters: the fiscal period "MMDD-MMDD" and the 21-character fiscal year,
    // organisation number and company form.
    virtual CString GetStartFiscalPeriod();
    virtual CString GetStartFiscalYear();
    virtual CString GetStartOrgNumber();
    virtual int GetStartCompanyForm();
    // Remembers the company and closing last opened (stand-alone mode).
    virtual void SetLastOpenedClosing(const CString& company, const CString& closing);
    // A closing not based on an earlier one takes the start parameters' client data; the data
    // folder, the company form and the customer number keep the values they had.
    virtual void CopyStartClientData();
    // The closing's organisation number (stand-alone mode: the company page's).
    virtual void SetClosingOrgNumber(const CString& text);
    // The closing's company name (stand-alone mode: the company page's), which the closing's
    // company data keep and the company pages show.
    virtual void SetClosingCompanyName(const CString& name);
    // Started by the bureau product, not through the Fyrlink service.
    virtual bool IsBureauStart();
    // Tells the bureau product that the new fiscal year's closing has begun ("Påbörjad").
    virtual void ReportClosingStarted(const CPDate& yearStart, const CPDate& yearEnd);
};

// The organisation number as the closing stores it: a text that parses as an organisation or
// personal number in its formatted form; one that does not is kept when it is shorter than 13
// characters, else cleared.
CString ClosingOrgNumberText(const CString& text);

// Whether the guide goes on with the SIE file, as far as its organisation number (the ORGNR
// record's text, empty for none) goes: at once when it is the given one (compared without
// regard to case, or by its digits); else after the user chose "Fortsätt" to a warning that
// names what is wrong: no number in the file, a number that fails its check digit or is all
// zeros, or another company's number.
bool SieOrgNoAccepted(const CString& fileNumberText, const CString& orgNumber);
// True when the SIE file's head names a previous fiscal year (a RAR record of year -1), or
// when the head cannot be read.
bool SieFileHasPreviousYear(const CString& path);
// A folder without its trailing separators (the root keeps its one).
CString WithoutSeparator(CString folder);

// How one run ended.
enum class NewClosingOutcome {
    NotStarted,  // read-only, the open closing kept, or the company page left
    Failed,      // the temporary folder could not be made
    Cancelled,   // the abort question answered "&Ja"
    Created,
};

// One run of the command.
class CNewClosingRun
{
public:
    CNewClosingRun(CNewClosingServices& services, NewClosingPageRunner pages);
    NewClosingOutcome Run();

    CNewClosingPageValues& Values() { return m_values; }
    // The folders of the run, for the tests' checks.
    const CString& GetTempFolder() const { return m_tempFolder; }
    const CString& GetTargetFolder() const { return m_targetFolder; }
    // The steps shown in order.
    const std::vector<int>& GetShownSteps() const { return m_shown; }
    // The company form the run makes the closing for.
    int GetCompanyForm() const { return m_companyForm; }

private:
    bool CompanyStep();
    bool CreateTempFolder();
    void PrepareDefaultYear();
    int RunStep(int step, int& result);
    int StepBasedOnEarlier();
    void BasedOnFinishingChecks();
    int StepManualEntry(int& result);
    int StepImport(int& result);
    void PrepareMappingPage();
    void OfferFileCompanyForm(int fileForm);
    bool AskAbort();
    void CancelPath();
    void RemoveRunFolders();
    int Finish(int& result);
    int ShowPage(int page);
    int ChartTypeFromChoice() const;
    void NewMappingStore();
    void EnsureMappingStore();
    void ApplyCompanyMappingTable(bool readOnly);
    CString OrgNumberForChecks();

    CNewClosingServices& m_services;
    NewClosingPageRunner m_pages;
    CNewClosingPageValues m_values;
    std::vector<int> m_shown;

    bool m_standalone = false;
    int m_returnStep = -1;
    int m_previousStep = 0;
    bool m_basedOn = false;
    bool m_newCompany = false;
    bool m_formChosen = false;
    bool m_fetch = false;
    bool m_manual = false;
    bool m_mappingPrepared = false;
    bool m_earlierK2Annual = false;
    bool m_earlierRuleSet2 = false;
    int m_chartTypeBefore123 = 0;
    int m_savedNextOpenForm = 0;
    int m_companyForm = 0;
    // The file's form offered (asked once a form), and the company's form before the file's
    // was taken, which a cancelled run writes back.
    int m_formOffered = 0;
    bool m_formChanged = false;
    int m_formBefore = 0;
    CString m_companyFolder;  // trailing separator
    CString m_createdCompanyFolder;
    CString m_tempFolder;     // trailing separator
    CString m_targetFolder;
    CString m_closingName;
    CString m_balanceFile, m_voucherFile;
    CString m_createdMappingFile;
};

// The command's handler: one run with the program's services and pages.
void OnFileNewClosing();
// The page runner of the program's pages; tests replace it (empty: back to the program's).
void SetNewClosingPageRunner(NewClosingPageRunner runner);
// Registers command 33062 with the start-up registry.
void RegisterNewClosingCommand();
