/*
 * Opens files and web addresses through the desktop's opener or starts an executable directly, and
 * looks up registered programs in the registry. Both opening calls end in ShellOpenTarget, except
 * that an executable given parameters is checked, its parameters split, and the result started as
 * an argument list. The lookups go through RegReadString or RegOpenKeyEx and report a missing
 * entry as an empty or false result. Apart from the remembered answer about ".htm", no state is
 * kept between calls.
 */
#include "system/Shell.h"

#include "platform/os/FileSystem.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/ShellLaunch.h"
#include "platform/text/CodePage.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Registry.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Splits a parameter text at blanks; double quotes keep blanks together and are dropped.
std::vector<std::string> SplitParameters(const char* text)
{
    std::vector<std::string> args;
    std::string current;
    // any remembers that a quote was seen, so an empty pair still yields an argument: a "" "b c"
    // gives three, the second one empty. A quote left open runs to the end of the text.
    bool quoted = false, any = false;
    for (const char* p = text; p && *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any || !current.empty())
                args.push_back(AnsiToUtf8(current));
            current.clear();
            any = false;
        } else {
            current += *p;
        }
    }
    if (any || !current.empty())
        args.push_back(AnsiToUtf8(current));
    return args;
}

// The absolute path of an executable file: a name without a folder would otherwise be looked
// up on PATH when started, and another program than the one checked here would run.
bool IsExecutableFile(const char* path, std::string& native)
{
    struct stat st;
    // The test for a regular file is needed because folders usually pass X_OK as well. native may
    // already be filled when the answer is false.
    if (!ToNativePath(path, native) || stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        access(native.c_str(), X_OK) != 0)
        return false;
    if (native[0] != '/') {
        // Links stay as they are: a program may behave by the name it was started under.
        char* cwd = getcwd(nullptr, 0);
        // getcwd allocated this buffer because it was given null, hence the free below.
        if (!cwd)
            return false;
        native = std::string(cwd) + "/" + native;
        std::free(cwd);
    }
    return true;
}

bool OpenerInstalled()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t pos = 0;
    while (pos <= dirs.size()) {
        size_t end = dirs.find(':', pos);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(pos, end - pos) + "/xdg-open";
        // An empty PATH entry is skipped; it would otherwise test "/xdg-open" in the root folder.
        if (end > pos && access(candidate.c_str(), X_OK) == 0)
            return true;
        pos = end + 1;
    }
    return false;
}

// %NAME% replaced by the environment variable's value; unknown names stay as written.
CString ExpandEnvironment(const CString& text)
{
    CString out;
    int i = 0;
    while (i < text.GetLength()) {
        const int close = text[i] == '%' ? text.Find('%', i + 1) : -1;
        // A lone '%' and the pair "%%" name nothing and are copied. After an unknown name only its
        // first '%' is copied, so its closing '%' can still open the next name. Inserted values
        // are not expanded again.
        if (close > i + 1) {
            const CString name = text.Mid(i + 1, close - i - 1);
            if (const char* value = std::getenv(name)) {
                out += Utf8ToAnsi(value);
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace

bool ShellOpen(const char* fileOrUrl)
{
    const int result = ShellOpenTarget(fileOrUrl);
    // Other failures show no message here and are told only by the return value.
    if (result == SE_ERR_ACCESSDENIED)
        AfxMessageBox("Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att "
                      "den är vald som standardwebbläsare.",
                      MB_OK);
    return result > 32;
}

intptr_t ShellExecuteOpen(void*, const char* file, const char* parameters, const char*, int)
{
    // Read as the program always has; both forms open the same way here.
    if (CAppSupport* app = GetAppSupport())
        app->GetProfileInt(app->profileSection, "SafeShellExecute", 0);
    std::string native;
    if (parameters && *parameters && file && IsExecutableFile(file, native)) {
        std::vector<std::string> argv = {native};
        for (std::string& a : SplitParameters(parameters))
            argv.push_back(std::move(a));
        // Any failure to start becomes SE_ERR_NOASSOC, which is 31 and so below the success limit
        // of 32.
        return StartDetachedProcess(argv) == 0 ? kShellLaunchOk : SE_ERR_NOASSOC;
    }
    return ShellOpenTarget(file);
}

CString GetRegisteredAppPath(const char* exeName)
{
    if (!exeName || !*exeName)
        return CString();
    CString subKey;
    subKey.Format("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s", exeName);
    const CString folder = RegReadString(HKEY_LOCAL_MACHINE, subKey, "Path");
    if (folder.IsEmpty())
        return CString();
    // Nothing checks here that the program exists at this path.
    return CombinePath(folder, exeName);
}

bool IsHtmRegistered()
{
    // An opener installed while the program runs is noticed only after a restart.
    static const bool registered = [] {
        HKEY key = 0;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return true;
        }
        return OpenerInstalled();
    }();
    return registered;
}

bool GetAssociatedCommand(const char* extension, char* out, uint32_t outSize, bool cutAtExe, const char* exeSuffix,
                          bool stripQuotes)
{
    // Emptied first, so that every later false return leaves an empty text.
    if (out && outSize)
        out[0] = '\0';
    if (!extension || !*extension || !out || outSize == 0)
        return false;
    CString key(extension);
    if (key[0] != '.')
        key = "." + key;
    const CString docClass = RegReadString(HKEY_CLASSES_ROOT, key, nullptr);
    if (docClass.IsEmpty())
        return false;
    CString command = RegReadString(HKEY_CLASSES_ROOT, docClass + "\\shell\\open\\command", nullptr);
    if (command.IsEmpty())
        return false;
    // From here on the text fits out with its terminator. An expansion that would be too long is
    // dropped, and the later steps only shorten.
    command = command.Left(static_cast<int>(outSize) - 1);
    const CString expanded = ExpandEnvironment(command);
    if (expanded.GetLength() < static_cast<int>(outSize))
        command = expanded;
    // Parameters and switches begin a word; a "-" or "/" inside a path is part of the program,
    // and so is the "/" that begins the quoted program path itself.
    auto startsWord = [&](int at) {
        return at > 0 && (command[at - 1] == ' ' || (command[at - 1] == '"' && at >= 2 && command[at - 2] == ' '));
    };
    // Each pass works on what the last one left, so the earliest such word decides.
    // "/opt/my-app/app" -x "%1" loses "%1" first, then -x; the hyphen in my-app follows no blank
    // and stays.
    for (const char c : {'%', '-', '/'}) {
        int at = command.Find(c);
        while (at >= 0 && !startsWord(at))
            at = command.Find(c, at + 1);
        if (at < 0)
            continue;
        const int blank = command.Left(at).ReverseFind(' ');
        command = blank >= 0 ? command.Left(blank) : CString();
    }
    if (cutAtExe) {
        const char* suffix = exeSuffix ? exeSuffix : ".EXE";
        const int at = command.Find(suffix);
        if (at < 0)
            return false;
        const int after = at + static_cast<int>(std::strlen(suffix));
        // The closing quote is kept so that the stripping below finds its pair.
        if (command[after] == '"')
            command = command.Left(after + 1);
    }
    if (stripQuotes && command[0] == '"') {
        // Without a closing quote only the leading one is dropped; with one, whatever follows it
        // goes too.
        const int close = command.Find('"', 1);
        command = close > 0 ? command.Mid(1, close - 1) : command.Mid(1);
    }
    std::memcpy(out, command.GetString(), static_cast<size_t>(command.GetLength()) + 1);
    return true;
}
