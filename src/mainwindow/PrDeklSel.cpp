/*
 * Shows the entries of a print list as a list box with multiple selection and takes the user's
 * marks back into that list. The caller sets m_pBlkSel before the dialog runs; OnInitDialog then
 * adds one row per entry in the same order, so a row number is also the entry's index. The quick
 * choices rely on this to look up levels and schedules. They change only the list box and finish
 * in UpdateCounters, so that the count and the buttons follow. The entries get their new marks in
 * OnOK alone.
 */
#include "mainwindow/PrDeklSel.h"

#include "mainwindow/PrintDescriptions.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/StatementContext.h"

#include <algorithm>

namespace {

// A null schedule, or one that is not a CBlkData2, fails the cast and gives an empty number, so
// its row still gets a name without one.
CString NumberText(CBlkData* schedule)
{
    auto* s = dynamic_cast<CBlkData2*>(schedule);
    return s ? CString(s->m_scheduleNumber) : CString();
}

CString NameText(CBlkData* schedule)
{
    if (!schedule)
        return CString();
    CString title = schedule->GetTitleText();
    return title.IsEmpty() ? schedule->GetName() : title;
}

// The schedule at the end of the chain of schedules a schedule feeds.
CBlkData* FedStatementSchedule(CBlkData* schedule)
{
    // Follows the links until a schedule has a link type outside 1 to 133, links to itself or
    // names an instance that is not found; that schedule is the end. If A links to B and B has
    // type 0, the result is B. The limit of 200 steps stops a ring such as A to B to A, which
    // gives null, as a null start does.
    for (int guard = 0; schedule && guard < 200; ++guard)
    {
        const int type = schedule->GetLinkType();
        if (type < 1 || type > 133)
            return schedule;
        CBlkData* next = GetScheduleCollection().GetBlockInstance(type, schedule->GetLinkInstance());
        if (!next || next == schedule)
            return schedule;
        schedule = next;
    }
    return nullptr;
}

}  // namespace

void CScheduleRowList::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    if (col != 0)
        return;
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    const int tab = text.Find('\t');
    CString number = tab >= 0 ? text.Left(tab) : CString();
    CString name = tab >= 0 ? text.Mid(tab + 1) : text;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    // In a row from 0 to 300 the number is drawn from 2 to 42 and the name from 46 to 300. In a
    // narrower row both are cut at the right edge.
    RECT numberRect = rect;
    numberRect.left += 2;
    numberRect.right = std::min(rect.right, numberRect.left + 40);
    dc.DrawText(number, &numberRect, GetColumnDrawFlags(0));
    RECT nameRect = rect;
    nameRect.left = std::min(rect.right, rect.left + 46);
    dc.DrawText(name, &nameRect, GetColumnDrawFlags(0));
    // The handle came with the draw request and is not ours: without Detach the destructor of the
    // CDC would delete it.
    dc.Detach();
}

BEGIN_MESSAGE_MAP(CPrDeklSel, CBaseDialog)
    ON_BN_CLICKED(1000, OnOK)
    ON_LBN_SELCHANGE(9525, OnSelChange)
    ON_BN_CLICKED(9528, OnSelectAll)
    ON_BN_CLICKED(9529, OnSelectNone)
    ON_BN_CLICKED(7986, OnUsed)
    ON_BN_CLICKED(1845, OnMainSchedules)
    ON_BN_CLICKED(2847, OnBalanceSheetSchedules)
    ON_BN_CLICKED(2848, OnIncomeStatementSchedules)
    ON_BN_CLICKED(2666, OnBranch)
END_MESSAGE_MAP()

CPrDeklSel::CPrDeklSel(CWnd* parent) : CBaseDialog(131, parent) {}

BOOL CPrDeklSel::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_list.AttachToDialog(this, 9525, 0);
    m_list.ResetContent();
    if (m_pBlkSel)
        for (const CBlkSelEntry& entry : *m_pBlkSel)
        {
            CString indent;
            for (int i = 0; i < entry.level; ++i)
                indent += "   ";
            // The indent comes after the tab, so it moves only the name: level 2 puts six blanks
            // before it while the number stays in its column.
            const int row = m_list.AddString(NumberText(entry.schedule) + "\t" + indent + NameText(entry.schedule));
            m_list.CListBox::SetSel(row, entry.selected ? TRUE : FALSE);
        }
    CString count;
    count.Format("%d", m_list.GetCount());
    SetDlgItemText(9526, count);
    UpdateCounters();
    return TRUE;
}

// Counts the rows afresh, so a handler can change many marks and call this once at the end. GetSel
// answers -1 on an error, which is why only values above 0 count. Button 1000, which leads to
// OnOK, is off while nothing is marked.
void CPrDeklSel::UpdateCounters()
{
    int selected = 0;
    for (int row = 0; row < m_list.GetCount(); ++row)
        if (m_list.GetSel(row) > 0)
            ++selected;
    CString text;
    text.Format("%d", selected);
    SetDlgItemText(9527, text);
    EnableControl(1000, selected > 0);
    EnableControl(2666, m_list.GetCaretIndex() >= 0 && m_list.GetCount() > 0);
}

void CPrDeklSel::OnSelChange() { UpdateCounters(); }

void CPrDeklSel::OnSelectAll()
{
    for (int row = 0; row < m_list.GetCount(); ++row)
        m_list.CListBox::SetSel(row, TRUE);
    UpdateCounters();
}

void CPrDeklSel::OnSelectNone()
{
    for (int row = 0; row < m_list.GetCount(); ++row)
        m_list.CListBox::SetSel(row, FALSE);
    UpdateCounters();
}

void CPrDeklSel::OnMainSchedules()
{
    if (!m_pBlkSel)
        return;
    // Replaces the whole selection: rows of other levels are unmarked, not left as they were.
    for (int row = 0; row < m_list.GetCount() && row < m_pBlkSel->GetCount(); ++row)
        m_list.CListBox::SetSel(row, m_pBlkSel->Entry(row).level == 1);
    UpdateCounters();
}

void CPrDeklSel::OnUsed()
{
    if (!m_pBlkSel)
        return;
    for (int row = 0; row < m_list.GetCount() && row < m_pBlkSel->GetCount(); ++row)
    {
        CBlkData* schedule = m_pBlkSel->Entry(row).schedule;
        m_list.CListBox::SetSel(row, CBlkSel::IsUsed(schedule) ? TRUE : FALSE);
    }
    UpdateCounters();
}

void CPrDeklSel::SelectStatementSchedules(bool incomeStatement)
{
    if (!m_pBlkSel)
        return;
    const CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
    for (int row = 0; row < m_list.GetCount() && row < m_pBlkSel->GetCount(); ++row)
    {
        // A row whose chain has no end, or whose end has no tree node, stays unmarked for both
        // statements.
        bool select = false;
        CBlkData* end = FedStatementSchedule(m_pBlkSel->Entry(row).schedule);
        CBilageNodeInfo* node = end ? FindScheduleTreeNode(end->GetTypeIndex(), end->GetUniqueId()) : nullptr;
        if (node)
        {
            // The first slot other than -1 decides: slots -1, 57, 80 give row 57. If all are -1
            // nothing is looked up and the schedule counts as outside the income statement, so the
            // balance sheet choice takes it.
            int rowId = -1;
            for (int slot : node->m_linkSlots)
                if (slot != -1)
                {
                    rowId = slot;
                    break;
                }
            const bool inIncome = rowId != -1 && income.FindRow(static_cast<uint32_t>(rowId));
            select = incomeStatement ? inIncome : !inIncome;
        }
        m_list.CListBox::SetSel(row, select ? TRUE : FALSE);
    }
    UpdateCounters();
}

void CPrDeklSel::OnBalanceSheetSchedules() { SelectStatementSchedules(false); }
void CPrDeklSel::OnIncomeStatementSchedules() { SelectStatementSchedules(true); }

// Adds to the selection instead of replacing it. The branch is the caret row and the rows after it
// with a higher level: with levels 1, 2, 3, 2 and the caret on the second row, rows two and three
// are marked and the fourth ends the loop. This needs the entries to be listed with children
// directly after their parent.
void CPrDeklSel::OnBranch()
{
    const int current = m_list.GetCaretIndex();
    if (!m_pBlkSel || current < 0 || current >= m_pBlkSel->GetCount())
        return;
    const int level = m_pBlkSel->Entry(current).level;
    m_list.CListBox::SetSel(current, TRUE);
    for (int row = current + 1; row < m_list.GetCount() && row < m_pBlkSel->GetCount(); ++row)
    {
        if (m_pBlkSel->Entry(row).level <= level)
            break;
        m_list.CListBox::SetSel(row, TRUE);
    }
    UpdateCounters();
}

void CPrDeklSel::OnOK()
{
    // Entries without a row in the list box are written as 0, so no old mark survives there.
    if (m_pBlkSel)
        for (int row = 0; row < m_pBlkSel->GetCount(); ++row)
            m_pBlkSel->Entry(row).selected = row < m_list.GetCount() && m_list.GetSel(row) > 0 ? 1 : 0;
    EndDialog(IDOK);
}
