/*
 * Parses accelerator text into tables, stores them by id and turns matching key presses into
 * commands. Loading or registering a table first makes EmbeddedLoaded read the embedded texts,
 * which happens once per run. LoadAccelerators hands out the address of a stored table as an
 * HACCEL, and GetAcceleratorTable casts it back for TranslateAccelerator. The parser and the
 * matcher share the fVirt bits, so a key matches only when its modifiers are equal to those
 * written in the text.
 */
#include "platform/gui/Accelerator.h"

#include "platform/gui/EmbeddedResources.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct NamedKey
{
    const char* name;
    WORD key;
};

// UTF-8 names, as the resource text writes them.
const NamedKey kKeys[] = {
    {"Del", VK_DELETE}, {"Ins", VK_INSERT}, {"Home", VK_HOME}, {"End", VK_END}, {"PgUp", VK_PRIOR},
    {"PgDn", VK_NEXT}, {"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Backspace", VK_BACK}, {"Esc", VK_ESCAPE},
    {"\xC3\x85", 221}, {"\xC3\x84", 222}, {"\xC3\x96", 192},
};

// The static lives in a function so that it exists at the first call, even one made during static
// initialization. Each table has its own allocation, so its address, which serves as the handle,
// stays put while others are added.
std::map<UINT, std::unique_ptr<AcceleratorTable>>& Tables()
{
    static std::map<UINT, std::unique_ptr<AcceleratorTable>> tables;
    return tables;
}

bool EmbeddedLoaded()
{
    // The initializer runs once, at the first call; later calls cost only a check. The result is
    // always true, and callers want just the side effect.
    static bool loaded = [] {
        int count = 0;
        const EmbeddedResource* table = GetEmbeddedResources(&count);
        for (int i = 0; i < count; ++i)
        {
            if (std::strcmp(table[i].kind, "accel") != 0)
                continue;
            std::vector<AcceleratorTable> tables;
            CString error;
            // A text that fails to parse adds no table, because the parser fills its output only
            // on success. Of several embedded tables with one id, the first read stays.
            if (ParseAcceleratorTables(std::string_view(reinterpret_cast<const char*>(table[i].data), table[i].size),
                                       tables, error))
                for (const AcceleratorTable& t : tables)
                    if (!Tables().count(t.id))
                        Tables()[t.id] = std::make_unique<AcceleratorTable>(t);
        }
        return true;
    }();
    return loaded;
}

} // namespace

// Works on a local record and copies it to accel only on success. "Ctrl+Shift+P" gives fVirt 0x01
// | 0x08 | 0x04 = 0x0D and key 0x50. Names are case-sensitive. The copy also resets cmd to 0, so
// the caller must set the command afterwards.
bool ParseAcceleratorKey(std::string_view text, ACCEL& accel)
{
    ACCEL a;
    a.fVirt = FVIRTKEY;
    for (;;)
    {
        size_t plus = text.find('+');
        // A lone "+" at the end would be the key itself; no table here uses it.
        if (plus == std::string_view::npos || plus == 0)
            break;
        std::string_view mod = text.substr(0, plus);
        if (mod == "Ctrl")
            a.fVirt |= FCONTROL;
        else if (mod == "Shift")
            a.fVirt |= FSHIFT;
        else if (mod == "Alt")
            a.fVirt |= FALT;
        else
            return false;
        // "Ctrl+" leaves an empty text here, which none of the key forms below accepts.
        text.remove_prefix(plus + 1);
    }
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes. A lower-case
    // letter must not pass: 'a' is 0x61, the code of a numeric keypad key.
    if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9')))
        a.key = static_cast<WORD>(text[0]);
    else if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F' && text[1] >= '1' && text[1] <= '9')
    {
        // The condition above guarantees a leading digit, so stoi cannot throw. It stops at the
        // first non-digit, which is why the third character is tested as well: "F1x" would
        // otherwise read as F1. "F12" becomes VK_F1 + 11.
        int n = std::stoi(std::string(text.substr(1)));
        if (n < 1 || n > 12 || (text.size() == 3 && (text[2] < '0' || text[2] > '9')))
            return false;
        a.key = static_cast<WORD>(VK_F1 + static_cast<UINT>(n - 1));
    }
    else
    {
        for (const NamedKey& k : kKeys)
            if (text == k.name)
                a.key = k.key;
        // No virtual key has the code 0, so it marks a name that was not found.
        if (a.key == 0)
            return false;
    }
    accel = a;
    return true;
}

// Reads one statement a line into a local list and moves it to out at the very end, so an error
// halfway leaves the caller's tables as they were.
bool ParseAcceleratorTables(std::string_view source, std::vector<AcceleratorTable>& out, CString& error)
{
    std::vector<AcceleratorTable> result;
    bool open = false;
    int lineNo = 0;
    int entries = 0;
    size_t pos = 0;
    while (pos < source.size())
    {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        // When the last line has no newline, this steps past the end of the source and ends the
        // loop.
        pos = end + 1;
        ++lineNo;
        // Removing '\r' as well makes CRLF text read like LF text.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        // '#' counts only as the first visible character. After a statement it becomes part of the
        // number, and the line is refused.
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line.remove_prefix(first);
        size_t blank = line.find_first_of(" \t");
        std::string_view word = line.substr(0, blank);
        std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        size_t restStart = rest.find_first_not_of(" \t");
        rest = restStart == std::string_view::npos ? std::string_view() : rest.substr(restStart);
        // Accepts one to five digits up to 65535, because ids and commands must fit 16 bits. The
        // length limit also keeps n far from overflow: 57670 passes, 70000 does not.
        auto number = [](std::string_view t, UINT& v) {
            if (t.empty() || t.size() > 5)
                return false;
            unsigned long n = 0;
            for (char c : t)
            {
                if (c < '0' || c > '9')
                    return false;
                n = n * 10 + static_cast<unsigned long>(c - '0');
            }
            if (n > 0xFFFF)
                return false;
            v = static_cast<UINT>(n);
            return true;
        };
        auto fail = [&](const char* what) {
            error.Format("line %d: %s", lineNo, what);
            return false;
        };
        if (word == "ACCELERATORS")
        {
            UINT id = 0;
            if (open)
                return fail("ACCELERATORS inside a table");
            if (!number(rest, id))
                return fail("ACCELERATORS needs a number");
            result.push_back(AcceleratorTable{id, {}});
            open = true;
        }
        else if (word == "END")
        {
            if (!open)
                return fail("END outside a table");
            open = false;
        }
        else
        {
            if (!open)
                return fail("key outside a table");
            ACCEL a;
            UINT cmd = 0;
            if (!ParseAcceleratorKey(word, a))
                return fail("unknown key");
            if (!number(rest, cmd))
                return fail("a key needs a command number");
            // Counts the keys of all tables in the text together, so the 1001st key fails even if
            // it opens a new table.
            if (++entries > kMaxAcceleratorEntries)
                return fail("too many keys");
            a.cmd = static_cast<WORD>(cmd);
            // A repeated key is kept, but TranslateAccelerator stops at the first match, so the
            // earlier line wins.
            result.back().entries.push_back(a);
        }
    }
    if (open)
    {
        error = "table without END";
        return false;
    }
    out = std::move(result);
    return true;
}

void RegisterAcceleratorTable(const AcceleratorTable& table)
{
    EmbeddedLoaded();
    Tables()[table.id] = std::make_unique<AcceleratorTable>(table);
}

HACCEL LoadAccelerators(void*, const char* nameOrId)
{
    // The id travels in the pointer value itself, so a real string must be turned away before the
    // cast below.
    if (!IsIntResource(nameOrId))
        return nullptr;
    EmbeddedLoaded();
    auto it = Tables().find(static_cast<UINT>(reinterpret_cast<uintptr_t>(nameOrId)));
    return it == Tables().end() ? nullptr : reinterpret_cast<HACCEL>(it->second.get());
}

// A null handle stays null, which TranslateAccelerator relies on for its check.
const AcceleratorTable* GetAcceleratorTable(HACCEL accel)
{
    return reinterpret_cast<const AcceleratorTable*>(accel);
}

// Returns 0 when nothing matched, and the caller then goes on with the message as usual.
int TranslateAccelerator(HWND window, HACCEL accel, MSG* msg)
{
    const AcceleratorTable* table = GetAcceleratorTable(accel);
    if (!table || !msg || !::IsWindow(window) || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    // Built from the same bits as fVirt and compared for equality, so an extra modifier prevents a
    // match: Shift+F1 gives 0x05 and misses an entry for F1, which is 0x01.
    unsigned char mods = FVIRTKEY;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= FCONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= FSHIFT;
    if (GetKeyState(VK_MENU) < 0 || msg->message == WM_SYSKEYDOWN)
        mods |= FALT;
    for (const ACCEL& a : table->entries)
        if (a.key == static_cast<WORD>(msg->wParam) && a.fVirt == mods)
        {
            ::SendMessage(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
            return 1;
        }
    return 0;
}
