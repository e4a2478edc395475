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
};

class CProgramNewClosingHost : public CAttachmentNewClosingHost
{
};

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
};

// Registers one host of each kind for the run of the program.
void RegisterScheduleClosingHosts();
