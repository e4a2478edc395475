/*
 * Runs the dialog that creates or changes one account, keeping its controls in step with each
 * other. OnInitDialog fills the controls from m_fields; after that OnCommand passes the user's
 * changes to Update, which proposes values for a new number, refills field codes or switches the
 * credit side. Code that writes to controls raises m_bSetting meanwhile, so that its own change
 * messages are not taken for typing. OnOK reads the controls back into m_fields and leaves
 * checking and writing to RunKontoSkapaOk. Callers set the public members before DoModal and read
 * m_fields after it.
 */
#include "pages/accounts/KontoSkapaDlg.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "print/KopplingPr.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "values/StrUtil.h"

namespace {
constexpr UINT IDS_ACCOUNT_EXISTS_TYPED = 61915;
constexpr UINT IDS_TITLE_CREATE = 61916;
constexpr UINT IDS_TITLE_CHANGE = 61917;
constexpr UINT IDS_GROUP_TEXT = 61918;

// Zero means no value and is shown as an empty field; LeadingInteger reads the empty field back as
// 0, so the value survives the round trip.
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

CKontoSkapaDlg::CKontoSkapaDlg(const CKontoLinkRecord& r, CWnd* parent,
                               const std::vector<CKontoListRecord>* callersList)
    : CBaseDialog(IDD_KONTO_SKAPA, parent), m_pCallersList(callersList), m_bCreateMode(false)
{
    m_fields.number.Format("%d", r.number);
    m_fields.name = r.name;
    m_fields.baseAccount = NumberOrEmpty(r.baseAccount);
    m_fields.fieldCode1 = NumberOrEmpty(r.fieldCode1);
    m_fields.fieldCode2 = NumberOrEmpty(r.fieldCode2);
    // Without a credit base account the credit texts stay empty, which matters because
    // OnInitDialog ticks the split box by that text and not by dependsOnSign.
    if (r.creditBaseAccount > 0) {
        m_fields.creditBaseAccount = NumberOrEmpty(r.creditBaseAccount);
        m_fields.creditFieldCode1 = NumberOrEmpty(r.creditFieldCode1);
        m_fields.creditFieldCode2 = NumberOrEmpty(r.creditFieldCode2);
    }
    m_fields.dependsOnSign = r.dependsOnSign;
}

// A control that the template lacks reads as empty text, the same as an empty field.
CString CKontoSkapaDlg::Text(int id) const
{
    CString text;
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
    // Held until the controls are filled, so that OnCommand ignores the change messages these
    // writes cause.
    m_bSetting = true;
    SetDlgItemText(8117, "");
    SetDlgItemText(8119, "  Fältkod 1:");
    SetDlgItemText(8120, "Fältkod 2:");
    const CMappingStore* mapping = GetBokfData().GetMappingTable();
    // The lists must be filled before SelectBase runs below, as it looks for the base account
    // among their lines.
    for (int combo : {IDC_SKAPA_BASE, IDC_SKAPA_CREDIT_BASE})
        if (auto* box = static_cast<CComboBox*>(GetDlgItem(combo)); box && mapping)
            for (const CString& line : mapping->GetBaseChartLines())
                box->AddString(line);
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, *text);
    // Goes after the texts, so a preset code other than 0 replaces the one from m_fields, and
    // before the base accounts, so it also stops FillCodesFromBase for its side.
    const int codeIds[] = {IDC_SKAPA_CODE1, IDC_SKAPA_CODE2, IDC_SKAPA_CREDIT_CODE1, IDC_SKAPA_CREDIT_CODE2};
    for (int i = 0; i < 4; ++i)
        if (m_presetCodes[i] != 0)
            SetCode(codeIds[i], m_presetCodes[i]);
    if (CWnd* number = GetDlgItem(IDC_SKAPA_NUMBER))
        number->EnableWindow(m_bCreateMode && !m_bNumberReadOnly);
    if (!m_fields.baseAccount.IsEmpty()) {
        // Replaces the bare number with its whole list line where there is one.
        SelectBase(IDC_SKAPA_BASE, m_fields.baseAccount);
        // Codes that came with the account are kept. The base account's own are filled in only
        // when both fields of the side are empty.
        if (Text(IDC_SKAPA_CODE1).IsEmpty() && Text(IDC_SKAPA_CODE2).IsEmpty())
            FillCodesFromBase(false);
    }
    if (!m_fields.creditBaseAccount.IsEmpty()) {
        SelectBase(IDC_SKAPA_CREDIT_BASE, m_fields.creditBaseAccount);
        if (Text(IDC_SKAPA_CREDIT_CODE1).IsEmpty() && Text(IDC_SKAPA_CREDIT_CODE2).IsEmpty())
            FillCodesFromBase(true);
    }
    // Must be set before ShowPlacementTexts, which shows the credit side's placement only while
    // the box is ticked.
    CheckDlgButton(IDC_SKAPA_BY_SIGN, !m_fields.creditBaseAccount.IsEmpty() ? BST_CHECKED : BST_UNCHECKED);
    ShowPlacementTexts();
    // Makes the Update call below treat a preset number in create mode as just typed, so it gets
    // its proposal or its warning without a keystroke. In change mode that call does nothing.
    m_bNumberTyped = true;
    m_bSetting = false;
    Update(IDC_SKAPA_NUMBER);
    Update(IDC_SKAPA_BY_SIGN);
    SetWindowText(LoadResString(m_bCreateMode ? IDS_TITLE_CREATE : IDS_TITLE_CHANGE));
    // What initialisation wrote is no change of the user's.
    m_bChanged = m_bCheckOnOk;
    // Last of all, when the fields are complete and m_bChanged has its starting value. If that
    // value is false the dialog closes unchecked; a refusal leaves it open for the user.
    if (m_bAcceptAtOnce)
        OnOK();
    return result;
}

void CKontoSkapaDlg::SetCode(int id, int code) { SetDlgItemText(id, NumberOrEmpty(code)); }

// Shows the first list line that begins with the text, or the text itself when none does. Only the
// edit text is set; no list item is selected.
void CKontoSkapaDlg::SelectBase(int comboId, const CString& text)
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(comboId));
    if (!box)
        return;
    // The former value is put back instead of false, because Propose and OnInitDialog call this
    // while they hold the flag themselves. Clearing it here would make their next writes look like
    // typing.
    const bool old = m_bSetting;
    m_bSetting = true;
    const int item = text.IsEmpty() ? -1 : box->FindString(-1, text);
    if (item >= 0) {
        CString line;
        box->GetLBText(item, line);
        box->SetWindowText(line);
    } else {
        box->SetWindowText(text);
    }
    m_bSetting = old;
}

// With no valid base account or no mapping table both codes stay 0, which empties the two fields,
// so codes of an earlier base account do not linger.
void CKontoSkapaDlg::FillCodesFromBase(bool credit)
{
    const int base = ValidBaseAccount(Text(credit ? IDC_SKAPA_CREDIT_BASE : IDC_SKAPA_BASE));
    int code1 = 0, code2 = 0;
    if (const CMappingStore* mapping = GetBokfData().GetMappingTable(); mapping && base != 0)
        mapping->GetBaseAccountSru(base, code1, code2);
    const bool old = m_bSetting;
    m_bSetting = true;
    SetCode(credit ? IDC_SKAPA_CREDIT_CODE1 : IDC_SKAPA_CODE1, code1);
    SetCode(credit ? IDC_SKAPA_CREDIT_CODE2 : IDC_SKAPA_CODE2, code2);
    m_bSetting = old;
}

// Writes the statement row and the accounts that findPlacement gives for each side's base account.
// A side without a valid or placed base account is emptied, as is the credit side while the split
// box is off.
void CKontoSkapaDlg::ShowPlacementTexts()
{
    const bool old = m_bSetting;
    m_bSetting = true;
    const auto& find = GetAccountPagesContext().findPlacement;
    auto show = [&](int baseCombo, int rowField, int accountsField, bool active) {
        CString row, accounts;
        const int base = active ? ValidBaseAccount(Text(baseCombo)) : 0;
        if (base != 0 && find && find(base, row, accounts)) {
            // The row text goes into a single field, so its tabs and line breaks are taken out.
            row.Remove('\t');
            row.Remove('\r');
            row.Remove('\n');
        } else {
            row.Empty();
            accounts.Empty();
        }
        SetDlgItemText(rowField, row);
        SetDlgItemText(accountsField, accounts);
    };
    show(IDC_SKAPA_BASE, 2082, 2842, true);
    show(IDC_SKAPA_CREDIT_BASE, 2081, 2853, IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED);
    m_bSetting = old;
}

// Both sides are emptied first, so nothing of the former number's proposal remains when the new
// number has less to offer. The name is the exception and is only ever replaced by another name.
void CKontoSkapaDlg::Propose()
{
    const bool old = m_bSetting;
    m_bSetting = true;
    CheckDlgButton(IDC_SKAPA_BY_SIGN, BST_UNCHECKED);
    for (int id : {IDC_SKAPA_BASE, IDC_SKAPA_CREDIT_BASE, IDC_SKAPA_CODE1, IDC_SKAPA_CODE2, IDC_SKAPA_CREDIT_CODE1,
                   IDC_SKAPA_CREDIT_CODE2})
        SetDlgItemText(id, "");
    const int number = LeadingInteger(Text(IDC_SKAPA_NUMBER));
    const CKontoSkapaFields proposal = ProposeAccountFields(number);
    // The name typed before stays when the base chart has none for the number.
    if (number >= 1000 && number <= 999999 && GetBokfData().GetMappingTable() && !proposal.name.IsEmpty())
        SetDlgItemText(IDC_SKAPA_NAME, proposal.name);
    CheckDlgButton(IDC_SKAPA_BY_SIGN, proposal.dependsOnSign ? BST_CHECKED : BST_UNCHECKED);
    // m_bSetting keeps this from reaching Update, whose FillCodesFromBase would write the base
    // account's own codes. The codes set next are the proposal's, which can come from the mapping
    // of the number.
    SelectBase(IDC_SKAPA_BASE, proposal.baseAccount);
    SetDlgItemText(IDC_SKAPA_CODE1, proposal.fieldCode1);
    SetDlgItemText(IDC_SKAPA_CODE2, proposal.fieldCode2);
    if (proposal.dependsOnSign) {
        SelectBase(IDC_SKAPA_CREDIT_BASE, proposal.creditBaseAccount);
        SetDlgItemText(IDC_SKAPA_CREDIT_CODE1, proposal.creditFieldCode1);
        SetDlgItemText(IDC_SKAPA_CREDIT_CODE2, proposal.creditFieldCode2);
    }
    m_bSetting = old;
    // CheckDlgButton sends no click, so the labels, the credit controls and the placement texts
    // must be brought in line with the box by hand.
    Update(IDC_SKAPA_BY_SIGN);
}

// Each side's first code field uses table 1 and its second table 2. Form 4 with a second field
// reads table 2 of form 1, while form 4 with a first field keeps its own. A form outside 1 to 4
// gives an empty list.
std::vector<std::pair<CString, int>> CKontoSkapaDlg::FieldCodeCandidates(int fieldId, const CString& typed,
                                                                        bool listEverything)
{
    const int field = fieldId == IDC_SKAPA_CODE1 || fieldId == IDC_SKAPA_CREDIT_CODE1 ? 1 : 2;
    int form = GetDataHost().GetCompanyFormCode();
    // Form 4 shares form 1's second table.
    if (form == 4 && field == 2)
        form = 1;
    std::vector<std::pair<CString, int>> out;
    if (form < 1 || form > 4)
        return out;
    for (const CFieldCodeEntry& e : GetFieldCodeTexts().GetFieldCodeTable(form, field)) {
        // One match is enough, in the label or in the description; listEverything skips the typed
        // text altogether.
        if (!listEverything && !RowMatchesPattern(e.label, typed) && !RowMatchesPattern(e.description, typed))
            continue;
        out.emplace_back(e.label + "\t" + e.description, e.code);
    }
    return out;
}

// With m_bNoPlacement the step counts as done, so OK goes on to the writing. Otherwise the combo
// texts go along for the placement dialog.
bool CKontoSkapaDlg::PlaceBaseAccounts(int base, int creditBase)
{
    return m_bNoPlacement ||
           PlaceBaseAccountsInStatements(base, Text(IDC_SKAPA_BASE), creditBase, Text(IDC_SKAPA_CREDIT_BASE));
}

// Reacts to one control and is called both for the user's changes and directly by OnInitDialog and
// Propose. An id without a branch, such as the name or a field code, does nothing.
void CKontoSkapaDlg::Update(int id)
{
    if (id == IDC_SKAPA_NUMBER && m_bCreateMode) {
        const CString number = Text(IDC_SKAPA_NUMBER);
        bool taken = false;
        // The same choice between chart and caller's list as the check at OK, made here already
        // while the user types.
        if (!m_bDoNotWrite)
            taken = !number.IsEmpty() && GetKontoHanterare().AccountExists(LeadingInteger(number));
        else if (m_pCallersList && !number.IsEmpty())
            for (const CKontoListRecord& r : *m_pCallersList)
                taken = taken || r.number == LeadingInteger(number);
        if (taken) {
            // One warning per text: going from 1930 to 193 and back to 1930 does not warn again,
            // as 193 was not taken and left the remembered text alone. OK still refuses the
            // number.
            if (number != m_strLastWarned) {
                m_strLastWarned = number;
                PMessageBoxWarning(LoadResString(IDS_ACCOUNT_EXISTS_TYPED), "OK");
            }
            // A taken number gets no proposal, and the fields keep what they held.
            return;
        }
        // A dialog that offers to approve all keeps the texts it was opened with. Otherwise each
        // edit of the number brings a new proposal, since OnCommand sets the flag again every
        // time.
        if (!m_bOfferApproveAll && m_bNumberTyped) {
            Propose();
            m_bNumberTyped = false;
        }
        return;
    }
    if (id == IDC_SKAPA_BASE || id == IDC_SKAPA_CREDIT_BASE) {
        // Choosing another base account replaces the side's codes, including typed ones; the other
        // side is left alone.
        FillCodesFromBase(id == IDC_SKAPA_CREDIT_BASE);
        ShowPlacementTexts();
        return;
    }
    if (id == IDC_SKAPA_BY_SIGN) {
        const bool bySign = IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED;
        if (CWnd* plain = GetDlgItem(2855))
            plain->ShowWindow(bySign ? SW_HIDE : SW_SHOW);
        if (CWnd* debit = GetDlgItem(2856))
            debit->ShowWindow(bySign ? SW_SHOW : SW_HIDE);
        // These two labels belong to the placement texts, so they are hidden altogether when the
        // dialog runs without placement.
        if (CWnd* within = GetDlgItem(2076))
            within->ShowWindow(!m_bNoPlacement && !bySign ? SW_SHOW : SW_HIDE);
        if (CWnd* debitWithin = GetDlgItem(2079))
            debitWithin->ShowWindow(!m_bNoPlacement && bySign ? SW_SHOW : SW_HIDE);
        // Disabling leaves the credit texts in their fields. ReadFields still picks them up, but
        // RunKontoSkapaOk ignores them without the split.
        for (int control : kCreditControls)
            if (CWnd* item = GetDlgItem(control))
                item->EnableWindow(bySign);
        ShowPlacementTexts();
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
    // Closes without reading the fields or running a check, so m_fields keeps its earlier texts;
    // the caller recognises the choice by DoModal's result.
    if (id == IDC_SKAPA_APPROVE_ALL && code == BN_CLICKED) {
        EndDialog(IDC_SKAPA_APPROVE_ALL);
        return TRUE;
    }
    // Needs no m_bSetting test, because setting the box from code sends no click.
    if (id == IDC_SKAPA_BY_SIGN && code == BN_CLICKED) {
        m_bChanged = true;
        Update(id);
        return TRUE;
    }
    // The flag and m_bNumberTyped must be set before Update, which makes a proposal only for a
    // number marked as typed. The message still goes on to the base class afterwards.
    if (id != 0 && !m_bSetting && (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        m_bChanged = true;
        if (id == IDC_SKAPA_NUMBER)
            m_bNumberTyped = true;
        Update(id);
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CKontoSkapaDlg::PreTranslateMessage(MSG* msg)
{
    // Ctrl+Return is left to the base class.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0) {
        // The key may arrive at a window inside a control, such as the edit part of a combo box,
        // so the loop climbs to the dialog's direct child and decides by that one's id. The two
        // base account combos are not among the cases, so Return there goes to the base class.
        for (CWnd* w = CWnd::FromHandle(msg->hwnd); w; w = w->GetParent()) {
            CWnd* parent = w->GetParent();
            if (!parent || parent->m_hWnd != m_hWnd)
                continue;
            switch (w->GetDlgCtrlID()) {
            case IDC_SKAPA_NUMBER:
            case IDC_SKAPA_NAME:
            case IDC_SKAPA_CODE1:
            case IDC_SKAPA_CODE2:
            case IDC_SKAPA_CREDIT_CODE1:
            case IDC_SKAPA_CREDIT_CODE2: OnOK(); return TRUE;
            default: break;
            }
            break;
        }
    }
    return CBaseDialog::PreTranslateMessage(msg);
}

void CKontoSkapaDlg::ReadFields()
{
    m_fields.number = Text(IDC_SKAPA_NUMBER);
    m_fields.name = Text(IDC_SKAPA_NAME);
    m_fields.baseAccount = Text(IDC_SKAPA_BASE);
    m_fields.fieldCode1 = Text(IDC_SKAPA_CODE1);
    m_fields.fieldCode2 = Text(IDC_SKAPA_CODE2);
    m_fields.creditBaseAccount = Text(IDC_SKAPA_CREDIT_BASE);
    m_fields.creditFieldCode1 = Text(IDC_SKAPA_CREDIT_CODE1);
    m_fields.creditFieldCode2 = Text(IDC_SKAPA_CREDIT_CODE2);
    m_fields.dependsOnSign = IsDlgButtonChecked(IDC_SKAPA_BY_SIGN) == BST_CHECKED;
    // The dialog's own members decide these settings; values a caller puts into the same fields of
    // m_fields are overwritten here.
    m_fields.createMode = m_bCreateMode;
    m_fields.doNotWrite = m_bDoNotWrite;
    m_fields.changed = m_bChanged;
    m_fields.callersList = m_pCallersList;
    // The hook holds this dialog's pointer, so a copy of m_fields that outlives the dialog must
    // not call it.
    m_fields.placeBaseAccounts = [this](int base, int creditBase) { return PlaceBaseAccounts(base, creditBase); };
}

// The controls are read anew at each press, so a corrected field is seen after a refusal. Closed
// also comes back for an unchanged form, which ends with IDOK though nothing was written.
void CKontoSkapaDlg::OnOK()
{
    ReadFields();
    int focus = 0;
    switch (RunKontoSkapaOk(m_fields)) {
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
    // Starts the dialog as changed, so pressing OK on the untouched preset still checks and
    // creates the account.
    dialog.m_bCheckOnOk = true;
    if (dialog.DoModal() != IDOK)
        return 0;
    // The texts were copied into m_fields by OnOK, so they can be read here although the window is
    // gone.
    return LeadingInteger(dialog.m_fields.number);
}
