#pragma once

// Finding, and closing, another program's top-level windows by their title, over a port of the
// desktop's window list. Another program's windows cannot be seen on this desktop, so the
// default list holds none (the program's own windows are never the Pellor program's); tests
// register a list of their own. GUI thread only: the search state is one program-wide record.

#include <cstdint>

using TopWindowId = uintptr_t;

// Called for each top-level window; false ends the enumeration.
using TopWindowProc = bool (*)(TopWindowId window, intptr_t param);

class IWindowList
{
public:
    virtual ~IWindowList() = default;
    // Calls the procedure for each top-level window until it answers false.
    virtual void EnumWindows(TopWindowProc proc, intptr_t param) = 0;
    // Copies at most size - 1 characters of the title (class name) and a zero; answers the
    // number copied.
    virtual int GetWindowText(TopWindowId window, char* buffer, int size) = 0;
    virtual int GetClassName(TopWindowId window, char* buffer, int size) = 0;
    // Sends WM_CLOSE and waits until the window has handled it.
    virtual void SendClose(TopWindowId window) = 0;
};

// Lists no window.
class CEmptyWindowList : public IWindowList
{
public:
    void EnumWindows(TopWindowProc proc, intptr_t param) override;
    int GetWindowText(TopWindowId window, char* buffer, int size) override;
    int GetClassName(TopWindowId window, char* buffer, int size) override;
    void SendClose(TopWindowId window) override;
};

// Registers the window list every search uses (not owned); null brings back the default.
void SetWindowList(IWindowList* list);
IWindowList& GetWindowList();

// The Pellor link's own search, in its own namespace: the open-folder code of src/system has a
// title search of the same name with other rules (any case, a window handle as answer).
namespace pellor {

// Without the close flag: true when a top-level window's title holds the text (case-sensitive)
// and its class is no folder window. With it: every such window gets WM_CLOSE, and the answer
// is false.
bool FindWindowByTitle(const char* text, bool close);
// The enumeration callback of FindWindowByTitle.
bool FindTitleWindowProc(TopWindowId window, intptr_t param);

} // namespace pellor
