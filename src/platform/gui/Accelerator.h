#pragma once

// Accelerator tables: keys that a window turns into commands before the key reaches a control.
// The tables are a text resource of our own (resources/accelerators, embedded by the build),
// one statement a line ('#' starts a comment):
//
//   ACCELERATORS 2
//   Ctrl+Shift+P 33056
//   F1 57670
//   END
//
// Keys: A-Z, 0-9, F1-F12, Del, Ins, Home, End, PgUp, PgDn, Enter, Tab, Backspace, Esc and Å, Ä,
// Ö (the virtual keys 221, 222 and 192); modifiers Ctrl+, Shift+ and Alt+ in any order.

#include "platform/gui/Wnd.h"

#include <string_view>
#include <vector>

inline constexpr unsigned char FVIRTKEY = 0x01;
inline constexpr unsigned char FSHIFT = 0x04;
inline constexpr unsigned char FCONTROL = 0x08;
inline constexpr unsigned char FALT = 0x10;

struct ACCEL
{
    unsigned char fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

struct AcceleratorTable
{
    UINT id = 0;
    std::vector<ACCEL> entries;
};

struct HACCEL__;
using HACCEL = HACCEL__*;

// Reads accelerator text; false with "line N: what" in error, out untouched.
bool ParseAcceleratorTables(std::string_view source, std::vector<AcceleratorTable>& out, CString& error);
// The key of a key name with its modifiers ("Ctrl+Shift+F6"); false for an unknown one.
bool ParseAcceleratorKey(std::string_view text, ACCEL& accel);
// The embedded or registered table of the id; null when none. Tables live for the program's run.
HACCEL LoadAccelerators(void* instance, const char* nameOrId);
void RegisterAcceleratorTable(const AcceleratorTable& table);
const AcceleratorTable* GetAcceleratorTable(HACCEL accel);
// A key-down message (WM_KEYDOWN, WM_SYSKEYDOWN) that matches an entry, with the modifier keys
// held as GetKeyState says, becomes WM_COMMAND (HIWORD 1) sent to the window; answers 1 then.
int TranslateAccelerator(HWND window, HACCEL accel, MSG* msg);

inline constexpr int kMaxAcceleratorEntries = 1000;
