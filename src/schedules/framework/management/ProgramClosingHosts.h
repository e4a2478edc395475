#pragma once

// The program's hosts of the closing data for the schedules' part of opening, saving and
// resetting a closing: every schedule's after-load step and status, the main schedules rebuilt
// from the templates, the attachments loaded, saved and started anew, and the schedules the
// data layer asks for by type and node id. The main window's own hosts derive from these
// classes for the steps they own; until it registers them, start-up registers these.

#include "data/DataHost.h"
#include "schedules/framework/management/OleAttachments.h"

class CProgramOpenClosingHost : public CAttachmentOpenClosingHost
{
public:
    // The company form of the open company and the company file of its folder.
    void SetCompanyForm(int form) override;
    CString ReadCompanyFileForm(const CString& companyFolder) override;
    CString ReadCompanyFileName(const CString& companyFolder) override;
    // The help page of a conversion question, through the application's help.
    void ShowHelpTopic(unsigned topic) override;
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
};

// Drops the attachment of an attachment schedule's node from the closing's attachment store;
// the next save writes the store without it. False when the node had none.
bool RemoveAttachmentOfNode(int nodeId);

class CProgramDataHost : public CDataHost
{
public:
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
};

// Registers one host of each kind for the run of the program.
void RegisterScheduleClosingHosts();
