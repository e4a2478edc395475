#pragma once

// Dialogs of other parts of the program that the main frame opens for its commands. The part
// that owns a dialog registers its service with the start-up registry; while none is
// registered, the main frame's command for it stays disabled.

class CWnd;
class CNodeInfo;

// The mapping table of accounts to statement rows.
class CMappingTableService
{
public:
    virtual ~CMappingTableService() = default;
    // Modal over the parent, positioned at the row (-1 none); true when the user pressed OK.
    virtual bool ShowMappingTable(CWnd* parent, bool readOnly, int row) = 0;
};

// The actions of a statement row of the schedule tree.
class CRowActionsService
{
public:
    virtual ~CRowActionsService() = default;
    // Modal over the parent for the statement-row node; true when the user pressed OK.
    virtual bool ShowRowActions(CWnd* parent, CNodeInfo* statementRow) = 0;
};
