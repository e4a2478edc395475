#pragma once

// Process-wide state of the print library in one place, with a reset so that every test starts
// clean: interface colours and screen resolution the text layout needs, the shared flags of the
// line printer and the layout pass, profile values read by the print run, and the debugger
// output of the text layout.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <vector>

class CWnd;
class CPrintData;
class CPrinterSystem;

// What the text layout asks of the window it draws for. The dialog layer registers its own
// answer (it knows hosted controls and info boxes); without it every window counts as an
// enabled plain window.
class CFormattedTextWindows
{
public:
    virtual ~CFormattedTextWindows() = default;
    virtual bool IsEnabled(CWnd* window) = 0;
    // True for the text of an info box, which starts in black whatever the context's colour.
    virtual bool IsInfoBox(CWnd* window) = 0;
};

struct CPrintContext
{
    // Interface colours and the screen's horizontal dots per inch.
    COLORREF windowTextColour = 0x000000;
    COLORREF buttonShadowColour = RGB(160, 160, 160);
    int screenDpiX = 96;
    CFormattedTextWindows* windows = nullptr;

    // Lines the text layout writes to the debugger output (the newest 200 are kept).
    std::vector<CString> debugOutput;

    // Line printer: EnsurePage running, a title was just printed by the page heading.
    bool ensurePageRunning = false;
    bool titlePrinted = false;
    // The 30-point reserve for the footer at the bottom of the page; the annual-report printing
    // switches it off for its run.
    bool footerReserve = true;
    // Orientation lock: pages are never turned against the device's orientation.
    bool orientationLock = false;
    // The profile value NoOrientChange as the print run read it (0 when never read).
    int noOrientChange = 0;
    // The profile value ONEPAGEPERDOC: every page is spooled as a print document of its own.
    int onePagePerDocument = 0;
    // Print scale in percent applied when pages are printed (the preview's printout sets it).
    int printScale = 100;
    // The item being laid out.
    CPrintData* currentItem = nullptr;
    // Last nonzero device metrics seen: physical width and height in pixels, pixels per inch.
    int cachedWidth = 0;
    int cachedHeight = 0;
    int cachedDpiX = 0;
    int cachedDpiY = 0;
    // Application defaults: margins in millimetres (empty = 25 mm on every side), the title
    // used as document name and metafile description.
    RECT defaultMarginsPortrait{30, 25, 20, 25};
    RECT defaultMarginsLandscape{30, 25, 20, 25};
    CString applicationTitle = "Ardeno";
};

CPrintContext& GetPrintContext();
void ResetPrintContext();

// Writes a line to the debugger output (standard error and the kept lines).
void PrintDebugOutput(const char* line);
// Sounds the default system sound through the message-box display.
void PrintBeep();
