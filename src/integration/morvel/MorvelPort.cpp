#include "integration/morvel/MorvelPort.h"

#include "app/ProductLocator.h"
#include "integration/morvel/MorvelAPI.h"

namespace {

IMorvelPort* g_port = nullptr;

} // namespace

CString CDefaultMorvelPort::GetMorvelProgramFolder() { return CProductLocator().GetMorvelPath(); }

bool CDefaultMorvelPort::IsMorvelInstalled() { return CProductLocator().IsMorvelInstalled(); }

// One client for the listing: Morvel's library is loaded for it and freed again.
void CDefaultMorvelPort::GetMorvelCompanies(std::vector<CCompanyInfoPellin>& companies)
{
    CMorvelAPI api;
    api.GetMorvelCompanies(companies);
}

void SetMorvelPort(IMorvelPort* port) { g_port = port; }

IMorvelPort& GetMorvelPort()
{
    static CDefaultMorvelPort defaultPort;
    return g_port ? *g_port : defaultPort;
}

CString GetMorvelProgramFolder() { return GetMorvelPort().GetMorvelProgramFolder(); }

bool IsMorvelInstalled() { return GetMorvelPort().IsMorvelInstalled(); }

void GetMorvelCompanies(std::vector<CCompanyInfoPellin>& companies)
{
    // Without its program folder Morvel's library cannot be loaded: there is nobody to ask.
    if (!IsMorvelInstalled())
        return;
    GetMorvelPort().GetMorvelCompanies(companies);
}
