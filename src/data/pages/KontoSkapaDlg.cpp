/*
 * Shows one account's number, name, base accounts and field codes for creating or changing it.
 * Values travel through m_fields: the constructor or caller fills it, OnInitDialog copies it to
 * the controls, and OnOK reads it back before RunKontoSkapaOk decides the outcome. Control
 * notifications go through OnCommand to Update, which warns about taken numbers and switches the
 * credit side.
 */
#include "data/pages/KontoSkapaDlg.h"

#include "data/KontoHanterare.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {
constexpr UINT IDS_ACCOUNT_EXISTS_TYPED = 61915;
constexpr UINT IDS_TITLE_CREATE = 61916;
constexpr UINT IDS_TITLE_CHANGE = 61917;
constexpr UINT IDS_GROUP_TEXT = 61918;

// Zero stands for "not set" and is shown as an empty field: 0 gives "", 1930 gives "1930".
CString NumberOrEmpty(int value)
{
    CString text;
    if (value != 0)
        text.Format("%d", value);
    return text;
}

// The controls of the credit side, enabled only while the balance's sign decides.
constexpr int kCreditControls[] = {2857, IDC_SKAPA_CREDIT_BASE, IDC_SKAPA_CREDIT_CODE1, IDC_SKAPA_CREDIT_CODE2,
                                   2081, 2853, 2080};
}  // namespace

CKontoSkapaDlg::CKontoSkapaDlg(CWnd* parent, const std::vector<CKontoListRecord>* callersList)
    : CBaseDialog(IDD_KONTO_SKAPA, parent), m_pCallersList(callersList)
{
}

// Opens in change mode, where the number field is locked and the taken-number test is skipped.
CKontoSkapaDlg::CKontoSkapaDlg(const CKontoLinkRecord& r, CWnd* parent,
                               const std::vector<CKontoListRecord>* callersList)
    : CBaseDialog(IDD_KONTO_SKAPA, parent), m_pCallersList(callersList), m_bCreateMode(false)
{
    m_fields.number.Format("%d", r.number);
    m_fields.name = r.name;
    m_fields.baseAccount = NumberOrEmpty(r.baseAccount);
    m_fields.fieldCode1 = NumberOrEmpty(r.fieldCode1);
    m_fields.fieldCode2 = NumberOrEmpty(r.fieldCode2);
    // Without a credit base account the credit codes are left empty too, even if the record has
    // some.
    if (r.creditBaseAccount > 0) {
        m_fields.creditBaseAccount = NumberOrEmpty(r.creditBaseAccount);
        m_fields.creditFieldCode1 = NumberOrEmpty(r.creditFieldCode1);
        m_fields.creditFieldCode2 = NumberOrEmpty(r.creditFieldCode2);
    }
    m_fields.dependsOnSign = r.dependsOnSign;
}

CString CKontoSkapaDlg::Text(int id) const
{
    CString text;
    // A control that is absent from the dialog reads as empty text.
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text;
}

BOOL CKontoSkapaDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    SetDlgItemText(8118, LoadResString(IDS_GROUP_TEXT));
    if (CWnd* approve = GetDlgItem(IDC_SKAPA_APPROVE_ALL))
        approve->ShowWindow(m_bOfferApproveAll ? SW_SHOW : SW_HIDE);
    const std::pair<int, const CString*> texts[] = {
        {IDC_SKAPA_NUMBER, &m_fields.number},         {IDC_SKAPA_NAME, &m_fields.name},
        {IDC_SKAPA_BASE, &m_fields.baseAccount},       {IDC_SKAPA_CODE1, &m_fields.fieldCode1},
        {IDC_SKAPA_CODE2, &m_fields.fieldCode2},       {IDC_SKAPA_CREDIT_BASE, &m_fields.creditBaseAccount},
        {IDC_SKAPA_CREDIT_CODE1, &m_fields.creditFieldCode1}, {IDC_SKAPA_CREDIT_CODE2, &m_fields.creditFieldCode2},
    };
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, *text);
    if (CWnd* number = GetDlgItem(IDC_SKAPA_NUMBER))
        number->EnableWindow(m_bCreateMode && !m_bNumberReadOnly);
    // The box follows the credit base account's text rather than dependsOnSign. Setting it from
    // code sends no click, so Update must be called by hand to bring labels and credit controls in
    // line.
    CheckDlgButton(IDC_SKAPA_BY_SIGN, !m_fields.creditBaseAccount.IsEmpty() ? BST_CHECKED : BST_UNCHECKED);
    Update(IDC_SKAPA_BY_SIGN);
    SetWindowText(LoadResString(m_bCreateMode ? IDS_TITLE_CREATE : IDS_TITLE_CHANGE));
    // What initialisation wrote is no change of the user's.
    m_bChanged = m_bCheckOnOk;
    return result;
}

void CKontoSkapaDlg::Update(int id)
{
    if (id == IDC_SKAPA_NUMBER && m_bCreateMode) {
        const CString number = Text(IDC_SKAPA_NUMBER);
        bool taken = false;
        // Normally the chart decides whether a number is taken. With m_bDoNotWrite the caller's
        // list is searched instead, and without a list no number counts as taken.
        if (!m_bDoNotWrite)
            taken = !number.IsEmpty() && GetKontoHanterare().AccountExists(LeadingInteger(number));
        else if (m_pCallersList && !number.IsEmpty())
            for (const CKontoListRecord& r : *m_pCallersList)
                taken = taken || r.number == LeadingInteger(number);
        // Update runs on every edit, so the last warned text is kept to avoid repeating the
        // message. After a warning for 1930, deleting a digit and typing it again stays silent
        // unless another taken number was warned about in between.
        if (taken && number != m_strLastWarned) {
            m_strLastWarned = number;
            PMessageBoxWarning(LoadResString(IDS_ACCOUNT_EXISTS_TYPED), "OK");
        }
        return;
    }
    if (id == IDC_SKAPA_BY_SIGN) {
        // Ticked, the debit controls 2856 and 2079 replace 2855 and 2076. The credit controls are
        // only disabled when it is unticked, so their text remains.
        const bool bySign = IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED;
        if (CWnd* plain = GetDlgItem(2855))
            plain->ShowWindow(bySign ? SW_HIDE : SW_SHOW);
        if (CWnd* debit = GetDlgItem(2856))
            debit->ShowWindow(bySign ? SW_SHOW : SW_HIDE);
        if (CWnd* within = GetDlgItem(2076))
            within->ShowWindow(bySign ? SW_HIDE : SW_SHOW);
        if (CWnd* debitWithin = GetDlgItem(2079))
            debitWithin->ShowWindow(bySign ? SW_SHOW : SW_HIDE);
        for (int control : kCreditControls)
            if (CWnd* item = GetDlgItem(control))
                item->EnableWindow(bySign);
    }
}

BOOL CKontoSkapaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_SKAPA_OK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    if (id == IDC_SKAPA_APPROVE_ALL && code == BN_CLICKED) {
        // Closes with its own result code and skips ReadFields, so m_fields keeps the values it
        // had before any typing.
        EndDialog(IDC_SKAPA_APPROVE_ALL);
        return TRUE;
    }
    if (id == IDC_SKAPA_BY_SIGN && code == BN_CLICKED) {
        m_bChanged = true;
        Update(id);
        return TRUE;
    }
    // Any control's edit or selection change marks the dialog changed, then still goes on to the
    // base class.
    if (id != 0 && (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        m_bChanged = true;
        Update(id);
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CKontoSkapaDlg::ReadFields()
{
    m_fields.number = Text(IDC_SKAPA_NUMBER);
    m_fields.name = Text(IDC_SKAPA_NAME);
    m_fields.baseAccount = Text(IDC_SKAPA_BASE);
    m_fields.fieldCode1 = Text(IDC_SKAPA_CODE1);
    m_fields.fieldCode2 = Text(IDC_SKAPA_CODE2);
    // Credit texts are read even while disabled; dependsOnSign carries the box's state alongside
    // them.
    m_fields.creditBaseAccount = Text(IDC_SKAPA_CREDIT_BASE);
    m_fields.creditFieldCode1 = Text(IDC_SKAPA_CREDIT_CODE1);
    m_fields.creditFieldCode2 = Text(IDC_SKAPA_CREDIT_CODE2);
    m_fields.dependsOnSign = IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED;
    m_fields.createMode = m_bCreateMode;
    m_fields.doNotWrite = m_bDoNotWrite;
    m_fields.changed = m_bChanged;
    m_fields.callersList = m_pCallersList;
}

void CKontoSkapaDlg::OnOK()
{
    // Must come first, since RunKontoSkapaOk judges m_fields and not the controls.
    ReadFields();
    int focus = 0;
    switch (RunKontoSkapaOk(m_fields)) {
    // Only this result ends the dialog. The Focus results keep it open and move to the field
    // concerned, while StayOpen leaves the focus alone.
    case EKontoOk::Closed: EndDialog(IDOK); return;
    case EKontoOk::StayOpen: return;
    case EKontoOk::FocusNumber: focus = IDC_SKAPA_NUMBER; break;
    case EKontoOk::FocusName: focus = IDC_SKAPA_NAME; break;
    case EKontoOk::FocusBaseAccount: focus = IDC_SKAPA_BASE; break;
    case EKontoOk::FocusCreditBaseAccount: focus = IDC_SKAPA_CREDIT_BASE; break;
    }
    if (CWnd* item = GetDlgItem(focus))
        item->SetFocus();
}

int RunCreateAccountDialog(const CString& preset, CWnd* parent)
{
    CKontoSkapaDlg dialog(parent);
    dialog.m_fields.number = preset;
    // Makes OnInitDialog start with m_bChanged true, so pressing OK on an untouched preset still
    // counts as a change.
    dialog.m_bCheckOnOk = true;
    if (dialog.DoModal() != IDOK)
        return 0;
    // The dialog's windows are gone by now, but OnOK has already copied the number text into
    // m_fields.
    return LeadingInteger(dialog.m_fields.number);
}
