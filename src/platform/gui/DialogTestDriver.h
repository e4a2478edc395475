#pragma once

// Support for window tests under a virtual display (xvfb-run): starts the GUI once per test
// process, drives a dialog's controls by id as a user would, runs modal dialogs by scripts and
// saves screenshots.

#include "platform/gui/Dialog.h"

#include <functional>

// Starts wx on the display and installs the compact style and the modal-script hook; false
// when there is no display. Later calls answer the first call's result.
bool StartGuiForTests();
// Runs the queued events, posted messages and idle work until nothing is left (bounded).
void PumpGuiEvents();
// Waits, bounded, for a state that the toolkit or the X server brings about asynchronously (a
// size applied, a paint done): lets the X server finish what it was asked, runs the events and
// looks again until done() holds or the time is up; answers done() at the end. The bound only
// stops a test that would otherwise hang: a loaded machine may need seconds.
bool WaitForGui(const std::function<bool()>& done, int timeoutMs = 15000);
// Reads a file of dialog templates and registers them; false with the reason when it cannot.
bool RegisterDialogTemplateFile(const char* path, CString& error);

class CDialogDriver
{
public:
    explicit CDialogDriver(CWnd& dialog) : m_dialog(dialog) {}

    CWnd* Item(int id) const { return m_dialog.GetDlgItem(id); }
    // WM_SETTEXT to the control.
    void SetText(int id, const char* text);
    CString Text(int id) const;
    // Gives the control the focus and types the cp1252 characters one by one (WM_CHAR).
    void Type(int id, const char* text);
    // Types into the control that has the focus, at its caret and selection, as the next keys
    // of the same typing do.
    void TypeOn(int id, const char* text);
    // A click on a button (disabled or hidden buttons do not react).
    void Click(int id);
    // Chooses an item of a combo box or list box as the user would (the parent is notified).
    void Choose(int id, int index);
    // A key of the dialog keyboard: VK_ESCAPE, VK_RETURN.
    void PressKey(UINT vk);
    // The close box.
    void Close();
    // Saves a PNG picture of the dialog window; false when it cannot be taken.
    bool SaveScreenshot(const char* pngPath) const;
    // The same of the screen where the dialog is, with the popups that lie over it.
    bool SaveScreenAreaShot(const char* pngPath) const;

private:
    CWnd& m_dialog;
};

// Delivers an input message as the layer delivers the user's input: key messages set the key
// state, PreTranslateMessage of the window and its parents sees it first, mouse moves ask
// WM_SETCURSOR, and a right button's release that the window leaves to the default is
// followed by WM_CONTEXTMENU.
void DeliverInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Each dialog that starts running modally takes the next queued script, which acts on it and
// ends it. A dialog with no script waiting, or one its script leaves running, is ended with
// IDCANCEL and counted, so a test never hangs on a modal loop.
void QueueModalScript(std::function<void(CDialog&)> script);
void ClearModalScripts();
// The number of such dialogs since the last call.
int TakeUnscriptedModalCount();
// The folder of the running test program (where screenshots go: inside the build folder).
CString GetTestProgramFolder();
