#pragma once

// "Spåra konto": for a table cell that holds an account formula, every placeholder of the
// formula with the accounts it takes, their balances and base accounts, and the total; the
// formula can be built or changed by choosing account intervals and options. The caller gives
// the cell's text and, after OK, takes the result as the cell's new text.

#include "reporteditor/ArSparaKonto.h"
#include "ui/controls/MLTextDlg.h"
#include "ui/controls/PDialogCombo.h"

#include <vector>

inline constexpr UINT IDD_AR_SPARA_KONTO = 221;
enum : int {
    IDC_SPARA_FROM = 2502,
    IDC_SPARA_TO = 2503,
    IDC_SPARA_ADD = 1415,
    IDC_SPARA_REMOVE = 1667,
    IDC_SPARA_OK = 1000,
    IDC_SPARA_PRINT = 1004,
    IDC_SPARA_HELP = 57670,
    IDC_SPARA_BASE = 8051,
    IDC_SPARA_OWN = 8052,
    IDC_SPARA_CURRENT = 8053,
    IDC_SPARA_PREVIOUS = 8054,
    IDC_SPARA_REVERSE = 8055,
    IDC_SPARA_KEEP_SIGN = 8056,
    IDC_SPARA_ONLY_USED = 2930,
    IDC_SPARA_INTERVALS = 9714,
    IDC_SPARA_FORMULA = 2852,
    IDC_SPARA_OPTION_AREA = 8057,
    IDC_SPARA_FILTER_AREA = 8020,
};

enum : UINT {
    IDS_SPARA_OVERWRITE = 32580,
    IDS_SPARA_OK_CANCEL = 32581,
    IDS_SPARA_OVERLAP = 32582,
    IDS_SPARA_NEW_INTERVAL = 32583,
    IDS_SPARA_ADD_INTERVAL = 32584,
    IDS_SPARA_CHANGE_INTERVAL = 32585,
    IDS_SPARA_ACCOUNT_HEADER = 32586,
    IDS_SPARA_PRINT_TITLE = 32587,
    IDS_SPARA_YES_NO_CANCEL = 32588,
    IDS_SPARA_SAVE_CHANGES = 59422,
};

// One account the combos offer: the base chart of the mapping store or the closing's chart.
struct CTraceAccountChoice
{
    int number = 0;
    CString name;
};
std::vector<CTraceAccountChoice> ListTraceAccountChoices(bool baseAccounts);
// The account a combo's text names: the leading number when it is one of the choices, else
// the only choice the text matches; 0 when none.
int ResolveTraceAccount(const std::vector<CTraceAccountChoice>& choices, const CString& text);

class CARSparaKontoDlg : public CMLTextDlg
{
public:
    CARSparaKontoDlg(CWnd* parent = nullptr);
    ~CARSparaKontoDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;
    const void* GetComboColumns(int ctrlId) override;
    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;

    // ---- Members ---------------------------------------------------------------------------
    CString m_cellText;
    CString m_result;
    CString m_report;
    CNum2 m_total;
    CPDialogCombo m_fromAccount;
    CPDialogCombo m_toAccount;
    int m_accountKind = 1;  // 1 base accounts, 0 own accounts
    int m_year = 1;         // 1 current year, 0 previous year
    int m_signReversal = 0;
    int m_keepSign = 0;
    bool m_onlyUsedAccounts = true;
    CListBox m_intervalList;
    std::vector<CARSparaInfo> m_parts;

    // The formula edit's text.
    CString FormulaText() const;
    // The intervals the list shows, in order (the last row, "Lägg till nytt intervall", has
    // none).
    const std::vector<CTraceInterval>& ListedIntervals() const { return m_intervals; }

private:
    void Evaluate();
    void RebuildReport();
    void ShowReport();
    void SetFormula(const CString& formula, bool fromTyping);
    void FillIntervalList(int select);
    void OnIntervalSelected();
    void ShowOptions();
    void OnOption(int id);
    void OnAccountChosen(int id);
    void OnAddInterval();
    void OnRemoveInterval();
    void OnPrint();
    void OnOkButton();
    void OnCancelButton();
    int Account(int id) const;
    void ShowAccount(int id, int number);

    std::vector<CTraceInterval> m_intervals;
    bool m_settingFormula = false;
};

// Runs the dialog over a cell's text: true on OK with the result in cellText; false, with the
// text unchanged, on Cancel.
bool TraceCellAccounts(CWnd* parent, CString& cellText);
