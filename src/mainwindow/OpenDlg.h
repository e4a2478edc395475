#pragma once

// The two dialogs that choose the closing to open and the folder scans they share with the
// backup, send and start-guide dialogs. COpenDlg (launcher start) lists the closings of the
// client's company folder; CFOpenDlg (standalone start) chooses a company among the company
// folders of a data root, a closing of it, and takes the user's signature.
//
// A data root holds one folder per company (a folder with "BOLAG.BIN"); a company folder one
// folder per closing (a folder with "bin/BlkData.bin"). The company lists are parallel texts
// of tab-separated fields, each field followed by a tab, addressed by the company's index.

#include "app/BaseDialog.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/gui/Controls.h"
#include "system/FileDialog.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

class CDC;

// Control ids of the open dialogs and the welcome dialog.
inline constexpr UINT IDD_OPEN_CLOSING = 117;
inline constexpr UINT IDD_OPEN_STANDALONE = 202;
inline constexpr int IDC_OPEN = 1000;
inline constexpr int IDC_OPEN_NEW = 1618;
inline constexpr int IDC_OPEN_WORKFLOW = 8012;
inline constexpr int IDC_OPEN_BROWSE = 2741;
inline constexpr int IDC_OPEN_LIST = 9714;
inline constexpr int IDC_OPEN_LABEL = 2651;
inline constexpr int IDC_OPEN_SIGNATURE_LABEL = 2893;
inline constexpr int IDC_OPEN_SIGNATURE = 2844;
inline constexpr int IDC_OPEN_COMPANY_LABEL = 2894;
inline constexpr int IDC_OPEN_COMPANY = 2654;
inline constexpr int IDC_INFO_FRAME = 2908;
inline constexpr int IDC_INFO_VERSION = 2901;
inline constexpr int IDC_INFO_ORIGIN = 1908;
inline constexpr int IDC_INFO_NAME = 2903;
inline constexpr int IDC_INFO_CUSTOMER = 1692;
inline constexpr int IDC_INFO_DATA_FOLDER = 2905;
inline constexpr int IDC_INFO_LOGO = 1697;
inline constexpr int IDC_BANNER_TOP = 1902;
inline constexpr int IDC_BANNER_BOTTOM = 1910;
// The help topic of "&Arbetsgång".
inline constexpr DWORD kOpenWorkflowHelpTopic = 98591;
// The longest signature.
inline constexpr int kMaxSignatureLength = 10;

// ---- Folder scans ---------------------------------------------------------------------------------
// IsClosingFolder (MainFrameServices.h): "bin/BlkData.bin" in the folder, names compared
// without regard to case.

struct CCompanyLists
{
    CString folders;   // company folder names
    CString names;     // company names (an empty one is the separator character)
    CString types;     // company forms (likewise)
    CString displays;  // name, separator, folder name
    int Count() const;
};
// The company folders of the root (subfolders holding "BOLAG.BIN"), in the order the folder is
// listed. A root that does not exist gives empty lists.
CCompanyLists ListCompanies(const CString& root, char separator);
// Field index of a company list; empty outside it.
CString CompanyListField(const CString& list, int index);
// The company drop-down's rows ("name\tfolder", row id = company index): the companies whose
// name or folder begins with the wildcard filter, or all with showAll. An empty filter matches
// nothing.
void FillCompanyDropList(const CString& filter, CListBox* list, const CString& folders, const CString& names,
                         bool showAll);
// The display texts (name and folder separated by a blank) with the company index as item data.
void FillCompanyListBox(const CString& root, CListBox& list, CString& folders, CString* names = nullptr);
// The closing folders' names of the company folder (standalone: root + company folder; in a
// launcher start the root itself), each inserted at the top of the list.
void FillClosingList(CListBox& list, const CString& root, const CString& companyFolder);
// The closing folders directly in a folder, in the order the folder is listed.
std::vector<CString> ListClosingFolders(const CString& folder);
// Where the browse lands: a chosen company or closing folder (holding "BOLAG.BIN",
// "KONTO.DBF" or "BLKDATA.BIN") gives way to its parent until a folder holds none of them or
// the root of the file system is reached. In and out with a trailing "/".
CString ClimbToDataRoot(CString folder);

// ---- The program information frame --------------------------------------------------------------
void FillProgramInfoFrame(CWnd& dialog);
// Writes the folder as the program setting "DataFiler".
void SaveDataFolderSetting(const CString& folder);
// Control 2905, when the dialog has it: "Datakatalog:" and the folder, or the program's data
// folder for an empty one.
void ShowDataFolderLine(CWnd& dialog, const CString& folder);
// The program notice of the information frame; "%d" for the first and the last year.
CString GetProgramNoticePattern();
// The two-line origin text of control 1908.
CString GetProgramOriginText();

// ---- Shared pieces of the dialogs ---------------------------------------------------------------
// The text cut at its end with "..." so that it is at most width pixels wide in the device
// context's font.
CString FitTextWithEllipsis(CDC& dc, const CString& text, int width);
// The checked signature (spaces removed at both ends); false after the warning, with the focus
// back in the edit.
bool CheckSignature(CWnd& dialog, int editId, CString& signature);
// Draws the banners 1902 (bitmap 55) and 1910 (bitmap 62, magenta transparent) and the logo;
// false for another control.
bool DrawDialogPicture(int id, DRAWITEMSTRUCT* item);
// The shared signature of the user working on the open closing, and the copy a standalone start
// keeps beside it (which a closing reset takes back into the active record).
CString GetSharedSignature();
void SetSharedSignature(const CString& signature, bool alsoSecondCopy);

// The process-wide state of the open dialogs, with a reset for tests.
struct COpenDialogContext
{
    bool showInfoOpen = true;       // COpenDlg shows its information frame (first time only)
    bool showInfoStandalone = true; // CFOpenDlg likewise
    bool lastClosingLoaded = false; // the last company and closing were taken from the settings
    CString dataFilesRoot;          // the stored data-files root of the standalone dialog
    CString pendingNewClosing;      // "company folder\tcompany name" for the new-closing command
};
COpenDialogContext& OpenDialogContext();
void ResetOpenDialogContext();
// The data-files root of the standalone dialog: the setting "DataFiler" (else the common data
// folder); a simulation start keeps to its own data folder.
CString GetOpenDialogRoot();
// The company folder and closing name of the last open that the main frame holds, taken from
// the program settings the first time.
void GetLastClosingOfFrame(CString& company, CString& closing);

// ---- The controls ---------------------------------------------------------------------------------
// A static that shows a path shortened in the middle with "..." to its width; the full text is
// kept.
class CPStaticDots : public CStatic
{
public:
    void SetFullText(const CString& text);
    const CString& GetFullText() const { return fullText; }
    CString fullText;
};

// The folder choice of "Blä&ddra...": folders only.
class CMySelectFolderDialog : public CSelectFolderDialog
{
public:
    CMySelectFolderDialog(CWnd* parent, const CString& startFolder);
};

// ---- COpenDlg (dialog 117) ------------------------------------------------------------------------
class COpenDlg : public CBaseDialog
{
public:
    explicit COpenDlg(CWnd* parent = nullptr);
    ~COpenDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange();
    void OnNew();
    void OnWorkflow();
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

    int showInfo = 1;
    // Set by the caller; after IDOK the chosen closing folder.
    CString companyFolder;
    CString companyName;
    CListBox closings;
    CFont listFont;

    DECLARE_MESSAGE_MAP()
};

// ---- CFOpenDlg (dialog 202) -----------------------------------------------------------------------
class CFOpenDlg : public CBaseDialog
{
public:
    explicit CFOpenDlg(CWnd* parent = nullptr);
    ~CFOpenDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSelectionChange();
    void OnNew();
    void OnBrowse();
    void OnWorkflow();
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

    // The company field's drop-down asks the dialog for its rows and columns.
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;
    const void* GetComboColumns(int ctrlId) override;

    // The company of the current combo choice (empty when none).
    CString SelectedCompanyFolder() const;
    CString SelectedCompanyName() const;
    // The company index the combo shows, -1 for none.
    int ComboCompanyIndex() const;
    // What the company field shows for a company: "name (folder)".
    CString ChoiceText(int index) const;
    // The combo's choice changed to the company of that index.
    void OnCompanyChanged();
    // The label, the company lists and the closings for dataRoot.
    void RebuildForRoot();

    CPStaticDots pathText;
    // Set by the caller; after IDOK the chosen closing folder.
    CString dataRoot;
    CString chosenCompanyFolder;
    CString launcherCompanyName;
    CListBox closings;
    CPEdit signatureEdit;
    // Before the dialog runs, the signature the edit starts with; after it, the typed one.
    CString signature;
    CString chosenCompanyName;
    CPDialogCombo companyCombo;
    CString companyFolders;
    CString companyNames;
    int selectedCompanyIndex = -1;
    // The closing last chosen in the list and the company it belongs to.
    int closingChoiceCompany = -1;
    CString closingChoice;
    int showInfo = 1;
    CFont listFont;

    DECLARE_MESSAGE_MAP()

private:
    void FillClosingsForIndex(int index);
    void SelectCompany(int index);
    bool ValidSignature();
    void UpdateOpenButton();
};
