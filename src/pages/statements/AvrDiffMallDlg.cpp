/*
 * Lets the user choose, for each side and year, the template row that takes the rounding
 * difference. The table kLists drives the dialog: its index ties together a difference field, a
 * row list, a registered slot and a row flag, and m_Differences follows the same order.
 * OnInitDialog computes the differences and fills the lists; nothing is stored until OnOK walks
 * the table and moves flag and registered id together for each changed choice.
 */
#include "pages/statements/AvrDiffMallDlg.h"

#include "platform/gui/Controls.h"
#include "statements/StatementContext.h"
#include "pages/statements/StatementDialogStrings.h"
#include "system/MessageBox.h"
#include "ui/controls/trees/PTreeList.h"
#include "values/StrUtil.h"

#include <cstdint>

namespace {

enum class Side { Assets, Other, Income };

// One difference field with its row list, in the order OK handles them.
struct RoundingList
{
    int field;
    int list;
    RoundingRowSlot slot;
    // A pointer to the flag member, so that OnOK can clear and set any of the flags with the same
    // code.
    bool CBrRrMallNodeInfo::*flag;
    Side side;
    unsigned question; // 0: moved without asking
};

// The order is shared with m_Differences, which OnInitDialog fills by fixed index; a new or moved
// entry needs the same change there. Assets and income use the same flags without conflict,
// because their rows lie in different templates.
constexpr RoundingList kLists[] = {
    {IDC_AVRDIFF_BR_CURRENT_ASSETS, IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, ROUNDROW_BR_CURRENT_ASSETS,
     &CBrRrMallNodeInfo::m_RoundCurrent, Side::Assets, 0},
    {IDC_AVRDIFF_BR_CURRENT_OTHER, IDC_AVRDIFF_BR_CURRENT_OTHER_ROW, ROUNDROW_BR_CURRENT_OTHER,
     &CBrRrMallNodeInfo::m_RoundCurrentOther, Side::Other, 0},
    {IDC_AVRDIFF_BR_PREVIOUS_ASSETS, IDC_AVRDIFF_BR_PREVIOUS_ASSETS_ROW, ROUNDROW_BR_PREVIOUS_ASSETS,
     &CBrRrMallNodeInfo::m_RoundPrevious, Side::Assets, IDS_AVRDIFF_MOVE_PREVIOUS_ASSETS},
    {IDC_AVRDIFF_BR_PREVIOUS_OTHER, IDC_AVRDIFF_BR_PREVIOUS_OTHER_ROW, ROUNDROW_BR_PREVIOUS_OTHER,
     &CBrRrMallNodeInfo::m_RoundPreviousOther, Side::Other, IDS_AVRDIFF_MOVE_PREVIOUS_OTHER},
    {IDC_AVRDIFF_RR_CURRENT, IDC_AVRDIFF_RR_CURRENT_ROW, ROUNDROW_RR_CURRENT, &CBrRrMallNodeInfo::m_RoundCurrent,
     Side::Income, 0},
    {IDC_AVRDIFF_RR_PREVIOUS, IDC_AVRDIFF_RR_PREVIOUS_ROW, ROUNDROW_RR_PREVIOUS, &CBrRrMallNodeInfo::m_RoundPrevious,
     Side::Income, IDS_AVRDIFF_MOVE_PREVIOUS_INCOME},
};

// Item data of the blank choice. RowIdOf compares the full width before it narrows the value, and
// turns this one into -1, the registry's value for no row.
constexpr uintptr_t kNoRow = static_cast<uintptr_t>(-1);

CBrRrTreeNodePtrList& TemplateOf(Side side)
{
    return side == Side::Income ? GetIncomeStatementTemplate() : GetBalanceSheetTemplate();
}

// A row that can take a rounding difference: a heading or a named sum, followed directly by an
// account row.
bool CanTakeDifference(const CBrRrTreeNodePtrList& rows, int index)
{
    const CBrRrMallNodeInfo* row = rows.RowAt(index);
    if (!row->IsHeading() && !(row->m_kind == BRRR_SUM && !row->m_text.IsEmpty()))
        return false;
    // The last row has nothing after it and so cannot qualify.
    if (index + 1 >= rows.GetCount())
        return false;
    const CBrRrMallNodeInfo* next = rows.RowAt(index + 1);
    return next && next->IsAccountRow();
}

int RowIdOf(const CComboBox& list, int index)
{
    const uintptr_t data = list.GetItemData(index);
    return data == kNoRow ? -1 : static_cast<int>(static_cast<uint32_t>(data));
}

} // namespace

CAvrDiffMallDlg::CAvrDiffMallDlg(CWnd* parent) : CArdenoBaseDialog(kAvrDiffMallTemplate, parent) {}
CAvrDiffMallDlg::~CAvrDiffMallDlg() = default;

BOOL CAvrDiffMallDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();

    // The balance sheet's differences come from a copy, so that the closing's template keeps
    // its amounts.
    CBrRrTreeNodePtrList copy;
    copy.CopyFrom(GetBalanceSheetTemplate());
    copy.ComputeRoundingDifferences();
    // The figures are picked to follow kLists, not their own order: entry 1, current other, takes
    // figure 10, and entry 2, previous assets, takes figure 5.
    m_Differences[0] = copy.m_RoundingFigures[4];
    m_Differences[1] = copy.m_RoundingFigures[10];
    m_Differences[2] = copy.m_RoundingFigures[5];
    m_Differences[3] = copy.m_RoundingFigures[11];
    CNum2 current;
    CNum2 previous;
    int flags = 0;
    IncomeStatementRoundingDifference(current, previous, flags);
    m_Differences[4] = current;
    m_Differences[5] = previous;

    for (int i = 0; i < static_cast<int>(std::size(kLists)); ++i) {
        if (CWnd* field = GetDlgItem(kLists[i].field)) {
            const CDNum2& difference = m_Differences[static_cast<size_t>(i)];
            field->SetWindowText(difference.IsEmpty() ? CString() : difference.GetText(NUMFMT_GROUPED));
        }
        FillRowList(i);
    }
    // The fields only show; the first choice is the first list.
    GotoControlById(IDC_AVRDIFF_BR_CURRENT_ASSETS_ROW, true);
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void CAvrDiffMallDlg::FillRowList(int listIndex)
{
    const RoundingList& entry = kLists[listIndex];
    auto* list = static_cast<CComboBox*>(GetDlgItem(entry.list));
    if (!list)
        return;
    list->ResetContent();
    const int empty = list->AddString("");
    list->SetItemData(empty, kNoRow);
    // The blank is selected only when no row is registered. If a row is registered but no longer
    // qualifies, the list stays on no item, and OnOK then leaves that slot alone.
    const int selected = GetRoundingRowId(entry.slot);
    if (selected == -1)
        list->SetCurSel(empty);
    const CBrRrTreeNodePtrList& rows = TemplateOf(entry.side);
    for (int i = 0; i < rows.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = rows.RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (!CanTakeDifference(rows, i))
            continue;
        // A balance sheet row is offered only in the list of its own side; the income statement
        // has one side and skips the test.
        if (entry.side != Side::Income && rows.IsUnderAssetsHeading(row) != (entry.side == Side::Assets))
            continue;
        const int index = list->AddString(JoinLines(row->m_text));
        if (index < 0)
            continue;
        list->SetItemData(index, row->RowId());
        if (static_cast<int>(row->RowId()) == selected)
            list->SetCurSel(index);
    }
}

BOOL CAvrDiffMallDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_AVRDIFF_OK || id == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

void CAvrDiffMallDlg::OnOK()
{
    for (const RoundingList& entry : kLists) {
        const auto* list = static_cast<CComboBox*>(GetDlgItem(entry.list));
        const int chosen = list ? list->GetCurSel() : -1;
        // A list on no item (its row is gone from the template) changes nothing.
        if (chosen < 0)
            continue;
        const int newId = RowIdOf(*list, chosen);
        const int oldId = GetRoundingRowId(entry.slot);
        if (newId == oldId)
            continue;
        // The question comes before anything of this entry is altered, so a refusal leaves it as
        // it was.
        if (entry.question &&
            PMessageBoxQuestion(LoadResString(entry.question), LoadResString(IDS_AVRDIFF_MOVE_BUTTONS), 1, 2) != 1)
            return;
        CBrRrTreeNodePtrList& rows = TemplateOf(entry.side);
        // The old flag is cleared before the new one is set, so one row at a time carries it.
        // Moving from id 12 to 15 clears row 12, sets row 15 and registers 15; choosing the blank
        // clears row 12 and registers -1. A row that FindRow no longer finds is passed over.
        if (oldId != -1)
            if (CBrRrMallNodeInfo* row = rows.FindRow(static_cast<uint32_t>(oldId)))
                row->*entry.flag = false;
        if (newId != -1)
            if (CBrRrMallNodeInfo* row = rows.FindRow(static_cast<uint32_t>(newId)))
                row->*entry.flag = true;
        SetRoundingRowId(entry.slot, newId);
        m_Changed = true;
    }
    EndDialog(IDOK);
}
