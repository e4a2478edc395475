#include "platform/com/Com.h"

#include "platform/com/Dispatch.h"
#include "platform/os/FileSystem.h"
#include "platform/os/RegistryStore.h"
#include "platform/text/CodePage.h"

#include <dlfcn.h>
#include <map>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// ---- identifiers ----

bool GUID::operator==(const GUID& other) const
{
    return Data1 == other.Data1 && Data2 == other.Data2 && Data3 == other.Data3
        && std::memcmp(Data4, other.Data4, sizeof Data4) == 0;
}

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at text[pos]; false on anything else.
bool ReadHex(const char* text, size_t pos, int digits, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i) {
        int v = HexValue(text[pos + static_cast<size_t>(i)]);
        if (v < 0)
            return false;
        value = (value << 4) | static_cast<uint32_t>(v);
    }
    return true;
}

} // namespace

bool GuidFromString(const char* text, GUID& guid)
{
    guid = GUID();
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" is 38 characters; the length test comes first so
    // that no digit is read past the end of a shorter text.
    if (!text || std::strlen(text) != 38)
        return false;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-'
        || text[37] != '}')
        return false;
    GUID out;
    uint32_t v = 0;
    if (!ReadHex(text, 1, 8, v))
        return false;
    out.Data1 = v;
    if (!ReadHex(text, 10, 4, v))
        return false;
    out.Data2 = static_cast<uint16_t>(v);
    if (!ReadHex(text, 15, 4, v))
        return false;
    out.Data3 = static_cast<uint16_t>(v);
    static constexpr size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kBytePos[i], 2, v))
            return false;
        out.Data4[i] = static_cast<uint8_t>(v);
    }
    guid = out;
    return true;
}

CString GuidToString(const GUID& g)
{
    CString s;
    s.Format("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
             static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2],
             g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return s;
}

// ---- strings ----
//
// A string is one block: a 32-bit byte count, the UTF-16 units, a zero unit. The caller holds
// the pointer to the first unit, so the text reads as a zero-terminated string and its length
// (which may count embedded zeros) is read from just before it.

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);
// The byte count must fit the 32-bit prefix.
constexpr unsigned kMaxUnits = std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR) - 1u;

char* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - kPrefix; }

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, unsigned length)
{
    if (length > kMaxUnits)
        return nullptr;
    size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    uint32_t prefix = static_cast<uint32_t>(bytes);
    std::memcpy(block, &prefix, kPrefix);
    BSTR out = reinterpret_cast<BSTR>(block + kPrefix);
    if (text)
        std::memcpy(out, text, bytes);
    else
        std::memset(out, 0, bytes);
    out[length] = 0;
    return out;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    size_t length = std::char_traits<OLECHAR>::length(text);
    if (length > kMaxUnits)
        return nullptr;
    return SysAllocStringLen(text, static_cast<unsigned>(length));
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(BlockOf(text));
}

unsigned SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    uint32_t prefix = 0;
    std::memcpy(&prefix, BlockOf(text), kPrefix);
    return prefix / sizeof(OLECHAR);
}

BSTR AnsiToBstr(const CString& text)
{
    int length = text.GetLength();
    BSTR out = SysAllocStringLen(nullptr, static_cast<unsigned>(length));
    if (!out)
        return nullptr;
    const char* bytes = text.GetString();
    // Every cp1252 character lies in the basic plane: one unit each.
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<OLECHAR>(Cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

CString BstrToAnsi(BSTR text)
{
    unsigned length = SysStringLen(text);
    std::string out;
    out.reserve(length);
    for (unsigned i = 0; i < length; ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // A surrogate pair is one character outside cp1252: one '?', not two.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += '?';
            ++i;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += '?';
            continue;
        }
        out += UnicodeToCp1252(cp);
    }
    return CString(out);
}

// ---- the in-process class registry ----
//
// Used on the GUI thread only, so it takes no lock. It lives for the whole process and is never
// destroyed: a factory that is a static object of another library may already be gone when this
// file's statics would be torn down.

namespace {

struct Registration
{
    CLSID clsid;
    std::string progId;
    IClassFactory* factory = nullptr; // one reference held
};

using Registrations = std::vector<Registration>;

struct Registry
{
    Registrations current;
    // The registrations as they stood before the first replacement by a test; references held.
    std::optional<Registrations> program;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

void ReleaseAll(Registrations& list)
{
    // Detach first: a factory's Release may reach the registry again.
    Registrations old;
    old.swap(list);
    for (Registration& r : old)
        if (r.factory)
            r.factory->Release();
}

Registrations CopyWithReferences(const Registrations& list)
{
    Registrations copy = list;
    for (Registration& r : copy)
        if (r.factory)
            r.factory->AddRef();
    return copy;
}

bool SameProgId(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

Registration* Find(Registrations& list, const CLSID& clsid)
{
    for (Registration& r : list)
        if (r.clsid == clsid)
            return &r;
    return nullptr;
}

IUnknown*& TheSite()
{
    static IUnknown* site = nullptr;
    return site;
}

// The default value of a key below HKEY_CLASSES_ROOT.
bool ReadClassesRootDefault(const CString& subKey, CString& value)
{
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool ok = RegQueryString(key, "", value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok && !value.IsEmpty();
}

// The in-process server modules loaded so far, by path. A module stays loaded until the process
// ends: objects and factories it made may still be alive anywhere, and its static state with
// them. The map itself is never destroyed for the same reason.
std::map<std::string, void*>& LoadedModules()
{
    static auto* modules = new std::map<std::string, void*>;
    return *modules;
}

HRESULT GetServerClassFactory(const CLSID& clsid, IClassFactory** factory)
{
    *factory = nullptr;
    CString path;
    if (!ReadClassesRootDefault("CLSID\\" + GuidToString(clsid) + "\\InprocServer32", path))
        return REGDB_E_CLASSNOTREG;
    std::string file;
    if (!ToNativePath(path.GetString(), file))
        return REGDB_E_CLASSNOTREG;
    void*& handle = LoadedModules()[file];
    if (!handle)
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        LoadedModules().erase(file);
        return REGDB_E_CLASSNOTREG;
    }
    auto entry = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    if (!entry)
        return CO_E_ERRORINDLL;
    void* object = nullptr;
    HRESULT hr = entry(clsid, IID_IClassFactory, &object);
    if (FAILED(hr))
        return hr;
    if (!object)
        return CO_E_ERRORINDLL;
    *factory = static_cast<IClassFactory*>(object);
    return S_OK;
}

// The host's site for a new object that takes one.
void GiveSite(IUnknown* object)
{
    IUnknown* site = TheSite();
    if (!site || !object)
        return;
    void* withSite = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IObjectWithSite, &withSite)) && withSite) {
        static_cast<IObjectWithSite*>(withSite)->SetSite(site);
        static_cast<IObjectWithSite*>(withSite)->Release();
    }
}

} // namespace

HRESULT CoInitialize(void*)
{
    return S_OK;
}

HRESULT CoRegisterClassObject(const CLSID& clsid, const char* progId, IClassFactory* factory)
{
    if (!factory)
        return E_INVALIDARG;
    Registrations& list = TheRegistry().current;
    std::string name = progId ? progId : "";
    // A ProgID names one class: the newest registration takes it over.
    if (!name.empty())
        for (Registration& r : list)
            if (r.clsid != clsid && SameProgId(r.progId, name.c_str()))
                r.progId.clear();
    factory->AddRef();
    if (Registration* r = Find(list, clsid)) {
        IClassFactory* old = r->factory;
        r->factory = factory;
        r->progId = name;
        if (old)
            old->Release();
    } else {
        list.push_back({clsid, name, factory});
    }
    return S_OK;
}

HRESULT CLSIDFromProgID(const char* progId, CLSID& clsid)
{
    clsid = CLSID();
    if (!progId || !*progId)
        return E_INVALIDARG;
    for (const Registration& r : TheRegistry().current)
        if (SameProgId(r.progId, progId)) {
            clsid = r.clsid;
            return S_OK;
        }
    // A ProgID is one key name: a separator in it would reach another key.
    if (std::strpbrk(progId, "\\/"))
        return REGDB_E_CLASSNOTREG;
    CString text;
    if (!ReadClassesRootDefault(CString(progId) + "\\CLSID", text) || !GuidFromString(text.GetString(), clsid)) {
        clsid = CLSID();
        return REGDB_E_CLASSNOTREG;
    }
    return S_OK;
}

HRESULT CLSIDFromInProcessProgID(const char* progId, CLSID& clsid)
{
    clsid = CLSID();
    if (!progId || !*progId)
        return E_INVALIDARG;
    for (const Registration& r : TheRegistry().current)
        if (SameProgId(r.progId, progId)) {
            clsid = r.clsid;
            return S_OK;
        }
    return REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    Registration* r = Find(TheRegistry().current, clsid);
    if (r && r->factory) {
        // The factory is kept alive across the call even if the creation changes the registry.
        factory = r->factory;
        factory->AddRef();
    } else {
        HRESULT hr = GetServerClassFactory(clsid, &factory);
        if (FAILED(hr))
            return hr;
    }
    HRESULT hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    if (FAILED(hr)) {
        *object = nullptr;
        return hr;
    }
    GiveSite(static_cast<IUnknown*>(*object));
    return hr;
}

void SetObjectSite(IUnknown* site)
{
    if (site)
        site->AddRef();
    IUnknown*& current = TheSite();
    IUnknown* old = current;
    current = site;
    if (old)
        old->Release();
}

IUnknown* GetObjectSite()
{
    return TheSite();
}

HRESULT OleRun(IUnknown* object)
{
    return object ? S_OK : E_INVALIDARG;
}

void ReplaceComRegistrationForTesting(const CLSID& clsid, IClassFactory* factory)
{
    Registry& registry = TheRegistry();
    if (!registry.program)
        registry.program = CopyWithReferences(registry.current);
    Registrations& list = registry.current;
    Registration* r = Find(list, clsid);
    if (factory) {
        factory->AddRef();
        if (r) {
            IClassFactory* old = r->factory;
            r->factory = factory;
            if (old)
                old->Release();
        } else {
            list.push_back({clsid, std::string(), factory});
        }
        return;
    }
    if (!r)
        return;
    IClassFactory* old = r->factory;
    list.erase(list.begin() + (r - list.data()));
    if (old)
        old->Release();
}

void ResetComRegistrationsForTesting()
{
    Registry& registry = TheRegistry();
    if (!registry.program)
        return;
    Registrations restored = CopyWithReferences(*registry.program);
    ReleaseAll(registry.current);
    registry.current = std::move(restored);
}

// ---- error texts ----
//
// The platform has no message table for these codes, so the texts are ours. They are literals
// here because the program's string table lives in a library above this one.

CString ComErrorText(HRESULT hr)
{
    struct Entry
    {
        HRESULT hr;
        const char* text;
    };
    static constexpr Entry kTexts[] = {
        {REGDB_E_CLASSNOTREG, "Klassen är inte registrerad."},
        {E_NOINTERFACE, "Gränssnittet stöds inte."},
        {E_POINTER, "Ogiltig pekare."},
        {E_FAIL, "Ospecificerat fel."},
        {E_OUTOFMEMORY, "Slut på minne."},
        {E_INVALIDARG, "Ett eller flera argument är ogiltiga."},
        {E_ABORT, "Åtgärden avbröts."},
        {E_NOTIMPL, "Funktionen är inte implementerad."},
        {CLASS_E_NOAGGREGATION, "Klassen kan inte ingå i en sammansatt komponent."},
        {CO_E_ERRORINDLL, "Komponentens programfil är felaktig."},
        {DISP_E_MEMBERNOTFOUND, "Medlemmen hittades inte."},
        {DISP_E_TYPEMISMATCH, "Typerna stämmer inte överens."},
        {DISP_E_UNKNOWNNAME, "Okänt namn."},
        {DISP_E_BADPARAMCOUNT, "Fel antal parametrar."},
        {DISP_E_BADINDEX, "Ogiltigt index."},
        {DISP_E_NONAMEDARGS, "Namngivna argument stöds inte."},
    };
    for (const Entry& e : kTexts)
        if (e.hr == hr)
            return CString(e.text);
    uint32_t code = static_cast<uint32_t>(hr);
    CString s;
    // Failures of the interface facility from 0x200 up are the interface's own errors.
    if ((code & 0xFFFF0000u) == 0x80040000u && (code & 0xFFFFu) >= 0x200u)
        s.Format("IDispatch-fel nr %d", static_cast<int>((code & 0xFFFFu) - 0x200u));
    else
        s.Format("Okänt fel 0x%08X", static_cast<unsigned>(code));
    return s;
}

CString FormatComError(HRESULT hr)
{
    CString s;
    s.Format("%x: %s", static_cast<unsigned>(hr), ComErrorText(hr).GetString());
    return s;
}
