#pragma once

// The program's main window until the application framework takes over start-up: a frame
// titled "Ardeno" with the Swedish menu bar.

#include <wx/frame.h>

class CPlaceholderFrame : public wxFrame
{
public:
    CPlaceholderFrame();
};

// Creates and shows the main window; the caller's wx application owns it.
CPlaceholderFrame* CreateMainWindow();
