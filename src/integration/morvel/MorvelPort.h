#pragma once

// Morvel's program folder, whether it is installed, and its companies, as free functions for
// the callers that ask nothing else of Morvel. Each answers what the Morvel client
// (MorvelAPI.h) answers: one rule and one state.

#include "integration/pellor/CompanyInfo.h"
#include "platform/text/String.h"

// CMorvelAPI::GetMorvelProgramFolder.
CString GetMorvelProgramFolder();
// CMorvelAPI::IsMorvelInstalled: the program folder is registered.
bool IsMorvelInstalled();
// A client's GetMorvelCompanies: the library is loaded for the listing and freed again.
void GetMorvelCompanies(CCompanyInfoList& companies);
