// The schedule creation and change dialog.

#include "pages/schedules/management/BilagaSkapa.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/main/MainSchedule.h"
#include "schedules/framework/main/MainScheduleStrings.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ScheduleCreateStrings.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PListHeader.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

// The radio buttons of the schedule's type. Changing an existing schedule disables them, as the
// type is fixed once the schedule exists.
constexpr int kTypeIds[] = {IDC_CREATE_BALANCE_MAIN, IDC_CREATE_INCOME_MAIN, IDC_CREATE_SUB, IDC_CREATE_OLE,
                            IDC_CREATE_PAPER};
// CreateOrChangeSchedule also tests this type to decide whether the linked rows are handed to the
// schedule object.
constexpr int kMainScheduleTypeIndex = 1;
constexpr int kAttachmentTypeIndex = 70;
constexpr int kPaperTypeIndex = 59;
// The no-break space of code page 1252. StripIndent removes it along with ordinary blanks.
constexpr char kNoBreakSpace = '\xA0';

// The two types whose schedules are linked to rows of a statement, and whose place in the tree is
// fixed by the statement's group instead of the parent combo.
bool IsMainType(int type)
{
    return type == IDC_CREATE_BALANCE_MAIN || type == IDC_CREATE_INCOME_MAIN;
}

// Line breaks joined: CR becomes a blank, LF is dropped.
CString JoinLines(const CString& text)
{
    // A CR LF pair gives one blank, so "Kassa\r\nBank" becomes "Kassa Bank". A lone LF leaves
    // nothing between the words.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\r')
            out += ' ';
        else if (c != '\n')
            out += c;
    }
    return out;
}

CString TextBeforeTab(const CString& text)
{
    // Text without a tab is returned whole; a tab in first position gives an empty text.
    const int tab = text.Find('\t');
    return tab < 0 ? text : text.Left(tab);
}

// The list holds an entry of exactly the text.
bool HoldsText(const CListBox& list, const CString& text)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetText(i, entry);
        if (entry == text)
            return true;
    }
    return false;
}

// The row lists keep plain pointers to the statement templates' rows as item data. The lists do
// not own the rows, so the pointers hold only as long as the templates keep them.
CBrRrMallNodeInfo* RowOf(uintptr_t data)
{
    return reinterpret_cast<CBrRrMallNodeInfo*>(data);
}

} // namespace

// ---- the tree list ----------------------------------------------------------------------------------

CNodeInfo* CScheduleTreeList::GetParentNode(const CNodeInfo* node) const
{
    if (!node)
        return nullptr;
    // The tree is a flat list in display order, with the nesting given by m_level. The parent is
    // the nearest earlier node with a lower level: with levels 0, 1, 2, 2 the last node's parent
    // is the second one. A node with no such predecessor gets itself back, not null, so callers
    // must not wait for null to recognise the top.
    const int i = m_list.IndexOf(node);
    for (int k = i - 1; k >= 0; --k)
        if (m_list.GetAt(k)->m_level < node->m_level)
            return m_list.GetAt(k);
    return const_cast<CNodeInfo*>(node);
}

// Ownership passes in with the call. When there is no node to insert after, the new node is
// destroyed on return, and a caller must not go on using its pointer.
bool CScheduleTreeList::InsertNodeAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after)
{
    if (!after)
        return false;
    return m_list.InsertAfter(std::move(node), after);
}

// Moves a node and everything below it to the place right after target. Returns 1 when done, -1
// for a null node or one that is not in the list, -3 when both are the same node and -2 when
// target lies inside the moved subtree.
int CScheduleTreeList::MoveSubtreeAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels)
{
    if (!node || !target || m_list.IndexOf(node) < 0 || m_list.IndexOf(target) < 0)
        return -1;
    if (node == target)
        return -3;
    target->m_expanded = 1;
    if (m_list.IsDescendantOf(target, node))
        return -2;
    // The old level is kept because the first pass changes node->m_level, while the end of the
    // subtree must still be judged by the level it started from.
    const int base = node->m_level;
    // The moved node becomes a child of target and its descendants shift by the same amount. With
    // target on level 1 and node on level 3 the shift is -1: the node lands on level 2 and its
    // child from level 4 on level 3. With keepLevels only the position changes.
    const int delta = keepLevels ? 0 : target->m_level - base + 1;
    CNodeInfo* current = node;
    for (;;) {
        // The successor must be fetched while current is still in the list; after the removal its
        // neighbours can no longer be found from it.
        CNodeInfo* next = m_list.GetNextNode(current);
        std::unique_ptr<CNodeInfo> taken;
        m_list.RemoveNode(current, false, &taken);
        m_modified = 1;
        if (!taken || !m_list.InsertAfter(std::move(taken), target))
            break;
        // The pointer is still good after the move of the unique_ptr, since the list now owns the
        // same object.
        current->m_level += delta;
        // The following nodes have not been shifted yet, so their levels compare directly with the
        // old one. The first node on that level or above it, or the end marker, is outside the
        // subtree.
        if (!next || next->m_kind == TREEKIND_END || next->m_level <= base)
            break;
        // The next node goes after the one just placed, which keeps the subtree in its order.
        target = current;
        current = next;
    }
    RefreshRows();
    return 1;
}

bool CScheduleTreeList::SelectNode(CNodeInfo* node)
{
    // A node outside the list is refused and the earlier selection stays.
    if (!node || m_list.IndexOf(node) < 0)
        return false;
    m_selected = node;
    return true;
}

CString TemplateDisplayText(const CStandardListObject& entry)
{
    // Templates start at level 3, which gets no indent; level 5 is indented by 2.
    // OnTemplateCheckChange counts depth from the same base.
    return MakeIndent(entry.m_level - 3) + JoinLines(entry.m_name);
}

CString StripIndent(const CString& text)
{
    // Only leading blanks go, those inside the text stay. Text made of blanks alone becomes empty.
    int i = 0;
    while (i < text.GetLength() && (text[i] == ' ' || text[i] == kNoBreakSpace))
        ++i;
    return text.Mid(i);
}

CNodeInfo* AddIncomeGroupNode(CScheduleTreeList& tree)
{
    CTreeNodePtrList& list = tree.GetNodeList();
    auto group = std::make_unique<CBilageNodeInfo>(0, LoadResString(IDS_CREATE_INCOME_GROUP), TREEKIND_ROOT, 1,
                                                   list.GetNextId());
    group->m_category = NODECAT_GROUP;
    // The plain pointer is taken before the unique_ptr is moved into the list, as it is also the
    // return value.
    CNodeInfo* added = group.get();
    CNodeInfo* last = list.GetLastNode();
    // The end marker has to remain the last node, because walks through the tree stop at it. The
    // group is therefore put after the marker's predecessor instead of being appended.
    if (last && last->m_kind == TREEKIND_END) {
        CNodeInfo* before = list.GetPrevNode(last);
        if (before)
            list.InsertAfter(std::move(group), before);
        else {
            // Only the end marker: the group goes in front of it.
            std::vector<std::unique_ptr<CNodeInfo>> rest;
            list.RemoveSubtree(last, false, &rest);
            list.Append(std::move(group));
            for (auto& node : rest)
                list.Append(std::move(node));
        }
    } else
        list.Append(std::move(group));
    tree.RefreshRows();
    return added;
}

// ---- the dialog --------------------------------------------------------------------------------------

CBilagaSkapa::CBilagaSkapa(CScheduleTreeList& tree, CScheduleRequest& request, bool newMode, bool openAfterCreate,
                           CWnd* parent)
    : CArdenoBaseDialog(kScheduleCreateTemplate, parent), m_tree(tree), m_request(request), m_newMode(newMode),
      m_openAfterCreate(openAfterCreate), m_parentWindow(parent)
{
    // When creating, the node comes from ApplyItem instead, which also writes it back into the
    // request for the caller.
    if (!newMode)
        m_node = request.node;
}

CComboBox* CBilagaSkapa::ParentCombo() const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_CREATE_PARENT));
}

CBilageNodeInfo* CBilagaSkapa::SelectedParent() const
{
    CComboBox* combo = ParentCombo();
    if (!combo)
        return nullptr;
    const int sel = combo->GetCurSel();
    // Null has two sources: nothing is selected, or the selected entry is the temporary income
    // group, whose item data is 0.
    return sel < 0 ? nullptr : reinterpret_cast<CBilageNodeInfo*>(combo->GetItemData(sel));
}

// Compares whole texts and returns the first hit, so of two schedules with the same heading the
// upper one is found. Use SelectComboItemByData where the node itself is known.
int CBilagaSkapa::FindComboEntry(const CString& text) const
{
    CComboBox* combo = ParentCombo();
    if (!combo)
        return -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString entry;
        combo->GetLBText(i, entry);
        if (entry == text)
            return i;
    }
    return -1;
}

void CBilagaSkapa::SelectComboItemByData(const CNodeInfo* node)
{
    CComboBox* combo = ParentCombo();
    if (!combo)
        return;
    // Compares node pointers, which keeps schedules with equal headings apart. A node that is not
    // in the combo, or null when no entry holds 0, clears the selection.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (reinterpret_cast<const CNodeInfo*>(combo->GetItemData(i)) == node) {
            combo->SetCurSel(i);
            return;
        }
    combo->SetCurSel(-1);
}

CString CBilagaSkapa::HeadingText() const
{
    CString text;
    GetDlgItemText(IDC_CREATE_HEADING, text);
    return text;
}

CBlkData* CBilagaSkapa::ScheduleOf(const CBilageNodeInfo* node) const
{
    return node && node->m_scheduleType > 0 ? node->GetScheduleObject() : nullptr;
}

BOOL CBilagaSkapa::OnInitDialog()
{
    // While this is false, UpdateForControl does not run the row handlers. With one linked row
    // checked they would replace the schedule's own heading by the row's text as the dialog opens.
    m_initialised = false;
    // The templates must be loaded before FillLists, which shows them and stores pointers to them.
    LoadScheduleTemplateList(m_templateList,
                             m_templatePath.IsEmpty() ? GetTemplateFilePath("bilagor.mal") : m_templatePath);
    CArdenoBaseDialog::OnInitDialog();
    SetWindowText(LoadResString(m_newMode ? IDS_MAIN_CREATE_TITLE : IDS_MAIN_CHANGE_TITLE));
    SetDlgItemText(IDC_CREATE_HEADING, "");
    SetDlgItemText(IDC_CREATE_NUMBER, "");
    m_balanceRows.SubclassDlgItem(IDC_CREATE_BALANCE_ROWS, this);
    m_incomeRows.SubclassDlgItem(IDC_CREATE_INCOME_ROWS, this);
    m_templates.SubclassDlgItem(IDC_CREATE_TEMPLATES, this);
    EnableControl(IDC_CREATE_RENAME_ROW, !GetScheduleHost().IsK2AnnualClosing());

    FillLists();
    // A new schedule starts as a sub-schedule with the tree's selected node proposed as parent.
    if (m_newMode || !m_node) {
        CheckRadioButton(IDC_CREATE_BALANCE_MAIN, IDC_CREATE_PAPER, IDC_CREATE_SUB);
        if (CNodeInfo* selected = m_tree.GetSelectedNode())
            SelectComboItemByData(selected);
        else if (CComboBox* combo = ParentCombo())
            combo->SetCurSel(-1);
        CheckDlgButton(IDC_CREATE_RESERVED, 0);
    } else {
        for (int id : kTypeIds)
            EnableControl(id, false);
        // Remembered so that ApplyItem can tell whether the user chose another parent; with the
        // same one the node keeps its place in the tree.
        m_openingParent = m_tree.GetParentNode(m_node);
        SelectComboItemByData(m_openingParent);
        SetDlgItemText(IDC_CREATE_HEADING, TextBeforeTab(m_node->m_text));
        if (auto* schedule = dynamic_cast<CBlkData2*>(ScheduleOf(m_node))) {
            SetDlgItemText(IDC_CREATE_NUMBER, CString(schedule->m_scheduleNumber));
            CheckDlgButton(IDC_CREATE_RESERVED, schedule->HasReservedNumber() ? 1 : 0);
            ShowInternalCodeOfSchedule(schedule->GetTypeIndex());
        }
        CheckLinkedIncomeRows();
        CheckLinkedBalanceRows();
    }

    int type = IDC_CREATE_SUB;
    if (!m_newMode && m_node) {
        if (m_node->m_scheduleType == kMainScheduleTypeIndex) {
            const CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
            // The first link slot decides between the two statements. An id found in the income
            // statement's template means an income schedule. An empty slot, -1, leaves the
            // decision to the group the node stands under, and anything else counts as balance
            // sheet.
            const int first = m_node->m_linkSlots[0];
            if (first != -1 && income.FindNode(first))
                type = IDC_CREATE_INCOME_MAIN;
            else if (first == -1 && IsIncomeStatementGroup(m_openingParent))
                type = IDC_CREATE_INCOME_MAIN;
            else
                type = IDC_CREATE_BALANCE_MAIN;
        } else if (m_node->m_category == NODECAT_SCHEDULE)
            type = IDC_CREATE_SUB;
        else if (m_node->m_category == NODECAT_PAPER)
            type = IDC_CREATE_PAPER;
        else if (m_node->m_category == NODECAT_OLE)
            type = IDC_CREATE_OLE;
    }
    CheckRadioButton(IDC_CREATE_BALANCE_MAIN, IDC_CREATE_PAPER, type);
    m_type = type;
    UpdateForControl(type);
    if (CEdit* number = dynamic_cast<CEdit*>(GetDlgItem(IDC_CREATE_NUMBER)))
        number->SetReadOnly(!IsDlgButtonChecked(IDC_CREATE_RESERVED));
    // The parent was selected after FillLists had run, so the templates are filtered once more for
    // it.
    FillTemplateList(SelectedParent());
    UpdateControlStates(0);
    if (CWnd* radio = GetDlgItem(type))
        radio->SetFocus();
    m_initialised = true;
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void CBilagaSkapa::FillLists()
{
    // The parent combo comes first because the template list is filtered by the parent selected in
    // it.
    FillParentCombo();
    FillBalanceRowList();
    FillIncomeRowList();
    FillTemplateList(SelectedParent());
}

void CBilagaSkapa::FillParentCombo()
{
    CComboBox* combo = ParentCombo();
    if (!combo)
        return;
    CString current;
    // The selected text is saved before the reset and looked up again afterwards. If its node has
    // gone from the tree, FindComboEntry gives -1 and nothing is selected.
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), current);
    combo->ResetContent();
    // Entries follow the tree's order, which FindLinkedAncestor relies on when it walks upwards.
    // Their item data are plain node pointers, so the combo has to be refilled once nodes are
    // deleted, as LinkRows does.
    for (CNodeInfo* node = m_tree.GetFirstNode(); node && node->m_kind != TREEKIND_END;
         node = m_tree.GetNextNode(node)) {
        const int i = combo->AddString(TextBeforeTab(node->m_text));
        combo->SetItemData(i, reinterpret_cast<uintptr_t>(node));
    }
    combo->SetCurSel(current.IsEmpty() ? -1 : FindComboEntry(current));
}

namespace {

void FillRowList(CCheckListBox& list, const CBrRrTreeNodePtrList& rows)
{
    list.ResetContent();
    // With locked data the rows are still shown, so the links can be seen, but they cannot be
    // checked.
    const bool disabled = GetBokfData().IsLocked(false);
    for (int i = 0; i < rows.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = rows.RowAt(i);
        // Lists headings whose interval text starts with a number other than 0. A text like
        // "1910-1979" reads as 1910 and the row is listed; an empty text reads as 0 and the row is
        // skipped.
        if (!row->IsHeading() || std::atoi(row->m_Intervals) == 0)
            continue;
        const int at = list.AddString(JoinLines(row->m_text));
        list.SetItemData(at, reinterpret_cast<uintptr_t>(row));
        if (disabled)
            list.Enable(at, FALSE);
    }
}

} // namespace

void CBilagaSkapa::FillBalanceRowList()
{
    FillRowList(m_balanceRows, GetBalanceSheetTemplate());
}

void CBilagaSkapa::FillIncomeRowList()
{
    FillRowList(m_incomeRows, GetIncomeStatementTemplate());
}

void CBilagaSkapa::FillTemplateList(CBilageNodeInfo* parent)
{
    CWaitCursor wait;
    // The template of an existing schedule is fixed, so the list and its filter are only for
    // display.
    if (!m_newMode) {
        EnableControl(IDC_CREATE_TEMPLATES, false);
        EnableControl(IDC_CREATE_SHOW_ALL, false);
    }
    m_templates.ResetContent();
    const bool showAll = IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) != 0;
    auto append = [this](const CStandardListObject& entry) {
        const int at = m_templates.AddString(TemplateDisplayText(entry));
        // The item data point at the objects held by m_templateList. That list must not be
        // reloaded while the entries are shown.
        m_templates.SetItemData(at, reinterpret_cast<uintptr_t>(&entry));
    };
    CBilageNodeInfo* searched = parent;
    // A parent without rows of its own borrows those of the nearest linked entry above it. If none
    // is found, searched is null and the unfiltered list below is used.
    if (!showAll && parent && !parent->HasAnyLinkSlot())
        searched = FindLinkedAncestor(parent);
    if (!showAll && searched) {
        // The templates whose ranges hold a base account of the rows the schedule links.
        const CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
        const CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
        bool inIncome = false;
        CKontoHanterare& chart = GetKontoHanterare();
        // The slots are filled from the front, so the first -1 ends them.
        for (int rowId : searched->m_linkSlots) {
            if (rowId == -1)
                break;
            // An id is looked up in the balance sheet until one is missing there. From that slot
            // on only the income statement is searched, and an id unknown to both ends the loop.
            CBrRrMallNodeInfo* row = !inIncome ? balance.FindRow(static_cast<uint32_t>(rowId)) : nullptr;
            if (!row) {
                inIncome = true;
                row = income.FindRow(static_cast<uint32_t>(rowId));
            }
            if (!row)
                break;
            const std::vector<CBrRrMallNodeInfo*> accounts = AccountNodesOfRow(row, inIncome);
            for (const auto& entry : m_templateList) {
                for (const CBrRrMallNodeInfo* account : accounts) {
                    // Templates are matched by the base account the chart maps the closing's own
                    // account to, not by the account number itself.
                    const CString base = StrFormat("%d", chart.GetMappingCode(account->m_text, 0));
                    if (!entry->ContainsAccount(base))
                        continue;
                    // A top template can fit several linked rows but is listed once, found by its
                    // displayed text. Entries on deeper levels are added without this test.
                    if (entry->m_level != 3 || !HoldsText(m_templates, TemplateDisplayText(*entry)))
                        append(*entry);
                    // One matching account is enough; going on would add the same template again
                    // for the same row.
                    break;
                }
            }
        }
        return;
    }
    // Under the income statement's group the choice is narrowed to templates that cover account
    // 3010. With any other parent, or none, the whole list is shown.
    const bool incomeGroup = parent && IsIncomeStatementGroup(parent);
    for (const auto& entry : m_templateList)
        if (!incomeGroup || entry->ContainsAccount("3010"))
            append(*entry);
}

CBilageNodeInfo* CBilagaSkapa::FindLinkedAncestor(CBilageNodeInfo* node)
{
    CComboBox* combo = ParentCombo();
    if (!combo || !node || node->m_level == 0)
        return nullptr;
    const int selected = combo->GetCurSel();
    // The search starts at the combo's selection, so a node other than the selected one gives
    // null.
    if (selected < 0 || reinterpret_cast<CBilageNodeInfo*>(combo->GetItemData(selected)) != node)
        return nullptr;
    // Walks from the selected entry towards the top and returns the first one with a linked row,
    // which may be the node itself. An entry with item data 0, the temporary income group, ends
    // the search without a result.
    for (int i = selected; i >= 0; --i) {
        auto* entry = reinterpret_cast<CBilageNodeInfo*>(combo->GetItemData(i));
        if (!entry)
            return nullptr;
        if (entry->HasAnyLinkSlot())
            return entry;
    }
    return nullptr;
}

void CBilagaSkapa::OnDataChanged(int controlId)
{
    UpdateForControl(controlId);
    CArdenoBaseDialog::OnDataChanged(true);
}

void CBilagaSkapa::RemoveTemporaryIncomeGroup()
{
    if (!m_temporaryIncomeGroup)
        return;
    m_temporaryIncomeGroup = false;
    CComboBox* combo = ParentCombo();
    const int at = FindComboEntry(LoadResString(IDS_CREATE_INCOME_GROUP));
    // Item data 0 marks the temporary entry. A real group with the same heading carries its node
    // pointer and is kept.
    if (combo && at >= 0 && combo->GetItemData(at) == 0)
        combo->DeleteString(static_cast<UINT>(at));
}

// Shows, hides and enables the controls that follow from the one named by controlId. The type
// buttons also store the new m_type, which the other methods go by, so a change of type has to
// pass through here before UpdateControlStates reads it.
void CBilagaSkapa::UpdateForControl(int controlId)
{
    CComboBox* combo = ParentCombo();
    // ShowControls reads up to the -1, so a new id belongs before it.
    static const int kLists[] = {IDC_CREATE_TEMPLATES, IDC_CREATE_INCOME_ROWS, IDC_CREATE_BALANCE_ROWS,
                                 IDC_CREATE_SHOW_ALL, -1};
    switch (controlId) {
    case IDC_CREATE_BALANCE_MAIN:
    case IDC_CREATE_INCOME_MAIN: {
        const bool balance = controlId == IDC_CREATE_BALANCE_MAIN;
        m_type = controlId;
        if (balance)
            RemoveTemporaryIncomeGroup();
        ShowControl(IDC_CREATE_INTERNAL_CODE, false);
        ShowControls(kLists, false);
        ShowControl(IDC_CREATE_RENAME_ROW, true);
        // Shown, but a K2 closing's statement rows keep their names.
        EnableControl(IDC_CREATE_RENAME_ROW, !GetScheduleHost().IsK2AnnualClosing());
        ShowControl(balance ? IDC_CREATE_BALANCE_ROWS : IDC_CREATE_INCOME_ROWS, true);
        if (combo) {
            // Choosing a main schedule forces the combo to the statement's group, so the user's
            // choice is kept here for the return to a sub-schedule.
            m_rememberedParent = combo->GetCurSel();
            const CString group = LoadResString(balance ? IDS_CREATE_BALANCE_GROUP : IDS_CREATE_INCOME_GROUP);
            int at = FindComboEntry(group);
            if (!balance && at < 0) {
                at = combo->InsertString(0, group);
                combo->SetItemData(at, 0);
                m_temporaryIncomeGroup = true;
            }
            combo->SetCurSel(at);
        }
        EnableControl(IDC_CREATE_PARENT, false);
        if (m_initialised) {
            if (balance)
                OnBalanceRowCheckChange();
            else
                OnIncomeRowCheckChange();
        }
        break;
    }
    case IDC_CREATE_SUB:
        m_type = controlId;
        ShowControl(IDC_CREATE_RENAME_ROW, false);
        RemoveTemporaryIncomeGroup();
        if (CString code; GetDlgItemText(IDC_CREATE_INTERNAL_CODE, code), code.GetLength() > 5)
            ShowControl(IDC_CREATE_INTERNAL_CODE, true);
        if (combo && m_rememberedParent != -1 && m_rememberedParent < combo->GetCount())
            combo->SetCurSel(m_rememberedParent);
        ShowControls(kLists, false);
        ShowControl(IDC_CREATE_SHOW_ALL, true);
        ShowControl(IDC_CREATE_TEMPLATES, true);
        EnableControl(IDC_CREATE_PARENT, true);
        break;
    case IDC_CREATE_OLE:
    case IDC_CREATE_PAPER:
        m_type = controlId;
        ShowControl(IDC_CREATE_RENAME_ROW, false);
        RemoveTemporaryIncomeGroup();
        ShowControl(IDC_CREATE_INTERNAL_CODE, false);
        ShowControls(kLists, false);
        EnableControl(IDC_CREATE_PARENT, true);
        break;
    case IDC_CREATE_SHOW_ALL:
        // With all templates shown the parent does not matter; when the box is cleared the list is
        // filtered by the selected parent again.
        FillTemplateList(IsDlgButtonChecked(IDC_CREATE_SHOW_ALL) ? nullptr : SelectedParent());
        break;
    case IDC_CREATE_PARENT:
        ShowControl(IDC_CREATE_INTERNAL_CODE, false);
        if (m_type == IDC_CREATE_SUB && combo)
            m_rememberedParent = combo->GetCurSel();
        if (m_type != IDC_CREATE_BALANCE_MAIN && !IsDlgButtonChecked(IDC_CREATE_SHOW_ALL))
            FillTemplateList(SelectedParent());
        break;
    case IDC_CREATE_TEMPLATES:
        OnTemplateSelChange();
        break;
    case IDC_CREATE_RESERVED:
        // A number can be typed only for a schedule with a reserved number; ApplyItem likewise
        // ignores the field for the others.
        if (CEdit* number = dynamic_cast<CEdit*>(GetDlgItem(IDC_CREATE_NUMBER)))
            number->SetReadOnly(!IsDlgButtonChecked(IDC_CREATE_RESERVED));
        break;
    default: break;
    }
}

void CBilagaSkapa::ShowInternalCode(const CString& code)
{
    if (code.IsEmpty()) {
        ShowControl(IDC_CREATE_INTERNAL_CODE, false);
        return;
    }
    SetDlgItemText(IDC_CREATE_INTERNAL_CODE, StrFormat(LoadResString(IDS_CREATE_INTERNAL_CODE), code));
    ShowControl(IDC_CREATE_INTERNAL_CODE, true);
}

void CBilagaSkapa::ShowInternalCodeOfSchedule(int typeIndex)
{
    const BlockRegistryDescriptor* descriptor = GetTypeDescriptor(typeIndex);
    // A type without a descriptor, or a descriptor without a code, gives an empty code, which
    // hides the line.
    ShowInternalCode(descriptor && descriptor->code ? CString(descriptor->code) : CString());
}

void CBilagaSkapa::OnTemplateSelChange()
{
    if (m_type != IDC_CREATE_SUB)
        return;
    const int sel = m_templates.GetCurSel();
    if (sel < 0) {
        ShowInternalCode(CString());
        return;
    }
    ShowInternalCode(reinterpret_cast<const CStandardListObject*>(m_templates.GetItemData(sel))->m_code);
}

int CBilagaSkapa::CountChecked(CCheckListBox& list) const
{
    int n = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        n += list.GetCheck(i) ? 1 : 0;
    return n;
}

void CBilagaSkapa::OnRowCheckChange(CCheckListBox& list)
{
    const int checked = CountChecked(list);
    if (!m_newMode && checked > kMaxMergedRows)
        PMessageBoxWarning(StrFormat(LoadResString(IDS_CREATE_MAX_MERGED), kMaxMergedRows), LoadResString(IDS_OLE_OK),
                           1, -1);
    // Exactly one checked row lends its text to the heading. With none or several the heading
    // stays as it was.
    if (checked == 1)
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetCheck(i)) {
                CString text;
                list.GetText(i, text);
                SetDlgItemText(IDC_CREATE_HEADING, text);
                break;
            }
    UpdateControlStates(0);
}

void CBilagaSkapa::OnBalanceRowCheckChange()
{
    OnRowCheckChange(m_balanceRows);
}

void CBilagaSkapa::OnIncomeRowCheckChange()
{
    OnRowCheckChange(m_incomeRows);
}

void CBilagaSkapa::OnTemplateCheckChange()
{
    if (CountChecked(m_templates) == 1)
        for (int i = 0; i < m_templates.GetCount(); ++i)
            if (m_templates.GetCheck(i)) {
                CString text;
                m_templates.GetText(i, text);
                SetDlgItemText(IDC_CREATE_HEADING, StripIndent(text));
                break;
            }
    // The templates above a checked one that it belongs to are checked with it, up to the one
    // the chosen parent schedule already is.
    const int current = m_templates.GetCaretIndex();
    if (current >= 0 && current < m_templates.GetCount()) {
        auto entryAt = [this](int i) {
            return reinterpret_cast<const CStandardListObject*>(m_templates.GetItemData(i));
        };
        // Depth counts from 0 for the top templates. Unchecking gives 0, and since no unsigned
        // level is below that, the loop then checks nothing above.
        unsigned depth = m_templates.GetCheck(current) ? static_cast<unsigned>(entryAt(current)->m_level - 3) : 0;
        CBilageNodeInfo* parent = SelectedParent();
        for (int i = current - 1; i >= 0; --i) {
            const CStandardListObject* entry = entryAt(i);
            const unsigned level = static_cast<unsigned>(entry->m_level - 3);
            // Only an entry less deep than the last one taken can be its parent. With depths 0, 1,
            // 1, 2 and the last entry checked, the third is checked with it, the second is passed
            // over as a sibling, and the first is checked.
            if (level >= depth)
                continue;
            // The chosen parent already stands for this template, so neither it nor anything above
            // it needs to be created.
            if (parent && parent->m_typeCode == entry->m_code)
                break;
            m_templates.SetCheck(i, 1);
            depth = level;
        }
    }
    UpdateControlStates(0);
}

// Null for attachments and paper schedules, which have no list. Callers that dereference the
// result test the type first.
CCheckListBox* CBilagaSkapa::VisibleList()
{
    switch (m_type) {
    case IDC_CREATE_BALANCE_MAIN: return &m_balanceRows;
    case IDC_CREATE_INCOME_MAIN: return &m_incomeRows;
    case IDC_CREATE_SUB: return &m_templates;
    default: return nullptr;
    }
}

void CBilagaSkapa::UpdateControlStates(int controlId)
{
    // A pick in the search field is carried out once: the row is selected, then the stored index
    // and the field are cleared for the next search.
    if (controlId == IDC_CREATE_SEARCH && m_searchValue >= 0) {
        if (CCheckListBox* list = VisibleList())
            list->SetCurSel(m_searchValue);
        m_searchValue = -1;
        SetDlgItemText(IDC_CREATE_SEARCH, "");
    }
    bool single = true;
    bool okEnabled = true;
    // Types without a list, and an existing sub-schedule, keep both defaults, so OK is enabled
    // without a checked entry.
    if ((m_type == IDC_CREATE_SUB && m_newMode) || IsMainType(m_type)) {
        const int n = CountChecked(*VisibleList());
        okEnabled = n > 0;
        single = n <= 1;
    }
    EnableControl(IDC_CREATE_OK, okEnabled);
    // When several schedules are created each takes its heading from its own entry, so the field
    // is disabled. When an existing schedule is changed the checked rows are merged into that one
    // schedule, and its heading can still be edited.
    EnableControl(IDC_CREATE_HEADING, single || !m_newMode);
    EnableControl(IDC_CREATE_NUMBER, single);
    EnableControl(IDC_CREATE_RESERVED, single);
    const bool searchType = m_type == IDC_CREATE_SUB || IsMainType(m_type);
    if (!m_newMode && searchType)
        EnableControl(IDC_CREATE_SEARCH, false);
    else {
        ShowControl(IDC_CREATE_SEARCH, searchType);
        ShowControl(IDC_CREATE_SEARCH_LABEL, searchType);
    }
}

std::vector<CBilagaSkapa::SearchEntry> CBilagaSkapa::FillSearchList(const CString& pattern, bool showAll)
{
    std::vector<SearchEntry> entries;
    CCheckListBox* list = VisibleList();
    if (!list)
        return entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        // The indent is removed before matching, so a pattern is compared with the name itself.
        // The stored index is the position in the visible list, which differs from the position in
        // the search result.
        text = StripIndent(text);
        if (showAll || RowMatchesPattern(text, pattern))
            entries.push_back({text, i});
    }
    return entries;
}

CString CBilagaSkapa::GetSearchListHeader() const
{
    return LoadResString(IDS_CREATE_SEARCH_HEADER);
}

void CBilagaSkapa::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    // Just the search field is filled here; other combos keep the base class's way.
    if (ctrlId != IDC_CREATE_SEARCH || !list) {
        CArdenoBaseDialog::FillComboList(ctrlId, list, text, wholeText);
        return;
    }
    list->ResetContent();
    for (const SearchEntry& entry : FillSearchList(text, wholeText)) {
        const int at = list->AddString(entry.text);
        list->SetItemData(at, static_cast<uintptr_t>(entry.index));
    }
    if (list->GetCount() > 0)
        list->SetCurSel(0);
}

CString CBilagaSkapa::GetComboHeaderText(int ctrlId)
{
    return ctrlId == IDC_CREATE_SEARCH ? GetSearchListHeader() : CArdenoBaseDialog::GetComboHeaderText(ctrlId);
}

const CPColumnDef* CBilagaSkapa::GetSearchListColumns() const
{
    // One column of the full width.
    static const CPColumnDef kColumns[] = {{0, 100, 1, 0, 0, nullptr, nullptr, 0},
                                           {0, 0, 0, 0, 0, nullptr, nullptr, -1}};
    return kColumns;
}

const void* CBilagaSkapa::GetComboColumns(int ctrlId)
{
    return ctrlId == IDC_CREATE_SEARCH ? GetSearchListColumns() : CArdenoBaseDialog::GetComboColumns(ctrlId);
}

bool CBilagaSkapa::CanEdit()
{
    CBokfData& data = GetBokfData();
    if (data.IsLocked(false) && data.ConfirmStartModify(false))
        for (int i = 0; i < m_balanceRows.GetCount(); ++i)
            m_balanceRows.Enable(i, TRUE);
    // The lock is read again after the question, so the result reflects the state the data is
    // really in.
    return !data.IsLocked(false);
}

LRESULT CBilagaSkapa::OnQueryChange(WPARAM, LPARAM)
{
    return CanEdit() ? 1 : 0;
}

BOOL CBilagaSkapa::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_CREATE_BALANCE_MAIN:
    case IDC_CREATE_INCOME_MAIN:
    case IDC_CREATE_SUB:
    case IDC_CREATE_OLE:
    case IDC_CREATE_PAPER:
        // A click on the type already chosen is ignored; otherwise it would run the whole change
        // of type again and store the forced group as the remembered parent.
        if (code == BN_CLICKED && IsDlgButtonChecked(id) && id != m_type) {
            OnDataChanged(id);
            UpdateControlStates(id);
        }
        return TRUE;
    case IDC_CREATE_SHOW_ALL:
    case IDC_CREATE_RESERVED:
    case IDC_CREATE_RENAME_ROW:
        if (code == BN_CLICKED)
            OnDataChanged(id);
        return TRUE;
    case IDC_CREATE_PARENT:
        if (code == CBN_SELCHANGE)
            OnDataChanged(id);
        return TRUE;
    case IDC_CREATE_BALANCE_ROWS:
    case IDC_CREATE_INCOME_ROWS:
    case IDC_CREATE_TEMPLATES:
        if (code == CLBN_CHKCHANGE) {
            if (id == IDC_CREATE_BALANCE_ROWS)
                OnBalanceRowCheckChange();
            else if (id == IDC_CREATE_INCOME_ROWS)
                OnIncomeRowCheckChange();
            else
                OnTemplateCheckChange();
        } else if (code == LBN_SELCHANGE && id == IDC_CREATE_TEMPLATES)
            OnTemplateSelChange();
        return TRUE;
    case IDC_CREATE_SEARCH:
        if (CComboBox* search = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CREATE_SEARCH))) {
            // Opening the list fills it from the text typed so far; with an empty field every row
            // is offered.
            if (code == CBN_DROPDOWN) {
                CString pattern;
                GetDlgItemText(IDC_CREATE_SEARCH, pattern);
                search->ResetContent();
                for (const SearchEntry& entry : FillSearchList(pattern, pattern.IsEmpty())) {
                    const int at = search->AddString(entry.text);
                    search->SetItemData(at, static_cast<uintptr_t>(entry.index));
                }
            } else if (code == CBN_EDITCHANGE && !m_searchRefilling) {
                // Typing narrows the drop-down to the matching rows and marks the first of them
                // in the visible list; the typed text stays.
                CString pattern;
                GetDlgItemText(IDC_CREATE_SEARCH, pattern);
                const std::vector<SearchEntry> entries = FillSearchList(pattern, pattern.IsEmpty());
                // Refilling the combo and setting its text can raise CBN_EDITCHANGE again. The
                // flag keeps such a notice from starting another refill inside this one.
                m_searchRefilling = true;
                search->ResetContent();
                for (const SearchEntry& entry : entries) {
                    const int at = search->AddString(entry.text);
                    search->SetItemData(at, static_cast<uintptr_t>(entry.index));
                }
                CString now;
                GetDlgItemText(IDC_CREATE_SEARCH, now);
                // The text is put back only when the refill has altered it, because setting it
                // also moves the caret.
                if (now != pattern)
                    SetDlgItemText(IDC_CREATE_SEARCH, pattern);
                m_searchRefilling = false;
                if (CCheckListBox* list = VisibleList(); list && !pattern.IsEmpty() && !entries.empty())
                    list->SetCurSel(entries.front().index);
            } else if (code == CBN_SELCHANGE && search->GetCurSel() >= 0) {
                // The item data give the row's index in the visible list. It is passed on through
                // m_searchValue, which UpdateControlStates uses and clears.
                m_searchValue = static_cast<int>(search->GetItemData(search->GetCurSel()));
                UpdateControlStates(IDC_CREATE_SEARCH);
            }
        }
        return TRUE;
    case IDC_CREATE_OK:
        if (code == BN_CLICKED)
            OnOK();
        return TRUE;
    default: break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// ---- OK ------------------------------------------------------------------------------------------------

void CBilagaSkapa::OnOK()
{
    CWaitCursor wait;
    // Read before anything is applied: linking rows can delete other schedules and refill the
    // combo, after which the selection may have changed.
    CBilageNodeInfo* parent = SelectedParent();
    m_tree.m_modified = 1;
    const int type = m_type;
    if (m_newMode && type == IDC_CREATE_SUB && CountChecked(m_templates) == 0)
        return;
    // The questions about rows held by other schedules come before any link or node is changed. A
    // no leaves the dialog open.
    if (!m_newMode && type == IDC_CREATE_BALANCE_MAIN && !ConfirmMoveBalanceRows(m_node))
        return;
    if (!m_newMode && type == IDC_CREATE_INCOME_MAIN && !ConfirmMoveIncomeRows(m_node))
        return;
    if (IsMainType(type) && IsDlgButtonChecked(IDC_CREATE_RENAME_ROW)) {
        CCheckListBox& list = *VisibleList();
        // There is one heading to give, so the renaming is done only for a single checked row.
        if (CountChecked(list) == 1) {
            for (int i = 0; i < list.GetCount(); ++i)
                if (list.GetCheck(i)) {
                    CBrRrMallNodeInfo* row = RowOf(list.GetItemData(i));
                    RenameStatementRow(row, HeadingText());
                    // The entry shows the row's new name, still checked.
                    const bool enabled = list.IsEnabled(i) != FALSE;
                    // The entry is replaced in place, and with the old one go its pointer, check
                    // and enabled state. LinkRows reads the check and the pointer later, so they
                    // have to be set again.
                    list.DeleteString(static_cast<UINT>(i));
                    list.InsertString(i, JoinLines(row->m_text));
                    list.SetItemData(i, reinterpret_cast<uintptr_t>(row));
                    list.SetCheck(i, 1);
                    list.Enable(i, enabled);
                    break;
                }
        } else
            PMessageBoxInfo(LoadResString(IDS_CREATE_CANNOT_RENAME_ROW), LoadResString(IDS_OLE_OK), 1, -1);
    }

    CCheckListBox* list = nullptr;
    int count = 1;
    // A null list means one pass that takes its data from the dialog's fields. The list is walked
    // when several entries are checked, and also for a single new sub-schedule, because ApplyItem
    // needs the index to find the template.
    if (IsMainType(type) || (type == IDC_CREATE_SUB && m_newMode)) {
        CCheckListBox* visible = VisibleList();
        if (CountChecked(*visible) > 1 || type == IDC_CREATE_SUB) {
            list = visible;
            count = visible->GetCount();
        }
    }

    ApplyState state;
    m_refusedNames.Empty();
    state.parent = parent;
    // The chosen parent with level 0 is the bottom of both stacks. ApplyItem does not pop it, so
    // there is a parent entry for each template.
    state.parents.push_back(parent);
    state.levels.push_back(0);
    if (type == IDC_CREATE_INCOME_MAIN) {
        // Each new income schedule is placed directly after the group's node. Going from the last
        // row to the first therefore leaves them in the order of the list.
        for (int i = count - 1; i >= 0; --i)
            if (!ApplyItem(list, list ? i : 0, state))
                return;
    } else {
        for (int i = 0; i < count; ++i)
            if (!ApplyItem(list, list ? i : 0, state))
                return;
    }
    // Refused templates do not stop the others; they are reported together after the pass.
    if (state.refusedCount == 1)
        PMessageBoxWarning(StrFormat(LoadResString(IDS_CREATE_ONE_VERSION), m_refusedNames),
                           LoadResString(IDS_OLE_OK), 1, -1);
    else if (state.refusedCount > 1)
        PMessageBoxWarning(StrFormat(LoadResString(IDS_CREATE_ONE_VERSION_LIST), m_refusedNames),
                           LoadResString(IDS_OLE_OK), 1, -1);
    GetBokfData().SetModified(true);
    EndDialog(IDOK);
}

// Finds the node a main schedule is placed after: the group of its statement. The tree may begin
// with either group, so the first node's next sibling is taken when the first one belongs to the
// other statement. With createGroup a missing income group is added.
CNodeInfo* CBilagaSkapa::MainScheduleAnchor(int type, bool createGroup)
{
    CNodeInfo* first = m_tree.GetFirstNode();
    if (!first)
        return nullptr;
    if (type == IDC_CREATE_BALANCE_MAIN && IsIncomeStatementGroup(first))
        return m_tree.GetNextSibling(first);
    if (type == IDC_CREATE_INCOME_MAIN && IsBalanceSheetGroup(first)) {
        CNodeInfo* next = m_tree.GetNextSibling(first);
        // The end marker can be the next sibling too, and it does not count as a group.
        if ((!next || next->m_kind == TREEKIND_END) && createGroup) {
            AddIncomeGroupNode(m_tree);
            next = m_tree.GetNextSibling(first);
        }
        return next && next->m_kind != TREEKIND_END ? next : nullptr;
    }
    return first;
}

// Creates or updates the schedule for one entry, or for the dialog's fields when list is null.
// True also covers an unchecked entry and a refused template, so the pass goes on; false stops the
// pass and leaves the dialog open.
bool CBilagaSkapa::ApplyItem(CCheckListBox* list, int index, ApplyState& state)
{
    // This test also ends the work early when several rows are merged into an existing schedule:
    // the first call links them all and unchecks them, so the remaining indexes fall through here.
    if (list && !list->GetCheck(index))
        return true;
    const int type = m_type;
    if (!m_newMode) {
        if (!m_node || m_node->m_kind != TREEKIND_DOCUMENT)
            return false;
    } else {
        if (list) {
            CString text;
            list->GetText(index, text);
            // The heading field carries the entry's text on to HeadingText further down, so
            // several entries can use the same steps as a single one.
            SetDlgItemText(IDC_CREATE_HEADING, text);
        }
        if (type == IDC_CREATE_SUB && !CheckInstanceLimit(index)) {
            // The refused name was added by the check when it had one.
            ++state.refusedCount;
            return true;
        }
        CNodeInfo* at = m_tree.GetFirstNode();
        if (IsMainType(type)) {
            CNodeInfo* sibling = at ? m_tree.GetNextSibling(at) : nullptr;
            const bool groupMissing = type == IDC_CREATE_INCOME_MAIN && IsBalanceSheetGroup(at) &&
                                      (!sibling || sibling->m_kind == TREEKIND_END);
            at = MainScheduleAnchor(type, true);
            if (groupMissing)
                state.parent = dynamic_cast<CBilageNodeInfo*>(at);
        }
        if (!at)
            return false;
        // The node enters the tree as a child of the anchor, so that it is in the list when
        // MoveSubtreeAfter looks for it. Its final place is settled below.
        auto node = std::make_unique<CBilageNodeInfo>(at->m_level + 1, CString(), TREEKIND_DOCUMENT, 0,
                                                      m_tree.GetNodeList().GetNextId());
        // The tree owns the node from the insertion on; this pointer is what remains for the work
        // here and for the request.
        CBilageNodeInfo* created = node.get();
        if (!m_tree.InsertNodeAfter(std::move(node), at))
            return false;
        m_node = created;
        m_request.node = created;
    }
    CBilageNodeInfo* node = m_node;

    // The node by type.
    switch (type) {
    case IDC_CREATE_BALANCE_MAIN:
    case IDC_CREATE_INCOME_MAIN:
        node->m_kind = TREEKIND_DOCUMENT;
        node->m_scheduleType = kMainScheduleTypeIndex;
        node->m_typeCode = "000";
        node->m_category = NODECAT_SCHEDULE;
        break;
    case IDC_CREATE_SUB:
        node->m_kind = TREEKIND_DOCUMENT;
        node->m_category = NODECAT_SCHEDULE;
        break;
    case IDC_CREATE_OLE:
        node->m_kind = TREEKIND_DOCUMENT;
        node->m_scheduleType = kAttachmentTypeIndex;
        node->m_category = NODECAT_OLE;
        break;
    case IDC_CREATE_PAPER:
        node->m_kind = TREEKIND_DOCUMENT;
        node->m_scheduleType = kPaperTypeIndex;
        node->m_category = NODECAT_PAPER;
        break;
    default: break;
    }
    if (type == IDC_CREATE_SUB && list)
        state.templateIndex = index;
    if (type == IDC_CREATE_SUB && state.templateIndex != -1 && state.templateIndex < m_templates.GetCount()) {
        const auto* entry =
            reinterpret_cast<const CStandardListObject*>(m_templates.GetItemData(state.templateIndex));
        node->m_typeCode = entry->m_code;
        node->m_scheduleType = FindScheduleTypeByCode(entry->m_code);
        // The schedule created last is a possible parent for this template, so it goes on the
        // stack with its level before the levels are compared.
        if (state.lastCreated) {
            state.parents.push_back(state.lastCreated);
            state.levels.push_back(state.level);
        }
        // Levels at or below the new template's cannot hold it and are dropped. For templates of
        // levels 3, 4, 4 under parent P: the first goes under P, the second finds levels 0, 3 and
        // goes under the first, the third finds 0, 3, 4, drops the 4 and becomes the second's
        // sibling.
        while (state.levels.size() > 1 && state.levels.back() >= entry->m_level) {
            state.levels.pop_back();
            state.parents.pop_back();
        }
        state.level = entry->m_level;
        state.parent = state.parents.back();
    }
    // A new schedule takes one row, an existing one takes all the checked rows. Income rows are
    // worked through from the end, so the index must be passed; the first checked row would be the
    // wrong one.
    if (type == IDC_CREATE_BALANCE_MAIN)
        LinkBalanceRows(node, m_newMode);
    else if (type == IDC_CREATE_INCOME_MAIN)
        LinkIncomeRows(node, m_newMode, m_newMode && list ? index : -1);

    // The heading.
    if (m_newMode)
        node->m_text = StripIndent(HeadingText());
    else
        RenameScheduleNode(node, HeadingText());

    // The place in the tree.
    CBilageNodeInfo* parent = state.parent;
    // An existing schedule with an unchanged parent is not moved, which keeps its position among
    // its siblings.
    if (m_newMode || parent != m_openingParent || !parent) {
        int moved = 1;
        if (!IsMainType(type) && parent) {
            // Done in two steps: the first move makes the node a child of parent and sets the
            // levels, the second carries it to the end of the parent's subtree with the levels
            // kept.
            moved = m_tree.MoveSubtreeAfter(node, parent, false);
            if (moved >= 0) {
                CNodeInfo* last = m_tree.GetLastDescendant(parent);
                // If the last descendant is the node or lies below it, the node already stands at
                // the end.
                if (last && last != node && !m_tree.GetNodeList().IsDescendantOf(last, node))
                    m_tree.MoveSubtreeAfter(node, last, true);
            }
        } else {
            CNodeInfo* anchor = IsMainType(type) ? MainScheduleAnchor(type, false) : m_tree.GetFirstNode();
            // A node that is itself the anchor is in place and counts as moved.
            moved = anchor && anchor != node ? m_tree.MoveSubtreeAfter(node, anchor, false) : 1;
        }
        // These codes mean the schedule was to be put under itself or one of its own descendants.
        // The user is told and can choose another parent.
        if (moved == -2 || moved == -3) {
            PMessageBoxWarning(LoadResString(IDS_MAIN_MOVE_TO_ITSELF), LoadResString(IDS_OLE_OK), 1, -1);
            return false;
        }
        if (moved == -1)
            return false;
        if (node->m_scheduleType != -1 && parent) {
            if (!m_newMode) {
                node->m_parentType = parent->m_scheduleType;
                node->m_parentNodeId = parent->m_nodeId;
                node->LinkScheduleToParent();
            } else {
                // The parent's type and id are entered before the schedule object is created, so
                // the node is complete when CreateScheduleObject runs.
                node->m_parentType = parent->m_scheduleType;
                node->m_parentNodeId = parent->m_nodeId;
                state.createdInstance = node->CreateScheduleObject();
                // Offers the node as parent to the next template of the same pass.
                state.lastCreated = node;
            }
        }
    }

    // The schedule's number and first data.
    if (auto* schedule = dynamic_cast<CBlkData2*>(ScheduleOf(node))) {
        const bool reserved = IsDlgButtonChecked(IDC_CREATE_RESERVED) != 0;
        schedule->SetReservedNumber(reserved);
        CString number;
        GetDlgItemText(IDC_CREATE_NUMBER, number);
        // The typed number counts only together with the reserved mark, and an unchanged number is
        // not set again.
        if (reserved && number != CString(schedule->m_scheduleNumber))
            schedule->SetScheduleNumber(number);
        // The first data belong to a new schedule; a change must not stamp or initialise it a
        // second time.
        if (m_newMode) {
            if (auto* main = dynamic_cast<CBlk000*>(schedule))
                main->SetCreationMarker(1);
            schedule->StampPreparedBy();
            schedule->InitFromClosingData();
        }
        if (m_newMode && node->m_scheduleType == kAttachmentTypeIndex) {
            GetScheduleHost().SaveClosing();
            GetOleHandler().InsertObjectForNode(node);
            GetBokfData().AddIdPair(node->m_scheduleType, schedule->GetInstance());
        }
    }
    if (m_newMode && m_openAfterCreate && state.createdInstance != -1 && m_tree.SelectNode(node) &&
        GetBokfData().m_IsOpen)
        GetScheduleHost().OpenScheduleOfNode(node);
    return true;
}

// Tells whether one more schedule of the template's type may be created. An index outside the list
// or a code without a type also gives false, but adds no name to the warning.
bool CBilagaSkapa::CheckInstanceLimit(int templateIndex)
{
    if (templateIndex < 0 || templateIndex >= m_templates.GetCount())
        return false;
    const auto* entry = reinterpret_cast<const CStandardListObject*>(m_templates.GetItemData(templateIndex));
    const int type = FindScheduleTypeByCode(entry->m_code);
    if (type == -1)
        return false;
    // A limit of 0 stands for no limit, and a type without a descriptor is not limited either.
    if (type > 133 || !GetTypeDescriptor(type) || GetInstanceLimit(type) == 0)
        return true;
    bool refused = false;
    // These two types are limited to one schedule for each property kind: an existing block of the
    // same type refuses only when its kind is the same too.
    if (type == 127 || type == 129) {
        const int kind = GetPropertyKindOfCode(type, entry->m_code);
        GetScheduleCollection().ForEachBlock([&](CBlkData* block) {
            if (block->GetTypeIndex() == type)
                if (auto* schedule = dynamic_cast<CBlkData2*>(block); schedule && schedule->GetPropertyKind() == kind)
                    refused = true;
        });
    } else
        refused = GetScheduleCollection().GetCount(type) >= GetInstanceLimit(type);
    if (!refused)
        return true;
    // The names of the refused templates for the warning after the pass.
    if (!m_refusedNames.IsEmpty())
        m_refusedNames += ",\n";
    m_refusedNames += entry->m_name;
    return false;
}

void CBilagaSkapa::LinkRows(CCheckListBox& list, CBilageNodeInfo* node, bool single, int onlyIndex)
{
    // The links are built up anew from the checked rows, so a row the user has unchecked loses its
    // link.
    node->ClearLinkSlots();
    CBlkData* own = ScheduleOf(node);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (onlyIndex != -1 && i != onlyIndex)
            continue;
        if (!list.GetCheck(i))
            continue;
        // The check marks the row as still to be done and is removed when it is linked. When
        // several schedules are created, the next call for the balance sheet thus finds the next
        // checked row as the first one.
        list.SetCheck(i, 0);
        const int rowId = static_cast<int>(RowOf(list.GetItemData(i))->RowId());
        node->AddLinkSlot(rowId);
        // A row belongs to one main schedule at a time, so another schedule that holds it gives it
        // up.
        if (auto* other = dynamic_cast<CBlk000*>(FindOtherScheduleOnRow(rowId, own))) {
            other->UnlinkStatementRow(rowId);
            // A schedule that has lost its last row and has nothing below it is deleted with its
            // node.
            if (other->IsUnlinkedLeaf() && m_parentWindow)
                if (CBilageNodeInfo* otherNode = FindScheduleTreeNode(other->GetTypeIndex(), other->GetUniqueId())) {
                    GetScheduleHost().DeleteScheduleSubtree(otherNode);
                    // The combo must not keep the nodes that are gone.
                    FillParentCombo();
                }
        }
        // With one row to a schedule, the other checked rows are left for the following calls.
        if (single)
            break;
    }
}

void CBilagaSkapa::LinkBalanceRows(CBilageNodeInfo* node, bool single)
{
    LinkRows(m_balanceRows, node, single, -1);
}

void CBilagaSkapa::LinkIncomeRows(CBilageNodeInfo* node, bool single, int onlyIndex)
{
    LinkRows(m_incomeRows, node, single, onlyIndex);
}

bool CBilagaSkapa::ConfirmMoveRows(CCheckListBox& list, CBilageNodeInfo* node, unsigned questionId)
{
    CBlkData* own = ScheduleOf(node);
    for (int i = 0; i < list.GetCount(); ++i) {
        // Rows that are free or already belong to this schedule need no question; own is passed so
        // that it is not found as the other holder.
        if (!list.GetCheck(i) || !FindOtherScheduleOnRow(static_cast<int>(RowOf(list.GetItemData(i))->RowId()), own))
            continue;
        CString text;
        list.GetText(i, text);
        // Asked for one row at a time. Any answer but the first button ends the questions and
        // refuses the whole change.
        if (PMessageBoxWarning(StrFormat(LoadResString(questionId), text), LoadResString(IDS_CREATE_YES_NO), 1, 2) !=
            1)
            return false;
    }
    return true;
}

bool CBilagaSkapa::ConfirmMoveBalanceRows(CBilageNodeInfo* node)
{
    return ConfirmMoveRows(m_balanceRows, node, IDS_CREATE_MOVE_BALANCE_ROW);
}

bool CBilagaSkapa::ConfirmMoveIncomeRows(CBilageNodeInfo* node)
{
    return ConfirmMoveRows(m_incomeRows, node, IDS_CREATE_MOVE_INCOME_ROW);
}

void CBilagaSkapa::CheckLinkedRows(CCheckListBox& list)
{
    // A schedule without linked rows leaves the list unchecked and at its present scroll position.
    if (!m_node || !m_node->HasAnyLinkSlot())
        return;
    int first = -1;
    for (int i = 0; i < list.GetCount(); ++i)
        if (m_node->HasLinkSlot(static_cast<int>(RowOf(list.GetItemData(i))->RowId()))) {
            list.SetCheck(i, 1);
            if (first < 0)
                first = i;
        }
    // Scrolls so that the first linked row has one row above it in view: first = 7 puts row 6 on
    // top, and first = 0 stays at 0.
    if (first >= 0)
        list.SetTopIndex(first > 0 ? first - 1 : 0);
}

void CBilagaSkapa::CheckLinkedBalanceRows()
{
    CheckLinkedRows(m_balanceRows);
}

void CBilagaSkapa::CheckLinkedIncomeRows()
{
    CheckLinkedRows(m_incomeRows);
}

// ---- the caller's protocol ----------------------------------------------------------------------------

bool CreateOrChangeSchedule(CScheduleTreeList& tree, bool create, bool openAfterCreate, CWnd* parent)
{
    // Carries the node both ways: the one to change goes in, the one created comes out.
    CScheduleRequest request;
    if (create) {
        if (!GetBokfData().ConfirmStartModify(false))
            return false;
    } else {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetSelectedNode());
        // The group nodes and the end marker are not schedules and cannot be changed here.
        if (!node || node->m_kind == TREEKIND_ROOT || node->m_kind == TREEKIND_END)
            return false;
        request.node = node;
    }
    CBilagaSkapa dialog(tree, request, create, openAfterCreate, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    // The dialog sets the links on the tree node; a main schedule's object gets its copy of them
    // here, after the dialog has been confirmed.
    if (request.node && request.node->m_scheduleType == kMainScheduleTypeIndex)
        if (auto* main = dynamic_cast<CBlkData2*>(request.node->GetScheduleObject()))
            main->SetMainRows(request.node->m_linkSlots, kLinkSlotCount);
    // Numbers depend on the place in the tree, so they are renewed before the rows are redrawn.
    GetScheduleHost().RenumberSchedules(true);
    tree.RefreshRows();
    return true;
}
