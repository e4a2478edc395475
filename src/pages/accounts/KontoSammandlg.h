#pragma once

// "Kontosammanställning": one line per account with its opening balance, the bookkeeping's
// debit and credit, the balance before the closing transactions, the closing transactions'
// debit and credit, the closing balance, the previous year's balance and the ready mark. The
// user marks accounts ready here, opens the account analysis and the account's schedule, and
// creates and changes accounts. The list draws the ready mark as a picture and the account
// number as a link.

#include "app/ArdenoBaseDialog.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"
#include "values/Num.h"

#include <vector>

class CKonto;
class CKontoSammandlg;

inline constexpr UINT IDD_KONTO_SAMMAN = 138;
inline constexpr int IDC_SAMMAN_LIST = 9714;
inline constexpr int IDC_SAMMAN_UNBOOKED = 2653;
inline constexpr int IDC_SAMMAN_DEBIT_CREDIT = 8151;
inline constexpr UINT ID_SAMMAN_TOGGLE_READY = 33033;
inline constexpr UINT ID_SAMMAN_ANALYSIS = 33018;
inline constexpr int IDC_LINK_CURSOR = 8047;

// The figures of one account on the summary.
struct CKontoSammanFigures
{
    CNum2 opening, voucherDebit, voucherCredit, book, closingDebit, closingCredit, closing, previous;
    // "&Endast använda" lists the account: one of its figures differs from zero.
    bool Used() const;
};
CKontoSammanFigures ComputeSummaryFigures(const CKonto& account);
// The line of the account: the columns of the form joined by tabs, the ready text last.
CString BuildSummaryLine(const CKonto& account, const CKontoSammanFigures& figures, bool debitAndCredit);
// "Klar" for ready mark 1, "Ändrad" for 2, "" for 0.
CString ReadyText(int mark);
// < 0, 0 or > 0: the summary's order of two texts of a column.
int CompareSummaryColumn(int col, bool debitAndCredit, const CString& a, const CString& b);

class CPKontoSammanList : public CPList
{
public:
    CPKontoSammanList();
    ~CPKontoSammanList() override;

    CKontoSammandlg* m_pOwner = nullptr;
    HCURSOR m_hLinkCursor = nullptr;

    // Over the number part of a line (its text up to the first blank, plus 4 pixels).
    bool IsOverLink(CPoint point);
    int CompareColumnText(int col, const CString& a, const CString& b) override;
    void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    // From the keyboard (the point -1, -1) the menu opens at the selected line: 20 pixels in
    // from its left edge (at most its right edge), in its middle.
    void OnContextMenu(CWnd* window, CPoint point);
    CPoint KeyboardMenuPoint();

    DECLARE_MESSAGE_MAP()
};

class CKontoSammandlg : public CArdenoBaseDialog
{
public:
    explicit CKontoSammandlg(CWnd* parent = nullptr);

    CPKontoSammanList m_list;
    CPEdit m_unbooked;
    CPCheckButton m_debitAndCredit;

    bool ShowAll();
    bool DebitAndCredit();
    int ReadyColumn() { return DebitAndCredit() ? 9 : 5; }
    void Refill();
    // The selected line's account; null without one.
    CKonto* SelectedAccount();
    void ToggleReady();
    void Create();
    void Change();
    void OpenSchedule();
    // The analysis window shows the selected account (it opens when openWindow is set).
    void TrackSelected(bool openWindow);
    void ShowUnbookedResult();
    void Update(int id);
    void SearchList(std::vector<CString>& candidates, const CString& typed, bool listEverything);
    void GoToAccount(int number);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContextMenuBuild() override;

private:
    void SetColumns();
    bool m_bColumnsSet = false;
};
