#include "pages/statements/ForkortadRRDlg.h"

#include "data/BokfData.h"
#include "pages/report/TranslateDlg.h"
#include "statements/StatementGroups.h"
#include "statements/StatementTranslateItem.h"
#include "pages/statements/BrRrMallDlg.h"
#include "pages/statements/BrRrSkapaRad.h"

#include <vector>

namespace {

// The translate buttons are offered only while the annual report is translated into English.
bool EnglishReportOn()
{
    const CTranslateDialogContext& context = GetTranslateDialogContext();
    return context.englishReportSetting && context.englishReportSetting() == 1;
}

// Field 0 (profit) or 1 (loss) of a stored "profit<TAB>loss" text.
CString StoredPart(const CString& text, bool profit)
{
    const int tab = text.Find('\t');
    if (profit)
        return tab < 0 ? text : text.Left(tab);
    return tab < 0 ? CString() : text.Mid(tab + 1);
}

// The texts of a K2 closing are the fixed wording whatever is stored.
bool ShowsFixedWording()
{
    return GetBokfData().m_Framework == FRAMEWORK_K2;
}

} // namespace

CForkortadRRDlg::CForkortadRRDlg(CWnd* parent) : CArdenoBaseDialog(IDD_FORKORTAD_RR, parent) {}

CForkortadRRDlg::~CForkortadRRDlg() = default;

CString CForkortadRRDlg::EditText(int id)
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

BOOL CForkortadRRDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_rows.SubclassDlgItem(IDC_FRR_ROWS, this);
    const CBrRrMallNodeInfo& row = GetGrossRow();
    // In a K2 annual closing the printed texts are fixed: nothing to type.
    const bool k2 = GetBokfData().IsK2AnnualClosing();
    for (int id : {IDC_FRR_PROFIT, IDC_FRR_LOSS})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(k2 ? FALSE : TRUE);
    SetDlgItemText(IDC_FRR_INTERVALS, row.m_Intervals);
    m_shownProfit = GetGrossRowText(row, true, false);
    m_shownLoss = GetGrossRowText(row, false, false);
    SetDlgItemText(IDC_FRR_PROFIT, m_shownProfit);
    SetDlgItemText(IDC_FRR_LOSS, m_shownLoss);
    CheckDlgButton(IDC_FRR_SHOW_ACCOUNTS, 1);
    if (!EnglishReportOn())
        for (int id : {IDC_FRR_TRANSLATE_PROFIT, IDC_FRR_TRANSLATE_LOSS})
            if (CWnd* button = GetDlgItem(id)) {
                button->ShowWindow(SW_HIDE);
                button->EnableWindow(FALSE);
            }
    RefillRows();
    return TRUE;
}

void CForkortadRRDlg::RefillRows()
{
    if (!m_rows.m_hWnd)
        return;
    m_rows.ResetContent();
    std::vector<CBrRrMallNodeInfo*> rows;
    FindReplacedRows(EditText(IDC_FRR_INTERVALS), rows, IsDlgButtonChecked(IDC_FRR_SHOW_ACCOUNTS) != 0, false);
    for (const CBrRrMallNodeInfo* row : rows) {
        if (!row)
            continue;
        if (row->IsAccountRow())
            m_rows.AddString("  " + row->m_text);
        else
            m_rows.AddString(row->m_text + " (" + row->m_Intervals + ")");
    }
}

void CForkortadRRDlg::Translate(bool profit)
{
    if (GetBokfData().GetEnglishSwitch() != 1)
        return;
    CBrRrMallNodeInfo& row = GetGrossRow();
    CTranslateItem item(GetGrossRowText(row, profit, false), GetGrossRowText(row, profit, true));
    if (!ShowTranslateDialog(&item, this))
        return;
    // The other part keeps its stored English text (in a K2 closing the fixed wording would
    // stand in for it otherwise).
    const CString englishProfit = profit ? item.English() : StoredPart(row.m_EnglishName, true);
    const CString englishLoss = profit ? StoredPart(row.m_EnglishName, false) : item.English();
    row.m_EnglishName = JoinGrossRowTexts(englishProfit, englishLoss);
    if (!ShowsFixedWording()) {
        SetDlgItemText(profit ? IDC_FRR_PROFIT : IDC_FRR_LOSS, item.Swedish());
        row.m_text = JoinGrossRowTexts(EditText(IDC_FRR_PROFIT), EditText(IDC_FRR_LOSS));
    }
    // The Swedish texts are the closing's; a later Cancel keeps them.
    StoreGrossRowInClosing();
}

void CForkortadRRDlg::EditPrintProperties()
{
    if (const RowPrintPropertiesFunction& function = GetRowPrintPropertiesFunction())
        function(GetGrossRow(), false, this);
}

void CForkortadRRDlg::OnOK()
{
    CBrRrMallNodeInfo& row = GetGrossRow();
    row.m_Intervals = EditText(IDC_FRR_INTERVALS);
    // Under K2 the edits show the fixed wording, not the stored texts, which stay as they are
    // for a closing that leaves K2 again unless the user typed new ones.
    const CString profit = EditText(IDC_FRR_PROFIT);
    const CString loss = EditText(IDC_FRR_LOSS);
    if (!ShowsFixedWording() || profit != m_shownProfit || loss != m_shownLoss)
        row.m_text = JoinGrossRowTexts(profit, loss);
    StoreGrossRowInClosing();
    EndDialog(IDOK);
}

BOOL CForkortadRRDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_FRR_INTERVALS && code == EN_CHANGE) {
        RefillRows();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_FRR_SHOW_ACCOUNTS: {
            const BOOL handled = CArdenoBaseDialog::OnCommand(wParam, lParam);
            RefillRows();
            return handled;
        }
        case IDC_FRR_TRANSLATE_PROFIT: Translate(true); return TRUE;
        case IDC_FRR_TRANSLATE_LOSS: Translate(false); return TRUE;
        case IDC_FRR_PRINT_PROPERTIES: EditPrintProperties(); return TRUE;
        case IDC_FRR_OK:
        case IDOK: OnOK(); return TRUE;
        default: break;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

int RunAbridgedIncomeSettings(CWnd* parent)
{
    CForkortadRRDlg dialog(parent);
    return static_cast<int>(dialog.DoModal());
}

void RegisterAbridgedIncomeSettingsDialog()
{
    SetAbridgedIncomeSettingsFunction([](CWnd* parent) { RunAbridgedIncomeSettings(parent); });
}
