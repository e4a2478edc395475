#pragma once

// The COM plumbing the tests' scripted objects share: an object answering its dispatch table
// through CallMethod, with counted references, and the class factory that makes one for every
// creation. A fake derives from the first and registers a static instance of the second.

#include "platform/com/Com.h"
#include "platform/com/Dispatch.h"

#include <atomic>

class CFakeDispatchObject : public CTableDispatch
{
public:
    explicit CFakeDispatchObject(const DispatchTable& table) : CTableDispatch(table) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }

protected:
    virtual ~CFakeDispatchObject() = default;

private:
    std::atomic<ULONG> m_refs{1};
};

// Lives as long as its registration; every creation makes a new T.
template <class T>
class CFakeClassFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* made = new T;
        const HRESULT hr = made->QueryInterface(iid, object);
        made->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};
