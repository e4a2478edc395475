#pragma once

// The system information dialog ("Systeminfo", template 1408): facts about the computer and
// the folders the program uses, in a two-column grid. A right click on a folder row offers to
// open the folder. The About dialog opens it with its own rows; without rows a default list
// is shown.

#include "app/BaseDialog.h"
#include "ui/controls/grids/PTabGridData.h"

inline constexpr UINT kSystemInfoTemplate = 1408;
inline constexpr int kSystemInfoGridId = 1495;
inline constexpr int kSystemInfoLinkId = 1496;
inline constexpr UINT kOpenFolderCommand = 9031;

// A row: its label (a string id) and what it shows (the row type).
struct CSystemInfoRow
{
    unsigned label;
    int type;
};

// The rows shown when the caller gives none.
extern const CSystemInfoRow kDefaultSystemInfoRows[7];

// The value of a row type: 1 the system's name, 2 the kernel version "%d.%d", 3 available
// memory in KB, 4 free memory in percent, 5 the program folder, 6 and 7 nothing (there are
// no Windows folders), 8 the temporary folder, 11 the application's data folder, 12 the shared
// files, 13 the user settings, 14 the user documents, 15 the log folder; any other nothing.
CString GetSystemInfoValue(int type);
// The memory rows (types 3 and 4) from the text of /proc/meminfo; empty when it lacks the
// values.
CString MemoryInfoValue(int type, const CString& meminfo);
// Whether a row of the type shows a folder.
bool IsFolderRowType(int type);

class CSystemInfoGridData : public CPTabGridData
{
public:
    void SetRows(const CSystemInfoRow* rows, int count);

    int GetRowCount() override { return m_count; }
    CString& GetCellText(CString& text, int row, int col) override;
    void AddCellMenuItems(int row, int col) override;

    // Where the menu's commands go.
    CWnd* commandTarget = nullptr;
    // The row the menu was last built for (-1: none).
    int menuRow = -1;

private:
    const CSystemInfoRow* m_rows = nullptr;
    int m_count = 0;
};

class CSystemInfoDlg : public CBaseDialog
{
public:
    explicit CSystemInfoDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOpenFolder();
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);

    CSystemInfoGridData& GridData() { return m_data; }

    // The caller's rows (null: the default list).
    const CSystemInfoRow* rows = nullptr;
    int rowCount = 0;

    DECLARE_MESSAGE_MAP()

private:
    CSystemInfoGridData m_data;
};
