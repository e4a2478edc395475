/*
 * Turns a mail request into a compose window opened through xdg-email. Both send functions build a
 * message and pass it to CallMapiSendMail, which refuses while an earlier hand-over runs, looks
 * for the program on PATH and calls ShellComposeMail. One process-wide context holds two busy
 * flags: one covers the call itself, the other stays set until the ended callback clears it, so
 * success means only that the launch worked.
 */
#include "system/Mail.h"

#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"
#include "system/Backup.h"
#include "system/Path.h"
#include "values/StrUtil.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CMailContext
{
    bool inProgress = false;
    // Shared with the thread that waits for xdg-email, which may outlive a reset.
    std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(false);
};

CMailContext& Context()
{
    static CMailContext context;
    return context;
}

// Clears the in-progress flag on every way out.
class CInProgress
{
public:
    CInProgress() { Context().inProgress = true; }
    ~CInProgress() { Context().inProgress = false; }
    CInProgress(const CInProgress&) = delete;
    CInProgress& operator=(const CInProgress&) = delete;
};

// One more than the number of separators: "a,,b" gives 3 and an empty string gives 1, so the
// callers test for empty first.
int CountFields(const CString& field, char separator)
{
    int count = 1;
    for (int i = 0; i < field.GetLength(); ++i)
        count += field[i] == separator;
    return count;
}

// The fields of a list, empty entries left out.
void AddEntries(const CString& field, char separator, int recipientClass, std::vector<CMapiRecipient>& out)
{
    if (field.IsEmpty())
        return;
    const int count = CountFields(field, separator);
    for (int i = 0; i < count; ++i) {
        CString entry = GetField(field, i, separator);
        if (entry.IsEmpty())
            continue;
        CMapiRecipient recipient;
        recipient.recipientClass = recipientClass;
        // The address stays empty, which makes CallMapiSendMail use the name as the address.
        recipient.name = entry;
        out.push_back(recipient);
    }
}

// Keeps the current folder and the active window across the hand-over.
class CMailCallScope
{
public:
    CMailCallScope() : m_folder(GetCurrentFolder()), m_active(GetActiveWindow()) {}
    ~CMailCallScope()
    {
        if (m_active)
            if (CWnd* window = CWnd::FromHandle(m_active))
                window->SetForegroundWindow();
        if (!m_folder.IsEmpty())
            SetCurrentDirectory(m_folder);
    }
    CMailCallScope(const CMailCallScope&) = delete;
    CMailCallScope& operator=(const CMailCallScope&) = delete;

private:
    CString m_folder;
    HWND m_active;
};

} // namespace

bool IsMapiAvailable()
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    const std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        // No colon follows the last folder. Ending it at the list's end also moves start past the
        // size, which stops the loop. "/usr/bin::/bin" gives two candidates, as the empty entry is
        // skipped.
        if (end == std::string::npos)
            end = list.size();
        const std::string folder = list.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/xdg-email";
            struct stat st {};
            // The regular-file test is needed because X_OK also succeeds on a folder that may be
            // searched.
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return true;
        }
        start = end + 1;
    }
    return false;
}

int CallMapiSendMail(const CMapiMessage& message)
{
    CMailContext& context = Context();
    // Tested before the guard exists: its destructor clears inProgress whatever the value was
    // before, so a refused nested call must not own one.
    if (context.inProgress || context.running->load())
        return MAPI_RESULT_BUSY;
    CInProgress guard;
    if (!IsMapiAvailable())
        return MAPI_RESULT_FAILURE;

    MailHandOver mail;
    for (const CMapiRecipient& recipient : message.recipients) {
        // xdg-email takes plain addresses: "SMTP:" is the form of the address field only.
        CString address = recipient.address.IsEmpty() ? recipient.name : recipient.address;
        if (address.Left(5).CompareNoCase("SMTP:") == 0)
            address = address.Mid(5);
        auto& list = recipient.recipientClass == MAPI_CC ? mail.cc : recipient.recipientClass == MAPI_BCC ? mail.bcc : mail.to;
        list.push_back(address);
    }
    mail.subject = message.subject;
    mail.body = message.text;
    mail.attachments = message.files;
    // The callback holds its own reference, so it can still write to this flag after
    // ResetMailContext has put a new one in the context.
    std::shared_ptr<std::atomic<bool>> running = context.running;
    // Set before the launch, because the callback may run before ShellComposeMail returns; setting
    // it afterwards could leave it true for good.
    running->store(true);
    mail.ended = [running] { running->store(false); };
    if (ShellComposeMail(mail) != kShellLaunchOk) {
        running->store(false);
        return MAPI_RESULT_FAILURE;
    }
    return MAPI_RESULT_SUCCESS;
}

int SendMapiMail(const CString& request)
{
    CMapiMessage message;
    AddEntries(GetField(request, 0, '\x01'), ',', MAPI_TO, message.recipients);
    AddEntries(GetField(request, 1, '\x01'), ',', MAPI_CC, message.recipients);
    AddEntries(GetField(request, 2, '\x01'), ',', MAPI_BCC, message.recipients);
    message.subject = GetField(request, 3, '\x01');
    message.text = GetField(request, 4, '\x01');
    const CString files = GetField(request, 5, '\x01');
    if (!files.IsEmpty()) {
        const int count = CountFields(files, '\x02');
        for (int i = 0; i < count; ++i) {
            const CString path = GetField(files, i, '\x02');
            // A path that does not exist is dropped without notice and the message goes out
            // without it.
            if (!path.IsEmpty() && FileExists(path))
                message.files.push_back(path);
        }
    }
    // Lives until the result is known, so folder and window are restored after a failure or a busy
    // answer too.
    CMailCallScope scope;
    return CallMapiSendMail(message);
}

int SendMapiMailTo(const CString& address, const CString& text)
{
    CMapiMessage message;
    CMapiRecipient recipient;
    recipient.name = address;
    recipient.address = "SMTP:" + address;
    message.recipients.push_back(recipient);
    message.text = text;
    CMailCallScope scope;
    return CallMapiSendMail(message);
}

void RegisterBackupMailSender()
{
    SetBackupMailSender([](const CString& request) { return SendMapiMail(request); });
}

void ResetMailContext()
{
    Context().inProgress = false;
    // A new flag instead of clearing the old one: a callback still waiting then writes to the old
    // flag and cannot mark a later hand-over as ended.
    Context().running = std::make_shared<std::atomic<bool>>(false);
}
