#include "integration/morvel/MorvelPort.h"

#include "integration/morvel/MorvelAPI.h"

CString GetMorvelProgramFolder() { return CMorvelAPI::GetMorvelProgramFolder(); }

bool IsMorvelInstalled() { return CMorvelAPI::IsMorvelInstalled(); }

void GetMorvelCompanies(CCompanyInfoList& companies)
{
    CMorvelAPI api;
    api.GetMorvelCompanies(companies);
}
