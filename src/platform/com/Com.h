#pragma once

// The least of a component object model that the program's clients and in-process servers need:
// result codes, class and interface identifiers, length-prefixed UTF-16 strings, the reference-
// counted base interface, class factories and an in-process class registry.

#include "platform/text/String.h"

#include <cstdint>
#include <exception>

using HRESULT = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

// Creation contexts (any of them finds an in-process registration here).
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

struct GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    bool operator==(const GUID& other) const;
    bool operator!=(const GUID& other) const { return !(*this == other); }
};
using CLSID = GUID;
using IID = GUID;

// "{8-4-4-4-12}" hexadecimal digits (either case); false and the null identifier otherwise.
bool GuidFromString(const char* text, GUID& guid);
// Upper-case "{8-4-4-4-12}".
CString GuidToString(const GUID& guid);

extern const IID IID_IUnknown;
extern const IID IID_IClassFactory;

// ---- strings ----
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

BSTR SysAllocStringLen(const OLECHAR* text, unsigned length);
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
unsigned SysStringLen(BSTR text);
// The program's ANSI code page (cp1252), character for character, both ways exact for every
// byte 0 to 255.
BSTR AnsiToBstr(const CString& text);
CString BstrToAnsi(BSTR text);

// A BSTR owned by its holder and freed with it: the program's text handed to a call, or the
// text a call hands back through Out().
class CBstrHolder
{
public:
    CBstrHolder() = default;
    explicit CBstrHolder(const CString& text) : m_text(AnsiToBstr(text)) {}
    ~CBstrHolder() { SysFreeString(m_text); }
    CBstrHolder(const CBstrHolder&) = delete;
    CBstrHolder& operator=(const CBstrHolder&) = delete;
    operator BSTR() const { return m_text; }
    // For an out parameter: what was held is freed first.
    BSTR* Out()
    {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

// ---- interfaces ----
class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// ---- the in-process class registry ----
HRESULT CoInitialize(void* reserved);
// Registers (or replaces) a class's factory under its identifier and ProgID; the registry holds
// a reference to the factory.
HRESULT CoRegisterClassObject(const CLSID& clsid, const char* progId, IClassFactory* factory);
// The in-process registrations first, then HKEY_CLASSES_ROOT\<ProgID>\CLSID.
HRESULT CLSIDFromProgID(const char* progId, CLSID& clsid);
// The in-process registrations alone: for a ProgID that outside input names, which may choose
// among the program's own classes but never have a module loaded.
HRESULT CLSIDFromInProcessProgID(const char* progId, CLSID& clsid);
// The in-process classes first; then HKEY_CLASSES_ROOT of the registry store: the class's
// "InprocServer32" module is loaded (RTLD_NOW | RTLD_LOCAL, kept until the process ends) and
// its DllGetClassObject asked. REGDB_E_CLASSNOTREG for a class nobody registered or whose
// module cannot be loaded, CO_E_ERRORINDLL for a module without the entry point. A new object
// that answers IObjectWithSite gets the site of SetObjectSite, whoever creates it.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** object);
// The entry point every in-process server module exports.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
// The host's site: one object (null: none) handed to every new object through
// IObjectWithSite::SetSite. One reference is held.
void SetObjectSite(IUnknown* site);
IUnknown* GetObjectSite();

// In-process objects are always running: S_OK.
HRESULT OleRun(IUnknown* object);

// Test seam: the class's registration replaced (factory null: removed); ResetComRegistrations
// puts back the registrations the program made (those made before the first replacement).
void ReplaceComRegistrationForTesting(const CLSID& clsid, IClassFactory* factory);
void ResetComRegistrationsForTesting();

// "%x: %s": the code in lower-case hexadecimal and its Swedish text.
CString FormatComError(HRESULT hr);
// The text alone: the table's, "IDispatch-fel nr %d" for the interface facility's codes from
// 0x80040200, else "Okänt fel 0x%0lX".
CString ComErrorText(HRESULT hr);

// A COM error raised by a client: its code and the interface it came from.
class CComError : public std::exception
{
public:
    CComError(HRESULT hr, const IID& iid = IID()) : m_hr(hr), m_iid(iid) {}
    HRESULT Error() const { return m_hr; }
    const IID& Interface() const { return m_iid; }
    const char* what() const noexcept override { return "COM error"; }

private:
    HRESULT m_hr;
    IID m_iid;
};
