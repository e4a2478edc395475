#pragma once

// The program's message boxes: warnings, notices and questions with the same icon rules, beep
// and help prompt everywhere, the silent mode that collects texts instead of showing them, and
// the program's own box with up to six labelled buttons (the PMessageBox helpers).
//
// Every box ends in one request to the registered message-box display (CMessageBoxDisplay).
// The window layer registers the real dialog at start-up with SetMessageBoxDisplay; tests
// register a CScriptedMessageBoxes. With no display registered the text goes to the standard
// error stream and the default button answers.

#include "platform/gui/Messages.h"
#include "platform/text/String.h"

#include <cstddef>
#include <deque>
#include <vector>

class CWnd;

// ---- Windows message-box values ---------------------------------------------------------------
// Guarded so that a window-layer header defining the same macros can come first.

#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u
#endif


// ---- The display seam -------------------------------------------------------------------------

// One box as the display must show it.
struct MessageBoxRequest
{
    CString text;
    CString caption;              // the application title
    std::vector<CString> labels;  // 1 to 6 button labels; '&' marks the mnemonic
    int defaultButton = 1;        // 1-based button that gets the focus
    int escapeAnswer = -1;        // answer for Escape and the close box; -1: they only beep
    unsigned iconType = 0;        // 0 none, 0x10 error, 0x20 question, 0x30 warning, 0x40 info
    unsigned helpId = 0;          // not 0: a Help button for this help topic is shown
    unsigned helpPromptId = 0;    // help context of a framework box (no button of its own)
};

// Shows boxes. ShowMessageBox returns the 1-based number of the button pressed, or
// escapeAnswer for Escape and the close box (which, when escapeAnswer is -1, only beep).
// Beep sounds the system beep of a message-box type (0: the default sound).
// IsLeftButtonDown tells whether the left mouse button is held at the moment.
class CMessageBoxDisplay
{
public:
    virtual ~CMessageBoxDisplay() = default;
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual void Beep(unsigned /*type*/) {}
    virtual bool IsLeftButtonDown() const { return false; }
};

// Registers the display through which every box is shown; null removes it. Returns the one
// registered before. The display is not owned.
CMessageBoxDisplay* SetMessageBoxDisplay(CMessageBoxDisplay* display);
CMessageBoxDisplay* GetMessageBoxDisplay();

// A display for tests: answers from a queue (an empty queue presses the default button),
// records every request and counts the beeps. It registers itself while it lives.
class CScriptedMessageBoxes : public CMessageBoxDisplay
{
public:
    CScriptedMessageBoxes();
    ~CScriptedMessageBoxes() override;
    CScriptedMessageBoxes(const CScriptedMessageBoxes&) = delete;
    CScriptedMessageBoxes& operator=(const CScriptedMessageBoxes&) = delete;

    // Queues the press of the n-th button (1-based).
    void QueueButton(int button) { m_answers.push_back(button); }
    // Queues Escape: the box answers its Escape answer (or, when it has none, the default button,
    // as a user would after the beep).
    void QueueEscape() { m_answers.push_back(kEscape); }
    void SetLeftButtonDown(bool down) { m_leftButtonDown = down; }

    const std::vector<MessageBoxRequest>& Shown() const { return m_shown; }
    CString LastText() const { return m_shown.empty() ? CString() : m_shown.back().text; }
    int BeepCount() const { return m_beeps; }

    int ShowMessageBox(const MessageBoxRequest& request) override;
    void Beep(unsigned type) override;
    bool IsLeftButtonDown() const override { return m_leftButtonDown; }

private:
    static constexpr int kEscape = -0x7fff;
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_shown;
    int m_beeps = 0;
    bool m_leftButtonDown = false;
    CMessageBoxDisplay* m_previous = nullptr;
};

// ---- Process-wide state -----------------------------------------------------------------------

struct MessageBoxContext
{
    bool silentMode = false;   // boxes are replaced by collection
    CString silentMessages;    // each collected text followed by one line feed
    int clickBoxState = 0;     // 0 idle, 1 an edit handles a left press, 2 a box came up during it
};
MessageBoxContext& GetMessageBoxContext();
// Back to the start state (silent mode off, nothing collected, click state 0); for tests.
void ResetMessageBoxContext();

// ---- Silent mode ------------------------------------------------------------------------------

void BeginSilentMessages();
CString EndSilentMessages();
CString TakeSilentMessages(bool stop);
void ResetSilentMessages();
// The text collected so far, held until the collection is emptied: a caller keeping it copies it.
const CString& CollectSilentMessage(const char* text);
bool IsSilentMode();

// ---- Click state ------------------------------------------------------------------------------

int GetClickBoxState();
void SetClickBoxState(int state);
// Turns the click state from 1 into 2 when the left button is down.
void NoteBoxDuringClick();

// ---- Warnings, notices and questions ----------------------------------------------------------

void WarningBox(const char* text);
void WarningBoxId(unsigned id);
void WarningBoxHelp(const char* text, unsigned helpPromptId);
void WarningBoxIdHelp(unsigned id, unsigned helpPromptId);
void InfoBox(const char* text);
void InfoBoxId(unsigned id);
void InfoBoxHelp(const char* text, unsigned helpPromptId);
void InfoBoxIdHelp(unsigned id, unsigned helpPromptId);
// Returns IDOK, IDYES, ... ; in silent mode the fixed answer of the button set.
int QuestionBox(unsigned type, const CString& text);
// The string resource is a printf pattern for the further arguments.
int QuestionBoxIdFormat(unsigned type, unsigned id, ...);
// Always shown, also in silent mode; no beep.
int MessageBoxWarning(const char* text, unsigned type);
int MessageBoxQuestion(const char* text, unsigned type);

// The framework's box for a Windows message-box type: the button set and the default button
// come from the type, the caption is the application title. Returns IDOK, IDYES, ...
int AfxMessageBox(const char* text, unsigned type = MB_OK, unsigned helpPromptId = 0);

// ---- The program's own box --------------------------------------------------------------------

// text; buttons: up to six ';'-separated labels (null: none); flags: MB_ICON and MB_DEFBUTTON
// bits; defaultButton 1-based (1 lets MB_DEFBUTTON2/3 decide); escapeButton: the answer for
// Escape, -1 for none; helpId: 0 for no Help button. Returns the 1-based number of the button
// pressed, or escapeButton. A box without labels and without an Escape answer gets the single
// button "OK" answering 1, since it could not be closed otherwise.
int ShowPMessageBox(const char* text, const char* buttons, unsigned flags, int defaultButton = 1,
                    int escapeButton = -1, unsigned helpId = 0);
// With buttons null the text is split at its first '|': the message before, the labels after.
int PMessageBoxInfo(const char* text, const char* buttons = nullptr, int defaultButton = 1,
                    int escapeButton = -1, unsigned helpId = 0);
int PMessageBoxWarning(const char* text, const char* buttons = nullptr, int defaultButton = 1,
                       int escapeButton = -1, unsigned helpId = 0);
int PMessageBoxQuestion(const char* text, const char* buttons = nullptr, int defaultButton = 1,
                        int escapeButton = -1, unsigned helpId = 0);
// The form with an owner window: the box is modal over the active window whatever the owner.
int PMessageBoxQuestion(const char* text, const char* buttons, int defaultButton, int escapeButton,
                        CWnd* owner);
// Text and labels from the string table; the third argument is not used.
int PMessageBoxInfoRes(unsigned textId, unsigned buttonsId, int unused = 0, int escapeButton = -1);

// Lets the lower libraries show their warnings through these boxes (the out-of-memory warning of
// the string helpers). Called once at start-up.
void InstallMessageBoxHooks();

// ---- Error text and global memory blocks ------------------------------------------------------

// "\r\n\r\n" followed by the system's text for the calling thread's last error (GetLastError).
CString GetLastErrorText();

#ifndef GMEM_MOVEABLE
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#endif

// Blocks that know their size. A failure shows the warning "Out of memory".
void* GlobalAllocLock(size_t bytes, unsigned flags);
bool GlobalReAllocLock(void** p, size_t bytes, unsigned flags);
bool GlobalEnsureSize(void** p, size_t needed, size_t extra, unsigned flags);
bool GlobalFreeLocked(void** p);
// The size of a block from GlobalAllocLock (0 for null).
size_t GlobalBlockSize(const void* p);
