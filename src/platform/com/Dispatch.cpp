/*
 * Carries late-bound calls from a client to an object whose methods are described by a static
 * table. On the client side, InvokeHelper turns C varargs into variants, reverses them and calls
 * Invoke; on the server side, CTableDispatch checks them against the table and passes them on
 * through CDispatchArgs, which undoes the reversal. The variant and array functions beneath both
 * sides decide who frees what: copies are deep for strings and arrays and counted for interfaces.
 * The tables are held by reference throughout, so they must outlive the objects built on them.
 */
#include "platform/com/Dispatch.h"

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <vector>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IObjectWithSite = {0xFC4801A3, 0x2BA9, 0x11CF, {0xA2, 0x29, 0x00, 0xAA, 0x00, 0x3D, 0x73, 0x52}};
const IID IID_ISupportErrorInfo = {0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
// The value GetIDsOfNames and Invoke expect in their riid argument; the table implementation
// refuses another one with DISP_E_UNKNOWNINTERFACE.
const IID IID_NULL = {};

// ---- variants ----

void VariantInit(VARIANT* v)
{
    // Overwrites without freeing, so it is meant for a variant that owns nothing yet; use
    // VariantClear for one in use.
    if (!v)
        return;
    v->vt = VT_EMPTY;
    // A pointer is at least as wide as the other union members, so nulling this one resets them
    // too.
    v->byref = nullptr;
}

// The header only declares this type, so callers reach the elements through the SafeArray
// functions. Element k of the vector has the index lowerBound + k.
struct SAFEARRAY
{
    int32_t lowerBound = 0;
    std::vector<VARIANT> elements;
};

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if (v->vt == (VT_ARRAY | VT_VARIANT)) {
        // A null parray is fine here, because SafeArrayDestroy accepts it. Nested arrays are freed
        // by recursion, since destroying an array clears its elements.
        SafeArrayDestroy(v->parray);
    } else if (!(v->vt & VT_BYREF)) {
        switch (v->vt) {
        case VT_BSTR:
            SysFreeString(v->bstrVal);
            break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (v->punkVal)
                v->punkVal->Release();
            break;
        default:
            break;
        }
    }
    // Emptying the variant afterwards makes a second VariantClear harmless: the pointer just freed
    // is no longer there.
    VariantInit(v);
    return S_OK;
}

// Builds the complete copy in a local first and only then clears the target. The source may
// therefore be an element of an array the target owns, and a failed string allocation leaves the
// target as it was.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_INVALIDARG;
    // Without this, clearing the target would free the very value being copied.
    if (target == source)
        return S_OK;
    // A bitwise copy is enough for plain values and for by-reference variants, which go on
    // pointing at the same storage. The branches below replace or count what must not be shared.
    VARIANT copy = *source;
    if (source->vt == (VT_ARRAY | VT_VARIANT)) {
        if (source->parray) {
            copy.parray = SafeArrayCreateVector(VT_VARIANT, source->parray->lowerBound,
                                                static_cast<uint32_t>(source->parray->elements.size()));
            for (size_t i = 0; i < source->parray->elements.size(); ++i)
                VariantCopy(&copy.parray->elements[i], &source->parray->elements[i]);
        }
    } else if (!(source->vt & VT_BYREF)) {
        if (source->vt == VT_BSTR && source->bstrVal) {
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
            // The pointer itself is already in the copy; this adds the reference that the copy
            // will release. It comes before the target is cleared, so an object held by both never
            // drops to zero in between.
            source->punkVal->AddRef();
        }
    }
    VariantClear(target);
    *target = copy;
    return S_OK;
}

// The caller owns the result and frees it with SafeArrayDestroy or by clearing a variant that
// holds it. A count of 0 gives a valid empty array, not null.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, int32_t lowerBound, uint32_t count)
{
    if (type != VT_VARIANT)
        return nullptr;
    auto* array = new SAFEARRAY;
    array->lowerBound = lowerBound;
    array->elements.resize(count);
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    for (VARIANT& element : array->elements)
        VariantClear(&element);
    delete array;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, unsigned dimension, int32_t* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = array->lowerBound;
    return S_OK;
}

// The bound is inclusive: lower bound 1 with 3 elements gives 3. An empty array gives lowerBound -
// 1, for example -1 for lower bound 0, so a loop from lower to upper bound runs zero times.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, unsigned dimension, int32_t* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = static_cast<int32_t>(array->lowerBound + static_cast<int64_t>(array->elements.size()) - 1);
    return S_OK;
}

namespace {

VARIANT* ElementAt(SAFEARRAY* array, const int32_t* index)
{
    if (!array || !index)
        return nullptr;
    // Computed in 64 bits because the difference can exceed 32, as with index 2147483647 and lower
    // bound -1. With lower bound 1, index 3 becomes offset 2.
    const int64_t at = static_cast<int64_t>(*index) - array->lowerBound;
    if (at < 0 || at >= static_cast<int64_t>(array->elements.size()))
        return nullptr;
    return &array->elements[static_cast<size_t>(at)];
}

} // namespace

HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* index, void* target)
{
    VARIANT* element = ElementAt(array, index);
    if (!element)
        return DISP_E_BADINDEX;
    auto* out = static_cast<VARIANT*>(target);
    // VariantCopy clears its target, and the caller's variant may be uninitialised, so it is
    // emptied first. Whatever it held before is not freed.
    VariantInit(out);
    return VariantCopy(out, element);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* index, void* source)
{
    VARIANT* element = ElementAt(array, index);
    if (!element)
        return DISP_E_BADINDEX;
    // The old element is freed by the copy. The caller keeps its own source and still has to clear
    // it.
    return VariantCopy(element, static_cast<const VARIANT*>(source));
}

CString VariantToText(const VARIANT& value)
{
    CString text;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
        text.Format("%d", value.iVal);
        break;
    case VT_I4:
        text.Format("%d", value.lVal);
        break;
    case VT_BOOL:
        // Goes by the variant rule that only -1 is true, so a raw 1 reads as "0".
        text = VariantBoolIsTrue(value.boolVal) ? "1" : "0";
        break;
    case VT_ERROR:
        text.Format("%x", static_cast<unsigned>(value.scode));
        break;
    case VT_BSTR:
        text = BstrToAnsi(value.bstrVal);
        break;
    default:
        text = "?";
        break;
    }
    return text;
}

// ---- the table ----

namespace {

// Folds only A to Z, independent of the locale; bytes above 127 must match exactly. The names are
// equal when both end at the same position.
bool SameNameNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

// The variant type an argument of the parameter must carry.
bool ArgumentFits(const DispatchParam& param, const VARIANT& arg)
{
    if (param.type == VT_VARIANT)
        return true;
    if (arg.vt != param.type)
        return false;
    // A by-reference argument needs somewhere to point.
    return !(param.type & VT_BYREF) || arg.byref != nullptr;
}

} // namespace

// Linear search; if an id occurs twice in the table, the first entry wins. The result points into
// the table and is not owned by the caller.
const DispatchMethod* FindDispatchMethod(const DispatchTable& table, DISPID id)
{
    for (unsigned i = 0; i < table.methodCount; ++i)
        if (table.methods[i].id == id)
            return &table.methods[i];
    return nullptr;
}

const DispatchMethod* FindDispatchMethodByName(const DispatchTable& table, const char* name)
{
    if (!name)
        return nullptr;
    for (unsigned i = 0; i < table.methodCount; ++i)
        if (SameNameNoCase(table.methods[i].name, name))
            return &table.methods[i];
    return nullptr;
}

// The checks run in a fixed order, and the first failure decides the code. The method is handed
// out only when all of them pass, so callers may then read the arguments without testing types
// again.
HRESULT CheckDispatchCall(const DispatchTable& table, DISPID id, WORD flags, DISPPARAMS* params, unsigned* argError,
                          const DispatchMethod** method)
{
    if (method)
        *method = nullptr;
    const DispatchMethod* m = FindDispatchMethod(table, id);
    // Only the method bit has to be present; property flags alone find no member, while extra bits
    // beside it do no harm.
    if (!m || !(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    if (!params)
        return E_INVALIDARG;
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (params->cArgs != m->paramCount)
        return DISP_E_BADPARAMCOUNT;
    if (params->cArgs && !params->rgvarg)
        return E_INVALIDARG;
    for (unsigned i = 0; i < m->paramCount; ++i) {
        // With 3 arguments, parameter 0 is at rgvarg[2] and parameter 2 at rgvarg[0]. The reported
        // error position is this array index, not the parameter number.
        unsigned position = params->cArgs - 1 - i; // reverse order
        if (!ArgumentFits(m->params[i], params->rgvarg[position])) {
            if (argError)
                *argError = position;
            return DISP_E_TYPEMISMATCH;
        }
    }
    if (method)
        *method = m;
    return S_OK;
}

// The first name is the member, the others are names of its parameters. A parameter's id is its
// position in the table, so the member's name followed by that of its second parameter yields the
// method's id and 1.
HRESULT DispatchGetIDsOfNames(const DispatchTable& table, OLECHAR** names, unsigned count, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    const DispatchMethod* m = FindDispatchMethodByName(table, BstrToAnsi(names[0]).GetString());
    // An unknown member leaves every id unknown; parameter names are not looked up.
    for (unsigned i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    if (!m)
        return DISP_E_UNKNOWNNAME;
    ids[0] = m->id;
    HRESULT hr = S_OK;
    for (unsigned i = 1; i < count; ++i) {
        CString name = BstrToAnsi(names[i]);
        for (unsigned p = 0; p < m->paramCount; ++p)
            if (SameNameNoCase(m->params[p].name, name.GetString()))
                ids[i] = static_cast<DISPID>(p);
        // One unknown parameter fails the call as a whole, but the ids that were found stay filled
        // in.
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

// Reads the union without looking at the type, as the other accessors here do; it relies on
// CheckDispatchCall and on the index matching the table. The string still belongs to the caller of
// Invoke.
BSTR CDispatchArgs::InBstr(unsigned i) const
{
    return At(i).bstrVal;
}

bool CDispatchArgs::InBool(unsigned i) const
{
    return VariantBoolIsTrue(At(i).boolVal);
}

int32_t CDispatchArgs::InLong(unsigned i) const
{
    return At(i).lVal;
}

// Points at the caller's own string variable. For a parameter declared VT_BSTR | VT_BYREF it is
// not null, since the check refuses a null pointer.
BSTR* CDispatchArgs::OutBstr(unsigned i) const
{
    return At(i).pbstrVal;
}

// ---- type information ----

namespace {

// Reference-counted view of one table. The destructor is private, so the object lives on the heap
// and ends only through Release.
class CTableTypeInfo final : public ITypeInfo
{
public:
    explicit CTableTypeInfo(const DispatchTable& table) : m_table(table) {}

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
            *object = static_cast<ITypeInfo*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetTypeGuid(IID* iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = m_table.iid;
        return S_OK;
    }
    unsigned GetFuncCount() override { return m_table.methodCount; }
    HRESULT GetFuncDesc(unsigned index, const DispatchMethod** method) override
    {
        if (!method)
            return E_POINTER;
        *method = nullptr;
        if (index >= m_table.methodCount)
            return DISP_E_BADINDEX;
        *method = &m_table.methods[index];
        return S_OK;
    }
    HRESULT GetIDsOfNames(OLECHAR** names, unsigned count, DISPID* ids) override
    {
        return DispatchGetIDsOfNames(m_table, names, count, ids);
    }

private:
    ~CTableTypeInfo() = default;
    const DispatchTable& m_table;
    // Starts at 1: the creator holds the first reference without calling AddRef.
    std::atomic<ULONG> m_refs{1};
};

} // namespace

HRESULT CreateTableTypeInfo(const DispatchTable& table, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = new CTableTypeInfo(table);
    return S_OK;
}

HRESULT CTableDispatch::GetTypeInfoCount(unsigned* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CTableDispatch::GetTypeInfo(unsigned index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    return CreateTableTypeInfo(m_table, info);
}

HRESULT CTableDispatch::GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID, DISPID* ids)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return DispatchGetIDsOfNames(m_table, names, count, ids);
}

// The exception record is left untouched, so failures from the checks reach the caller through the
// HRESULT alone.
HRESULT CTableDispatch::Invoke(DISPID id, const IID& riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, unsigned* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const DispatchMethod* method = nullptr;
    HRESULT hr = CheckDispatchCall(m_table, id, flags, params, argError, &method);
    if (FAILED(hr))
        return hr;
    // Done only after the checks, so a refused call leaves the result variant alone. It is
    // initialised rather than cleared, so a previous value is not freed.
    if (result)
        VariantInit(result);
    return CallMethod(*method, CDispatchArgs(*method, *params), result);
}

// ---- the dispatch driver ----

COleDispatchDriver::COleDispatchDriver(IDispatch* dispatch, bool autoRelease)
    : m_dispatch(dispatch), m_autoRelease(autoRelease)
{
}

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

// Takes the pointer without AddRef: with autoRelease the driver takes over the caller's reference,
// otherwise the caller must keep the object alive while it is bound.
void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, bool autoRelease)
{
    ReleaseDispatch();
    m_dispatch = dispatch;
    m_autoRelease = autoRelease;
}

// Gives the pointer back without releasing it, so a reference the driver owned passes to the
// caller.
IDispatch* COleDispatchDriver::DetachDispatch()
{
    IDispatch* out = m_dispatch;
    m_dispatch = nullptr;
    return out;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_dispatch && m_autoRelease)
        m_dispatch->Release();
    m_dispatch = nullptr;
}

// Returns the code it was given, so a failing path can record the text and return in one
// statement.
HRESULT COleDispatchDriver::Fail(HRESULT hr)
{
    m_lastError = FormatComError(hr);
    return hr;
}

HRESULT COleDispatchDriver::CreateDispatch(const char* progId)
{
    CLSID clsid;
    // A ProgID that cannot be resolved leaves the present binding in place; it is dropped only in
    // the overload below.
    HRESULT hr = CLSIDFromProgID(progId, clsid);
    if (FAILED(hr))
        return Fail(hr);
    return CreateDispatch(clsid);
}

HRESULT COleDispatchDriver::CreateDispatch(const CLSID& clsid)
{
    // The old object goes before the new one is made, so a failed creation leaves the driver
    // unbound.
    ReleaseDispatch();
    m_lastError.Empty();
    void* object = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, &object);
    if (FAILED(hr))
        return Fail(hr);
    // The cast from void* is valid because IID_IDispatch was the interface asked for. The new
    // reference belongs to the driver.
    m_dispatch = static_cast<IDispatch*>(object);
    m_autoRelease = true;
    return S_OK;
}

HRESULT COleDispatchDriver::GetIDOfName(const char* name, DISPID& id)
{
    id = DISPID_UNKNOWN;
    if (!m_dispatch)
        return Fail(E_POINTER);
    BSTR wide = AnsiToBstr(CString(name ? name : ""));
    if (!wide)
        return Fail(E_OUTOFMEMORY);
    OLECHAR* names[1] = {wide};
    HRESULT hr = m_dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    SysFreeString(wide);
    if (FAILED(hr))
        return Fail(hr);
    return S_OK;
}

// Each byte of paramTypes tells how to read one variable argument, so the list must agree with the
// arguments in number, order and type; nothing can verify that. The caller's result is written
// only on success.
HRESULT COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, VARTYPE resultType, void* result,
                                         const char* paramTypes, ...)
{
    m_lastError.Empty();
    if (!m_dispatch)
        return Fail(E_POINTER);
    size_t count = paramTypes ? std::strlen(paramTypes) : 0;
    // The arguments in the caller's order; the variants the callee sees are reversed.
    std::vector<VARIANT> args(count);
    std::vector<BSTR> owned; // BSTRs this call made for text arguments
    HRESULT hr = S_OK;
    va_list list;
    va_start(list, paramTypes);
    // Stops at the first failure. The call is then skipped, but the strings made so far are still
    // freed below.
    for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
        VARIANT& v = args[i];
        switch (static_cast<unsigned char>(paramTypes[i])) {
        case 0x08: {
            const char* text = va_arg(list, const char*);
            v.vt = VT_BSTR;
            v.bstrVal = AnsiToBstr(CString(text ? text : ""));
            if (!v.bstrVal)
                hr = E_OUTOFMEMORY;
            owned.push_back(v.bstrVal);
            break;
        }
        case 0x0B:
            v.vt = VT_BOOL;
            // A bool passed through varargs arrives as an int, so it is read as one and turned
            // into -1 or 0.
            v.boolVal = ToVariantBool(va_arg(list, int) != 0);
            break;
        case 0x03:
            v.vt = VT_I4;
            v.lVal = va_arg(list, int32_t);
            break;
        case 0x48:
            v.vt = VT_BSTR | VT_BYREF;
            v.pbstrVal = va_arg(list, BSTR*);
            break;
        case 0x4B:
            v.vt = VT_BOOL | VT_BYREF;
            v.pboolVal = va_arg(list, VARIANT_BOOL*);
            break;
        case 0x43:
            v.vt = VT_I4 | VT_BYREF;
            v.plVal = va_arg(list, int32_t*);
            break;
        default:
            hr = DISP_E_BADVARTYPE;
            break;
        }
    }
    va_end(list);

    VARIANT ret;
    EXCEPINFO exception;
    if (SUCCEEDED(hr)) {
        // Variants have no destructor, so this copies bits only. Text arguments exist in both
        // vectors but are freed once, through the owned list; by-reference ones still point at the
        // caller's variables.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params;
        params.rgvarg = reversed.empty() ? nullptr : reversed.data();
        params.cArgs = static_cast<unsigned>(reversed.size());
        unsigned argError = 0;
        hr = m_dispatch->Invoke(id, IID_NULL, 0, flags, &params, resultType == VT_EMPTY ? nullptr : &ret, &exception,
                                &argError);
    }
    for (BSTR b : owned)
        SysFreeString(b);

    // A description in the exception is used as the error text. Without one, a failing scode
    // replaces the general code: DISP_E_EXCEPTION with scode E_FAIL is reported and returned as
    // E_FAIL, but with scode S_OK it stays DISP_E_EXCEPTION.
    if (FAILED(hr)) {
        if (hr == DISP_E_EXCEPTION && exception.bstrDescription && SysStringLen(exception.bstrDescription))
            m_lastError = BstrToAnsi(exception.bstrDescription);
        else
            m_lastError = FormatComError(hr == DISP_E_EXCEPTION && FAILED(exception.scode) ? exception.scode : hr);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        VariantClear(&ret);
        return hr == DISP_E_EXCEPTION && FAILED(exception.scode) ? exception.scode : hr;
    }
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);

    // The returned variant is not converted: if its type differs from the one asked for, the
    // caller gets an empty string, false or 0, and the call still counts as successful.
    if (result) {
        switch (resultType) {
        case VT_BSTR:
            *static_cast<CString*>(result) = ret.vt == VT_BSTR ? BstrToAnsi(ret.bstrVal) : CString();
            break;
        case VT_BOOL:
            *static_cast<bool*>(result) = ret.vt == VT_BOOL && VariantBoolIsTrue(ret.boolVal);
            break;
        case VT_I4:
            *static_cast<int32_t*>(result) = ret.vt == VT_I4 ? ret.lVal : 0;
            break;
        default:
            break;
        }
    }
    // Text was copied into the caller's CString above, so the returned BSTR can be freed here.
    VariantClear(&ret);
    return hr;
}
