// The exchange server's shared library: its application object, built when the module loads,
// and the four entry points, the only symbols it exports.

#include "exchangeserver/VykExchangeApp.h"
#include "exchangeserver/VykExchangeObj.h"

#include <dlfcn.h>

#define VYK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class CModuleApp
{
public:
    CModuleApp() { m_app.InitInstance(); }
    ~CModuleApp() { m_app.ExitInstance(); }

private:
    CVykExchangeApp m_app;
};

CModuleApp theApp;

// This library's own path, for its registry entry.
CString ModulePath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ModulePath), &info) || !info.dli_fname)
        return CString();
    return CString(info.dli_fname);
}

} // namespace

VYK_EXPORT HRESULT DllCanUnloadNow()
{
    return VykExchangeCanUnloadNow();
}

VYK_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object)
{
    return VykExchangeGetClassObject(clsid, iid, object);
}

VYK_EXPORT HRESULT DllRegisterServer()
{
    return VykExchangeRegisterServer(ModulePath());
}

VYK_EXPORT HRESULT DllUnregisterServer()
{
    return VykExchangeUnregisterServer();
}
