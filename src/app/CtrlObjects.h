#pragma once

// Controls that a page view makes on itself from a list of descriptions: an edit (kind 2), a
// framework push button with the text (kind 3) or a marked-up text whose first link becomes a
// link button (kind 4, CPTextButtonObj). Other kinds are skipped.

#include "platform/gui/Wnd.h"
#include "ui/dialogs/PTextButton.h"

#include <vector>

class CCtrlObjBase
{
public:
    CCtrlObjBase() { m_rect.SetRectEmpty(); }
    virtual ~CCtrlObjBase() = default;
    CCtrlObjBase(const CCtrlObjBase&) = delete;
    CCtrlObjBase& operator=(const CCtrlObjBase&) = delete;
    virtual int GetKind() { return m_nKind; }
    virtual void Hook(int) {}

    CRect m_rect;
    int m_nId = 0;
    CString m_strText;

protected:
    // An edit (2) or a push button (3) with its id, text and rectangle.
    CCtrlObjBase(int kind, int id, const char* text, const RECT& rect)
        : m_rect(rect), m_nId(id), m_strText(text ? text : ""), m_nKind(kind)
    {
    }
    int m_nKind = 0;

    friend CCtrlObjBase* MakeEditObject(int id, const RECT& rect);
    friend CCtrlObjBase* MakeButtonObject(int id, const char* text, const RECT& rect);
};

CCtrlObjBase* MakeEditObject(int id, const RECT& rect);
CCtrlObjBase* MakeButtonObject(int id, const char* text, const RECT& rect);

// A text with a link, for example "{PB1:Exportera mall...}"; its link button has the id 20.
class CPTextButtonObj : public CCtrlObjBase
{
public:
    // The first argument is not read.
    CPTextButtonObj(void* unused, const char* caption, const RECT& rect);
    ~CPTextButtonObj() override;
    int GetKind() override { return 4; }
    CPTextButton m_button;
};

// Creates the controls in list order; every window gets the program's dialog font.
void CreateControlObjects(CWnd* view, std::vector<CCtrlObjBase*>& list);
// Deletes the objects from the last to the first and empties the list.
void DestroyControlObjects(std::vector<CCtrlObjBase*>& list);
