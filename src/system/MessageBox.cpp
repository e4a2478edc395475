/*
 * Builds message-box requests, sends them to the registered display and translates the answers.
 * The warning, notice and question functions first look at silent mode, which collects the text
 * instead, and then go through AfxMessageBox, which turns a Windows type into labels and a button
 * number back into an ID. The PMessageBox functions go through ShowPMessageBox, which ignores
 * silent mode and returns the button number itself. Display, silent text and click state are
 * process-wide and have no lock. The size-keeping memory blocks at the end report their failures
 * through WarningBox.
 */
#include "system/MessageBox.h"

#include "platform/os/WinError.h"
#include "platform/text/CodePage.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// The string id of the application title, the caption of every box.
constexpr unsigned kAppTitleId = 0xE000;
constexpr int kMaxLabels = 6;
constexpr unsigned kDefaultHelpPrompt = 2;

// Returns a reference to the pointer, so that SetMessageBoxDisplay can assign through it.
CMessageBoxDisplay*& Display()
{
    static CMessageBoxDisplay* display = nullptr;
    return display;
}

void MessageBeep(unsigned type)
{
    if (CMessageBoxDisplay* d = Display())
        d->Beep(type);
}

// Shows one request and returns the 1-based button pressed or the Escape answer. Without a
// display the text goes to the standard error stream and the default button answers.
int ShowRequest(const MessageBoxRequest& request)
{
    if (CMessageBoxDisplay* d = Display())
        return d->ShowMessageBox(request);
    std::string line = AnsiToUtf8(request.text.view());
    std::fprintf(stderr, "%s\n", line.c_str());
    int count = static_cast<int>(request.labels.size());
    // A default outside the labels, or a request without labels, answers 1.
    return request.defaultButton >= 1 && request.defaultButton <= count ? request.defaultButton : 1;
}

// The ';'-separated labels up to the first empty one, at most six.
std::vector<CString> SplitLabels(const char* buttons)
{
    std::vector<CString> labels;
    if (!buttons)
        return labels;
    const char* p = buttons;
    while (static_cast<int>(labels.size()) < kMaxLabels) {
        const char* end = std::strchr(p, ';');
        size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        // An empty label ends the list, so "A;B;;C" gives A and B, and the semicolon ending "A;"
        // adds nothing.
        if (n == 0)
            break;
        labels.emplace_back(std::string_view(p, n));
        if (!end)
            break;
        p = end + 1;
    }
    return labels;
}

// The button set of a Windows message-box type: labels and what each answers.
struct ButtonSet
{
    const char* labels;
    // In the order of the labels, so button n answers ids[n - 1]; places without a button are
    // zero.
    int ids[3];
    int escapeButton; // 1-based button that Escape presses, -1 for none
};

const ButtonSet& ButtonSetOf(unsigned type)
{
    // Indexed by the type value, so the order must stay that of MB_OK (0) to MB_RETRYCANCEL (5).
    // Higher values fall back to the single OK button.
    static const ButtonSet kSets[] = {
        {"OK", {IDOK}, 1},
        {"OK;Avbryt", {IDOK, IDCANCEL}, 2},
        {"&Avbryt;&Försök igen;&Ignorera", {IDABORT, IDRETRY, IDIGNORE}, -1},
        {"&Ja;&Nej;Avbryt", {IDYES, IDNO, IDCANCEL}, 3},
        {"&Ja;&Nej", {IDYES, IDNO}, -1},
        {"&Försök igen;Avbryt", {IDRETRY, IDCANCEL}, 2},
    };
    unsigned set = type & MB_TYPEMASK;
    return set < std::size(kSets) ? kSets[set] : kSets[0];
}

// The fixed answer of a question in silent mode, by button set.
int SilentAnswer(unsigned type)
{
    // Retry and No are the answers where the set has them; MB_OKCANCEL falls to the default and is
    // answered with OK, not Cancel.
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
    case MB_RETRYCANCEL:
        return IDRETRY;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

int DefaultFromFlags(unsigned flags)
{
    // Button 2 is tested first and wins when both bits are set.
    if (flags & MB_DEFBUTTON2)
        return 2;
    if (flags & MB_DEFBUTTON3)
        return 3;
    return 1;
}

void WarnOrInform(const CString& text, unsigned icon, unsigned helpPromptId)
{
    // The beep comes before the silent test, so a collected text beeps as well. Silent mode
    // returns before NoteBoxDuringClick, since no box comes up that could disturb a click.
    MessageBeep(0);
    if (IsSilentMode()) {
        CollectSilentMessage(text);
        return;
    }
    NoteBoxDuringClick();
    AfxMessageBox(text, icon, helpPromptId);
}

int ShowQuestion(unsigned type, const CString& text)
{
    if (IsSilentMode()) {
        CollectSilentMessage(text);
        return SilentAnswer(type);
    }
    NoteBoxDuringClick();
    // The icon is ORed in, so type should bring no icon bits of its own: 0x10 with 0x20 would give
    // 0x30, the warning icon.
    return AfxMessageBox(text, type | MB_ICONQUESTION, kDefaultHelpPrompt);
}

int ShowWithDefaultIcon(const char* text, unsigned type, unsigned icon)
{
    // An icon already in the type is kept; the given one only fills the gap.
    if ((type & MB_ICONMASK) == 0)
        type |= icon;
    NoteBoxDuringClick();
    return AfxMessageBox(text, type, kDefaultHelpPrompt);
}

// A text of the form message|labels, used when no labels are given.
int ShowKind(const char* text, const char* buttons, unsigned icon, int defaultButton, int escapeButton,
             unsigned helpId)
{
    // With labels given, a '|' in the text is ordinary text and is shown.
    if (buttons)
        return ShowPMessageBox(text, buttons, icon, defaultButton, escapeButton, helpId);
    CString message(text);
    CString labels;
    // "Save?|Yes;No" becomes the message "Save?" with the labels "Yes;No". Without a bar the
    // labels stay empty, and ShowPMessageBox decides whether to add an OK button.
    int bar = message.Find('|');
    if (bar >= 0) {
        labels = message.Mid(bar + 1);
        message = message.Left(bar);
    }
    return ShowPMessageBox(message, labels, icon, defaultButton, escapeButton, helpId);
}

// Sits directly before the bytes the caller sees. The alignment makes its size a multiple of the
// strictest ordinary alignment, so the bytes after it are aligned for any ordinary type, as with
// malloc.
struct MemoryHeader
{
    alignas(std::max_align_t) size_t size;
};

// Valid only for pointers handed out by GlobalAllocLock or GlobalReAllocLock; for another pointer
// it would step back into foreign memory.
MemoryHeader* HeaderOf(void* p) { return static_cast<MemoryHeader*>(p) - 1; }

void OutOfMemory() { WarningBox("Out of memory"); }

} // namespace

// ---- Display ------------------------------------------------------------------------------------

CMessageBoxDisplay* SetMessageBoxDisplay(CMessageBoxDisplay* display)
{
    CMessageBoxDisplay* old = Display();
    Display() = display;
    return old;
}

CMessageBoxDisplay* GetMessageBoxDisplay() { return Display(); }

// Remembers the display it replaces, so scripted displays can be nested when they are destroyed in
// reverse order.
CScriptedMessageBoxes::CScriptedMessageBoxes() { m_previous = SetMessageBoxDisplay(this); }

CScriptedMessageBoxes::~CScriptedMessageBoxes()
{
    // Restores only while this object is still the registered one; otherwise it would throw out a
    // display registered later.
    if (GetMessageBoxDisplay() == this)
        SetMessageBoxDisplay(m_previous);
}

int CScriptedMessageBoxes::ShowMessageBox(const MessageBoxRequest& request)
{
    m_shown.push_back(request);
    // The default button answers when the queue is empty. A queued number is returned unchecked:
    // AfxMessageBox replaces one out of range, ShowPMessageBox passes it on.
    int answer = request.defaultButton;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
        if (answer == kEscape)
            answer = request.escapeAnswer != -1 ? request.escapeAnswer : request.defaultButton;
    }
    return answer;
}

void CScriptedMessageBoxes::Beep(unsigned) { ++m_beeps; }

// ---- State --------------------------------------------------------------------------------------

MessageBoxContext& GetMessageBoxContext()
{
    static MessageBoxContext context;
    return context;
}

void ResetMessageBoxContext() { GetMessageBoxContext() = MessageBoxContext(); }

void BeginSilentMessages()
{
    // Emptied at the start and not at the end, so the text of the last silent period can still be
    // read after EndSilentMessages.
    GetMessageBoxContext().silentMessages.Empty();
    GetMessageBoxContext().silentMode = true;
}

CString EndSilentMessages()
{
    GetMessageBoxContext().silentMode = false;
    return GetMessageBoxContext().silentMessages;
}

CString TakeSilentMessages(bool stop)
{
    // The text is not emptied in either case: after a take with stop false, the next one returns
    // the same lines again, followed by the newer ones.
    if (stop)
        GetMessageBoxContext().silentMode = false;
    return GetMessageBoxContext().silentMessages;
}

void ResetSilentMessages()
{
    GetMessageBoxContext().silentMessages.Empty();
    GetMessageBoxContext().silentMode = false;
}

const CString& CollectSilentMessage(const char* text)
{
    CString& collected = GetMessageBoxContext().silentMessages;
    // Each text gets its own line feed, so "a" and then "b" give "a\nb\n".
    collected += text;
    collected += '\n';
    return collected;
}

bool IsSilentMode() { return GetMessageBoxContext().silentMode; }

int GetClickBoxState() { return GetMessageBoxContext().clickBoxState; }
void SetClickBoxState(int state) { GetMessageBoxContext().clickBoxState = state; }

void NoteBoxDuringClick()
{
    CMessageBoxDisplay* d = Display();
    // Without a display the button state is unknown and the click state stays as it is. Only 1
    // changes to 2, so an idle state of 0 is left alone.
    if (d && d->IsLeftButtonDown() && GetClickBoxState() == 1)
        SetClickBoxState(2);
}

// ---- Warnings, notices and questions ------------------------------------------------------------

void WarningBox(const char* text) { WarnOrInform(text, MB_ICONWARNING, kDefaultHelpPrompt); }
void WarningBoxId(unsigned id) { WarnOrInform(LoadResString(id), MB_ICONWARNING, kDefaultHelpPrompt); }
void WarningBoxHelp(const char* text, unsigned helpPromptId) { WarnOrInform(text, MB_ICONWARNING, helpPromptId); }
void WarningBoxIdHelp(unsigned id, unsigned helpPromptId)
{
    WarnOrInform(LoadResString(id), MB_ICONWARNING, helpPromptId);
}
void InfoBox(const char* text) { WarnOrInform(text, MB_ICONINFORMATION, kDefaultHelpPrompt); }
void InfoBoxId(unsigned id) { WarnOrInform(LoadResString(id), MB_ICONINFORMATION, kDefaultHelpPrompt); }
void InfoBoxHelp(const char* text, unsigned helpPromptId) { WarnOrInform(text, MB_ICONINFORMATION, helpPromptId); }
void InfoBoxIdHelp(unsigned id, unsigned helpPromptId)
{
    WarnOrInform(LoadResString(id), MB_ICONINFORMATION, helpPromptId);
}

int QuestionBox(unsigned type, const CString& text) { return ShowQuestion(type, text); }

int QuestionBoxIdFormat(unsigned type, unsigned id, ...)
{
    CString pattern = LoadResString(id);
    CString text;
    va_list args;
    va_start(args, id);
    // The further arguments must match the resource's conversions in number and type; the compiler
    // cannot check them against a pattern loaded at run time.
    text.FormatV(pattern, args);
    va_end(args);
    return ShowQuestion(type, text);
}

int MessageBoxWarning(const char* text, unsigned type) { return ShowWithDefaultIcon(text, type, MB_ICONWARNING); }
int MessageBoxQuestion(const char* text, unsigned type) { return ShowWithDefaultIcon(text, type, MB_ICONQUESTION); }

int AfxMessageBox(const char* text, unsigned type, unsigned helpPromptId)
{
    const ButtonSet& set = ButtonSetOf(type);
    MessageBoxRequest request;
    request.text = text;
    request.caption = LoadResString(kAppTitleId);
    request.labels = SplitLabels(set.labels);
    int count = static_cast<int>(request.labels.size());
    // Held to the number of buttons: MB_OK with MB_DEFBUTTON3 gives min(3, 1) = 1.
    request.defaultButton = std::min(DefaultFromFlags(type), count);
    request.escapeAnswer = set.escapeButton;
    request.iconType = type & MB_ICONMASK;
    request.helpPromptId = helpPromptId;
    int button = ShowRequest(request);
    // Maps an answer that is no button to the Escape button or, if the set has none, to the
    // default. This keeps the index below inside ids: for MB_YESNO with MB_DEFBUTTON2, an answer
    // of 0 becomes button 2 and returns IDNO.
    if (button < 1 || button > count)
        button = set.escapeButton != -1 ? set.escapeButton : request.defaultButton;
    return set.ids[button - 1];
}

// ---- The program's own box ----------------------------------------------------------------------

int ShowPMessageBox(const char* text, const char* buttons, unsigned flags, int defaultButton, int escapeButton,
                    unsigned helpId)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = LoadResString(kAppTitleId);
    request.labels = SplitLabels(buttons);
    // Labels left empty together with a real Escape answer are passed on as they are, since Escape
    // can close that box.
    if (request.labels.empty() && escapeButton == -1)
        request.labels.emplace_back("OK");
    // Keeps the three icon bits apart from the default-button bits in the same flags. Values from
    // 0x50 to 0x70 name no icon and become 0.
    unsigned icon = flags & 0x70;
    request.iconType = icon >= MB_ICONHAND && icon <= MB_ICONINFORMATION ? icon : 0;
    // 1 doubles as "not chosen", so MB_DEFBUTTON3 turns it into 3, while a given 2 stays 2
    // whatever the flags say.
    request.defaultButton = defaultButton == 1 ? DefaultFromFlags(flags) : defaultButton;
    request.escapeAnswer = escapeButton;
    request.helpId = helpId;
    return ShowRequest(request);
}

int PMessageBoxInfo(const char* text, const char* buttons, int defaultButton, int escapeButton, unsigned helpId)
{
    return ShowKind(text, buttons, MB_ICONINFORMATION, defaultButton, escapeButton, helpId);
}

int PMessageBoxWarning(const char* text, const char* buttons, int defaultButton, int escapeButton, unsigned helpId)
{
    return ShowKind(text, buttons, MB_ICONWARNING, defaultButton, escapeButton, helpId);
}

int PMessageBoxQuestion(const char* text, const char* buttons, int defaultButton, int escapeButton, unsigned helpId)
{
    return ShowKind(text, buttons, MB_ICONQUESTION, defaultButton, escapeButton, helpId);
}

int PMessageBoxQuestion(const char* text, const char* buttons, int defaultButton, int escapeButton, CWnd*)
{
    return ShowKind(text, buttons, MB_ICONQUESTION, defaultButton, escapeButton, 0);
}

int PMessageBoxInfoRes(unsigned textId, unsigned buttonsId, int, int escapeButton)
{
    CString text = LoadResString(textId);
    CString buttons = LoadResString(buttonsId);
    return PMessageBoxInfo(text, buttons, 1, escapeButton, 0);
}

void InstallMessageBoxHooks()
{
    SetWarningBoxHook([](const char* text, const char* buttons, int defaultButton, int escapeAnswer) {
        // Null must become "OK" here, because ShowKind would take null as the request to split the
        // text at its first '|'.
        return PMessageBoxWarning(text, buttons ? buttons : "OK", defaultButton, escapeAnswer, 0);
    });
}

// ---- Error text and memory blocks ---------------------------------------------------------------

CString GetLastErrorText()
{
    // The system's own texts for the error codes the platform layer reports.
    static const struct
    {
        uint32_t code;
        const char* text;
    } kTexts[] = {
        {ERROR_SUCCESS, "Åtgärden har slutförts."},
        {ERROR_FILE_NOT_FOUND, "Det går inte att hitta filen."},
        {ERROR_PATH_NOT_FOUND, "Det går inte att hitta sökvägen."},
        {ERROR_ACCESS_DENIED, "Åtkomst nekad."},
        {ERROR_INVALID_HANDLE, "Referensen är ogiltig."},
        {ERROR_NOT_ENOUGH_MEMORY, "Det finns inte tillräckligt med minne för att utföra kommandot."},
        {ERROR_INVALID_DRIVE, "Det går inte att hitta enheten."},
        {ERROR_NOT_SAME_DEVICE, "Det går inte att flytta filen till en annan diskenhet."},
        {ERROR_WRITE_PROTECT, "Mediet är skrivskyddat."},
        {ERROR_GEN_FAILURE, "En enhet som är ansluten till systemet fungerar inte."},
        {ERROR_SHARING_VIOLATION, "Det går inte att komma åt filen eftersom den används av en annan process."},
        {ERROR_NOT_SUPPORTED, "Begäran stöds inte."},
        {ERROR_BAD_NETPATH, "Det går inte att hitta nätverkssökvägen."},
        {ERROR_BAD_NET_NAME, "Det går inte att hitta nätverksnamnet."},
        {ERROR_FILE_EXISTS, "Filen finns redan."},
        {ERROR_INVALID_PARAMETER, "Parametern är felaktig."},
        {ERROR_DISK_FULL, "Det finns inte tillräckligt med utrymme på disken."},
        {ERROR_INVALID_NAME, "Syntaxen för filnamnet, katalognamnet eller volymetiketten är felaktig."},
        {ERROR_DIR_NOT_EMPTY, "Katalogen är inte tom."},
        {ERROR_BAD_ARGUMENTS, "Ett eller flera argument är felaktiga."},
        {ERROR_ALREADY_EXISTS, "Det går inte att skapa en fil som redan finns."},
        {ERROR_FILENAME_EXCED_RANGE, "Filnamnet eller filnamnstillägget är för långt."},
        {ERROR_FILE_TOO_LARGE, "Filen är för stor."},
        {ERROR_MORE_DATA, "Mer data är tillgängligt."},
        {ERROR_NO_MORE_ITEMS, "Det finns inga fler data."},
        {ERROR_DIRECTORY, "Katalognamnet är ogiltigt."},
        {ERROR_CANT_RESOLVE_FILENAME, "Det går inte att matcha namnet på filen."},
    };
    // Reads the calling thread's current value, so call this right after the failure, before
    // another platform call can replace it.
    uint32_t code = GetLastError();
    for (const auto& entry : kTexts) {
        if (entry.code == code)
            return CString("\r\n\r\n") + entry.text;
    }
    CString text;
    // A code outside the table is shown by number: 1234 gives "Systemfel 1234." after the two line
    // breaks.
    text.Format("\r\n\r\nSystemfel %u.", code);
    return text;
}

void* GlobalAllocLock(size_t bytes, unsigned flags)
{
    size_t total = 0;
    void* raw = nullptr;
    // The sum is checked because a wrapped total would allocate a tiny block for a huge request;
    // on overflow raw stays null and the failure path runs. Of the flags only GMEM_ZEROINIT has an
    // effect.
    if (!__builtin_add_overflow(bytes, sizeof(MemoryHeader), &total))
        raw = (flags & GMEM_ZEROINIT) ? std::calloc(1, total) : std::malloc(total);
    if (!raw) {
        OutOfMemory();
        return nullptr;
    }
    auto* header = static_cast<MemoryHeader*>(raw);
    header->size = bytes;
    // The caller gets the address just after the header. With a 16-byte header, a request for 100
    // bytes allocates 116 and returns a pointer 16 bytes in, which must go back through
    // GlobalFreeLocked and not to free.
    return header + 1;
}

bool GlobalReAllocLock(void** p, size_t bytes, unsigned flags)
{
    size_t total = 0;
    void* raw = nullptr;
    // A null pointer is a failure here, not a request for a new block. The block may move, so
    // copies of the old pointer are invalid after success.
    if (p && *p && !__builtin_add_overflow(bytes, sizeof(MemoryHeader), &total))
        raw = std::realloc(HeaderOf(*p), total);
    if (!raw) {
        // The old block stays valid and in the caller's hands.
        OutOfMemory();
        return false;
    }
    auto* header = static_cast<MemoryHeader*>(raw);
    // header->size still holds the old size, as realloc keeps the contents, so the clearing must
    // come before the update below. Growing from 10 to 25 bytes clears 15 bytes from offset 10;
    // shrinking clears nothing.
    if ((flags & GMEM_ZEROINIT) && bytes > header->size)
        std::memset(reinterpret_cast<char*>(header + 1) + header->size, 0, bytes - header->size);
    header->size = bytes;
    *p = header + 1;
    return true;
}

bool GlobalEnsureSize(void** p, size_t needed, size_t extra, unsigned flags)
{
    if (!p || !*p) {
        OutOfMemory();
        return false;
    }
    // A block that is large enough is left untouched, so this function never shrinks one.
    if (GlobalBlockSize(*p) >= needed)
        return true;
    size_t wanted = 0;
    // The extra is added only when the block must grow, to save later moves: a block of 100 with
    // needed 120 and extra 50 becomes 170, and requests up to 170 then return at once.
    if (__builtin_add_overflow(needed, extra, &wanted)) {
        OutOfMemory();
        return false;
    }
    return GlobalReAllocLock(p, wanted, flags);
}

bool GlobalFreeLocked(void** p)
{
    // Freeing null does nothing and still returns true. The caller's pointer is set to null, so a
    // second call through the same variable is harmless.
    if (p && *p) {
        std::free(HeaderOf(*p));
        *p = nullptr;
    }
    return true;
}

size_t GlobalBlockSize(const void* p)
{
    return p ? (static_cast<const MemoryHeader*>(p) - 1)->size : 0;
}
