#pragma once

// Late binding: variants, the dispatch interface, an implementation of it over a static table
// of methods (names, dispatch ids, parameter types and directions), the site interfaces, and
// the client's dispatch driver that creates an object by ProgID and invokes its methods.
//
// Only plain values cross a module boundary here: BSTRs (malloc'ed, so either side frees the
// other's), VARIANTs, interfaces queried by IID and C strings of static tables.

#include "platform/com/Com.h"

#include <cstdint>

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DISPID = int32_t;
using LCID = uint32_t;
using WORD = uint16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
// Only -1 is true; every other value, 1 included, reads as false.
constexpr bool VariantBoolIsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }
constexpr VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

enum : VARTYPE
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);

constexpr DISPID DISPID_UNKNOWN = -1;

enum : WORD
{
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
};

struct VARIANT
{
    VARTYPE vt = VT_EMPTY;
    union {
        int32_t lVal;
        int16_t iVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        class IDispatch* pdispVal;
        int32_t* plVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        struct SAFEARRAY* parray;
        void* byref;
    };
    VARIANT() : byref(nullptr) {}
};

void VariantInit(VARIANT* v);
// Frees what the variant owns (a BSTR, an interface reference; nothing of a by-reference one)
// and leaves it empty.
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

// One-dimensional arrays of VARIANT (VT_ARRAY | VT_VARIANT), as servers hand out lists. The
// array owns its elements; VariantClear of a VT_ARRAY variant destroys it, VariantCopy copies it.
struct SAFEARRAY;
// Elements lowerBound .. lowerBound + count - 1, all VT_EMPTY; null for another type.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, int32_t lowerBound, uint32_t count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
// Dimension 1 only.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, unsigned dimension, int32_t* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, unsigned dimension, int32_t* bound);
// A copy of the element (VARIANT*) into the target, which the caller clears; the element is
// copied from the source on a put. DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* index, void* target);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* index, void* source);

// Any variant as text: empty for VT_EMPTY and VT_NULL, numbers in decimal, a BSTR converted,
// VT_BOOL "1"/"0", an error code in hexadecimal, an array or interface as "?".
CString VariantToText(const VARIANT& value);

struct DISPPARAMS
{
    VARIANT* rgvarg = nullptr; // the arguments in reverse order: the last one first
    DISPID* rgdispidNamedArgs = nullptr;
    unsigned cArgs = 0;
    unsigned cNamedArgs = 0;
};

struct EXCEPINFO
{
    WORD wCode = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    HRESULT scode = S_OK;
};

extern const IID IID_IDispatch;
extern const IID IID_ITypeInfo;
extern const IID IID_IObjectWithSite;
extern const IID IID_ISupportErrorInfo;
extern const IID IID_NULL;

// ---- the static method table ----

enum : unsigned
{
    PARAMFLAG_NONE = 0,
    PARAMFLAG_FIN = 1,
    PARAMFLAG_FOUT = 2,
};

struct DispatchParam
{
    const char* name;
    VARTYPE type;       // VT_BSTR, VT_BOOL, VT_I4, or one of them | VT_BYREF
    unsigned direction; // PARAMFLAG_*
};

struct DispatchMethod
{
    const char* name;
    DISPID id;
    unsigned paramCount;
    const DispatchParam* params;
};

struct DispatchTable
{
    const char* name; // the interface's name
    IID iid;
    unsigned methodCount;
    const DispatchMethod* methods;
};

// The method of the table with that id; null when there is none.
const DispatchMethod* FindDispatchMethod(const DispatchTable& table, DISPID id);
// The method whose name equals the text without regard to case; null when there is none.
const DispatchMethod* FindDispatchMethodByName(const DispatchTable& table, const char* name);

// ---- interfaces ----

// The type information of one table: its methods, parameter by parameter.
class ITypeInfo : public IUnknown
{
public:
    virtual HRESULT GetTypeGuid(IID* iid) = 0;
    virtual unsigned GetFuncCount() = 0;
    // The index-th method of the table (E_POINTER / DISP_E_BADINDEX otherwise).
    virtual HRESULT GetFuncDesc(unsigned index, const DispatchMethod** method) = 0;
    virtual HRESULT GetIDsOfNames(OLECHAR** names, unsigned count, DISPID* ids) = 0;

protected:
    ~ITypeInfo() = default;
};

class IDispatch : public IUnknown
{
public:
    virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
    virtual HRESULT GetTypeInfo(unsigned index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, unsigned* argError) = 0;

protected:
    ~IDispatch() = default;
};

class IObjectWithSite : public IUnknown
{
public:
    virtual HRESULT SetSite(IUnknown* site) = 0;
    virtual HRESULT GetSite(const IID& iid, void** site) = 0;

protected:
    ~IObjectWithSite() = default;
};

class ISupportErrorInfo : public IUnknown
{
public:
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// ---- calling a method of a table ----

// The arguments of one call in the table's order, checked against the method's parameters.
class CDispatchArgs
{
public:
    CDispatchArgs(const DispatchMethod& method, DISPPARAMS& params) : m_method(method), m_params(params) {}
    unsigned Count() const { return m_params.cArgs; }
    // Argument i (0 = the first parameter).
    VARIANT& At(unsigned i) const { return m_params.rgvarg[m_params.cArgs - 1 - i]; }
    BSTR InBstr(unsigned i) const;
    bool InBool(unsigned i) const;
    int32_t InLong(unsigned i) const;
    BSTR* OutBstr(unsigned i) const;

private:
    const DispatchMethod& m_method;
    DISPPARAMS& m_params;
};

// Invoke's checks for a table: the method flag, no named arguments, the count and the type of
// every argument (DISP_E_MEMBERNOTFOUND, DISP_E_NONAMEDARGS, DISP_E_BADPARAMCOUNT,
// DISP_E_TYPEMISMATCH with argError the argument's position as the caller passed it).
HRESULT CheckDispatchCall(const DispatchTable& table, DISPID id, WORD flags, DISPPARAMS* params, unsigned* argError,
                          const DispatchMethod** method);
HRESULT DispatchGetIDsOfNames(const DispatchTable& table, OLECHAR** names, unsigned count, DISPID* ids);
// A new type information object over the table (one reference).
HRESULT CreateTableTypeInfo(const DispatchTable& table, ITypeInfo** info);

// An object's dispatch interface over a static table: GetIDsOfNames (names without regard to
// case), GetTypeInfoCount (1), GetTypeInfo (index 0) and Invoke, which checks the call and hands
// it to CallMethod. The derived class gives the reference counting and QueryInterface.
class CTableDispatch : public IDispatch
{
public:
    explicit CTableDispatch(const DispatchTable& table) : m_table(table) {}
    HRESULT GetTypeInfoCount(unsigned* count) override;
    HRESULT GetTypeInfo(unsigned index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, unsigned* argError) override;
    const DispatchTable& Table() const { return m_table; }

protected:
    ~CTableDispatch() = default;
    // One checked call; the result variant may be null.
    virtual HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) = 0;

private:
    const DispatchTable& m_table;
};

// ---- the client's dispatch driver ----

// Parameter type codes of InvokeHelper's list (one byte each, a zero-terminated text).
#define VTS_BSTR "\x08"  // const char* in the program's ANSI text
#define VTS_BOOL "\x0B"  // int (a bool promoted)
#define VTS_I4 "\x03"    // int32_t
#define VTS_PBSTR "\x48" // BSTR*: in, and out when the callee replaces it
#define VTS_PBOOL "\x4B" // VARIANT_BOOL*
#define VTS_PI4 "\x43"   // int32_t*

// Binds one object through its dispatch interface. Failures are answered, never thrown: every
// call returns the HRESULT and leaves its text ("%x: %s", or the exception's own description)
// in LastErrorText.
class COleDispatchDriver
{
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(IDispatch* dispatch, bool autoRelease = true);
    ~COleDispatchDriver();
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // Creates the object of the ProgID (in-process classes first, then the registry's
    // in-process servers) and binds its dispatch interface.
    HRESULT CreateDispatch(const char* progId);
    HRESULT CreateDispatch(const CLSID& clsid);
    void AttachDispatch(IDispatch* dispatch, bool autoRelease = true);
    IDispatch* DetachDispatch();
    void ReleaseDispatch();
    IDispatch* GetDispatch() const { return m_dispatch; }

    // Calls the member: flags DISPATCH_METHOD (or a property flag), the result's type (VT_EMPTY:
    // none; VT_BSTR: a CString*; VT_BOOL: a bool*; VT_I4: an int32_t*) and the arguments as
    // the parameter list describes them.
    HRESULT InvokeHelper(DISPID id, WORD flags, VARTYPE resultType, void* result, const char* paramTypes, ...);
    // The id of a member's name (DISP_E_UNKNOWNNAME when it has none).
    HRESULT GetIDOfName(const char* name, DISPID& id);

    const CString& LastErrorText() const { return m_lastError; }

protected:
    IDispatch* m_dispatch = nullptr;
    bool m_autoRelease = true;
    CString m_lastError;

private:
    HRESULT Fail(HRESULT hr);
};
