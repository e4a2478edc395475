/*
 * Runs the company page of the annual report, moving company facts between the controls, the
 * active company's CKHAppData, the bookkeeping data and the report's field table. OnInitDialog
 * loads the controls from stored data; after that OnControlChanged leads to ChangeControl, which
 * writes texts, switches and units to the data at once. Report kind and rule set wait for
 * ValidateAndStore, reached from OnOK and AskLeave, because a new rule set can delete or reload
 * report documents. The grid of other fields edits its own list of pairs alongside the field
 * table, and StoreCompanyFieldsToReport copies that list back to the company. The buttons for
 * contacts and logo work directly on the company data.
 */
#include "company/ForetagsUppgAR.h"

#include "app/ProgramSession.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "company/AnnualReportDeletion.h"
#include "company/CompanyPeriod.h"
#include "data/BokfData.h"
#include "data/OpenClosing.h"
#include "data/ReportVariables.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/MallDialogView.h"
#include "platform/os/FileSystem.h"
#include "report/RepVisitorCheckField.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/ClosingSchedules.h"
#include "statements/StatementLoad.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PColor.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr unsigned IDS_AR_UNIT_KR = 31620;
constexpr unsigned IDS_AR_UNIT_KSEK = 31621;
constexpr unsigned IDS_AR_UNIT_MKR = 31622;
constexpr unsigned IDS_AR_RULES_K2_REPORT = 31623;
constexpr unsigned IDS_AR_RULES_K2 = 31624;
constexpr unsigned IDS_AR_RULES_K2_BUTTONS = 31625;
constexpr unsigned IDS_AR_RULES_OTHER_REPORT = 31626;
constexpr unsigned IDS_AR_RULES_OTHER = 31627;
constexpr unsigned IDS_AR_RULES_OTHER_BUTTONS = 31628;
constexpr unsigned IDS_AR_FIELD_EXISTS = 31629;
constexpr unsigned IDS_AR_OK = 31630;
constexpr unsigned IDS_AR_CONTACT_NOT_CREATED = 31631;
constexpr unsigned IDS_AR_CONTACT_SELECT_FIRST = 31632;
constexpr unsigned IDS_AR_CONTACT_NOT_CHANGED = 31633;
constexpr unsigned IDS_AR_CONTACT_DELETE_QUESTION = 31634;
constexpr unsigned IDS_AR_CONTACT_NOT_DELETED = 31635;
constexpr unsigned IDS_AR_LOGO_FILTER = 31636;
constexpr unsigned IDS_AR_LOGO_TITLE = 31637;
constexpr unsigned IDS_AR_LOGO_UNREADABLE = 31638;
constexpr unsigned IDS_AR_LOGO_COPY_FAILED = 31639;
constexpr unsigned IDS_AR_LOGO_READ = 31640;
constexpr unsigned IDS_AR_LOGO_REMOVE_QUESTION = 31641;
constexpr unsigned IDS_AR_LOGO_REMOVE_BUTTONS = 31642;
constexpr unsigned IDS_AR_LOGO_NOT_REMOVED = 31643;
constexpr unsigned IDS_AR_TRANSFER_OLD_VERSION = 31644;
constexpr unsigned IDS_AR_TRANSFER_FAILED = 31645;
constexpr unsigned IDS_AR_COLUMN_NAME = 31646;
constexpr unsigned IDS_AR_COLUMN_VALUE = 31647;
constexpr unsigned IDS_AR_YES_NO = 31604;

constexpr WORD kTextEdit = 0x401;
constexpr WORD kReadOnlyText = 0x801;
// Passed to ConnectControl for the share, vote and headcount controls; the other texts pass -1
// instead.
constexpr int kShortField = 10;

// The names the page writes itself; the other-fields grid leaves them out.
const char* const kFixedNames[] = {
    "Adress", "Ort", "Postnummer", "Telefon", "Telefax", "E-post", "Besöksadr", "Kontaktperson",
    "Antal A-aktier", "Antal B-aktier", "Nom värde A", "Nom värde B", "Röstantal A", "Röstantal B",
    "Antal anst", "Antal anst fg år", "Antal kvinnor", "Antal kvinnor fg år", "Antal män", "Antal män fg år",
    "Styrelsens säte", "Företagslogotyp", "Företagslogotyp bakgrund",
};

// Case is ignored, so a field named "adress" is left out of the grid just as "Adress" is.
bool IsFixedName(const CString& name)
{
    for (const char* fixed : kFixedNames)
        if (name.CompareNoCase(fixed) == 0)
            return true;
    return false;
}

// The static inside the function is built on the first call, so use during program start does not
// depend on the order in which source files are initialized. It returns a reference because
// SetReportFieldRefresherAR replaces the stored function in place.
ReportFieldRefresher& Refresher()
{
    static ReportFieldRefresher refresher;
    return refresher;
}

// The loaded string is itself the format text, so the resource may hold at most one placeholder,
// and that one must be for a string. More placeholders would read arguments that were not passed.
CString Format1(unsigned id, const CString& a)
{
    CString text;
    text.Format(LoadResString(id).GetString(), a.GetString());
    return text;
}

// The arguments fill the placeholders by position, so a reworded or translated resource has to
// keep a before b.
CString Format2(unsigned id, const CString& a, const CString& b)
{
    CString text;
    text.Format(LoadResString(id).GetString(), a.GetString(), b.GetString());
    return text;
}

// Null when there is no session, so callers must test it. The pointer leads into the session's own
// data, and changes made through it are changes to the active company.
CKHAppData* CompanyData()
{
    CProgramSession* app = GetProgramSession();
    return app ? &app->m_activeData : nullptr;
}

// Gives the page something to bind to when there is no session. The spare is one object for the
// whole run: what is written to it stays there between calls but reaches no session.
CKHAppData& CompanyDataOrSpare()
{
    static CKHAppData spare;
    CKHAppData* company = CompanyData();
    return company ? *company : spare;
}

// Closes the MDI child window around the view, not just the view. An index without an open view
// does nothing.
void CloseView(int index)
{
    if (CView* view = GetPageViewTable().GetView(index))
        CloseParentMDIChild(view);
}

// The dot counts only when it comes after the last separator. In "C:/a.b/logo" the dot is at 4 and
// the slash at 6, so the result is empty; "C:/a/logo.png" gives ".png", dot included.
CString Extension(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    return dot > slash ? path.Mid(dot) : CString();
}

// Without a separator slash is -1, so Mid(0) returns the whole path.
CString FileName(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

} // namespace

// ---- free functions ------------------------------------------------------------------------------

std::vector<CString> ReportFieldsOfControlAR(int controlId)
{
    // Lists the report fields a control feeds, including those calculated from it: a new number of
    // women also touches the total "Antal anst". An id that is not listed gives an empty list,
    // which RefreshReportFieldsAR takes as nothing to do.
    switch (controlId) {
    case IDC_AR_ADDRESS: return {"Adress"};
    case IDC_AR_VISITING_ADDRESS: return {"Besöksadr"};
    case IDC_AR_TELEPHONE: return {"Telefon"};
    case IDC_AR_EMAIL: return {"E-post"};
    case IDC_AR_BOARD_SEAT: return {"Styrelsens säte"};
    case IDC_AR_CONTACT_PERSON: return {"Kontaktperson"};
    case IDC_AR_POSTCODE: return {"Postnummer"};
    case IDC_AR_TOWN: return {"Ort"};
    case IDC_AR_FAX: return {"Telefax"};
    case IDC_AR_SHARES_A: return {"Antal A-aktier", "Vinst per aktie"};
    case IDC_AR_SHARES_B: return {"Antal B-aktier", "Vinst per aktie"};
    case IDC_AR_VOTES_A: return {"Röstantal A"};
    case IDC_AR_VOTES_B: return {"Röstantal B"};
    case IDC_AR_WOMEN_NOW: return {"Antal kvinnor", "Antal anst"};
    case IDC_AR_MEN_NOW: return {"Antal män", "Antal anst"};
    case IDC_AR_WOMEN_BEFORE: return {"Antal kvinnor fg år", "Antal anst fg år"};
    case IDC_AR_MEN_BEFORE: return {"Antal män fg år", "Antal anst fg år"};
    default: return {};
    }
}

// An installed refresher replaces the call to RefreshReportField; the two do not both run.
void RefreshReportFieldsAR(const std::vector<CString>& names)
{
    if (names.empty())
        return;
    // Done documents that print one of the fields turn back to "changed".
    if (Refresher())
        Refresher()(names);
    else
        RefreshReportField(names);
}

// Returns the previous refresher so that a caller can put it back afterwards. Installing an empty
// one brings back the default route through RefreshReportField.
ReportFieldRefresher SetReportFieldRefresherAR(ReportFieldRefresher refresher)
{
    ReportFieldRefresher previous = std::move(Refresher());
    Refresher() = std::move(refresher);
    return previous;
}

// Inverse of AmountUnitText, giving the numbers kept in m_BalanceSheetUnit and
// m_IncomeStatementUnit. Empty or unknown text gives -1, on which ChangeControl leaves the stored
// unit as it is.
int AmountUnitOfText(const CString& text)
{
    if (text.CompareNoCase("kr") == 0)
        return 0;
    if (text.CompareNoCase("kkr") == 0)
        return 1;
    if (text.CompareNoCase("Mkr") == 0)
        return 2;
    if (text.CompareNoCase("SEK") == 0)
        return 3;
    return -1;
}

// A number outside 1 to 3 reads as "kr", so a stored 7 would be shown as "kr" and come back from
// AmountUnitOfText as 0.
CString AmountUnitText(int unit)
{
    switch (unit) {
    case 1: return "kkr";
    case 2: return "Mkr";
    case 3: return "SEK";
    default: return "kr";
    }
}

// A text that does not parse, or that parses to an error, is skipped instead of spoiling the sum:
// 12 women and an unreadable number of men give 12.
CString SumOfCounts(const CString& a, const CString& b)
{
    CNum2 sum;
    for (const CString* text : {&a, &b}) {
        CNum2 count;
        if (count.ParseText(*text) && !count.IsError())
            sum += count;
    }
    return sum.FormatText(NUMFMT_TRIMMED);
}

// The grid data's constructor calls this before EnsureCompanyFields, so that the report variables
// hold this company's texts by then. A new company text that the report prints needs a line here
// too.
void CopyCompanyDataToReportVariables(const CKHAppData& company)
{
    CCompanyVariables& v = GetReportVariableHost().GetCompanyVariables(false);
    v.address = company.address;
    v.town = company.town;
    v.postcode = company.postcode;
    v.telephone = company.telephone;
    v.fax = company.fax;
    v.email = company.email;
    v.visitingAddress = company.visitingAddress;
    v.contactPerson = company.contactPerson;
    v.aShares = company.sharesA;
    v.bShares = company.sharesB;
    v.nominalValueA = company.nominalA;
    v.nominalValueB = company.nominalB;
    v.votesA = company.votesA;
    v.votesB = company.votesB;
    v.women = company.womenNow;
    v.womenPrevYear = company.womenBefore;
    v.men = company.menNow;
    v.menPrevYear = company.menBefore;
    v.boardSeat = company.boardSeat;
    // The list is rebuilt from nothing, otherwise names the user has removed and those of an
    // earlier company would remain.
    v.userVariables.clear();
    for (const CUserValue& user : company.userValues)
        v.userVariables.emplace_back(user.name, user.value);
}

// ---- CFtgUppgARGridData ----------------------------------------------------------------------------

CFtgUppgARGridData::CFtgUppgARGridData(CArFieldMan* fieldMan, CForetagsUppgAR* owner, const CKHAppData* company)
    : m_pFieldMan(fieldMan), m_pOwner(owner)
{
    // The order matters: the base fields are loaded, the old company fields cleared and the
    // variables filled before EnsureCompanyFields runs, and LoadPairs reads the finished table
    // last. Without a field manager the grid starts with no pairs.
    if (m_pFieldMan) {
        m_pFieldMan->LoadBaseFields();
        m_pFieldMan->ClearCompanyFields();
        if (company)
            CopyCompanyDataToReportVariables(*company);
        m_pFieldMan->EnsureCompanyFields();
    }
    LoadPairs();
}

// Copies the pairs out of the field table, so the same data now exists twice, and StoreCellText
// has to change both copies together.
void CFtgUppgARGridData::LoadPairs()
{
    m_pairs.clear();
    if (!m_pFieldMan)
        return;
    for (size_t i = 0; i < m_pFieldMan->m_companyNames.size(); ++i) {
        const CString& name = m_pFieldMan->m_companyNames[i];
        if (name.IsEmpty() || IsFixedName(name))
            continue;
        // Names and values are two parallel lists matched by index. A name beyond the end of the
        // value list gets an empty value.
        m_pairs.push_back({name, i < m_pFieldMan->m_companyValues.size() ? m_pFieldMan->m_companyValues[i] : CString()});
    }
}

// The pair list decides what the company keeps: userValues is emptied and refilled from it, so a
// row deleted in the grid also disappears from the company data.
void CFtgUppgARGridData::StoreOtherFields(CKHAppData& company)
{
    company.userValues.clear();
    for (const CFieldValue& pair : m_pairs) {
        company.userValues.push_back({pair.name, pair.value});
        if (m_pOwner)
            m_pOwner->SetReportCompanyField(pair.name, pair.value);
    }
}

// The row after the last pair is the blank entry row; it and any row out of range give empty text.
// The returned reference is the caller's own buffer.
CString& CFtgUppgARGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    if (row >= 0 && row < static_cast<int>(m_pairs.size()))
        text = col == 0 ? m_pairs[static_cast<size_t>(row)].name : m_pairs[static_cast<size_t>(row)].value;
    return text;
}

CString& CFtgUppgARGridData::GetColumnHeading(CString& text, int col)
{
    text = LoadResString(col == 0 ? IDS_AR_COLUMN_NAME : IDS_AR_COLUMN_VALUE);
    return text;
}

// A new row must get its name first. With three pairs, row 3 is the entry row and its value cell
// stays locked until a name has been stored there.
bool CFtgUppgARGridData::IsReadOnly(int row, int col)
{
    return row == static_cast<int>(m_pairs.size()) && col == 1;
}

COLORREF CFtgUppgARGridData::GetReadOnlyCellColor(int row, int col)
{
    (void)row, (void)col;
    return GetColorTable().GetColor(kColorDialogBackground);
}

// Returns true, after a warning, when the field table already has the name. The caller must then
// drop the edit, since fields are looked up by name. Without a field manager no name is refused.
bool CFtgUppgARGridData::RefuseKnownName(const CString& name)
{
    if (!m_pFieldMan || !m_pFieldMan->HasField(name))
        return false;
    PMessageBoxWarning(Format1(IDS_AR_FIELD_EXISTS, name), LoadResString(IDS_AR_OK));
    return true;
}

// With three pairs, rows 0 to 2 edit existing pairs and row 3 adds one; other rows or columns are
// refused. False means that nothing was stored.
bool CFtgUppgARGridData::StoreCellText(int row, int col, const CString& text)
{
    const int count = static_cast<int>(m_pairs.size());
    if (row < 0 || row > count || col < 0 || col > 1)
        return false;
    if (row == count) {
        // A pair can only begin with a name that is neither empty nor already known. Its value
        // starts out empty and is filled by a later edit of column 1.
        if (col != 0 || text.IsEmpty() || RefuseKnownName(text))
            return false;
        if (m_pFieldMan)
            m_pFieldMan->AddCompanyFieldPair(text, "");
        m_pairs.push_back({text, CString()});
        RefreshReportFieldsAR({text});
        return true;
    }
    CFieldValue& pair = m_pairs[static_cast<size_t>(row)];
    if (col == 1) {
        if (m_pFieldMan)
            m_pFieldMan->SetCompanyFieldValue(pair.name, text);
        pair.value = text;
        RefreshReportFieldsAR({pair.name});
        return true;
    }
    // Has to come before RefuseKnownName, which would find the row's own name in the field table
    // and refuse an edit that changes nothing.
    if (text == pair.name)
        return true;
    // Emptying the name deletes the pair and moves the later rows up one step. RemoveField needs
    // pair.name, so it runs before the erase, after which the reference pair must not be used.
    if (text.IsEmpty()) {
        if (m_pFieldMan)
            m_pFieldMan->RemoveField(pair.name);
        m_pairs.erase(m_pairs.begin() + row);
        return true;
    }
    if (RefuseKnownName(text))
        return false;
    // Documents may print the old name or the new one, so both are refreshed: the old one here,
    // while pair.name still holds it, and the new one after the change.
    RefreshReportFieldsAR({pair.name});
    if (m_pFieldMan) {
        // The new name takes the old one's place among the company fields, with its value.
        auto& names = m_pFieldMan->m_companyNames;
        auto at = std::find(names.begin(), names.end(), pair.name);
        if (at != names.end())
            *at = text;
        else
            m_pFieldMan->AddCompanyFieldPair(text, pair.value);
    }
    pair.name = text;
    RefreshReportFieldsAR({text});
    return true;
}

// ---- CForetagsUppgAR ------------------------------------------------------------------------------

CForetagsUppgAR::CForetagsUppgAR(CWnd* parent) : CArdenoBaseDialog(IDD_FORETAGSUPPG_AR, parent)
{
    m_bAnnualReport = false;
    m_nResourceId = static_cast<int>(IDD_FORETAGSUPPG_AR);
}

CForetagsUppgAR::~CForetagsUppgAR()
{
    // The page creates both objects in OnInitDialog and owns them; the grids only have them
    // attached.
    delete m_pContactData;
    delete m_pOtherData;
}

// One table serves both directions: OnInitDialog copies field to value and ChangeControl copies
// value to field. The pointers lead into company and into this page, so the list must not outlive
// either. A new text needs a row here and, if the report prints it, also in
// ReportFieldsOfControlAR, StoreFixedFieldsToReport and kFixedNames.
std::vector<CForetagsUppgAR::Binding> CForetagsUppgAR::Bindings(CKHAppData& company)
{
    return {
        {IDC_AR_ADDRESS, &m_address, &company.address},
        {IDC_AR_POSTCODE, &m_postcode, &company.postcode},
        {IDC_AR_TOWN, &m_town, &company.town},
        {IDC_AR_VISITING_ADDRESS, &m_visitingAddress, &company.visitingAddress},
        {IDC_AR_TELEPHONE, &m_telephone, &company.telephone},
        {IDC_AR_FAX, &m_fax, &company.fax},
        {IDC_AR_EMAIL, &m_email, &company.email},
        {IDC_AR_SHARES_A, &m_sharesA, &company.sharesA},
        {IDC_AR_SHARES_B, &m_sharesB, &company.sharesB},
        {IDC_AR_VOTES_A, &m_votesA, &company.votesA},
        {IDC_AR_VOTES_B, &m_votesB, &company.votesB},
        {IDC_AR_WOMEN_NOW, &m_womenNow, &company.womenNow},
        {IDC_AR_MEN_NOW, &m_menNow, &company.menNow},
        {IDC_AR_WOMEN_BEFORE, &m_womenBefore, &company.womenBefore},
        {IDC_AR_MEN_BEFORE, &m_menBefore, &company.menBefore},
        {IDC_AR_BOARD_SEAT, &m_boardSeat, &company.boardSeat},
        {IDC_AR_CONTACT_PERSON, &m_contactPerson, &company.contactPerson},
    };
}

// Looks at the rule set chosen on the page, not the stored m_Framework, so the unit lists follow a
// new choice before it has been stored.
bool CForetagsUppgAR::ElectronicUnderK2() const
{
    return m_ruleSet.GetValue() == FRAMEWORK_K2 && GetBokfData().GetElectronicFiling() != 0;
}

// The grids come first and the derived state last. The closing call passes id 0, which stands for
// no particular control: it sets units, totals and enabled states without refreshing any report
// field.
BOOL CForetagsUppgAR::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    CBokfData& data = GetBokfData();
    CKHAppData& company = CompanyDataOrSpare();

    // 1. The grids.
    CReportCtrl* report = GetReportCtrl();
    m_pOtherData = new CFtgUppgARGridData(report ? &report->m_fieldMan : nullptr, this, &company);
    // The callback lets the grid start the same ChangeContact as the button does. It captures
    // this, so the contact data must not be used after the page is gone.
    m_pContactData = new CStyrelseKontaktGridData(&company.board, [this] { ChangeContact(); });
    m_otherGrid.AttachData(this, IDC_AR_OTHER_GRID, m_pOtherData, &m_validation);
    m_contactGrid.AttachData(this, IDC_AR_CONTACT_GRID, m_pContactData, &m_validation);

    // 2. The report kind.
    if (data.m_ClosingKind == CLOSINGKIND_NONE) {
        // A kind not yet chosen is settled and stored right here, even if the user then changes
        // nothing. An interim period wins over companyKind.
        if (data.GetPeriodType() == PERIODTYPE_INTERIM)
            data.m_ClosingKind = CLOSINGKIND_INTERIM;
        else
            data.m_ClosingKind = company.companyKind == 4 ? CLOSINGKIND_ANNUAL_ACCOUNTS : CLOSINGKIND_ANNUAL_REPORT;
    }
    // The radio values are 0 for annual report, 1 for annual accounts and 2 for interim, and any
    // other stored kind shows as 0. ValidateAndStore maps them back and must be changed together
    // with this.
    m_reportKind.SetValue(data.m_ClosingKind == CLOSINGKIND_ANNUAL_ACCOUNTS ? 1
                          : data.m_ClosingKind == CLOSINGKIND_INTERIM    ? 2
                                                                         : 0);
    // The list alternates control id and radio value and ends with -1, -1.
    const int kindPairs[] = {IDC_AR_KIND_REPORT, 0, IDC_AR_KIND_ACCOUNTS, 1, IDC_AR_KIND_INTERIM, 2, -1, -1};
    ConnectRadioGroup(&m_reportKind, kindPairs);

    // 3. Group membership and size.
    m_groupParent.SetValue(data.m_GroupParent.GetValue() == 1 ? 1 : 0);
    // For these switches any stored value except 1 counts as off. The closing ChangeControl writes
    // the resulting 0 or 1 back, so merely opening the page evens out the stored values.
    m_groupSubsidiary.SetValue(data.m_GroupSubsidiary.GetValue() == 1 ? 1 : 0);
    m_largeCompany.SetValue(data.m_LargeCompany.GetValue() == 1 ? 1 : 0);
    ConnectControl(&m_groupParent, IDC_AR_PARENT, 0, -1, nullptr);
    ConnectControl(&m_groupSubsidiary, IDC_AR_SUBSIDIARY, 0, -1, nullptr);
    const int sizePairs[] = {IDC_AR_SMALLER, 0, IDC_AR_LARGER, 1, -1, -1};
    ConnectRadioGroup(&m_largeCompany, sizePairs);

    // 6 comes first here: the unit lists depend on the page's rule set.
    m_ruleSet.SetValue(data.m_Framework == FRAMEWORK_K2 || data.m_Framework == FRAMEWORK_K3 ? data.m_Framework : 0);
    // Here the radio values are the rule set numbers themselves. ValidateAndStore puts the page's
    // value straight into m_Framework, so 2 and 3 have to agree with FRAMEWORK_K2 and
    // FRAMEWORK_K3.
    const int rulePairs[] = {IDC_AR_RULES_GENERAL, 0, IDC_AR_RULES_K2, 2, IDC_AR_RULES_K3, 3, -1, -1};
    ConnectRadioGroup(&m_ruleSet, rulePairs);

    // 4. The annual report's unit.
    m_unitCombo.Attach(this, IDC_AR_UNIT);
    FillAmountUnitCombo();
    const int unit = data.m_BalanceSheetUnit;
    // With electronic filing under K2 a stored 0 is shown as "SEK" without comment; otherwise the
    // closing ChangeControl would find unit 0 and warn. A stored 1 or 2 is not converted here and
    // does lead to that warning.
    m_unitCombo.SelectText(unit == 0 && ElectronicUnderK2() ? CString("SEK") : AmountUnitText(unit));

    // 5. The appropriation's unit.
    m_appropriationCombo.Attach(this, IDC_AR_APPROPRIATION_UNIT);
    EnableControl(IDC_AR_APPROPRIATION_UNIT, !ElectronicUnderK2());
    for (const char* entry : {"kr", "SEK", "kkr"})
        m_appropriationCombo.AddString(entry);
    if (m_ruleSet.GetValue() != FRAMEWORK_K2)
        m_appropriationCombo.AddString("Mkr");
    m_appropriationCombo.SelectText(AmountUnitText(data.m_IncomeStatementUnit));

    // 7. The texts.
    for (const Binding& b : Bindings(company)) {
        *b.value = *b.field;
        // Relies on the resource ids from IDC_AR_SHARES_A to IDC_AR_MEN_BEFORE forming one range.
        // An id for another text placed inside it would get the short field setting too.
        const bool isShort = b.id >= IDC_AR_SHARES_A && b.id <= IDC_AR_MEN_BEFORE;
        ConnectControl(b.value, b.id, kTextEdit, isShort ? kShortField : -1, nullptr);
    }
    ConnectControl(&m_totalNow, IDC_AR_TOTAL_NOW, kReadOnlyText, -1, nullptr);
    ConnectControl(&m_totalBefore, IDC_AR_TOTAL_BEFORE, kReadOnlyText, -1, nullptr);

    // 8. The transfer from the bureau product: only when it started the program.
    CProgramSession* app = GetProgramSession();
    // All the conditions must hold: a session, not standalone, a product that is neither of the
    // two client names (case counts) and a launcher other than the named one (case ignored).
    const bool transfer = app && !app->m_standalone && company.productName != "QELM Klient" &&
                          company.productName != "Tovra Klient" && company.launcherProgram.CompareNoCase("Fyrlink") != 0;
    ShowControl(IDC_AR_TRANSFER, transfer);
    EnableControl(IDC_AR_TRANSFER, transfer);

    // 9. The logo and the English report.
    m_logo.Attach(this);
    ReloadLogo();
    m_english.SetValue(data.GetEnglishSwitch() == 1 ? 1 : 0);
    ConnectControl(&m_english, IDC_AR_ENGLISH, 0, -1, nullptr);

    // 10.
    ChangeControl(0, false);
    return TRUE;
}

void CForetagsUppgAR::FillAmountUnitCombo()
{
    if (!m_unitCombo.m_hWnd)
        return;
    // The choice is read before ResetContent empties the list and is put back by its text, as
    // positions differ between the lists: one entry for electronic K2, three for other K2 and four
    // otherwise.
    const CString current = m_unitCombo.GetText();
    m_unitCombo.ResetContent(false);
    if (ElectronicUnderK2()) {
        m_unitCombo.AddString("SEK");
    } else {
        for (const char* entry : {"kr", "SEK", "kkr"})
            m_unitCombo.AddString(entry);
        if (m_ruleSet.GetValue() != FRAMEWORK_K2)
            m_unitCombo.AddString("Mkr");
    }
    if (!current.IsEmpty())
        m_unitCombo.SelectText(current);
}

// Must run while m_ruleSet still holds the old value, as OnQueryChange does. False stops the
// change. A yes also sets what the new rules fix: K2 means annual report and smaller company, K3
// means larger company.
bool CForetagsUppgAR::ConfirmRuleSetChange(int newRuleSet)
{
    const int old = m_ruleSet.GetValue();
    if (newRuleSet == old)
        return true;
    const bool report = HasAnnualReportDocument();
    int answer;
    // Changes to or from K2 have their own question because ValidateAndStore then deletes an
    // existing annual report document and reloads the templates. Between general rules and K3 the
    // document is only saved and reloaded.
    if (old == FRAMEWORK_K2 || newRuleSet == FRAMEWORK_K2)
        answer = PMessageBoxQuestion(LoadResString(report ? IDS_AR_RULES_K2_REPORT : IDS_AR_RULES_K2),
                                     LoadResString(IDS_AR_RULES_K2_BUTTONS), 1, 2);
    else
        answer = PMessageBoxQuestion(LoadResString(report ? IDS_AR_RULES_OTHER_REPORT : IDS_AR_RULES_OTHER),
                                     LoadResString(IDS_AR_RULES_OTHER_BUTTONS), 1, 2);
    if (answer != 1)
        return false;
    if (newRuleSet == FRAMEWORK_K2) {
        m_reportKind.SetValue(0);
        m_largeCompany.SetValue(0);
    } else if (newRuleSet == FRAMEWORK_K3) {
        m_largeCompany.SetValue(1);
    }
    // The size is stored at once, while the report kind and the rule set itself wait for
    // ValidateAndStore.
    GetBokfData().m_LargeCompany.SetValue(m_largeCompany.GetValue());
    return true;
}

LRESULT CForetagsUppgAR::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    // Returning 0 refuses the change and 1 lets it through. If the base class refuses, no question
    // is asked and no view is closed.
    if (!CArdenoBaseDialog::OnQueryChange(wParam, lParam))
        return 0;
    const int id = LOWORD(wParam);
    if (id == IDC_AR_RULES_GENERAL || id == IDC_AR_RULES_K2 || id == IDC_AR_RULES_K3) {
        const int value = id == IDC_AR_RULES_K2 ? FRAMEWORK_K2 : id == IDC_AR_RULES_K3 ? FRAMEWORK_K3 : 0;
        if (!ConfirmRuleSetChange(value))
            return 0;
    }
    // The rule set and the English switch also close the templates view; any accepted change
    // closes the annual report view.
    if (id == IDC_AR_RULES_GENERAL || id == IDC_AR_RULES_K2 || id == IDC_AR_RULES_K3 || id == IDC_AR_ENGLISH)
        CloseView(kTemplatesViewIndex);
    CloseView(kAnnualReportViewIndex);
    return 1;
}

LRESULT CForetagsUppgAR::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    // valueChangePending tells whether the change counts as the user's. ChangeControl clears it at
    // the end, so it has to be read and passed on here.
    ChangeControl(LOWORD(wParam), valueChangePending);
    return 0;
}

void CForetagsUppgAR::ChangeControl(int id, bool byUser)
{
    // Setting values and selections below can send change notices back to this method, and the
    // flag makes such an inner call return at once. Any new way out further down must clear it, or
    // the page stops reacting to changes.
    if (m_bInChange)
        return;
    m_bInChange = true;
    CBokfData& data = GetBokfData();
    CKHAppData& company = CompanyDataOrSpare();

    // What the controls hold goes into the data at once.
    for (const Binding& b : Bindings(company))
        if (b.id == id)
            *b.field = b.value->Str();
    // These switches are copied on every call, whichever control changed, so the data also follows
    // values set by code, such as the size set by ConfirmRuleSetChange.
    data.m_LargeCompany.SetValue(m_largeCompany.GetValue());
    data.m_GroupParent.SetValue(m_groupParent.GetValue());
    data.m_GroupSubsidiary.SetValue(m_groupSubsidiary.GetValue());
    data.SetEnglishSwitch(m_english.GetValue() == 1 ? 1 : 0);

    // Without a window the control states and units are skipped, but the data above and the totals
    // below are still updated.
    if (m_hWnd) {
        // 1.
        const int rules = m_ruleSet.GetValue();
        const bool general = rules != FRAMEWORK_K2 && rules != FRAMEWORK_K3;
        // The size is a free choice only for an annual report under general rules; K2 and K3 have
        // already fixed it in ConfirmRuleSetChange.
        const bool sizeChoice = general && m_reportKind.GetValue() == 0;
        EnableControl(IDC_AR_LARGER, sizeChoice);
        EnableControl(IDC_AR_SMALLER, sizeChoice);
        for (int kind : {IDC_AR_KIND_REPORT, IDC_AR_KIND_ACCOUNTS, IDC_AR_KIND_INTERIM})
            EnableControl(kind, rules != FRAMEWORK_K2);

        // 2.
        int unit = AmountUnitOfText(m_unitCombo.GetText());
        // The unit is stored before the list is refilled, since the refill may drop the selected
        // entry. With no recognised text the old unit stays.
        if (unit >= 0)
            data.m_BalanceSheetUnit = unit;
        FillAmountUnitCombo();

        // 3.
        const bool electronic = ElectronicUnderK2();
        // Electronic filing under K2 allows only SEK. A stored 1 (kkr) gives the kkr warning and
        // becomes 3; on the next call the unit is already 3, so the warning is not repeated.
        if (electronic && data.m_BalanceSheetUnit != 3) {
            const unsigned warning = data.m_BalanceSheetUnit == 1 ? IDS_AR_UNIT_KSEK
                                     : data.m_BalanceSheetUnit == 2 ? IDS_AR_UNIT_MKR
                                                                    : IDS_AR_UNIT_KR;
            WarningBox(LoadResString(warning));
            data.m_BalanceSheetUnit = 3;
            m_unitCombo.SelectText("SEK");
            m_appropriationCombo.SelectText("SEK");
        }
        if (electronic)
            m_appropriationCombo.SelectText("SEK");
        EnableControl(IDC_AR_APPROPRIATION_UNIT, !electronic);

        // 4.
        unit = AmountUnitOfText(m_appropriationCombo.GetText());
        if (unit >= 0)
            data.m_IncomeStatementUnit = unit;
        // Under K2 a report in kkr ties the appropriation to kkr as well, so that list is set and
        // locked. The report's own unit stays open, as it is the user's way out of kkr.
        if (rules == FRAMEWORK_K2 && m_unitCombo.GetText().CompareNoCase("kkr") == 0) {
            m_appropriationCombo.SelectText("kkr");
            data.m_IncomeStatementUnit = 1;
            EnableControl(IDC_AR_APPROPRIATION_UNIT, false);
            EnableControl(IDC_AR_UNIT, true);
        } else {
            EnableControl(IDC_AR_UNIT, !electronic);
            EnableControl(IDC_AR_APPROPRIATION_UNIT, !electronic);
        }
    }

    // 5.
    m_totalNow = SumOfCounts(company.womenNow, company.menNow);
    // The totals are calculated from the company fields, not the page values, so they must follow
    // the copying at the top: 12 women and 8 men show 20.
    m_totalBefore = SumOfCounts(company.womenBefore, company.menBefore);

    // 6.
    if (id == IDC_AR_SHARES_A || id == IDC_AR_SHARES_B) {
        // Rebuilt only when a share count changes, and an empty answer keeps the text already
        // stored.
        const CString shares = GetOpenClosingHost().BuildSharesText();
        if (!shares.IsEmpty())
            data.m_SharesText = shares;
    }

    // 7.
    m_validation.ClearMarks();
    if (byUser && id != 0) {
        // The report prints from its own field table: what the user typed is there at once,
        // as the units are, so that a printout made from this page shows it.
        const std::vector<CString> fields = ReportFieldsOfControlAR(id);
        if (!fields.empty()) {
            // All fixed fields are written, not just the changed one, because an edit can also
            // alter a total such as "Antal anst".
            StoreFixedFieldsToReport(company);
            if (CReportCtrl* report = GetReportCtrl())
                report->ApplyFieldValues();
        }
        // Comes after the values are stored, so that whatever the refresh redraws finds the new
        // ones. An empty list does nothing.
        RefreshReportFieldsAR(fields);
    }
    valueChangePending = false;
    m_bInChange = false;
}

// An existing company field gets the new value and an unknown name is added. A name that exists
// only among the base fields is left alone, so company data does not shadow it. Without a report
// control nothing happens.
void CForetagsUppgAR::SetReportCompanyField(const CString& name, const CString& value)
{
    CReportCtrl* report = GetReportCtrl();
    if (!report)
        return;
    CArFieldMan& fields = report->m_fieldMan;
    if (fields.HasCompanyField(name))
        fields.SetCompanyFieldValue(name, value);
    else if (!fields.HasBaseField(name))
        fields.AddCompanyFieldPair(name, value);
}

// Unlike StoreFixedFieldsToReport this also rewrites company.userValues, which is why company is
// not const here.
void CForetagsUppgAR::StoreCompanyFieldsToReport(CKHAppData& company)
{
    StoreFixedFieldsToReport(company);
    if (m_pOtherData)
        m_pOtherData->StoreOtherFields(company);
}

// Leaves the other fields alone and can therefore run on each user edit. The names must also stand
// in kFixedNames, or they would turn up as rows in the other-fields grid. The nominal values have
// no control on this page but are passed on all the same.
void CForetagsUppgAR::StoreFixedFieldsToReport(const CKHAppData& company)
{
    const std::pair<const char*, CString> fixed[] = {
        {"Adress", company.address},
        {"Ort", company.town},
        {"Postnummer", company.postcode},
        {"Telefon", company.telephone},
        {"Telefax", company.fax},
        {"E-post", company.email},
        {"Besöksadr", company.visitingAddress},
        {"Kontaktperson", company.contactPerson},
        {"Antal A-aktier", company.sharesA},
        {"Antal B-aktier", company.sharesB},
        {"Nom värde A", company.nominalA},
        {"Nom värde B", company.nominalB},
        {"Röstantal A", company.votesA},
        {"Röstantal B", company.votesB},
        {"Antal anst", SumOfCounts(company.womenNow, company.menNow)},
        {"Antal anst fg år", SumOfCounts(company.womenBefore, company.menBefore)},
        {"Antal kvinnor", company.womenNow},
        {"Antal kvinnor fg år", company.womenBefore},
        {"Antal män", company.menNow},
        {"Antal män fg år", company.menBefore},
        {"Styrelsens säte", company.boardSeat},
    };
    for (const auto& [name, value] : fixed)
        SetReportCompanyField(name, value);
}

// Only stores; the base class's OnOK is not called, so storing does not close the page.
void CForetagsUppgAR::OnOK()
{
    ValidateAndStore();
}

// Leaving the page stores just as OK does, so there is no way to leave that discards the edits.
int CForetagsUppgAR::AskLeave()
{
    ValidateAndStore();
    return 0;
}

int CForetagsUppgAR::ValidateAndStore()
{
    CBokfData& data = GetBokfData();
    CKHAppData& company = CompanyDataOrSpare();
    CReportCtrl* report = GetReportCtrl();

    // 1.
    const int kind = m_reportKind.GetValue();
    data.m_ClosingKind = kind == 1 ? CLOSINGKIND_ANNUAL_ACCOUNTS : kind == 2 ? CLOSINGKIND_INTERIM : CLOSINGKIND_ANNUAL_REPORT;

    // 2.
    const int newRules = m_ruleSet.GetValue();
    // The old rule set must be read before it is overwritten, since it decides between the two
    // branches below.
    const int oldRules = data.m_Framework;
    if (newRules != oldRules) {
        data.m_Framework = newRules;
        if (oldRules == FRAMEWORK_K2 || newRules == FRAMEWORK_K2) {
            if (HasAnnualReportDocument()) {
                // A registered deletion service goes first; the direct call is used only when
                // there is none.
                if (auto* deletion = GetStartupRegistry().GetService<CAnnualReportDeletion>())
                    deletion->DeleteAnnualReportDocument(CString());
                else
                    DeleteAnnualReportDocument(CString());
                // The removal clears the keep-a-copy flags: the unit lists and what they allow
                // follow at once, as the page still shows.
                ChangeControl(0, false);
            }
            if (report)
                report->LoadDocuments();
            LoadBrRrTemplates(true, true, true);
        } else if (report && report->GetDataDocument()) {
            // The order protects the user's work: the view goes first, then unsaved changes are
            // written, and only then is the document dropped and loaded again. Dropping it earlier
            // would lose those changes.
            CloseView(kAnnualReportViewIndex);
            if (report->IsDataFileModified())
                report->SaveIfModified();
            DropDataDocument(*report);
            report->LoadDocuments();
        }
    }

    // 3.
    StoreCompanyFieldsToReport(company);
    // Comes after any reload above, so that newly loaded documents also get the company's values.
    if (report)
        report->ApplyFieldValues();

    // 4.
    NotifySchedulesOfBasicData();
    GetPageViewTable().NotifyAllViews();
    // Set on each store, whether or not anything was edited, and before the frame title is
    // updated.
    data.SetModified(true);
    if (CMainFrame* frame = GetMainFrame())
        frame->OnUpdateFrameTitle(TRUE);
    return 0;
}

BOOL CForetagsUppgAR::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks on the page's own buttons end here with TRUE; all other commands go on to the base
    // class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_AR_CONTACT_NEW: NewContact(); return TRUE;
        case IDC_AR_CONTACT_CHANGE: ChangeContact(); return TRUE;
        case IDC_AR_CONTACT_DELETE: DeleteContact(); return TRUE;
        case IDC_AR_LOGO_CHOOSE: ChooseLogo(); return TRUE;
        case IDC_AR_LOGO_REMOVE: RemoveLogo(); return TRUE;
        case IDC_AR_TRANSFER: TransferFromBureau(); return TRUE;
        default: break;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// Returns -1 when there is no contact data or no current cell. The row is not compared with the
// length of the board list, so callers must do that before indexing.
int CForetagsUppgAR::CurrentContactRow()
{
    int row = -1, col = -1;
    if (!m_pContactData || !m_pContactData->GetCurrentCell(row, col))
        return -1;
    return row;
}

void CForetagsUppgAR::RedrawContacts()
{
    if (m_contactGrid.m_hWnd)
        m_contactGrid.Invalidate();
}

void CForetagsUppgAR::NewContact()
{
    CKHAppData* company = CompanyData();
    if (!company) {
        WarningBox(LoadResString(IDS_AR_CONTACT_NOT_CREATED));
        return;
    }
    // The new contact lives on the stack and joins the board only after OK, so Cancel leaves the
    // list as it was.
    CStyrelseKontakt person;
    CStyrelseKontaktDlg dialog(&company->board, this);
    dialog.SetRecord(&person);
    if (dialog.DoModal() == IDOK) {
        AddContact(company->board, person);
        m_bModified = true;
    }
    RedrawContacts();
}

void CForetagsUppgAR::ChangeContact()
{
    CKHAppData* company = CompanyData();
    const int row = CurrentContactRow();
    if (row < 0) {
        PMessageBoxInfo(LoadResString(IDS_AR_CONTACT_SELECT_FIRST), LoadResString(IDS_AR_OK));
        return;
    }
    if (!company || row >= static_cast<int>(company->board.size())) {
        WarningBox(LoadResString(IDS_AR_CONTACT_NOT_CHANGED));
        return;
    }
    CStyrelseKontaktDlg dialog(&company->board, this);
    // The dialog gets the board's own record, so nothing is copied back after OK. The list must
    // not grow or shrink while the dialog is open, or that pointer may become invalid.
    dialog.SetRecord(&company->board[static_cast<size_t>(row)]);
    if (dialog.DoModal() == IDOK)
        m_bModified = true;
    RedrawContacts();
}

void CForetagsUppgAR::DeleteContact()
{
    CKHAppData* company = CompanyData();
    const int row = CurrentContactRow();
    if (row < 0) {
        PMessageBoxInfo(LoadResString(IDS_AR_CONTACT_SELECT_FIRST), LoadResString(IDS_AR_OK));
        return;
    }
    CString first, last;
    if (company && row < static_cast<int>(company->board.size())) {
        first = company->board[static_cast<size_t>(row)].firstName;
        last = company->board[static_cast<size_t>(row)].lastName;
    }
    // Only answer 1 deletes; any other answer leaves the list and the modified flag alone.
    if (PMessageBoxQuestion(Format2(IDS_AR_CONTACT_DELETE_QUESTION, first, last), LoadResString(IDS_AR_YES_NO), 2, 2) !=
        1)
        return;
    if (!company || !RemoveContactAt(company->board, row))
        WarningBox(LoadResString(IDS_AR_CONTACT_NOT_DELETED));
    else
        m_bModified = true;
    RedrawContacts();
}

void CForetagsUppgAR::ReloadLogo()
{
    const CString path = GetLogoFilePath();
    // A missing or unreadable file clears the picture, so that an earlier logo does not stay on
    // screen.
    if (path.IsEmpty() || !m_logo.LoadFromFile(path))
        m_logo.Clear();
    if (m_logo.m_hWnd)
        m_logo.Invalidate();
}

// The company stores only the logo file's extension, in logoName, and GetLogoFilePath gives the
// full path. The chosen picture is first loaded as a test, then copied to that path, and logoName
// is changed only once the file is in place.
void CForetagsUppgAR::ChooseLogo()
{
    CKHAppData* company = CompanyData();
    if (!company)
        return;
    CString folder = company->dataFolder;
    // Adds a slash only where one is missing: "/data/x" and "/data/x/" both lead to
    // "/data/x/Bilder".
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += "/";
    folder += "Bilder";
    CPFileDialog chooser(TRUE, nullptr, nullptr, 0, LoadResString(IDS_AR_LOGO_FILTER), this, folder);
    chooser.SetTitle(LoadResString(IDS_AR_LOGO_TITLE));
    if (chooser.DoModal() != IDOK)
        return;
    const CString chosen = chooser.GetPathName();
    m_bModified = true;

    bool done = false;
    // A trial load into a separate control, so that a file which is not a readable picture cannot
    // replace the current logo.
    CPPictureCtrl probe;
    if (!probe.LoadFromFile(chosen)) {
        WarningBox(Format1(IDS_AR_LOGO_UNREADABLE, chosen));
    } else {
        const CString extension = Extension(chosen);
        const CString keep = company->logoName;
        // logoName is swapped for a moment so that GetLogoFilePath gives the path for the new
        // extension, then put back. Until the copy has succeeded the company still refers to its
        // old logo.
        company->logoName = extension.IsEmpty() ? CString(".") : extension;
        const CString target = GetLogoFilePath();
        company->logoName = keep;
        // The user may pick the logo file already in use. That counts as copied, since a file need
        // not be copied onto itself.
        bool same = chosen.CompareNoCase(target) == 0;
        bool copied = same;
        if (!same) {
            // Through a temporary file beside the target, so that a failed copy leaves the old
            // logo as it was.
            const CString temporary = target + ".tmp";
            // The false lets CopyFile overwrite a temporary file left from before, and the move
            // runs only if the copy succeeded.
            copied = CopyFile(chosen, temporary, false) && MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING);
            if (!copied) {
                DeleteFile(temporary);
                WarningBox(Format2(IDS_AR_LOGO_COPY_FAILED, chosen, target));
            }
        }
        if (copied) {
            InfoBox(Format1(IDS_AR_LOGO_READ, FileName(chosen)));
            company->logoName = extension;
            done = true;
        }
    }
    // After a failure the old name is kept only while its file exists; otherwise it is emptied, so
    // the company does not refer to a missing logo.
    if (!done && !company->logoName.IsEmpty() && !std::filesystem::exists(std::string(GetLogoFilePath().GetString())))
        company->logoName.Empty();
    ReloadLogo();
}

void CForetagsUppgAR::RemoveLogo()
{
    CKHAppData* company = CompanyData();
    if (!company || company->logoName.IsEmpty())
        return;
    if (PMessageBoxQuestion(LoadResString(IDS_AR_LOGO_REMOVE_QUESTION), LoadResString(IDS_AR_LOGO_REMOVE_BUTTONS), 2, 2) != 1)
        return;
    // The file goes first, because its path depends on logoName. If it cannot be deleted the name
    // stays, and data and disk still agree.
    if (!DeleteFile(GetLogoFilePath())) {
        WarningBox(LoadResString(IDS_AR_LOGO_NOT_REMOVED));
        return;
    }
    company->logoName.Empty();
    m_logo.Clear();
    if (m_logo.m_hWnd)
        m_logo.Invalidate();
    m_bModified = true;
}

void CForetagsUppgAR::TransferFromBureau()
{
    CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return;
    CKHAppData& company = app->m_activeData;
    if (company.bureauVersion == "5.10") {
        WarningBox(LoadResString(IDS_AR_TRANSFER_OLD_VERSION));
        return;
    }
    // The bureau product is reached through its status link; without one the answer is empty.
    WarningBox(Format1(IDS_AR_TRANSFER_FAILED, company.productName));
}

void RegisterForetagsUppgARPage()
{
    // Registers a factory, so no page exists until the factory is called. Each call creates a new
    // page, which passes to the caller.
    GetStartupRegistry().RegisterPageDialog(kForetagsUppgARPageId,
                                            [] { return static_cast<CDialog*>(new CForetagsUppgAR); });
}
