/*
 * Builds, places and frees a row of owner-drawn buttons from a table that ends with id -1. Two
 * parallel vectors hold the windows and whether the bar owns them, and one index names the same
 * entry in both and in the table, so creation and layout must be given the same table. Creation
 * empties the bar first, and a failure halfway leaves it empty.
 */
#include "app/ViewButtonBar.h"

#include "app/PageViewPainting.h"
#include "system/AppSupport.h"

CViewButtonBar::~CViewButtonBar()
{
    DestroyButtonBar();
}

BOOL CViewButtonBar::CreateButtonBar(CWnd* parent, const ViewButtonDef* defs)
{
    DestroyButtonBar();
    if (!parent || !defs)
        return FALSE;
    int top = GetPageViewSettings().buttonTop;
    for (const ViewButtonDef* d = defs; d->id != -1; ++d)
    {
        auto* button = new CPButton;
        DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | (d->noTabStop ? 0 : WS_TABSTOP);
        // Only the size is scaled, not the top: a width of 80 at 120 dpi becomes 80 * 120 / 96 =
        // 100 pixels.
        CRect rect(0, top, MulDiv(d->width, ScreenDpiX, 96), top + MulDiv(d->height, ScreenDpiY, 96));
        if (!button->CreateControl("Button", d->caption, style, rect, parent, static_cast<UINT>(d->id)))
        {
            delete button;
            DestroyButtonBar();
            return FALSE;
        }
        button->look = 1;
        button->Attach(button->m_hWnd);
        m_buttons.push_back(button);
        m_owned.push_back(true);
    }
    return TRUE;
}

void CViewButtonBar::LayoutButtonBar(const ViewButtonDef* defs)
{
    if (!defs)
        return;
    int x = 20;
    size_t i = 0;
    for (const ViewButtonDef* d = defs; d->id != -1 && i < m_buttons.size(); ++d, ++i)
    {
        CWnd* b = m_buttons[i];
        // A hidden button takes no room: x stays, but d and i still step together, so the next
        // button gets its own width.
        if (!b->m_hWnd || !b->IsWindowVisible())
            continue;
        CRect r;
        b->GetWindowRect(&r);
        b->GetParent()->ScreenToClient(&r);
        // The window rectangle holds the border already: the control keeps its top, so that
        // a bordered field does not climb a pixel with every layout.
        int top = r.top;
        int width = MulDiv(d->width, ScreenDpiX, 96);
        int height = MulDiv(d->height, ScreenDpiY, 96);
        b->MoveWindow(x, top, width, height);
        x = x + width + d->gap;
    }
}

void CViewButtonBar::DestroyButtonBar()
{
    // Controls put in by ReplaceEntry are marked as not owned and are left alone here.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_owned[i])
            delete m_buttons[i];
    m_buttons.clear();
    m_owned.clear();
}

void CViewButtonBar::ReplaceEntry(int index, CWnd* control)
{
    if (index < 0 || index >= GetCount() || !control)
        return;
    const auto at = static_cast<size_t>(index);
    if (m_owned[at])
    {
        if (m_buttons[at]->m_hWnd)
            m_buttons[at]->DestroyWindow();
        delete m_buttons[at];
    }
    m_buttons[at] = control;
    m_owned[at] = false;
}

void CViewButtonBar::SetButtonText(int id, const char* text)
{
    for (CWnd* b : m_buttons)
        if (b->m_hWnd && b->GetDlgCtrlID() == id)
        {
            b->SetWindowText(text ? text : "");
            return;
        }
}
