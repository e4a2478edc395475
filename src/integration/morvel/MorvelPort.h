#pragma once

// The program's link to the small-business accounting product Tovra Morvel: its program folder,
// whether it is installed, and its companies for the company chooser. Callers use the free
// functions, which ask the registered port; while none is registered the default port answers
// from the product locator (app/ProductLocator.h), so that without a locator entry Morvel is
// not installed and lists no company.

#include "integration/pellor/CompanyInfo.h"
#include "platform/text/String.h"

#include <vector>

class IMorvelPort
{
public:
    virtual ~IMorvelPort() = default;
    // Morvel's program folder as registered; empty when none is.
    virtual CString GetMorvelProgramFolder() = 0;
    // Whether the program folder is registered and exists.
    virtual bool IsMorvelInstalled() = 0;
    // Appends Morvel's companies (kind 2, folder = key) to the list; leaves the list as it was
    // when Morvel cannot list them.
    virtual void GetMorvelCompanies(std::vector<CCompanyInfoPellin>& companies) = 0;
};

// Answers from the product locator's section "Morvel"; the companies come from the Morvel
// client (MorvelAPI.h), whose library cannot be loaded on this system, so it lists no company
// even when a folder is named.
class CDefaultMorvelPort : public IMorvelPort
{
public:
    CString GetMorvelProgramFolder() override;
    bool IsMorvelInstalled() override;
    void GetMorvelCompanies(std::vector<CCompanyInfoPellin>& companies) override;
};

// Registers the port every caller uses (not owned); null brings back the default.
void SetMorvelPort(IMorvelPort* port);
IMorvelPort& GetMorvelPort();

// Through the registered port.
CString GetMorvelProgramFolder();
bool IsMorvelInstalled();
void GetMorvelCompanies(std::vector<CCompanyInfoPellin>& companies);
