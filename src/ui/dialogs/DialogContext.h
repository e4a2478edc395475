#pragma once

// The process-wide values of the dialog framework in one place, so that a reset starts every
// test clean: the dialogs' default colours and library options, the anchor-hold and
// command-handled flags, the link-command arguments, the shared right-button menu and its
// command window, the hot window, the flat-look switch and manager, the help calls, and the
// values the helpers read once.

#include "platform/gui/SystemInfo.h"
#include "values/IntPairRecord.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CPColor;
class CRButtonMenu;
class CCoolControlsManager;
class CBrush;
class CPButton;

struct CDialogLibraryContext
{
    CDialogLibraryContext();
    ~CDialogLibraryContext();
    CDialogLibraryContext(const CDialogLibraryContext&) = delete;
    CDialogLibraryContext& operator=(const CDialogLibraryContext&) = delete;

    // Dialogs.
    COLORREF defaultTextColour = 0;
    COLORREF defaultBackgroundColour = 0;
    bool enterMovesOn = false;          // Enter in a field moves to the next one
    bool multiLineEdits = false;        // single-line edits become multi-line edits
    bool anchorHold = false;            // the scroll-bar update runs: anchors wait
    bool commandHandled = false;        // a control has fully handled the command
    CIntPairRecord urnArguments;        // the arguments of the last link command
    CPColor* colorTable = nullptr;

    // Right-button menu and hover.
    std::unique_ptr<CRButtonMenu> rbuttonMenu;
    HWND hotWindow = nullptr;

    // Flat look.
    int flatLookEnabled = 1;
    std::unique_ptr<CCoolControlsManager> coolManager;

    // Edits: Enter mode is enterMovesOn; select-all on focus for single-line and multi-line
    // edits; the custom background of edits and its colour.
    int editSelectAllSingle = 0;
    int editSelectAllMulti = 0;
    bool editCustomBackground = false;
    COLORREF editCustomColour = 0;
    bool caretToEndOnFocus = false;     // a grid cell moves the focus into its edit
    bool textLayoutRunning = false;     // a text area moves controls: scrollers stay

    // Owner-drawn buttons: the shared background brush, "PostBMClick" (-1 until read), the
    // buttons whose click is being handled, and the default look.
    std::unique_ptr<CBrush> buttonBrush;
    int postBMClick = -1;
    std::vector<CPButton*> releaseStack;
    int defaultButtonLook = 0;

    // Help and helpers.
    std::vector<std::pair<DWORD, UINT>> helpCalls;
    std::function<void(DWORD, UINT)> helpHook;
    int disableNoRedraw = -1;           // the setting, read once
    bool linkCursorTried = false;
    HCURSOR linkCursor = nullptr;

    // Extended dialogs, text areas and drop-downs.
    class CPDropDownHost* openDropDown = nullptr;
    bool commandFlagRaised = true;      // lowered while a command is examined for scrolling
    int fitNesting = 0;                 // nested work-area fits
    int scrollBarNesting = 0;           // nested scroll-bar updates
    bool areaExpandBusy = false;        // an area expands or collapses
    bool areaLayoutBusy = false;        // an area lays the dialog out
};

CDialogLibraryContext& DialogLibrary();
// Drops every value (the shared menu and the flat-look manager with their windows) and starts
// with the initial ones.
void ResetDialogLibrary();
