#pragma once

// The annual-report editor page (dialog 819): the document tree on the left; on the right the
// current document's heading, its wording alternatives and up to three item editors (two body
// texts and a table) laid out in equal bands, or, in review, the document as it prints. The
// dialog owns the editor's controller, turns what the user types into its operations, keeps
// what is typed until an editing pass ends and asks the questions before a change.

#include "mainwindow/PreviewWindows.h"
#include "platform/gdi/GdiObject.h"
#include "pages/report/TranslateRichEditTxtConverter.h"
#include "reporteditor/AltGrid.h"
#include "reporteditor/AltGridData.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArReview.h"
#include "reporteditor/ArTranslateItems.h"
#include "reporteditor/ArTreeListBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

#include <functional>
#include <memory>
#include <vector>

inline constexpr UINT IDD_AR_EDITOR = 819;
enum : int {
    IDC_AR_TREE = 9724,
    IDC_AR_HEADING = 9725,
    IDC_AR_HELP = 9719,
    IDC_AR_ALTERNATIVES = 2679,
    IDC_AR_FIRST_TEXT = 9828,
    IDC_AR_TABLE = 9829,
    IDC_AR_SECOND_TEXT = 9830,
    IDC_AR_PREVIEW = 7008,
    IDC_AR_MOVE_DOWN = 9831,
    IDC_AR_MOVE_UP = 9832,
    IDC_AR_EXPAND_ALL = 9835,
    IDC_AR_COLLAPSE_ALL = 9833,
    IDC_AR_BALANCE_TEMPLATE = 1011,
    IDC_AR_INCOME_TEMPLATE = 2739,
    IDC_AR_SCHEDULES = 2740,
    IDC_AR_ACCOUNT_SUMMARY = 2741,
    IDC_AR_PREVIEW_SWEDISH = 9840,
    IDC_AR_PREVIEW_ENGLISH = 9842,
    IDC_AR_FIELD = 9836,
    IDC_AR_ITEM_AREA = 9841,
    IDC_AR_GOTO_LABEL = 1012,
    IDC_AR_K2_NOTICE = 1013,
    IDC_AR_HIDDEN = 1014,
    IDC_AR_LAYOUT_FRAME = 1935,
};

// Commands of the editor from its page view, the accelerators and the menus.
enum : UINT {
    ID_AR_MODE = 45018,
    ID_AR_LANGUAGE = 45024,
    ID_AR_DONE_MARK = 33033,
    ID_AR_DELETE = 1107,
    ID_AR_DELETE_KEY = 40803,
    ID_AR_FIRST = 40806,
    ID_AR_PREVIOUS = 40807,
    ID_AR_NEXT = 40808,
    ID_AR_LAST = 40809,
    ID_AR_BOLD = 45010,
    ID_AR_ITALIC = 45011,
    ID_AR_UNDERLINE = 45016,
    ID_AR_SUPERSCRIPT = 45012,
    ID_AR_LINE_BREAK = 45014,
    ID_AR_FIELDS = 45015,
    ID_AR_FIELDS_MENU = 45017,
    ID_AR_HELP_WINDOW = 45019,
};
// The main window's first page of the annual-report section.
inline constexpr UINT kArFirstPageCommand = 33114;
// The link message a text button also arrives by.
inline constexpr UINT kArLinkMessage = 2362;

// How the standard-document dialog is run for the editor: the answer IDOK or IDCANCEL. Tests
// may put a scripted run in its place; empty, the standard-document dialog runs.
std::function<int(CArCtrl& ctrl, bool automatic)>& ArStandardDocumentsRunner();

class CArDlg : public CMDIDialog, public CArEditorView, public CArTreeListParent, public CTranslateEditOwner
{
    DECLARE_DYNCREATE(CArDlg)
public:
    CArDlg();
    ~CArDlg() override;
    CArDlg(const CArDlg&) = delete;
    CArDlg& operator=(const CArDlg&) = delete;

    // ---- Operations --------------------------------------------------------------------------
    void ReloadDocumentList();
    void RefreshHeadingField();
    void RefreshAlternativeList() override;
    void ShowCurrentDocument();
    void LayoutItemEditors();
    void LayoutK2Notice();
    void SaveHeadingTexts();
    void SaveItemTexts();
    void AdoptPendingAlternative();
    void OnDocumentSelected(int force);
    void UpdateHeadingEditState();
    void SelectDocumentRow(CReportRub* heading);
    int OpenStandardDocuments();
    bool CanModifyControl(int id);
    void OnDataChanged(int id);
    void OnControlDone(int id);
    void OnControlFocus(int id, CWnd* window);
    void AddContextMenuItems();
    void OnContextMenu(int x, int y);
    DWORD GetHelpContext();

    // ---- Commands ----------------------------------------------------------------------------
    void ToggleMode();
    void OnLanguage();
    void MoveDocument(bool down);
    void ExpandAll();
    void CollapseAll();
    void Navigate(UINT id);
    void DeleteDocument();
    void ToggleDone();
    void ToggleStyle(UINT id);
    void ToggleSuperscript();
    // The current cell's attribute (in the heading row the column's) the other way round.
    void ToggleCellStyle(UINT id);
    // A line break at the caret of the current cell.
    void InsertLineBreak();
    void InsertField();
    void Preview(bool swedish);
    // Deletes (or inserts before) the table row of the grid's current cell.
    void ChangeTableRow(bool insert);
    // A new document: the chooser, or straight to the standard documents under K2 on a locked
    // heading or none.
    void NewDocument();
    // The current document into a file of its own, and such a file into the report.
    void ExportDocument();
    void ImportDocument();
    void ShowHelp();
    // "Översätt" on the item under the caret.
    void Translate();
    // The heading of that name (the first in the tree) becomes current; false when none has it.
    bool SelectHeadingByName(const CString& name);

    // ---- Document properties (ArDlgModify.cpp) ----------------------------------------------
    // "Ändra dokument" on the current document, or a new own document or own note.
    void ModifyDocument(int newDocument, int ownNote, int restricted);
    // The properties commands (9827, 45000, 40801, 1666, 1007, 9519): true when handled, and
    // their update answer (true when answered).
    bool OnModifyCommand(UINT id);
    bool UpdateModifyCommand(UINT id, CCmdUI* cmd);

    // ---- Text styles (ArDlgStyles.cpp) -------------------------------------------------------
    // The style commands (45003 to 45006 and 33063) and their update answer.
    bool OnStyleCommand(UINT id);
    bool UpdateStyleCommand(UINT id, CCmdUI* cmd);

    // ---- Signature pages (ArDlgSignatures.cpp) -----------------------------------------------
    // The two signature pages, made with the dialog's window and hidden.
    void CreateSignatureTabs();
    // In a K2 annual closing the signing and endorsement documents show their page instead of
    // the item editors: true when a page is shown (every other page is hidden either way).
    bool ShowSignaturePage();
    // Both pages bring their state up to date.
    void RefreshSignatureTabs();
    void DestroySignatureTabs();

    // ---- Links (ArDlgLinks.cpp) --------------------------------------------------------------
    // The link commands (45008 references, 45009 account tracing) and their update answer.
    bool OnLinkCommand(UINT id);
    bool UpdateLinkCommand(UINT id, CCmdUI* cmd);
    // "Spåra konto" on the table's current cell.
    void TraceCurrentCell();

    // ---- What the controller tells the dialog ------------------------------------------------
    void ShowTitles(CReportRub* heading) override;
    void RefreshItemEditors() override;
    void OnDocumentListReloaded() override;
    void RefreshHelpText() override;

    // ---- What the tree asks for its menu, what the converters ask ----------------------------
    bool IsCurrentItemTable() override;
    bool IsShownAlternativeNoExport() override;
    bool CanEditTexts() override { return CanModifyControl(m_lastRichEdit == -1 ? IDC_AR_FIRST_TEXT : m_lastRichEdit); }

    // ---- The window --------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CBaseDialog2::OnCmdMsg;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlGotFocus(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenuBuild() override { AddContextMenuItems(); }
    int GetHelpId() override { return static_cast<int>(GetHelpContext()); }

    // ---- State, for the page view and the tests ----------------------------------------------
    CArCtrl& GetCtrl() { return m_ctrl; }
    CArTreeListBox& GetTree() { return m_tree; }
    CPCombo& GetAlternativeList() { return m_alternatives; }
    CPTranslateEdit& GetHeadingField() { return m_headingField; }
    CPRichEditCtrl& GetFirstText() { return m_firstText; }
    CPRichEditCtrl& GetSecondText() { return m_secondText; }
    CPreviewCtrlMetaClick& GetPreview() { return m_preview; }
    CPrintHandlerClick& GetReviewJob() { return m_job; }
    bool IsReviewMode() const { return m_review != 0; }
    int GetSlotCount() const { return m_slotCount; }
    int GetFirstTextIndex() const { return m_firstTextIndex; }
    int GetSecondTextIndex() const { return m_secondTextIndex; }
    int GetTableIndex() const { return m_tableIndex; }
    bool AreTextsModified() const { return m_textsModified != 0; }
    bool IsHeadingModified() const { return m_headingModified != 0; }
    int GetLastRichEdit() const { return m_lastRichEdit; }
    CString GetModeButtonText() const;
    // How a page of the main window is shown (the navigator's page switch); tests replace it.
    bool (*m_showPage)(int pageId) = nullptr;
    // The window of the table editor (the dialog's item 9829).
    CWnd* GetTableWindow() { return m_grid.m_hWnd ? static_cast<CWnd*>(&m_grid) : GetDlgItem(IDC_AR_TABLE); }
    CAltGrid& GetGrid() { return m_grid; }
    CTranslateAltGridData& GetTableData() { return m_tableData; }
    // The signature pages (made with the window).
    class CARSubTab* GetSignatureTab() const { return m_signatureTab; }
    class CARSubTab* GetEndorsementTab() const { return m_endorsementTab; }
    class CARSubTab* GetCertificateTab() const { return m_certificateTab; }

private:
    bool IsEditable() const;
    bool IsFreeAlternative() const;
    bool MayChangeReport();
    CPRichEditCtrl* RichEditOf(int id);
    void CreateRichEdit(CPRichEditCtrl& control, int id);
    void SetModeButtonText();
    void RepaintView();
    void SelectRowAndMakeCurrent(CArTreeItem* row);
    void LeaveTable();
    void SelectInController(CArTreeItem* row, int force);
    int FocusedControl() const { return focusedControlId; }

    CArCtrl m_ctrl;
    CArTreeListBox m_tree;
    CPCombo m_alternatives;
    CPTranslateEdit m_headingField;
    CTranslateRichEditTxtConverter m_firstConverter;
    CTranslateRichEditTxtConverter m_secondConverter;
    CTranslateAltGridData m_tableData;
    CAltGrid m_grid;
    CPRichEditCtrl m_firstText;
    CPRichEditCtrl m_secondText;
    int m_visible[3] = {0, 0, 0};
    unsigned char m_review = 0;
    CString m_rootText;
    int m_slotCount = 0;
    int m_firstTextIndex = -1;
    int m_secondTextIndex = -1;
    int m_tableIndex = -1;
    int m_alternativePending = 0;
    int m_textsModified = 0;
    int m_headingModified = 0;
    unsigned char m_listChanged = 0;
    CPreviewCtrlMetaClick m_preview;
    CArDlg* m_previewOwner = nullptr;
    CPrintHandlerClick m_job;
    int m_lastRichEdit = -1;
    std::unique_ptr<CFont> m_headingFont;
    unsigned char m_busy = 0;
    bool m_filling = false;
    std::vector<PDialogAnchor> m_anchors;
    bool m_started = false;
    // The signature pages of a K2 annual closing (owned; made and deleted in ArDlgSignatures.cpp).
    class CARSubTab* m_signatureTab = nullptr;
    class CARSubTab* m_endorsementTab = nullptr;
    class CARSubTab* m_certificateTab = nullptr;
};

// Page 13002 of the main window shows the editor; the page's seams follow the editor.
void RegisterAnnualReportEditor();
