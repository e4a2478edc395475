/*
 * Shows one of the closing's two statement templates as a tree. IsBalanceSheet picks the template,
 * and recalculation goes through the same choice, so both follow the flag as it stands at each
 * call.
 */
#include "statements/ui/BrRrTreeList.h"

#include "statements/StatementContext.h"

BEGIN_MESSAGE_MAP(CBrRrTreeList, CPTreeList)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CBrRrTreeList::CBrRrTreeList() = default;
CBrRrTreeList::~CBrRrTreeList() = default;

void CBrRrTreeList::DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                    int state, bool print)
{
    CPTreeList::DrawItemColumns(dc, rect, itemState, text, node, state, print);
}

// Returns the closing's shared template itself, not a copy: a change made through the reference is
// seen by everything else that uses that template.
CBrRrTreeNodePtrList& CBrRrTreeList::GetList()
{
    return IsBalanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
}

void CBrRrTreeList::PrepareContextMenu(CRButtonMenu*, int, CPoint) {}
void CBrRrTreeList::AddContextMenuItems(CRButtonMenu*, CBrRrMallNodeInfo*) {}
void CBrRrTreeList::Recalculate()
{
    // The argument must match the list chosen by the flag: 0 goes with the balance sheet, 1 with
    // the income statement.
    GetList().Calculate(IsBalanceSheet ? 0 : 1);
}
bool CBrRrTreeList::CanDrag(const CBrRrMallNodeInfo*) const { return false; }
CBrRrMallNodeInfo* CBrRrTreeList::FindDropTarget(bool, int, int) { return nullptr; }
int CBrRrTreeList::Print(int) { return 0; }
bool CBrRrTreeList::PrintPageHeading(int, int) { return true; }
bool CBrRrTreeList::MeasureObject(int, const CRect&, int, int, int*) { return false; }
bool CBrRrTreeList::DrawObject(CDC*, int, int, const CRect&, int, int) { return false; }
void CBrRrTreeList::OnLButtonDown(UINT, CPoint) {}
void CBrRrTreeList::OnMouseMove(UINT, CPoint) {}
void CBrRrTreeList::OnLButtonUp(UINT, CPoint) {}
void CBrRrTreeList::OnSetFocus(CWnd*) {}
