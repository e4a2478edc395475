#include "platform/os/XdgFolders.h"

#include "platform/text/CodePage.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

CString FromEnv(const char* name)
{
    const char* v = std::getenv(name);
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
