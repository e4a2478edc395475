/*
 * Lets the user tick what to import, in two modal check lists. The asset list shows the creators
 * first and the present tax reports after them, so a creator's place in Creators() is also its
 * list index. Ticks are copied back to the import only on OK, while OnCheckChanged keeps the total
 * report and the partial ones from being ticked together. The ledger list keeps its two flags up
 * to date at every tick, and AskLedgerImport hands them on.
 */
#include "sie/assets/ImportAnlDlg.h"

#include "data/KontoHanterare.h"
#include "sie/assets/ImportAnl.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT kImportAnlTemplate = 189;
constexpr UINT kImportPellinTemplate = 299;
constexpr int kCheckList = 9714;
constexpr int kOk = 1000;

} // namespace

// ---- The fixed-asset import's check list --------------------------------------------------------

CImportAnlDlg::CImportAnlDlg(CImportAnl& import, CWnd* parent)
    : CArdenoBaseDialog(kImportAnlTemplate, parent), m_import(import)
{
}

BOOL CImportAnlDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    // Without the list there is nothing to choose from, so the dialog closes as cancelled.
    if (!m_list.SubclassDlgItem(kCheckList, this)) {
        CloseDialog(IDCANCEL);
        return TRUE;
    }
    CKontoHanterare& chart = GetKontoHanterare();
    // OnOK reads the ticks back by position, so the creators must be added first and the list must
    // keep the order of insertion. A creator whose account is not in the chart starts unticked,
    // but the user may still tick it.
    for (const auto& creator : m_import.Creators()) {
        const int index = m_list.AddString(creator->Describe());
        if (index >= 0)
            m_list.SetCheck(index, creator->m_selected && chart.AccountExists(creator->GetAccount()) ? 1 : 0);
    }
    for (int kind = 0; kind < 3; ++kind) {
        const CImportTaxReport& report = m_import.Report(kind);
        if (!report.m_present)
            continue;
        m_reportItems[kind] = m_list.AddString(GetTaxReportTitle(report));
    }
    for (int kind = 0; kind < 2; ++kind)
        if (m_reportItems[kind] >= 0)
            m_list.SetCheck(m_reportItems[kind], m_import.Report(kind).m_create ? 1 : 0);
    // The total is ticked only when neither partial report is, so the list never opens with both
    // sides chosen.
    if (m_reportItems[2] >= 0) {
        const bool partTicked = (m_reportItems[0] >= 0 && m_list.GetCheck(m_reportItems[0]))
                                || (m_reportItems[1] >= 0 && m_list.GetCheck(m_reportItems[1]));
        m_list.SetCheck(m_reportItems[2], m_import.Report(2).m_create && !partTicked ? 1 : 0);
    }
    // Taken after the last SetCheck; otherwise the first notification would mistake the opening
    // ticks for ones the user just made.
    for (int kind = 0; kind < 3; ++kind)
        m_reportTicks[kind] = m_reportItems[kind] >= 0 ? m_list.GetCheck(m_reportItems[kind]) : 0;
    SetDefID(kOk);
    return TRUE;
}

void CImportAnlDlg::OnCheckChanged()
{
    // The total report and the two partial ones would count the same assets twice: ticking one
    // side unticks the other.
    int turned = -1;
    // The item that changed is found by comparing with the last seen ticks. From {1,1,0}, ticking
    // the total gives {1,1,1}, so kind 2 was turned and the list becomes {0,0,1}. Unticking an
    // item leaves turned at -1 and changes nothing else.
    for (int kind = 0; kind < 3; ++kind) {
        const int tick = m_reportItems[kind] >= 0 ? m_list.GetCheck(m_reportItems[kind]) : 0;
        if (tick && !m_reportTicks[kind])
            turned = kind;
    }
    if (turned == 2) {
        for (int kind = 0; kind < 2; ++kind)
            if (m_reportItems[kind] >= 0)
                m_list.SetCheck(m_reportItems[kind], 0);
    } else if (turned >= 0 && m_reportItems[2] >= 0) {
        m_list.SetCheck(m_reportItems[2], 0);
    }
    // The ticks are stored again after the correction, so the next comparison starts from what the
    // list now shows.
    for (int kind = 0; kind < 3; ++kind)
        m_reportTicks[kind] = m_reportItems[kind] >= 0 ? m_list.GetCheck(m_reportItems[kind]) : 0;
    m_list.Invalidate();
}

BOOL CImportAnlDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kCheckList && code == CLBN_CHKCHANGE) {
        OnCheckChanged();
        return TRUE;
    }
    if ((id == kOk && code == BN_CLICKED) || (id == kCheckList && code == LBN_DBLCLK)) {
        OnOK();
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// The only place where the choice is written back; a cancelled dialog leaves m_selected and
// m_create as they were.
void CImportAnlDlg::OnOK()
{
    int index = 0;
    for (auto& creator : m_import.Creators())
        creator->m_selected = m_list.GetCheck(index++) != 0;
    for (int kind = 0; kind < 3; ++kind)
        if (m_reportItems[kind] >= 0)
            m_import.Report(kind).m_create = m_list.GetCheck(m_reportItems[kind]) != 0;
    EndDialog(IDOK);
}

bool CImportAnl::ChooseSchedules()
{
    CImportAnlDlg dialog(*this);
    return dialog.DoModal() == IDOK;
}

// ---- The ledger choice --------------------------------------------------------------------------

CImportPellinDlg::CImportPellinDlg(CWnd* parent) : CArdenoBaseDialog(kImportPellinTemplate, parent) {}

BOOL CImportPellinDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    if (!m_list.SubclassDlgItem(kCheckList, this)) {
        CloseDialog(IDCANCEL);
        return TRUE;
    }
    m_customerItem = m_list.AddString(LoadResString(35130));
    m_supplierItem = m_list.AddString(LoadResString(35131));
    m_list.SetCheck(m_customerItem, m_customers ? 1 : 0);
    m_list.SetCheck(m_supplierItem, m_suppliers ? 1 : 0);
    SetDefID(kOk);
    return TRUE;
}

BOOL CImportPellinDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The flags follow each change, so OK has nothing left to collect and just ends the dialog.
    if (id == kCheckList && code == CLBN_CHKCHANGE) {
        m_customers = m_list.GetCheck(m_customerItem) != 0;
        m_suppliers = m_list.GetCheck(m_supplierItem) != 0;
        return TRUE;
    }
    if ((id == kOk && code == BN_CLICKED) || (id == kCheckList && code == LBN_DBLCLK)) {
        EndDialog(IDOK);
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// Both flags are written on cancel too, with the ticks as they stood, so the caller must look at
// the return value first.
bool AskLedgerImport(bool& customers, bool& suppliers)
{
    CImportPellinDlg dialog;
    const bool ok = dialog.DoModal() == IDOK;
    customers = dialog.m_customers;
    suppliers = dialog.m_suppliers;
    return ok;
}
