// A small in-process server for the tests of the class loading: one class whose dispatch table
// echoes texts across the module boundary and tells whether it was given a site.

#include "platform/com/Dispatch.h"

#include <atomic>

namespace {

const CLSID kClsid = {0x5A1E0C11, 0x7D2B, 0x4C3A, {0x9E, 0x10, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}};

const DispatchParam kEchoParams[] = {{"Text", VT_BSTR, PARAMFLAG_FIN}, {"Answer", VT_BSTR | VT_BYREF, PARAMFLAG_FOUT}};
const DispatchParam kReplaceParams[] = {{"Text", VT_BSTR | VT_BYREF, PARAMFLAG_FIN | PARAMFLAG_FOUT}};
// The ids must match the cases in CallMethod, and each count must equal the length of its
// parameter array. The position in that array is the index CallMethod passes to InBstr and
// OutBstr.
const DispatchMethod kMethods[] = {
    {"Echo", 1, 2, kEchoParams},
    {"Replace", 2, 1, kReplaceParams},
    {"HasSite", 3, 0, nullptr},
};
const DispatchTable kTable = {"IComTestEcho", {0x5A1E0C12, 0x7D2B, 0x4C3A, {0x9E, 0x10, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}},
                              3, kMethods};

class CEcho final : public CTableDispatch, public IObjectWithSite
{
public:
    CEcho() : CTableDispatch(kTable) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IUnknown is reached through both bases, so the cast picks one. Answering IUnknown with
        // the same pointer each time keeps COM's identity comparison working.
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (iid == IID_IObjectWithSite)
            *object = static_cast<IObjectWithSite*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The result of the decrement is kept in a local because m_refs is gone after the delete,
        // and another thread may change it before then.
        ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }
    HRESULT SetSite(IUnknown* site) override
    {
        // The new site is referenced before the old one is released, so setting the same site
        // again cannot drop its last reference in between. A null site just clears the field.
        if (site)
            site->AddRef();
        if (m_site)
            m_site->Release();
        m_site = site;
        return S_OK;
    }
    HRESULT GetSite(const IID& iid, void** site) override
    {
        if (!site)
            return E_POINTER;
        *site = nullptr;
        return m_site ? m_site->QueryInterface(iid, site) : E_FAIL;
    }

protected:
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) override
    {
        // For the text "ab", Echo answers "<ab>" in a second string and Replace turns the caller's
        // own string into "abab".
        switch (method.id) {
        case 1: {
            // Made here with this module's copy of the allocator; the caller frees it.
            CString text = BstrToAnsi(args.InBstr(0));
            *args.OutBstr(1) = AnsiToBstr("<" + text + ">");
            return S_OK;
        }
        case 2: {
            BSTR* text = args.OutBstr(0);
            // The copy must be taken before the free, since the new text is built from the old
            // one.
            CString old = BstrToAnsi(*text);
            SysFreeString(*text); // the caller's string, freed here
            *text = AnsiToBstr(old + old);
            return S_OK;
        }
        case 3:
            // A caller that ignores the return value may pass no result, and the call still
            // succeeds.
            if (result) {
                result->vt = VT_BOOL;
                result->boolVal = ToVariantBool(m_site != nullptr);
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    // Private, so an object can only end through Release and cannot be placed on the stack.
    ~CEcho()
    {
        if (m_site)
            m_site->Release();
    }
    // Starts at one: the creator holds the first reference and must release it.
    std::atomic<ULONG> m_refs{1};
    IUnknown* m_site = nullptr;
};

class CFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constant because the factory is a static object that is never deleted, which
    // is also why QueryInterface skips AddRef.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        CEcho* echo = new CEcho;
        // On success the count goes from 1 to 2 and the Release below leaves the caller's 1. For
        // an unsupported interface it goes from 1 to 0, which deletes the object, and the caller
        // gets null.
        HRESULT hr = echo->QueryInterface(iid, object);
        echo->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

CFactory g_factory;

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid,
                                                                            void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != kClsid)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}
