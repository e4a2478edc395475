#pragma once

// "Bokslutstransaktioner": the main-window page on which the closing transactions are listed,
// created, edited, deleted and saved, and from which the year's result is booked. It shows the
// transaction list or the edit dialog, one at a time.

#include "app/DialogView.h"
#include "app/PageNavButtons.h"
#include "pages/accounts/TransDlg.h"
#include "pages/accounts/TransListDlg.h"

#include <optional>

inline constexpr int kTransViewIndex = 7;
inline constexpr int kTransPageId = 12003;
inline constexpr UINT ID_TRANS_CREATE = 40800;
inline constexpr UINT ID_TRANS_CHANGE = 40801;
inline constexpr UINT ID_TRANS_BOOK_RESULT = 33140;

// The year's result proposed as a closing transaction: debit on the income-statement result
// account and credit on the balance-sheet one for a profit, the other way for a loss.
void BookYearResult();
// The open transactions page's edit has unsaved changes.
bool IsTransactionPageChanging();

class CTransDialogView : public CDataDialogView, public CTransPageSite
{
    DECLARE_DYNCREATE(CTransDialogView)
public:
    CTransDialogView();
    ~CTransDialogView() override;

    CPageNavButtons m_nav;
    // Deleting the last transaction switched to the list: the next creation shows it again.
    bool m_bBackToDetail = false;

    CTransDlg* EditDialog() { return m_bListMode ? nullptr : dynamic_cast<CTransDlg*>(m_pPage); }
    CTransListDlg* ListDialog() { return m_bListMode ? dynamic_cast<CTransListDlg*>(m_pPage) : nullptr; }

    // The page; with a display number, that transaction in the edit dialog (a display number
    // may be negative: an internal transaction shows its number negated).
    bool ShowTransactions(std::optional<int> displayNumber = std::nullopt);
    void CreateTransaction();
    void SaveAndContinue();
    void ClampCurrent();

    // ---- CDialogView / CDataDialogView ------------------------------------------------------
    bool ShowPage(const CIntPairRecord& path) override;
    int GetViewIndex() override { return kTransViewIndex; }
    // The caption box shows "Bokslut - " and the child's title.
    bool ShowPageTitleOnly() override { return true; }
    CString GetViewTitle() override;
    int GetRecordCount() override;
    bool OnCurrentChanging(int oldIndex, int newIndex) override;
    bool ShowList() override;
    bool CanShowList() override { return true; }
    bool SaveRecord() override;
    bool UndoRecord(bool byUser) override;
    bool DeleteRecord() override;
    CString GetSaveQuestionNew() override;
    CString GetSaveQuestionChanged() override;
    CString GetSaveButtons() override;
    int OnCreateView(void* createStruct) override;
    void UpdateSaveCommand(CCmdUI* ui) override;
    void UpdateDeleteCommand(CCmdUI* ui) override;

    // ---- CTransPageSite ---------------------------------------------------------------------
    int GetPageState() override { return GetRecordState(); }
    void SetPageState(int state) override { SetRecordState(state); }
    int GetPageCurrent() override { return m_nCurrent; }
    void SetPageCurrent(int position) override { m_nCurrent = position; }
    bool LeaveRecord() override { return AskSaveRecord() != 2; }
    void SwitchToDetail() override;

    void OnCreateCommand() { CreateTransaction(); }
    void OnSaveCommandAndNew() { SaveAndContinue(); }
    void OnChangeCommand();
    void OnBookResult() { BookYearResult(); }
    void OnUpdateAlways(CCmdUI* ui) { ui->Enable(TRUE); }

    DECLARE_MESSAGE_MAP()

private:
    void ShowHeaderButtons();
    bool m_bShowing = false;
};
