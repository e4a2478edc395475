/*
 * Turns a list of control descriptions into real child windows of a view and later frees the
 * descriptions. The Make functions and CPTextButtonObj fill in the kind, id, text and rectangle,
 * and CreateControlObjects picks the window to build from the kind. A failed creation leaves that
 * entry without a window and the loop goes on.
 */
#include "app/CtrlObjects.h"

#include "app/DrawingResources.h"
#include "platform/gui/PaintDC.h"
#include "print/PDrawText.h"
#include "ui/dialogs/PButtons.h"

// The caller owns the new object; DestroyControlObjects deletes it once it is in a list.
CCtrlObjBase* MakeEditObject(int id, const RECT& rect)
{
    return new CCtrlObjBase(2, id, "", rect);
}

CCtrlObjBase* MakeButtonObject(int id, const char* text, const RECT& rect)
{
    return new CCtrlObjBase(3, id, text, rect);
}

CPTextButtonObj::CPTextButtonObj(void*, const char* caption, const RECT& rect)
{
    m_nKind = 4;
    m_nId = 20;
    m_strText = caption ? caption : "";
    m_rect = rect;
}

CPTextButtonObj::~CPTextButtonObj()
{
    // The window is destroyed while the m_button object it belongs to still exists.
    if (m_button.m_hWnd)
        m_button.DestroyWindow();
}

void CreateControlObjects(CWnd* view, std::vector<CCtrlObjBase*>& list)
{
    if (!view)
        return;
    CFont* font = &GetSharedDrawing().sansSerif8;
    for (CCtrlObjBase* o : list)
    {
        if (!o)
            continue;
        CWnd* made = nullptr;
        switch (o->GetKind())
        {
        case 2: {
            HWND h = ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, o->m_rect.left, o->m_rect.top,
                                      o->m_rect.Width(), o->m_rect.Height(), view->m_hWnd, o->m_nId);
            made = CWnd::FromHandle(h);
            break;
        }
        case 3: {
            auto* button = new CPButton;
            // Without a window there is nothing to trigger this, hence the explicit delete in the
            // failure branch.
            button->autoDelete = 1;  // the button goes with its window
            if (button->CreateControl("Button", o->m_strText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, o->m_rect, view,
                                      static_cast<UINT>(o->m_nId)))
            {
                button->Attach(button->m_hWnd);
                made = button;
            }
            else
                delete button;
            break;
        }
        case 4: {
            auto* text = static_cast<CPTextButtonObj*>(o);
            CClientDC dc(view);
            CFont* old = dc.SelectObject(font);
            CTextActionArray actions;
            CRect r = o->m_rect;
            CPDrawText layout;
            // DT_CALCRECT measures without painting; the call is made for the link rectangles it
            // puts in actions, so it needs the font the control will show.
            layout.DrawFormatted(view, &dc, o->m_strText, 0, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT, &actions);
            dc.SelectObject(old);
            if (!actions.empty() && text->m_button.Create(view, o->m_nId, actions.front(), actions.front().m_rect))
            {
                text->m_button.SetDlgCtrlID(o->m_nId);
                made = &text->m_button;
            }
            break;
        }
        default:
            break;
        }
        if (made)
            made->SetFont(font);
    }
}

void DestroyControlObjects(std::vector<CCtrlObjBase*>& list)
{
    while (!list.empty())
    {
        delete list.back();
        list.pop_back();
    }
}
