#pragma once

// The program's link to the accounting product Tovra Quistra Ekonomi, reached through its
// server component: whether the server can be made, its companies for the company chooser, and
// the log-in values the user gives in the chooser. Callers use the free functions, which ask
// the registered port; while none is registered the default port answers from the product
// locator (app/ProductLocator.h), so that without a locator entry Quistra is not installed.

#include "integration/pellor/CompanyInfo.h"
#include "platform/text/String.h"

#include <vector>

class IQuistraPort
{
public:
    virtual ~IQuistraPort() = default;
    // One attempt to make and initialise the server; true when it is available.
    virtual bool CreateServer() = 0;
    // Appends the server's companies (kind 3, key = position from 0, name = folder = the
    // company text) to the list.
    virtual void GetQuistraCompanies(std::vector<CCompanyInfoPellin>& companies) = 0;
};

// Answers from the product locator's section "Quistra". The server itself cannot run on this
// system, so it lists no company even when the server is named.
class CDefaultQuistraPort : public IQuistraPort
{
public:
    bool CreateServer() override;
    void GetQuistraCompanies(std::vector<CCompanyInfoPellin>& companies) override;
};

// Registers the port every caller uses (not owned); null brings back the default. The server's
// remembered outcome belongs to the port and is forgotten with it.
void SetQuistraPort(IQuistraPort* port);
IQuistraPort& GetQuistraPort();

// The server is tried once per run and the outcome kept; when it cannot be made, the trace
// line "Quistra är inte installerat på datorn" is written, once.
bool EnsureQuistraServer();
// Forgets the outcome, so that the next EnsureQuistraServer tries again; for tests.
void ResetQuistraServerForTesting();
// Appends the server's companies; nothing when the server is not available.
void GetQuistraCompanies(std::vector<CCompanyInfoPellin>& companies);

// The user name and password the user gives in the company chooser, for the log-on to the
// chosen company. They live in memory for the run only: nothing writes them to a file, into
// the closing or to the trace log.
struct CQuistraLogin
{
    CString user;
    CString password;
};
CQuistraLogin& GetQuistraLogin();
// Empties both values, the password's characters overwritten first.
void ClearQuistraLogin();
