/*
 * Lists the fields that can be put into an annual report with their current values, and lets the
 * user pick one to insert. CollectArFieldEntries refreshes the values and builds the rows,
 * FillList shows them, and Transfer leaves the picked name in m_chosenName. Closing through
 * ApplyAndEnd first applies the field values to the report, while the jump to the basic data skips
 * that and is carried out by DoModal afterwards. InsertFieldPlaceholder types a name into an edit
 * control as a #name# mark.
 */
#include "reporteditor/ArFieldDlg.h"

#include "data/BokfData.h"
#include "data/Nyckeltal.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "report/ArFieldMan.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "reporteditor/ArCtrl.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_ARFIELD_LOGO_IN_TEXT = 32020;

// The officer roles in the order the list shows them, with the name pattern of their fields.
struct OfficerRole
{
    int type;
    const char* pattern;
};
constexpr OfficerRole kOfficerRoles[] = {
    {5, "Aukt. rev %d"},       {6, "Godk. rev %d"},        {2, "Styrelseledamot %d"},
    {3, "Styrelsesuppleant %d"}, {4, "Arbetstagarrepr. %d"}, {7, "Revisorsuppleant %d"},
};

// Name and value columns.
const CPColumnDef kFieldColumns[] = {
    {0, 45, 1, 0, 0, nullptr, nullptr, 0},
    {0, 55, 1, 0, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

// Each entry has to fit on one list row. The breaks are dropped without a space in their place, so
// "A\r\nB" becomes "AB".
CString WithoutLineBreaks(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '\r' && text[i] != '\n')
            result += text[i];
    return result;
}

// These are the two fields that Transfer refuses when the target is a text.
bool IsLogoField(const CString& name)
{
    return name == "Företagslogotyp" || name == "Företagslogotyp bakgrund";
}

// InsertFieldPlaceholder compares lengths from before and after a keystroke, so both readings must
// take the same route for the same kind of control.
CString ControlText(CWnd& edit)
{
    if (auto* rich = dynamic_cast<CRichEditCtrl*>(&edit))
        return rich->GetPlainText();
    CString text;
    edit.GetWindowText(text);
    return text;
}

} // namespace

// The values are refreshed before anything is read. The order of the entries is the order of the
// list: base fields, company fields, officers, key ratios.
std::vector<CArFieldEntry> CollectArFieldEntries(CReportCtrl& ctrl)
{
    CArFieldMan& fields = ctrl.RefreshFieldValues();
    std::vector<CArFieldEntry> entries;
    // The names decide which rows appear. With three names and two values the third row gets an
    // empty value, and a blank name is skipped.
    auto addPairs = [&](const std::vector<CString>& names, const std::vector<CString>& values) {
        for (size_t i = 0; i < names.size(); ++i)
            if (!names[i].IsEmpty())
                entries.push_back({names[i], WithoutLineBreaks(i < values.size() ? values[i] : CString())});
    };
    addPairs(fields.m_baseNames, fields.m_baseValues);
    addPairs(fields.m_companyNames, fields.m_companyValues);

    // The found flag is ignored on purpose of listing: an officer field without a value still gets
    // its row.
    auto addOfficer = [&](const CString& name) {
        bool found = false;
        entries.push_back({name, fields.GetFieldValue(name, found)});
    };
    addOfficer("VD");
    addOfficer("Styrelseordf.");
    const std::vector<CReportContact> contacts = GetReportContactSource().GetContacts();
    for (const OfficerRole& role : kOfficerRoles) {
        int count = 0;
        for (const CReportContact& contact : contacts)
            if (contact.type == role.type)
                ++count;
        // Numbering starts at 1 in each role, so two contacts of type 5 give "Aukt. rev 1" and
        // "Aukt. rev 2"; a role without contacts gives no row.
        for (int n = 1; n <= count; ++n)
            addOfficer(StrFormat(role.pattern, n));
    }

    CNyckeltalsHandler ratios;
    for (int i = 0; i < CSaldoFromRadID::kKeyRatioCount; ++i) {
        const CString name = CSaldoFromRadID::KeyRatioName(i);
        CString value;
        if (!name.IsEmpty() && ratios.GetKeyRatioText(name, value))
            entries.push_back({name, value});
    }
    return entries;
}

CArFieldDlg::CArFieldDlg(CArCtrl* ctrl, bool reviewMode, bool textTarget, CWnd* parent)
    : CArdenoBaseDialog(IDD_AR_FIELDS, parent), m_ctrl(ctrl), m_reviewMode(reviewMode), m_textTarget(textTarget),
      m_showPage(&ShowNavigatorPage)
{
    // The field values belong to the annual report, so its lock is the one asked about.
    m_bAnnualReport = true;
}

// The editor's own report controller goes before the global one. The result can be null, which the
// callers check.
CReportCtrl* CArFieldDlg::ReportCtrl() const
{
    if (m_ctrl && m_ctrl->GetReportCtrl())
        return m_ctrl->GetReportCtrl();
    return GetReportCtrl();
}

INT_PTR CArFieldDlg::DoModal()
{
    // Cleared on each run, so an earlier choice of basic data does not switch the page again when
    // the same object is shown once more.
    m_openBasicData = false;
    const INT_PTR result = CArdenoBaseDialog::DoModal();
    // The page is switched once the dialog is gone, so the page being left sees no modal window.
    if (m_openBasicData && m_showPage)
        m_showPage(kArBasicDataPage);
    return result;
}

BOOL CArFieldDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_list.AttachToDialog(this, IDC_ARFIELD_LIST, 0);
    m_list.AttachHeaderAt(IDC_ARFIELD_HEADER, kFieldColumns);
    ShowControl(IDC_ARFIELD_ACCOUNT, false);
    // The state of the button depends on the selection that FillList makes, so the list comes
    // first.
    FillList();
    UpdateTransferButton();
    LayoutControls();
    return TRUE;
}

void CArFieldDlg::FillList()
{
    // The keys are released while the rows they belong to still exist. Each new row gets the bare
    // field name as its key, so Transfer need not cut it out of the tabbed text.
    m_list.FreeItemKeys();
    m_list.ResetContent();
    if (CReportCtrl* ctrl = ReportCtrl())
        for (const CArFieldEntry& entry : CollectArFieldEntries(*ctrl))
            m_list.AddItemWithKey(entry.name + "\t" + entry.value, entry.name);
    if (m_list.GetCount() > 0)
        m_list.SetSelection(0);
}

void CArFieldDlg::UpdateTransferButton()
{
    const bool selected = m_list.m_hWnd && m_list.GetCurSel() >= 0;
    EnableControl(IDC_ARFIELD_TRANSFER, selected && !m_reviewMode && !GetBokfData().IsWriteProtected());
}

void CArFieldDlg::ApplyAndEnd(int result)
{
    if (CReportCtrl* ctrl = ReportCtrl())
        ctrl->ApplyFieldValues();
    EndDialog(result);
}

// Consent to modify is asked before the name is stored. A logo for a text target clears the name
// again and leaves the dialog open for another choice.
void CArFieldDlg::Transfer()
{
    CString name;
    if (m_reviewMode || m_list.GetSelectedKey(name) < 0 || name.IsEmpty())
        return;
    if (!ConfirmStartModify())
        return;
    m_chosenName = name;
    if (m_textTarget && IsLogoField(name)) {
        PMessageBoxInfo(LoadResString(IDS_ARFIELD_LOGO_IN_TEXT), "OK", 1, -1);
        m_chosenName.Empty();
        return;
    }
    ApplyAndEnd(IDC_ARFIELD_TRANSFER);
}

BOOL CArFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_ARFIELD_LIST) {
        if (code == LBN_SELCHANGE)
            UpdateTransferButton();
    } else if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ARFIELD_TRANSFER:
            Transfer();
            return TRUE;
        case IDC_ARFIELD_CLOSE:
            ApplyAndEnd(IDOK);
            return TRUE;
        case IDC_ARFIELD_ACCOUNT:
            ApplyAndEnd(IDC_ARFIELD_ACCOUNT);
            return TRUE;
        case IDC_ARFIELD_BASIC_DATA:
            // Only a flag is set here; the dialog ends as cancelled, without applying field
            // values.
            m_openBasicData = true;
            EndDialog(IDCANCEL);
            return TRUE;
        default: break;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// The mark is sent as single keystrokes, so the control handles it like typing: "VD" gives the
// four characters of "#VD#". True means that the first character got in.
bool InsertFieldPlaceholder(CWnd& edit, const CString& name)
{
    if (!edit.m_hWnd || name.IsEmpty())
        return false;
    const CString placeholder = "#" + name + "#";
    const int before = ControlText(edit).GetLength();
    for (int i = 0; i < placeholder.GetLength(); ++i) {
        // The cast keeps letters such as "ö" positive; a signed char would be sign-extended into a
        // wrong character code.
        edit.SendMessage(WM_CHAR, static_cast<unsigned char>(placeholder[i]), 1);
        // A control that refused the first character (no consent, read-only) gets no more.
        if (i == 0 && ControlText(edit).GetLength() == before)
            return false;
    }
    return true;
}
