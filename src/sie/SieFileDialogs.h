#pragma once

// The dialogs through which the user picks SIE files before an import:
// - CSieImportFileListDlg2 (templates 220 and 125): the SIE files of a folder, one row a file
//   with its company, organisation number, fiscal years, name, date, chart type and SIE type;
// - CSelectSieFilesDlg (templates 227 and 228): one balance file and one voucher file, each
//   chosen in that list;
// - CBaseFileOpenDlg (template 190) with COpenImportAnlDlg: a plain list of the files of one
//   pattern in a folder, for the fixed-asset import;
// - CMySelectFolderDialog: the folder chooser of the list, which also keeps a typed file name.
// All are modal. The templates 125 and 228 are steps of the new-closing guide: their
// "<< &Föregående" ends them with kSieDialogBack.

#include "app/BaseDialog.h"
#include "system/FileDialog.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/PEdit.h"
#include "values/Date.h"

inline constexpr UINT kSieFileListTemplate = 220;
inline constexpr UINT kSieGuideListTemplate = 125;
inline constexpr UINT kSieFilePairTemplate = 227;
inline constexpr UINT kSieGuidePairTemplate = 228;
inline constexpr UINT kFileOpenTemplate = 190;
// The end code of "<< &Föregående": the guide goes back one step.
inline constexpr int kSieDialogBack = 1413;

// Whether the list shows a file of the name: ".se", and ".si" as some programs name their SIE
// files, in any case.
bool IsSieFileName(const CString& name);

// Reads one SIE file's header (up to its first "#KONTO") into a list row of seven tab-separated
// columns: company name, organisation number, fiscal years, file name, file date, chart type
// and "SIE n". False for an empty path and for a file that cannot be read or holds a line
// beyond the reader's bound (after the warning).
bool BuildSieFileRow(const CString& path, const CString& fileName, CString& row, const CPDate& fileDate);

// The folder chooser of the SIE file list: a folder, and the file name the user typed or
// picked in it (empty when he chose the folder itself).
class CMySelectFolderDialog : public CSelectFolderDialog
{
public:
    CMySelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder);

    // IDOK with the folder (GetFolderPath, with a trailing separator) and the typed name.
    INT_PTR DoModal() override;
    const CString& GetTypedName() const { return m_typedName; }

private:
    CString m_typedName;
};

class CSieImportFileListDlg2 : public CBaseDialog
{
public:
    // dialogId 220 or 125; closingKind 1 = annual closing; requiredType 0 = SIE 2 or 3,
    // 1 = SIE 4, 2 = any.
    CSieImportFileListDlg2(UINT dialogId, int closingKind, int requiredType, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);

    // Lists the folder again and selects the preset name.
    void ScanFolder();
    void FillList();
    void UpdateControls();
    void OnChoose();
    void OnBrowse();

    // ---- Set by the caller ---------------------------------------------------------------------
    CString m_Folder;        // with a trailing separator
    CString m_PresetName;    // the file name to select
    bool m_FilterByYear = false;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    CString m_PassThrough;   // carried for the caller, not used here
    // ---- Results -------------------------------------------------------------------------------
    CString m_ChosenPath;
    CString m_Rows;          // the rows of the last scan, each ended by "\r"
    int m_ClosingKind = 0;
    int m_RequiredType = 2;
    CPList m_List;
    int m_ChosenType = -1;
    int m_MinWidth = 0;
    int m_MinHeight = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CSelectSieFilesDlg : public CBaseDialog
{
public:
    CSelectSieFilesDlg(bool inGuide, int closingKind, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Chooses one file in the list dialog: requiredType 0 the balance file, 1 the voucher file.
    void ChooseFile(int requiredType);
    void OnConfirm();

    CString m_Folder;
    CString m_PresetName;
    bool m_FilterByYear = false;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    CString m_PassThrough;
    CString m_BalanceFile;
    CString m_VoucherFile;
    CPEdit m_BalanceEdit;
    CPEdit m_VoucherEdit;
    int m_ClosingKind = 0;
    bool m_InGuide = false;
};

// A list of the files of one pattern in a folder; after IDOK m_Folder holds the chosen file's
// whole path.
class CBaseFileOpenDlg : public CBaseDialog
{
public:
    explicit CBaseFileOpenDlg(CWnd* parent = nullptr);
    ~CBaseFileOpenDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The pattern listed in the folder, and the filter of the browse dialog.
    virtual CString GetFilePattern() = 0;
    virtual CString GetFileFilter() = 0;

    // Fills the list from the folder, selecting the name (without regard to case).
    void FillList(const CString& select);
    void OnBrowse();

    UINT m_DialogId = kFileOpenTemplate;
    CString m_Folder;
    CString m_Subject;
    CListBox m_List;

private:
    // The process's current folder when the dialog opened: it changes it while it is open.
    CString m_savedCurrentFolder;
};

class COpenImportAnlDlg : public CBaseFileOpenDlg
{
public:
    using CBaseFileOpenDlg::CBaseFileOpenDlg;
    CString GetFilePattern() override { return "*.ALE"; }
    CString GetFileFilter() override { return "Alla filer (*.*)|*.*|ALE-filer (*.ALE)|*.ALE||"; }
};
