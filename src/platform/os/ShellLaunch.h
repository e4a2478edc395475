#pragma once

// Handing files, folders, addresses and e-mails to the desktop's own programs: xdg-open and
// xdg-email, started with an argument vector (never through a shell command line, so that no
// character of an outside name can become a command), without waiting for them.

#include "platform/text/String.h"

#include <functional>
#include <string>
#include <vector>

// The values that the open functions answer, in the convention the program tests (above 32 is
// success).
#ifndef SE_ERR_FNF
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
#endif
constexpr int kShellLaunchOk = 42;

// Starts a program (argv[0] looked up on PATH) and returns at once; 0, or the errno of the
// failed start.
int StartDetachedProcess(const std::vector<std::string>& argv);
// Test seam: receives every argument vector instead of starting it (null restores the real
// start). The answer is the start's result.
void SetProcessStarterForTesting(std::function<int(const std::vector<std::string>& argv)> starter);

// True for a text that is an address rather than a path: a scheme of two or more letters and a
// colon ("https:", "mailto:", "file:"), or "www." at the start.
bool IsAddressText(const char* text);

// True for an address that may be opened as a link: "http://", "https://" or "mailto:" (any
// case) at the very start of the text with something after it, and no control character
// anywhere in it.
bool IsApprovedLinkAddress(const char* text);

// Opens a file or folder (cp1252 path, resolved without regard to case) or an address with the
// desktop's program for it. kShellLaunchOk on success; SE_ERR_FNF for a missing file,
// SE_ERR_PNF for a missing folder on the way, SE_ERR_NOASSOC when xdg-open cannot be started.
// An address is opened only when it is an approved link address, begins with "www." or names
// a local file ("file:"); any other scheme, a control character in it, or blanks before it
// (such a text is no path either) give SE_ERR_NOASSOC without anything being started.
int ShellOpenTarget(const char* target);

// A new e-mail in the user's mail program with recipients, subject, text and attachments
// (cp1252 texts and paths). A recipient that begins with '-' is refused (it would read as an
// option); a missing attachment gives SE_ERR_FNF.
struct MailHandOver
{
    std::vector<CString> to;
    std::vector<CString> cc;
    CString subject;
    CString body;
    std::vector<CString> attachments;
    // Blind-copy recipients, and what is called (on another thread) when xdg-email has ended;
    // a testing starter counts as ended as soon as it returns.
    std::vector<CString> bcc;
    std::function<void()> ended;
};
int ShellComposeMail(const MailHandOver& mail);

// StartDetachedProcess that calls `ended` when the started program has ended (not at all when
// the start failed).
int StartWatchedProcess(const std::vector<std::string>& argv, std::function<void()> ended);

// Starts a program (argv[0] a native path or a name looked up on PATH) with the working folder
// (native; empty: the current one) and returns at once; 0, or the errno of the failed start.
int StartProcessInFolder(const std::vector<std::string>& argv, const std::string& workingFolder);
// Test seam: receives every argument vector and working folder instead of starting them (null
// restores the real start). The answer is the start's result.
void SetFolderProcessStarterForTesting(
    std::function<int(const std::vector<std::string>& argv, const std::string& workingFolder)> starter);

// The "open" start of a program file (cp1252 path) with its parameters, each one argument, and
// a working folder (cp1252; empty: the current one). Above 32 on success (kShellLaunchOk);
// SE_ERR_FNF for a missing program, SE_ERR_PNF for a missing working folder, SE_ERR_ACCESSDENIED
// when it cannot be started.
int ShellOpenProgram(const char* program, const std::vector<CString>& parameters, const char* workingFolder);
