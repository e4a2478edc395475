#pragma once

// The row of buttons in a page view's header band, made from a table of the view that ends
// with an entry whose id is -1. Sizes are given for 96 dpi and scaled to the screen.

#include "ui/dialogs/PButtons.h"

#include <vector>

struct ViewButtonDef
{
    int id;
    char caption[256];  // in the caption form of the buttons (text, "\n", tool tip)
    int width;          // 96-dpi units
    int height;
    int gap;            // pixels left free after the button
    int noTabStop;      // non-zero: the button takes no part in the tab order
};

class CViewButtonBar
{
public:
    CViewButtonBar() = default;
    ~CViewButtonBar();
    CViewButtonBar(const CViewButtonBar&) = delete;
    CViewButtonBar& operator=(const CViewButtonBar&) = delete;

    // A button for every entry up to the one with id -1, at (0, top margin) in its scaled size.
    BOOL CreateButtonBar(CWnd* parent, const ViewButtonDef* defs);
    // The visible buttons from x = 20 in table order, each followed by its gap.
    void LayoutButtonBar(const ViewButtonDef* defs);
    void DestroyButtonBar();
    // The window text of the first button with the id.
    void SetButtonText(int id, const char* text);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The button of an entry; null where another control took the entry's place.
    CPButton* GetButton(int index) const { return dynamic_cast<CPButton*>(GetEntry(index)); }
    CWnd* GetEntry(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    // Puts a control of the view's own (not owned by the bar) in the place of the entry's
    // button, which goes; the layout moves it as it moved the button.
    void ReplaceEntry(int index, CWnd* control);

private:
    std::vector<CWnd*> m_buttons;
    std::vector<bool> m_owned;
};
