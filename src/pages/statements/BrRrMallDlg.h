#pragma once

// Dialog 141: the page on which the user edits the open closing's balance-sheet or
// income-statement template. The template shows as a tree list with account rows below their
// headings; rows are created, changed, moved, dragged, linked and deleted, rounding differences
// placed, texts translated, the statement previewed, templates imported and exported, and every
// change since the page opened can be undone. Each change relinks the accounts where it affects
// their placement, so that the list always shows where each account lands.

#include "app/ArdenoBaseDialog.h"
#include "statements/BrRrMall.h"
#include "pages/statements/BrRrTreeList.h"
#include "pages/statements/StatementTemplatePage.h"
#include "ui/dialogs/PButtons.h"

#include <functional>
#include <memory>
#include <vector>

inline constexpr UINT IDD_BRRR_MALL = 141;
inline constexpr int kBalanceTemplatePageId = 11005;
inline constexpr int kIncomeTemplatePageId = 11006;

inline constexpr int IDC_MALL_TEXT_HEADER = 1487;
inline constexpr int IDC_MALL_CURRENT_HEADER = 2774;
inline constexpr int IDC_MALL_PREVIOUS_HEADER = 2776;
inline constexpr int IDC_MALL_OTHER_HEADER = 8043;
inline constexpr int IDC_MALL_LIST = 9714;
inline constexpr int IDC_MALL_MOVE_DOWN = 9831;
inline constexpr int IDC_MALL_MOVE_UP = 9832;
inline constexpr int IDC_MALL_SELECTION_LABEL = 2699;
inline constexpr int IDC_MALL_SHOW_ALL = 2002;
inline constexpr int IDC_MALL_SHOW_USED = 2003;
inline constexpr int IDC_MALL_ABRIDGED_SETTINGS = 2739;
inline constexpr int IDC_MALL_PREVIEW = 2870;
inline constexpr int IDC_MALL_PREVIEW_ENGLISH = 2871;
inline constexpr int IDC_MALL_EXPAND_ALL = 1946;
inline constexpr int IDC_MALL_HEADINGS_ONLY = 1953;

// The page's commands.
inline constexpr UINT ID_MALL_NEW = 40800;
inline constexpr UINT ID_MALL_CHANGE = 40801;
inline constexpr UINT ID_MALL_DELETE = 40803;
inline constexpr UINT ID_MALL_SAVE = 40804;
inline constexpr UINT ID_MALL_UNDO = 40805;
inline constexpr UINT ID_MALL_ROUNDING = 32815;
inline constexpr UINT ID_MALL_PLACE_PREVIOUS_ROUNDING = 1850;
inline constexpr UINT ID_MALL_REMOVE_ROUNDING = 1855;
inline constexpr UINT ID_MALL_PRINT_LIST = 64134;
inline constexpr UINT ID_MALL_IMPORT = 1954;
inline constexpr UINT ID_MALL_IMPORT_VIEW = 32814;
inline constexpr UINT ID_MALL_EXPORT = 1005;
inline constexpr UINT ID_MALL_EXPORT_VIEW = 32828;
inline constexpr UINT ID_MALL_EXPAND_SELECTED = 1940;
inline constexpr UINT ID_MALL_FIRST_ROW = 64129;
inline constexpr UINT ID_MALL_PREVIOUS_ROW = 64130;
inline constexpr UINT ID_MALL_NEXT_ROW = 64131;
inline constexpr UINT ID_MALL_LAST_ROW = 64132;

// The page view's state values the page sets.
inline constexpr int kMallStateUnchanged = 1;
inline constexpr int kMallStateChanged = 20;

// One state of the shown template: a deep copy and the list selection to restore with it.
class CUndoRec
{
public:
    CBrRrTreeNodePtrList m_List;
    int m_Selection = 0;
};

class CBrRrMallDlg : public CArdenoBaseDialog, public CStatementTemplatePage
{
public:
    explicit CBrRrMallDlg(CWnd* parent = nullptr);
    ~CBrRrMallDlg() override;

    // ---- What the import asks of the page ----------------------------------------------------------
    bool IsShowingBalanceSheet() const override { return m_IsBalanceSheet; }
    void RefillAfterImport() override;
    void TakeChangeEnding() override { ChangeEnding(false); }
    CWnd* GetPageWindow() override { return this; }

    // ---- The window --------------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CBaseDialog2::OnCmdMsg;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    // The leave check: 0 lets the view leave the page, 2 keeps the user on it.
    int AskLeave() override;

    // ---- The template and its states ---------------------------------------------------------------
    CBrRrTreeNodePtrList& Shown();
    // Appends a record of the shown template; with update the newest record first takes the
    // selection (the drop position while a row is dropped).
    void PushUndoState(bool update);
    void Undo();
    void Apply();
    int GetUndoCount() const { return static_cast<int>(m_UndoList.size()); }
    const CUndoRec* GetUndoRecord(int index) const { return m_UndoList[static_cast<size_t>(index)].get(); }
    // changed, a new undo record, the page state 20; with relink the accounts are placed anew and
    // the list refilled.
    void ChangeEnding(bool relink);
    // The shown template computed and its rows rebuilt and repainted.
    void Refill();

    // ---- The commands ------------------------------------------------------------------------------
    void CreateOrChangeRow(bool create);
    void ChangeSelected();
    void DeleteSelectedRow();
    bool CanMoveSelected();
    void MoveSelected(bool down);
    void LinkSelectedAccountRow();
    void EditRoundingDifferences();
    void PlacePreviousRounding();
    void RemoveRoundingDifferences();
    void TranslateSelected();
    // The print flags of the preview: 6, 38, 7 or 15, with 64 in English.
    int PreviewFlags(bool english) const;
    void Preview(bool english);
    void PrintList();
    void ShowAbridgedSettings();
    void ImportTemplates();
    void ExportTemplates();
    void ExpandSelected();
    void ExpandTopLevel();
    void ShowHeadingsOnly();
    // 0 first, 1 next, 2 previous, 3 last.
    void SelectRow(int how);
    void OnRowDropped();

    // The template check of the shown statement; reportClean shows 61163 when nothing is found.
    bool RunTemplateCheck(bool reportClean);
    // The page view's state value (the page's own while it shows outside a view).
    int GetPageState();
    void SetPageState(int state);

    bool m_IsBalanceSheet = true;
    CBrRrTreeList m_List;
    CPRadio m_Selection;
    std::vector<std::unique_ptr<CUndoRec>> m_UndoList;
    bool m_Changed = false;

private:
    bool MayChange();
    void SelectAccountRow(int account);
    void SelectRowId(uint32_t rowId);
    void LayOutForK2();
    std::vector<PDialogAnchor> m_Anchors;
    int m_OwnState = kMallStateUnchanged;
    bool m_ListAttached = false;
};

// The template editor page while one is open, else null.
CBrRrMallDlg* GetOpenTemplateEditorPage();

// The abridged income statement's settings dialog, modal over the parent; until one is
// registered the page's "Inställningar förkortad &RR" stays hidden.
using AbridgedIncomeSettingsFunction = std::function<void(CWnd* parent)>;
void SetAbridgedIncomeSettingsFunction(AbridgedIncomeSettingsFunction function);
const AbridgedIncomeSettingsFunction& GetAbridgedIncomeSettingsFunction();

// Pages 11005 (the balance-sheet template) and 11006 (the income-statement template).
void RegisterStatementTemplatePages();
