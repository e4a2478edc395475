#include "ui/dialogs/PDialog.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/RButtonMenu.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

bool IsPushStyle(DWORD style)
{
    DWORD type = style & 0xF;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

CString ProfileSection()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->profileSection : CString();
}

RECT WindowRectOf(CWnd* w)
{
    RECT r{};
    w->GetWindowRect(&r);
    return r;
}

} // namespace

CRect ChildRectInParent(CWnd* child, CWnd* parent)
{
    // The child's screen rectangle and the parent's origin are two questions to the display, and
    // the window manager may move the window between them: the child's place is taken against an
    // origin of the parent read before and after, and read again when the parent moved meanwhile.
    CRect r;
    CPoint origin;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        CPoint before(0, 0);
        parent->ClientToScreen(&before);
        r = WindowRectOf(child);
        origin = CPoint(0, 0);
        parent->ClientToScreen(&origin);
        if (before == origin)
            break;
    }
    r.OffsetRect(-origin.x, -origin.y);
    return r;
}

// ---- Process-wide values ------------------------------------------------------------------------

COLORREF NearestDisplayColor(COLORREF colour)
{
    return colour;
}

void SetDialogDefaultColors(COLORREF text, COLORREF background)
{
    DialogLibrary().defaultTextColour = text;
    DialogLibrary().defaultBackgroundColour = background;
}

void SetEnterMovesOn(bool on)
{
    DialogLibrary().enterMovesOn = on;
}

bool IsEnterMovesOn()
{
    return DialogLibrary().enterMovesOn;
}

void SetMultiLineEdits(bool on)
{
    DialogLibrary().multiLineEdits = on;
}

bool IsMultiLineEdits()
{
    return DialogLibrary().multiLineEdits;
}

void SetAnchorHold(bool on)
{
    DialogLibrary().anchorHold = on;
}

void SetCommandHandled(bool on)
{
    DialogLibrary().commandHandled = on;
}

bool IsCommandHandled()
{
    return DialogLibrary().commandHandled;
}

CIntPairRecord& GetUrnArguments()
{
    return DialogLibrary().urnArguments;
}

// ---- Construction -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPDialog, CDialog)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChange)
    ON_MESSAGE(CPM_CHANGED, OnControlChanged)
    ON_MESSAGE(CPM_GOTFOCUS, OnControlGotFocus)
    ON_MESSAGE(CPM_LOSTFOCUS, OnControlLostFocus)
    ON_MESSAGE(CPM_REJECTEDKEY, OnRejectedKey)
    ON_MESSAGE(CPM_STEP, OnStep)
    ON_MESSAGE(CPM_REFUSED, OnRefused)
    ON_MESSAGE(CPM_EDITDONE, OnEditDone)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
    ON_MESSAGE(CPM_GETMARKS, OnGetMarks)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
    ON_MESSAGE(WM_SIZE, HandleSize)
    ON_MESSAGE(WM_CREATE, OnCreateDialog)
    ON_MESSAGE(WM_DESTROY, OnDestroyDialog)
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroyDialog)
    ON_COMMAND(519, OnCommand519)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_MESSAGE(WM_ENTERIDLE, OnIdleUpdate)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(CPM_APPLYANCHORS, OnApplyAnchors)
    ON_MESSAGE(CPM_GETBKCOLOR, OnGetBkColor)
    ON_MESSAGE(CPM_GETTEXTCOLOR, OnGetTextColor)
    ON_MESSAGE(CPM_URNCOMMAND, OnUrnCommandMessage)
    ON_MESSAGE(CPM_OPENDOCUMENT, OnOpenDocument)
END_MESSAGE_MAP()

CPDialog::CPDialog() = default;

CPDialog::CPDialog(UINT id, CWnd* parent) : CDialog(id, parent), templateId(id) {}

CPDialog::CPDialog(const char* templateName, CWnd* parent)
    : CDialog(templateName && IsIntResource(templateName) ? static_cast<UINT>(reinterpret_cast<uintptr_t>(templateName)) : 0,
              parent)
{
}

CPDialog::~CPDialog()
{
    brush.DeleteObject();
}

// ---- Colours ------------------------------------------------------------------------------------

COLORREF CPDialog::GetPanelColor() const
{
    return backgroundColour == kColorNotSet ? DialogLibrary().defaultBackgroundColour : backgroundColour;
}

HBRUSH CPDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const CDialogLibraryContext& lib = DialogLibrary();
    int colourClass = 1;
    if (kind == CTLCOLOR_MSGBOX || kind == CTLCOLOR_SCROLLBAR)
        colourClass = 0;
    else if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX || kind == CTLCOLOR_STATIC)
    {
        // Only a control within three levels of the dialog is asked.
        CWnd* p = control ? control->GetParent() : nullptr;
        bool near = false;
        for (int level = 0; level < 3 && p; ++level, p = p->GetParent())
            if (p->m_hWnd == m_hWnd)
            {
                near = true;
                break;
            }
        if (near)
            colourClass = LOWORD(static_cast<uintptr_t>(control->SendMessage(CPM_GETCOLOR, kind, 0)));
    }

    COLORREF text = kNoColour;
    COLORREF background = kNoColour;
    auto ownColours = [&] {
        if (backgroundColour == kColorNotSet)
        {
            text = lib.defaultTextColour;
            background = lib.defaultBackgroundColour;
        }
        else
        {
            text = textColour == kColorNotSet ? lib.defaultTextColour : textColour;
            background = backgroundColour;
        }
    };
    switch (colourClass)
    {
    case 0:
        // A dialog without colours of its own is drawn in the desktop's dialog colour; a
        // static on it keeps that background rather than the program's default colour, which
        // would stand as a band behind every label.
        if (kind == CTLCOLOR_STATIC && backgroundColour == kColorNotSet)
            return CWnd::OnCtlColor(dc, control, kind);
        if (kind == CTLCOLOR_MSGBOX || kind == CTLCOLOR_SCROLLBAR || kind == CTLCOLOR_STATIC)
            ownColours();
        else
        {
            text = GetColorTable().GetColor(8);
            background = GetColorTable().GetColor(5);
            if (kind == CTLCOLOR_EDIT && control && control->m_hWnd == ::GetFocus())
                background = NearestDisplayColor(GetColorTable().GetColor(kColorFocusBackground));
        }
        break;
    case 1:
        if (kind != CTLCOLOR_BTN)
            return CWnd::OnCtlColor(dc, control, kind);
        text = lib.defaultTextColour;
        background = lib.defaultBackgroundColour;
        break;
    case 2: ownColours(); break;
    case 4:
        text = RGB(0, 0, 0);
        background = RGB(255, 192, 192);
        break;
    case 99:
        text = static_cast<COLORREF>(control->SendMessage(CPM_GETCOLOR, kind, 1));
        background = static_cast<COLORREF>(control->SendMessage(CPM_GETCOLOR, kind, 2));
        break;
    default: return CWnd::OnCtlColor(dc, control, kind);
    }

    if (text == kNoColour && background == kNoColour)
        return CWnd::OnCtlColor(dc, control, kind);
    if (text != kNoColour)
        dc->SetTextColor(text);
    if (background == kNoColour)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    dc->SetBkColor(background);
    if (!brush.GetSafeHandle() || background != brushColour)
    {
        brush.DeleteObject();
        brush.CreateSolidBrush(background);
        brushColour = background;
    }
    return brush;
}

LRESULT CPDialog::OnGetBkColor(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(GetPanelColor());
}

LRESULT CPDialog::OnGetTextColor(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(textColour == kColorNotSet ? DialogLibrary().defaultTextColour : textColour);
}

// ---- Anchored layout ----------------------------------------------------------------------------

void CPDialog::ComputeAnchorLayout(bool force, int width, int height)
{
    if (!anchorTable)
        return;
    // Records already taken stay unless a new reference is asked for.
    if (anchorsReady && !force && !anchorLayout.empty())
        return;
    size_t count = 0;
    while (anchorTable[count].id != -1)
        ++count;
    ++count;  // the end record
    anchorLayout.clear();
    try
    {
        anchorLayout.assign(count, PDialogAnchorLayout{});
    }
    catch (const std::bad_alloc&)
    {
        anchorLayout.clear();
        anchorsReady = 0;
        return;
    }
    CRect reference;
    GetClientRect(&reference);
    if (width != -1 && height != -1)
        reference = CRect(reference.left, reference.top, reference.left + width, reference.top + height);
    if (maxAnchorWidth > 0 && reference.right > maxAnchorWidth)
        reference.right = maxAnchorWidth;
    if (maxAnchorHeight > 0 && reference.bottom > maxAnchorHeight)
        reference.bottom = maxAnchorHeight;
    for (size_t i = 0; anchorTable[i].id != -1; ++i)
    {
        CWnd* control = GetDlgItem(anchorTable[i].id);
        if (!control)
            continue;
        const CRect r = ChildRectInParent(control, this);
        PDialogAnchorLayout& l = anchorLayout[i];
        l.rightGap = reference.right - r.right;
        l.bottomGap = reference.bottom - r.bottom;
        l.left = r.left;
        l.top = r.top;
        l.right = r.right;
        l.bottom = r.bottom;
    }
    anchorsReady = 1;
    if (IsWindowVisible())
        PostMessage(CPM_APPLYANCHORS, 0, 0);
    else
        SendMessage(CPM_APPLYANCHORS, 0, 0);
}

LRESULT CPDialog::OnApplyAnchors(WPARAM, LPARAM)
{
    SetAnchorHold(false);
    Invalidate(TRUE);
    UpdateWindow();
    ApplyAnchors();
    return 0;
}

void CPDialog::ApplyAnchors()
{
    if (DialogLibrary().anchorHold)
    {
        PostMessage(CPM_APPLYANCHORS, 0, 0);
        return;
    }
    if (!anchorTable || anchorLayout.empty() || !anchorsReady)
        return;
    // The dialog's own scroll ranges: a dialog of the base has none (the scrolling dialog of the
    // layout classes sets them, and holds the anchors while it does).
    const int hScrollMax = 0, hScrollLimit = 0, hScrollPos = 0;
    const int vScrollMax = 0, vScrollLimit = 0, vScrollPos = 0;
    CRect client;
    GetClientRect(&client);
    if (maxAnchorWidth > 0 && client.right > maxAnchorWidth)
        client.right = maxAnchorWidth;
    if (maxAnchorHeight > 0 && client.bottom > maxAnchorHeight)
        client.bottom = maxAnchorHeight;
    for (size_t i = 0; anchorTable[i].id != -1 && i < anchorLayout.size(); ++i)
    {
        const PDialogAnchor& a = anchorTable[i];
        CWnd* control = GetDlgItem(a.id);
        if (!control)
            continue;
        const PDialogAnchorLayout& l = anchorLayout[i];
        const CRect r = ChildRectInParent(control, this);
        int lw = l.right - l.left;
        int lh = l.bottom - l.top;
        // The edges the rule does not move stay where the layout was taken: a control the
        // toolkit has not placed yet never carries its passing position into the layout.
        int x = l.left - hScrollPos;
        int width = a.horizontal == 0 ? lw : r.Width();
        int y = l.top - vScrollPos;
        int height = r.Height();
        bool hHeld = hScrollMax != 0 && hScrollMax >= hScrollLimit && lw >= width;
        if (!hHeld)
        {
            if (a.horizontal < 0)
            {
                x = client.Width() - width - l.rightGap;
                if (x < l.left)
                    x = l.left;
            }
            else if (a.horizontal > 0)
            {
                width = client.Width() - x - l.rightGap;
                if (width < lw)
                    width = lw;
            }
        }
        bool vHeld = vScrollMax != 0 && vScrollMax >= vScrollLimit && lh >= height;
        if (!vHeld)
        {
            if (a.vertical < 0)
            {
                y = client.Height() - l.bottomGap - height;
                if (y < l.top)
                    y = l.top;
            }
            else if (a.vertical > 0)
            {
                height = client.Height() - l.bottomGap - y;
                if (height < lh)
                    height = lh;
            }
        }
        if (IsWindowOfClass(control, "ComboBox"))
        {
            // The dropped list below the box keeps its height.
            RECT dropped{};
            if (control->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
                height += (dropped.bottom - dropped.top) - r.Height();
        }
        control->MoveWindow(x, y, width, height, TRUE);
        control->Invalidate(TRUE);
    }
}

LRESULT CPDialog::HandleSize(WPARAM, LPARAM)
{
    if (initialClientRect.right == initialClientRect.left || initialClientRect.bottom == initialClientRect.top)
        GetClientRect(&initialClientRect);
    LRESULT result = 0;
    if (anchorsReady)
    {
        LockWindowUpdate(m_hWnd);
        ApplyAnchors();
        result = Default();
        LockWindowUpdate(nullptr);
    }
    else
        result = Default();
    if (drawSizeGrip && (GetStyle() & WS_THICKFRAME))
        InvalidateRect(nullptr, FALSE);
    return result;
}

// ---- Size grip ----------------------------------------------------------------------------------

void CPDialog::OnPaint()
{
    if (drawSizeGrip && (GetStyle() & WS_THICKFRAME))
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        int right = client.right;
        int bottom = client.bottom;
        COLORREF shadowColour = GetPanelColor() == RGB(200, 200, 215) ? RGB(170, 170, 215) : GetSysColor(COLOR_BTNSHADOW);
        CPen shadow(PS_SOLID, 1, shadowColour);
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&shadow);
        for (int s = 0; s <= 8; s += 4)
        {
            dc.SelectObject(&shadow);
            dc.MoveTo(right - s - 3, bottom);
            dc.LineTo(right, bottom - s - 3);
            dc.MoveTo(right - s - 4, bottom);
            dc.LineTo(right, bottom - s - 4);
            dc.SelectObject(&white);
            dc.MoveTo(right - s - 5, bottom);
            dc.LineTo(right, bottom - s - 5);
        }
        dc.SelectObject(&black);
        dc.MoveTo(right - 2, bottom);
        dc.LineTo(right, bottom - 2);
        dc.SelectObject(old);
    }
    Default();
}

// ---- Slots --------------------------------------------------------------------------------------

void CPDialog::NextControl()
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CPDialog::HandleEnter()
{
    HWND focus = ::GetFocus();
    CWnd* f = CWnd::FromHandle(focus);
    if (f)
    {
        char name[31] = {};
        GetClassName(focus, name, sizeof name);
        if (CompareNoCaseSv(name, "OSTREL_BIGLISTRS") == 0)
        {
            SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(f->GetDlgCtrlID()) | 0x20000u),
                        reinterpret_cast<LPARAM>(focus));
            return;
        }
        if (CompareNoCaseSv(name, "BUTTON") == 0 && IsPushStyle(f->GetStyle()))
        {
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(f->GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus));
            return;
        }
        if (CompareNoCaseSv(name, "EDIT") == 0)
        {
            LRESULT target = f->SendMessage(CPM_GETENTERTARGET, 0, 0);
            if (target != 0)
            {
                if (CWnd* c = GetDlgItem(static_cast<int>(target)))
                    GotoControl(c);
                return;
            }
        }
    }
    NextControl();
}

void CPDialog::OnOK()
{
    if (!GetDlgItem(IDOK))
        HandleEnter();
    else
        DefaultOnOK();
}

void CPDialog::DefaultOnOK()
{
    CDialog::OnOK();
}

BOOL CPDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND c = reinterpret_cast<HWND>(lParam);
    if (c && ::IsWindow(c))
    {
        HWND focus = ::GetFocus();
        // The edit that had the focus finishes its field before the button's command runs.
        if (IsWindowOfClass(c, "Button") && IsPushStyle(CWnd::FromHandle(c)->GetStyle()) && c != focus &&
            IsWindowOfClass(focus, "Edit"))
        {
            ::SetFocus(c);
            ::SetFocus(focus);
        }
        HWND self = m_hWnd;
        SetCommandHandled(false);
        LRESULT answer = ::SendMessage(c, CPM_COMMAND, wParam, lParam);
        if (answer == -1)
            return FALSE;
        if (IsCommandHandled() || !::IsWindow(self))
            return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CPDialog::IsControlValid(int id)
{
    if (id == -1)
        return true;
    CWnd* control = GetDlgItem(id);
    if (!control)
        return true;
    return control->SendMessage(CPM_ISVALID, 0, 0) != CPM_INVALID;
}

bool CPDialog::AreControlsValid()
{
    std::vector<int> ids;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        ids.push_back(c->GetDlgCtrlID());
    for (int id : ids)
        if (id != -1 && !IsControlValid(id))
            return false;
    return true;
}

void CPDialog::CommitFocusedControl()
{
    HWND focus = ::GetFocus();
    CWnd* f = CWnd::FromHandle(focus);
    if (!f)
        return;
    // A field of the framework stores its value when it loses the focus.
    if (IsWindowOfClass(focus, "Edit") && dynamic_cast<CPCtrl*>(f))
    {
        ::SetFocus(m_hWnd);
        ::SetFocus(focus);
        return;
    }
    for (CWnd* p = f->GetParent(); p && p->m_hWnd != m_hWnd; p = p->GetParent())
        if (IsWindowOfClass(p, "GXWND"))
        {
            if (auto* grid = dynamic_cast<CPGridCellStore*>(p))
                grid->StoreCurrentCell();
            return;
        }
    if (IsWindowOfClass(focus, "GXWND"))
        if (auto* grid = dynamic_cast<CPGridCellStore*>(f))
            grid->StoreCurrentCell();
}

void CPDialog::SetModified()
{
    SetState(GetState() | 2);
}

void CPDialog::SetState(int value)
{
    if (!stateLocked)
        state = value;
}

int CPDialog::GetState()
{
    return state;
}

bool CPDialog::OnDrawListColumn(int, CDC*, int, int, const CString&, const RECT&, UINT, bool)
{
    return false;
}

int CPDialog::GetHelpId()
{
    return m_nIDHelp ? static_cast<int>(m_nIDHelp) + 0x20000 : 0;
}

bool CPDialog::RunUrnCommand(const CString& text)
{
    if (!urnCommands)
        return false;
    int dollar = text.Find('$');
    CString name = dollar >= 0 ? text.Left(dollar) : text;
    bool did = false;
    for (const PDialogUrnCommand* r = urnCommands; r->name && !did; ++r)
    {
        if (CompareNoCaseSv(r->name, name) != 0)
            continue;
        if (r->a != -1)
        {
            CIntPairRecord& args = GetUrnArguments();
            args.words[0] = r->a;
            args.words[1] = r->b;
            args.words[2] = r->c;
            if (dollar >= 0)
            {
                CString field = text.Mid(dollar + 1);
                int next = field.Find('$');
                if (next >= 0)
                    field = field.Left(next);
                args.first.SetValue(std::atoi(field));
            }
            else
                args.first.SetEmpty();
            PostMessage(CPM_URNCOMMAND, 0, 0);
            did = true;
        }
        if (r->frameCommand != -1)
        {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(r->frameCommand)), 0);
            did = true;
        }
    }
    return did;
}

void CPDialog::OnBrowserBeforeNavigate(const CString& url, bool* cancel)
{
    if (url.GetLength() >= 4 && CompareNoCaseSv(url.Left(4), "URN:") == 0)
    {
        RunUrnCommand(url.Mid(4));
        if (cancel)
            *cancel = true;
    }
}

void CPDialog::OnBrowserNewWindow(bool* cancel)
{
    CAppSupport* app = GetAppSupport();
    if (app && cancel && app->GetProfileInt(app->profileSection, "BlockNewIEWindow", 0) != 0)
        *cancel = true;
}

LRESULT CPDialog::OnCreateDialog(WPARAM, LPARAM)
{
    if (IsPlacedLikeModeless())
        if (auto* app = dynamic_cast<CPApp*>(AfxGetApp()))
        {
            savedWaitCursorCount = app->m_nWaitCursorCount;
            app->m_nWaitCursorCount = 0;
            app->DoWaitCursor(0);
        }
    return Default();
}

LRESULT CPDialog::OnDestroyDialog(WPARAM, LPARAM)
{
    if (smallIcon)
    {
        SendMessage(WM_SETICON, ICON_SMALL, 0);
        DestroyIcon(smallIcon);
        smallIcon = nullptr;
    }
    if (savePosition && (GetStyle() & WS_THICKFRAME))
        SavePosition();
    return Default();
}

LRESULT CPDialog::OnNcDestroyDialog(WPARAM, LPARAM)
{
    anchorsReady = 0;
    anchorLayout.clear();
    if (IsPlacedLikeModeless())
        if (auto* app = dynamic_cast<CPApp*>(AfxGetApp()))
        {
            app->m_nWaitCursorCount = savedWaitCursorCount;
            app->DoWaitCursor(0);
        }
    return Default();
}

LRESULT CPDialog::OnQueryChange(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CPDialog::OnRefused(WPARAM, LPARAM)
{
    MessageBeep(1);
    return 1;
}

LRESULT CPDialog::OnRejectedKey(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPDialog::OnControlChanged(WPARAM wParam, LPARAM)
{
    SetModified();
    if (LOWORD(wParam) != 0)
        valueChangePending = true;
    return 0;
}

LRESULT CPDialog::OnControlGotFocus(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    if (IsWindowOfClass(control, "EDIT") || IsWindowOfClass(control, "COMBOBOX"))
        CWnd::FromHandle(control)->Invalidate(TRUE);
    focusedControlId = LOWORD(wParam);
    return 0;
}

LRESULT CPDialog::OnEditDone(WPARAM, LPARAM)
{
    valueChangePending = false;
    return 0;
}

LRESULT CPDialog::OnControlLostFocus(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != 0)
        if (CWnd* control = GetDlgItem(LOWORD(wParam)))
            control->Invalidate(TRUE);
    return 0;
}

LRESULT CPDialog::OnStep(WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(reinterpret_cast<HWND>(lParam), CPM_STEP, wParam, lParam);
}

LRESULT CPDialog::OnGetMarks(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPDialog::OnRButtonDown(WPARAM, LPARAM lParam)
{
    CRButtonMenu* menu = GetRButtonMenu(this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (!menu)
        return 0;
    OnContextMenuBuild();
    if (menu->HasItems())
        menu->TrackMenu();
    return 0;
}

LRESULT CPDialog::OnBuildMenu(WPARAM, LPARAM)
{
    OnContextMenuBuild();
    return 1;
}

void CPDialog::OnHelp()
{
    // A dialog that names no help page of its own has the page of its template.
    if (m_nIDHelp == 0)
        m_nIDHelp = templateId;
    SendMessage(WM_COMMANDHELP, 0, 0);
}

LRESULT CPDialog::OnCommandHelp(WPARAM, LPARAM)
{
    CallAppWinHelp(0, HELP_HELPONHELP_ASKED);
    CallAppWinHelp(static_cast<DWORD>(GetHelpId()), HELP_CONTEXT);
    return 1;
}

LRESULT CPDialog::OnIdleUpdate(WPARAM, LPARAM)
{
    if (IsWindowVisible())
        UpdateDialogControls(this, this, FALSE);
    return 0;
}

LRESULT CPDialog::OnUrnCommandMessage(WPARAM, LPARAM)
{
    OnUrnCommand(GetUrnArguments());
    return 1;
}

LRESULT CPDialog::OnOpenDocument(WPARAM wParam, LPARAM lParam)
{
    return OnOpenDocumentMessage(wParam, lParam);
}

// ---- Keyboard and initialisation ----------------------------------------------------------------

BOOL CPDialog::PreTranslateMessage(MSG* msg)
{
    lastChar = 0;
    switch (msg->message)
    {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // The embedded browser shows no menu of its own; its parent gets the right click.
        if (IsWindowOfClass(msg->hwnd, "Internet Explorer_Server") && !AllowBrowserContextMenu())
        {
            if (msg->message == WM_RBUTTONUP)
                if (CWnd* parent = GetParent())
                    parent->SendMessage(WM_CONTEXTMENU, msg->wParam, msg->lParam);
            return TRUE;
        }
        break;
    case WM_CHAR: lastChar = static_cast<char>(msg->wParam); break;
    default: break;
    }
    return CDialog::PreTranslateMessage(msg);
}

BOOL CPDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (IsEnterMovesOn() && IsMultiLineEdits())
    {
        std::vector<HWND> edits;
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if (IsWindowOfClass(c, "Edit") &&
                !(c->GetStyle() & (ES_MULTILINE | ES_PASSWORD | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN)))
                edits.push_back(c->m_hWnd);
        for (HWND h : edits)
            if (!RecreateEditMultiline(CWnd::FromHandle(h)))
                break;
    }
    ComputeAnchorLayout(false, -1, -1);
    CenterWindow();
    SetState(0);
    if (GetStyle() & (WS_POPUP | WS_CAPTION | WS_SYSMENU))
    {
        smallIcon = LoadImage(nullptr, MAKEINTRESOURCE(2), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
        if (smallIcon)
            SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    }
    return TRUE;
}

// ---- Focus --------------------------------------------------------------------------------------

void CPDialog::GotoControl(CWnd* control)
{
    if (control && control->IsWindowVisible() && control->IsWindowEnabled())
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

bool CPDialog::GotoControlById(int id, bool onlyIfVisible)
{
    CWnd* control = GetDlgItem(id);
    if (!control || !control->IsWindowEnabled() || (onlyIfVisible && !control->IsWindowVisible()))
        return false;
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
    return true;
}

void CPDialog::GotoFirstTabStop()
{
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        DWORD s = c->GetStyle();
        if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED))
        {
            GotoControl(c);
            return;
        }
    }
}

void CPDialog::EnableControl(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CPDialog::ShowControl(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// ---- Saved position -----------------------------------------------------------------------------

void CPDialog::SavePosition()
{
    CAppSupport* app = GetAppSupport();
    if (!app || !IsWindow())
        return;
    RECT r = WindowRectOf(this);
    CString key;
    key.Format("DialogPos%d", static_cast<int>(templateId));
    CString value;
    value.Format("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    app->WriteProfileString(ProfileSection(), key, value);
}

void CPDialog::RestorePosition()
{
    CAppSupport* app = GetAppSupport();
    if (!app || !IsWindow())
        return;
    CString key;
    key.Format("DialogPos%d", static_cast<int>(templateId));
    CString value = app->GetProfileString(ProfileSection(), key, "");
    int left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(value.GetString(), "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4)
        return;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect r(left, top, right, bottom);
    if (r.left < 0)
        r = CRect(0, r.top, r.Width(), r.bottom);
    if (r.right > work.right)
        r = CRect(work.right - r.Width(), r.top, work.right, r.bottom);
    if (r.bottom > work.bottom)
        r = CRect(r.left, work.bottom - r.Height(), r.right, work.bottom);
    if (r.top < 0)
        r = CRect(r.left, 0, r.right, r.Height());
    CRect visible(r.left > work.left ? r.left : work.left, r.top > work.top ? r.top : work.top,
                  r.right < work.right ? r.right : work.right, r.bottom < work.bottom ? r.bottom : work.bottom);
    if (visible.Width() <= 0 || visible.Height() <= 0)
        return;
    if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD))
        parent->ScreenToClient(&visible);
    MoveWindow(visible.left, visible.top, visible.Width(), visible.Height(), TRUE);
}
