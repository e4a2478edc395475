#pragma once

// Dialog 192 ("Inställningar förkortad resultaträkning"): the gross profit or loss row of the
// abridged income statement. The user gives its texts for a profit and a loss, their English
// translations, the base-account interval whose income-statement headings it replaces, and its
// print properties; the list shows the template rows the interval replaces.

#include "app/ArdenoBaseDialog.h"
#include "platform/gui/Controls.h"

inline constexpr UINT IDD_FORKORTAD_RR = 192;

enum : int {
    IDC_FRR_PROFIT = 2869,
    IDC_FRR_TRANSLATE_PROFIT = 2860,
    IDC_FRR_LOSS = 1488,
    IDC_FRR_TRANSLATE_LOSS = 2866,
    IDC_FRR_INTERVALS = 2867,
    IDC_FRR_PRINT_PROPERTIES = 2859,
    IDC_FRR_ROWS = 9714,
    IDC_FRR_SHOW_ACCOUNTS = 2868,
    IDC_FRR_OK = 1000,
};

class CForkortadRRDlg : public CArdenoBaseDialog
{
public:
    explicit CForkortadRRDlg(CWnd* parent = nullptr);
    ~CForkortadRRDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The interval and the two texts into the gross row, which the closing then keeps.
    void OnOK() override;

    // The list anew from the interval edit, with the account rows when "&Visa konton" is on.
    void RefillRows();
    // The profit's (true) or the loss's text through the translation dialog.
    void Translate(bool profit);
    void EditPrintProperties();

    CListBox m_rows;

private:
    CString EditText(int id);

    // The texts the edits were given, to tell a typed text from the fixed wording of K2.
    CString m_shownProfit;
    CString m_shownLoss;
};

// Runs the dialog modally over the closing's gross row; its result.
int RunAbridgedIncomeSettings(CWnd* parent);
// The dialog as the template editor's abridged-settings function.
void RegisterAbridgedIncomeSettingsDialog();
