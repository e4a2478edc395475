/*
 * Lets the user pick a closing folder on disk: COpenDlg among the closings of one given company,
 * CFOpenDlg by choosing a company under a data root and then a closing. The folder scans build
 * parallel lists of tab-ended fields, so one index identifies a company in each of them. The
 * result goes back in the dialogs' members together with the end code, IDOK for an existing
 * closing or IDC_OPEN_NEW for a new one. g_context remembers between dialogs whether the
 * information frame was shown and whether the last closing has been read.
 */
#include "mainwindow/OpenDlg.h"

#include "system/CompanyFile.h"

#include "mainwindow/MainFrame.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "system/FileFind.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PApp.h"
#include "values/StrUtil.h"

#include <map>

namespace {

constexpr UINT IDS_SIGNATURE_EMPTY = 20640;
constexpr UINT IDS_SIGNATURE_TOO_LONG = 20641;
constexpr UINT IDS_CHOOSE_COMPANY_FOLDER = 20642;
constexpr UINT IDS_COMPANY_HEADER = 20643;
constexpr UINT IDS_COMPANY_CHOICE = 20644;
constexpr UINT IDS_DATA_FOLDER = 20645;
constexpr UINT IDS_PROGRAM_NOTICE = 20649;

// The filter of the folder choice: a pattern no file name has, so only folders show.
constexpr const char* kFoldersOnlyFilter = "*.werwerye#e21432";
constexpr int kFirstYear = 1998;
constexpr int kLastYear = 2013;

// Shared by both dialogs for the length of a run. Each dialog clears its own information flag when
// it opens; ResetOpenDialogContext puts the start values back.
COpenDialogContext g_context;

// The result ends in a slash, so names can be appended directly. An empty folder becomes "/",
// which is why callers that must not reach the file system root test for empty first.
CString WithSlash(CString folder)
{
    AddBackslash(folder);
    return folder.IsEmpty() ? CString("/") : folder;
}

// The subfolders of a folder in the order it is listed, "." and ".." left out.
std::vector<CString> Subfolders(const CString& folder)
{
    std::vector<CString> names;
    // Without this test WithSlash would turn the empty folder into "/" and the root of the file
    // system would be listed.
    if (folder.IsEmpty())
        return names;
    CPFileFind find;
    if (!find.FindFile(WithSlash(folder) + "*"))
        return names;
    while (find.FindNextFile())
        if (find.IsDirectory() && !find.IsDots())
            names.push_back(find.GetFileName());
    return names;
}

CProgramSession* App()
{
    return GetProgramSession();
}

bool IsStandaloneStart()
{
    CProgramSession* app = App();
    // A missing session counts as a standalone start.
    return !app || app->m_standalone;
}

// Gives the rectangle in the dialog's client coordinates, the ones MoveItem expects.
CRect ItemRect(CWnd& dialog, int id)
{
    CRect r;
    if (CWnd* item = dialog.GetDlgItem(id))
    {
        item->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
    }
    return r;
}

void MoveItem(CWnd& dialog, int id, const CRect& r)
{
    if (CWnd* item = dialog.GetDlgItem(id))
        item->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
}

void EnableItem(CWnd& dialog, int id, bool enable)
{
    if (CWnd* item = dialog.GetDlgItem(id))
        item->EnableWindow(enable);
}

void HideItem(CWnd& dialog, int id)
{
    if (CWnd* item = dialog.GetDlgItem(id))
        item->ShowWindow(SW_HIDE);
}

// The list font of both dialogs: Arial 14 points at the screen's resolution.
void MakeListFont(CFont& font, CListBox& list)
{
    // Frees a font made by an earlier call before the object is used again.
    font.DeleteObject();
    const int dpi = ScreenDpiY > 0 ? ScreenDpiY : 96;
    // The negative height asks for the character height without internal leading. At 96 dpi, -14 *
    // 96 / 72 is cut to -18. The font object has to outlive the list, which does not own it.
    font.CreateFont(-14 * dpi / 72, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    list.SetFont(&font);
}

// The selected entry's text, empty when none is selected.
CString SelectedText(const CListBox& list)
{
    CString text;
    const int index = list.GetCurSel();
    if (index >= 0)
        list.GetText(index, text);
    return text;
}

// Draws a bitmap resource centred in the rectangle; magenta pixels are left out when asked.
void DrawCentredBitmap(CDC& dc, const CRect& r, const char* name, bool magentaTransparent)
{
    // Each picture is loaded once and then drawn from memory. A failed load is stored as well, so
    // it is not tried again at every repaint.
    static std::map<CString, CBitmapBits> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end())
    {
        CBitmapBits bits;
        if (HBITMAP handle = LoadBitmap(nullptr, name))
        {
            CBitmap bitmap;
            bitmap.Attach(handle);
            GdiRelease(handle);
            // The pixels are copied because the CBitmap that lends them ends with this block.
            if (const CBitmapBits* b = bitmap.GetBits())
                bits = *b;
        }
        it = pictures.emplace(name, std::move(bits)).first;
    }
    const CBitmapBits& bits = it->second;
    // A bitmap larger than the rectangle gets a start outside it: 240 pixels in a width of 200
    // begin 20 to the left. The row and column tests below cut off what lies outside.
    const int x0 = r.left + (r.Width() - bits.width) / 2;
    const int y0 = r.top + (r.Height() - bits.height) / 2;
    for (int row = 0; row < bits.height; ++row)
    {
        const int y = y0 + row;
        if (y < r.top || y >= r.bottom)
            continue;
        for (int col = 0; col < bits.width; ++col)
        {
            const int x = x0 + col;
            if (x < r.left || x >= r.right)
                continue;
            const uint32_t rgb =
                bits.pixels[static_cast<size_t>(row) * static_cast<size_t>(bits.width) + static_cast<size_t>(col)] &
                0xFFFFFF;
            if (magentaTransparent && rgb == 0xFF00FF)
                continue;
            // The stored pixel has red in the high byte, while RGB() puts red in the low one, so
            // the channels are taken apart and packed again: 0x102030 becomes the colour value
            // 0x302010.
            dc.SetPixel(x, y, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
}

} // namespace

// ---- Context ------------------------------------------------------------------------------------------

COpenDialogContext& OpenDialogContext()
{
    return g_context;
}

void ResetOpenDialogContext()
{
    g_context = COpenDialogContext();
}

CString GetOpenDialogRoot()
{
    CProgramSession* app = App();
    // The launcher's folder counts only in a simulation start and only when it is filled in;
    // otherwise the general data folder is the root.
    if (app && IsSimulationStart() && !app->m_launcherData.dataFolder.IsEmpty())
        return WithSlash(app->m_launcherData.dataFolder);
    return WithSlash(GetDataFilesFolder());
}

CString GetSharedSignature()
{
    CProgramSession* app = App();
    return app ? app->m_activeData.signature : CString();
}

// Does nothing without a session. The second copy is the launcher's data and is written only on
// request.
void SetSharedSignature(const CString& signature, bool alsoSecondCopy)
{
    CProgramSession* app = App();
    if (!app)
        return;
    app->m_activeData.signature = signature;
    if (alsoSecondCopy)
        app->m_launcherData.signature = signature;
}

void GetLastClosingOfFrame(CString& company, CString& closing)
{
    CMainFrame* frame = GetMainFrame();
    company.Empty();
    closing.Empty();
    // The stored names are read once per run and handed to the main frame. Later calls take them
    // from the frame, so a closing opened in the meantime can replace them there.
    if (!g_context.lastClosingLoaded)
    {
        g_context.lastClosingLoaded = true;
        GetLastOpenedClosing(company, closing);
        if (frame)
            frame->SetLastOpenedClosing(company, closing);
    }
    if (frame)
    {
        company = frame->lastCompanyName;
        closing = frame->lastClosingName;
    }
}

// ---- Folder scans --------------------------------------------------------------------------------------

bool IsClosingFolder(const CString& folder)
{
    // A closing is recognised by this file and not by the folder's name. The empty folder is ruled
    // out first, as it would otherwise be looked up under "/".
    return !folder.IsEmpty() && FileExists(WithSlash(folder) + "BIN/BLKDATA.BIN");
}

// Each field ends in a tab, the last one too, so the tabs equal the companies: "A\tB\t" gives 2
// and an empty list 0.
int CCompanyLists::Count() const
{
    int count = 0;
    for (int i = 0; i < folders.GetLength(); ++i)
        count += folders[i] == '\t' ? 1 : 0;
    return count;
}

CString CompanyListField(const CString& list, int index)
{
    // Lets callers pass -1 for no company and get an empty string back without a test of their
    // own.
    if (index < 0)
        return CString();
    return GetField(list, index, '\t');
}

CCompanyLists ListCompanies(const CString& root, char separator)
{
    CCompanyLists lists;
    const CString base = WithSlash(root);
    const CString blank(separator, 1);
    for (const CString& name : Subfolders(root))
    {
        const CString folder = base + name + "/";
        // Only a subfolder with this file is a company; others are skipped in all four lists
        // alike.
        if (!FileExists(folder + "BOLAG.BIN"))
            continue;
        CString companyName = ReadBolagBinCompanyName(folder, CString());
        CString companyType = ReadBolagBinCompanyType(folder, CString());
        // A tab inside a value would shift every later field.
        companyName.Replace('\t', ' ');
        companyType.Replace('\t', ' ');
        // An empty name or type is replaced by the separator, so the field still holds a
        // character.
        if (companyName.IsEmpty())
            companyName = blank;
        if (companyType.IsEmpty())
            companyType = blank;
        // Every list must get exactly one field per company, or the indexes drift apart. Folder
        // "acme" with the name "Acme AB" and a space as separator adds "acme" to folders, "Acme
        // AB" to names and "Acme AB acme" to displays, each followed by a tab.
        lists.folders += name + "\t";
        lists.names += companyName + "\t";
        lists.types += companyType + "\t";
        lists.displays += companyName + blank + name + "\t";
    }
    return lists;
}

void FillCompanyDropList(const CString& filter, CListBox* list, const CString& folders, const CString& names,
                         bool showAll)
{
    // Any other kind of list box, or a null pointer, is left untouched.
    auto* rows = dynamic_cast<CPComboDialogList*>(list);
    if (!rows)
        return;
    rows->ClearItems();
    // An empty filter means no rows, not all rows; all of them come only with showAll.
    if (!showAll && filter.IsEmpty())
        return;
    const int count = CCompanyLists{folders, names, {}, {}}.Count();
    for (int i = 0; i < count; ++i)
    {
        // The row joins name and folder with a tab, one part for each column. Its id is the
        // company's index in the unfiltered lists, so it stays right when the filter leaves rows
        // out.
        const CString row = CompanyListField(names, i) + "\t" + CompanyListField(folders, i);
        if (showAll || RowMatchesPattern(row, filter))
            rows->AddItemWithId(row, i);
    }
}

void FillCompanyListBox(const CString& root, CListBox& list, CString& folders, CString* names)
{
    const CCompanyLists lists = ListCompanies(root, ' ');
    folders = lists.folders;
    if (names)
        *names = lists.names;
    list.ResetContent();
    for (int i = 0, count = lists.Count(); i < count; ++i)
    {
        const int row = list.AddString(CompanyListField(lists.displays, i));
        // A sorted list box may insert the text at a row other than i, so the company's index is
        // kept with the row.
        if (row >= 0)
            list.SetItemData(row, static_cast<uintptr_t>(i));
    }
}

std::vector<CString> ListClosingFolders(const CString& folder)
{
    std::vector<CString> closings;
    for (const CString& name : Subfolders(folder))
        if (IsClosingFolder(WithSlash(folder) + name))
            closings.push_back(name);
    return closings;
}

void FillClosingList(CListBox& list, const CString& root, const CString& companyFolder)
{
    list.ResetContent();
    if (root.IsEmpty())
        return;
    // In a standalone start the root holds companies and the company's folder is appended.
    // Otherwise the root already is the company's folder and companyFolder is ignored.
    const CString folder = IsStandaloneStart() ? WithSlash(root) + companyFolder : root;
    // Without a company the line above would yield the root itself, whose subfolders are not this
    // company's closings.
    if (IsStandaloneStart() && companyFolder.IsEmpty())
        return;
    // Inserting at 0 turns the order round, so the folder listed last ends on top.
    for (const CString& name : ListClosingFolders(folder))
        list.InsertString(0, name);
}

CString ClimbToDataRoot(CString folder)
{
    folder = WithSlash(folder);
    auto holdsCompanyOrClosing = [](const CString& f) {
        return FileExists(f + "BOLAG.BIN") || FileExists(f + "KONTO.DBF") || FileExists(f + "BLKDATA.BIN");
    };
    while (folder != "/" && holdsCompanyOrClosing(folder))
    {
        // The ending slash goes first so that ReverseFind meets the one before it. "/data/acme/"
        // is cut to "/data/acme", the slash is found at 5 and "/data/" remains; "/data/" becomes
        // "/". Each pass shortens the path, so the loop ends at "/" at the latest.
        CString trimmed = folder.Left(folder.GetLength() - 1);
        const int slash = trimmed.ReverseFind('/');
        folder = slash <= 0 ? CString("/") : trimmed.Left(slash + 1);
    }
    return folder;
}

// ---- Program information --------------------------------------------------------------------------

CString GetProgramNoticePattern()
{
    return LoadResString(IDS_PROGRAM_NOTICE);
}

CString GetProgramOriginText()
{
    CString text;
    // The resource text must take two integers, the first year and then the last.
    text.Format(GetProgramNoticePattern(), kFirstYear, kLastYear);
    return text;
}

void SaveDataFolderSetting(const CString& folder)
{
    SetDataFilesFolder(folder);
}

void ShowDataFolderLine(CWnd& dialog, const CString& folder)
{
    CWnd* item = dialog.GetDlgItem(IDC_INFO_DATA_FOLDER);
    if (!item)
        return;
    CString shown = folder;
    // The fallback only affects what is displayed; the caller's folder stays empty.
    if (shown.IsEmpty())
        if (CAppSupport* app = GetAppSupport())
            shown = app->dataFolder;
    const CString text = LoadResString(IDS_DATA_FOLDER) + " " + shown;
    // A CPStaticDots shortens the text to its own width and keeps the full one; any other control
    // gets the whole text.
    if (auto* dots = dynamic_cast<CPStaticDots*>(item))
        dots->SetFullText(text);
    else
        item->SetWindowText(text);
}

void FillProgramInfoFrame(CWnd& dialog)
{
    // Adds the value to the caption already in the dialog, so a second run on the same window
    // would show the values twice.
    auto append = [&dialog](int id, const CString& value) {
        if (CWnd* item = dialog.GetDlgItem(id))
        {
            CString text;
            item->GetWindowText(text);
            item->SetWindowText(text + value);
        }
    };
    append(IDC_INFO_VERSION, GetProgramVersion());
    if (CWnd* origin = dialog.GetDlgItem(IDC_INFO_ORIGIN))
        origin->SetWindowText(GetProgramOriginText());
    CProgramSession* app = App();
    append(IDC_INFO_CUSTOMER, app ? app->GetCustomerNumber() : CString());
    append(IDC_INFO_NAME, app ? app->m_activeData.userName : CString());
    CString folder;
    if (CAppSupport* support = GetAppSupport())
        folder = support->dataFolder;
    // The launcher's folder is used only when application support gives none.
    if (folder.IsEmpty() && app)
        folder = app->m_launcherData.dataFolder;
    ShowDataFolderLine(dialog, folder);
}

// ---- Shared pieces ----------------------------------------------------------------------------------

CString FitTextWithEllipsis(CDC& dc, const CString& text, int width)
{
    if (dc.GetTextExtent(text).cx <= width)
        return text;
    CString head = text;
    // Characters go from the end until the head and the dots fit together. If even the dots are
    // too wide, the head runs empty and "..." is returned all the same.
    while (!head.IsEmpty() && dc.GetTextExtent(head + "...").cx > width)
        head = head.Left(head.GetLength() - 1);
    return head + "...";
}

// The signature is both input and result. Only spaces at the ends are trimmed, and the length is
// measured afterwards, so exactly kMaxSignatureLength characters pass. On failure the caller's
// string is unchanged and the focus goes back to the field.
bool CheckSignature(CWnd& dialog, int editId, CString& signature)
{
    CString text = signature;
    text.Trim(' ');
    UINT problem = 0;
    if (text.IsEmpty())
        problem = IDS_SIGNATURE_EMPTY;
    else if (text.GetLength() > kMaxSignatureLength)
        problem = IDS_SIGNATURE_TOO_LONG;
    if (problem != 0)
    {
        WarningBox(LoadResString(problem));
        if (CWnd* edit = dialog.GetDlgItem(editId))
            edit->SetFocus();
        return false;
    }
    signature = text;
    return true;
}

// False means the id is not one of these pictures, and the callers then fall back on Default. A
// known id returns true even when there is nothing to draw on.
bool DrawDialogPicture(int id, DRAWITEMSTRUCT* item)
{
    const char* name = nullptr;
    bool transparent = false;
    switch (id)
    {
    case IDC_BANNER_TOP: name = "#55"; break;
    case IDC_BANNER_BOTTOM: name = "#62"; transparent = true; break;
    case IDC_INFO_LOGO: name = "ARDENOLOGO"; transparent = true; break;
    default: return false;
    }
    if (!item || !item->hDC)
        return true;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    const CRect r(item->rcItem);
    // The background goes down first, because skipped magenta pixels and the margin round a small
    // picture let it show through.
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    DrawCentredBitmap(dc, r, name, transparent);
    // The device context belongs to the draw request, so it must be detached before the CDC is
    // destroyed.
    dc.Detach();
    return true;
}

// ---- Controls ---------------------------------------------------------------------------------------

void CPStaticDots::SetFullText(const CString& text)
{
    // Kept in full even when the window shows a shortened text or does not exist yet.
    fullText = text;
    CString shown = text;
    if (m_hWnd)
    {
        CRect r;
        GetClientRect(&r);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetFont());
        if (r.Width() > 0 && dc.GetTextExtent(text).cx > r.Width())
        {
            // The end of a path says most: the head gives way first, then the tail.
            const int slash = text.Left(text.GetLength() - 1).ReverseFind('/');
            // The slash at the very end was left out of the search, so the tail is the last
            // folder: "/data/bolag/acme/" splits into "/data/bolag" and "/acme/" and may be shown
            // as "/data/bo.../acme/". Text without a slash has no tail and is simply cut at the
            // end.
            CString tail = slash >= 0 ? text.Mid(slash) : CString();
            CString head = slash >= 0 ? text.Left(slash) : text;
            while (!head.IsEmpty() && dc.GetTextExtent(head + "..." + tail).cx > r.Width())
                head = head.Left(head.GetLength() - 1);
            shown = head + "..." + tail;
            // The head is used up by now and the tail alone is still too wide, so the end is
            // shortened as well.
            if (dc.GetTextExtent(shown).cx > r.Width())
                shown = FitTextWithEllipsis(dc, shown, r.Width());
        }
        // The earlier font has to be selected back before the device context goes away.
        dc.SelectObject(old);
        SetWindowText(shown);
    }
}

CMySelectFolderDialog::CMySelectFolderDialog(CWnd* parent, const CString& startFolder)
    : CSelectFolderDialog(0, kFoldersOnlyFilter, parent, startFolder)
{
    SetTitle(LoadResString(IDS_CHOOSE_COMPANY_FOLDER));
}

// ---- COpenDlg -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COpenDlg, CBaseDialog)
    ON_LBN_SELCHANGE(IDC_OPEN_LIST, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_OPEN_LIST, OnOK)
    ON_BN_CLICKED(IDC_OPEN, OnOK)
    ON_BN_CLICKED(IDC_OPEN_NEW, OnNew)
    ON_BN_CLICKED(IDC_OPEN_WORKFLOW, OnWorkflow)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

COpenDlg::COpenDlg(CWnd* parent) : CBaseDialog(IDD_OPEN_CLOSING, parent) {}

COpenDlg::~COpenDlg() = default;

// companyFolder and companyName must be set before the dialog is run, as the list and the label
// are built from them here.
BOOL COpenDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // 1. The information frame the first time in a run; after that the list takes its place.
    showInfo = g_context.showInfoOpen ? 1 : 0;
    // Cleared at once, so the next dialog of this kind in the same run opens without the frame.
    g_context.showInfoOpen = false;
    if (showInfo)
        FillProgramInfoFrame(*this);
    else
    {
        const CRect frame = ItemRect(*this, IDC_INFO_FRAME);
        for (int id : {IDC_INFO_LOGO, IDC_INFO_FRAME, IDC_INFO_VERSION, IDC_INFO_ORIGIN, IDC_INFO_NAME,
                       IDC_INFO_CUSTOMER, IDC_INFO_DATA_FOLDER})
            HideItem(*this, id);
        // The label and the list move up by the same amount and keep their distance: with the
        // frame at 10 and the label at 120, both rise by 110.
        const int gap = ItemRect(*this, IDC_OPEN_LABEL).top - frame.top;
        for (int id : {IDC_OPEN_LABEL, IDC_OPEN_LIST})
        {
            CRect r = ItemRect(*this, id);
            r.OffsetRect(0, -gap);
            MoveItem(*this, id, r);
        }
    }
    // 2. The list and the label with the company's name.
    if (CWnd* list = GetDlgItem(IDC_OPEN_LIST); list && !closings.m_hWnd)
        closings.SubclassWindow(list->m_hWnd);
    MakeListFont(listFont, closings);
    if (CWnd* label = GetDlgItem(IDC_OPEN_LABEL))
    {
        CString pattern, text;
        label->GetWindowText(pattern);
        // The label's own text is the format pattern and must hold one string placeholder.
        text.Format(pattern, companyName.GetString());
        label->SetWindowText(text);
    }
    // 3. Every closing folder of the company, the last listed on top.
    closings.ResetContent();
    for (const CString& name : ListClosingFolders(companyFolder))
        closings.InsertString(0, name);
    // 4. Nothing chosen yet.
    EnableItem(*this, IDC_OPEN, false);
    if (CWnd* first = GetDlgItem(IDC_OPEN_LIST))
        first->SetFocus();
    // FALSE tells the dialog manager that the focus has already been set.
    return FALSE;
}

void COpenDlg::OnSelectionChange()
{
    EnableItem(*this, IDC_OPEN, closings.GetCurSel() >= 0);
}

void COpenDlg::OnOK()
{
    const CString name = SelectedText(closings);
    // A double click or Enter without a selected closing leaves the dialog open.
    if (name.IsEmpty())
        return;
    // From here companyFolder names the closing and no longer the company: "/data/acme" with
    // "2012" becomes "/data/acme/2012/". OnNew leaves it at the company's folder.
    companyFolder = WithSlash(companyFolder) + name + "/";
    EndDialog(IDOK);
}

void COpenDlg::OnNew()
{
    EndDialog(IDC_OPEN_NEW);
}

void COpenDlg::OnWorkflow()
{
    CallAppWinHelp(kOpenWorkflowHelpTopic, HELP_CONTEXT);
}

void COpenDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (!DrawDialogPicture(id, item))
        Default();
}

// ---- CFOpenDlg ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFOpenDlg, CBaseDialog)
    ON_LBN_SELCHANGE(IDC_OPEN_LIST, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_OPEN_LIST, OnOK)
    ON_BN_CLICKED(IDC_OPEN, OnOK)
    ON_BN_CLICKED(IDC_OPEN_NEW, OnNew)
    ON_BN_CLICKED(IDC_OPEN_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_OPEN_WORKFLOW, OnWorkflow)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CFOpenDlg::CFOpenDlg(CWnd* parent) : CBaseDialog(IDD_OPEN_STANDALONE, parent) {}

CFOpenDlg::~CFOpenDlg() = default;

// dataRoot, signature and, where there is one, launcherCompanyName must be set beforehand. The
// company lists have to be read before a company can be selected, and the closings filled before
// the last one can be looked up.
BOOL CFOpenDlg::OnInitDialog()
{
    // 1. Base initialisation and the path line.
    CBaseDialog::OnInitDialog();
    if (CWnd* path = GetDlgItem(IDC_INFO_DATA_FOLDER); path && !pathText.m_hWnd)
        pathText.SubclassWindow(path->m_hWnd);
    // 2. The information frame the first time in a run; after that the fields move up into the
    // places the hidden placeholders mark, the list keeping its bottom edge.
    showInfo = g_context.showInfoStandalone ? 1 : 0;
    g_context.showInfoStandalone = false;
    if (showInfo)
        FillProgramInfoFrame(*this);
    else
    {
        for (int id : {IDC_INFO_LOGO, IDC_INFO_FRAME, IDC_INFO_VERSION, IDC_INFO_ORIGIN, IDC_INFO_NAME,
                       IDC_INFO_CUSTOMER})
            HideItem(*this, id);
        const int moved[] = {IDC_INFO_DATA_FOLDER, IDC_OPEN_SIGNATURE_LABEL, IDC_OPEN_SIGNATURE,
                             IDC_OPEN_COMPANY_LABEL, IDC_OPEN_COMPANY, IDC_OPEN_LABEL, IDC_OPEN_LIST};
        // Paired with the array above by position: moved[i] goes to the place of placeholder
        // places[i]. The loop counts over moved, so both must keep the same length and order.
        const int places[] = {2678, 2673, 2676, 2674, 2675, 2671, 2672};
        for (size_t i = 0; i < std::size(moved); ++i)
        {
            const CRect place = ItemRect(*this, places[i]);
            CRect r = ItemRect(*this, moved[i]);
            if (moved[i] == IDC_OPEN_LIST)
                r = CRect(place.left, place.top, place.left + r.Width(), r.bottom);
            else
                r.OffsetRect(place.left - r.left, place.top - r.top);
            MoveItem(*this, moved[i], r);
        }
    }
    ShowDataFolderLine(*this, dataRoot);
    // 3. The list, the company field and the signature.
    if (CWnd* list = GetDlgItem(IDC_OPEN_LIST); list && !closings.m_hWnd)
        closings.SubclassWindow(list->m_hWnd);
    MakeListFont(listFont, closings);
    companyCombo.Attach(this, IDC_OPEN_COMPANY, nullptr);
    if (!signatureEdit.m_hWnd)
        signatureEdit.Attach(this, IDC_OPEN_SIGNATURE, 0);
    // CheckSignature tests the same limit again when the dialog is left.
    signatureEdit.LimitText(kMaxSignatureLength);
    signatureEdit.SetWindowText(signature);
    // 4. The companies of the root.
    const CCompanyLists lists = ListCompanies(dataRoot, ' ');
    companyFolders = lists.folders;
    companyNames = lists.names;
    // 5. The company and closing of the last open, loaded into the main frame the first time.
    CString lastCompany, lastClosing;
    GetLastClosingOfFrame(lastCompany, lastClosing);
    int start = -1;
    const int count = lists.Count();
    // The last company is remembered by its folder name, the launcher's by its displayed name,
    // hence the two different lists. The start < 0 condition keeps the first match and skips the
    // second search once a company is found.
    for (int i = 0; i < count && start < 0 && !lastCompany.IsEmpty(); ++i)
        if (CompanyListField(companyFolders, i) == lastCompany)
            start = i;
    // Without a last company, the company the start was made for (a simulation's own).
    for (int i = 0; i < count && start < 0 && !launcherCompanyName.IsEmpty(); ++i)
        if (CompanyListField(companyNames, i) == launcherCompanyName)
            start = i;
    SelectCompany(companyNames.IsEmpty() ? -1 : start);
    if (!lastClosing.IsEmpty())
    {
        // The search from -1 covers the whole list. A closing that is no longer there leaves
        // nothing selected.
        const int row = closings.FindStringExact(-1, lastClosing);
        if (row >= 0)
            closings.SetCurSel(row);
    }
    // 6. The open button follows the closing choice.
    UpdateOpenButton();
    CWnd* open = GetDlgItem(IDC_OPEN);
    // With a closing already selected the focus goes to the open button, so Enter opens it at
    // once; FALSE keeps the dialog manager from moving the focus.
    if (closings.GetCurSel() >= 0 && open && open->IsWindowVisible() && open->IsWindowEnabled())
    {
        GotoDlgCtrl(open);
        return FALSE;
    }
    return TRUE;
}

// FillComboList compares the field with this text to find the current row, so the field must be
// filled from here as well.
CString CFOpenDlg::ChoiceText(int index) const
{
    CString text;
    text.Format(LoadResString(IDS_COMPANY_CHOICE), CompanyListField(companyNames, index).GetString(),
                CompanyListField(companyFolders, index).GetString());
    return text;
}

// Sets the field, the remembered index and the closing list together; -1 clears all three. A later
// OnCompanyChanged with the same index then leaves the closings alone.
void CFOpenDlg::SelectCompany(int index)
{
    if (index >= 0)
    {
        companyCombo.SetText(ChoiceText(index));
        companyCombo.SetSelectedId(index);
    }
    else
    {
        companyCombo.SetText(CString());
        companyCombo.SetSelectedId(-1);
    }
    selectedCompanyIndex = index;
    FillClosingsForIndex(index);
}

void CFOpenDlg::FillClosingsForIndex(int index)
{
    if (index < 0)
        closings.ResetContent();
    else
        FillClosingList(closings, dataRoot, CompanyListField(companyFolders, index));
    // Refilling drops the selected closing, so the open button has to be brought up to date.
    UpdateOpenButton();
}

// The selected row's key is the company index as text, so "2" gives 2. The range test rejects a
// key outside the current lists: with three companies, "3" gives -1.
int CFOpenDlg::ComboCompanyIndex() const
{
    const CString key = const_cast<CPDialogCombo&>(companyCombo).GetSelectedText();
    if (key.IsEmpty())
        return -1;
    const int index = std::atoi(key.GetString());
    return index >= 0 && index < CCompanyLists{companyFolders, {}, {}, {}}.Count() ? index : -1;
}

CString CFOpenDlg::SelectedCompanyFolder() const
{
    // With no company chosen the index is -1 and CompanyListField returns an empty string.
    return CompanyListField(companyFolders, ComboCompanyIndex());
}

CString CFOpenDlg::SelectedCompanyName() const
{
    return CompanyListField(companyNames, ComboCompanyIndex());
}

void CFOpenDlg::OnCompanyChanged()
{
    const int index = ComboCompanyIndex();
    if (index >= 0)
    {
        companyCombo.SetText(ChoiceText(index));
    }
    // An unchanged company must not refill the list, as that would lose the selected closing.
    if (index != selectedCompanyIndex)
    {
        // The closing chosen for the company left is chosen again when the field comes back to
        // it (Escape after stepping through the company list), so that Öppna is as it was.
        const int left = selectedCompanyIndex;
        // Has to be read before the refill below, which empties the list.
        CString leftClosing;
        if (closings.m_hWnd && closings.GetCurSel() >= 0)
            closings.GetText(closings.GetCurSel(), leftClosing);
        FillClosingsForIndex(index);
        // For example, "2012" is selected for company 2 and the field steps to 3, which stores 2
        // and "2012". Back at 2 the index matches and "2012" is selected again, if it is still
        // listed.
        if (index >= 0 && index == closingChoiceCompany && closings.m_hWnd)
        {
            const int row = closings.FindStringExact(-1, closingChoice);
            if (row >= 0)
            {
                closings.SetCurSel(row);
                UpdateOpenButton();
            }
        }
        // Stored only after the lookup above, which still needs the earlier choice. A company left
        // without a selected closing does not overwrite it, so stepping past several companies
        // keeps it.
        if (!leftClosing.IsEmpty())
        {
            closingChoiceCompany = left;
            closingChoice = leftClosing;
        }
        selectedCompanyIndex = index;
    }
}

LRESULT CFOpenDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first; OnCompanyChanged then reads the company field.
    const LRESULT result = CBaseDialog::WindowProc(message, wParam, lParam);
    if (message == CPM_CHANGED && LOWORD(wParam) == IDC_OPEN_COMPANY)
        OnCompanyChanged();
    return result;
}

void CFOpenDlg::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    if (ctrlId != IDC_OPEN_COMPANY)
        return;
    FillCompanyDropList(text, list, companyFolders, companyNames, wholeText);
    // The row of the company the field shows is the selected one.
    auto* rows = dynamic_cast<CPComboDialogList*>(list);
    if (!rows)
        return;
    const CString shown = companyCombo.GetText();
    for (int row = 0; row < rows->GetCount(); ++row)
    {
        // The key leads back to the company's index, which differs from the row number when the
        // filter has left companies out.
        const int index = std::atoi(rows->GetItemKey(row).GetString());
        if (ChoiceText(index) == shown)
        {
            rows->SelectById(index);
            break;
        }
    }
}

CString CFOpenDlg::GetComboHeaderText(int)
{
    return LoadResString(IDS_COMPANY_HEADER);
}

const void* CFOpenDlg::GetComboColumns(int)
{
    // Static because only a pointer is returned. The two columns match the name and folder that
    // FillCompanyDropList joins with a tab, and the row starting with -1 closes the table.
    static const CPColumnDef columns[] = {
        {0, 65, 1, 1, 0, nullptr, nullptr, 0},
        {0, 35, 1, 1, 0, nullptr, nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    return columns;
}

void CFOpenDlg::UpdateOpenButton()
{
    // The window test covers calls made before the list has been subclassed.
    EnableItem(*this, IDC_OPEN, closings.m_hWnd && closings.GetCurSel() >= 0);
}

void CFOpenDlg::OnSelectionChange()
{
    UpdateOpenButton();
}

// Does more than check: on success it takes over the trimmed signature and saves the data root.
// That happens even if OnOK then stops because no closing is chosen.
bool CFOpenDlg::ValidSignature()
{
    CString typed;
    signatureEdit.GetWindowText(typed);
    if (!CheckSignature(*this, IDC_OPEN_SIGNATURE, typed))
        return false;
    signature = typed;
    SaveDataFolderSetting(dataRoot);
    return true;
}

void CFOpenDlg::OnOK()
{
    // Must come before dataRoot is changed below, since it saves dataRoot as the data folder
    // setting and that has to be the root, not a closing.
    if (!ValidSignature())
        return;
    const int index = ComboCompanyIndex();
    chosenCompanyFolder = WithSlash(dataRoot) + CompanyListField(companyFolders, index) + "/";
    const CString closing = SelectedText(closings);
    if (closing.IsEmpty() || index < 0)
        return;
    // The result is the full closing path: root "/data/", company "acme" and closing "2012" give
    // "/data/acme/2012/". Nothing may use dataRoot as the root after this.
    dataRoot = chosenCompanyFolder + closing + "/";
    chosenCompanyName = CompanyListField(companyNames, index);
    EndDialog(IDOK);
}

void CFOpenDlg::OnNew()
{
    if (!ValidSignature())
        return;
    const int index = ComboCompanyIndex();
    // A new closing can be started without a company; folder and name are then both empty.
    // dataRoot remains the root here.
    chosenCompanyFolder = index >= 0 ? WithSlash(dataRoot) + CompanyListField(companyFolders, index) + "/" : CString();
    chosenCompanyName = CompanyListField(companyNames, index);
    EndDialog(IDC_OPEN_NEW);
}

void CFOpenDlg::OnBrowse()
{
    if (!IsStandaloneStart())
        return;
    CMySelectFolderDialog chooser(this, dataRoot);
    if (chooser.DoModal() != IDOK)
        return;
    // The user may have picked a company or a closing inside the root, so the choice is led back
    // up to the folder holding the companies.
    dataRoot = ClimbToDataRoot(chooser.GetFolderPath());
    RebuildForRoot();
}

void CFOpenDlg::RebuildForRoot()
{
    ShowDataFolderLine(*this, dataRoot);
    const CCompanyLists lists = ListCompanies(dataRoot, ' ');
    companyFolders = lists.folders;
    companyNames = lists.names;
    // Indexes into the former lists mean nothing in the new ones, so the choice is cleared, and
    // only after both lists have been replaced.
    SelectCompany(-1);
}

void CFOpenDlg::OnWorkflow()
{
    CallAppWinHelp(kOpenWorkflowHelpTopic, HELP_CONTEXT);
}

void CFOpenDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (!DrawDialogPicture(id, item))
        Default();
}
