#pragma once

// What the template editor and its row dialog ask of the closing control: the template checks of
// one statement, the check list that shows their findings, and the search for base accounts that
// lie in several rows. Until the closing control registers its service every template passes and
// no account is found twice.

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

class CWnd;

struct CStatementCheckFinding
{
    CString text;
    CString detail;
    bool heading = false;      // a heading line of the check list, not a finding of its own
    uint32_t rowId = 0;        // the row the finding points at (the duplicate search's other row)
};

class CStatementCheckService
{
public:
    virtual ~CStatementCheckService() = default;
    // The findings of the template checks of one statement (true: the balance sheet).
    virtual std::vector<CStatementCheckFinding> RunTemplateChecks(bool balanceSheet)
    {
        (void)balanceSheet;
        return {};
    }
    // Shows the findings in the check list "Kontroll av mallen" (dialog 188 in its container
    // 1403), modally; true when the user closed it with OK.
    virtual bool ShowTemplateCheckList(const std::vector<CStatementCheckFinding>& findings, CWnd* parent)
    {
        (void)findings;
        (void)parent;
        return true;
    }
    // The rows of the statement, the row itself left out, whose intervals share an account with
    // the base-account text; each finding names its row by rowId.
    virtual std::vector<CStatementCheckFinding> CheckBaseAccountInSeveralRows(const CString& baseAccounts,
                                                                          bool balanceSheet, uint32_t rowId)
    {
        (void)baseAccounts;
        (void)balanceSheet;
        (void)rowId;
        return {};
    }
};

// The registered service (not owned); a service without findings when none is. Returns the
// previous one.
CStatementCheckService* SetStatementCheckService(CStatementCheckService* service);
CStatementCheckService& GetStatementCheckService();
