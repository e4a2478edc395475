/*
 * Shows and edits the company and closing data of the open closing, and renames the folders that
 * carry the organisation number and the closing's name. LoadCopies fills members that are bound to
 * the controls, and StoreCopy writes a changed one back to the shared data at once. The checks of
 * a text field wait in m_pendingEdits until the edit is finished; OnControlChanged(int) then runs
 * the control's rule, and PutBack restores a refused value from the m_saved members.
 * ValidateAndStore derives the period ends, the company file and the schedule numbering from the
 * stored data.
 */
#include "company/ForetagsUppg.h"

#include "app/AppSettings.h"
#include "app/AppRuntime.h"
#include "app/ProgramSession.h"
#include "system/AppSupport.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "company/CompanyPeriod.h"
#include "data/BokfData.h"
#include "data/OpenClosing.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "pages/accounts/TransDialogView.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/MallDialogView.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/PaintDC.h"
#include "platform/os/FileSystem.h"
#include "report/RepVisitorCheckField.h"
#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/ClosingSchedules.h"
#include "sie/AccountingProgramDlg.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <sys/stat.h>

namespace {

// Message and display texts.
constexpr UINT IDS_FU_TRANS_OPEN = 31501;
constexpr UINT IDS_FU_ORGNO_EMPTY = 31502;
constexpr UINT IDS_FU_ORGNO_CHARS = 31503;
constexpr UINT IDS_FU_ORGNO_TAKEN = 31504;
constexpr UINT IDS_FU_ORGNO_MOVE_FAILED = 31505;
constexpr UINT IDS_FU_NAME_CHARS = 31506;
constexpr UINT IDS_FU_NAME_TAKEN = 31507;
constexpr UINT IDS_FU_NAME_MOVE_FAILED = 31508;
constexpr UINT IDS_FU_SERIES_EQUAL = 31509;
constexpr UINT IDS_FU_SERIES_EMPTY = 31510;
constexpr UINT IDS_FU_SERIES_USED = 31511;
constexpr UINT IDS_FU_START_EMPTY = 31512;
constexpr UINT IDS_FU_MONTHS_MISSING = 31513;
constexpr UINT IDS_FU_PREVMONTHS_MISSING = 31514;
constexpr UINT IDS_FU_START_REQUIRED = 31515;
constexpr UINT IDS_FU_VOUCHER_COUNT = 31516;
constexpr UINT IDS_FU_LAST_VOUCHERS = 31517;
constexpr UINT IDS_FU_ANNUAL = 31518;
constexpr UINT IDS_FU_INTERIM = 31519;
constexpr UINT IDS_FU_CHART_BAS9596 = 31520;
constexpr UINT IDS_FU_CHART_NE2013 = 31521;
constexpr UINT IDS_FU_CHART_BAS2013 = 31522;
constexpr UINT IDS_BAD_NUMBER = 59505;

// Edit flags: text and integer, editable or read-only.
constexpr WORD kText = 0x0401;
constexpr WORD kInteger = 0x0402;
constexpr WORD kReadOnlyText = 0x0801;
constexpr WORD kReadOnlyInteger = 0x0802;
// The organisation number takes the characters of its written forms (digits, one "-" or "+")
// and no more than its longest form, eight digits, the separator and four digits.
constexpr WORD kOrgNumber = 0x0410;
constexpr int kOrgNumberLength = 13;

// Limits both the edit fields and what StoreCopy puts into the closing.
constexpr int kSuffixLength = 10;
// The mode bits of the closing-transactions page while a transaction is new or being changed.
constexpr int kTransChangingBits = 0x1E;

// The dot is among them, so a closing cannot be named "2024.1", and neither "." nor ".." can reach
// the path building.
const char* const kFolderNameChars = "/\\:*?\"<>|.";

// Pairs of radio button and stored value, ended by -1. The values are those kept in the closing,
// so an existing number must keep its meaning.
const int kIncomePairs[] = {IDC_FU_IS_NATURE, 0, IDC_FU_IS_FUNCTION, 1, IDC_FU_IS_ABRIDGED, 2, -1, -1};
const int kBalancePairs[] = {IDC_FU_BS_FULL, BALANCESHEET_FULL, IDC_FU_BS_ABRIDGED, BALANCESHEET_ABRIDGED, -1, -1};
const int kProductPairs[] = {IDC_FU_PELLOR, 1, IDC_FU_MORVEL, 2, IDC_FU_QUISTRA, 3, IDC_FU_SIEFILE, 0, -1, -1};
// The position here is also the index in m_dimensions and in the closing's m_CompanyOption; option
// 4, the main-schedule numbering, is handled apart.
const int kDimensionIds[4] = {IDC_FU_RESULTUNITS, IDC_FU_PROJECTS, IDC_FU_EMPLOYEES, IDC_FU_SUBACCOUNTS};
constexpr int kQuistra = 3;

// The series checks change the data, which tells every view, which may come back here.
bool g_seriesGuard = false;

CKHAppData* CompanyData()
{
    // Null without a program session, so callers test the result before they read or store company
    // fields.
    CProgramSession* app = GetProgramSession();
    return app ? &app->m_activeData : nullptr;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

CString NoTrailingSeparator(CString folder)
{
    // The length test keeps a lone "/" from becoming an empty path.
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

bool EndsWithSeparator(const CString& folder) { return !folder.IsEmpty() && folder.Right(1) == "/"; }

CString ParentFolder(const CString& folder)
{
    // "/data/556/" gives "/data". For "/556" the result is empty, and the "/" that the caller adds
    // then leads back to the root.
    const CString f = NoTrailingSeparator(folder);
    const int slash = f.ReverseFind('/');
    return slash > 0 ? f.Left(slash) : CString();
}

bool IsLayoutId(int id)
{
    return id == IDC_FU_IS_NATURE || id == IDC_FU_IS_FUNCTION || id == IDC_FU_IS_ABRIDGED || id == IDC_FU_BS_FULL ||
           id == IDC_FU_BS_ABRIDGED;
}

bool IsSeriesId(int id)
{
    return id == IDC_FU_SERIES || id == IDC_FU_UNBOOKED_SERIES || id == IDC_FU_SERIES_START ||
           id == IDC_FU_UNBOOKED_START;
}

// Case is ignored: "a" and "A" are one series.
bool SameSeries(const CString& a, const CString& b) { return CompareNoCaseSv(a, b) == 0; }

void Warn(UINT id) { PMessageBoxWarning(LoadResString(id), "OK", 1, -1); }

// Below 1, an empty count included.
bool BelowOne(const CInt& value) { return !value.HasValue() || value.GetValue() < 1; }

bool PathExists(const CString& path)
{
    // True for a file as well as for a folder, since either would stand in the way of a new folder
    // name.
    struct stat info {};
    return !path.IsEmpty() && ::stat(path, &info) == 0;
}

CView* OpenView(int index) { return GetPageViewTable().GetView(index); }

} // namespace

// ---- Paths ----------------------------------------------------------------------------------------

CString FitPathToWidth(const CString& path, int width, const std::function<int(const CString&)>& measure)
{
    // Shortens a path in the middle and keeps its last two parts. With room for 20 characters
    // "/srv/data/556/2024/a.si" gets the tail ".../2024/a.si" (13); "/" and "srv/" still fit (18),
    // "data/" would make 23, and the result is "/srv/.../2024/a.si".
    if (path.IsEmpty() || !measure || measure(path) <= width)
        return path;
    auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    auto lastSeparator = [&](const CString& text) {
        for (int i = text.GetLength() - 1; i >= 0; --i)
            if (isSeparator(text[i]))
                return i;
        return -1;
    };
    CString rest = path;
    // A trailing separator is dropped first, so that the last part is a name and not an empty
    // string.
    if (isSeparator(rest[rest.GetLength() - 1]))
        rest = rest.Left(rest.GetLength() - 1);
    const int last = lastSeparator(rest);
    // A path without a separator has nothing to leave out and is returned whole, even when it is
    // too wide.
    if (last < 0)
        return path;
    CString tail = rest.Mid(last);
    rest = rest.Left(last);
    const int second = lastSeparator(rest);
    tail = "..." + (second >= 0 ? rest.Mid(second) : CString()) + tail;

    // The leading parts, each with the separator that follows it, as long as they fit.
    CString head;
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (!isSeparator(path[i]))
            continue;
        // Each piece runs from the previous separator to the next one, that one included, so the
        // head ends in a separator. The first piece of an absolute path is just "/".
        const CString piece = path.Mid(start, i - start + 1);
        if (measure(head + piece + tail) > width)
            break;
        head += piece;
        start = i + 1;
    }
    // If not even the first piece fits, the tail stands alone; it is not cut further and may
    // itself be wider than asked.
    return head + tail;
}

CString FitPathToControl(const CString& path, CWnd* control)
{
    // Without a window there is no width or font to measure with, and the path is returned whole.
    if (path.IsEmpty() || !control || !control->GetSafeHwnd())
        return path;
    CRect rect;
    control->GetWindowRect(&rect);
    CClientDC dc(control);
    // The text must be measured in the control's own font; a new device context starts with
    // another one, and the widths would be wrong.
    CFont* old = dc.SelectObject(control->GetFont());
    CString fitted = FitPathToWidth(path, rect.Width(), [&dc](const CString& text) {
        return static_cast<int>(dc.GetTextExtent(text).cx);
    });
    // The earlier font goes back before the device context ends, so the control's font is not left
    // selected in it.
    dc.SelectObject(old);
    return fitted;
}

// ---- Report fields ------------------------------------------------------------------------------

const std::vector<const char*>& ReportFieldsOfControl(int controlId)
{
    // The lists are static because references to them are returned.
    static const std::vector<const char*> none;
    static const std::vector<const char*> orgNo = {"Orgnr"};
    static const std::vector<const char*> company = {"Företagsnamn"};
    static const std::vector<const char*> customer = {"Kundnr"};
    // One list serves all four dates, since a new start day also rewrites the other three in
    // OnStartChanged.
    static const std::vector<const char*> fiscalYear = {
        "Räkenskapsår", "Räkår",    "RäkårLångt", "Räkenskapsår start", "Räkenskapsår slut", "AktÅrRR",
        "MAktÅrRR",     "AktÅrBR",  "FgRäkår",    "FgRäkårLångt",       "FgÅrRR",            "FFgÅrRR",
        "FFFgÅrRR",     "FFFFgÅrRR", "MFgÅrRR",   "FgÅrBR",             "FFgÅrBR",           "FFFgÅrBR",
        "FFgRäkår",     "FFFgRäkår", "FFFFgRäkår"};
    switch (controlId) {
    case IDC_FU_ORGNO: return orgNo;
    case IDC_FU_START:
    case IDC_FU_END:
    case IDC_FU_PREVSTART:
    case IDC_FU_PREVEND: return fiscalYear;
    case IDC_FU_CLOSINGNAME:
    case IDC_FU_COMPANY:
    case IDC_FU_REPORTNAME: return company;
    case IDC_FU_CUSTOMER: return customer;
    default: return none;
    }
}

void RefreshReportFieldsOfControl(int controlId)
{
    // Done documents that print one of the control's fields turn back to "changed".
    const std::vector<const char*>& names = ReportFieldsOfControl(controlId);
    if (names.empty())
        return;
    RefreshReportField(std::vector<CString>(names.begin(), names.end()));
}

// ---- Vouchers ------------------------------------------------------------------------------------

CString BuildLastVoucherNumbersText()
{
    CTransHanterare& store = GetVoucherStore();
    // The loop below relies on the vouchers of a series standing together with the highest number
    // last. For A 1, A 2, B 1 it lists "A 2, B 1".
    store.SortIndex(false);
    auto text = [](const CTrans& trans) { return trans.m_Series + " " + trans.m_Number.GetText(); };
    CString list;
    auto append = [&list](const CString& item) {
        if (!list.IsEmpty())
            list += ", ";
        list += item;
    };
    const CTrans* previous = nullptr;
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransaction(i);
        if (!trans)
            continue;
        // A change of series means that the previous voucher was the last of its own.
        if (previous && !SameSeries(previous->m_Series, trans->m_Series))
            append(text(*previous));
        previous = trans;
    }
    // The final series has no voucher after it to trigger the append, so it is added here; with no
    // vouchers the list stays empty.
    if (previous)
        append(text(*previous));
    return LoadResString(IDS_FU_LAST_VOUCHERS) + list;
}

// ---- The page ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CForetagsUppg, CArdenoBaseDialog)

BEGIN_MESSAGE_MAP(CForetagsUppg, CArdenoBaseDialog)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingDataChanged)
END_MESSAGE_MAP()

CForetagsUppg::CForetagsUppg(CWnd* parent) : CArdenoBaseDialog(IDD_FORETAGSUPPG, parent)
{
    m_nResourceId = IDD_FORETAGSUPPG;
    CBokfData& data = GetBokfData();
    // The saved values describe what is on disk and in the company data before the user edits;
    // later checks compare with them and PutBack returns to them.
    m_savedClosingName = data.GetClosingName();
    if (const CKHAppData* company = CompanyData()) {
        m_savedCompanyName = company->companyName;
        m_savedOrgNoText = company->orgNumber;
        m_savedOrgNo.ParseText(company->orgNumber, true);
    }
    m_savedMainNumbered = data.GetMainSchedulesNumbered();
    m_documents.CollectDocuments();
}

CForetagsUppg::~CForetagsUppg() = default;

bool CForetagsUppg::IsStandalone() const
{
    const CProgramSession* app = GetProgramSession();
    // A missing session counts as standalone.
    return !app || app->m_standalone;
}

CString CForetagsUppg::CompanyFolder() const
{
    const CAppSupport* app = GetAppSupport();
    // Returned without a trailing separator, because callers add "/" and a name themselves; empty
    // without the application object.
    return app ? NoTrailingSeparator(app->dataFolder) : CString();
}

bool CForetagsUppg::MoveFolder(const CString& from, const CString& to) { return ::MoveFile(from, to); }

void CForetagsUppg::LoadCopies()
{
    // Copies from the shared data to the members only. OnInitDialog calls it before it connects
    // the controls. Without a session the company fields are left alone, while the closing's are
    // still read.
    const CBokfData& data = GetBokfData();
    if (const CKHAppData* company = CompanyData()) {
        m_customer = company->customerNumber;
        m_orgNo = company->orgNumber;
        m_company = company->companyName;
        m_reportName = company->displayName;
    }
    m_closingName = data.GetClosingName();
    m_start = data.m_FiscalYearStart;
    m_end = data.m_FiscalYearEnd;
    m_prevStart = data.m_PrevYearStart;
    m_prevEnd = data.m_PrevYearEnd;
    // A first fiscal year has no previous year: its fields are empty, not a date in error.
    for (CDDate* date : {&m_start, &m_end, &m_prevStart, &m_prevEnd})
        if (!date->HoldsValue())
            date->SetBlank();
    m_suffix = data.m_IncomeHeadingCurrent;
    m_prevSuffix = data.m_IncomeHeadingPrevious;
    m_incomeForm = data.m_IncomeStatementForm;
    m_balanceKind = data.m_ClosingOption2;
    m_product = data.m_BookkeepingProduct;
    m_series = data.m_BookedSeries;
    m_seriesStart = data.m_BookedSeriesStart;
    m_unbookedSeries = data.m_UnbookedSeries;
    m_unbookedStart = data.m_UnbookedSeriesStart;
    // Options 0 to 3 are the dimension switches; option 4 follows on its own.
    for (size_t i = 0; i < m_dimensions.size(); ++i)
        m_dimensions[i] = data.m_CompanyOption[i];
    m_mainNumbered = data.m_CompanyOption[4];
}

void CForetagsUppg::StoreCopy(int id)
{
    // Writes the one member that belongs to the control. The buttons of a radio group share a
    // member, so any id of the group stores the same value.
    CBokfData& data = GetBokfData();
    CKHAppData* company = CompanyData();
    switch (id) {
    case IDC_FU_CUSTOMER: if (company) company->customerNumber = m_customer; break;
    case IDC_FU_ORGNO: if (company) company->orgNumber = m_orgNo; break;
    case IDC_FU_COMPANY:
        if (company)
            company->companyName = m_company;
        // The closing's own copy of the name heads the frame title and the schedules' pages.
        data.m_CompanyName = m_company;
        break;
    case IDC_FU_REPORTNAME: if (company) company->displayName = m_reportName; break;
    case IDC_FU_CLOSINGNAME: data.SetClosingName(m_closingName); break;
    case IDC_FU_START: data.m_FiscalYearStart = m_start; break;
    case IDC_FU_END: data.m_FiscalYearEnd = m_end; break;
    case IDC_FU_PREVSTART: data.m_PrevYearStart = m_prevStart; break;
    case IDC_FU_PREVEND: data.m_PrevYearEnd = m_prevEnd; break;
    // Cut here too, so that the stored text keeps to the limit whatever the member holds.
    case IDC_FU_SUFFIX: data.m_IncomeHeadingCurrent = m_suffix.Left(kSuffixLength); break;
    case IDC_FU_PREVSUFFIX: data.m_IncomeHeadingPrevious = m_prevSuffix.Left(kSuffixLength); break;
    case IDC_FU_IS_NATURE:
    case IDC_FU_IS_FUNCTION:
    case IDC_FU_IS_ABRIDGED: data.m_IncomeStatementForm = m_incomeForm; break;
    case IDC_FU_BS_FULL:
    case IDC_FU_BS_ABRIDGED: data.m_ClosingOption2 = m_balanceKind; break;
    case IDC_FU_PELLOR:
    case IDC_FU_MORVEL:
    case IDC_FU_QUISTRA:
    case IDC_FU_SIEFILE: data.m_BookkeepingProduct = m_product; break;
    case IDC_FU_SERIES: data.m_BookedSeries = m_series; break;
    case IDC_FU_SERIES_START: data.m_BookedSeriesStart = m_seriesStart; break;
    case IDC_FU_UNBOOKED_SERIES: data.m_UnbookedSeries = m_unbookedSeries; break;
    case IDC_FU_UNBOOKED_START: data.m_UnbookedSeriesStart = m_unbookedStart; break;
    case IDC_FU_MAINNUMBERED: data.m_CompanyOption[4] = m_mainNumbered; break;
    // The dimension switches are found by position; an id that belongs to no member changes
    // nothing.
    default:
        for (size_t i = 0; i < m_dimensions.size(); ++i)
            if (id == kDimensionIds[i])
                data.m_CompanyOption[i] = m_dimensions[i];
        break;
    }
}

void CForetagsUppg::PutBack(int id)
{
    // Only these fields can be refused, so only they have a saved value; any other id is left as
    // it is.
    switch (id) {
    case IDC_FU_ORGNO: m_orgNo = m_savedOrgNoText; break;
    case IDC_FU_CLOSINGNAME: m_closingName = m_savedClosingName; break;
    case IDC_FU_SERIES: m_series = m_savedSeries; break;
    case IDC_FU_UNBOOKED_SERIES: m_unbookedSeries = m_savedUnbookedSeries; break;
    case IDC_FU_SERIES_START: m_seriesStart = m_savedSeriesStart; break;
    case IDC_FU_UNBOOKED_START: m_unbookedStart = m_savedUnbookedStart; break;
    default: return;
    }
    // The refused text was already stored while the user typed, so restoring the member alone
    // would leave it in the shared data.
    StoreCopy(id);
}

BOOL CForetagsUppg::OnInitDialog()
{
    // While this is set OnControlChanged ignores change notices, so that filling the controls is
    // not taken for editing by the user.
    m_initialising = true;
    CBokfData& data = GetBokfData();
    // 1. The fiscal year as it stands is the confirmed pair until the page is left.
    data.SnapshotFiscalYear();
    CArdenoBaseDialog::OnInitDialog();
    // Must come before the controls are connected and before the layout rules below, which work on
    // the copies.
    LoadCopies();
    const bool standalone = IsStandalone();

    // 2. The company and the closing.
    SetDlgItemText(IDC_FU_COMPANYFORM, GetClosingCompanyFormName());
    // The customer number can be edited only when the program runs on its own.
    ConnectControl(&m_customer, IDC_FU_CUSTOMER, standalone ? kText : kReadOnlyText, -1, nullptr);
    ConnectControl(&m_orgNo, IDC_FU_ORGNO, kOrgNumber, kOrgNumberLength, nullptr);
    ConnectControl(&m_company, IDC_FU_COMPANY, kText, -1, nullptr);
    m_savedClosingName = data.GetClosingName();
    ConnectControl(&m_closingName, IDC_FU_CLOSINGNAME, kText, -1, nullptr);
    ConnectControl(&m_reportName, IDC_FU_REPORTNAME, kText, -1, nullptr);
    ConnectControl(&m_start, IDC_FU_START, kText, -1, nullptr);
    ConnectControl(&m_end, IDC_FU_END, kText, -1, nullptr);
    ConnectControl(&m_prevStart, IDC_FU_PREVSTART, kText, -1, nullptr);
    ConnectControl(&m_prevEnd, IDC_FU_PREVEND, kText, -1, nullptr);

    // 3. The chart and the column-heading suffixes.
    const int chart = data.m_ChartType;
    SetDlgItemText(IDC_FU_CHART, LoadResString(chart == 0 || chart == 1 ? IDS_FU_CHART_BAS9596
                                               : chart == 3             ? IDS_FU_CHART_NE2013
                                                                        : IDS_FU_CHART_BAS2013));
    ConnectControl(&m_suffix, IDC_FU_SUFFIX, kText, kSuffixLength, nullptr);
    ConnectControl(&m_prevSuffix, IDC_FU_PREVSUFFIX, kText, kSuffixLength, nullptr);

    // 4.-7. The statement layouts within the rule set, and the linked program.
    const bool k2 = data.m_Framework == FRAMEWORK_K2;
    const bool electronicK2 = k2 && data.m_ElectronicReport.GetValue() == 1;
    // K2 does not offer the layout by function (1), so a stored 1 falls back to 0.
    if (k2 && m_incomeForm.GetValue() == 1)
        m_incomeForm.SetValue(0);
    // With electronic filing under K2 the abridged layout (2) is ruled out as well, which leaves 0
    // as the only choice.
    if (electronicK2 && m_incomeForm.GetValue() == 2)
        m_incomeForm.SetValue(0);
    // The abridged balance sheet is offered under K2 only.
    if (!k2 && m_balanceKind.GetValue() == BALANCESHEET_ABRIDGED)
        m_balanceKind.SetValue(BALANCESHEET_FULL);
    // The corrected values go straight into the closing, before the radio groups are connected, so
    // the data and the buttons agree from the start.
    data.m_IncomeStatementForm = m_incomeForm;
    data.m_ClosingOption2 = m_balanceKind;
    ConnectRadioGroup(&m_incomeForm, kIncomePairs);
    EnableControl(IDC_FU_IS_FUNCTION, !k2);
    ConnectRadioGroup(&m_balanceKind, kBalancePairs);
    ConnectRadioGroup(&m_product, kProductPairs);
    if (standalone) {
        // A linked program can be chosen only where it is present on this computer.
        EnableControl(IDC_FU_MORVEL, CMorvelAPI::IsMorvelInstalled());
        EnableControl(IDC_FU_QUISTRA, CIntegrationQuistra::EnsureQuistraServer());
    } else {
        // The bureau product decides which program the closing is linked to.
        for (int id : {IDC_FU_PELLOR, IDC_FU_MORVEL, IDC_FU_QUISTRA, IDC_FU_SIEFILE})
            EnableControl(id, false);
    }
    if (k2) {
        if (CWnd* function = GetDlgItem(IDC_FU_IS_FUNCTION))
            if (CWnd* abridged = GetDlgItem(IDC_FU_IS_ABRIDGED)) {
                // The hidden button would leave a gap, so the abridged one takes its place. The
                // window rectangle is in screen coordinates and must be turned into the dialog's
                // before the move.
                CRect r;
                function->GetWindowRect(&r);
                ScreenToClient(&r);
                abridged->MoveWindow(&r);
                function->ShowWindow(SW_HIDE);
            }
    }
    // Showing a control enables it: the balance-sheet kinds are shown first.
    for (int id : {IDC_FU_BS_CAPTION, IDC_FU_BS_FULL, IDC_FU_BS_ABRIDGED})
        ShowControl(id, k2);
    EnableControl(IDC_FU_IS_ABRIDGED, !electronicK2);
    // Outside K2 these controls are hidden and are not touched again.
    if (k2)
        EnableControl(IDC_FU_BS_ABRIDGED, !electronicK2);

    // 8. The switches and the number series.
    ConnectControl(&m_mainNumbered, IDC_FU_MAINNUMBERED, 0, -1, nullptr);
    // The series and start numbers are saved once, when the page opens, and accepted changes do
    // not move them: a refused value goes back to the one the page opened with.
    m_savedSeries = m_series;
    ConnectControl(&m_series, IDC_FU_SERIES, kText, -1, nullptr);
    m_savedSeriesStart = m_seriesStart;
    ConnectControl(&m_seriesStart, IDC_FU_SERIES_START, kInteger, -1, nullptr);
    for (size_t i = 0; i < m_dimensions.size(); ++i)
        ConnectControl(&m_dimensions[i], kDimensionIds[i], 0, -1, nullptr);
    m_savedUnbookedSeries = m_unbookedSeries;
    ConnectControl(&m_unbookedSeries, IDC_FU_UNBOOKED_SERIES, kText, -1, nullptr);
    m_savedUnbookedStart = m_unbookedStart;
    ConnectControl(&m_unbookedStart, IDC_FU_UNBOOKED_START, kInteger, -1, nullptr);

    // 9. The kind of closing and the month counts of an interim report.
    const int kind = data.GetPeriodType();
    if (kind == PERIODTYPE_ANNUAL) {
        // An annual closing has no month counts: its period ends are taken from the fiscal year in
        // ValidateAndStore, so the fields are hidden.
        SetDlgItemText(IDC_FU_KIND, LoadResString(IDS_FU_ANNUAL));
        SetDlgItemText(IDC_FU_KIND2, "");
        for (int id : {IDC_FU_MONTHS_LABEL, IDC_FU_PREVMONTHS_LABEL, IDC_FU_MONTHS, IDC_FU_PREVMONTHS,
                       IDC_FU_MONTHS_UNIT, IDC_FU_KIND2})
            ShowControl(id, false);
    } else {
        SetDlgItemText(IDC_FU_KIND, LoadResString(IDS_FU_INTERIM));
        // Other kinds than annual and interim show the month fields read-only, and nothing is
        // counted for them.
        const bool editable = kind == PERIODTYPE_INTERIM;
        if (editable) {
            // The count runs from the first day of the fiscal year to the end of the interim
            // period: January to June gives 6. Dates that yield no count from 1 to 18 give 0.
            SetPeriodMonths(m_months, data.m_FiscalYearStart, data.m_PeriodEnd);
            SetPeriodMonths(m_prevMonths, data.m_PrevYearStart, data.m_PrevPeriodEnd);
        }
        const WORD flags = editable ? kInteger : kReadOnlyInteger;
        if (ConnectControl(&m_months, IDC_FU_MONTHS, flags, 2, &m_monthsEdit) && editable)
            new CPMScroll(&m_monthsEdit, true);
        if (ConnectControl(&m_prevMonths, IDC_FU_PREVMONTHS, flags, 2, &m_prevMonthsEdit) && editable)
            new CPMScroll(&m_prevMonthsEdit, true);
    }

    // 10. The import sources and the common rules.
    OnDataChangedNotice();
    // Cleared last, since the notice above still works on the controls.
    m_initialising = false;
    return TRUE;
}

bool CForetagsUppg::CanChangeControl(int id)
{
    // Nothing in this class clears the flag again: once the folder lock could not be taken back,
    // the page refuses every further change.
    if (m_lockLost)
        return false;
    // Comes before the checks of the single control, so a closing that may not be changed is
    // refused whatever the control is.
    if (!GetBokfData().ConfirmStartModify(m_lockKind != 0))
        return false;
    // These fields only display something.
    if (id == IDC_FU_CHART || id == IDC_FU_KIND || id == IDC_FU_KIND2)
        return false;
    if (IsSeriesId(id)) {
        auto* trans = dynamic_cast<CTransDialogView*>(OpenView(kTransViewIndex));
        // The mask covers bits 1 to 4: a state of 0x01 lets the change through, 0x04 stops it. A
        // new series would renumber the transactions while one of them is still being edited.
        if (trans && (trans->GetRecordState() & kTransChangingBits)) {
            Warn(IDS_FU_TRANS_OPEN);
            return false;
        }
    }
    // The annual report is built again from the new values when it is next opened.
    if (CView* report = OpenView(kAnnualReportViewIndex); report && report->m_hWnd)
        CloseParentMDIChild(report);
    return true;
}

LRESULT CForetagsUppg::OnQueryChange(WPARAM wParam, LPARAM)
{
    // A non-zero answer lets the change go on.
    return CanChangeControl(LOWORD(wParam)) ? 1 : 0;
}

bool CForetagsUppg::IsEditId(int id) const
{
    // The window class decides, so a new text field needs no entry in a list here.
    CWnd* item = GetDlgItem(id);
    return item && IsWindowOfClass(item, "Edit");
}

LRESULT CForetagsUppg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, because StoreCopy below reads the member bound to the control.
    CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    const int id = LOWORD(wParam);
    if (m_initialising || id == 0)
        return 0;
    // An edit's text is acted on when the edit is finished, not at every key.
    if (IsEditId(id)) {
        // The data follows every key, but checks that show messages or move folders must wait for
        // the finished text.
        StoreCopy(id);
        // Many keys in one field leave a single entry, so its rule runs once.
        m_pendingEdits.insert(id);
        return 0;
    }
    // Radio buttons and check boxes have their final value at once, so the rule runs directly.
    StoreCopy(id);
    OnControlChanged(id);
    return 0;
}

LRESULT CForetagsUppg::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    const LRESULT answer = CArdenoBaseDialog::OnEditDone(wParam, lParam);
    const int id = LOWORD(wParam);
    // The base has ended the change by now; an edit is pending only after the user changed
    // it, so the report fields it feeds are refreshed as for any user change.
    if (m_pendingEdits.erase(id) != 0) {
        valueChangePending = true;
        OnControlChanged(id);
    }
    return answer;
}

void CForetagsUppg::FlushPendingEdits()
{
    // Used before the page is left or confirmed, when the last field may not yet have reported its
    // end.
    while (!m_pendingEdits.empty()) {
        const int id = *m_pendingEdits.begin();
        // The id is taken out before its rule runs. A rule can show a message, which may end the
        // edit and lead to OnEditDone; the same change is then not handled twice.
        m_pendingEdits.erase(m_pendingEdits.begin());
        valueChangePending = true;
        OnControlChanged(id);
    }
}

void CForetagsUppg::ReopenLock()
{
    // Takes back the lock that was released for a folder move. On failure CanChangeControl blocks
    // the page, since the folder is no longer held by this program.
    CBokfData& data = GetBokfData();
    if (!data.LockDataFolder())
        m_lockLost = true;
}

void CForetagsUppg::OnOrgNoChanged()
{
    const CString number = Trimmed(m_orgNo);
    // When the program does not run on its own, the number is only text: no folder is moved, and
    // just an emptied number is refused.
    if (!IsStandalone()) {
        if (number.IsEmpty() && !m_savedOrgNoText.IsEmpty()) {
            PutBack(IDC_FU_ORGNO);
            Warn(IDS_FU_ORGNO_EMPTY);
        } else {
            m_savedOrgNoText = number;
            m_savedOrgNo.ParseText(number, true);
        }
        return;
    }
    CPOrgNo typed;
    // Another written form of the same valid number is no change, so it causes no folder move.
    // Texts that are not valid numbers are compared as they stand.
    const bool typedValid = typed.ParseText(number, false) && typed.IsValid();
    if (number == m_savedOrgNoText || (typedValid && m_savedOrgNo.IsValid() && !OrgNoTextDiffers(typed, m_savedOrgNo)))
        return;
    if (number.IsEmpty()) {
        // The field is restored before the message appears, so the refused text is not what stands
        // in the data while the box is open.
        PutBack(IDC_FU_ORGNO);
        Warn(IDS_FU_ORGNO_EMPTY);
        return;
    }
    // The number becomes a folder name.
    if (number.FindOneOf(kFolderNameChars) >= 0) {
        PutBack(IDC_FU_ORGNO);
        Warn(IDS_FU_ORGNO_CHARS);
        return;
    }
    const CString oldFolder = CompanyFolder();
    const CString newFolder = ParentFolder(oldFolder) + "/" + number;
    // An existing folder belongs to another company with that number, or is a file in the way;
    // nothing is moved onto it.
    if (PathExists(newFolder)) {
        PutBack(IDC_FU_ORGNO);
        Warn(IDS_FU_ORGNO_TAKEN);
        return;
    }
    CBokfData& data = GetBokfData();
    // The program's own lock lies on the folder that is about to be moved, so it is released
    // first.
    data.UnlockDataFolder();
    if (!oldFolder.IsEmpty() && MoveFolder(oldFolder, newFolder)) {
        CAppSupport* app = GetAppSupport();
        // The data folder keeps its way of ending: with a separator if it had one, without if not.
        if (app)
            app->dataFolder = EndsWithSeparator(app->dataFolder) ? newFolder + "/" : newFolder;
        // The closing lies inside the moved folder, so its path must follow: "/data/556/2024/"
        // becomes "/data/557/2024/". A stale path would send later file access to a folder that is
        // gone.
        data.SetClosingFolder(newFolder + "/" + data.GetClosingName() + "/");
        m_orgNo = number;
        // Stored again because the data still holds the number as typed, with any blanks around
        // it.
        StoreCopy(IDC_FU_ORGNO);
        m_savedOrgNoText = number;
        m_savedOrgNo.ParseText(number, true);
    } else {
        PutBack(IDC_FU_ORGNO);
        Warn(IDS_FU_ORGNO_MOVE_FAILED);
    }
    // Runs after success and failure alike, since the lock was released before the move was tried.
    ReopenLock();
}

void CForetagsUppg::OnClosingNameChanged()
{
    // The name is the folder's: blanks around it would part the two when the page trims it.
    const CString name = Trimmed(m_closingName);
    // Case is ignored, so "Bokslut" typed as "BOKSLUT" is put back and not renamed.
    if (CompareNoCaseSv(name, m_savedClosingName) == 0) {
        // The folder keeps its name, so the closing's name stays the folder's.
        PutBack(IDC_FU_CLOSINGNAME);
        return;
    }
    if (name.FindOneOf(kFolderNameChars) >= 0) {
        PutBack(IDC_FU_CLOSINGNAME);
        Warn(IDS_FU_NAME_CHARS);
        return;
    }
    const CString company = CompanyFolder();
    const CString newPath = company + "/" + name;
    // An empty name would make the new path the company folder itself; it gets the same message as
    // a name in use.
    if (name.IsEmpty() || PathExists(newPath)) {
        PutBack(IDC_FU_CLOSINGNAME);
        Warn(IDS_FU_NAME_TAKEN);
        return;
    }
    CBokfData& data = GetBokfData();
    data.UnlockDataFolder();
    // The old path is built from the saved name, which must therefore be the folder's real one. It
    // is replaced only after a move that succeeded.
    if (MoveFolder(company + "/" + m_savedClosingName, newPath)) {
        data.SetClosingFolder(newPath + "/");
        m_closingName = name;
        StoreCopy(IDC_FU_CLOSINGNAME);
        m_savedClosingName = name;
    } else {
        PutBack(IDC_FU_CLOSINGNAME);
        Warn(IDS_FU_NAME_MOVE_FAILED);
    }
    ReopenLock();
}

void CForetagsUppg::OnSeriesChanged(int id)
{
    // NotifyAllViews at the end can lead back here; without this test the checks would run inside
    // themselves.
    if (g_seriesGuard)
        return;
    // Held to the end of the method, so it also covers the renumbering and the notice.
    CFlagSaver guard(g_seriesGuard, true);
    switch (id) {
    case IDC_FU_SERIES:
        if (SameSeries(m_series, m_unbookedSeries)) {
            PutBack(IDC_FU_SERIES);
            WarningBox(LoadResString(IDS_FU_SERIES_EQUAL));
        }
        // Tested after the comparison above and on a value that may already be restored, so one
        // wrong entry normally gives one message.
        if (m_series.IsEmpty()) {
            PutBack(IDC_FU_SERIES);
            WarningBox(LoadResString(IDS_FU_SERIES_EMPTY));
        }
        break;
    case IDC_FU_UNBOOKED_SERIES:
        if (SameSeries(m_unbookedSeries, m_series)) {
            PutBack(IDC_FU_UNBOOKED_SERIES);
            WarningBox(LoadResString(IDS_FU_SERIES_EQUAL));
        }
        if (m_unbookedSeries.IsEmpty()) {
            PutBack(IDC_FU_UNBOOKED_SERIES);
            WarningBox(LoadResString(IDS_FU_SERIES_EMPTY));
        }
        // The series the page opened with stays allowed: it is what the closing has used.
        if (!SameSeries(m_unbookedSeries, m_savedUnbookedSeries) &&
            GetVoucherStore().GetLastNumberInSeries(m_unbookedSeries) >= 0) {
            // A last number of 0 or more means that the series already holds vouchers, and
            // unbooked transactions must not be mixed with them.
            PutBack(IDC_FU_UNBOOKED_SERIES);
            WarningBox(LoadResString(IDS_FU_SERIES_USED));
        }
        break;
    case IDC_FU_SERIES_START:
        // Only a missing number is refused here; a booked start of 0 is caught in OnPageOK and
        // ValidateAndStore.
        if (!m_seriesStart.HasValue()) {
            PutBack(IDC_FU_SERIES_START);
            WarningBox(LoadResString(IDS_FU_START_EMPTY));
        }
        break;
    case IDC_FU_UNBOOKED_START:
        if (!m_unbookedStart.HasValue()) {
            PutBack(IDC_FU_UNBOOKED_START);
            WarningBox(LoadResString(IDS_FU_START_EMPTY));
        }
        break;
    default: break;
    }
    // Done after a refused value too, so the transaction numbers and the views match the data as
    // it now stands.
    GetClosingTransStore().Renumber();
    GetPageViewTable().NotifyAllViews();
}

void CForetagsUppg::OnStartChanged()
{
    // A missing or unfinished start day leaves the other dates as they are.
    if (!m_start.IsSet())
        return;
    const CPDate start = m_start;
    const CPDate next = start.AddPeriod(1, 12);
    // A start of 2024-01-01 gives the end 2024-12-31 and the previous year 2023-01-01 to
    // 2023-12-31. If the day a year on is not valid, the end keeps its value.
    if (next.IsValid())
        m_end = next - 1;
    m_prevStart = start.AddPeriod(0, 12);
    m_prevEnd = start - 1;
    // The user edited only the start day, so the computed dates must be stored here.
    for (int id : {IDC_FU_END, IDC_FU_PREVSTART, IDC_FU_PREVEND})
        StoreCopy(id);
}

void CForetagsUppg::ApplyCommonRules()
{
    CBokfData& data = GetBokfData();
    const bool unbooked = data.GetUnbookedNumbering() != 0;
    // The unbooked series matters only while unbooked transactions have numbers of their own.
    EnableControl(IDC_FU_UNBOOKED_SERIES, unbooked);
    EnableControl(IDC_FU_UNBOOKED_START, unbooked);
    const bool quistra = data.m_BookkeepingProduct.GetValue() == kQuistra;
    EnableControl(IDC_FU_EMPLOYEES, quistra);
    // The employee dimension belongs to one linked program. When another is chosen the switch is
    // cleared in the data too, or it would stay on behind a disabled box.
    if (!quistra && data.m_CompanyOption[2].GetValue() != 0) {
        m_dimensions[2].SetValue(0);
        StoreCopy(IDC_FU_EMPLOYEES);
    }
    m_validation.ClearMarks();
}

void CForetagsUppg::OnControlChanged(int id)
{
    // Runs the rule of one finished change. Id 0 stands for no control: it matches no case, and
    // only the common rules are applied.
    switch (id) {
    case IDC_FU_ORGNO: OnOrgNoChanged(); break;
    case IDC_FU_CLOSINGNAME: OnClosingNameChanged(); break;
    case IDC_FU_START: OnStartChanged(); break;
    default:
        if (IsSeriesId(id))
            OnSeriesChanged(id);
        else if (IsLayoutId(id)) {
            // The navigator's pages depend on the statement layout. The template window shows the
            // old layout and is closed, so it is built anew when next opened.
            RebuildNavigator();
            if (CView* templates = OpenView(kTemplatesViewIndex); templates && templates->m_hWnd)
                CloseParentMDIChild(templates);
        }
        break;
    }
    // The rules above show messages and notify other views; the page's window may be gone when
    // they return.
    if (!m_hWnd)
        return;
    ApplyCommonRules();
    // Set only for a change made by the user. It is cleared after use, so a later notice does not
    // refresh the same fields again.
    if (id != 0 && valueChangePending) {
        RefreshReportFieldsOfControl(id);
        valueChangePending = false;
    }
}

void CForetagsUppg::OnPageOK()
{
    // Comes first, so the checks below see the last field after its own rule has run.
    FlushPendingEdits();
    if (GetBokfData().GetPeriodType() == PERIODTYPE_INTERIM) {
        // Stops at the first error, with a message and the focus in the field, whereas
        // ValidateAndStore marks them all.
        if (BelowOne(m_months)) {
            Warn(IDS_FU_MONTHS_MISSING);
            GotoDlgCtrl(GetDlgItem(IDC_FU_MONTHS));
            return;
        }
        // An empty count is accepted here, since a first fiscal year has no previous period; 0 is
        // not.
        if (m_prevMonths.HasValue() && m_prevMonths.GetValue() < 1) {
            Warn(IDS_FU_PREVMONTHS_MISSING);
            GotoDlgCtrl(GetDlgItem(IDC_FU_PREVMONTHS));
            return;
        }
    }
    if (!m_seriesStart.HasValue() || m_seriesStart.GetValue() == 0) {
        Warn(IDS_BAD_NUMBER);
        GotoDlgCtrl(GetDlgItem(IDC_FU_SERIES_START));
        return;
    }
    m_closingName = Trimmed(m_closingName);
    StoreCopy(IDC_FU_CLOSINGNAME);
    CloseDialog(IDOK);
}

int CForetagsUppg::ValidateAndStore()
{
    // Marks errors but does not stop for them: the data is stored and the answer is 0 either way.
    // What must keep the user on the page is checked in OnPageOK.
    FlushPendingEdits();
    CBokfData& data = GetBokfData();
    // 1. The month counts and the start number.
    m_validation.ClearMarks();
    const int kind = data.GetPeriodType();
    if (kind == PERIODTYPE_INTERIM) {
        if (BelowOne(m_months))
            m_validation.AddError(IDC_FU_MONTHS, LoadResString(IDS_FU_MONTHS_MISSING));
        // The previous count matters only when there is a previous year.
        if (data.m_PrevYearStart.IsSet() && m_prevMonths.HasValue() && m_prevMonths.GetValue() < 1)
            m_validation.AddError(IDC_FU_PREVMONTHS, LoadResString(IDS_FU_PREVMONTHS_MISSING));
    }
    if (!m_seriesStart.HasValue() || m_seriesStart.GetValue() == 0)
        m_validation.AddError(IDC_FU_SERIES_START, LoadResString(IDS_FU_START_REQUIRED));

    // 2. The closing's name without surrounding blanks.
    m_closingName = Trimmed(m_closingName);
    StoreCopy(IDC_FU_CLOSINGNAME);

    // 3. The company file follows a new company name; when it cannot be written the next
    // leave tries again.
    const CKHAppData* company = CompanyData();
    // The name is compared with the one last written, so the file is written only when the name
    // has changed.
    if (IsStandalone() && company && company->companyName != m_savedCompanyName) {
        const CString folder = CompanyFolder();
        if (!folder.IsEmpty() && WriteBolagBin(folder + "/", company->companyName, GetOpenClosingHost().GetCompanyForm()))
            m_savedCompanyName = company->companyName;
    }

    // 4. The period ends.
    if (kind == PERIODTYPE_ANNUAL) {
        // An annual closing covers the whole fiscal year, so the period ends with it.
        data.m_PeriodEnd = data.m_FiscalYearEnd;
        data.m_PrevPeriodEnd = data.m_PrevYearEnd;
    } else {
        // Without both dates the period end keeps its value. An empty month count is passed on as
        // 0.
        if (data.m_FiscalYearStart.IsSet() && data.m_FiscalYearEnd.IsSet())
            data.m_PeriodEnd.SetFromText(
                ComputePeriodEnd(m_months.HasValue() ? m_months.GetValue() : 0, data.m_FiscalYearStart, data.m_FiscalYearEnd));
        if (data.m_PrevYearStart.IsSet() && data.m_PrevYearEnd.IsSet())
            data.m_PrevPeriodEnd.SetFromText(ComputePeriodEnd(m_prevMonths.HasValue() ? m_prevMonths.GetValue() : 0,
                                                              data.m_PrevYearStart, data.m_PrevYearEnd));
        else
            data.m_PrevPeriodEnd.SetBlank();
    }

    // 5. The schedule numbering.
    if (data.GetMainSchedulesNumbered() != m_savedMainNumbered) {
        // The schedules are renumbered only when the switch differs from its value at the last
        // pass, and the new value is then remembered.
        m_savedMainNumbered = data.GetMainSchedulesNumbered();
        RenumberSchedules(true);
    }

    // 6. Every schedule's page header shows the company name and the closing date.
    NotifySchedulesOfBasicData();

    // 7. The confirmed fiscal year, the modified mark and the frame title.
    data.SnapshotFiscalYear();
    // Set at every pass, even when no field was changed.
    data.SetModified(true);
    UpdateMainFrameTitle();
    return 0;
}

void CForetagsUppg::OnDataChangedNotice()
{
    const CBokfData& data = GetBokfData();
    const CString sources = data.m_SieImportSources;
    // The notice can arrive while the page has no window; the texts are then skipped.
    if (m_hWnd) {
        // The sources are stored as one text with a tab between them: field 0 is the SIE 2 file,
        // field 1 the SIE 4 file. The paths are shortened to the width of their controls.
        SetDlgItemText(IDC_FU_SIE2SOURCE, FitPathToControl(GetField(sources, 0, '\t'), GetDlgItem(IDC_FU_SIE2SOURCE)));
        SetDlgItemText(IDC_FU_SIE4SOURCE, FitPathToControl(GetField(sources, 1, '\t'), GetDlgItem(IDC_FU_SIE4SOURCE)));
        CString count;
        // The resource text is used as the format, so it must hold exactly one place for a whole
        // number.
        count.Format(LoadResString(IDS_FU_VOUCHER_COUNT).GetString(), GetVoucherStore().GetCount());
        SetDlgItemText(IDC_FU_VOUCHERCOUNT, count);
    }
    // No control has changed, so only the common rules run.
    OnControlChanged(0);
}

LRESULT CForetagsUppg::OnClosingDataChanged(WPARAM, LPARAM)
{
    OnDataChangedNotice();
    return 0;
}

void CForetagsUppg::ShowLastVoucherNumbers() { InfoBox(BuildLastVoucherNumbersText()); }

BOOL CForetagsUppg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handled here because the button changes no data and needs none of the change checks.
    if (LOWORD(wParam) == IDC_FU_SHOWSERIES && HIWORD(wParam) == BN_CLICKED) {
        ShowLastVoucherNumbers();
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

void RegisterCompanyInfoPage()
{
    // The factory makes a new page at each call, so the saved values are read afresh each time.
    GetStartupRegistry().RegisterPageDialog(kCompanyInfoPageId, [] { return new CForetagsUppg; });
}
