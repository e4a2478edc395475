/*
 * Checks and converts what is to be opened, builds an argument vector from it and starts the
 * program without waiting for its end. ShellOpenTarget and ShellComposeMail go through
 * StartDetachedProcess or StartWatchedProcess, ShellOpenProgram through StartProcessInFolder. Each
 * of these three uses a test starter if one is set and RealStart otherwise. The start functions
 * answer 0 or an errno value, which the Shell functions turn into kShellLaunchOk or an SE_ERR
 * value.
 */
#include "platform/os/ShellLaunch.h"

#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Guards both starters below. Callers copy a starter under the lock and call it after release, so
// a starter may itself set another one without a deadlock.
std::mutex g_starterMutex;
std::function<int(const std::vector<std::string>&)> g_starter;

std::function<int(const std::vector<std::string>&, const std::string&)> g_folderStarter;

// The result is the return value of posix_spawnp, which hands back the error number directly
// instead of through errno. When the start fails, no thread is made and `ended` is dropped
// uncalled.
int RealStart(const std::vector<std::string>& argv, std::function<void()> ended = nullptr,
              const std::string& workingFolder = std::string())
{
    if (argv.empty())
        return EINVAL;
    // The pointers refer to the strings in argv, which outlive the spawn call. The cast is needed
    // for the signature only; the strings are not changed.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no input of ours, and what it prints does not land on our terminal: a
    // launcher such as xdg-open reports every browser it tries and does not find.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The change of folder happens in the child alone, so our own working folder stays. It comes
    // before the program is run, so a relative argv[0] containing a slash is resolved from the new
    // folder.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return rc;
    // Reap the child when it ends, without making the caller wait for it.
    std::thread([pid, ended = std::move(ended)] {
        // Without this wait the ended child would remain as a zombie. `ended` runs on this
        // detached thread, so whatever it captures must still be alive then.
        waitpid(pid, nullptr, 0);
        if (ended)
            ended();
    }).detach();
    return 0;
}

// The absolute native path of an existing file or folder, or the SE_ERR value.
int ExistingNativePath(const char* path, std::string& native)
{
    if (!ToNativePath(path, native))
        return SE_ERR_PNF;
    // Only a missing last component counts as a missing file; every other failure is reported as a
    // path error.
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? SE_ERR_FNF : SE_ERR_PNF;
    // realpath follows links and gives a path starting with '/', so a file named "-x" cannot be
    // taken for an option. If it fails, the path from ToNativePath is kept. The buffer comes from
    // malloc and is ours to free.
    if (char* real = realpath(native.c_str(), nullptr)) {
        native = real;
        std::free(real);
    }
    return 0;
}

} // namespace

int StartDetachedProcess(const std::vector<std::string>& argv)
{
    std::function<int(const std::vector<std::string>&)> starter;
    {
        std::lock_guard lock(g_starterMutex);
        starter = g_starter;
    }
    return starter ? starter(argv) : RealStart(argv);
}

int StartWatchedProcess(const std::vector<std::string>& argv, std::function<void()> ended)
{
    std::function<int(const std::vector<std::string>&)> starter;
    {
        std::lock_guard lock(g_starterMutex);
        starter = g_starter;
    }
    if (!starter)
        return RealStart(argv, std::move(ended));
    // A test starter leaves no process to wait for, so `ended` runs on the caller's own thread,
    // before this function returns.
    const int rc = starter(argv);
    if (rc == 0 && ended)
        ended();
    return rc;
}

void SetProcessStarterForTesting(std::function<int(const std::vector<std::string>& argv)> starter)
{
    std::lock_guard lock(g_starterMutex);
    g_starter = std::move(starter);
}

int StartProcessInFolder(const std::vector<std::string>& argv, const std::string& workingFolder)
{
    std::function<int(const std::vector<std::string>&, const std::string&)> starter;
    {
        std::lock_guard lock(g_starterMutex);
        starter = g_folderStarter;
    }
    return starter ? starter(argv, workingFolder) : RealStart(argv, nullptr, workingFolder);
}

void SetFolderProcessStarterForTesting(
    std::function<int(const std::vector<std::string>& argv, const std::string& workingFolder)> starter)
{
    std::lock_guard lock(g_starterMutex);
    g_folderStarter = std::move(starter);
}

bool IsAddressText(const char* text)
{
    if (!text)
        return false;
    if ((text[0] == 'w' || text[0] == 'W') && CString(text).Left(4).CompareNoCase("www.") == 0)
        return true;
    // Counts the characters of a possible scheme; digits, '+', '-' and '.' count only after a
    // first letter. "https:" stops at i = 5 on the colon and is an address, "C:\x" stops at i = 1
    // and is a path, and "1a:" stops at i = 0.
    int i = 0;
    while (std::isalpha(static_cast<unsigned char>(text[i])) ||
           (i > 0 && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' ||
                      text[i] == '.')))
        ++i;
    // One letter and a colon is a drive, not a scheme.
    return i >= 2 && text[i] == ':';
}

namespace {

bool HasControlCharacter(const char* text)
{
    // The cast matters: with a signed char, bytes from 0x80 up would be negative and count as
    // control characters, refusing accented letters.
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F)
            return true;
    return false;
}

// The prefix must be given in lower case, as only the text is lowered. A text shorter than the
// prefix fails at its terminating zero, so nothing is read beyond it.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*text)) != *prefix)
            return false;
    return true;
}

} // namespace

bool IsApprovedLinkAddress(const char* text)
{
    if (!text || HasControlCharacter(text))
        return false;
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(text, scheme) && text[std::strlen(scheme)] != '\0')
            return true;
    return false;
}

int ShellOpenTarget(const char* target)
{
    if (!target || !*target)
        return SE_ERR_FNF;
    const char* start = target;
    // Leading blanks are skipped only to recognise an address behind them. Such a text is then
    // refused because start differs from target, instead of being tried as a path.
    while (*start == ' ' || *start == '\t')
        ++start;
    std::string arg;
    if (IsAddressText(start)) {
        const bool www = StartsWithNoCase(target, "www.");
        if (start != target || HasControlCharacter(target) ||
            !(www || IsApprovedLinkAddress(target) || StartsWithNoCase(target, "file:")))
            return SE_ERR_NOASSOC;
        arg = AnsiToUtf8(target);
        // Without a scheme, xdg-open would take the text for the name of a local file.
        if (www)
            arg = "http://" + arg;
    } else if (const int error = ExistingNativePath(target, arg)) {
        return error;
    }
    // Success means that xdg-open was started, not that it found a program for the target.
    const int rc = StartDetachedProcess({"xdg-open", arg});
    if (rc == 0)
        return kShellLaunchOk;
    return rc == ENOMEM ? SE_ERR_OOM : SE_ERR_NOASSOC;
}

// Every recipient and attachment is checked while the argument vector is built, and the start
// comes last, so a refusal leaves nothing started. Options go first and the plain "to" addresses
// follow at the end.
int ShellComposeMail(const MailHandOver& mail)
{
    std::vector<std::string> argv = {"xdg-email", "--utf8"};
    for (const CString& cc : mail.cc) {
        if (cc.IsEmpty() || cc[0] == '-')
            return SE_ERR_ACCESSDENIED;
        argv.push_back("--cc");
        argv.push_back(AnsiToUtf8(cc.view()));
    }
    for (const CString& bcc : mail.bcc) {
        if (bcc.IsEmpty() || bcc[0] == '-')
            return SE_ERR_ACCESSDENIED;
        argv.push_back("--bcc");
        argv.push_back(AnsiToUtf8(bcc.view()));
    }
    if (!mail.subject.IsEmpty()) {
        argv.push_back("--subject");
        argv.push_back(AnsiToUtf8(mail.subject.view()));
    }
    if (!mail.body.IsEmpty()) {
        argv.push_back("--body");
        argv.push_back(AnsiToUtf8(mail.body.view()));
    }
    for (const CString& file : mail.attachments) {
        std::string native;
        if (const int error = ExistingNativePath(file, native))
            return error;
        argv.push_back("--attach");
        argv.push_back(native);
    }
    for (const CString& to : mail.to) {
        // These addresses have no option name in front of them, so a leading '-' would make
        // xdg-email read one as an option.
        if (to.IsEmpty() || to[0] == '-')
            return SE_ERR_ACCESSDENIED;
        argv.push_back(AnsiToUtf8(to.view()));
    }
    const int rc = mail.ended ? StartWatchedProcess(argv, mail.ended) : StartDetachedProcess(argv);
    if (rc == 0)
        return kShellLaunchOk;
    return rc == ENOMEM ? SE_ERR_OOM : SE_ERR_NOASSOC;
}

int ShellOpenProgram(const char* program, const std::vector<CString>& parameters, const char* workingFolder)
{
    std::string native;
    if (const int rc = ExistingNativePath(program ? program : "", native))
        return rc;
    // Stays empty when no folder is given, which makes RealStart leave the working folder alone.
    // Any problem with a given folder becomes SE_ERR_PNF, even where ExistingNativePath answers
    // SE_ERR_FNF.
    std::string folder;
    if (workingFolder && *workingFolder && ExistingNativePath(workingFolder, folder) != 0)
        return SE_ERR_PNF;
    std::vector<std::string> argv{native};
    // One element per parameter: "a b" reaches the program as a single argument and needs no
    // quotes.
    for (const CString& p : parameters)
        argv.push_back(AnsiToUtf8(static_cast<const char*>(p)));
    return StartProcessInFolder(argv, folder) == 0 ? kShellLaunchOk : SE_ERR_ACCESSDENIED;
}
