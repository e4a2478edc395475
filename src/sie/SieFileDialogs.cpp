/*
 * Lets the user pick SIE files for import, one at a time from a list of a folder's files or as a
 * pair of balance and voucher file, and gives a general dialog for opening a file from a folder.
 * The list dialog reads the header of the SIE files in its folder into tab-separated rows, kept in
 * one string with "\r" after each, fills the list from that string and later takes the chosen name
 * and type back from the row's columns. The pair dialog opens the list dialog for either file and
 * keeps the paths. Folders are joined to names by plain appending, so they must end with a
 * separator before a scan or a fill.
 */
#include "sie/SieFileDialogs.h"

#include "data/TransHanterare.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/FileSystem.h"
#include "system/FileFind.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "ui/controls/AbortDlg2.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"
#include "values/Time.h"

#include <cstdio>

namespace {

// Controls of the templates.
constexpr int kInfo = 1487;
constexpr int kFolderText = 2097;
constexpr int kBrowse = 1843;
constexpr int kHeader = 2096;
constexpr int kList = 9714;
constexpr int kNext = 1000;
constexpr int kHelp = 57670;
constexpr int kBalanceEdit = 2911;
constexpr int kVoucherEdit = 2912;
constexpr int kChooseBalance = 2906;
constexpr int kChooseVoucher = 2907;
constexpr int kHeading = 2651;

// Texts of the string table.
constexpr UINT kCannotRead = 61538;
constexpr UINT kReadingFiles = 28500;
constexpr UINT kAnnualClosingInfo = 28501;
constexpr UINT kChooseSie2Info = 28502;
constexpr UINT kChooseSie4Info = 28503;
constexpr UINT kMustChooseSie4 = 28504;
constexpr UINT kMustChooseSie2Or3 = 28505;
constexpr UINT kYearsJoined = 28506;
constexpr UINT kInterimInfo = 28507;
constexpr UINT kUpdateInfo = 28508;
constexpr UINT kChooseFiles = 28509;
constexpr UINT kBalanceFileNeeded = 28510;
constexpr UINT kOnlySie2Question = 28511;
constexpr UINT kYesNo = 28512;
constexpr UINT kChangingToFolder = 28513;
constexpr UINT kSearchForFile = 28514;

// The columns of a row as BuildSieFileRow puts them together: name, organisation number, years,
// file name, file date, chart type, SIE type. kNameColumn and kTypeColumn count from 0 in that
// order, and kSieFileColumns has one entry for each, so a column added or moved must be changed in
// all of these places.
constexpr int kRowColumns = 7;
constexpr int kNameColumn = 3;
constexpr int kTypeColumn = 6;

// The entry that begins with -1 ends the table; it is not a column.
const CPColumnDef kSieFileColumns[] = {
    {0, 23, 1, 1, 0, nullptr, nullptr, 0}, {0, 12, 1, 1, 0, nullptr, nullptr, 0},
    {0, 15, 1, 1, 0, nullptr, nullptr, 0}, {0, 24, 1, 1, 0, nullptr, nullptr, 0},
    {0, 10, 1, 1, 0, nullptr, nullptr, 0}, {0, 11, 1, 1, 0, nullptr, nullptr, 0},
    {0, 5, 1, 1, 0, nullptr, nullptr, 0},  {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

const PDialogAnchor kFileListAnchors[] = {
    {kList, 1, 1}, {kFolderText, 1, 0}, {kNext, -1, 0}, {kBrowse, -1, 0}, {IDCANCEL, -1, 0}, {kHelp, -1, 0}, {-1, 0, 0},
};
// Has the Back button as well, which the table above lacks; the constructor of the list dialog
// chooses between the two by its template.
const PDialogAnchor kGuideListAnchors[] = {
    {kList, 1, 1},        {kFolderText, 1, 0}, {kBrowse, -1, 0}, {kNext, -1, -1},
    {IDCANCEL, -1, -1},   {kSieDialogBack, -1, -1}, {kHelp, -1, -1}, {-1, 0, 0},
};

// A field of a header line goes into one column of a tab-separated row that the list ends
// with "\r" and keeps as a C string: a tab, line break or zero byte inside a quoted value must
// neither split nor end it.
CString ColumnText(const CString& text)
{
    // Each such character becomes one space, so the text keeps its length: "Bygg\tAB" gives "Bygg
    // AB".
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        out += (c == '\t' || c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
    }
    return out;
}

// Empty or unreadable text gives a fresh CPDate, whatever ParseText may have left in the variable,
// so that callers need only ask IsValid.
CPDate ReadSieDate(const CString& text)
{
    CPDate date;
    if (text.IsEmpty() || !date.ParseText(text))
        date = CPDate();
    return date;
}

// Year, month and day of two digits each; empty without a value.
CString SixDigitDate(const CPDate& date)
{
    if (!date.IsValid())
        return CString();
    char buffer[16];
    // The year is cut to its last two digits: 2024-01-31 gives "240131".
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", date.GetYear() % 100, date.GetMonth(), date.GetDay());
    return buffer;
}

// The file's date with a four-digit year, such as "2024-03-05"; empty when the date has no value,
// which leaves the column blank.
CString FileDateText(const CPDate& date)
{
    if (!date.IsValid())
        return CString();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return buffer;
}

// Shared by the two ways BuildSieFileRow can fail on a file: it does not open, or reading it
// breaks off.
void WarnCannotRead(const CString& path)
{
    PMessageBoxWarning(StrFormat(LoadResString(kCannotRead), path), "OK", 1, -1);
}

bool IsExistingFolder(const CString& path)
{
    return !path.IsEmpty() && GetPathStatus(path) == 0;
}

// Takes either kind of slash, since a folder may come from the caller, a chooser or the program's
// settings.
bool EndsWithSeparator(const CString& path)
{
    return !path.IsEmpty() && (path.Right(1) == "/" || path.Right(1) == "\\");
}

// The SIE type of a row's last column: 1 to 4, or -1.
int SieTypeOfColumn(const CString& text)
{
    // BuildSieFileRow writes the column as "SIE " and the field of the header line, so "SIE 4"
    // matches "Sie 4" without regard to case. An empty column, or a field with anything more than
    // the digit, gives -1.
    for (int type = 1; type <= 4; ++type)
        if (text.CompareNoCase(StrFormat("Sie %d", type)) == 0)
            return type;
    return -1;
}

// Tells whether Enter belongs to the button that has the focus. The parent is compared too,
// because a control of another window may have the same number.
bool IsPushButtonOf(CWnd* dialog, CWnd* window)
{
    if (!window || window->GetParent() != dialog)
        return false;
    const int id = window->GetDlgCtrlID();
    return id == IDCANCEL || id == kBrowse || id == kHelp || id == kSieDialogBack || id == kNext || id == IDOK ||
           id == kChooseBalance || id == kChooseVoucher;
}

} // namespace

// ---- The row of one file ------------------------------------------------------------------------

bool IsSieFileName(const CString& name)
{
    // Only what follows the last dot counts: "bok.2024.SE" is taken, "bok.se.bak" is not, nor is a
    // name without a dot.
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return false;
    const CString extension = name.Mid(dot);
    return extension.CompareNoCase(".se") == 0 || extension.CompareNoCase(".si") == 0;
}

// Reads the header of one file into a row of the list. Returns false for an empty path without a
// message, and after a warning when the file cannot be opened or read; row is then left as it was,
// since it is not touched before all reading has succeeded.
bool BuildSieFileRow(const CString& path, const CString& fileName, CString& row, const CPDate& fileDate)
{
    if (path.IsEmpty())
        return false;
    CSieFile file(false);
    if (!file.OpenRead(path))
    {
        WarnCannotRead(path);
        return false;
    }
    CString name, orgNumber, years, chartType, sieType;
    CString line;
    bool reading = true;
    while (reading && file.ReadLine(line))
    {
        // The result is the keyword's place in the tab-separated list, from 0, and the case
        // numbers below follow it: FNAMN is 0, KONTO is 5. A keyword put into the middle of the
        // list moves all the cases after it.
        switch (CSieFile::KeywordIndex(line, "FNAMN\tORGNR\tRAR\tKPTYP\tSIETYP\tKONTO"))
        {
        case 0:
            name = UnescapeSieText(CSieFile::GetField(line, 1));
            break;
        case 1:
            orgNumber = UnescapeSieText(CSieFile::GetField(line, 1));
            break;
        case 2:
        {
            // Field 1 of the line is the year's number, 2 its first day and 3 its last. A year
            // without a readable last day is left out; the break leaves the switch, and reading
            // goes on.
            const CPDate end = ReadSieDate(CSieFile::GetField(line, 3));
            if (!end.IsValid())
                break;
            // From 20240101 and 20241231 this makes "240101 - 241231". An unreadable first day
            // leaves only its side of the dash empty.
            const CString year =
                StrFormat("%s - %s", SixDigitDate(ReadSieDate(CSieFile::GetField(line, 2))), SixDigitDate(end));
            // The first year stands alone; each later one is joined to the text so far, so the
            // years come in the order of the file.
            years = years.IsEmpty() ? year : StrFormat(LoadResString(kYearsJoined), years, year);
            break;
        }
        case 3:
            chartType = CSieFile::GetField(line, 1);
            break;
        case 4:
            sieType = "SIE " + CSieFile::GetField(line, 1);
            break;
        // The first account ends the reading, so that a long file is not read through for its
        // header. Header lines that come after an account are therefore not seen.
        case 5:
            reading = false;
            break;
        default:
            break;
        }
    }
    // A line beyond the reader's bound makes the file unreadable.
    if (file.Failed())
    {
        WarnCannotRead(path);
        return false;
    }
    // The order here is the order of the columns; FillList and OnChoose look up the file name and
    // the type by their places in it.
    const CString columns[kRowColumns] = {name, orgNumber, years, fileName, FileDateText(fileDate), chartType, sieType};
    row.Empty();
    for (int i = 0; i < kRowColumns; ++i)
    {
        if (i > 0)
            row += '\t';
        // Every column is cleaned, the file name included, as one stray tab would move all the
        // columns after it.
        row += ColumnText(columns[i]);
    }
    return true;
}

// ---- CMySelectFolderDialog ----------------------------------------------------------------------

CMySelectFolderDialog::CMySelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder)
    : CSelectFolderDialog(flags, filter, parent, startFolder)
{
}

// Shows the chooser until OnFileNameOK accepts a folder or the user cancels. A folder it turns
// down becomes the start of the next round, and an empty one ends the dialog as cancelled, since
// there is nothing to start from.
INT_PTR CMySelectFolderDialog::DoModal()
{
    CString start = m_startFolder;
    for (;;)
    {
        CFileChooserRequest request;
        request.open = true;
        request.chooseFolder = true;
        request.owner = m_parent;
        request.title = GetCaption();
        request.initialFolder = start;
        request.filters = SplitFileFilter(m_filter);
        // This is the free function that takes a request, not the method of the same name in
        // CSelectSieFilesDlg.
        if (!ChooseFile(request) || request.path.IsEmpty())
            return IDCANCEL;
        CString folder = request.path;
        CString name;
        if (!IsExistingFolder(folder))
        {
            // A typed name: the folder shown and the name in it.
            name = GetFileNameOfPath(folder);
            // The name is taken before this line cuts it off: a path ending in "x.se" that is no
            // existing folder gives the name "x.se" and the folder in front of it. The list dialog
            // uses the name to select that file's row.
            folder = GetFolderOfPath(folder);
        }
        if (OnFileNameOK(folder))
        {
            AddBackslash(m_currentFolder);
            m_typedName = name;
            return IDOK;
        }
        start = folder;
        if (start.IsEmpty())
            return IDCANCEL;
    }
}

// ---- CSieImportFileListDlg2 ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSieImportFileListDlg2, CBaseDialog)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
END_MESSAGE_MAP()

CSieImportFileListDlg2::CSieImportFileListDlg2(UINT dialogId, int closingKind, int requiredType, CWnd* parent)
    : CBaseDialog(dialogId, parent), m_ClosingKind(closingKind), m_RequiredType(requiredType)
{
    anchorTable = dialogId == kSieGuideListTemplate ? kGuideListAnchors : kFileListAnchors;
}

BOOL CSieImportFileListDlg2::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_List.AttachToDialog(this, kList, 0);
    m_List.AttachHeaderAt(kHeader, kSieFileColumns);
    SetDlgItemText(kFolderText, m_Folder);
    // The scan gathers the rows and the fill shows them, in this order. The preset name serves
    // this first fill only and is emptied after it, so that it does not select a row in a later
    // one.
    ScanFolder();
    FillList();
    m_PresetName.Empty();
    if (m_FilterByYear)
    {
        // The list is then bound to the files of one fiscal year in the folder given by the
        // caller, so the user is not offered another folder.
        ShowControl(kBrowse, false);
        ShowControl(kHelp, false);
    }
    // An annual closing has its own text whatever type is required. With another closing kind and
    // a required type other than 0 and 1 the text stays empty.
    CString info;
    if (m_ClosingKind == 1)
        info = LoadResString(kAnnualClosingInfo);
    else if (m_RequiredType == 0)
        info = LoadResString(kChooseSie2Info);
    else if (m_RequiredType == 1)
        info = LoadResString(kChooseSie4Info);
    SetItemText(kInfo, info);
    UpdateControls();
    // The size it opens with is the smallest the user may drag it to.
    CRect window;
    GetWindowRect(&window);
    // OnGetMinMaxInfo answers from these two fields, so they are set before the smallest size is
    // updated.
    m_MinWidth = window.Width();
    m_MinHeight = window.Height();
    UpdateMinTrackSize(m_hWnd);
    ComputeAnchorLayout(true, -1, -1);
    m_List.SetFocus();
    // FALSE tells Windows to leave the focus where it was set, on the list.
    return FALSE;
}

// Builds m_Rows anew from the files in m_Folder, which must end with a separator. If the user
// aborts, the rows read so far are kept and shown.
void CSieImportFileListDlg2::ScanFolder()
{
    m_Rows.Empty();
    const CString pattern = m_Folder + "*.*";
    // A first pass only counts, to give the progress bar its range. It counts folders and other
    // files too, because the bar steps once for each entry before any is passed over.
    int count = 0;
    {
        CPFileFind counter;
        if (counter.FindFile(pattern))
            while (counter.FindNextFile())
                ++count;
    }
    CPFileFind find;
    if (!find.FindFile(pattern))
        return;
    CAbortDlg2 progress;
    progress.SetRange(0, count, 1);
    // Without a progress window the scan runs all the same, but it cannot be aborted.
    const bool shown = progress.Start();
    if (shown)
        progress.SetDlgItemText(kAbortDlg2TextId, LoadResString(kReadingFiles));
    while (find.FindNextFile())
    {
        if (shown)
        {
            progress.bar.StepIt();
            if (progress.PumpMessages(true))
                break;
        }
        if (find.IsDots() || find.IsDirectory())
            continue;
        const CString name = find.GetFileName();
        if (!IsSieFileName(name))
            continue;
        const CString path = m_Folder + name;
        // Asked before the row is built, so that a file of another year does not get its header
        // read for the list.
        if (m_FilterByYear && !SieFileStartsFiscalYear(path, m_YearStart, m_YearEnd))
            continue;
        CPDate date;
        CPTime time;
        if (!find.GetLastWriteTime(date, time))
            date = CPDate();
        CString row;
        // A file that cannot be read has been warned about in BuildSieFileRow; it gets no row and
        // the scan goes on.
        if (BuildSieFileRow(path, name, row, date))
            m_Rows += row + "\r";
    }
    if (shown)
        progress.DestroyWindow();
}

void CSieImportFileListDlg2::FillList()
{
    m_List.ResetContent();
    int selection = -1;
    int start = 0;
    while (start < m_Rows.GetLength())
    {
        // The end of a row is its "\r", or the end of the text if the last row has none. With
        // "A\rB\r" the rows are "A" and "B", and the loop stops when start reaches the length.
        int end = m_Rows.Find('\r', start);
        if (end < 0)
            end = m_Rows.GetLength();
        const CString row = m_Rows.Mid(start, end - start);
        const int index = m_List.AddString(row);
        if (!m_PresetName.IsEmpty() && index >= 0 && GetField(row, kNameColumn, '\t').CompareNoCase(m_PresetName) == 0)
            selection = index;
        start = end + 1;
    }
    // Stays -1, no selection, when there is no preset name or no row has it.
    m_List.SetCurSel(selection);
}

void CSieImportFileListDlg2::UpdateControls()
{
    SetDlgItemText(kFolderText, m_Folder);
    // Next needs a selected row, so this must run after each change of the selection or the
    // contents.
    EnableControl(kNext, m_List.GetCurSel() >= 0);
}

BOOL CSieImportFileListDlg2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == kNext || id == IDOK) && code == BN_CLICKED)
    {
        OnChoose();
        return TRUE;
    }
    if (id == kBrowse && code == BN_CLICKED)
    {
        OnBrowse();
        return TRUE;
    }
    if (id == kSieDialogBack && code == BN_CLICKED)
    {
        // Ends with the button's own number, so that the caller can tell Back from Cancel.
        EndDialog(kSieDialogBack);
        return TRUE;
    }
    if (id == kList && code == LBN_DBLCLK)
    {
        OnChoose();
        return TRUE;
    }
    // The base class gets the message first; the Next button is then set from the selection as it
    // stands afterwards.
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kList && code == LBN_SELCHANGE)
        UpdateControls();
    return handled;
}

BOOL CSieImportFileListDlg2::PreTranslateMessage(MSG* msg)
{
    // Enter where no button has the focus chooses, also while OK is disabled: with nothing
    // selected the dialog ends as cancelled.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_List.GetCurSel() < 0 &&
        !IsPushButtonOf(this, GetFocus()))
    {
        OnChoose();
        return TRUE;
    }
    return CBaseDialog::PreTranslateMessage(msg);
}

// Checks the type of the selected row against what the caller needs. A wrong type gives a warning
// and leaves the dialog open for another choice; with a required type other than 0 and 1 any row
// is accepted, and m_ChosenType may then be -1.
void CSieImportFileListDlg2::OnChoose()
{
    const int row = m_List.GetCurSel();
    if (row < 0)
    {
        EndDialog(IDCANCEL);
        return;
    }
    const int type = SieTypeOfColumn(m_List.GetItemText(row, kTypeColumn));
    if (m_RequiredType == 1 && type != 4)
    {
        PMessageBoxWarning(LoadResString(kMustChooseSie4), "OK", 1, -1);
        return;
    }
    // A SIE 4 file holds every record of a SIE 3 file; the reader takes its period balances.
    if (m_RequiredType == 0 && type != 2 && type != 3 && type != 4)
    {
        PMessageBoxWarning(LoadResString(kMustChooseSie2Or3), "OK", 1, -1);
        return;
    }
    m_ChosenType = type;
    // The path is put together from the folder and the row's own column, so m_Folder must still be
    // the folder the rows were scanned from.
    m_ChosenPath = m_Folder + m_List.GetItemText(row, kNameColumn);
    EndDialog(IDOK);
}

void CSieImportFileListDlg2::OnBrowse()
{
    // The current folder belongs to the whole process and the chooser may change it, so it is put
    // back below, whether or not a folder was chosen.
    const CString saved = GetCurrentDirectory();
    CMySelectFolderDialog chooser(0, "Mappar|*.se||||", this, m_Folder);
    if (chooser.DoModal() == IDOK)
    {
        m_Folder = chooser.GetFolderPath();
        // A file name typed in the chooser selects its row in the new list, if it is there; after
        // that fill it is forgotten.
        m_PresetName = GetFileNameOfPath(chooser.GetTypedName());
        ScanFolder();
        FillList();
        m_PresetName.Empty();
    }
    if (!saved.IsEmpty())
        SetCurrentDirectory(saved);
    UpdateControls();
}

LRESULT CSieImportFileListDlg2::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam))
    {
        info->ptMinTrackSize.x = m_MinWidth;
        info->ptMinTrackSize.y = m_MinHeight;
    }
    return 0;
}

// ---- CSelectSieFilesDlg -------------------------------------------------------------------------

CSelectSieFilesDlg::CSelectSieFilesDlg(bool inGuide, int closingKind, CWnd* parent)
    : CBaseDialog(inGuide ? kSieGuidePairTemplate : kSieFilePairTemplate, parent), m_ClosingKind(closingKind),
      m_InGuide(inGuide)
{
}

BOOL CSelectSieFilesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_BalanceEdit.Attach(this, kBalanceEdit, kEditReadOnly | 1);
    m_VoucherEdit.Attach(this, kVoucherEdit, kEditReadOnly | 1);
    m_BalanceEdit.SetLimitText(2048);
    m_VoucherEdit.SetLimitText(2048);
    // The paths come from the members, so files set before the dialog opens are shown. The fields
    // are read-only and change only through ChooseFile.
    m_BalanceEdit.SetText(m_BalanceFile);
    m_VoucherEdit.SetText(m_VoucherFile);
    SetItemText(kInfo, LoadResString(m_InGuide ? kInterimInfo : kUpdateInfo));
    return TRUE;
}

BOOL CSelectSieFilesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED)
    {
        switch (id)
        {
        case kChooseBalance:
            ChooseFile(0);
            return TRUE;
        case kChooseVoucher:
            ChooseFile(1);
            return TRUE;
        case IDOK:
        case kNext:
            OnConfirm();
            return TRUE;
        case kSieDialogBack:
            EndDialog(kSieDialogBack);
            return TRUE;
        default:
            break;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

// Lets the user choose the balance file (0) or the voucher file (1) in a list dialog of its own,
// which gets this dialog's folder and year limits. Unless that ends with OK, the earlier path
// stays.
void CSelectSieFilesDlg::ChooseFile(int requiredType)
{
    CSieImportFileListDlg2 list(kSieFileListTemplate, m_ClosingKind, requiredType, this);
    list.m_Folder = m_Folder;
    list.m_PresetName = m_PresetName;
    list.m_FilterByYear = m_FilterByYear;
    list.m_YearStart = m_YearStart;
    list.m_YearEnd = m_YearEnd;
    // All these fields are set before DoModal, because the list dialog scans its folder as it
    // opens.
    list.m_PassThrough = m_PassThrough;
    if (list.DoModal() != IDOK)
        return;
    if (requiredType == 0)
    {
        m_BalanceFile = list.m_ChosenPath;
        m_BalanceEdit.SetText(m_BalanceFile);
    }
    else
    {
        m_VoucherFile = list.m_ChosenPath;
        m_VoucherEdit.SetText(m_VoucherFile);
    }
}

// Closes only with a balance file chosen. With neither file the user is asked to choose; with only
// a voucher file there is a warning, in both cases with the dialog left open.
void CSelectSieFilesDlg::OnConfirm()
{
    if (m_BalanceFile.IsEmpty() && m_VoucherFile.IsEmpty())
    {
        PMessageBoxInfo(LoadResString(kChooseFiles), "OK");
        return;
    }
    if (m_BalanceFile.IsEmpty())
    {
        // In the guide a balance file is needed; outside it too whenever a voucher file is chosen.
        PMessageBoxWarning(LoadResString(kBalanceFileNeeded), "OK", 1, -1);
        return;
    }
    // Outside the guide, a balance file alone is questioned when the program already holds
    // vouchers, and only the answer 1 goes on. In the guide, or with no vouchers, it is accepted
    // at once.
    if (!m_InGuide && m_VoucherFile.IsEmpty() && GetVoucherStore().GetCount() > 0 &&
        PMessageBoxQuestion(LoadResString(kOnlySie2Question), LoadResString(kYesNo), 1, 2) != 1)
        return;
    EndDialog(IDOK);
}

// ---- CBaseFileOpenDlg ---------------------------------------------------------------------------

CBaseFileOpenDlg::CBaseFileOpenDlg(CWnd* parent) : CBaseDialog(kFileOpenTemplate, parent) {}

// Puts back the current folder that OnInitDialog saved; nothing is done if the dialog never came
// that far.
CBaseFileOpenDlg::~CBaseFileOpenDlg()
{
    if (!m_savedCurrentFolder.IsEmpty())
        SetCurrentDirectory(m_savedCurrentFolder);
}

BOOL CBaseFileOpenDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Must come before the first SetCurrentDirectory below, or the destructor would restore the
    // wrong folder.
    m_savedCurrentFolder = GetCurrentDirectory();
    m_List.SubclassDlgItem(kList, this);
    // The program's own data folder "Ardeno" keeps the SIE files beside it in "SIE-lager".
    const CString tail = "Ardeno/";
    // The test takes one character more than the tail, the separator before it, so that a folder
    // whose name merely ends the same way is not replaced. The cut then keeps that separator:
    // "/data/Ardeno/" becomes "/data/SIE-lager", and the separator at its end is added below.
    if (m_Folder.GetLength() > tail.GetLength() && (m_Folder.Right(tail.GetLength() + 1).CompareNoCase("/" + tail) == 0 ||
                                                    m_Folder.Right(tail.GetLength() + 1).CompareNoCase("\\Ardeno\\") == 0))
        m_Folder = m_Folder.Left(m_Folder.GetLength() - tail.GetLength()) + "SIE-lager";
    bool browse = false;
    // Changing to the folder also tests that it can be used. If it fails, the program's SIE folder
    // is tried with a message; if that fails too, the user is asked whether to search, which
    // starts at the root.
    if (SetCurrentDirectory(m_Folder))
    {
        if (!EndsWithSeparator(m_Folder))
            AddBackslash(m_Folder);
    }
    else
    {
        m_Folder = GetSieFolder(false);
        CString shown = m_Folder;
        // The message shows the folder without its last separator, but a lone "/" is kept whole.
        if (shown.GetLength() > 1 && EndsWithSeparator(shown))
            shown = shown.Left(shown.GetLength() - 1);
        if (SetCurrentDirectory(m_Folder))
            PMessageBoxInfo(StrFormat(LoadResString(kChangingToFolder), shown), "OK");
        else if (PMessageBoxQuestion(LoadResString(kSearchForFile), LoadResString(kYesNo), 1, 2) == 1)
        {
            SetCurrentDirectory("/");
            browse = true;
        }
    }
    CString heading;
    // The heading in the template is itself the format that the subject is put into, so it is read
    // before it is replaced.
    GetDlgItemText(kHeading, heading);
    SetDlgItemText(kHeading, StrFormat(heading, m_Subject));
    FillList(CString());
    // Posted rather than called, so that the chooser opens only after this method has returned.
    if (browse)
        PostMessage(WM_COMMAND, MAKEWPARAM(kBrowse, BN_CLICKED), 0);
    return TRUE;
}

// Lists the files in m_Folder that match the pattern, without folders, system files and hidden
// files. An empty select, or a name not found, leaves nothing selected and Next disabled.
void CBaseFileOpenDlg::FillList(const CString& select)
{
    m_List.ResetContent();
    CPFileFind find;
    if (find.FindFile(m_Folder + GetFilePattern()))
        while (find.FindNextFile())
        {
            if (find.IsDirectory() || find.IsSystem() || find.IsHidden())
                continue;
            const CString name = find.GetFileName();
            const int index = m_List.AddString(name);
            (void)index;
        }
    int selection = -1;
    // The name is looked up once all names are in, so the place found is the final one even if the
    // list sorts them.
    if (!select.IsEmpty())
        for (int i = 0; i < m_List.GetCount(); ++i)
        {
            CString text;
            m_List.GetText(i, text);
            if (text.CompareNoCase(select) == 0)
                selection = i;
        }
    m_List.SetCurSel(selection);
    EnableControl(kNext, m_List.GetCurSel() >= 0);
}

BOOL CBaseFileOpenDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (((id == kNext || id == IDOK) && code == BN_CLICKED) || (id == kList && code == LBN_DBLCLK))
    {
        const int row = m_List.GetCurSel();
        if (row >= 0)
        {
            CString name;
            m_List.GetText(row, name);
            // From here m_Folder is the full path of the chosen file and no longer a folder, so
            // the dialog must end without another fill. With no row selected nothing happens and
            // the dialog stays open.
            m_Folder += name;
            EndDialog(IDOK);
        }
        return TRUE;
    }
    if (id == kBrowse && code == BN_CLICKED)
    {
        OnBrowse();
        return TRUE;
    }
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kList && code == LBN_SELCHANGE)
        EnableControl(kNext, m_List.GetCurSel() >= 0);
    return handled;
}

// The file picked here is not yet the dialog's answer: its folder is listed and its name selected,
// and the user still confirms with Next or a double click. Cancelling leaves folder and list as
// they were.
void CBaseFileOpenDlg::OnBrowse()
{
    const CString filter = GetFileFilter();
    CPFileDialog chooser(TRUE, nullptr, nullptr, 0, filter, this, nullptr);
    // Only an existing folder: the file dialog makes a missing one.
    const CString current = GetCurrentDirectory();
    // The pointer goes into the text of current, which is a variable of its own so that it lives
    // as long as the chooser is in use.
    chooser.SetInitialFolder(IsExistingFolder(current) ? static_cast<const char*>(current) : nullptr);
    if (chooser.DoModal() != IDOK)
        return;
    const CString path = chooser.GetPathName();
    const CString folder = GetFolderOfPath(path);
    if (folder.IsEmpty())
        return;
    m_Folder = folder;
    // FillList and the choice in OnCommand append names directly to m_Folder, so the separator is
    // made sure of first.
    if (!EndsWithSeparator(m_Folder))
        AddBackslash(m_Folder);
    FillList(GetFileNameOfPath(path));
}
