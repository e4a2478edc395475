/*
 * Finds the user's folders from environment variables and, for the named ones, from user-dirs.dirs
 * in the configuration folder. The lookups fall back step by step towards the home folder. Nothing
 * is cached: each call reads the environment again, and GetXdgUserDir the file too.
 */
#include "platform/os/XdgFolders.h"

#include "platform/text/CodePage.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <pwd.h>
#include <unistd.h>

namespace {

CString FromEnv(const char* name)
{
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return v && *v ? Utf8ToAnsi(v) : CString();
}

CString Home()
{
    CString h = FromEnv("HOME");
    if (h.IsEmpty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            h = Utf8ToAnsi(pw->pw_dir);
    }
    h.TrimRight('/');
    return h;
}

CString BaseOr(const char* var, const char* fallback)
{
    CString v = FromEnv(var);
    // XDG says relative values are to be ignored.
    if (v.IsEmpty() || v[0] != '/')
        return Home() + fallback;
    v.TrimRight('/');
    return v;
}

} // namespace

CString GetXdgDataHome() { return BaseOr("XDG_DATA_HOME", "/.local/share"); }
CString GetXdgConfigHome() { return BaseOr("XDG_CONFIG_HOME", "/.config"); }
CString GetQelmDataFolder() { return GetXdgDataHome() + "/QELM"; }
CString GetQelmConfigFolder() { return GetXdgConfigHome() + "/QELM"; }

CString GetHomeFolder() { return Home(); }

CString GetXdgUserDir(const char* name)
{
    // Lines look like: XDG_DOCUMENTS_DIR="$HOME/Dokument"
    const std::string wanted = std::string("XDG_") + (name ? name : "") + "_DIR";
    // A file that cannot be opened yields no lines, so the home folder is returned.
    std::ifstream in(AnsiToUtf8((GetXdgConfigHome() + "/user-dirs.dirs").view()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, wanted.size(), wanted) != 0 || line.size() <= wanted.size() || line[wanted.size()] != '=')
            continue;
        std::string value = line.substr(wanted.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        CString path;
        // The first usable line wins; a value that is neither absolute nor starts with $HOME is
        // passed over and the search goes on.
        if (value.compare(0, 5, "$HOME") == 0)
            path = Home() + Utf8ToAnsi(value.substr(5));
        else if (!value.empty() && value[0] == '/')
            path = Utf8ToAnsi(value);
        else
            continue;
        path.TrimRight('/');
        // A folder set to the home folder itself means "not configured".
        return path.IsEmpty() ? Home() : path;
    }
    return Home();
}
