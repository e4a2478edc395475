/*
 * Settles which Pellor program file and which company folder to use, and warns the user when the
 * pair cannot be used. FindPellinProgramAndCompany takes one copy of the start data and branches
 * on its mode: either the registered program with a company from the chooser, or the launcher's
 * two values. Both branches meet in one existence check, and only then are the outputs written.
 * The test data and the remembered company are process-wide and unlocked. The RegKeyHolder methods
 * take no part in the search; they manage one registry handle.
 */
#include "integration/pellor/PellorLocate.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/ToolDialogServices.h"
#include "integration/pellor/PellorPort.h"
#include "platform/os/XdgFolders.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Registry.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

std::unique_ptr<CPellorStartData> g_testStart;

constexpr int kMaxPathChars = 260;

// The messages of a failed search.
constexpr unsigned kCannotStartNoProgram = 35000;
constexpr unsigned kCannotStartWithPaths = 35001;
constexpr unsigned kLauncherCannotStart = 35002;
constexpr unsigned kLauncherNoCompany = 35003;

CString ReadCompaniesFolder()
{
    // With no application support object the answer is empty, which sends the search to the
    // default folder.
    CAppSupport* app = GetAppSupport();
    if (!app)
        return CString();
    return app->GetProfileString(app->profileSection, kPellinPathKey, "").Left(kMaxPathChars);
}

void WriteCompaniesFolder(const CString& folder)
{
    if (CAppSupport* app = GetAppSupport())
        app->WriteProfileString(app->profileSection, kPellinPathKey, folder);
}

} // namespace

CPellorStartData GetPellorStartData()
{
    if (g_testStart)
        return *g_testStart;
    CPellorStartData data;
    CProgramSession* app = GetProgramSession();
    // With no session the mode is true and the texts stay empty. A standalone session fills the
    // texts too, but the search does not read them in that mode.
    data.clientManagerMode = !app || app->m_standalone;
    if (app) {
        const CKHAppData& start = app->m_activeData;
        data.programPath = start.bookkeepingProgram;
        data.companyFolder = start.bookkeepingFolder;
        data.launcherName = start.productName;
        data.launcherWindowName = start.productName;
        data.signature = start.signature;
    }
    return data;
}

void SetPellorStartDataForTesting(const CPellorStartData* data)
{
    g_testStart = data ? std::make_unique<CPellorStartData>(*data) : nullptr;
}

CString& RememberedPellinCompanyPath()
{
    static CString path;
    return path;
}

CString GetPellinDefaultCompanyFolder()
{
    CString folder = GetPellinDefaultCompanyPath().Left(kMaxPathChars);
    if (folder.IsEmpty())
        folder = CombinePath(GetQelmDataFolder(), "QELMData");
    RemoveBackslash(folder);
    return folder;
}

bool ChoosePellinCompany(CString& companyPath, const CString& companyHint, const CString& companiesFolder,
                         CString& chosenFolder)
{
    CString chosen;
    // A cancelled chooser returns before either output is touched.
    if (!GetAccountingLinkServices().ChooseCompany(0, companiesFolder, RememberedPellinCompanyPath(), companyHint,
                                                   chosen))
        return false;
    companyPath = chosen;
    chosenFolder = GetFolderOfPath(chosen);
    RemoveBackslash(chosenFolder);
    return true;
}

bool FindPellinProgramAndCompany(const CString& companyHint, CString& programPath, CString& companyFolder)
{
    programPath.Empty();
    companyFolder.Empty();
    const CPellorStartData start = GetPellorStartData();
    CString program;
    CString company;
    if (start.clientManagerMode) {
        program = GetPellinProgramPath();
        CString companies = ReadCompaniesFolder();
        // The default is used here but not stored. If the user stays in that folder, the key
        // remains empty and the next search works out the default again.
        if (companies.IsEmpty())
            companies = GetPellinDefaultCompanyFolder();
        CString chosenFolder;
        if (!ChoosePellinCompany(company, companyHint, companies, chosenFolder))
            return false;
        // Letter case alone is no other folder.
        if (chosenFolder.CompareNoCase(companies) != 0)
            WriteCompaniesFolder(chosenFolder);
        // Stored before the existence check, so a choice that fails below is still preselected
        // next time.
        RememberedPellinCompanyPath() = company;
    } else {
        program = start.programPath;
        company = start.companyFolder;
    }
    RemoveBackslash(company);
    const bool programExists = !program.IsEmpty() && FileExists(program);
    // The company must be a folder; a path that names a file fails here.
    if (programExists && !company.IsEmpty() && FolderExists(company)) {
        programPath = program;
        companyFolder = company;
        return true;
    }
    // A known program with a missing company folder gives 35001 with both paths in client-manager
    // mode. From the launcher, a missing company text gives 35003 even if the program exists, and
    // any other failure gives 35002.
    if (start.clientManagerMode)
        WarningBox(program.IsEmpty() ? LoadResString(kCannotStartNoProgram)
                                     : StrFormat(LoadResString(kCannotStartWithPaths), program, company));
    else if (!company.IsEmpty())
        WarningBox(StrFormat(LoadResString(kLauncherCannotStart), start.launcherName));
    else
        WarningBox(StrFormat(LoadResString(kLauncherNoCompany), start.launcherName, start.signature));
    return false;
}

RegKeyHolder::RegKeyHolder(bool readOnly, HKEY root, const char* subKey) { Reopen(readOnly, root, subKey); }

RegKeyHolder::~RegKeyHolder() { CloseRegKey(); }

long RegKeyHolder::Reopen(bool readOnly, HKEY root, const char* subKey)
{
    // Closing first means that a failed open does not leave the holder on its former key.
    CloseRegKey();
    HKEY key = 0;
    const long rc = readOnly ? RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key) : RegCreateKeyEx(root, subKey, &key);
    if (rc == 0)
        m_key = key;
    return rc;
}

// The leading :: is needed: inside the class the plain name finds this member, which takes no
// argument.
void RegKeyHolder::CloseRegKey() { ::CloseRegKey(m_key); }

long RegKeyHolder::QueryValue(const char* valueName, void* buffer, uint32_t* size)
{
    return RegQueryValueEx(m_key, valueName, nullptr, buffer, size);
}
