/*
 * Sends each question about the Pellor installation through one replaceable port. The free
 * functions look the port up on every call, so a newly registered one takes effect at once.
 */
#include "integration/pellor/PellorPort.h"

#include "app/ProductLocator.h"

namespace {

IPellorPort* g_port = nullptr;

} // namespace

CString CDefaultPellorPort::GetPellinProgramPath() { return CProductLocator().GetPellorProgram(); }

bool CDefaultPellorPort::IsPellinInstalled() { return CProductLocator().IsPellorInstalled(); }

CString CDefaultPellorPort::GetDefaultCompanyPath() { return CProductLocator().GetPellorDefaultCompanyPath(); }

// Only the pointer is kept, so the port must outlive its registration.
void SetPellorPort(IPellorPort* port) { g_port = port; }

IPellorPort& GetPellorPort()
{
    static CDefaultPellorPort defaultPort;
    return g_port ? *g_port : defaultPort;
}

CString GetPellinProgramPath() { return GetPellorPort().GetPellinProgramPath(); }

bool IsPellinInstalled() { return GetPellorPort().IsPellinInstalled(); }

CString GetPellinDefaultCompanyPath() { return GetPellorPort().GetDefaultCompanyPath(); }
