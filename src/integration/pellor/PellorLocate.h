#pragma once

// Where the Pellor program and the closing's Pellor company are. Started by the launcher, both
// come from its start data; in client-manager mode the program comes from the registration and
// the user picks the company in the company chooser, the companies' folder remembered in the
// program's settings ("PellinPath2"). Also the small registry-key holder other parts use.

#include "platform/os/RegistryStore.h"
#include "platform/text/String.h"

#include <cstdint>

// What the link reads of the start: the client-manager flag and the launcher's values.
struct CPellorStartData
{
    bool clientManagerMode = true;
    CString programPath;        // the launcher's Pellor program ("BokforingExe")
    CString companyFolder;      // the client's Pellor company folder ("BokforingDir")
    CString launcherName;       // the launcher's product name, used in messages
    CString launcherWindowName; // the launcher's window name
    CString signature;          // the current user's signature
};

// From the running application (client-manager mode while none runs), or what a test set.
CPellorStartData GetPellorStartData();
// Test seam: a copy of the data is answered until null is set.
void SetPellorStartDataForTesting(const CPellorStartData* data);

// The company last chosen since the program started; the chooser preselects it.
CString& RememberedPellinCompanyPath();

// Both outputs are emptied first and set only on success. Every failure but a cancelled
// chooser shows its warning.
bool FindPellinProgramAndCompany(const CString& companyHint, CString& programPath, CString& companyFolder);
// The folder Pellor names for its companies, else the common data folder's "QELMData";
// without a trailing separator.
CString GetPellinDefaultCompanyFolder();
// The chooser (CAccountingLinkServices::ChooseCompany, source 0) over the companies' folder.
// On OK the company path is the chosen path and chosenFolder its folder without separator.
bool ChoosePellinCompany(CString& companyPath, const CString& companyHint, const CString& companiesFolder,
                         CString& chosenFolder);

// The profile key of the companies' folder, in the program's own section.
inline constexpr const char* kPellinPathKey = "PellinPath2";

// One registry key, closed (null) when it could not be opened.
class RegKeyHolder
{
public:
    RegKeyHolder() = default;
    // Read-only opens an existing key for queries; otherwise the key is created or opened for
    // queries and writes. A failure leaves the holder closed, silently.
    RegKeyHolder(bool readOnly, HKEY root, const char* subKey);
    ~RegKeyHolder();
    RegKeyHolder(const RegKeyHolder&) = delete;
    RegKeyHolder& operator=(const RegKeyHolder&) = delete;

    // Closes a held key, then opens as the constructor does; the registry result.
    long Reopen(bool readOnly, HKEY root, const char* subKey);
    void CloseRegKey();
    // The value's data without its type; size in, bytes read out.
    long QueryValue(const char* valueName, void* buffer, uint32_t* size);

    HKEY Key() const { return m_key; }
    bool IsOpen() const { return m_key != 0; }

private:
    HKEY m_key = 0;
};

// Plain key handles are closed with CloseRegKey of system/Registry.h, which the holder uses.
