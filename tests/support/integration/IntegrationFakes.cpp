/*
 * Logs each question to the port before answering it from a plain field, and supplies two builders
 * of test data: a company entry and the product locator file on disk.
 */
#include "IntegrationFakes.h"

#include "app/AppSettings.h"
#include "app/ProductLocator.h"
#include "platform/text/CodePage.h"
#include "system/Path.h"

#include <algorithm>
#include <fstream>

// Matches the whole name, case included: "IsPellinInstalled" is not counted under "IsPellin".
int CRecordedCalls::Count(const std::string& call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// ---- Pellor -------------------------------------------------------------------------------------

CFakePellorPort::CFakePellorPort() : m_previous(&GetPellorPort()) { SetPellorPort(this); }

// Fakes that overlap must go in reverse order of creation; otherwise the last restore would put
// back a pointer to a fake already destroyed.
CFakePellorPort::~CFakePellorPort()
{ SetPellorPort(m_previous); }

CString CFakePellorPort::GetPellinProgramPath()
{
    Record("GetPellinProgramPath");
    return programPath;
}

bool CFakePellorPort::IsPellinInstalled()
{
    Record("IsPellinInstalled");
    return installed;
}

CString CFakePellorPort::GetDefaultCompanyPath()
{
    Record("GetDefaultCompanyPath");
    return defaultCompanyPath;
}

// ---- Helpers ------------------------------------------------------------------------------------

CCompanyInfoPellin MakeCompanyInfo(int kind, const char* key, const char* orgNumber, const char* name,
                                   const char* folder)
{
    CCompanyInfoPellin info;
    info.kind = kind;
    info.key = key;
    info.orgNumber = orgNumber;
    info.name = name;
    info.folder = folder ? folder : key;
    return info;
}

bool WriteProductLocatorFile(const std::string& text)
{
    CreateFolderPath(GetUserSettingsFolder());
    std::ofstream out(AnsiToUtf8(GetProductLocatorPath().view()), std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out write errors still held in the buffer; a file that failed to open
    // also gives false.
    return static_cast<bool>(out.flush());
}
