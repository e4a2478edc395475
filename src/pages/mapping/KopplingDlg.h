#pragma once

// CKopplingDlg: the closing's mapping table in a modal dialog (template 134). The grid shows
// every account with its base account and field codes; the status at the top lists the
// unmapped accounts. Nothing reaches the chart of accounts before "&Spara", which applies the
// grid to the chart and saves the shared copy. The chart as it was when the dialog was made is
// kept, so that a cancelled or failed save leaves the chart as it was.

#include "app/ArdenoBaseDialog.h"
#include "data/KontoHanterare.h"
#include "pages/mapping/KopplingsGridData.h"
#include "ui/controls/grids/PGrid.h"
#include "values/Date.h"

#include <vector>

inline constexpr UINT IDD_KOPPLING = 134;
inline constexpr int IDC_KOPPLING_STATUS = 1487;
inline constexpr int IDC_KOPPLING_UNMAPPED_AREA = 8019;
inline constexpr int IDC_KOPPLING_MAPPED_AREA = 8020;
inline constexpr int IDC_KOPPLING_GRID = 1164;
inline constexpr int IDC_KOPPLING_NEW = 1618;
inline constexpr int IDC_KOPPLING_CHANGE = 1666;
inline constexpr int IDC_KOPPLING_DELETE = 1667;
inline constexpr int IDC_KOPPLING_ALL = 2002;
inline constexpr int IDC_KOPPLING_USED = 2003;
inline constexpr int IDC_KOPPLING_SAVE = 1000;
inline constexpr int IDC_KOPPLING_NEXT_UNMAPPED = 1842;
inline constexpr int IDC_KOPPLING_FIELD_CODES = 1936;
inline constexpr int IDC_KOPPLING_INFO = 2738;
inline constexpr int IDC_KOPPLING_HELP = 57670;
// The record commands the dialog answers: first, previous, next and last put the focus on the
// grid.
inline constexpr UINT ID_RECORD_FIRST = 64129;
inline constexpr UINT ID_RECORD_LAST = 64132;
inline constexpr UINT ID_RECORD_FIND = 64133;
inline constexpr UINT ID_RECORD_NEW = 64126;
inline constexpr UINT ID_RECORD_CHANGE = 64127;
inline constexpr UINT ID_RECORD_PRINT = 64134;
// Posted at the end of the opening: the proposals are asked once the window shows.
inline constexpr UINT WM_KOPPLING_PROPOSE = WM_APP + 0x134;

class CKopplingDlg : public CArdenoBaseDialog, public CKopplingsGridOwner
{
public:
    CKopplingDlg(CWnd* parent, bool guideMode, int selectAccount);
    ~CKopplingDlg() override;

    // Set by the new-closing guide before the dialog is shown.
    CString m_OrgNumber;
    CString m_CompanyName;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    CString m_ClosingName;

    // The unmapped accounts (0 to 999 are passed over): with a balance into the first list,
    // without into the second, "%d" separated by ", ", at most limit numbers each and then
    // " ... m. fl.". With move, the cursor goes to the "Baskonto" cell of the next counted
    // account after the current row, or the first. True when either list got an entry.
    bool FindUnmappedAccounts(CString* withBalance, CString* withoutBalance, int limit, bool move);
    void UpdateMappingStatus() override;
    // Empty when every account is mapped; else the save's question.
    CString BuildUnmappedMessage();
    void OnNextUnmapped();
    void OnSave();
    void OnCancel() override;
    // The radio buttons' choice reached the view.
    void OnViewChange();
    // Whether "Gå till nästa o&kopplade" has an account to go to.
    bool CanGoToNextUnmapped();

    // Rows whose field codes differ from the base chart's codes of their base account (a
    // credit row: of its credit base account); a base account the base chart lacks deviates
    // too. "%d" lists with and without balance; the 21st entry ends the search with
    // " ... m. fl.". The cursor goes to the first deviating account in the view. True when
    // none deviates.
    bool FindDeviatingFieldCodes(CString& withBalance, CString& withoutBalance);
    // Every row takes the base chart's codes of its base account (and of its credit base
    // account); the first row whose base account the base chart lacks is warned of once.
    // True when no warning was shown.
    bool UpdateFieldCodesFromBaseChart();
    void OnFieldCodes();
    // Removes both rows of the current account; an account with a balance or a budget stays.
    void OnDeleteAccount();
    // "Välj konto": the cursor goes to the chosen account's row when the view shows it.
    void OnFindAccount();
    // The account dialog over the grid's rows (it writes nothing into the chart); OK puts the
    // new account's row, or a pair, in number order.
    void OnNewAccount();
    // The current row's account in the account dialog; OK rewrites its row and makes or
    // removes its credit row as the by-sign box says. Nothing on a credit row.
    void OnChangeAccount();
    // Compares the grid with the shared copy of the company and fiscal year and offers to take
    // a different copy in.
    void OnMappingInfo();
    // Loads the shared copy through the mapping server and asks when its company differs;
    // true when it was loaded and accepted (its text is then SharedCopyText()).
    bool LoadSharedCopy();
    // The print choice of the mapping printouts.
    void OnPrint();
    // The record commands' enable rules: 64126 needs a writable, unlocked closing outside
    // guide mode; 64127 needs no guide mode; the others are always on.
    bool IsRecordCommandEnabled(UINT id) const;
    const CString& SharedCopyText() const { return m_SharedCopyText; }
    // Where the shared copy of the company and fiscal year lies.
    CString SharedCopyPath() const;

    // CKopplingsGridOwner
    CWnd* GetGridOwnerWindow() override { return this; }
    void SetMappingChanged() override { m_Changed = true; }
    bool ShowsAllAccounts() override { return m_ShowAll != 0; }

    bool IsMappingChanged() const { return m_Changed; }
    CKopplingsGridData& GridData() { return m_Data; }
    CPGrid& Grid() { return m_Grid; }
    bool ProposalsFound() const { return m_ProposalsFound; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CArdenoBaseDialog::OnCmdMsg;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;

private:
    void ProposeMappings();
    void MoveToBaseAccountCell(int viewRow);
    // The first column of the view row that shows the account; nothing outside the view.
    void MoveToAccount(int account);
    bool MayChangeNow() const;
    // The view row that shows the account, or -1.
    int ViewRowOf(int account) const;
    // The company the dialog is about: the guide's fields in guide mode, else the closing's.
    CString ClosingOrgNumberText() const;
    CString ClosingCompanyName() const;
    CString ClosingName() const;
    void ShowLocalCopyMessage();

    bool m_GuideMode;
    int m_SelectAccount;
    bool m_Changed = false;
    // 1 "Visa &alla", 0 "&Endast använda".
    int m_ShowAll = 0;
    bool m_ProposalsFound = false;
    bool m_Proposed = false;
    CKopplingsGridData m_Data;
    CPGrid m_Grid;
    CKontoArray m_Snapshot;
    CString m_SharedCopyText;
    CString m_SharedCopyPath;
};
