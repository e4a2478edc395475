#pragma once

// A scriptable stand-in of the Pellor product's port, for the tests of everything that asks
// it (Morvel and Quistra are faked below their clients: FakeMorvel.h, FakeQuistra.h). The fake
// registers itself as the port while it lives and puts the earlier port back when it goes. The
// fields say what the product answers; every question that reaches it is recorded in `calls`.

#include "integration/pellor/CompanyInfo.h"
#include "integration/pellor/PellorPort.h"

#include <string>
#include <vector>

// The recorded calls of a fake, in order.
class CRecordedCalls
{
public:
    std::vector<std::string> calls;
    int Count(const std::string& call) const;

protected:
    void Record(const char* call) { calls.emplace_back(call); }
};

class CFakePellorPort : public IPellorPort, public CRecordedCalls
{
public:
    CFakePellorPort();
    ~CFakePellorPort() override;
    CFakePellorPort(const CFakePellorPort&) = delete;
    CFakePellorPort& operator=(const CFakePellorPort&) = delete;

    bool installed = false;
    CString programPath;
    CString defaultCompanyPath;

    CString GetPellinProgramPath() override;
    bool IsPellinInstalled() override;
    CString GetDefaultCompanyPath() override;

private:
    IPellorPort* m_previous;
};

// A company entry of the given kind; the folder is the key unless one is given.
CCompanyInfoPellin MakeCompanyInfo(int kind, const char* key, const char* orgNumber, const char* name,
                                   const char* folder = nullptr);

// Writes the product locator of the user settings folder (made when missing) with the text
// (cp1252 lines); false when it cannot be written.
bool WriteProductLocatorFile(const std::string& text);
