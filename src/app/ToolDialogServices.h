#pragma once

// Dialogs of other parts of the program that the main frame opens for its commands. The part
// that owns a dialog registers its service with the start-up registry; while none is
// registered, the main frame's command for it stays disabled.

#include "platform/text/String.h"
#include "values/Date.h"

class CWnd;
class CNodeInfo;

// What the mapping dialog needs when the new-closing guide opens it: the company and the
// closing being made, which is not yet the open closing's final folder.
struct CMappingGuideRequest
{
    CString companyFolder;
    CString orgNumber;
    CString closingName;
    CPDate yearStart;
    CPDate yearEnd;
};

// The mapping table of accounts to statement rows.
class CMappingTableService
{
public:
    virtual ~CMappingTableService() = default;
    // Modal over the parent, the cursor on the account to select (-1 none); guide mode is the
    // new-closing guide's form. True when the user pressed OK.
    virtual bool ShowMappingTable(CWnd* parent, bool guideMode, int selectAccount) = 0;
    // The guide's form of the dialog; a service without it leaves the guide's button disabled.
    virtual bool OffersGuideMode() const { return false; }
    // Modal over the parent; true when the user pressed OK.
    virtual bool ShowMappingTableInGuide(CWnd* parent, const CMappingGuideRequest& request)
    {
        (void)parent;
        (void)request;
        return false;
    }
};

// The actions of a statement row of the schedule tree.
class CRowActionsService
{
public:
    virtual ~CRowActionsService() = default;
    // Modal over the parent for the statement-row node; true when the user pressed OK.
    virtual bool ShowRowActions(CWnd* parent, CNodeInfo* statementRow) = 0;
};

// The text style of the whole annual report ("Generella inställningar årsredovisning").
class CReportStyleSettingsService
{
public:
    virtual ~CReportStyleSettingsService() = default;
    // Modal over the parent; true when the user pressed OK.
    virtual bool ShowReportStyleSettings(CWnd* parent) = 0;
};

// What the accounting-product links (src/integration/pellor, morvel, quistra) need of the SIE
// part of the program, which lies above them: the company chooser, the temporary SIE file
// names and the import of two SIE files into the open closing. The SIE part registers its
// form at start-up; the default offers no chooser, no name and no import.
class CAccountingLinkServices
{
public:
    virtual ~CAccountingLinkServices() = default;
    // The company chooser for a product (0 Pellor, 2 Morvel, 3 Quistra), its list under the
    // start folder, the current company pre-selected, the organisation number for its filter.
    // True with the chosen path when the user chose a company.
    virtual bool ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                               const CString& orgNumber, CString& chosenPath)
    {
        (void)source;
        (void)startFolder;
        (void)currentCompany;
        (void)orgNumber;
        (void)chosenPath;
        return false;
    }
    // A new, unused SIE file name; empty when none can be made.
    virtual CString NewSieFileName() { return CString(); }
    // The accounting-program form of the SIE import: the two files into the open closing.
    virtual bool ImportSieFiles(const CPDate& yearStart, int flag, const CString& firstFile,
                                const CString& secondFile, const CString& dateText)
    {
        (void)yearStart;
        (void)flag;
        (void)firstFile;
        (void)secondFile;
        (void)dateText;
        return false;
    }
};

// Registers the services the links use (not owned); null brings back the default.
void SetAccountingLinkServices(CAccountingLinkServices* services);
CAccountingLinkServices& GetAccountingLinkServices();
