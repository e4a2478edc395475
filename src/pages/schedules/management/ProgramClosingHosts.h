#pragma once

// The program's hosts of the closing data for the schedules' part of opening, saving and
// resetting a closing: every schedule's after-load step and status, the main schedules rebuilt
// from the templates, the statement templates and the annual report loaded, converted, saved
// and started anew, the attachments loaded, saved and started anew, and the schedules the data
// layer asks for by type and node id. The main window's own hosts derive from these classes for
// the steps they own; until it registers them, start-up registers these. The statements' host
// reaches the schedules linked to the template rows.

#include "data/ReportVariables.h"
#include "data/DataHost.h"
#include "pages/schedules/management/OleAttachments.h"
#include "statements/StatementContext.h"

#include <vector>

// The company-form dialog and the company form the new-closing command chose: both live in the
// company library above this one, which registers them at start-up. Without a registration no
// form can be asked (a closing whose company has none does not open) and none was chosen.
class CCompanyFormService
{
public:
    virtual ~CCompanyFormService() = default;
    // The company-form dialog for the company of the folder (data folder and organisation
    // number); true with the chosen form, false when the user cancelled.
    virtual bool AskCompanyForm(const CString& companyFolder, const CString& companyName, int& form) = 0;
    // The company form the next open gives a closing without one; 0 when none.
    virtual int GetChosenNewClosingForm() = 0;
};

// Registers the service (not owned); returns the previous one. Null removes it.
CCompanyFormService* SetCompanyFormService(CCompanyFormService* service);
CCompanyFormService* GetCompanyFormService();

class CProgramOpenClosingHost : public CAttachmentOpenClosingHost
{
public:
    // Through the registered company-form service; a chosen form becomes the company's.
    bool AskCompanyForm(const CString& closingName, const CString& companyName, const CString& companyFolder) override;
    int GetChosenNewClosingForm() override;
    // The company form of the open company and the company file of its folder.
    void SetCompanyForm(int form) override;
    CString ReadCompanyFileForm(const CString& companyFolder) override;
    CString ReadCompanyFileName(const CString& companyFolder) override;
    // The help page of a conversion question, through the application's help.
    void ShowHelpTopic(unsigned topic) override;
    // The shared mapping-table store, loaded from the mapping server (base chart and the
    // standard chart of the closing's chart type) at its first use.
    void CreateMappingTable() override;

    // ---- the statement templates ----
    // The closing's "Br.bin" and "Rr.bin"; the standard templates (the closing then marked
    // changed) when neither file exists.
    void LoadStatementTemplates(const CString& binFolder) override;
    // "TrBmall.bin" of the oldest closings read into the balance sheet and turned into the two
    // templates; the conversion's messages are kept for TakeConversionMessages.
    void ConvertOldTemplateTree(const CString& path) override;
    std::vector<CString> TakeConversionMessages() override;
    // Closings up to format 132 get the standard templates' English texts.
    void UpdateStatementTemplates(int version) override;
    // The share text from the company's numbers of shares; "" when it has none.
    CString BuildSharesText() override;
    // The old share text replaced in the schedule nodes' texts and the balance-sheet rows' names.
    void ReplaceInNodeAndTemplateTexts(const CString& from, const CString& to) override;
    std::vector<CTemplateRowKind> GetBalanceSheetTemplateRows() override;

    // ---- the annual report ----
    // The open fails when "ArDok.bin" exists and cannot be read.
    CRepElement* LoadReportDocuments() override;
    bool ReportDocumentsFailed() override { return m_reportFailed; }
    void ConvertReportDocument(ReportConversion conversion) override;
    void FillReportFieldValues() override;

private:
    std::vector<CString> m_conversionMessages;
    bool m_reportFailed = false;
    CString m_unmovedCompanyFolder; // the company whose damaged file was told and stayed
    CString m_missingCompanyFolder; // the company whose missing file was told
};

class CProgramNewClosingHost : public CAttachmentNewClosingHost
{
public:
    // The node's schedule is told it goes, loses its attachment, and leaves the closing with
    // its node and every node below it. The main window derives from this host to remove it
    // through its closing page.
    void DeleteScheduleOfNode(int index) override;
    // A paper or attachment node's schedule starts the new year empty; its attachment stays.
    void ResetNodeObject(int index) override;
    // Account changes reach the schedules as they happen, so none is ever pending: nothing
    // is left to drop.
    void ClearPendingAccountChanges() override {}
    // The attachments, the statement templates (emptied, every row shown only when asked, the
    // abridged statement's gross and group rows made anew) and the annual report's controller.
    void OnModelReset() override;
    // The annual report's data document and its notes rolled to the new year.
    void RollReportDocument() override;
    void RollReportNotes() override;
};

// Drops the attachment of an attachment schedule's node from the closing's attachment store;
// the next save writes the store without it. False when the node had none.
bool RemoveAttachmentOfNode(int nodeId);

// While one lives, the program's host reads the user's signature from the settings once: the
// schedules that a new schedule tree makes at once are all signed alike, without a reading of the
// settings file for each of them.
class COneUserSignature
{
public:
    COneUserSignature();
    ~COneUserSignature();
    COneUserSignature(const COneUserSignature&) = delete;
    COneUserSignature& operator=(const COneUserSignature&) = delete;
};

class CProgramDataHost : public CDataHost
{
public:
    // "Br.bin", then "Rr.bin", in the closing's bin folder.
    bool SaveStatementTemplates(const CString& binFolder) override;
    bool SaveOleAttachments() override { return ::SaveOleAttachments(); }
    bool IsOleModified() const override { return ::IsOleModified(); }
    CAccountLinkBlock* FindBlockByNodeId(int typeIndex, int nodeId) override;
    CAccountLinkBlock* FindBlockByPosition(int typeIndex, int position) override;
    // A standalone start takes the company form from the company file, a launcher start from
    // the launcher's client kind; an automation start asks nothing.
    bool IsCompanyEdition() const override;
    bool IsUnattended() const override;
    int GetCompanyFormCode() const override;
    // Whether Tovra Morvel is installed (its port says so).
    bool IsSmallBusinessProgramRegistered() const override;

    // The company texts of the active start data (the launcher's, or the closing's company
    // data once a closing is open); the closing's own company name where the start data has
    // none. The organisation number in its usual form, "556000-0001".
    CString GetUserSignature() const override;
    CString GetOrgNumberText() const override;
    CString GetCompanyDataText() const override;
    CString GetReportCompanyName() const override;
    // Closings of the oldest formats carry the company name and number in their header; they
    // fill the start data where it has none.
    void SetLegacyCompanyTexts(const CString& name, const CString& orgNo, const CString& text) override;
    // Every page view and the main window refresh from the closing's data.
    void RefreshAllViews() override;
    // The function statement's figures: empty amounts and the row table's names; names stored
    // in Swedish only become the table's two-language names, names a user gave stay.
    void ResetRRFunkFigures(CRRFunkFigures& figures) override;
    void RebuildRRFunkTexts(CRRFunkFigures& figures) override;
};

// The statements' calls upward: the schedules linked to a row relink or refresh, the share
// numbers come from the company data; the template editor page is told nothing yet.
class CProgramStatementHost : public CStatementHost
{
public:
    void UpdateScheduleLinksOfRow(uint32_t rowId) override;
    void RefreshLinkedSchedule(uint32_t rowId) override;
    void OnTemplateRelinked(int /*which*/) override {}
    CShareCounts GetShareCounts() override;
};

// The report variables of the open closing's company data: the working copy is the company
// data the pages edit (the active start data), the second copy the launcher's. Every read takes
// them as they are now, and a change made through the variables goes back into them.
class CProgramReportVariableHost : public CReportVariableHost
{
public:
    CCompanyVariables& GetCompanyVariables(bool secondCopy) override;
    void CompanyVariablesChanged(bool secondCopy) override;
    // The annual report's amount unit, as the statement headings' "Belopp i %s" name it.
    CString GetUnitText(bool english) override;
};

// Registers one host of each kind, and the statements' host, for the run of the program.
void RegisterScheduleClosingHosts();
