#pragma once

// Dialog templates: a dialog's caption, font, size, style and items in dialog units. They are
// written as text (resources/dialogs/*.dlg, UTF-8) and turned into C++ tables by the build, so
// a dialog is found by its number as in the original; tests may also read a template text at
// run time and register it.
//
// The text form, one statement a line ('#' or '//' starts a comment line):
//
//   DIALOG 900 0 0 397 162
//   STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
//   CAPTION "Meddelande"
//   FONT 8 "MS Sans Serif"
//   PUSHBUTTON 9003 "#1" 7 141 50 14 WS_GROUP
//   CONTROL 9001 "#icon" Button 7 7 22 22 BS_OWNERDRAW | WS_DISABLED
//   END
//
// An item is KIND id "text" x y cx cy [flags], or CONTROL id "text" class x y cx cy [flags].
// The kinds and the styles they start from: PUSHBUTTON, DEFPUSHBUTTON (with WS_TABSTOP),
// CHECKBOX (BS_AUTOCHECKBOX, WS_TABSTOP), RADIOBUTTON (BS_AUTORADIOBUTTON), GROUPBOX, LTEXT,
// RTEXT, CTEXT (with WS_GROUP), EDITTEXT (WS_BORDER, WS_TABSTOP), COMBOBOX (WS_TABSTOP), LISTBOX
// (LBS_NOTIFY, WS_BORDER, WS_TABSTOP), SCROLLBAR, PROGRESS, TABCONTROL (WS_TABSTOP). Every item
// is WS_CHILD | WS_VISIBLE. Flags are style names or numbers joined by '|'; "NOT name" removes
// a style; WS_EX_ names go to the extended style.

#include "platform/gui/Styles.h"
#include "platform/text/String.h"

#include <string>
#include <string_view>
#include <vector>

struct DialogItemTemplate
{
    CString className;
    int id = 0;
    CString text;  // cp1252
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate
{
    unsigned id = 0;
    CString caption;  // cp1252
    DWORD style = 0;
    DWORD exStyle = 0;
    int pointSize = 8;
    CString faceName = "MS Sans Serif";
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;
};

// The generated tables.
struct DialogItemDef
{
    const char* className;
    int id;
    const char* text;
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;
};

struct DialogTemplateDef
{
    unsigned id;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    int pointSize;
    const char* faceName;
    int x, y, cx, cy;
    const DialogItemDef* items;
    int itemCount;
};

// Defined by the generated source of resources/dialogs.
const DialogTemplateDef* GetBuiltInDialogTemplates(int* count);

// Reads template text (UTF-8). On an error, returns false with "line N: what" in error and
// leaves out untouched.
bool ParseDialogTemplates(std::string_view source, std::vector<DialogTemplate>& out, CString& error);

// One line of the text form split into words, texts (cp1252, escapes resolved) and '|'; false
// with the reason in error. The menu text form shares it.
struct TemplateToken
{
    enum Kind { Word, String, Bar } kind;
    std::string text;
};
bool TokenizeTemplateLine(std::string_view line, std::vector<TemplateToken>& out, std::string& error);

// The template of a dialog id: a registered one first, then the built-in ones; null when none.
const DialogTemplate* FindDialogTemplate(unsigned id);
// Adds a template (replacing one with the same id) for FindDialogTemplate.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
void UnregisterDialogTemplate(unsigned id);

// Limits of the text form.
inline constexpr int kMaxDialogItems = 512;
inline constexpr int kMaxDialogText = 4096;
