/*
 * Lets the user pick an accounting program and a company within it, makes and locates company
 * folders, and computes interim month ends. The program dialog edits a copy of the kind and writes
 * it back on OK. The company dialog fills its list through FillCompanyList, which scans folders
 * for Pellor and asks the ports for Morvel and Quistra, and leaves the chosen path in m_Chosen.
 * The folder functions share one rule: a number passes CheckCompanyFolderName before a path is
 * built from it. Whether the program runs stand-alone decides the base folder and the extra
 * subfolder below each company.
 */
#include "sie/AccountingProgramDlg.h"

#include "integration/pellor/PellorLocate.h"

#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "data/DbfColumns.h"
#include "data/DbfReader.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/pellor/PellorPort.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "integration/quistra/QuistraLogin.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"
#include "platform/com/Com.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "platform/os/XdgFolders.h"
#include "system/AppSupport.h"
#include "system/CompanyFile.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PListHeader.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace {

// Controls of template 328.
constexpr int kRadioPellor = 8031;
constexpr int kRadioMorvel = 8032;
constexpr int kRadioQuistra = 8144;
constexpr int kRadioSie = 8033;
// Controls of template 318.
constexpr int kCompanyList = 9714;
constexpr int kBrowse = 1843;
// The templates' own OK button number, which differs from IDOK; the OnCommand handlers therefore
// test for both.
constexpr int kOk = 1000;
constexpr int kUserEdit = 2000;
constexpr int kPasswordEdit = 8016;
constexpr int kLoginArea = 8145;
constexpr int kOnlySameNumber = 2931;

// Texts of the string table.
constexpr UINT kCompanyExists = 29600;
constexpr UINT kCannotMakeFolder = 29601;
constexpr UINT kCannotMakeFile = 29602;
constexpr UINT kCannotMakeArdeno = 29603;
constexpr UINT kBadFolderCharacters = 29604;
constexpr UINT kDotFolder = 29605;
constexpr UINT kTitlePellor = 29606;
constexpr UINT kTitleMorvel = 29607;
constexpr UINT kTitleQuistra = 29608;
constexpr UINT kChooseFolderTitle = 29609;
constexpr UINT kColumnOrgNo = 29610;
constexpr UINT kColumnName = 29611;
constexpr UINT kColumnFolder = 29612;
constexpr UINT kColumnNumber = 29613;

constexpr const char* kPrmTable = "prm.dbf";
constexpr const char* kBureauSubfolder = "ARDENO";

void Warn(const CString& text) { PMessageBoxWarning(text, "OK", 1, -1); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Removes one separator at most: "data//" becomes "data/", and "/" becomes empty.
CString WithoutOneTrailingSeparator(CString path)
{
    if (!path.IsEmpty() && IsSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    return path;
}

// An empty path becomes "/", so callers that may hold an empty folder must test for that first.
CString WithSeparator(CString path)
{
    if (path.IsEmpty() || !IsSeparator(path[path.GetLength() - 1]))
        path += '/';
    return path;
}

// A value inside one column of a tab-separated row.
CString ColumnText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        // Each such character is replaced one for one, so "a\tb" becomes "a b" and the length
        // stays the same.
        out += (c == '\t' || c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
    }
    return out;
}

// A missing session counts as stand-alone.
bool IsStandAlone()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

// The base data folder joined with the number: the number's own leading separator replaces the
// base's trailing one.
CString CompanyFolderOf(const CString& orgNo)
{
    CString base = GetBaseDataFolder();
    if (!orgNo.IsEmpty() && IsSeparator(orgNo[0]))
        base = WithoutOneTrailingSeparator(base);
    else
        base = WithSeparator(base);
    return base + orgNo;
}

// True for a file as well as for a folder.
bool PathExists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// A new, empty company file; false when the file exists already or cannot be made.
bool CreateEmptyFile(const CString& path)
{
    // The "x" makes the open fail on an existing file, so a company file already there is not
    // emptied.
    std::FILE* file = OpenFileStream(path, "wbx");
    if (!file)
        return false;
    return std::fclose(file) == 0;
}

// The last name of a folder path (a trailing separator ignored).
CString LastFolderName(const CString& folder)
{
    const CString trimmed = WithoutOneTrailingSeparator(folder);
    int cut = -1;
    for (int i = trimmed.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(trimmed[i])) {
            cut = i;
            break;
        }
    // For "/data/556/" the cut is at 5 and the result is "556"; without a separator the cut stays
    // -1 and the whole text is returned.
    return trimmed.Mid(cut + 1);
}

// An empty folder gives the name alone, because WithSeparator would turn it into a path from the
// root.
CString CombineChosen(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    return WithSeparator(folder) + name;
}

// The column layouts of the chooser by source.
struct ColumnLayout
{
    UINT title;
    int percent;
};
// The order of the columns must match the order in which BuildCompanyRow joins the values.
// Percentages add up to 100 for each source, and Pellor takes the default layout.
std::vector<ColumnLayout> ColumnsOfSource(int source)
{
    switch (source) {
    case kCompanySourceQuistra: return {{kColumnName, 100}};
    case kCompanySourceMorvel: return {{kColumnOrgNo, 25}, {kColumnName, 45}, {kColumnNumber, 30}};
    default: return {{kColumnOrgNo, 25}, {kColumnName, 45}, {kColumnFolder, 30}};
    }
}

bool HasWindow(CWnd* dialog, int id) { return dialog->GetDlgItem(id) != nullptr; }

} // namespace

// ---- CSelectAccountingPrgDlg --------------------------------------------------------------------

CSelectAccountingPrgDlg::CSelectAccountingPrgDlg(CWnd* parent)
    : CSelectAccountingPrgDlg(GetBokfData().m_BookkeepingProduct, parent)
{
}

// Keeps a reference to the caller's kind, which must outlive the dialog. The radio buttons work on
// m_Value, so a cancelled dialog leaves the caller's kind as it was.
CSelectAccountingPrgDlg::CSelectAccountingPrgDlg(CInt& kind, CWnd* parent)
    : CBaseDialog(kSelectAccountingProgramTemplate, parent), m_Kind(kind)
{
    m_Value = kind;
}

void CSelectAccountingPrgDlg::HideSieChoice()
{
    m_HideSie = true;
    // Without this the hidden button could remain the chosen one, and OK would store a kind the
    // user cannot see.
    if (m_Value.GetValue() == kProgramSieFile)
        m_Value.SetValue(kProgramPellor);
}

BOOL CSelectAccountingPrgDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Pairs of a radio button's id and the kind it stands for, closed by a pair of -1.
    static const int kPairs[] = {kRadioPellor, kProgramPellor, kRadioMorvel,  kProgramMorvel, kRadioQuistra,
                                 kProgramQuistra, kRadioSie, kProgramSieFile, -1, -1};
    ConnectRadioGroup(&m_Value, kPairs);
    EnableControl(kRadioPellor, IsPellinInstalled());
    EnableControl(kRadioMorvel, CMorvelAPI::IsMorvelInstalled());
    EnableControl(kRadioQuistra, CIntegrationQuistra::EnsureQuistraServer());
    if (m_HideSie)
        ShowControl(kRadioSie, false);
    return TRUE;
}

BOOL CSelectAccountingPrgDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The template's button sends kOk, while the Enter key can arrive as IDOK; both must reach
    // OnOK.
    if ((LOWORD(wParam) == kOk || LOWORD(wParam) == IDOK) && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CSelectAccountingPrgDlg::OnOK()
{
    // The one place where the caller's kind is written.
    m_Kind = static_cast<const CInt&>(m_Value);
    // The kind's own hook tells the controls bound to it.
    m_Kind.OnValueChanged();
    EndDialog(IDOK);
}

// ---- CSelectPellinCompanyDlg --------------------------------------------------------------------

CSelectPellinCompanyDlg::CSelectPellinCompanyDlg(int source, const CString& startFolder,
                                                 const CString& currentCompanyPath, const CString& orgNo,
                                                 CWnd* parent)
    : CBaseDialog(kSelectCompanyTemplate, parent), m_Source(source), m_StartFolder(startFolder), m_Folder(startFolder)
{
    m_OrgNo.ParseText(orgNo, true);
    const CString current = WithoutOneTrailingSeparator(currentCompanyPath);
    const CString folderPart = WithoutOneTrailingSeparator(GetFolderOfPath(current));
    if (!folderPart.IsEmpty() && folderPart.CompareNoCase(WithoutOneTrailingSeparator(m_Folder)) == 0)
        m_PresetKey = current.Mid(folderPart.GetLength() + 1);
}

BOOL CSelectPellinCompanyDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    switch (m_Source) {
    case kCompanySourcePellor: SetWindowText(LoadResString(kTitlePellor)); break;
    case kCompanySourceMorvel: SetWindowText(LoadResString(kTitleMorvel)); break;
    case kCompanySourceQuistra: SetWindowText(LoadResString(kTitleQuistra)); break;
    default: break;
    }
    // These two sources are listed through their ports and not from a folder, so there is nothing
    // to browse for.
    if (m_Source == kCompanySourceMorvel || m_Source == kCompanySourceQuistra)
        ShowControl(kBrowse, false);
    LayoutControls();
    const CQuistraLogin& login = GetQuistraLogin();
    SetDlgItemText(kUserEdit, login.user);
    SetDlgItemText(kPasswordEdit, login.password);
    // Comes after LayoutControls, because the log-in area is found by measuring where the controls
    // stand at that moment.
    UpdateLoginArea();

    m_List.AttachToDialog(this, kCompanyList, 0);
    const std::vector<ColumnLayout> layout = ColumnsOfSource(m_Source);
    // The column definitions point into these strings. The vector is therefore filled completely
    // before the first pointer is taken, and it is a member so that the texts outlive this method.
    m_columnTitles.clear();
    for (const ColumnLayout& column : layout)
        m_columnTitles.push_back(LoadResString(column.title));
    std::vector<CPColumnDef> defs;
    for (size_t i = 0; i < layout.size(); ++i)
        defs.push_back({0, layout[i].percent, 1, 0, 0, m_columnTitles[i].GetString(), nullptr, 0});
    // AttachHeader receives a bare pointer without a count; this entry with -1 marks the end.
    defs.push_back({-1, 0, 0, 0, 0, nullptr, nullptr, 0});
    m_List.AttachHeader(defs.data());
    FillList();
    m_List.SetFocus();
    // FALSE tells the framework that the focus has been set here, so it does not move it to the
    // first control.
    return FALSE;
}

void CSelectPellinCompanyDlg::ShowLoginArea(bool show)
{
    CWnd* area = GetDlgItem(kLoginArea);
    if (!area)
        return;
    CRect areaRect;
    area->GetWindowRect(&areaRect);
    // The area's texts carry no ids of their own: everything inside its rectangle goes with it,
    // except the check box that the template keeps hidden.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        const int id = child->GetDlgCtrlID();
        if (id == kOnlySameNumber)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        // The area itself always passes; another child must lie wholly inside the rectangle, edges
        // included.
        if (child != area && !(rect.left >= areaRect.left && rect.right <= areaRect.right &&
                               rect.top >= areaRect.top && rect.bottom <= areaRect.bottom))
            continue;
        if (id == kUserEdit || id == kPasswordEdit)
            ShowControl(id, show);
        else
            child->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    // The flag lets the height be cut once only; a second hide would otherwise shorten the dialog
    // again.
    if (!show && !m_loginAreaRemoved) {
        // The dialog ends below the list when the area is not there.
        m_loginAreaRemoved = true;
        CRect window;
        GetWindowRect(&window);
        // With the window's bottom at 600 and the area's top at 450, 150 is cut off, so a window
        // 500 high becomes 350. A cut that would leave no height is not made.
        const int cut = window.bottom - areaRect.top;
        if (cut > 0 && cut < window.Height())
            SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - cut, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The closing's kind decides here, not m_Source.
void CSelectPellinCompanyDlg::UpdateLoginArea()
{
    ShowLoginArea(GetBokfData().m_BookkeepingProduct.GetValue() == kProgramQuistra);
}

// Rebuilds the list from m_Folder; used both when the dialog opens and after a new folder has been
// browsed to.
void CSelectPellinCompanyDlg::FillList()
{
    m_List.ResetContent();
    FillCompanyList(m_Folder, m_Source, m_Companies);
    // A copy, so that falling back to the number the launcher passed on does not change m_OrgNo.
    CPOrgNo wanted = m_OrgNo;
    if (!wanted.HasNumber())
        if (CProgramSession* app = GetProgramSession())
            wanted.ParseText(app->m_launcherData.orgNumber, true);
    const int preselected = FindPreselectedCompany(m_Companies, wanted);
    for (size_t i = 0; i < m_Companies.size(); ++i) {
        // The company's key goes with the row, and OnOK uses it to find the company again without
        // relying on row positions.
        const int row = m_List.AddItemWithKey(BuildCompanyRow(m_Source, m_Companies[i]), m_Companies[i].key);
        // The company's index decides whether to select, but the row number returned by the list
        // is what gets selected, as the two need not agree.
        if (static_cast<int>(i) == preselected)
            m_List.SetCurSel(row);
    }
    m_PresetKey.Empty();
    // Rows without a selection are enough to enable OK here; OnOK does nothing while no row is
    // selected.
    EnableControl(kOk, m_List.GetCount() > 0);
}

void CSelectPellinCompanyDlg::OnBrowse()
{
    CSelectFolderDialog chooser(0, "Mappar|*.~~BOK~~||||", this, m_Folder);
    chooser.SetTitle(LoadResString(kChooseFolderTitle));
    if (chooser.DoModal() != IDOK)
        return;
    const CString chosen = chooser.GetFolderPath();
    // Choosing the same folder again keeps the list and its selection.
    if (chosen == m_Folder)
        return;
    m_Folder = chosen;
    FillList();
}

BOOL CSelectPellinCompanyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == kOk || id == IDOK) && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    // The command counts as handled for every source, but only Pellor opens the folder chooser.
    if (id == kBrowse && code == BN_CLICKED) {
        if (m_Source == kCompanySourcePellor)
            OnBrowse();
        return TRUE;
    }
    if (id == kCompanyList && code == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    // The base class handles the command first, and the OK button is then set from the selection.
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kCompanyList && code == LBN_SELCHANGE)
        EnableControl(kOk, m_List.GetCurSel() >= 0);
    return handled;
}

// With either edit missing, nothing is read and the held values stay as they are.
void CSelectPellinCompanyDlg::StoreLogin()
{
    if (!HasWindow(this, kUserEdit) || !HasWindow(this, kPasswordEdit))
        return;
    CQuistraLogin& login = GetQuistraLogin();
    GetDlgItemText(kUserEdit, login.user);
    GetDlgItemText(kPasswordEdit, login.password);
}

void CSelectPellinCompanyDlg::OnOK()
{
    const int row = m_List.GetCurSel();
    if (row < 0)
        return;
    const CString key = m_List.GetItemKey(row);
    // The key serves as the folder when no listed company carries it.
    CString folderField = key;
    for (const CCompanyInfoPellin& company : m_Companies)
        if (company.key == key) {
            folderField = company.folder;
            break;
        }
    // Folder "/data" and field "556" give "/data/556".
    m_Chosen = CombineChosen(m_Folder, folderField);
    StoreLogin();
    EndDialog(IDOK);
}

void CSelectPellinCompanyDlg::OnCancel()
{
    // Typed log-in values are kept as a bound edit keeps them, whatever ends the dialog.
    StoreLogin();
    CBaseDialog::OnCancel();
}

CString BuildCompanyRow(int source, const CCompanyInfoPellin& company)
{
    if (source == kCompanySourceQuistra)
        return ColumnText(company.name);
    // The key fills the third column, which is headed as a folder for Pellor and as a number for
    // Morvel.
    return ColumnText(company.orgNumber) + '\t' + ColumnText(company.name) + '\t' + ColumnText(company.key);
}

int FindPreselectedCompany(const CCompanyInfoList& companies, const CPOrgNo& orgNo)
{
    if (!orgNo.HasNumber())
        return -1;
    int found = -1;
    // The loop runs to the end without a break, so matches at 1 and 4 give 4. Companies whose
    // number cannot be parsed are passed over.
    for (size_t i = 0; i < companies.size(); ++i) {
        CPOrgNo number;
        if (number.ParseText(companies[i].orgNumber, false) && number.HasNumber() && !OrgNoTextDiffers(number, orgNo))
            found = static_cast<int>(i);
    }
    return found;
}

// ---- Company lists ------------------------------------------------------------------------------

CString GetPellorDataFolder()
{
    return GetPellinDefaultCompanyFolder();
}

bool HasPrmDbf(const CString& folder)
{
    std::vector<FindData> found;
    if (!FindFiles(CombinePath(folder, kPrmTable), found))
        return false;
    // Directories of that name do not count. Where the file system keeps "PRM.DBF" and "prm.dbf"
    // apart, a folder with both gives 2 and is refused.
    int files = 0;
    for (const FindData& entry : found)
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
            ++files;
    return files == 1;
}

bool ReadPrmDbf(const CString& folder, CCompanyInfoPellin& info)
{
    std::vector<FindData> found;
    if (!FindFiles(CombinePath(folder, kPrmTable), found) || found.empty())
        return false;
    CDbfReader table;
    // Opened by the name found on disk, whose case may differ from kPrmTable, and in a mode that
    // lets other programs keep the table open.
    if (!table.Open(CombinePath(folder, found.front().name), CDbfReader::modeRead | CDbfReader::shareDenyNone))
        return false;
    CString name, orgNumber;
    int record = 0;
    const bool hasName = ReadOemColumn(table, record, "NAMN", name);
    // Set back so that the number is read from the same first record as the name.
    record = 0;
    const bool hasNumber = ReadOemColumn(table, record, "ORGNR", orgNumber);
    // One of the two fields is enough; the missing one is then stored as its text stands, normally
    // empty.
    if (!hasName && !hasNumber)
        return false;
    // The result is written only after every check has passed, so a failed read leaves the
    // caller's company untouched.
    info.name = name;
    info.orgNumber = orgNumber;
    info.key = LastFolderName(folder);
    info.folder = info.key;
    info.kind = kCompanyKindPellor;
    return true;
}

// Only the Pellor branch uses the folder and empties the array itself.
void FillCompanyList(const CString& folder, int source, CCompanyInfoList& companies)
{
    switch (source) {
    case kCompanySourcePellor:
    {
        // Emptied before the search, so a folder that cannot be searched gives an empty list and
        // not the previous folder's companies.
        companies.clear();
        const CString base = WithSeparator(folder);
        std::vector<FindData> found;
        if (!FindFiles(base + "*.*", found))
            return;
        for (const FindData& entry : found) {
            if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || entry.name == "." || entry.name == "..")
                continue;
            const CString companyFolder = base + entry.name;
            CCompanyInfoPellin company;
            // Subfolders without exactly one readable company table are left out silently.
            if (HasPrmDbf(companyFolder) && ReadPrmDbf(companyFolder, company))
                companies.push_back(company);
        }
        break;
    }
    case kCompanySourceMorvel: {
        // The library is loaded for the listing and freed again.
        CMorvelAPI api;
        api.GetMorvelCompanies(companies);
        break;
    }
    case kCompanySourceQuistra:
        // Without a server the array is left as it is and no listing is tried.
        if (!CIntegrationQuistra::EnsureQuistraServer())
            break;
        try {
            CIntegrationQuistra::GetQuistraCompanies(CString(), companies);
        } catch (const CComError& error) {
            // A server that fails the listing offers no company; the chooser stays usable.
            TraceLog(StrFormat("Quistra-företagen kunde inte hämtas (0x%08X)", static_cast<unsigned>(error.Error())));
        }
        break;
    default: break;
    }
}

// ---- Company folders ----------------------------------------------------------------------------

CString GetBaseDataFolder()
{
    if (IsStandAlone())
        return WithSeparator(GetOpenDialogRoot());
    CAppSupport* support = GetAppSupport();
    // Without the support object the bureau case falls back to the open dialog's root.
    return WithSeparator(support ? support->dataFolder : GetOpenDialogRoot());
}

bool CheckCompanyFolderName(const CString& orgNo)
{
    // Tested first so that these two names get their own text; the general test below would catch
    // ".." with the other warning.
    if (orgNo == "." || orgNo == "..") {
        Warn(LoadResString(kDotFolder));
        return false;
    }
    // A separator or ".." would name a folder outside the data folder, which the cancel of a new
    // closing would then remove.
    if (!IsValidFolderName(orgNo) || orgNo.Find("..") >= 0) {
        Warn(LoadResString(kBadFolderCharacters));
        return false;
    }
    return true;
}

// With base "/data/", number "556" and sub-path "/2023" the result is "/data/556/2023" stand-alone
// and "/data/556/ARDENO/2023" otherwise. Nothing is created here. Callers must test for an empty
// result, which means the number was refused and the user has already been warned.
CString GetCompanyFolderPath(const CString& orgNo, const CString& subPath)
{
    if (!CheckCompanyFolderName(orgNo))
        return CString();
    CString path = CompanyFolderOf(orgNo);
    if (!IsStandAlone())
        path = WithSeparator(path) + kBureauSubfolder;
    if (!subPath.IsEmpty()) {
        CString rest = subPath;
        // Leading separators are dropped so that the join below leaves exactly one.
        while (!rest.IsEmpty() && IsSeparator(rest[0]))
            rest = rest.Mid(1);
        path = WithSeparator(path) + rest;
    }
    return path;
}

// The steps run in order of dependence: the name is checked, the folder made, and only then the
// files and subfolder inside it. The first failure warns and ends the work.
bool CreateCompanyFolder(const CString& orgNo, const CString& companyName, int companyForm)
{
    if (!CheckCompanyFolderName(orgNo))
        return false;
    const CString folder = CompanyFolderOf(orgNo);
    // Tested separately so that an existing company gets its own text and not the general one for
    // a folder that cannot be made.
    if (PathExists(folder)) {
        Warn(StrFormat(LoadResString(kCompanyExists), orgNo));
        return false;
    }
    if (!CreateDirectory(folder)) {
        Warn(LoadResString(kCannotMakeFolder));
        return false;
    }
    if (!CreateEmptyFile(CompanyFilePath(folder, CString()))) {
        Warn(StrFormat(LoadResString(kCannotMakeFile), orgNo));
        return false;
    }
    if (!IsStandAlone() && !CreateDirectory(WithSeparator(folder) + kBureauSubfolder)) {
        Warn(LoadResString(kCannotMakeArdeno));
        return false;
    }
    // Shares its warning with the empty company file above, so the text alone does not tell which
    // of the two steps failed.
    if (!WriteBolagBin(folder, companyName, companyForm)) {
        Warn(StrFormat(LoadResString(kCannotMakeFile), orgNo));
        return false;
    }
    return true;
}

// ---- Month ends ---------------------------------------------------------------------------------

namespace {

CString DateText(const CPDate& date) { return date.FormatDate(2, '-'); }

// Day 31 is clamped to the month's length: February 2024 gives the 29th and April the 30th.
CPDate MonthEndOf(int year, int month)
{
    return CPDate::FromPartsClamped(year, month, 31);
}

} // namespace

CString MonthEndText(const CPDate& date)
{
    if (!date.IsValid())
        return CString();
    return DateText(MonthEndOf(date.GetYear(), date.GetMonth()));
}

// Walks month by month from the start and adds the month end of each step that is not after the
// end. From 2023-01-31 to 2023-04-30 the steps are 31 January, 28 February, 31 March and 30 April,
// which gives four month ends; the step to 31 May stops the loop. An end before the start gives an
// empty list.
CString MonthEndList(const CPDate& start, const CPDate& end)
{
    if (!start.IsValid() || !end.IsValid())
        return CString();
    CString list;
    // Each step is counted from the start, so that a start on the 31st keeps its day.
    for (int step = 0;; ++step) {
        const int months = start.GetMonth() - 1 + step;
        // Months are counted from zero, so whole years carry over: a start in November 2023 gives
        // 10 + 2 = 12 at step 2, which is January 2024.
        const CPDate moving = CPDate::FromPartsClamped(start.GetYear() + months / 12, months % 12 + 1, start.GetDay());
        // The day of the step is compared, not its month end, so the last month end listed can lie
        // after the end date.
        if (!moving.IsValid() || moving.GetDaySerial() > end.GetDaySerial())
            break;
        if (!list.IsEmpty())
            list += '\t';
        list += MonthEndText(moving);
    }
    return list;
}

// From 2024-01-15 to 2024-03-10 the list holds 2024-01-31 and 2024-02-29. Index 2 gives the
// latter, and index 3 finds no field and gives the end itself, 2024-03-10.
CString ComputePeriodEnd(int index, const CPDate& start, const CPDate& end)
{
    if (index < 1)
        return CString();
    // The index counts from 1 and the fields from 0.
    const CString field = GetField(MonthEndList(start, end), index - 1, '\t');
    return field.IsEmpty() ? DateText(end) : field;
}
