#pragma once

// CPText: the static text that shows marked-up text ("{b:Fet}", coloured runs, links and help
// references), laid out by CPDrawText. A template text that starts with "#INFO", "#NCINFO" or
// "#SUBINFO" makes an information box with a pale background (framed for "#INFO"). Every link
// run of the text becomes a CPTextButton child lying exactly over the run. The window text
// stays empty: the marked-up text is kept here and WM_GETTEXT answers it.
//
// A GTK label cannot be painted over, so Attach replaces the dialog's item by a window of the
// layer's own class with the same id, rectangle, styles, font and tab place.

#include "platform/gui/Controls.h"
#include "print/PDrawText.h"

#include <vector>

class CDC;

// The pale yellow of information boxes (RGB 255, 255, 224).
inline constexpr COLORREF kInfoBoxColour = 0xE0FFFF;

class CPText : public CStatic
{
public:
    CPText();
    ~CPText() override;
    using CWnd::Attach;

    // Takes over the dialog's item id; strips the "#SUBINFO", "#NCINFO" and "#INFO" markers.
    BOOL Attach(CWnd* dialog, int id);
    // The same for a window of the dialog (a static without id).
    BOOL AttachWindow(CWnd* dialog, CWnd* item);
    void SetText(const CString& text);
    const CString& GetText() const { return text; }
    CSize GetTextSize();
    // Measures into measureRect when it is given, else paints.
    void Draw(CDC* dc, RECT* measureRect);
    void CreateLinkButtons(const CTextActionArray& actions);
    void PlaceBehindContent(int id);
    // The dialog's item as a CPText, or null.
    static CPText* FromItem(CWnd* dialog, int id);

    virtual bool HasDecoration() { return false; }
    virtual bool IsArea() { return false; }
    virtual void Paint();

    void PostNcDestroy() override;
    void OnPaint() { Paint(); }
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);

    bool autoDelete = false;
    BYTE areaFlag = 0;
    BYTE subInfo = 0;
    BYTE infoFrame = 0;
    CString text;
    CWnd* dialog = nullptr;
    BYTE needsLayout = 1;
    BYTE buttonsCreated = 0;
    std::vector<int> buttonIds;
    int ownerId = -1;  // the group box whose caption this is

protected:
    // The text the layout engine is given (without the area marker).
    CString WorkingText() const;
    // The drawing rectangle and the layout format.
    CRect DrawingRect();
    UINT LayoutFormat() const;

    DECLARE_MESSAGE_MAP()
};
