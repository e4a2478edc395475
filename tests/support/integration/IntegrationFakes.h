#pragma once

// Scriptable stand-ins of the accounting products' ports, for the tests of everything that
// asks them. Each fake registers itself as its product's port while it lives and puts the
// earlier port back when it goes. The fields say what the product answers; every question that
// reaches a fake is recorded by name in `calls`.

#include "integration/morvel/MorvelPort.h"
#include "integration/pellor/PellorPort.h"
#include "integration/quistra/QuistraPort.h"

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

class CFakeMorvelPort : public IMorvelPort, public CRecordedCalls
{
public:
    CFakeMorvelPort();
    ~CFakeMorvelPort() override;
    CFakeMorvelPort(const CFakeMorvelPort&) = delete;
    CFakeMorvelPort& operator=(const CFakeMorvelPort&) = delete;

    bool installed = false;
    CString programFolder;
    // Appended by GetMorvelCompanies unless the listing fails.
    std::vector<CCompanyInfoPellin> companies;
    bool failCompanies = false;

    CString GetMorvelProgramFolder() override;
    bool IsMorvelInstalled() override;
    void GetMorvelCompanies(std::vector<CCompanyInfoPellin>& list) override;

private:
    IMorvelPort* m_previous;
};

class CFakeQuistraPort : public IQuistraPort, public CRecordedCalls
{
public:
    // Registering forgets the server outcome of the port before.
    CFakeQuistraPort();
    ~CFakeQuistraPort() override;
    CFakeQuistraPort(const CFakeQuistraPort&) = delete;
    CFakeQuistraPort& operator=(const CFakeQuistraPort&) = delete;

    // What the server's creation answers.
    bool installed = false;
    // Appended by GetQuistraCompanies unless the listing fails.
    std::vector<CCompanyInfoPellin> companies;
    bool failCompanies = false;

    bool CreateServer() override;
    void GetQuistraCompanies(std::vector<CCompanyInfoPellin>& list) override;

private:
    IQuistraPort* m_previous;
};

// A company entry of the given kind; the folder is the key unless one is given.
CCompanyInfoPellin MakeCompanyInfo(int kind, const char* key, const char* orgNumber, const char* name,
                                   const char* folder = nullptr);

// Writes the product locator of the user settings folder (made when missing) with the text
// (cp1252 lines); false when it cannot be written.
bool WriteProductLocatorFile(const std::string& text);
