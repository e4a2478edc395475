#pragma once

// What the closing data needs of the program around it. The closing model, the chart of
// accounts and the transaction stores live low in the library order; the application, the
// schedules, the statement templates, the annual report and the account windows live above
// them. Those layers register one CDataHost (and, for the schedule blocks, answer through
// CAccountLinkBlock) so that the data layer can ask and notify without knowing them.
//
// Every operation has a harmless default, so that the data layer works on its own (tests, and
// a program that has not yet registered its host).

#include "platform/text/String.h"
#include "values/Num.h"

#include <utility>
#include <vector>

class CRRFunkFigures;

// One schedule block as the account links see it: the operations a block offers to the
// change propagation, and the data the list texts read. Implemented by the schedule classes.
class CAccountLinkBlock
{
public:
    virtual ~CAccountLinkBlock() = default;

    // Propagation. Defaults: nothing.
    virtual void OnRowAccountChanged(int /*rowUniqueId*/) {}
    virtual void OnFieldCodeChanged(int /*fieldCode*/) {}
    virtual void OnBalanceChanged(int /*account*/, const CNum2& /*closingBalance*/) {}
    // A batch of changed accounts with their closing balances, told once: a block that
    // recalculates from the whole chart does it once for the batch. By default each change
    // is told on its own, in order.
    virtual void OnBalancesChanged(const std::vector<std::pair<int, CNum2>>& changes)
    {
        for (const auto& [account, balance] : changes)
            OnBalanceChanged(account, balance);
    }
    // The block's amount for an account; zero by default.
    virtual CNum2 GetAmountForAccount(int /*account*/) { return CNum2(); }
    // Whether the block answers for (account, value); false by default.
    virtual bool QueryAccount(int /*account*/, int /*value*/) { return false; }

    // The schedule this block feeds: type index 1 to 133 and position, false when none.
    virtual bool GetFeedTarget(int& /*typeIndex*/, int& /*position*/) const { return false; }

    // List texts.
    virtual CString GetHeaderAccountText() const { return CString(); }
    virtual CString GetTitleText() const { return CString(); }
    virtual bool HasPages() const { return false; }
    virtual CString GetCurrentPageText() const { return CString(); }
    virtual int GetRowKindFlag() const { return 0; }
    virtual bool HasRowWithAccount(int /*account*/) const { return false; }

    // Main schedule only: marks itself done when every account on its rows is ready.
    virtual void MarkDoneWhenAccountsReady() {}
};

class CDataHost
{
public:
    virtual ~CDataHost() = default;

    // ---- application and launcher data ----
    // The write-access flag of the launcher's start data.
    virtual bool HasWriteAccess() const { return true; }
    // An unattended run (automation): lock and conversion messages are not shown.
    virtual bool IsUnattended() const { return false; }
    virtual bool IsCompanyEdition() const { return false; }
    // The current user's signature (start parameter "Signatur").
    virtual CString GetUserSignature() const { return CString(); }
    // Company form code of the open company, 1 to 4 (0 when unknown).
    virtual int GetCompanyFormCode() const { return 0; }
    virtual CString GetCustomerNumber() const { return CString(); }
    virtual CString GetOrgNumberText() const { return CString(); }
    virtual CString GetCompanyDataText() const { return CString(); }
    // The company name as entered on the company page (the name reports show).
    virtual CString GetReportCompanyName() const { return CString(); }
    // The three company texts that very old closing files carry in their header.
    virtual void SetLegacyCompanyTexts(const CString& /*name*/, const CString& /*orgNo*/, const CString& /*text*/) {}
    // Whether the small-business accounting program is registered on the computer.
    virtual bool IsSmallBusinessProgramRegistered() const { return false; }
    // Tells every view to refresh itself (lock state changed, reset).
    virtual void RefreshAllViews() {}
    // Closes the floating windows that show data of the open closing.
    virtual void CloseFloatingWindows() {}

    // ---- files saved with the closing ----
    // The statement templates into "Br.bin" and "Rr.bin" of the bin folder; true on success.
    virtual bool SaveStatementTemplates(const CString& /*binFolder*/) { return true; }
    // The annual report's document was removed: both statement templates (balance sheet, then
    // income statement) drop what they held for it and their views are refreshed.
    virtual void ResetStatementTemplatesForReport() {}
    // The OLE attachments of the closing; true on success or when there are none.
    virtual bool SaveOleAttachments() { return true; }
    // Whether the attachment document reports a change.
    virtual bool IsOleModified() const { return false; }

    // ---- the function-classified income statement ----
    // Gives the figures their default values (amounts and texts).
    virtual void ResetRRFunkFigures(CRRFunkFigures& figures);
    // Rebuilds the row texts from the statement's standard row table.
    virtual void RebuildRRFunkTexts(CRRFunkFigures& /*figures*/) {}

    // ---- schedule blocks ----
    virtual CAccountLinkBlock* FindBlockByNodeId(int /*typeIndex*/, int /*nodeId*/) { return nullptr; }
    virtual CAccountLinkBlock* FindBlockByPosition(int /*typeIndex*/, int /*position*/) { return nullptr; }
    // The main schedule (type index 1) with the given node id, or none.
    virtual CAccountLinkBlock* FindMainSchedule(int nodeId) { return FindBlockByNodeId(1, nodeId); }

    // ---- account windows and the annual report ----
    // The account-position window refreshes its totals (when it is open).
    virtual void RefreshAccountPositionWindow() {}
    // The account shown by the account-analysis window when it is open, else 0.
    virtual int GetAnalysisWindowAccount() const { return 0; }
    // Refills the analysis window's lists (schedules and transactions) for an account.
    virtual void RefreshAnalysisWindow(int /*account*/) {}
    // Runs the account check over the annual report for the listed accounts.
    virtual void RecheckReportForAccounts(const std::vector<int>& /*accounts*/) {}
    // After closing transactions changed: views, schedule links, schedule tree, account summary.
    virtual void RefreshAfterTransactionChange() {}
};

// The registered host; never null (a default host answers when none is registered).
CDataHost& GetDataHost();
// Registers a host (null: back to the default). Returns the previous one. Not owned.
CDataHost* SetDataHost(CDataHost* host);
