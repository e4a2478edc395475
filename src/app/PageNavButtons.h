#pragma once

// The pair of buttons to the previous and the next page on the pages of the main window. The
// object is itself the previous-page button and owns the next-page button. A caption holds the
// button text and, after "\n", its tool tip.

#include "ui/dialogs/PButtons.h"

inline constexpr int IDC_PAGE_PREVIOUS = 1413;
inline constexpr int IDC_PAGE_NEXT = 1412;

class CPageNavButtons : public CPButton
{
public:
    CPageNavButtons();

    // Both buttons as visible tab-stop owner-drawn children of the view, 80 x 20 pixels at
    // (100, 0), with the program's dialog font.
    BOOL Create(CWnd* view);
    // An empty name gives the plain caption, another the caption naming the page.
    void SetPageNames(const char* previousName, const char* nextName);
    // The previous button into the rectangle (moved 87 pixels left when its right edge is
    // positive), the next button 90 pixels further right; both keep their size.
    void Layout(CRect rect);
    // Puts the previous button right after the window in the tab order and the next button
    // right after it.
    void PlaceInTabOrder(CWnd* after);

    CPButton& NextButton() { return m_next; }

    CString m_strPrevious;
    CString m_strPreviousNamed;
    CString m_strNext;
    CString m_strNextNamed;

private:
    CPButton m_next;
};
