#pragma once

// CPColor: the user-interface colour table of the program, one instance behind a process-wide
// pointer. Numbers below 1000 are system colours; 1001 is the background of a focused field
// (light yellow on a white window colour); 1002 and 1003 are the application's dialog
// background and text colours (button face and button text until its colour scheme sets them);
// 1004 and 1005 the window and window-text colours; any other number is black.

#include "platform/gdi/GdiTypes.h"

inline constexpr int kColorFocusBackground = 1001;
inline constexpr int kColorDialogBackground = 1002;
inline constexpr int kColorDialogText = 1003;
inline constexpr int kColorWindow = 1004;
inline constexpr int kColorWindowText = 1005;

class CPColor
{
public:
    virtual ~CPColor() = default;
    virtual COLORREF GetColor(int number) const;
    // The application's colour scheme sets its two dialog colours.
    void SetDialogColors(COLORREF background, COLORREF text);

private:
    bool m_haveDialogColors = false;
    COLORREF m_dialogBackground = 0;
    COLORREF m_dialogText = 0;
};

// The table in use: the one installed, else a table with the default answers.
CPColor& GetColorTable();
// Installs a table (not owned); null goes back to the default one.
void SetColorTable(CPColor* table);
