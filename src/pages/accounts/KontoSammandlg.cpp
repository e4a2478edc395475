#include "pages/accounts/KontoSammandlg.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "platform/gdi/DC.h"
#include "platform/gui/Resources.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT IDS_SUMMARY_HEADINGS = 61940;
constexpr UINT IDS_READY = 61941;
constexpr UINT IDS_CHANGED = 61942;
constexpr UINT IDS_ANALYSIS_ITEM = 61943;
constexpr int kMaxMenuItemsForAnalysis = 48;

// Heading index of the ten-column form for each column of the six-column form.
constexpr int kShortColumns[] = {0, 1, 4, 7, 8, 9};

const CPColumnDef* ColumnTable(bool debitAndCredit)
{
    // Titles come from the string table (SetColumnsAndTitles); the value types are those the
    // list sorts and searches by.
    static const CPColumnDef kLong[] = {
        {0, 24, 0, 1, 0, "", nullptr, 0},  {2, 9, 0, 1, 0, "", nullptr, 10}, {2, 9, 0, 1, 0, "", nullptr, 10},
        {2, 9, 0, 1, 0, "", nullptr, 10},  {2, 9, 0, 1, 0, "", nullptr, 10}, {2, 9, 0, 1, 0, "", nullptr, 10},
        {2, 9, 0, 1, 0, "", nullptr, 10},  {2, 9, 0, 1, 0, "", nullptr, 10}, {2, 9, 0, 1, 0, "", nullptr, 10},
        {2, 4, 0, 1, 0, "", nullptr, 0},   {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    static const CPColumnDef kShort[] = {
        {0, 36, 0, 1, 0, "", nullptr, 0},  {2, 15, 0, 1, 0, "", nullptr, 10}, {2, 15, 0, 1, 0, "", nullptr, 10},
        {2, 15, 0, 1, 0, "", nullptr, 10}, {2, 15, 0, 1, 0, "", nullptr, 10}, {2, 4, 0, 1, 0, "", nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    return debitAndCredit ? kLong : kShort;
}

CString Headings(bool debitAndCredit)
{
    const CString all = LoadResString(IDS_SUMMARY_HEADINGS);
    if (debitAndCredit)
        return all;
    CString out;
    for (int i : kShortColumns)
        out += (out.IsEmpty() ? "" : "\t") + GetResField(IDS_SUMMARY_HEADINGS, i);
    (void)all;
    return out;
}

bool DiffersFromZero(const CNum2& v) { return !v.IsEmpty() && !v.IsError() && v != CNum2(0.0); }

CString Amount(const CNum2& v) { return v.FormatText(NUMFMT_GROUPED); }

CNum2 ParsedOrZero(const CString& text)
{
    CNum2 value(0.0);
    if (!text.IsEmpty())
        value.ParseText(text);
    return value;
}

bool UsedAccount(const CKonto& a) { return ComputeSummaryFigures(a).Used(); }
}  // namespace

bool CKontoSammanFigures::Used() const
{
    for (const CNum2* v : {&book, &voucherDebit, &voucherCredit, &closingDebit, &closingCredit, &closing, &previous})
        if (DiffersFromZero(*v))
            return true;
    return false;
}

CKontoSammanFigures ComputeSummaryFigures(const CKonto& a)
{
    CKontoSammanFigures f;
    CTransHanterare& vouchers = GetVoucherStore();
    vouchers.GetAccountTotals(a.m_Number, f.voucherDebit, f.voucherCredit);
    GetClosingTransStore().GetAccountTotals(a.m_Number, f.closingDebit, f.closingCredit);
    f.book = a.m_BookBalance;
    f.closing = a.GetClosingBalance();
    f.previous = a.m_PrevYearBalance;
    f.opening.SetEmpty();
    if (vouchers.GetCount() > 0 && !(f.book.IsEmpty() && f.voucherDebit.IsEmpty() && f.voucherCredit.IsEmpty())) {
        f.opening = CNum2(0.0);
        if (!f.book.IsEmpty())
            f.opening += f.book;
        if (!f.voucherDebit.IsEmpty())
            f.opening -= f.voucherDebit;
        if (!f.voucherCredit.IsEmpty())
            f.opening += f.voucherCredit;
    }
    return f;
}

CString ReadyText(int mark) { return mark == 1 ? LoadResString(IDS_READY) : mark == 2 ? LoadResString(IDS_CHANGED) : CString(); }

CString BuildSummaryLine(const CKonto& a, const CKontoSammanFigures& f, bool debitAndCredit)
{
    CString line;
    line.Format("%d  %s", a.m_Number, a.m_Name.GetString());
    const CNum2* amounts[] = {&f.opening, &f.voucherDebit, &f.voucherCredit, &f.book, &f.closingDebit,
                              &f.closingCredit, &f.closing, &f.previous};
    for (int i = 0; i < 8; ++i) {
        const bool debitCreditColumn = i == 1 || i == 2 || i == 4 || i == 5;
        if (debitCreditColumn && !debitAndCredit)
            continue;
        line += "\t" + Amount(*amounts[i]);
    }
    return line + "\t" + ReadyText(a.m_ReadyMark);
}

int CompareSummaryColumn(int col, bool debitAndCredit, const CString& a, const CString& b)
{
    const int ready = debitAndCredit ? 9 : 5;
    if (col == ready)
        return CompareNoCaseSv(a, b);
    if (col == 0) {
        const int x = BaseAccountNumber(std::atoi(a.Left(4))), y = BaseAccountNumber(std::atoi(b.Left(4)));
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const CNum2 x = ParsedOrZero(a), y = ParsedOrZero(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// ---- The list ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPKontoSammanList, CPList)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CPKontoSammanList::CPKontoSammanList() : m_hLinkCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_LINK_CURSOR)))
{
    // Lines tall enough for the ready pictures.
    rowHeight = 18;
}

CPKontoSammanList::~CPKontoSammanList() = default;

bool CPKontoSammanList::IsOverLink(CPoint point)
{
    if (!GetSafeHwnd())
        return false;
    const int count = GetCount();
    for (int row = GetTopIndex(); row >= 0 && row < count; ++row) {
        RECT r;
        if (GetItemRect(row, &r) == LB_ERR || point.y < r.top)
            break;
        if (point.y >= r.bottom)
            continue;
        CString text;
        GetText(row, text);
        const int blank = text.Find(' ');
        const CString number = blank < 0 ? text : text.Left(blank);
        CDC* dc = GetListDC();
        if (!dc)
            return false;
        CFont* old = dc->SelectObject(GetFont());
        const int width = dc->GetTextExtent(number).cx + 4;
        dc->SelectObject(old);
        ReleaseListDC(dc);
        return point.x < r.left + width;
    }
    return false;
}

int CPKontoSammanList::CompareColumnText(int col, const CString& a, const CString& b)
{
    return CompareSummaryColumn(col, !m_pOwner || m_pOwner->DebitAndCredit(), a, b);
}

void CPKontoSammanList::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    const int ready = !m_pOwner || m_pOwner->DebitAndCredit() ? 9 : 5;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    if (col == ready) {
        const bool done = GetItemText(static_cast<int>(item->itemID), col) == LoadResString(IDS_READY);
        CBitmap bitmap;
        if (HBITMAP handle = LoadBitmap(nullptr, done ? "KontoKlar" : "KontoEjKlar")) {
            bitmap.Attach(handle);
            GdiRelease(handle);
            const CSize size = bitmap.GetBitmapDimension();
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(&bitmap);
            const int x = rect.left + std::max(0, static_cast<int>((rect.right - rect.left - size.cx) / 2));
            DrawTransparentBitmap(&dc, x, rect.top, size.cx, size.cy, &memory, RGB(255, 0, 255));
            memory.SelectObject(old);
        }
        dc.Detach();
        return;
    }
    dc.Detach();
    CPList::DrawColumnText(item, col, rect);
    if (col != 0)
        return;
    dc.Attach(static_cast<HDC>(item->hDC));
    CString text = GetItemText(static_cast<int>(item->itemID), 0);
    const int blank = text.Find(' ');
    if (blank >= 0)
        text = text.Left(blank);
    const int right = std::min(static_cast<int>(rect.right), static_cast<int>(rect.left + dc.GetTextExtent(text).cx + 4));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(rect.left, rect.bottom - 2);
    dc.LineTo(right, rect.bottom - 2);
    dc.SelectObject(oldPen);
    dc.Detach();
}

BOOL CPKontoSammanList::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    if (m_hLinkCursor && IsOverLink(CPoint(p.x, p.y))) {
        ::SetCursor(m_hLinkCursor);
        return TRUE;
    }
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    (void)window;
    (void)hitTest;
    (void)message;
    return TRUE;
}

void CPKontoSammanList::OnLButtonDown(UINT flags, CPoint point)
{
    CPList::OnLButtonDown(flags, point);
    if (m_pOwner && IsOverLink(point))
        m_pOwner->TrackSelected(true);
}

void CPKontoSammanList::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    if (vk == VK_RETURN && m_pOwner) {
        m_pOwner->TrackSelected(true);
        return;
    }
    CPList::OnKeyDown(vk, repeat, flags);
}

void CPKontoSammanList::OnSetFocus(CWnd* old)
{
    Default();
    (void)old;
    if (m_pOwner)
        m_pOwner->TrackSelected(false);
}

CPoint CPKontoSammanList::KeyboardMenuPoint()
{
    CRect client;
    GetClientRect(&client);
    const int selected = GetCurSel();
    CRect line;
    if (selected < 0 || GetItemRect(selected, &line) == LB_ERR)
        return CPoint(client.left + 1, client.top + 1);
    // A line scrolled out of view still gives the menu a place inside the list.
    const int y = std::clamp<int>(line.top + line.Height() / 2, client.top, std::max(client.top, client.bottom - 1));
    return CPoint(std::min<int>(line.left + 20, line.right), y);
}

void CPKontoSammanList::OnContextMenu(CWnd*, CPoint point)
{
    // A press of the mouse showed the menu already; the keyboard's menu stands at the line.
    if (point.x == -1 && point.y == -1)
        ForwardRightClick(0, KeyboardMenuPoint());
}

// ---- The page ---------------------------------------------------------------------------------

namespace {

// The list fills the page as the page follows its window, so that its columns, whose widths are
// shares of the list's width, widen with it.
const PDialogAnchor kSummaryAnchors[] = {
    {IDC_SAMMAN_LIST, 1, 1},
    {-1, 0, 0},
};

} // namespace

CKontoSammandlg::CKontoSammandlg(CWnd* parent) : CArdenoBaseDialog(IDD_KONTO_SAMMAN, parent)
{
    anchorTable = kSummaryAnchors;
}

bool CKontoSammandlg::ShowAll() { return IsDlgButtonChecked(IDC_KONTO_ALL) == BST_CHECKED; }

bool CKontoSammandlg::DebitAndCredit()
{
    return !m_debitAndCredit.GetSafeHwnd() || m_debitAndCredit.IsChecked();
}

BOOL CKontoSammandlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    m_list.m_pOwner = this;
    m_list.AttachToDialog(this, IDC_SAMMAN_LIST, 0);
    CheckDlgButton(IDC_KONTO_ALL, BST_UNCHECKED);
    CheckDlgButton(IDC_KONTO_USED_ONLY, BST_CHECKED);
    m_unbooked.Attach(this, IDC_SAMMAN_UNBOOKED, 10 | kEditReadOnly);
    m_debitAndCredit.Attach(this, IDC_SAMMAN_DEBIT_CREDIT);
    m_debitAndCredit.SetCheck(BST_CHECKED);
    SetColumns();
    Update(0);
    return result;
}

void CKontoSammandlg::SetColumns()
{
    const bool both = DebitAndCredit();
    if (!m_bColumnsSet) {
        m_list.AttachHeader(ColumnTable(both));
        m_bColumnsSet = true;
    }
    m_list.SetColumnsAndTitles(Headings(both), ColumnTable(both));
}

CKonto* CKontoSammandlg::SelectedAccount()
{
    const int row = m_list.GetCurSel();
    if (row < 0)
        return nullptr;
    const int position = static_cast<int>(m_list.GetItemData(row));
    CKontoHanterare& chart = GetKontoHanterare();
    return position >= 0 && position < chart.GetAccountCount() ? chart.GetAccountAt(position) : nullptr;
}

void CKontoSammandlg::Refill()
{
    const CKonto* selected = SelectedAccount();
    const int remembered = selected ? selected->m_Number : -1;
    const bool all = ShowAll();
    const bool both = DebitAndCredit();
    m_list.ResetContent();
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* a = chart.GetAccountAt(i);
        if (!a)
            continue;
        const CKontoSammanFigures figures = ComputeSummaryFigures(*a);
        if (!all && !figures.Used())
            continue;
        const int row = m_list.AddString(BuildSummaryLine(*a, figures, both));
        m_list.SetItemData(row, static_cast<uintptr_t>(i));
        if (a->m_Number == remembered)
            m_list.SetCurSel(row);
    }
    if (m_list.GetCurSel() < 0 && m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    TrackSelected(false);
}

void CKontoSammandlg::TrackSelected(bool openWindow)
{
    const CKonto* a = SelectedAccount();
    if (!a)
        return;
    if (openWindow) {
        // The analysis window opens when it is closed, then follows the account.
        if (!GetScheduleHost().SetTrackedAccount(a->m_Number))
            if (const auto& show = GetAccountPagesContext().showAccountAnalysis) {
                show(a->m_Number);
                GetScheduleHost().SetTrackedAccount(a->m_Number);
            }
        return;
    }
    if (!GetScheduleHost().SetTrackedAccount(a->m_Number))
        GetScheduleContext().pendingTrackedAccount = a->m_Number;
}

void CKontoSammandlg::ShowUnbookedResult()
{
    if (m_unbooked.GetSafeHwnd())
        m_unbooked.SetText(CNum2(GetKontoHanterare().GetResultTotal()).FormatText(NUMFMT_GROUPED));
}

void CKontoSammandlg::Update(int id)
{
    if (id == 0 || id == IDC_KONTO_ALL || id == IDC_KONTO_USED_ONLY)
        Refill();
    else if (id == IDC_SAMMAN_LIST)
        TrackSelected(false);
    else if (id == IDC_SAMMAN_DEBIT_CREDIT) {
        SetColumns();
        Refill();
    }
    ShowUnbookedResult();
}

void CKontoSammandlg::ToggleReady()
{
    CKonto* a = SelectedAccount();
    if (!a)
        return;
    // Ready marks are saved with the chart: a locked closing is asked first, and the toggle
    // makes the closing modified.
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(m_bAnnualReport))
        return;
    a->m_ReadyMark = a->m_ReadyMark == 1 ? 0 : 1;
    data.SetModified(true);
    const int row = m_list.GetCurSel();
    CString text;
    m_list.GetText(row, text);
    const uintptr_t position = m_list.GetItemData(row);
    const int field = ReadyColumn();
    CString rebuilt;
    for (int i = 0; i <= field; ++i) {
        const CString part = i == field ? ReadyText(a->m_ReadyMark) : GetField(text, i, '\t');
        rebuilt += (i == 0 ? "" : "\t") + part;
    }
    m_list.DeleteString(static_cast<UINT>(row));
    m_list.InsertString(row, rebuilt);
    m_list.SetItemData(row, position);
    m_list.SetCurSel(row);
    m_list.Invalidate();
    if (a->m_ReadyMark == 1)
        GetKontoHanterare().UpdateMainScheduleReadyState(a->m_Number);
}

void CKontoSammandlg::Create()
{
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(m_bAnnualReport) || data.IsWriteProtected() || data.m_ClosingLocked.GetValue() != 0)
        return;
    CKontoSkapaDlg dialog(this);
    if (dialog.DoModal() == IDOK)
        Refill();
}

void CKontoSammandlg::Change()
{
    const CKonto* a = SelectedAccount();
    if (!a || !GetBokfData().ConfirmStartModify(m_bAnnualReport))
        return;
    CKontoSkapaDlg dialog(CKontoLinkRecord::FromAccount(*a), this);
    if (dialog.DoModal() == IDOK)
        Refill();
}

void CKontoSammandlg::OpenSchedule()
{
    const CKonto* a = SelectedAccount();
    if (!a || !GetBokfData().m_IsOpen)
        return;
    if (const auto& open = GetAccountPagesContext().openMainScheduleOfAccount) {
        open(a->m_Number);
        return;
    }
    if (auto* schedule = dynamic_cast<CBlkData2*>(GetKontoHanterare().FindMainScheduleOfAccount(a->m_Number)))
        schedule->OpenView(true);
}

void CKontoSammandlg::SearchList(std::vector<CString>& candidates, const CString& typed, bool listEverything)
{
    candidates = BuildAccountSearchList(typed, listEverything, !ShowAll(), &UsedAccount);
}

void CKontoSammandlg::GoToAccount(int number)
{
    CKontoHanterare& chart = GetKontoHanterare();
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const int position = static_cast<int>(m_list.GetItemData(row));
        if (position >= 0 && position < chart.GetAccountCount() && chart.GetAccountAt(position) &&
            chart.GetAccountAt(position)->m_Number == number) {
            m_list.SetCurSel(row);
            TrackSelected(false);
            return;
        }
    }
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
}

LRESULT CKontoSammandlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SAMMAN_LIST)
        return 1;
    return CArdenoBaseDialog::OnQueryChange(wParam, lParam);
}

BOOL CKontoSammandlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_SAMMAN_LIST) {
        if (code == LBN_SELCHANGE)
            Update(IDC_SAMMAN_LIST);
        else if (code == LBN_DBLCLK)
            OpenSchedule();
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    }
    if (code != BN_CLICKED)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case ID_KONTO_CREATE: Create(); return TRUE;
    case ID_KONTO_CHANGE: Change(); return TRUE;
    case ID_SAMMAN_TOGGLE_READY:
        if (GetBokfData().m_IsOpen)
            ToggleReady();
        return TRUE;
    case ID_SAMMAN_ANALYSIS: TrackSelected(true); return TRUE;
    case IDC_KONTO_ALL: case IDC_KONTO_USED_ONLY: Update(static_cast<int>(id)); return TRUE;
    case 40806: case 40807: case 40808: case 40809: {
        const int count = m_list.GetCount();
        if (count == 0)
            return TRUE;
        int row = m_list.GetCurSel();
        row = id == 40806 ? 0 : id == 40809 ? count - 1 : id == 40807 ? std::max(0, row - 1) : std::min(count - 1, row + 1);
        m_list.SetCurSel(row);
        TrackSelected(false);
        return TRUE;
    }
    default: break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CKontoSammandlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDC_SAMMAN_DEBIT_CREDIT)
        Update(id);
    return result;
}

LRESULT CKontoSammandlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DATA_CHANGED) {
        Refill();
        ShowUnbookedResult();
        return 0;
    }
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

void CKontoSammandlg::OnContextMenuBuild()
{
    CArdenoBaseDialog::OnContextMenuBuild();
    CRButtonMenu* menu = PeekRButtonMenu();
    if (menu && menu->count >= 0 && menu->count < kMaxMenuItemsForAnalysis)
        menu->AddItem(LoadResString(IDS_ANALYSIS_ITEM), ID_SAMMAN_ANALYSIS, true, this);
}
