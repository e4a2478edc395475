/*
 * Edits one person of a board and contact list in a dialog and shows the same kind of list in a
 * read-only grid. SetRecord loads the fields and remembers the record, OnInitDialog binds the
 * controls, and OnOK checks the fields and writes them back. Functions meant for one person are
 * settled in two places: OnQueryChange asks before a checkbox is switched on, while ChangeControl
 * asks about the chairman after the combo has changed and can put the old role back. ChangeControl
 * also clears the flags a role does not permit, so it runs at start and again from
 * OnControlChanged.
 */
#include "company/StyrelseKontaktDlg.h"

#include "data/BokfData.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PColor.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_KONTAKT_OTHER_MD = 31600;        // "Nuvarande VD är %s. ..."
constexpr unsigned IDS_KONTAKT_OTHER_AUDITOR = 31601;   // "Nuvarande påskrivande revisor är %s. ..."
constexpr unsigned IDS_KONTAKT_OTHER_SIGNER = 31602;    // "Nuvarande person som har som granskar ..."
constexpr unsigned IDS_KONTAKT_OTHER_CHAIRMAN = 31603;  // "Nuvarande styrelseordförande är %s. ..."
constexpr unsigned IDS_KONTAKT_YES_NO = 31604;          // "Ja;Nej"
constexpr unsigned IDS_KONTAKT_MISSING = 31605;         // "Följande uppgifter saknas på kontakten:"
constexpr unsigned IDS_KONTAKT_MISSING_FIRST = 31606;   // "- Förnamn"
constexpr unsigned IDS_KONTAKT_MISSING_LAST = 31607;    // "- Efternamn"
// First of five consecutive ids: GetColumnHeading adds the column number, so column 4 loads 31612.
// The strings must stay in the column order of GetCellText.
constexpr unsigned IDS_KONTAKT_COLUMN_FIRST = 31608;    // "Roll", "Förnamn", ... (five)

constexpr WORD kTextEdit = 0x401;
constexpr WORD kPersonalNumberEdit = 0x411;
// Shares of the grid's width by column; they add up to 100 (33 + 15 + 15 + 17 + 20).
constexpr int kColumnPercent[5] = {33, 15, 15, 17, 20};

// Asks the yes/no question of the text (one "%s": the name); true for "Ja".
bool AskYes(unsigned textId, const CString& name)
{
    CString text = LoadResString(textId);
    // The name is spliced in by hand instead of through Format, so a percent sign in a name or
    // elsewhere in the text has no effect. Mid(at + 2) skips the two characters of the
    // placeholder; a text without one is shown unchanged.
    const int at = text.Find("%s");
    if (at >= 0)
        text = text.Left(at) + name + text.Mid(at + 2);
    // Any result other than the first button counts as a no, so callers leave the other person
    // alone.
    return PMessageBoxQuestion(text, LoadResString(IDS_KONTAKT_YES_NO), 2, 2) == 1;
}

} // namespace

CStyrelseKontaktDlg::CStyrelseKontaktDlg(CBoardList* list, CWnd* parent)
    : CArdenoBaseDialog(IDD_STYRELSE_KONTAKT, parent), m_pList(list)
{
    m_bAnnualReport = false;
    // Without a record the dialog starts with these flags off rather than in whatever state CDInt
    // begins with.
    for (CDInt* flag : {&m_signsElectronically, &m_managingDirector, &m_deputyDirector, &m_financialOfficer,
                        &m_signatory, &m_signingAuditor, &m_coordinator})
        flag->SetValue(0);
}

// Call this before the dialog opens, because OnInitDialog selects the role in the combo from
// m_role. The record must be the element inside the list, not a copy: the searches for another
// holder skip it by address. It must also stay valid until OnOK has written to it. With null the
// fields keep their values and OK writes nothing.
void CStyrelseKontaktDlg::SetRecord(CStyrelseKontakt* record)
{
    m_pRecord = record;
    if (!record)
        return;
    m_firstName = record->firstName;
    m_lastName = record->lastName;
    m_personalNumber.ParseText(record->personalNumber, true);
    m_email = record->email;
    m_information = record->information;
    m_signsElectronically.SetValue(record->boardSigns ? 1 : 0);
    m_managingDirector.SetValue(record->managingDirector ? 1 : 0);
    m_deputyDirector.SetValue(record->deputyManagingDirector ? 1 : 0);
    m_financialOfficer.SetValue(record->financialOfficer ? 1 : 0);
    m_signatory.SetValue(record->signatory ? 1 : 0);
    m_signingAuditor.SetValue(record->auditorSigns ? 1 : 0);
    m_coordinator.SetValue(record->thirdSigns ? 1 : 0);
    m_role = record->role;
}

// Starts from a default record, and OnOK assigns the result over the whole stored one. A field
// added to CStyrelseKontakt therefore has to be carried both here and in SetRecord, or OK resets
// it to its default.
CStyrelseKontakt CStyrelseKontaktDlg::GetWorkingCopy() const
{
    CStyrelseKontakt person;
    person.firstName = m_firstName.Str();
    person.lastName = m_lastName.Str();
    person.personalNumber = m_personalNumber.IsEmpty() ? CString() : m_personalNumber.FormatText(1);
    person.email = m_email.Str();
    person.information = m_information.Str();
    person.boardSigns = m_signsElectronically.GetValue() == 1;
    person.managingDirector = m_managingDirector.GetValue() == 1;
    person.deputyManagingDirector = m_deputyDirector.GetValue() == 1;
    person.financialOfficer = m_financialOfficer.GetValue() == 1;
    person.signatory = m_signatory.GetValue() == 1;
    person.auditorSigns = m_signingAuditor.GetValue() == 1;
    person.thirdSigns = m_coordinator.GetValue() == 1;
    // A role outside the known range is stored as no role.
    person.role = m_role >= BOARDROLE_CHAIRMAN && m_role <= BOARDROLE_LAST ? m_role : BOARDROLE_NONE;
    return person;
}

bool CStyrelseKontaktDlg::ElectronicUnderK2() const
{
    const CBokfData& data = GetBokfData();
    return data.m_Framework == FRAMEWORK_K2 && data.GetElectronicFiling() != 0;
}

BOOL CStyrelseKontaktDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    ConnectControl(&m_firstName, IDC_KONTAKT_FIRST_NAME, kTextEdit, -1, nullptr);
    ConnectControl(&m_lastName, IDC_KONTAKT_LAST_NAME, kTextEdit, -1, nullptr);
    ConnectControl(&m_email, IDC_KONTAKT_EMAIL, kTextEdit, -1, nullptr);
    ConnectControl(&m_information, IDC_KONTAKT_INFORMATION, kTextEdit, -1, nullptr);
    ConnectControl(&m_personalNumber, IDC_KONTAKT_PERSONAL_NUMBER, kPersonalNumberEdit, -1, nullptr);
    ConnectControl(&m_signsElectronically, IDC_KONTAKT_SIGNS_ELECTRONICALLY, 0, -1, nullptr);
    ConnectControl(&m_managingDirector, IDC_KONTAKT_MANAGING_DIRECTOR, 0, -1, nullptr);
    ConnectControl(&m_deputyDirector, IDC_KONTAKT_DEPUTY_DIRECTOR, 0, -1, nullptr);
    ConnectControl(&m_signatory, IDC_KONTAKT_SIGNATORY, 0, -1, nullptr);
    ConnectControl(&m_signingAuditor, IDC_KONTAKT_SIGNING_AUDITOR, 0, -1, nullptr);
    ConnectControl(&m_coordinator, IDC_KONTAKT_COORDINATOR, 0, -1, nullptr);
    ConnectControl(&m_financialOfficer, IDC_KONTAKT_FINANCIAL_OFFICER, 0, -1, nullptr);

    // The combo gets entries only for BOARDROLE_NONE to BOARDROLE_LAST, so a role outside that
    // range is reset first and the selection below has a key to find.
    if (m_role < BOARDROLE_NONE || m_role > BOARDROLE_LAST)
        m_role = BOARDROLE_NONE;
    m_roleCombo.Attach(this, IDC_KONTAKT_ROLE);
    CString entries;
    // Builds one string of "name|code" entries separated by tabs. The code is the key that
    // SelectByIntKey and GetSelectedIntKey work with, so the position in the combo does not
    // matter.
    for (int code = BOARDROLE_NONE; code <= BOARDROLE_LAST; ++code) {
        CString entry;
        entry.Format("%s|%d", GetRoleName(code).GetString(), code);
        if (!entries.IsEmpty())
            entries += "\t";
        entries += entry;
    }
    m_roleCombo.AddTabbedKeyList(entries);
    m_roleCombo.SelectByIntKey(m_role);

    const bool electronic = ElectronicUnderK2();
    ShowControl(IDC_KONTAKT_SIGNS_ELECTRONICALLY, electronic);
    ShowControl(IDC_KONTAKT_COORDINATOR, electronic);
    // Zero matches no control, so the chairman question is not asked on opening; only the flags
    // and the enabled states are brought in line with the role. The combo must be filled and
    // selected by now, since its key is read back.
    ChangeControl(0);
    return TRUE;
}

CStyrelseKontakt* CStyrelseKontaktDlg::OtherWithFunction(int code)
{
    if (!m_pList)
        return nullptr;
    // Compares addresses, not contents, so two people with the same name are still told apart.
    for (CStyrelseKontakt& person : *m_pList)
        if (&person != m_pRecord && HasFunction(person, code))
            return &person;
    return nullptr;
}

CStyrelseKontakt* CStyrelseKontaktDlg::OtherChairman()
{
    if (!m_pList)
        return nullptr;
    for (CStyrelseKontakt& person : *m_pList)
        if (&person != m_pRecord && person.role == BOARDROLE_CHAIRMAN)
            return &person;
    return nullptr;
}

// Returning 0 refuses the change and 1 lets it through. The base class is asked first, so nobody
// loses a function to a change that it turns down.
LRESULT CStyrelseKontaktDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    if (!CArdenoBaseDialog::OnQueryChange(wParam, lParam))
        return 0;
    if (!m_pList)
        return 1;
    struct OnePerson
    {
        int id;
        CDInt* flag;
        int code;
        unsigned question;
    };
    // The chairman is not in this table because that role comes from the combo and is handled in
    // ChangeControl.
    const OnePerson rules[] = {
        {IDC_KONTAKT_MANAGING_DIRECTOR, &m_managingDirector, FUNCTION_MANAGING_DIRECTOR, IDS_KONTAKT_OTHER_MD},
        {IDC_KONTAKT_SIGNING_AUDITOR, &m_signingAuditor, FUNCTION_SIGNING_AUDITOR, IDS_KONTAKT_OTHER_AUDITOR},
        {IDC_KONTAKT_SIGNS_ELECTRONICALLY, &m_signsElectronically, FUNCTION_SIGNS_ELECTRONICALLY,
         IDS_KONTAKT_OTHER_SIGNER},
    };
    const int id = LOWORD(wParam);
    for (const OnePerson& rule : rules) {
        // Only switching the flag on can take it from someone else.
        if (rule.id != id || rule.flag->GetValue() == 1)
            continue;
        CStyrelseKontakt* other = OtherWithFunction(rule.code);
        if (!other)
            return 1;
        if (!AskYes(rule.question, GetFullName(*other)))
            return 0;
        // The other person is changed in the list itself, before this dialog's own flag is on.
        SetFunction(*other, rule.code, false);
        return 1;
    }
    return 1;
}

LRESULT CStyrelseKontaktDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    ChangeControl(LOWORD(wParam));
    return 0;
}

void CStyrelseKontaktDlg::ChangeControl(int id)
{
    // Setting values and selecting in the combo below may raise change notifications of their own;
    // this guard makes such nested calls return at once. Each path after it must reach the reset
    // at the end, so do not add an early return in between.
    if (m_bInChange)
        return;
    m_bInChange = true;
    // Applies to loaded values too: a record with these flags set loses them on OK when electronic
    // filing under K2 is not in use.
    if (!ElectronicUnderK2()) {
        m_signsElectronically.SetValue(0);
        m_coordinator.SetValue(0);
    }
    // Falls back to the stored role when the combo has no window yet.
    int chosen = m_role;
    if (m_roleCombo.m_hWnd)
        m_roleCombo.GetSelectedIntKey(chosen);
    // m_role still holds the role from before the change, which is how a switch to chairman is
    // recognised: going from member to chairman asks, while choosing chairman again does not.
    // Assigning m_role earlier would suppress the question.
    if (id == IDC_KONTAKT_ROLE && m_role != BOARDROLE_CHAIRMAN && chosen == BOARDROLE_CHAIRMAN) {
        if (CStyrelseKontakt* chairman = OtherChairman()) {
            if (AskYes(IDS_KONTAKT_OTHER_CHAIRMAN, GetFullName(*chairman))) {
                chairman->role = BOARDROLE_NONE;
                // Electronic signing is tied to a board role here, so whoever loses the chairman's
                // role loses that flag as well.
                chairman->boardSigns = false;
            } else {
                // On a no, both the local value and the combo go back to the old role, and the
                // rest of the method works from that.
                chosen = m_role;
                m_roleCombo.SelectByIntKey(chosen);
            }
        }
    }
    m_role = chosen >= BOARDROLE_CHAIRMAN && chosen <= BOARDROLE_LAST ? chosen : BOARDROLE_NONE;
    const bool auditor = m_role == BOARDROLE_AUTHORISED_AUDITOR || m_role == BOARDROLE_APPROVED_AUDITOR;
    const bool onBoard = m_role == BOARDROLE_CHAIRMAN || m_role == BOARDROLE_MEMBER || m_role == BOARDROLE_DEPUTY_MEMBER;
    // Flags are cleared and not just disabled, since GetWorkingCopy reads them whatever the state
    // of their controls. Changing from auditor to member, for example, drops the signing auditor
    // flag.
    if (!auditor)
        m_signingAuditor.SetValue(0);
    if (!onBoard)
        m_signsElectronically.SetValue(0);
    if (m_hWnd) {
        EnableControl(IDC_KONTAKT_SIGNS_ELECTRONICALLY, onBoard);
        EnableControl(IDC_KONTAKT_SIGNING_AUDITOR, auditor);
    }
    valueChangePending = false;
    m_bInChange = false;
}

BOOL CStyrelseKontaktDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == 1000 || LOWORD(wParam) == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

void CStyrelseKontaktDlg::OnOK()
{
    CString missing = LoadResString(IDS_KONTAKT_MISSING);
    // Holds the first empty field, so one message can list both names while the focus goes to the
    // topmost one.
    int firstMissing = 0;
    if (m_firstName.IsEmpty()) {
        missing += "\n" + LoadResString(IDS_KONTAKT_MISSING_FIRST);
        firstMissing = IDC_KONTAKT_FIRST_NAME;
    }
    if (m_lastName.IsEmpty()) {
        missing += "\n" + LoadResString(IDS_KONTAKT_MISSING_LAST);
        if (!firstMissing)
            firstMissing = IDC_KONTAKT_LAST_NAME;
    }
    if (firstMissing) {
        WarningBox(missing);
        if (CWnd* field = GetDlgItem(firstMissing))
            GotoDlgCtrl(field);
        return;
    }
    // The bound number keeps a short text that is no number as free text; a person's number
    // must pass the number's own check (date of birth and check digit) before it is taken.
    if (!IsPersonalNumberAcceptable(PersonalNumberText())) {
        WarningBox(m_personalNumber.GetInvalidValueMessage());
        if (CWnd* field = GetDlgItem(IDC_KONTAKT_PERSONAL_NUMBER))
            GotoDlgCtrl(field);
        return;
    }
    // Without a record the dialog still ends with IDOK, and the caller can fetch the result
    // through GetWorkingCopy.
    if (m_pRecord)
        *m_pRecord = GetWorkingCopy();
    EndDialog(IDOK);
}

CString CStyrelseKontaktDlg::PersonalNumberText()
{
    CString text;
    // Takes the raw text of the field when the control exists; the bound value serves only when
    // there is none.
    if (GetDlgItem(IDC_KONTAKT_PERSONAL_NUMBER))
        GetDlgItemText(IDC_KONTAKT_PERSONAL_NUMBER, text);
    else if (!m_personalNumber.IsEmpty())
        text = m_personalNumber.FormatText(1);
    text.Trim();
    return text;
}

bool IsPersonalNumberAcceptable(const CString& text)
{
    if (text.IsEmpty())
        return true;
    CPOrgNo number;
    return number.ParseText(text, false) && number.GetState() == ORGNO_STATE_VALID;
}

// ---- CStyrelseKontaktGridData -------------------------------------------------------------------

CStyrelseKontaktGridData::CStyrelseKontaktGridData(CBoardList* list, std::function<void()> changeCommand)
    : m_pList(list), m_changeCommand(std::move(changeCommand))
{
}

int CStyrelseKontaktGridData::GetRowCount()
{
    return m_pList ? static_cast<int>(m_pList->size()) : 0;
}

CString& CStyrelseKontaktGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    // Rows outside the list give an empty text, as does a null list.
    if (!m_pList || row < 0 || row >= static_cast<int>(m_pList->size()))
        return text;
    const CStyrelseKontakt& person = (*m_pList)[static_cast<size_t>(row)];
    switch (col) {
    case 0: text = GetRoleText(person); break;
    case 1: text = person.firstName; break;
    case 2: text = person.lastName; break;
    case 3: {
        CPOrgNo number;
        // A valid number is shown in the standard form; anything else appears exactly as stored,
        // so the user can still see it.
        if (number.ParseText(person.personalNumber, true) && number.GetState() == ORGNO_STATE_VALID)
            text = number.FormatText(1);
        else
            text = person.personalNumber;
        break;
    }
    case 4: text = person.email; break;
    default: break;
    }
    return text;
}

CString& CStyrelseKontaktGridData::GetColumnHeading(CString& text, int col)
{
    text.Empty();
    if (col >= 0 && col < 5)
        text = LoadResString(IDS_KONTAKT_COLUMN_FIRST + static_cast<unsigned>(col));
    return text;
}

int CStyrelseKontaktGridData::GetColumnPercent(int col)
{
    return col >= 0 && col < 5 ? kColumnPercent[col] : 0;
}

COLORREF CStyrelseKontaktGridData::GetReadOnlyCellColor(int row, int col)
{
    // Only the current row of a focused grid gets the base class colour; other cells blend into
    // the dialog background.
    if (IsCurrentRow(row) && HasFocus())
        return CPGridData::GetReadOnlyCellColor(row, col);
    return GetColorTable().GetColor(kColorDialogBackground);
}

bool CStyrelseKontaktGridData::OnCellDoubleClick(int row, int col)
{
    (void)row, (void)col;
    if (m_changeCommand)
        m_changeCommand();
    // The command may have altered the list, so the grid is redrawn afterwards. The window is
    // checked after the command, not before it.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->Invalidate();
    return true;
}
