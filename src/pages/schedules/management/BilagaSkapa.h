#pragma once

// "Skapa/ändra bokslutsbilaga": the dialog through which schedules are added to the schedule
// tree of a closing and existing ones are renamed, renumbered, moved under another parent or,
// for a main schedule, given other statement rows (several rows merge onto one main schedule,
// at most as many as a node has row links).
//
// New mode creates one schedule per checked statement row (main schedules) or per checked
// template of bilagor.mal (sub-schedules), or one attachment or paper schedule. Change mode
// works on the node of the request; its type is fixed.

#include "app/ArdenoBaseDialog.h"
#include "platform/gui/CheckListBox.h"
#include "schedules/framework/ScheduleTree.h"
#include "pages/schedules/management/ScheduleTemplates.h"

#include <memory>
#include <vector>

class CBrRrMallNodeInfo;
class CComboBox;
class CListBox;
struct CPColumnDef;

// Control ids of template 145.
enum : int {
    IDC_CREATE_BALANCE_MAIN = 2087,
    IDC_CREATE_INCOME_MAIN = 2088,
    IDC_CREATE_SUB = 1833,
    IDC_CREATE_OLE = 1835,
    IDC_CREATE_PAPER = 1836,
    IDC_CREATE_BALANCE_ROWS = 2094,
    IDC_CREATE_INCOME_ROWS = 2096,
    IDC_CREATE_TEMPLATES = 2095,
    IDC_CREATE_SEARCH_LABEL = 2037,
    IDC_CREATE_SEARCH = 8031,
    IDC_CREATE_SHOW_ALL = 1619,
    IDC_CREATE_HEADING = 1682,
    IDC_CREATE_RENAME_ROW = 8044,
    IDC_CREATE_PARENT = 2040,
    IDC_CREATE_NUMBER = 1781,
    IDC_CREATE_RESERVED = 2676,
    IDC_CREATE_INTERNAL_CODE = 2747,
    IDC_CREATE_OK = 1000,
};
inline constexpr UINT kScheduleCreateTemplate = 145;
inline constexpr int kMaxMergedRows = 10;

// The schedule tree as the dialog edits it: the node list with the editing operations of the
// closing page's tree list box. The page's tree list derives from it to keep its rows in step
// (selection, rebuilding the rows); on its own it works on the node list alone.
class CScheduleTreeList
{
public:
    explicit CScheduleTreeList(CTreeNodePtrList& list) : m_list(list) {}
    virtual ~CScheduleTreeList() = default;

    CTreeNodePtrList& GetNodeList() const { return m_list; }
    CNodeInfo* GetFirstNode() const { return m_list.GetFirstNode(); }
    CNodeInfo* GetNextNode(const CNodeInfo* node) const { return m_list.GetNextNode(node); }
    CNodeInfo* GetNextSibling(const CNodeInfo* node) const { return m_list.GetNextSibling(node); }
    // The nearest earlier node of a lower level; the node itself when there is none; null for
    // null.
    CNodeInfo* GetParentNode(const CNodeInfo* node) const;
    CNodeInfo* GetLastDescendant(const CNodeInfo* node) const { return m_list.GetLastDescendant(node); }
    // False (the node deleted) when after is null or not in the list.
    bool InsertNodeAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
    // Moves the node with its subtree after the target, as the target's children unless
    // keepLevels: 1 moved, -1 a node missing, -2 the target lies inside the subtree, -3 the
    // node is the target.
    int MoveSubtreeAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels);

    virtual CNodeInfo* GetSelectedNode() { return m_selected; }
    // Selects the node's row; false when the node has none.
    virtual bool SelectNode(CNodeInfo* node);
    // The rows again from the node list, the selected node kept.
    virtual void RefreshRows() {}

    int m_modified = 0;

protected:
    CTreeNodePtrList& m_list;
    CNodeInfo* m_selected = nullptr;
};

// What the caller gives the dialog and gets back: in change mode the node to change; after
// OK the node created or changed last.
struct CScheduleRequest
{
    CBilageNodeInfo* node = nullptr;
};

class CBilagaSkapa : public CArdenoBaseDialog
{
public:
    CBilagaSkapa(CScheduleTreeList& tree, CScheduleRequest& request, bool newMode, bool openAfterCreate,
                 CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The search field's list: one column "Bilaga" of the full width.
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;
    const void* GetComboColumns(int ctrlId) override;

    // ---- the operations ----
    void FillLists();
    void FillParentCombo();
    void FillBalanceRowList();
    void FillIncomeRowList();
    void FillTemplateList(CBilageNodeInfo* parent);
    CBilageNodeInfo* FindLinkedAncestor(CBilageNodeInfo* node);
    // The data of a control changed: its effect, then the base's.
    void OnDataChanged(int controlId);
    void UpdateForControl(int controlId);
    void ShowInternalCode(const CString& code);
    void ShowInternalCodeOfSchedule(int typeIndex);
    void OnBalanceRowCheckChange();
    void OnIncomeRowCheckChange();
    void OnTemplateCheckChange();
    void OnTemplateSelChange();
    void UpdateControlStates(int controlId);
    // The rows of the visible list matching the pattern (every row with showAll): the text
    // without its indentation, keyed by the row's index.
    struct SearchEntry
    {
        CString text;
        int index;
    };
    std::vector<SearchEntry> FillSearchList(const CString& pattern, bool showAll);
    CString GetSearchListHeader() const;
    const CPColumnDef* GetSearchListColumns() const;
    bool CanEdit();
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    bool CheckInstanceLimit(int templateIndex);
    void LinkBalanceRows(CBilageNodeInfo* node, bool single);
    void LinkIncomeRows(CBilageNodeInfo* node, bool single, int onlyIndex);
    bool ConfirmMoveBalanceRows(CBilageNodeInfo* node);
    bool ConfirmMoveIncomeRows(CBilageNodeInfo* node);
    void CheckLinkedBalanceRows();
    void CheckLinkedIncomeRows();

    // ---- state the tests look at ----
    int GetCheckedType() const { return m_type; }
    CCheckListBox& BalanceRows() { return m_balanceRows; }
    CCheckListBox& IncomeRows() { return m_incomeRows; }
    CCheckListBox& Templates() { return m_templates; }
    const std::vector<std::unique_ptr<CStandardListObject>>& TemplateList() const { return m_templateList; }
    // The path of bilagor.mal; the program's template folder unless set.
    CString m_templatePath;

private:
    // The working state of one OK pass.
    struct ApplyState
    {
        int refusedCount = 0;
        CBilageNodeInfo* parent = nullptr;
        int templateIndex = -1;
        int createdInstance = -1;
        std::vector<CBilageNodeInfo*> parents;
        std::vector<int> levels;
        int level = 0;
        CBilageNodeInfo* lastCreated = nullptr;
    };
    bool ApplyItem(CCheckListBox* list, int index, ApplyState& state);
    void LinkRows(CCheckListBox& list, CBilageNodeInfo* node, bool single, int onlyIndex);
    bool ConfirmMoveRows(CCheckListBox& list, CBilageNodeInfo* node, unsigned questionId);
    void CheckLinkedRows(CCheckListBox& list);
    void OnRowCheckChange(CCheckListBox& list);
    // The list the checked type shows; null for the types without one.
    CCheckListBox* VisibleList();
    int CountChecked(CCheckListBox& list) const;
    CComboBox* ParentCombo() const;
    CBilageNodeInfo* SelectedParent() const;
    int FindComboEntry(const CString& text) const;
    void SelectComboItemByData(const CNodeInfo* node);
    void RemoveTemporaryIncomeGroup();
    CString HeadingText() const;
    // The node under which a new main schedule of the type goes: the tree's first node, or its
    // next sibling when the first is the other statement's group; for an income main schedule
    // the income group is appended when the tree has none. Null when there is no such node.
    CNodeInfo* MainScheduleAnchor(int type, bool createGroup);
    CBlkData* ScheduleOf(const CBilageNodeInfo* node) const;

    CScheduleTreeList& m_tree;
    CScheduleRequest& m_request;
    bool m_newMode;
    bool m_openAfterCreate;
    CWnd* m_parentWindow;
    CBilageNodeInfo* m_node = nullptr;
    CNodeInfo* m_openingParent = nullptr;
    std::vector<std::unique_ptr<CStandardListObject>> m_templateList;
    int m_rememberedParent = -1;
    bool m_temporaryIncomeGroup = false;
    bool m_initialised = false;
    int m_type = -1;
    int m_searchValue = -1;
    bool m_searchRefilling = false;  // the search field's own refill, not typing
    // The names of the templates refused in the current OK pass, joined by ",\n".
    CString m_refusedNames;
    CCheckListBox m_balanceRows;
    CCheckListBox m_incomeRows;
    CCheckListBox m_templates;
};

// The display text of a template: its indentation and its name with the line breaks removed.
CString TemplateDisplayText(const CStandardListObject& entry);
// The text without its leading no-break spaces and blanks.
CString StripIndent(const CString& text);
// Appends the group "RR Bokslutsbilagor" at the end of the tree (before its end marker).
CNodeInfo* AddIncomeGroupNode(CScheduleTreeList& tree);

// The schedule list's command: for a new schedule the closing is asked whether it may change;
// for a change the selected node is taken (nothing for no selection, a group node or the end
// marker). After OK a main schedule takes its node's row links, the schedules are numbered
// again and the rows are rebuilt. True when the dialog ended with OK.
bool CreateOrChangeSchedule(CScheduleTreeList& tree, bool create, bool openAfterCreate, CWnd* parent);
