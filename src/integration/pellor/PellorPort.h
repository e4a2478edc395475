#pragma once

// The program's link to the accounting product Tovra Pellor: where its program file is, whether
// it is installed, and the folder under which Pellor keeps its companies. Callers use the free
// functions, which ask the registered port; while none is registered the default port answers
// from the product locator (app/ProductLocator.h), so that without a locator entry Pellor is
// not installed.

#include "platform/text/String.h"

class IPellorPort
{
public:
    virtual ~IPellorPort() = default;
    // The Pellor program file; empty when none is known.
    virtual CString GetPellinProgramPath() = 0;
    // Whether the program file of GetPellinProgramPath exists.
    virtual bool IsPellinInstalled() = 0;
    // The folder Pellor names for its companies ("DefaultCompanyPath"), as given; empty when
    // Pellor names none.
    virtual CString GetDefaultCompanyPath() = 0;
};

// Answers from the product locator's section "Pellor".
class CDefaultPellorPort : public IPellorPort
{
public:
    CString GetPellinProgramPath() override;
    bool IsPellinInstalled() override;
    CString GetDefaultCompanyPath() override;
};

// Registers the port every caller uses (not owned); null brings back the default.
void SetPellorPort(IPellorPort* port);
IPellorPort& GetPellorPort();

// Through the registered port.
CString GetPellinProgramPath();
bool IsPellinInstalled();
CString GetPellinDefaultCompanyPath();
