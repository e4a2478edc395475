/*
 * Implements the guide's pages as modal dialogs, with the account checks and default fiscal year
 * that go with them. The caller sets a page's fields and calls DoModal; OnInitDialog fills the
 * controls from the fields, OnCommand keeps them consistent, and OnOK stores the answers before
 * ending the page. HandleStepButtons sees commands first: back ends the page with its own code,
 * while next runs OnOK, which may warn and keep the page open. The basic page also writes to the
 * shared books and schedule settings, and remembers its own proposals to tell them from what the
 * user typed.
 */
#include "company/StartGuidePages.h"

#include "app/ProgramSession.h"
#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/KontoDlg.h"
#include "mapping/ChartMapping.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/EmbeddedResources.h"
#include "platform/text/CodePage.h"
#include "report/ReportCtrl.h"
#include "sie/AccountingProgramDlg.h"
#include "sie/ImportSieKonto.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PMScroll.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace {

// Controls shared by the pages.
constexpr int kNext = 1000;
constexpr int kInfoFirst = 2852;
constexpr int kInfoSecond = 9576;

// 203
constexpr int kOrgEdit = 1264;
// The same number is kNameEdit on page 121; a control id needs to be unique within its own dialog
// only.
constexpr int kCompanyNameEdit = 1697;
constexpr int kFormList = 2502;
constexpr int kCompanyList = 2891;
constexpr int kCompanyHeader = 2096;
// 120
constexpr int kClosingList = 1965;
// 121
constexpr int kNameEdit = 1697;
constexpr int kStartList = 1959;
constexpr int kEndList = 1968;
constexpr int kPrevStartEdit = 1972;
constexpr int kPrevEndEdit = 1304;
constexpr int kMonthsEdit = 2751;
constexpr int kGeneralRules = 8153;
constexpr int kK2Rules = 8154;
constexpr int kK3Rules = 8155;
constexpr int kIncomeSchedules = 2937;
constexpr int kIncomeAfter = 2941;
constexpr int kEnglish = 9610;
// 123
constexpr int kSuggestAccounts = 8130;

// The months of an interim report.
constexpr int kMinMonths = 1;
constexpr int kMaxMonths = 18;
// Proposed when the interim report is chosen and the month edit holds no usable number; it has to
// lie within the two limits above.
constexpr int kDefaultInterimMonths = 6;

// Texts of the string table.
constexpr UINT kChooseCompany = 29800;
constexpr UINT kChooseCompanyForm = 29801;
constexpr UINT kChooseClosing = 29802;
constexpr UINT kGiveMonths = 29803;
constexpr UINT kRulesK2WithReport = 29804;
constexpr UINT kRulesK2 = 29805;
constexpr UINT kContinueCancel = 29806;
constexpr UINT kRulesK3Report = 29807;
constexpr UINT kKeepRemoveCancel = 29808;
constexpr UINT kOk = 29809;
constexpr UINT kCompanyForms = 29811;

// The info texts: "text" resource 1000, in the build's own UTF-8 form.
constexpr long kInfoTextResource = 1000;

const CPColumnDef kCompanyColumns[] = {
    {0, 70, 1, 1, 0, nullptr, nullptr, 0},
    {0, 30, 1, 1, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

// Searches the embedded table for the entry with both the right kind and the right id. A null
// table or a missing entry gives an empty string. The size is passed along, so the data needs no
// terminating zero.
CString EmbeddedInfoText()
{
    int count = 0;
    const EmbeddedResource* all = GetEmbeddedResources(&count);
    for (int i = 0; all && i < count; ++i)
        if (std::string_view(all[i].kind) == "text" && all[i].id == kInfoTextResource)
            return Utf8ToAnsi(std::string_view(reinterpret_cast<const char*>(all[i].data), all[i].size));
    return CString();
}

// Fills the page's info panels from the info texts; the program's own texts stand in when the
// application names no info resource.
void ApplyGuideInfo(CInfoTextSupport& support, CPDialog2* page, std::initializer_list<int> ids)
{
    support.dialog = page;
    support.adjust = 1;
    support.LoadInfoText();
    // The fallback can be decided only after LoadInfoText has had its try. The text is then
    // settled once and used for all the panels in the list.
    if (support.resourceText.IsEmpty())
        support.resourceText = EmbeddedInfoText();
    for (int id : ids)
        ApplyInfoText(page, id, true, support.resourceText);
}

void Warn(UINT textId)
{
    PMessageBoxWarning(LoadResString(textId), LoadResString(kOk), 1, -1);
}

bool IsStandAloneStart()
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_standalone;
}

CString DateText(const CPDate& date)
{
    // An invalid date becomes an empty text and ParseDate turns an empty text into an invalid
    // date, so "no date" survives the way to a control and back.
    return date.IsValid() ? date.FormatDate(2, '-') : CString();
}

CPDate ParseDate(const CString& text)
{
    CPDate date;
    if (text.IsEmpty() || !date.ParseText(text))
        return CPDate();
    return date;
}

// One year later, less a day: the last day of a fiscal year that begins on the date.
CPDate YearEndFrom(const CPDate& start)
{
    // For 2023-07-01 the next start is 2024-07-01 and the result 2024-06-30. Going by the next
    // start spares any knowledge of month lengths and leap years.
    CPDate next = start.AddPeriod(1, 12);
    return next.IsValid() ? next - 1 : CPDate();
}

int ParseTwoDigits(const CString& text, int at)
{
    // The length is tested first, so that no index passes the end. The result 0 means "no number",
    // which works because neither a month nor a day can be 0. "12-31" read at 3 gives 31.
    if (text.GetLength() < at + 2 || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return 0;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

CString ComboText(CComboBox& combo)
{
    CString text;
    // Without a window the result is empty, so the texts can be asked for before the control is
    // attached.
    if (combo.m_hWnd)
        combo.GetWindowText(text);
    return text;
}

CString WindowText(CWnd& window)
{
    CString text;
    if (window.m_hWnd)
        window.GetWindowText(text);
    return text;
}

// Shows the text in an editable drop-down list, selecting the entry equal to it.
void ShowInCombo(CComboBox& combo, const CString& text)
{
    // A text outside the list is still shown as free text, so a user can work with a year that the
    // list does not propose. An empty text skips the search and clears the edit.
    const int index = text.IsEmpty() ? -1 : combo.FindStringExact(-1, text);
    if (index >= 0)
        combo.SetCurSel(index);
    else
        combo.SetWindowText(text);
}

} // namespace

// ---- The default fiscal year -----------------------------------------------------------------------

namespace {

// Whether the account has a balance this year or last; the class 9 accounts are counted apart.
bool HasBalance(const CKonto& account)
{
    const CNum2 zero(0.0);
    // One of the two years is enough: an account that is zero now but had 500 last year still
    // counts.
    return account.m_BookBalance != zero || account.m_PrevYearBalance != zero;
}

bool ChartTypeKnown()
{
    const int type = GetBokfData().m_ChartType;
    // With another chart type both account checks below give up and report nothing, so their empty
    // answers do not prove that the accounts are linked.
    return type >= 1 && type <= 3;
}

} // namespace

bool HasUnlinkedStatementAccounts()
{
    if (!ChartTypeKnown())
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        // A base account of 0 marks an account that is not linked. Class 9 accounts are left to
        // Class9AccountsWithBalance, whose test is otherwise the same, so an account is reported
        // by one of the two and not by both. The first hit settles the answer.
        if (account.m_BaseAccount == 0 && !IsClass9Account(account.m_Number) && HasBalance(account))
            return true;
    }
    return false;
}

CString Class9AccountsWithBalance()
{
    CString list;
    if (!ChartTypeKnown())
        return list;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        if (account.m_BaseAccount == 0 && IsClass9Account(account.m_Number) && HasBalance(account))
            AddAccountToList(list, account.m_Number);
    }
    return list;
}

// Works out the proposals in two steps: month and day texts come from the period, then the year
// from a known fiscal year or, failing that, from today. The date of today is a parameter, so the
// same input gives the same result.
CStartGuideYearDefaults ComputeStartGuideYearDefaults(const CString& period, const CString& fiscalYear,
                                                      const CPDate& today)
{
    CStartGuideYearDefaults out;
    out.startMonthDay = "01-01";
    out.endMonthDay = "12-31";
    if (period.GetLength() >= 9)
    {
        // "0701-0630" gives "07-01" and "06-30": the character at position 4 is the separator and
        // is skipped. A shorter period leaves the calendar year set above.
        out.startMonthDay = period.Mid(0, 2) + "-" + period.Mid(2, 2);
        out.endMonthDay = period.Mid(5, 2) + "-" + period.Mid(7, 2);
        // 21 characters are two dates of 10 with one separator between them. A text of another
        // length leaves the presets invalid, and they are built from the month and day texts
        // further down.
        if (fiscalYear.GetLength() == 21)
        {
            out.presetStart = ParseDate(fiscalYear.Left(10));
            out.presetEnd = ParseDate(fiscalYear.Right(10));
        }
    }
    const int endMonth = ParseTwoDigits(out.endMonthDay, 0);
    if (out.presetEnd.IsValid())
    {
        out.defaultYear = out.presetEnd.GetYear();
        // With the year 2024-01-01 to 2024-12-31 and today 2024-05-10, month 5 is before 12, so
        // the proposal becomes 2023 and both presets move back twelve months with it. The end
        // month itself counts as reached, so 2024-12-03 keeps 2024.
        if (today.GetMonth() < endMonth || today.GetYear() < out.defaultYear)
        {
            --out.defaultYear;
            out.presetStart = out.presetStart.AddPeriod(0, 12);
            out.presetEnd = out.presetEnd.AddPeriod(0, 12);
        }
    }
    else
    {
        // Without a known year the latest one whose end month has been reached is proposed: for a
        // December end, 2025-03-10 gives 2024.
        out.defaultYear = today.GetYear();
        if (today.GetMonth() < endMonth)
            --out.defaultYear;
    }
    if (!out.presetStart.IsValid())
    {
        // The default year of the month-day texts: a year that crosses the turn of the year
        // starts in the year before.
        const int shift = out.startMonthDay.Compare(out.endMonthDay) > 0 ? 1 : 0;
        // "07-01" sorts after "06-30", so the shift is 1 and default year 2024 gives 2023-07-01 to
        // 2024-06-30. For "01-01" and "12-31" it is 0. Comparing as text works because months and
        // days have two digits.
        out.presetStart = CPDate::FromPartsClamped(out.defaultYear - shift, ParseTwoDigits(out.startMonthDay, 0),
                                                   ParseTwoDigits(out.startMonthDay, 3));
        out.presetEnd = CPDate::FromPartsClamped(out.defaultYear, endMonth, ParseTwoDigits(out.endMonthDay, 3));
    }
    // The name is the end date of the proposed year, such as 2024-12-31.
    out.closingName = StrFormat("%d-%s", out.defaultYear, out.endMonthDay);
    return out;
}

// ---- 203 ---------------------------------------------------------------------------------------

// ---- the pages' common part -------------------------------------------------------------------

bool CStartGuidePage::HandleStepButtons(WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    if (LOWORD(wParam) == kStartGuideBack)
    {
        // Only a running page ends: a page that is ending already has its result.
        if (IsRunningModal())
        {
            // Runs before EndDialog, while the page still counts as running.
            BeforeBack();
            EndDialog(kStartGuideBack);
        }
        return true;
    }
    if (LOWORD(wParam) == kNext)
    {
        // Next does not end the page by itself: OnOK checks the answers and may return with the
        // page still open.
        OnOK();
        return true;
    }
    return false;
}

CStartGuideBolag::CStartGuideBolag(CWnd* parent) : CStartGuidePage(kStartGuideCompanyPage, parent) {}

BOOL CStartGuideBolag::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst});
    m_ChoiceRadio.AttachGroupIds(this, kGuideNewCompany, kGuideExistingCompany);
    // The organisation number's characters (digits, one "-" or "+") and its longest form.
    m_OrgEdit.Attach(this, kOrgEdit, 0x410);
    m_OrgEdit.LimitText(13);
    m_NameEdit.Attach(this, kCompanyNameEdit, 0x401);
    m_FormList.SubclassDlgItem(kFormList, this);
    // The empty first entry means "nothing chosen yet". The four names then take positions 1 to 4,
    // and OnOK uses the position directly as the company form, so neither the order nor this entry
    // can be changed freely.
    m_FormList.AddString("");
    const CString forms = LoadResString(kCompanyForms);
    for (int i = 0; i < 4; ++i)
        m_FormList.AddString(GetField(forms, i, '\t'));
    m_FormList.SetCurSel(0);
    m_List.AttachToDialog(this, kCompanyList, 0);
    m_List.AttachHeaderAt(kCompanyHeader, kCompanyColumns);

    // The companies: the organisation number is the company folder's name.
    const CCompanyLists companies = ListCompanies(m_DataFolder, ' ');
    // Three tab-separated lists that belong together by position: field i of each describes the
    // same company.
    m_OrgNumbers = companies.folders;
    m_Names = companies.names;
    m_Forms = companies.types;
    const int count = companies.Count();
    for (int i = 0; i < count; ++i)
    {
        CString name = GetField(m_Names, i, '\t');
        // A single blank stands for a missing name and is not shown.
        if (name == " ")
            name.Empty();
        const int row = m_List.AddString(name + "\t" + GetField(m_OrgNumbers, i, '\t'));
        // The row keeps the company's position in the lists, so later lookups do not depend on
        // rows and positions being the same.
        if (row >= 0)
            m_List.SetItemData(row, static_cast<uintptr_t>(i));
    }
    int selection = -1;
    // With no companies there is nothing to pick, so the page is forced to a new company and the
    // other choice is disabled.
    if (count == 0)
    {
        m_Choice = kGuideNewCompany;
        EnableControl(kGuideExistingCompany, false);
    }
    else if (!m_PreselectEntry.IsEmpty())
    {
        // The open dialog leaves "company folder\tcompany name"; the entry reads "name\tnumber".
        const CString swapped = GetField(m_PreselectEntry, 1, '\t') + "\t" + GetField(m_PreselectEntry, 0, '\t');
        for (int row = 0; row < m_List.GetCount() && selection < 0; ++row)
        {
            CString text;
            m_List.GetText(row, text);
            // Both orders are tried, so "1234\tFirma" also finds the row "Firma\t1234". The
            // swapped form needs a tab in the entry, as one half would be empty without it.
            if (CompareNoCaseSv(text, m_PreselectEntry) == 0 ||
                (m_PreselectEntry.Find('\t') >= 0 && CompareNoCaseSv(text, swapped) == 0))
                selection = row;
        }
    }
    else
    {
        CString company, closing;
        GetLastOpenedClosing(company, closing);
        // Goes from folder name to list position and from there to the row carrying that position.
        // If the last opened company is not in the list, nothing is selected.
        for (int i = 0; i < count && selection < 0 && !company.IsEmpty(); ++i)
            if (CompareNoCaseSv(GetField(m_OrgNumbers, i, '\t'), company) == 0)
                for (int row = 0; row < m_List.GetCount(); ++row)
                    if (static_cast<int>(m_List.GetItemData(row)) == i)
                        selection = row;
    }
    // Used up here: when the page is shown again, the last opened closing decides the selection.
    m_PreselectEntry.Empty();
    m_List.SetCurSel(selection);
    // Set after the list has been filled and selected, because OnChange ignores notifications
    // until a choice is shown. UpdateControls reads the choice and so has to follow.
    m_ChoiceRadio.SetSelection(m_Choice);
    UpdateControls();
    return TRUE;
}

void CStartGuideBolag::UpdateControls()
{
    const bool existing = m_ChoiceRadio.GetSelection() == kGuideExistingCompany;
    EnableControl(kCompanyList, existing);
    EnableControl(kOrgEdit, !existing);
    EnableControl(kCompanyNameEdit, !existing);
    EnableControl(kFormList, !existing);
    if (existing)
        EnableControl(kNext, m_List.GetCurSel() >= 0);
    else
    {
        // Choosing a new company drops the selected row, so going back to an existing company
        // keeps the next button disabled until a row is picked again.
        m_List.SetCurSel(-1);
        // The organisation number is enough to enable the button; a missing company form is caught
        // with a warning in OnOK.
        EnableControl(kNext, !WindowText(m_OrgEdit).IsEmpty());
    }
}

void CStartGuideBolag::OnChange(int id)
{
    (void)id;
    // The controls notify while the page is being filled, before a choice is shown.
    if (m_ChoiceRadio.GetSelection() == -1)
        return;
    m_Choice = m_ChoiceRadio.GetSelection();
    UpdateControls();
}

BOOL CStartGuideBolag::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The base class handles the command first; the page's own reactions then read the state of
    // the controls.
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if ((id == kGuideNewCompany || id == kGuideExistingCompany) && code == BN_CLICKED)
        OnChange(id);
    else if ((id == kCompanyList && code == LBN_SELCHANGE) || (id == kOrgEdit && code == EN_CHANGE))
        OnChange(id);
    return handled;
}

void CStartGuideBolag::OnOK()
{
    m_Choice = m_ChoiceRadio.GetSelection();
    if (m_Choice == kGuideExistingCompany)
    {
        const int row = m_List.GetCurSel();
        // Tested here as well, since OnOK can be reached by other ways than the next button.
        if (row < 0)
        {
            Warn(kChooseCompany);
            m_List.SetFocus();
            return;
        }
        const int index = static_cast<int>(m_List.GetItemData(row));
        m_OrgNumber = GetField(m_OrgNumbers, index, '\t');
        m_CompanyName = GetField(m_Names, index, '\t');
        if (m_CompanyName == " ")
            m_CompanyName.Empty();
        m_CompanyForm = std::atoi(GetField(m_Forms, index, '\t').GetString());
    }
    else
    {
        m_OrgNumber = WindowText(m_OrgEdit);
        m_CompanyName = WindowText(m_NameEdit);
        // Both no selection (-1) and the empty entry (0) end up as 0 and are refused below. The
        // fields may already hold new values when the page stays open, so a caller should read
        // them only after IDOK.
        m_CompanyForm = m_FormList.GetCurSel() < 0 ? 0 : m_FormList.GetCurSel();
        if (m_CompanyForm == 0)
        {
            Warn(kChooseCompanyForm);
            m_FormList.SetFocus();
            return;
        }
    }
    // A number that cannot name a folder has been refused with its warning.
    m_CompanyFolder = GetCompanyFolderPath(m_OrgNumber, CString());
    if (m_CompanyFolder.IsEmpty())
    {
        // Only the number of a new company can be corrected by typing; for an existing one the
        // edit is disabled and gets no focus.
        if (m_Choice == kGuideNewCompany)
            m_OrgEdit.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

// ---- 120 ---------------------------------------------------------------------------------------

CStartGuide0::CStartGuide0(CWnd* parent) : CStartGuidePage(kStartGuideSourcePage, parent) {}

BOOL CStartGuide0::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst});
    m_ChoiceRadio.AttachGroupIds(this, kGuideNewClosing, kGuideBasedOnEarlier);
    m_List.SubclassDlgItem(kClosingList, this);
    // Inserting at the top reverses the order of the names: A, B, C is shown as C, B, A.
    // InsertString does not sort, even in a sorted list box.
    for (const CString& name : ListClosingFolders(m_CompanyFolder))
        m_List.InsertString(0, name);
    m_ChoiceRadio.SetSelection(m_Choice);
    UpdateControls();
    return TRUE;
}

void CStartGuide0::UpdateControls()
{
    // The next button is not tied to the list, so a missing selection is met by the warning in
    // OnOK.
    EnableControl(kClosingList, m_ChoiceRadio.GetSelection() == kGuideBasedOnEarlier);
}

BOOL CStartGuide0::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if ((id == kGuideNewClosing || id == kGuideBasedOnEarlier) && code == BN_CLICKED)
    {
        m_Choice = m_ChoiceRadio.GetSelection();
        UpdateControls();
    }
    return handled;
}

void CStartGuide0::OnOK()
{
    m_Choice = m_ChoiceRadio.GetSelection();
    if (m_Choice == kGuideBasedOnEarlier)
    {
        const int row = m_List.GetCurSel();
        if (row < 0)
        {
            Warn(kChooseClosing);
            m_List.SetFocus();
            return;
        }
        m_List.GetText(row, m_ChosenClosing);
        CString folder = m_CompanyFolder;
        AddBackslash(folder);
        folder += m_ChosenClosing;
        AddBackslash(folder);
        // The field now names the closing's folder: "D:\Books\1234" and "2023-12-31" become
        // "D:\Books\1234\2023-12-31\". It has to be set to the company's folder again before the
        // page is shown anew.
        m_CompanyFolder = folder;
    }
    EndDialog(IDOK);
}

// ---- 121 ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStartGuideMonthsEdit, CPEdit)
    ON_MESSAGE(CPM_STEP, OnStepMonths)
END_MESSAGE_MAP()

LRESULT CStartGuideMonthsEdit::OnStepMonths(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // The step message can arrive although the edit is disabled, so the page mirrors the state in
    // m_Enabled. The message still counts as handled.
    if (!m_Enabled)
        return 1;
    // HIWORD is unsigned: a step down arrives as 65535 and becomes -1 through the signed 16-bit
    // cast.
    const int step = static_cast<int16_t>(HIWORD(wParam));
    CString text;
    GetWindowText(text);
    // An empty edit counts as 0, so a step either way gives 1. At 18 a step up gives 19, which is
    // brought back to 18.
    int months = std::atoi(text.GetString()) + step;
    if (months < kMinMonths)
        months = kMinMonths;
    if (months > kMaxMonths)
        months = kMaxMonths;
    if (months != 0)
        SetWindowText(StrFormat("%d", months));
    return 1;
}

CStartGuide1::CStartGuide1(CWnd* parent) : CStartGuidePage(kStartGuideBasicPage, parent)
{
    // A starting value that the owner may replace before the first showing.
    m_StandAlone = IsStandAloneStart();
}

CString CStartGuide1::Normalised(const CString& text)
{
    const CPDate date = ParseDate(text);
    // A text that is no date is returned unchanged, so the user sees what was typed and can
    // correct it.
    return date.IsValid() ? DateText(date) : text;
}

BOOL CStartGuide1::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst, kInfoSecond});
    // Filling the controls sends the same notifications as a user would; OnCommand leaves them
    // alone while this is set.
    m_Initialising = true;
    CBokfData& data = GetBokfData();
    // The same object can be shown several times. The books are read the first time only, so that
    // choices made on the page survive going back and forth.
    const bool first = m_FirstInit;
    if (first)
    {
        m_ElectronicChosen = data.m_ElectronicReport.GetValue() == 1;
        m_WasK2 = data.m_Framework == FRAMEWORK_K2;
        // Kept because OnOK writes the new choice into the books; a later showing could no longer
        // learn from there what the closing started with.
        m_StartRuleSet = data.m_Framework;
        m_RuleSet.SetFromInt(data.m_Framework);
        m_CreateIncomeSchedules = GetScheduleTreeContext().createIncomeStatementSchedules;
        m_IncomeSchedulesAfter = GetScheduleTreeContext().incomeStatementAfterBalanceSheet;
    }

    m_NameEdit.Attach(this, kNameEdit, 0x401);
    m_StartList.SubclassDlgItem(kStartList, this);
    m_EndList.SubclassDlgItem(kEndList, this);
    m_PrevStartEdit.Attach(this, kPrevStartEdit, 0x401);
    m_PrevEndEdit.Attach(this, kPrevEndEdit, 0x401);
    m_KindRadio.AttachGroupIds(this, kGuideAnnualClosing, kGuideInterimReport);
    m_MonthsEdit.Attach(this, kMonthsEdit, 0x401);
    new CPMScroll(&m_MonthsEdit, true);
    // Pairs of a button's id and the value it stands for, ended by the pair of -1.
    const int rulePairs[] = {kGeneralRules, FRAMEWORK_NONE, kK2Rules, FRAMEWORK_K2, kK3Rules, FRAMEWORK_K3, -1, -1};
    ConnectRadioGroup(&m_RuleSet, rulePairs);
    m_IncomeSchedulesCheck.Attach(this, kIncomeSchedules);
    m_AfterCheck.Attach(this, kIncomeAfter);
    m_EnglishCheck.Attach(this, kEnglish);

    // The lists: the entries of the years around the default year.
    const bool presetValid = m_PresetStart.IsValid() && m_PresetEnd.IsValid();
    // The preset goes first in this list alone, so positions in the two lists do not match; the
    // code pairs start and end by their dates instead.
    if (presetValid)
        m_StartList.AddString(DateText(m_PresetStart));
    const int shift = m_StartMonthDay.Compare(m_EndMonthDay) > 0 ? 1 : 0;
    // Default year 2024 with "07-01" and "06-30" gives starts from 2022-07-01 to 2025-07-01 and
    // ends from 2023-06-30 to 2026-06-30.
    for (int year = m_DefaultYear - 1; year <= m_DefaultYear + 2; ++year)
    {
        m_StartList.AddString(StrFormat("%04d-%s", year - shift, m_StartMonthDay));
        m_EndList.AddString(StrFormat("%04d-%s", year, m_EndMonthDay));
    }
    // A start text from an earlier showing is kept. Otherwise the preset year comes first, then
    // the one built from the default year.
    if (m_StartText.IsEmpty() && presetValid)
    {
        m_StartText = DateText(m_PresetStart);
        m_EndText = DateText(m_PresetEnd);
    }
    else if (m_StartText.IsEmpty())
    {
        m_StartText = StrFormat("%04d-%s", m_DefaultYear - shift, m_StartMonthDay);
        m_EndText = StrFormat("%04d-%s", m_DefaultYear, m_EndMonthDay);
    }

    // The new year follows the earlier one: after 2023-01-01 to 2023-12-31 it becomes 2024-01-01
    // to 2024-12-31, named 2024-12-31, with the earlier year as previous year. If the earlier end
    // is missing, the proposals above stand.
    if (m_BasedOn && first)
    {
        m_PrevStartText = DateText(data.m_FiscalYearStart);
        m_PrevEndText = DateText(data.m_FiscalYearEnd);
        const CPDate start = data.m_FiscalYearEnd.IsValid() ? data.m_FiscalYearEnd + 1 : CPDate();
        const CPDate end = start.IsValid() ? YearEndFrom(start) : CPDate();
        if (start.IsValid())
        {
            m_StartText = DateText(start);
            m_EndText = DateText(end);
            m_ClosingName = DateText(end);
        }
        if (m_EarlierHandedOver)
            m_Kind = m_EarlierAnnual ? kGuideAnnualClosing : kGuideInterimReport;
    }

    ShowInCombo(m_StartList, m_StartText);
    ShowInCombo(m_EndList, m_EndText);
    m_PrevStartEdit.SetWindowText(m_PrevStartText);
    m_PrevEndEdit.SetWindowText(m_PrevEndText);
    // Taken after the block above, which may change the name. FollowEndWithName later compares the
    // edit with it to see whether the user has typed a name.
    if (first)
        m_ProposedName = m_ClosingName;
    m_NameEdit.SetWindowText(m_ClosingName);
    m_MonthsEdit.SetWindowText(m_MonthsText);
    m_KindRadio.SetSelection(m_Kind);
    m_IncomeSchedulesCheck.SetCheck(m_CreateIncomeSchedules ? 1 : 0);
    m_AfterCheck.SetCheck(m_IncomeSchedulesAfter ? 1 : 0);
    // Read from the books at each showing, because a click writes this setting there at once and
    // not in OnOK; cancelling the page does not undo it.
    m_EnglishCheck.SetCheck(data.m_ReportFlagD.GetValue() == 1 ? 1 : 0);
    if (m_BasedOn)
    {
        // For a closing based on an earlier one the schedules can be added but not taken away: the
        // box is disabled when they already exist.
        EnableControl(kIncomeSchedules, !GetScheduleTreeContext().createIncomeStatementSchedules);
        EnableControl(kIncomeAfter, false);
    }

    // Proposes a previous year when no earlier closing has supplied one. The end is recalculated
    // from the start only when the program is standalone; otherwise the end shown above stays.
    if (first && m_PrevStartText.IsEmpty() && m_PrevEndText.IsEmpty())
        SetStart(m_StartText, m_StandAlone);
    m_FirstInit = false;
    m_Initialising = false;
    UpdateControls();
    return TRUE;
}

void CStartGuide1::UpdateControls()
{
    const bool interim = m_KindRadio.GetSelection() == kGuideInterimReport;
    EnableControl(kNext, !WindowText(m_NameEdit).IsEmpty());
    EnableControl(kMonthsEdit, interim);
    // Mirrored for OnStepMonths, which has no other way to refuse steps while the annual closing
    // is chosen.
    m_MonthsEdit.m_Enabled = interim;
}

// The start date governs the others: 2024-01-01 gives the previous year 2023-01-01 to 2023-12-31
// and, with deriveEnd, the end 2024-12-31. A previous year already in the edits is replaced.
void CStartGuide1::SetStart(const CString& text, bool deriveEnd)
{
    const CString normal = Normalised(text);
    if (normal != ComboText(m_StartList))
        ShowInCombo(m_StartList, normal);
    m_StartText = normal;
    // The text is kept even if it is no date, but the end and the previous year then stay as they
    // were.
    const CPDate start = ParseDate(normal);
    if (!start.IsValid())
        return;
    if (deriveEnd)
    {
        m_EndText = DateText(YearEndFrom(start));
        ShowInCombo(m_EndList, m_EndText);
        FollowEndWithName();
    }
    m_PrevStartText = DateText(start.AddPeriod(0, 12));
    m_PrevEndText = DateText(start - 1);
    // Copies of the proposal; as long as the edits agree with them, the previous year is the
    // program's and not the user's.
    m_ProposedPrevStart = m_PrevStartText;
    m_ProposedPrevEnd = m_PrevEndText;
    m_PrevStartEdit.SetWindowText(m_PrevStartText);
    m_PrevEndEdit.SetWindowText(m_PrevEndText);
}

bool CStartGuide1::PreviousYearIsProposed() const
{
    // The proposal must not be empty: before one is made the texts may be empty too and would
    // compare as equal.
    return !m_ProposedPrevStart.IsEmpty() && m_PrevStartText == m_ProposedPrevStart &&
           m_PrevEndText == m_ProposedPrevEnd;
}

void CStartGuide1::DropProposedPreviousYear()
{
    // A previous year that the user changed, or that came from an earlier closing, is left alone.
    if (!PreviousYearIsProposed())
        return;
    m_PrevStartText.Empty();
    m_PrevEndText.Empty();
    m_ProposedPrevStart.Empty();
    m_ProposedPrevEnd.Empty();
    // Between showings there is no window, and clearing the fields is enough: the next
    // OnInitDialog shows them empty, and a proposal is made on the first showing only.
    if (m_hWnd)
    {
        m_PrevStartEdit.SetWindowText(m_PrevStartText);
        m_PrevEndEdit.SetWindowText(m_PrevEndText);
    }
}

void CStartGuide1::FollowEndWithName()
{
    // The proposed name is the end of the proposed fiscal year; a user who picks the year of
    // the books (2012 for a SIE file of 2012) and types no name gets that year's end, never
    // the year of today's proposal.
    const CPDate end = ParseDate(Normalised(ComboText(m_EndList)));
    // Equality with the last proposal means that no name of the user's own is lost. With
    // "2024-12-31" proposed, choosing 2012-12-31 renames it, while a typed "Test" stays.
    if (!end.IsValid() || WindowText(m_NameEdit) != m_ProposedName)
        return;
    // Must change together with the edit, or the next change of the end date would take the
    // program's own name for a typed one.
    m_ProposedName = DateText(end);
    m_NameEdit.SetWindowText(m_ProposedName);
}

void CStartGuide1::HoldMonths()
{
    // Only an interim report has a month count: while the annual closing is chosen the edit is
    // disabled and keeps what it holds, so that the first choice of the interim report still
    // proposes its six months.
    if (m_KindRadio.GetSelection() != kGuideInterimReport)
        return;
    // Text without a leading number counts as 0 and becomes 1; 20 becomes 18.
    const int months = std::atoi(WindowText(m_MonthsEdit).GetString());
    if (months < kMinMonths)
        m_MonthsEdit.SetWindowText(StrFormat("%d", kMinMonths));
    else if (months > kMaxMonths)
        m_MonthsEdit.SetWindowText(StrFormat("%d", kMaxMonths));
}

void CStartGuide1::OnChange(int id)
{
    switch (id)
    {
    case kStartList:
        // A start that the user changes moves the end along in every mode, unlike the first
        // proposal in OnInitDialog.
        SetStart(ComboText(m_StartList), true);
        break;
    case kEndList:
    {
        // Dates are rewritten in the page's own form, and the text is set only if it differs.
        const CString normal = Normalised(ComboText(m_EndList));
        if (normal != ComboText(m_EndList))
            ShowInCombo(m_EndList, normal);
        FollowEndWithName();
        break;
    }
    case kPrevStartEdit:
    case kPrevEndEdit:
    {
        CWnd* edit = GetDlgItem(id);
        if (!edit)
            break;
        const CString text = WindowText(*edit);
        const CString normal = Normalised(text);
        if (normal != text)
            edit->SetWindowText(normal);
        break;
    }
    case kGuideInterimReport:
        // Has to come before HoldMonths, which would turn an empty edit into 1 and so hide that a
        // proposal of 6 is due. A number already there is kept.
        if (std::atoi(WindowText(m_MonthsEdit).GetString()) < kMinMonths)
            m_MonthsEdit.SetWindowText(StrFormat("%d", kDefaultInterimMonths));
        break;
    default:
        break;
    }
    // The months are corrected first so that SaveTexts stores the corrected number.
    HoldMonths();
    SaveTexts();
    UpdateControls();
}

BOOL CStartGuide1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // A chosen entry shows in the list's text only after the notification.
    if ((id == kStartList || id == kEndList) && code == CBN_SELCHANGE)
    {
        CComboBox& combo = id == kStartList ? m_StartList : m_EndList;
        const int index = combo.GetCurSel();
        if (index >= 0)
        {
            CString text;
            combo.GetLBText(index, text);
            combo.SetWindowText(text);
        }
    }
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (m_Initialising)
        return handled;
    if ((id == kStartList || id == kEndList) && (code == CBN_SELCHANGE || code == CBN_KILLFOCUS))
    {
        // Leaving a list counts as a change only if its text differs from the saved one. Otherwise
        // merely passing through the start list would derive the end and the previous year again
        // and replace what the user typed there.
        const CString last = id == kStartList ? m_StartText : m_EndText;
        if (code == CBN_SELCHANGE || ComboText(id == kStartList ? m_StartList : m_EndList) != last)
            OnChange(id);
    }
    else if ((id == kPrevStartEdit || id == kPrevEndEdit || id == kMonthsEdit) && code == EN_KILLFOCUS)
        OnChange(id);
    else if ((id == kGuideAnnualClosing || id == kGuideInterimReport) && code == BN_CLICKED)
        OnChange(m_KindRadio.GetSelection());
    else if (id == kNameEdit && code == EN_CHANGE)
        UpdateControls();
    else if (id == kEnglish && code == BN_CLICKED)
        GetBokfData().m_ReportFlagD.SetValue(m_EnglishCheck.IsChecked() ? 1 : 0);
    return handled;
}

void CStartGuide1::SaveTexts()
{
    // The fields take over from the controls here, since the getters are called after the window
    // is gone. Without a window the texts saved last are kept.
    if (!m_hWnd)
        return;
    m_ClosingName = WindowText(m_NameEdit);
    m_StartText = ComboText(m_StartList);
    m_EndText = ComboText(m_EndList);
    m_PrevStartText = WindowText(m_PrevStartEdit);
    m_PrevEndText = WindowText(m_PrevEndEdit);
    m_MonthsText = WindowText(m_MonthsEdit);
    // Anything other than the interim report counts as the annual closing, so the field holds one
    // of the two even if no button is selected.
    m_Kind = m_KindRadio.GetSelection() == kGuideInterimReport ? kGuideInterimReport : kGuideAnnualClosing;
    m_CreateIncomeSchedules = m_IncomeSchedulesCheck.IsChecked();
    m_IncomeSchedulesAfter = m_AfterCheck.IsChecked();
}

int CStartGuide1::GetMonths() const
{
    return std::atoi(m_MonthsText.GetString());
}

CString CStartGuide1::GetPeriodEndText() const
{
    if (IsAnnualClosing())
        return m_EndText;
    // Works on the saved texts, so SaveTexts has to run first. OnOK takes an empty result as a
    // sign that the months cannot be used.
    return ComputePeriodEnd(GetMonths(), ParseDate(m_StartText), ParseDate(m_EndText));
}

CString CStartGuide1::GetPrevPeriodEndText() const
{
    if (IsAnnualClosing())
        return m_PrevEndText;
    // The earlier report's own length wins when it is known: if that report covered 3 months and
    // this one covers 6, the previous period is still counted as 3.
    const int months = m_EarlierHandedOver && m_EarlierMonths > 0 ? m_EarlierMonths : GetMonths();
    return ComputePeriodEnd(months, ParseDate(m_PrevStartText), ParseDate(m_PrevEndText));
}

void CStartGuide1::OnCancel()
{
    // Saved before the window closes, so that a page shown again still has what was entered.
    SaveTexts();
    CBaseDialog::OnCancel();
}

void CStartGuide1::OnOK()
{
    // The edit that has the focus gives its value first, as leaving it would.
    if (CWnd* focus = GetFocus())
        if (const int id = focus->GetDlgCtrlID(); id == kPrevStartEdit || id == kPrevEndEdit || id == kMonthsEdit)
            OnChange(id);
    // A start that has been typed but not yet handled is taken in now, so that the end and the
    // previous year agree with it.
    if (ComboText(m_StartList) != m_StartText)
        OnChange(kStartList);
    SaveTexts();
    m_ClosingName.Trim();
    m_NameEdit.SetWindowText(m_ClosingName);
    // The annual closing ends with the year and needs no month count. For an interim report both
    // the number and the date worked out from it must be usable.
    if (!IsAnnualClosing() && (GetMonths() < kMinMonths || GetPeriodEndText().IsEmpty()))
    {
        Warn(kGiveMonths);
        m_MonthsEdit.SetFocus();
        return;
    }
    const int chosen = m_RuleSet.GetInt(FRAMEWORK_NONE);
    bool removeReport = false;
    bool recreateStatements = false;
    // Questions arise only when an existing closing changes its rule set; a new one has nothing to
    // lose. The comparison is with the rule set at the first showing, so changing back to it asks
    // nothing.
    if (m_BasedOn && chosen != m_StartRuleSet)
    {
        CReportCtrl* report = GetReportCtrl();
        const bool hasReport = report && report->GetDataDocument();
        // A change to or from K2 is asked about even without a report, and continuing sets both
        // removal and recreation. Another answer than 1 leaves the page open with nothing written
        // to the books.
        if (chosen == FRAMEWORK_K2 || m_StartRuleSet == FRAMEWORK_K2)
        {
            const int answer = PMessageBoxQuestion(LoadResString(hasReport ? kRulesK2WithReport : kRulesK2),
                                                   LoadResString(kContinueCancel), 1, 2);
            if (answer != 1)
                return;
            removeReport = true;
            recreateStatements = true;
        }
        else if (hasReport)
        {
            const int answer =
                PMessageBoxQuestion(LoadResString(kRulesK3Report), LoadResString(kKeepRemoveCancel), 1, 3);
            // Answer 1 keeps the report and 2 removes it; the statements are not recreated in
            // either case. Another answer returns to the page.
            if (answer != 1 && answer != 2)
                return;
            removeReport = answer == 2;
        }
    }
    // The results and the shared data are written after the last point where the page can refuse,
    // so an abandoned change leaves the rule set in the books as it was.
    m_RemoveAnnualReport = removeReport;
    m_RecreateStatements = recreateStatements;
    CBokfData& data = GetBokfData();
    data.m_Framework = chosen;
    GetScheduleTreeContext().createIncomeStatementSchedules = m_CreateIncomeSchedules;
    GetScheduleTreeContext().incomeStatementAfterBalanceSheet = m_IncomeSchedulesAfter;
    if (m_BasedOn)
    {
        // Puts back the choice of electronic report that the books held when the page was first
        // shown.
        if (m_ElectronicChosen)
            data.m_ElectronicReport.SetValue(1);
        if (m_StartRuleSet == FRAMEWORK_K2 && chosen != FRAMEWORK_K2)
            data.m_ReportFlagB.SetValue(1);
    }
    EndDialog(IDOK);
}

// ---- 122 ---------------------------------------------------------------------------------------

CStartGuide2::CStartGuide2(CWnd* parent) : CStartGuidePage(kStartGuideChartSourcePage, parent) {}

BOOL CStartGuide2::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst});
    m_ChoiceRadio.AttachGroupIds(this, kGuideFromSieFile, kGuideFromProgram, kGuideNeverOffered, kGuideManualEntry);
    // This choice belongs to the radio group but must not be the one shown as selected, so the SIE
    // file takes its place.
    if (m_Choice == kGuideNeverOffered)
        m_Choice = kGuideFromSieFile;
    m_ChoiceRadio.SetSelection(m_Choice);
    return TRUE;
}

BOOL CStartGuide2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CStartGuide2::OnOK()
{
    m_Choice = m_ChoiceRadio.GetSelection();
    EndDialog(IDOK);
}

// ---- 123 and 124 -------------------------------------------------------------------------------

CStartGuideBPL::CStartGuideBPL(UINT dialogId, CWnd* parent) : CStartGuidePage(dialogId, parent), m_DialogId(dialogId) {}

BOOL CStartGuideBPL::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst});
    m_ChoiceRadio.AttachGroupIds(this, kGuideBas9596, kGuideBas2013, kGuideNe2013);
    m_ChoiceRadio.SetSelection(m_Choice);
    // The box is attached on this page alone. When the closing is based on an earlier one it is
    // disabled, but it keeps its mark and OnOK still reads it.
    if (m_DialogId == kStartGuideManualChartPage)
    {
        m_SuggestCheck.Attach(this, kSuggestAccounts);
        m_SuggestCheck.SetCheck(m_SuggestAccounts ? 1 : 0);
        EnableControl(kSuggestAccounts, !m_BasedOn);
    }
    if (CWnd* chosen = GetDlgItem(m_ChoiceRadio.GetSelection()))
        chosen->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would move the
    // focus to the first control.
    return FALSE;
}

BOOL CStartGuideBPL::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CStartGuideBPL::OnOK()
{
    m_Choice = m_ChoiceRadio.GetSelection();
    if (m_DialogId == kStartGuideManualChartPage && m_SuggestCheck.m_hWnd)
        m_SuggestAccounts = m_SuggestCheck.IsChecked();
    EndDialog(IDOK);
}

// ---- 126 and 127 -------------------------------------------------------------------------------

CStartGuideKnapp::CStartGuideKnapp(UINT dialogId, CWnd* parent) : CStartGuidePage(dialogId, parent), m_DialogId(dialogId)
{
}

namespace {

CMappingTableService* GuideMappingService()
{
    CMappingTableService* service = GetStartupRegistry().GetService<CMappingTableService>();
    // A missing service and one without a guide mode both give null, so callers need a single
    // test.
    return service && service->OffersGuideMode() ? service : nullptr;
}

} // namespace

BOOL CStartGuideKnapp::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ApplyGuideInfo(*this, this, {kInfoFirst});
    if (m_DialogId == kStartGuideMappingPage)
    {
        const bool offered = GuideMappingService() != nullptr;
        EnableControl(kGuideActionButton, offered);
        // Posted rather than called, so that the table opens once this page is running; OnCommand
        // ignores the click before that. The button has to be enabled first for the same reason.
        if (offered && HasUnlinkedStatementAccounts())
            PostMessage(WM_COMMAND, MAKEWPARAM(kGuideActionButton, BN_CLICKED), 0);
    }
    // The posted click is handled after this method returns, so the accounts are sorted by the
    // time the mapping table opens.
    GetKontoHanterare().SortAccounts();
    return TRUE;
}

void CStartGuideKnapp::OnAction()
{
    if (m_DialogId == kStartGuideCheckChartPage)
    {
        CKontoDlg chart(161, this, true);
        chart.DoModal();
        return;
    }
    CMappingTableService* service = GuideMappingService();
    if (!service)
        return;
    CMappingGuideRequest request;
    request.companyFolder = m_CompanyFolder;
    request.orgNumber = m_OrgNumber;
    request.closingName = m_ClosingName;
    request.yearStart = m_YearStart;
    request.yearEnd = m_YearEnd;
    // Cleared only when the service reports success; otherwise the flag keeps the value the caller
    // gave it.
    if (service->ShowMappingTableInGuide(this, request))
        m_Unlinked = false;
}

BOOL CStartGuideKnapp::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HandleStepButtons(wParam))
        return TRUE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kGuideActionButton && code == BN_CLICKED)
    {
        // A click on a disabled button does nothing, nor does the posted one.
        if (CWnd* button = GetDlgItem(kGuideActionButton); button && button->IsWindowEnabled() && IsRunningModal())
            OnAction();
        // The click ends here even when it was ignored, so the base class does not see it.
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CStartGuideKnapp::OnOK()
{
    // The page can be left whether or not its action has been run; m_Unlinked is no condition for
    // going on.
    EndDialog(IDOK);
}
