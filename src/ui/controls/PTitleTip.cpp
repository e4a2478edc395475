#include "ui/controls/PTitleTip.h"

namespace {
CPTitleTip* g_openTip = nullptr;
HWND g_focusWindow = nullptr;
}

BEGIN_MESSAGE_MAP(CPTitleTip, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPTitleTip::CPTitleTip() = default;

CPTitleTip::~CPTitleTip()
{
    Forget();
}

BOOL CPTitleTip::CreateTip(CWnd* owner)
{
    m_owner = owner;
    return FALSE;
}

void CPTitleTip::RestoreFont(CDC*) {}
void CPTitleTip::SelectOwnerFont(CDC*) {}

void CPTitleTip::HideTip()
{
    Forget();
}

void CPTitleTip::Forget()
{
    if (g_openTip == this)
        g_openTip = nullptr;
}

void CPTitleTip::ShowTip(const CString&, int, bool, const RECT&) {}

BOOL CPTitleTip::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CPTitleTip::OnMouseMove(UINT, CPoint) {}
void CPTitleTip::OnPaint() { Default(); }

void HideOpenTitleTip()
{
    if (g_openTip)
        g_openTip->HideTip();
    g_openTip = nullptr;
}

CPTitleTip* GetOpenTitleTip()
{
    return g_openTip;
}

HWND GetTitleTipFocusWindow()
{
    return g_focusWindow;
}
