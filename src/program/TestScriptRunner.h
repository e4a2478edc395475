#pragma once

// Drives the real program from a script for window tests: when the environment variable
// ARDENO_TEST_SCRIPT names a file, its steps run one by one on the user-interface thread, each
// when the effects of the one before have settled (the event loop is idle), also inside modal
// loops. Without the variable nothing of this runs.
//
// One step a line ('#' starts a comment):
//   command ID            posts the command to the main frame
//   send MSG WPARAM LPARAM  sends a message to the main frame (numbers, 0x for hex)
//   settext ID TEXT       sets a control's text in the active window
//   click ID              clicks a control of the active window, however deep it lies (with the
//                         main frame active, in its pages too); the click is queued as the
//                         user's is, so a dialog it opens runs where the next steps reach it
//   choose ID INDEX       chooses the item of a list or combo box in the active window
//   select ID N           selects row N of the list box, combo box or list control ID in the
//                         active window as a user's click does: the control takes the focus,
//                         then the row is selected and the window gets the change notices
//   key VK                presses a key in the active window
//   page ID               shows the navigator's page of the id as if the user chose it; a
//                         question the page asks in a dialog of its own is answered by the next
//                         steps
//   type ID TEXT          replaces the text of a control anywhere in the active window (a page
//                         inside the main frame too) by typing TEXT as the user would; a
//                         formatted (rich) text is selected whole, typed over and then left,
//                         the focus going on to the next control, so that its window takes
//                         what it shows
//   writetext ID PATH     writes the text a control anywhere in the active window shows to PATH
//                         (UTF-8; an empty file when there is no such control)
//   answer N              the next message box answers its N-th button
//   escape                the next message box answers as Escape
//   screenshot PATH       saves a PNG of the main frame
//   dialogshot PATH       saves a PNG of the active window
//   dump PATH             writes the state: the active window's title, start mode, data folder,
//                         title, status panes, MDI children and the active one, the navigator
//                         bar (shown or hidden) and the node its page navigator marks, the
//                         state of every command of the menu bar, message boxes
//   touch PATH            makes an empty file
//   diskroom N            from now on the program's file writes have N bytes of room left, as on
//                         a disk that fills (a negative N: the real disk again)
//   waitfile PATH         waits until the file exists
//   waitcontrol ID        waits until the active window shows a control of the id, however deep
//                         it lies (with the main frame active, in its pages too)
//   waittitle TEXT        waits until the active window (a dialog of the desktop's own over the
//                         program first) has the title TEXT
//   clickat X Y           clicks the left mouse button through the display at X, Y thousandths
//                         of the width and height of the window input goes to (a dialog of the
//                         desktop's own shown over the program, such as a file chooser, else
//                         the dialog running modally last, else the window shown last); the
//                         step ends once the display has the click, and what the click starts
//                         runs after it, so that the next steps reach a dialog it opens
//   dclickat X Y          the same, a double click
//   moveat X Y            the same, the pointer only moved there (a hover)
//   presskey KEY          a key through the display: tab, enter, escape, space, delete, up,
//                         down, left, right, f1 to f12, a letter (å, ä, ö too) or a digit, after the modifiers
//                         ctrl+, shift+ and alt+ ("ctrl+shift+p"); as clickat, the step does
//                         not wait for what the key starts
//   anycommand N SKIP...  posts the N-th (modulo their number) enabled command of the menu bar,
//                         the SKIP ids left out; nothing while a dialog runs modally (the
//                         menus are then out of the user's reach)
//   userpage ID           as page, but nothing while a dialog runs modally
//   quit                  ends the program as Arkiv › Avsluta does, through its own exit steps
//                         (the windows closed, the closing saved, the settings written); the
//                         dialogs that run modally are cancelled first, the innermost first,
//                         and the question a cancel asks ("Vill du avbryta ...?") is answered
//                         once with its proposed button
//   kill                  as quit, but the main window is destroyed without the exit steps:
//                         nothing is saved or written on the way out
// The active window is the dialog that runs modally (the innermost) or a window shown over it
// later, else the window with the keyboard focus, else the main frame.
// Steps run only while an event loop runs (the main loop or a modal dialog's).
//   rect ID PATH          writes the screen rectangle "x y width height enabled checked" of the
//                         shown control of the id (0: the window input goes to) to PATH; empty
//                         when none; enabled and checked (a check box's state) are 0 or 1
//   desktopshot PATH      saves a PNG of the whole screen, menus and the desktop's dialogs too
//   rows ID PATH          writes the rows of the shown list box of the id to PATH, one a line:
//                         "INDEX X Y W H SELECTED TEXT", the part of the row the list shows
//                         on the screen (0 0 0 0 when scrolled out)
//   windows PATH          writes one line a shown top-level window to PATH: "window X Y W H
//                         MODAL INPUT TITLE", MODAL and INPUT 0 or 1; the desktop's own dialogs
//                         over the program come last
//   popups PATH           writes one line a shown popup window of the program's own (a tip
//                         over a cell, a drop-down, a menu) to PATH: "popup X Y W H"
//   focus PATH            writes the id of the control with the keyboard focus to PATH
//   accounts PATH         writes the open closing's accounts to PATH, one a line: "NUMBER<TAB>
//                         BOOK BALANCE<TAB>PREVIOUS YEAR" (a point and two decimals)
// Answers at the head of the script are queued before the start shows its first box.
// A message box without a queued answer is answered with its Escape answer (its default
// button when it has none) and recorded. With ARDENO_TEST_SCRIPT_TRACE set, each step is written
// to the error stream as it starts ("ARDENO_TEST_SCRIPT step N: ...").

#include "platform/text/String.h"

#include <string_view>
#include <vector>

struct TestScriptStep
{
    CString verb;
    std::vector<CString> args;
};

// Reads a script text (at most 256 KiB, 10000 steps, lines of 1000 characters); false with the
// line's number in error for a line it does not know.
bool ParseTestScript(std::string_view text, std::vector<TestScriptStep>& steps, CString& error);

class CWnd;

// The step "select": false when the window holds no list or combo box of the id, or the row
// is not one of its rows (nothing happens then).
bool SelectControlRow(CWnd& window, int id, int row);

// Reads the script of ARDENO_TEST_SCRIPT and starts it; nothing without the variable.
void InstallTestScriptRunner();
// Whether a script runs.
bool IsTestScriptRunning();
