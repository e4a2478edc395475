#pragma once

// CPMessageBox: the program's own message box (dialog 900): an icon chosen from the flags,
// the text (marked up: "{b:...}" is bold), and up to six buttons with the program's labels, laid out anew for each box from
// the label widths and the text height. It answers the 1-based number of the button pressed,
// or the Escape answer for Escape and the close box (which, with no Escape answer, only beep).
//
// InstallPMessageBoxDisplay registers it as the display of every message box of the program
// (system/MessageBox.h).

#include "ui/dialogs/PDialog2.h"
#include "system/MessageBox.h"

class CPMessageBox : public CPDialog2
{
public:
    static constexpr UINT kTemplateId = 900;
    static constexpr int kIconId = 9001;
    static constexpr int kTextId = 9002;
    static constexpr int kFirstButtonId = 9003;
    static constexpr int kMaxButtons = 6;

    CPMessageBox();

    CString m_caption;
    CString m_text;
    std::vector<CString> m_buttons;
    unsigned m_iconType = 0;  // 0 none, 0x10 error, 0x20 question, 0x30 warning, 0x40 information
    int m_defaultButton = 1;
    int m_escapeButton = -1;
    unsigned m_helpId = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Runs at the end of the layout with the new window rectangle and how much it grew.
    virtual void OnLayoutDone(const CRect& windowRect, int widthChange, int heightChange);

    // The client rectangles the layout gave the text and the button slots (for tests and
    // derived boxes).
    CRect GetTextRect() const;

protected:
    void OnButton(UINT id);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void Layout();
    DECLARE_MESSAGE_MAP()
};

// The display that shows every box of the program with CPMessageBox.
class CPMessageBoxDisplay : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
    void Beep(unsigned type) override;
    bool IsLeftButtonDown() const override;
};

// Registers the program's box as the message-box display (once, at start-up).
void InstallPMessageBoxDisplay();
