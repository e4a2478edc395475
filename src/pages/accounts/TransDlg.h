#pragma once

// Edits one closing transaction: date, text, comment, export state and rows. On the
// transactions page (template 112) it edits the store's transaction at the page's position;
// in its modal form (template 115, inside the modal container) it edits a proposed
// transaction that is not yet in the store. Either way it works on a copy of its own, which
// reaches the store only when the user saves.

#include "app/ArdenoBaseDialog.h"
#include "data/Trans.h"
#include "pages/accounts/TransGridData.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

inline constexpr UINT IDD_TRANS_PAGE = 112;
inline constexpr UINT IDD_TRANS_MODAL = 115;
inline constexpr int IDC_TRANS_DATE = 2048;
inline constexpr int IDC_TRANS_TEXT = 1487;
inline constexpr int IDC_TRANS_GRID = 1164;
inline constexpr int IDC_TRANS_DEBIT_SUM = 1787;
inline constexpr int IDC_TRANS_CREDIT_SUM = 1791;
inline constexpr int IDC_TRANS_DIFF = 1794;
inline constexpr int IDC_TRANS_COMMENT = 1665;
inline constexpr int IDC_TRANS_NOT_EXPORTED = 2734;
inline constexpr int IDC_TRANS_NOT_BOOKED = 2737;
inline constexpr int IDC_TRANS_EXPORTED = 2735;
inline constexpr int IDC_TRANS_EXPORT_DATE = 2732;
inline constexpr int IDC_TRANS_ID = 2066;
inline constexpr int IDC_TRANS_SAVE = 1618;
inline constexpr int IDC_TRANS_ADD = 1415;
inline constexpr int IDC_TRANS_CLEAR = 1402;

// Edit states of a transaction being edited (the page's, or the modal dialog's own word).
inline constexpr int kTransViewing = 1;
inline constexpr int kTransNew = 2;
inline constexpr int kTransEditing = 4;
inline constexpr int kTransChangedNew = 8;
inline constexpr int kTransChanged = 16;
inline constexpr int kTransNewChanged = kTransNew | kTransChangedNew | kTransChanged;  // 26
inline constexpr int kTransExistingChanged = kTransEditing | kTransChanged;            // 20

// One row a caller proposes: account (0 none), amount, side 1 debit or 2 credit.
struct CTransProposalRow
{
    int account = 0;
    CNum2 amount;
    int side = 1;
};

// What the edit dialog asks of the page it lies on.
class CTransPageSite
{
public:
    virtual ~CTransPageSite() = default;
    virtual int GetPageState() = 0;
    virtual void SetPageState(int state) = 0;
    virtual int GetPageCurrent() = 0;
    // Makes the position the page's current record.
    virtual void SetPageCurrent(int position) = 0;
    // The page's save question for the record being changed: "&Ja" saves, "&Nej" undoes;
    // false for "&Avbryt".
    virtual bool LeaveRecord() = 0;
    // The page shows the edit dialog (from the list).
    virtual void SwitchToDetail() = 0;
};

class CTransDlg : public CArdenoBaseDialog
{
public:
    CTransDlg(CTransPageSite* page, UINT mode);
    ~CTransDlg() override;

    CTrans m_copy;
    CTransGridData m_rows;
    CPGrid m_grid;
    CPEdit m_date;
    CPEdit m_text;
    CPEdit m_comment;
    CPEdit m_exportDate;
    CPEdit m_debitSum;
    CPEdit m_creditSum;
    CPEdit m_difference;
    CPEdit m_identifier;
    CPRadio m_state;
    int m_nPosition = -1;
    UINT m_nMode;
    int m_nStateWord = kTransViewing;
    CTransPageSite* m_pPage;
    // The user has begun an edit (cleared when the edit ends).
    bool m_bUserEditing = false;

    bool IsModal() const { return m_nMode == IDD_TRANS_MODAL; }
    int State();
    bool IsChanging() { return (State() & (kTransNew | kTransEditing | kTransChangedNew | kTransChanged)) != 0; }
    // May an edit begin (the question before the first change of an unchanged transaction).
    bool MayStartEdit();
    void MarkChanged();
    void AfterChange(int id);
    void RefreshFigures();

    void LoadTransaction(int position);
    void ShowByDisplayNumber(int number);
    bool FocusForNew();
    bool CanLeave();
    // The copy's checks; false (with the message shown) when it may not be saved.
    bool PassesEmptyCheck();
    bool PassesBalanceCheck();
    void SaveToStore();
    void Undo();
    void SaveModal();
    void AddToLast();
    void ClearCopy();
    int ProposeTransaction(std::vector<CTransProposalRow>& rows);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;

private:
    void WriteControls();
    void ReadControl(int id);
    void EndEdit();
    void StampCopy();
    bool m_bLoading = false;
};
