/*
 * Swaps page dialogs inside a view of the main window and keeps the title, search field and page
 * buttons in step with the page shown. OnCreateView builds the controls around the page; ShowPage
 * then turns a navigator path into a page id, closes the old dialog, attaches the new one and lays
 * out the buttons again. The shared state is the current page pointer and the search field, and
 * either may be without a window, so the methods test for that first. Start pages send their
 * button colouring back to the view that holds them.
 */
#include "mainwindow/MainPageView.h"

#include "app/DrawingResources.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoDialogView.h"
#include "mainwindow/AvslutaDialogView.h"
#include "mainwindow/GrundDialogView.h"
#include "mainwindow/InfolineDialogView.h"
#include "mainwindow/StartDialogView.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/Document.h"
#include "platform/gui/SystemInfo.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/WindowFunctions.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

// The commands whose buttons carry the dialog font beside the page's fields.
constexpr int kDialogFontButtons[] = {33033, 40800, 40801};
constexpr UINT IDS_NO_CLOSING_OPEN = 62760;
// The virtual-key code of the left mouse button, which GetKeyState reads like a key.
constexpr int kLeftButtonKey = 0x01;

// Compares just the first two characters, so the prefix must have at least two: "s_open" matches
// "s_", while "s" is too short and fails.
bool StartsPicture(const CString& text, const char* prefix)
{
    return text.GetLength() >= 2 && text[0] == prefix[0] && text[1] == prefix[1];
}

// The drop-down of a view's search field lists what the view's search list gives.
class CPageSearchData : public CPComboDialogData
{
public:
    explicit CPageSearchData(CMainPageView& view) : m_view(view) {}
    bool FillList(UINT id, CPComboDialogList* list, const CString& text, bool wholeText) override
    {
        // Without a list nothing can be filled, and false tells the caller so.
        if (!list)
            return false;
        m_view.FillSearchList(static_cast<int>(id), list, text, wholeText ? 1 : 0);
        return true;
    }
    CString GetHeaderText() override { return m_view.GetSearchListColumns(kSearchFieldId); }

private:
    CMainPageView& m_view;
};

} // namespace

IMPLEMENT_DYNAMIC(CMainPageView, CDialogView)

BEGIN_MESSAGE_MAP(CMainPageView, CDialogView)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColourChange)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChange)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextDialogControl)
END_MESSAGE_MAP()

CMainPageView::CMainPageView(int viewIndex, const char* viewTitle, int searchId, int footerHeight)
    : m_nViewIndex(viewIndex), m_strFixedTitle(viewTitle), m_nSearchId(searchId), m_nFooterHeight(footerHeight)
{
    m_strViewTitle = m_strFixedTitle;
    // The table holds this pointer under the view's index, so the destructor must take it out with
    // the same index.
    GetPageViewTable().EnterView(m_nViewIndex, this);
}

CMainPageView::~CMainPageView()
{
    GetPageViewTable().LeaveView(m_nViewIndex, this);
}

// Takes the deepest id of the path: the words 4, 17, -1 give 17. A path that fills all
// kPageIdCount words has no -1, so the count ends the loop.
int CMainPageView::LastPageId(const CIntPairRecord& path)
{
    int last = -1;
    for (int i = 0; i < kPageIdCount && path.words[i] != -1; ++i)
        last = path.words[i];
    return last;
}

// Returns the first row with the id. The row with -1 ends the search before it is compared, so the
// -1 of an empty path finds nothing.
const MainPageDef* CMainPageView::FindPage(int pageId)
{
    if (const MainPageDef* def = GetPageTable())
        for (; def->pageId != -1; ++def)
            if (def->pageId == pageId)
                return def;
    return nullptr;
}

// Answers false when the old page refuses to close or when a special id says so; a page that can't
// be made still answers true, with no page shown.
bool CMainPageView::ShowPage(const CIntPairRecord& path)
{
    const int pageId = LastPageId(path);
    bool shown = true;
    // Special ids come before the same-path test, so a link or command runs again each time it is
    // chosen and leaves the page shown alone.
    if (HandleSpecialPage(pageId, shown))
        return shown;
    if (m_pPage && SamePagePath(path, m_pagePath))
        return true;
    // A page that won't close stays, and since nothing has been changed yet its button names still
    // fit it.
    if (!ClosePageDialog())
        return false;
    // Cleared first, because the early returns below would otherwise leave the old page's
    // neighbours on the buttons.
    m_nav.SetPageNames("", "");
    const MainPageDef* def = FindPage(pageId);
    if (!def)
        return true;
    // The table's own maker goes first. The registry is asked only for an id that has a table row
    // with no maker, so a page of another library needs a row here too.
    if (def->create)
        m_pPage = def->create();
    else if (const auto* factory = GetStartupRegistry().FindPageDialog(pageId))
    {
        // A page of another library: only a page dialog can live in the view.
        CDialog* made = (*factory)();
        m_pPage = dynamic_cast<CBaseDialog2*>(made);
        // The factory's dialog belongs to the caller, so one of the wrong type must be deleted
        // here.
        if (!m_pPage)
            delete made;
    }
    if (!m_pPage)
        return true;
    m_nav.SetPageNames(def->previousName ? def->previousName : "", def->nextName ? def->nextName : "");
    if (!AttachPageDialog(path))
    {
        // The pointer must be cleared with the delete, since the other methods take a non-null one
        // for a live page.
        delete m_pPage;
        m_pPage = nullptr;
        return true;
    }
    m_nav.PlaceInTabOrder(m_pPage);
    if (CDocument* document = GetDocument())
        document->SetTitle(StrFormat("%s - %s", m_strFixedTitle, m_pPage->m_strTitle));
    // Set before UpdateViewButtons, whose overrides may choose their buttons by the current page
    // id.
    m_nCurrentPageId = pageId;
    UpdateViewButtons();
    Invalidate();
    return true;
}

int CMainPageView::OnCreateView(void* createStruct)
{
    if (!CDialogView::OnCreateView(createStruct))
        return 0;
    const ViewButtonDef* defs = GetButtonTable();
    if (defs)
    {
        // The bar has to exist before CreateSearchField, which replaces one of its entries.
        CreateButtonBar(defs);
        CFont* font = &GetSharedDrawing().sansSerif8;
        for (int id : kDialogFontButtons)
            if (CWnd* button = GetDlgItem(id))
                button->SetFont(font, FALSE);
        CreateSearchField(defs);
    }
    m_nav.Create(this);
    return 1;
}

void CMainPageView::CreateSearchField(const ViewButtonDef* defs)
{
    // The third entry of the table holds the place of the search field.
    if (defs[0].id == -1 || defs[1].id == -1 || defs[2].id != kSearchFieldId)
        return;
    CViewButtonBar& bar = GetButtonBar();
    if (bar.GetCount() < 3)
        return;
    // Made before Attach, which gets only a raw pointer; the view keeps the ownership.
    m_searchData = std::make_unique<CPageSearchData>(*this);
    m_search.Attach(this, static_cast<UINT>(kSearchFieldId), m_searchData.get());
    bar.ReplaceEntry(2, &m_search);
    if (!m_search.m_hWnd)
        return;
    m_search.SetFont(&GetSharedDrawing().sansSerif8, FALSE);
    CRect place;
    m_search.GetWindowRect(&place);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect gives
    // screen ones. The field keeps its size and moves two pixels down.
    ScreenToClient(&place);
    place.OffsetRect(0, 2);
    m_search.MoveWindow(&place, FALSE);
}

void CMainPageView::UpdateViewButtons()
{
    if (const ViewButtonDef* defs = GetButtonTable())
        LayoutButtonBar(defs);
    CRect work = GetPageWorkArea();
    if (work.IsRectEmpty())
        return;
    // The pair stands at the right end of the footer band, under the page.
    m_nav.Layout(CRect(work.right - 93, work.bottom + 10, work.right - 13, work.bottom + 30));
}

CString CMainPageView::GetSearchChoice()
{
    if (!m_search.m_hWnd)
        return CString();
    CString chosen = m_search.GetSelectedText();
    return chosen.IsEmpty() ? m_search.GetText() : chosen;
}

void CMainPageView::ClearSearchField()
{
    if (!m_search.m_hWnd)
        return;
    m_search.SetText(CString());
    // The chosen key must go too, since GetSearchChoice prefers it to the text and would go on
    // returning the old choice.
    m_search.SetSelectedText(CString());
    m_search.CloseDropDown();
}

bool CMainPageView::SearchLeftOnPurpose()
{
    // A negative key state means that the key is down.
    return GetKeyState(kLeftButtonKey) < 0 || GetKeyState(VK_RETURN) < 0 || GetKeyState(VK_TAB) < 0;
}

// A row "1910\tCash" is listed whole with the key "1910", and a row without a tab is its own key.
// A plain list gets the rows without keys, and a null list gets nothing.
void CMainPageView::AddSearchRows(CPList* list, const std::vector<CString>& rows)
{
    auto* combo = dynamic_cast<CPComboDialogList*>(list);
    for (const CString& row : rows)
    {
        const int tab = row.Find('\t');
        if (combo)
            combo->AddItemWithKey(row, tab < 0 ? row : row.Left(tab));
        else if (list)
            list->AddString(row);
    }
}

void CMainPageView::ShowHeaderControl(int id, bool shown)
{
    CWnd* control = GetDlgItem(id);
    if (!control || !control->m_hWnd)
        return;
    if (!shown)
    {
        // The focus must leave before the control is hidden and disabled, or typing would go to a
        // control that can't be used. IsChild covers a control whose inner window has the focus.
        // The message arrives at OnNextDialogControl, which hands the focus to the page.
        CWnd* focus = CWnd::GetFocus();
        if (focus && (focus == control || control->IsChild(focus)))
            SendMessage(WM_NEXTDLGCTL, 0, 0);
    }
    control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    control->EnableWindow(shown ? TRUE : FALSE);
}

void CMainPageView::RefreshPage()
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->ApplyQuickHelpAreas(nullptr);
}

void CMainPageView::ForwardToPage(int a, int b)
{
    if (m_pPage)
        m_pPage->ForwardToPage(a, b);
}

void CMainPageView::OnCurrentViewChanged(bool becomesCurrent, CDialogView* newView, CDialogView* oldView)
{
    CDialogView::OnCurrentViewChanged(becomesCurrent, newView, oldView);
    if (becomesCurrent && m_pPage && m_pPage->m_hWnd)
        m_pPage->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
}

// Picks a brush for buttons whose caption begins with "b_" or "s_". A flat one wholly above the
// page gets part brush 0; with the page's top at 80, a button ending at 78 qualifies. Any other
// "s_" button gets part brush 1, and the rest fall through to the base class.
HBRUSH CMainPageView::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind == CTLCOLOR_BTN && control && m_pPage && m_pPage->m_hWnd && IsWindowOfClass(control, "Button"))
    {
        CString text;
        control->GetWindowText(text);
        const bool banner = StartsPicture(text, "b_");
        const bool picture = StartsPicture(text, "s_");
        if (banner || picture)
        {
            CRect page, own;
            m_pPage->GetWindowRect(&page);
            control->GetWindowRect(&own);
            // Both rectangles must be in the same coordinates before their edges are compared.
            ScreenToClient(&page);
            ScreenToClient(&own);
            CBrush* brush = nullptr;
            if (own.bottom <= page.top && (control->GetStyle() & BS_FLAT))
                brush = GetPartBrush(0);
            else if (picture)
                brush = GetPartBrush(1);
            if (brush)
                return static_cast<HBRUSH>(brush->m_hObject);
        }
    }
    return CDialogView::OnCtlColor(dc, control, kind);
}

LRESULT CMainPageView::OnEraseBackground(WPARAM wParam, LPARAM)
{
    if (wParam)
    {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        PaintBackground(&dc);
        // The device context belongs to the sender of the message, so it is released from the
        // wrapper before that goes out of scope.
        dc.Detach();
    }
    // Non-zero tells Windows that the background is done, so it isn't erased again.
    return 1;
}

void CMainPageView::OnSize(UINT type, int cx, int cy)
{
    CDialogView::OnSize(type, cx, cy);
    // Runs after the base class has handled the new size, since the buttons are placed from the
    // work area.
    UpdateViewButtons();
}

LRESULT CMainPageView::OnSysColourChange(WPARAM wParam, LPARAM lParam)
{
    CDialogView::OnSysColorChange(wParam, lParam);
    Invalidate(TRUE);
    return 0;
}

LRESULT CMainPageView::OnQueryChange(WPARAM wParam, LPARAM)
{
    // Only the search field may be typed into; the id is read as a signed 16-bit number.
    return static_cast<int16_t>(LOWORD(wParam)) == kSearchFieldId ? 1 : 0;
}

LRESULT CMainPageView::OnNextDialogControl(WPARAM, LPARAM)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SetFocus();
    // The message stops here even with no page, so the standard move to the next control doesn't
    // follow.
    return 1;
}

BEGIN_MESSAGE_MAP(CMainStartPage, CBaseDialog2)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CMainStartPage::ShowFindingsPicture(int id, const CString& caption)
{
    CWnd* picture = GetDlgItem(id);
    if (!picture)
        return;
    CString shown;
    picture->GetWindowText(shown);
    // Setting the same caption again would only repaint the button and could make it flicker.
    if (shown == caption)
        return;
    picture->SetWindowText(caption);
    picture->Invalidate();
}

bool CMainStartPage::TellNoClosingOpen()
{
    if (GetBokfData().m_IsOpen)
        return false;
    PMessageBoxInfo(LoadResString(IDS_NO_CLOSING_OPEN), "OK");
    return true;
}

HBRUSH CMainStartPage::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    CWnd* view = m_pView ? m_pView->GetSiteView() : nullptr;
    // The view gets the message as if the button were its own child, so a CMainPageView answers
    // with the brush from its OnCtlColor. The start page's own colouring is used only outside a
    // view or before the view has a window.
    if (kind == CTLCOLOR_BTN && control && view && view->m_hWnd && IsViewPage())
        return reinterpret_cast<HBRUSH>(view->SendMessage(
            WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc ? dc->GetSafeHdc() : nullptr),
            reinterpret_cast<LPARAM>(control->m_hWnd)));
    return CBaseDialog2::OnCtlColor(dc, control, kind);
}

// Ties each view index to the runtime class of its view, so a new page group needs its own index
// and a line here.
void RegisterMainPageViews()
{
    CStartupRegistry& registry = GetStartupRegistry();
    registry.RegisterPageViewClass(kStartViewIndex, RUNTIME_CLASS(CStartDialogView));
    registry.RegisterPageViewClass(kInfolineViewIndex, RUNTIME_CLASS(CInfolineDialogView));
    registry.RegisterPageViewClass(kBasicViewIndex, RUNTIME_CLASS(CGrundDialogView));
    registry.RegisterPageViewClass(kClosingViewIndex, RUNTIME_CLASS(CArdenoDialogView));
    registry.RegisterPageViewClass(kFinishViewIndex, RUNTIME_CLASS(CAvslutaDialogView));
}
