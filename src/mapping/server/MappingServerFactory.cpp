/*
 * Implements the COM plumbing of the mapping server: a static class factory creates server
 * objects, and each object counts its references and passes request texts to Answer. Registration
 * hands the factory to COM under the class id; every later CreateInstance call makes a new server
 * and returns the interface asked for. Strings are converted between BSTR and cp1252 text only at
 * the RunCommand boundary.
 */
#include "mapping/server/LocalMappingServer.h"

namespace {

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// One factory for the whole process; the registry's reference keeps nothing alive that would
// otherwise go, so its count only answers.
class CMappingServerFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // Constant counts suit a static object that no Release may delete.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        CLocalMappingServer* server = CLocalMappingServer::Create();
        // Create starts the count at 1 and a successful query makes it 2, so the Release below
        // leaves the caller's single reference. When the interface is unknown, that Release takes
        // 1 to 0 and deletes the object.
        const HRESULT hr = server->QueryInterface(iid, object);
        server->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

CMappingServerFactory g_factory;

} // namespace

CLocalMappingServer* CLocalMappingServer::Create() { return new CLocalMappingServer(); }

HRESULT CLocalMappingServer::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown)
        *object = static_cast<IUnknown*>(this);
    else if (iid == IID_IMappingServer)
        *object = static_cast<IMappingServer*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CLocalMappingServer::AddRef() { return ++m_references; }

ULONG CLocalMappingServer::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CLocalMappingServer::RunCommand(BSTR request, BSTR* reply)
{
    if (!reply)
        return E_POINTER;
    *reply = nullptr;
    // A null request is answered as an empty text, so the client still gets a reply document.
    const CString answer = Answer(request ? BstrToAnsi(request) : CString());
    *reply = AnsiToBstr(answer);
    return *reply ? S_OK : E_OUTOFMEMORY;
}

void RegisterMappingServer()
{
    CoRegisterClassObject(CLSID_MappingServer, kMappingServerProgId, &g_factory);
}
