/*
 * Lets the user choose report kind, company size, amount units or an own template for a closing,
 * and stores the answers. AskReportCompanyType runs the dialog modally and writes to the closing
 * data only after OK; the dialog itself only reads that data. On opening, the controls are bound
 * and the unit lists filled before LoadValues selects the stored values, and OnControlDone then
 * derives which controls are enabled, as it does again after each change. The rules differ between
 * K2, K2 annual closings and the rest.
 */
#include "reporteditor/ArBolagTypDlg.h"

#include "data/BokfData.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportKindDefault.h"
#include "report/RepVisitorPrint.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_ARBOLAG_NO_KSEK_FILING = 31700;
constexpr WORD kUnitAttachFlags = 1025;

// The index is the unit code stored in the closing, so the order must match ReportUnitOfText,
// which maps the texts back.
const char* const kUnitTexts[] = {"kr", "kkr", "Mkr", "SEK"};

// Set while the KSEK information box is open: a change that arrives meanwhile shows no second.
bool g_kSekBoxOpen = false;

bool IsK2()
{
    return ReportRuleFramework() == FRAMEWORK_K2;
}

CString UnitText(int unit)
{
    return unit >= 0 && unit <= 3 ? CString(kUnitTexts[unit]) : CString("kr");
}

} // namespace

CARBolagTypDlg::CARBolagTypDlg(CWnd* parent, UINT templateId) : CBaseDialog(templateId, parent) {}

void CARBolagTypDlg::FillUnits(CPCombo& combo, bool onlySek)
{
    // Read before the list is filled, so that a text already in the control can be selected again
    // afterwards.
    const CString stored = combo.GetText();
    if (onlySek) {
        combo.AddString("SEK");
    } else {
        for (const char* text : {"kr", "SEK", "kkr"})
            combo.AddString(text);
        if (!IsK2())
            combo.AddString("Mkr");
    }
    if (!stored.IsEmpty())
        combo.SelectText(stored);
}

BOOL CARBolagTypDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    const bool k2 = IsK2();
    const bool k2Annual = IsK2AnnualClosing();
    if (!k2)
        m_size.AttachGroupIds(this, IDC_ARBOLAG_LARGER, IDC_ARBOLAG_SMALLER);
    m_amountUnit.Attach(this, IDC_ARBOLAG_AMOUNT_UNIT, kUnitAttachFlags);
    FillUnits(m_amountUnit, k2Annual);
    if (k2)
        m_kind.AttachGroupIds(this, IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_OWN_TEMPLATE);
    else
        m_kind.AttachGroupIds(this, IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM,
                              IDC_ARBOLAG_OWN_TEMPLATE);
    m_appropriationUnit.Attach(this, IDC_ARBOLAG_APPROPRIATION_UNIT, kUnitAttachFlags);
    FillUnits(m_appropriationUnit, false);
    m_templatePath.Attach(this, IDC_ARBOLAG_PATH, kUnitAttachFlags);
    // The K2 rules know neither the size choice nor the two other report kinds: the buttons
    // of the shared template that are not bound take no part.
    if (k2)
        for (int id : {IDC_ARBOLAG_LARGER, IDC_ARBOLAG_SMALLER, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM})
            if (GetDlgItem(id)) {
                EnableControl(id, false);
                ShowControl(id, false);
            }
    if (k2Annual) {
        m_kind.EnableButton(IDC_ARBOLAG_OWN_TEMPLATE, false);
        for (int id : {IDC_ARBOLAG_PATH, IDC_ARBOLAG_BROWSE, IDC_ARBOLAG_APPROPRIATION_UNIT})
            EnableControl(id, false);
    }
    LoadValues();
    // Must follow LoadValues, since it reads the selected kind and unit. The id 0 names no
    // control, so this call only sets the enabled states.
    OnControlDone(0);
    LayoutControls();
    return TRUE;
}

void CARBolagTypDlg::LoadValues()
{
    CBokfData& data = GetBokfData();
    const bool k2 = IsK2();
    const bool k2Annual = IsK2AnnualClosing();
    // Runs before m_ClosingKind is read, so that a default it sets shows in the buttons.
    EnsureReportKindDefault();

    // An own template is not remembered as a kind: the dialog reopens with a built-in kind
    // selected, and under K2 that is the standard one.
    if (k2)
        m_kind.SetSelection(IDC_ARBOLAG_STANDARD);
    else
        m_kind.SetSelection(data.m_ClosingKind == CLOSINGKIND_ANNUAL_ACCOUNTS ? IDC_ARBOLAG_ANNUAL_ACCOUNTS
                            : data.m_ClosingKind == CLOSINGKIND_INTERIM     ? IDC_ARBOLAG_INTERIM
                                                                            : IDC_ARBOLAG_STANDARD);

    m_appropriationUnit.SelectText(k2Annual ? CString("SEK") : UnitText(data.m_IncomeStatementUnit));

    if (!k2Annual && m_size.m_hWnd) {
        // The larger size needs both the flag that a choice was made and the value 1; a closing
        // without a choice shows the smaller.
        const bool larger = data.m_LargeCompanyChosen && data.m_LargeCompany.GetValue() == 1;
        m_size.SetSelection(larger ? IDC_ARBOLAG_LARGER : IDC_ARBOLAG_SMALLER);
    }
    if (data.GetReportForm() == REPORTFORM_BFL)
        for (int id : {IDC_ARBOLAG_LARGER, IDC_ARBOLAG_SMALLER})
            EnableControl(id, false);

    const int unit = data.m_BalanceSheetUnit;
    // A K2 annual closing offers SEK only, so the stored code 0 (kr) is shown as SEK; OK then
    // stores it as 3.
    m_amountUnit.SelectText(unit == 0 && k2Annual ? CString("SEK") : UnitText(unit));
}

int CARBolagTypDlg::OnControlDone(int id)
{
    const bool k2 = IsK2();
    // Under REPORTFORM_BFL LoadValues has disabled the size buttons, and this step must not enable
    // them again. Otherwise the size can be chosen only for the standard report.
    if (!k2 && GetBokfData().GetReportForm() != REPORTFORM_BFL) {
        const bool standard = m_kind.GetSelection() == IDC_ARBOLAG_STANDARD;
        EnableControl(IDC_ARBOLAG_LARGER, standard);
        EnableControl(IDC_ARBOLAG_SMALLER, standard);
    }
    const bool own = m_kind.GetSelection() == IDC_ARBOLAG_OWN_TEMPLATE;
    EnableControl(IDC_ARBOLAG_PATH, own);
    EnableControl(IDC_ARBOLAG_BROWSE, own);

    if (IsK2AnnualClosing()) {
        EnableControl(IDC_ARBOLAG_APPROPRIATION_UNIT, false);
        // In a K2 annual closing both units are fixed.
        EnableControl(IDC_ARBOLAG_AMOUNT_UNIT, false);
    } else if (k2 && m_amountUnit.GetText().CompareNoCase("kkr") == 0) {
        // For other K2 closings, amounts in kkr force the appropriation unit to kkr and lock it.
        // Choosing another amount unit unlocks it through the last branch, which leaves its text
        // as it is.
        m_appropriationUnit.SelectText("kkr");
        EnableControl(IDC_ARBOLAG_APPROPRIATION_UNIT, false);
    } else {
        EnableControl(IDC_ARBOLAG_APPROPRIATION_UNIT, true);
    }

    if (id == IDC_ARBOLAG_AMOUNT_UNIT && !g_kSekBoxOpen && m_amountUnit.GetText().CompareNoCase("KSEK") == 0 &&
        GetBokfData().m_BalanceSheetUnit == 3) {
        g_kSekBoxOpen = true;
        PMessageBoxInfo(LoadResString(IDS_ARBOLAG_NO_KSEK_FILING), "OK", 1, -1);
        g_kSekBoxOpen = false;
    }
    return 0;
}

bool CARBolagTypDlg::IsAreaShown(int areaId) const
{
    // Only the size area can be hidden, and only under K3; every other area id gives true.
    return !(areaId == IDC_ARBOLAG_SIZE_AREA && ReportRuleFramework() == FRAMEWORK_K3);
}

void CARBolagTypDlg::Browse()
{
    CPFileDialog dialog(TRUE, nullptr, nullptr, kHideReadOnly, GetOwnTemplateFileFilter(), this, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    m_templatePath.SetText(dialog.GetPathName());
    if (GetFocus() == &m_templatePath)
        m_templatePath.SetSel(0, -1);
}

BOOL CARBolagTypDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_ARBOLAG_OK || id == IDOK) {
            // Closes without storing anything; AskReportCompanyType takes the values over when it
            // sees IDOK.
            EndDialog(IDOK);
            return TRUE;
        }
        if (id == IDC_ARBOLAG_BROWSE) {
            Browse();
            return TRUE;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CARBolagTypDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    // The base class handles the change first, so OnControlDone works on the state it leaves;
    // without a window there are no controls to update.
    const LRESULT result = CBaseDialog::OnControlChanged(wParam, lParam);
    if (m_hWnd)
        OnControlDone(LOWORD(wParam));
    return result;
}

UINT ReportTypeTemplateOf(const CBaseBokfData& data)
{
    // The cast is unchecked, so the caller must pass a CBokfData. A K2 closing with any period
    // type other than unset or annual gets the shared template, whose surplus buttons OnInitDialog
    // hides.
    const auto& closing = static_cast<const CBokfData&>(data);
    const int period = closing.GetPeriodType();
    return closing.m_Framework == FRAMEWORK_K2 && (period == PERIODTYPE_UNSET || period == PERIODTYPE_ANNUAL)
               ? kArBolagTypK2Template
               : kArBolagTypTemplate;
}

int ReportUnitOfText(const CString& text)
{
    if (text.CompareNoCase("KR") == 0)
        return 0;
    if (text.CompareNoCase("KKR") == 0 || text.CompareNoCase("KSEK") == 0)
        return 1;
    if (text.CompareNoCase("MKR") == 0)
        return 2;
    if (text.CompareNoCase("SEK") == 0)
        return 3;
    // An unknown or empty text gives -1, on which AskReportCompanyType keeps the stored unit.
    return -1;
}

bool AskReportCompanyType(CBaseBokfData& data, CWnd* parent)
{
    CARBolagTypDlg dialog(parent, ReportTypeTemplateOf(data));
    if (dialog.DoModal() != IDOK)
        return false;
    // True is returned only for OK with a built-in kind; cancel and an own template both give
    // false. Cancel changes nothing, whereas an own template still stores size and units but
    // leaves m_ClosingKind alone.
    bool standard = true;
    if (dialog.m_kind.GetSelection() == IDC_ARBOLAG_OWN_TEMPLATE) {
        standard = false;
        if (!IsK2AnnualClosing())
            if (CReportCtrl* ctrl = GetReportCtrl()) {
                int isK2 = 0, isK3 = 0;
                // The documents are compared and refreshed only after a successful import; a
                // failed one does not stop the size and units below from being stored.
                if (ctrl->ImportDocumentFile(dialog.m_templatePath.GetText(), isK2, isK3, true)) {
                    ctrl->CompareDocuments();
                    ctrl->RefreshDocument();
                }
            }
    } else {
        const int kind = dialog.m_kind.GetSelection();
        data.m_ClosingKind = kind == IDC_ARBOLAG_ANNUAL_ACCOUNTS ? CLOSINGKIND_ANNUAL_ACCOUNTS
                             : kind == IDC_ARBOLAG_INTERIM        ? CLOSINGKIND_INTERIM
                                                                  : CLOSINGKIND_ANNUAL_REPORT;
    }
    data.m_LargeCompany.SetValue(dialog.m_size.GetSelection() == IDC_ARBOLAG_LARGER ? 1 : 0);
    // Without this flag LoadValues would ignore the stored size next time and show the smaller
    // one.
    data.m_LargeCompanyChosen = true;
    if (const int unit = ReportUnitOfText(dialog.m_amountUnit.GetText()); unit >= 0)
        data.m_BalanceSheetUnit = unit;
    if (const int unit = ReportUnitOfText(dialog.m_appropriationUnit.GetText()); unit >= 0)
        data.m_IncomeStatementUnit = unit;
    return standard;
}

namespace {

// Gives the registered chooser its single-parameter form, with the main window as the dialog's
// parent.
bool ChooseReportTypeOfOpenClosing(CBaseBokfData& data)
{
    return AskReportCompanyType(data, AfxGetMainWnd());
}

} // namespace

void RegisterReportEditorParts()
{
    SetReportTypeChooser(&ChooseReportTypeOfOpenClosing);
}
