/*
 * Fills a two-column grid with system facts, each row pairing a label string with a row type that
 * GetSystemInfoValue turns into text. The dialog gives the grid its rows in OnInitDialog, and the
 * grid asks for values cell by cell instead of storing them. A folder row adds a menu item whose
 * command comes back to the dialog, which reads the folder from the same cell and opens it.
 */
#include "app/SystemInfoDlg.h"

#include "app/AppSettings.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/TraceLog.h"
#include "system/AppSupport.h"
#include "system/OpenFolder.h"
#include "system/Path.h"
#include "system/Version.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// The row count is repeated as a literal in OnInitDialog and must change together with this table.
const CSystemInfoRow kDefaultSystemInfoRows[7] = {{1807, 1}, {1810, 4}, {1811, 5}, {1817, 11},
                                                  {1819, 13}, {1820, 14}, {1830, 15}};

namespace
{
// The labels take 28 of the width: at the desktop's font the longest of them needs that much.
const CPTabColumn kColumns[2] = {{reinterpret_cast<intptr_t>(""), 1, 28, 1, 20, 0, 0},
                                 {reinterpret_cast<intptr_t>(""), 1, 72, 1, 20, 0, 0}};

// A value of /proc/meminfo in KB; false when the key is missing.
bool MemInfoKb(const CString& meminfo, const char* key, unsigned long long& value)
{
    const CString prefix = CString(key) + ":";
    int at = meminfo.Find(prefix);
    // Accepts the key only at the start of a line; otherwise "Cached:" would also match inside
    // "SwapCached:". Position 0 and "not found" both end the loop.
    while (at > 0 && meminfo[at - 1] != '\n')
        at = meminfo.Find(prefix, at + 1);
    if (at < 0)
        return false;
    // The conversion skips the padding before the number and stops at the unit after it.
    value = std::strtoull(meminfo.Mid(at + prefix.GetLength()).GetString(), nullptr, 10);
    return true;
}

CString WithSlash(const CString& folder)
{
    // An empty folder stays empty; adding a slash would turn it into the root folder.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder;
    return folder + "/";
}

// The path is returned whether or not the folder could be created.
CString Created(const CString& folder)
{
    CreateDirectory(folder);
    return folder;
}

// If the file cannot be read the text is empty, and the memory rows then show nothing.
CString ReadMemInfo()
{
    std::ifstream in("/proc/meminfo");
    std::stringstream s;
    s << in.rdbuf();
    return s.str().c_str();
}
}  // namespace

CString MemoryInfoValue(int type, const CString& meminfo)
{
    unsigned long long total = 0, available = 0;
    if (!MemInfoKb(meminfo, "MemTotal", total) || !MemInfoKb(meminfo, "MemAvailable", available))
        return CString();
    CString text;
    // Both values must be present even for type 3, which shows only one of them.
    if (type == 3)
        text.Format("%llu KB", available);
    else if (type == 4 && total > 0 && available <= total)
    {
        // The checks before this prevent a division by zero and an unsigned wrap. The used share
        // is rounded down, so the free share is rounded up: total 3000 and available 1000 give a
        // load of 66 and the text "34%".
        const unsigned load = static_cast<unsigned>((total - available) * 100 / total);
        text.Format("%u%%", 100 - load);
    }
    return text;
}

// Decides which rows get the open-folder item, so a new folder type in GetSystemInfoValue must be
// added here as well.
bool IsFolderRowType(int type) { return (type >= 5 && type <= 8) || (type >= 11 && type <= 15); }

// Works the value out anew on each call, so a redraw of a memory row reads the system file again.
CString GetSystemInfoValue(int type)
{
    CAppSupport* app = GetAppSupport();
    switch (type)
    {
    case 1:
    {
        CPOsVersionInfo info;
        info.Query();
        char name[256] = {};
        info.GetName(name, sizeof name);
        return name;
    }
    case 2:
    {
        CPOsVersionInfo info;
        info.Query();
        CString text;
        text.Format("%u.%u", info.major, info.minor);
        return text;
    }
    case 3:
    case 4: return MemoryInfoValue(type, ReadMemInfo());
    case 5:
    {
        CString folder, file;
        GetProgramFolderAndName(folder, file);
        return folder;
    }
    case 8: return WithSlash(GetPrivateTempFolder());
    case 11: return app ? app->dataFolder : CString();
    // Asking for this value also creates the folder.
    case 12: return Created(GetProgramCommonFolder() + "CommonData/");
    case 13: return GetUserSettingsFolder();
    case 14: return GetUserDocumentsFolder();
    case 15:
    {
        const CString log = GetTraceLogPath();
        const int slash = log.ReverseFind('/');
        // Keeps the slash: "/a/b/trace.log" gives "/a/b/". A path without a slash gives nothing.
        return slash >= 0 ? log.Left(slash + 1) : CString();
    }
    default: return CString();
    }
}

// ---- The grid --------------------------------------------------------------------------------

void CSystemInfoGridData::SetRows(const CSystemInfoRow* rows, int count)
{
    // Only the pointer is kept, so the array must live as long as the grid uses it.
    m_rows = rows;
    m_count = rows ? count : 0;
}

// Fills the caller's string and returns it. A row out of range gives empty text, which
// OnOpenFolder can meet when no menu row was recorded.
CString& CSystemInfoGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    if (row < 0 || row >= m_count)
        return text;
    text = col == 0 ? LoadResString(m_rows[row].label) : GetSystemInfoValue(m_rows[row].type);
    return text;
}

void CSystemInfoGridData::AddCellMenuItems(int row, int)
{
    // Recorded before the checks, since OnOpenFolder falls back on it when the grid has no current
    // row.
    menuRow = row;
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu || row < 0 || row >= m_count || !IsFolderRowType(m_rows[row].type))
        return;
    if (menu->HasItems())
        menu->AddSeparator();
    // The folder is looked up when the menu is built, so the item reflects that moment.
    const bool exists = GetPathStatus(GetSystemInfoValue(m_rows[row].type)) == PATH_STATUS_FOLDER;
    menu->AddItem(LoadResString(1821), static_cast<int>(kOpenFolderCommand), exists, commandTarget);
}

// ---- The dialog ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CBaseDialog)
    ON_COMMAND(kOpenFolderCommand, OnOpenFolder)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* parent) : CBaseDialog(kSystemInfoTemplate, parent) {}

// The caller's rows and rowCount must be set before the dialog is opened, because they are read
// only here.
BOOL CSystemInfoDlg::OnInitDialog()
{
    if (CWnd* link = GetDlgItem(kSystemInfoLinkId))
    {
        // Focus moves on before the link is hidden and disabled, or the keyboard would be left on
        // a control that cannot respond.
        if (GetFocus() == link)
            NextDlgCtrl();
        link->ShowWindow(SW_HIDE);
        link->EnableWindow(FALSE);
    }
    CBaseDialog::OnInitDialog();
    if (rows && rowCount > 0)
        m_data.SetRows(rows, rowCount);
    else
        m_data.SetRows(kDefaultSystemInfoRows, 7);
    // Rows and command target are in place before the grid is attached, so it has its data from
    // its first request.
    m_data.commandTarget = this;
    m_data.SetColumnsAndAttach(this, kSystemInfoGridId, 2, kColumns, nullptr);
    return TRUE;
}

void CSystemInfoDlg::OnOpenFolder()
{
    // The grid keeps no current cell among read-only cells: then the row the menu was for.
    int row = m_data.GetCurrentRow();
    if (row < 0)
        row = m_data.menuRow;
    CString folder;
    m_data.GetCellText(folder, row, 1);
    // Opened by the main window once this command is over.
    OpenFolderWindow(folder, true, true);
}

// The link is hidden and disabled at start, so its message is accepted without any action.
LRESULT CSystemInfoDlg::OnLinkClicked(WPARAM, LPARAM) { return 0; }
