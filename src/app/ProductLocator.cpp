/*
 * Answers where the accounting products are installed by reading entries of one settings file. The
 * constructors only fix the file's path; every getter goes through Read, which opens the question
 * anew and keeps no value.
 */
#include "app/ProductLocator.h"

#include "app/AppSettings.h"
#include "system/IniFile.h"
#include "system/Path.h"

CString GetProductLocatorPath() { return GetUserSettingsFolder() + "Produkter.ini"; }

CProductLocator::CProductLocator() : m_filePath(GetProductLocatorPath()) {}

CProductLocator::CProductLocator(const CString& filePath) : m_filePath(filePath) {}

CString CProductLocator::Read(const char* section, const char* key) const
{
    // A missing file reads as empty: nothing is created by asking.
    return IniGetString(section, key, "", m_filePath);
}

CString CProductLocator::GetPellorProgram() const { return Read("Pellor", "Program"); }
CString CProductLocator::GetPellorDefaultCompanyPath() const { return Read("Pellor", "DefaultCompanyPath"); }
CString CProductLocator::GetPellorPlkDll() const { return Read("Pellor", "PlkDll"); }
CString CProductLocator::GetPellorCommonFiles() const { return Read("Pellor", "CommonFiles"); }

CString CProductLocator::GetPellorProgramFolder() const
{
    const CString program = GetPellorProgram();
    // Without a program entry the answer is empty, and no folder is derived from an empty path.
    return program.IsEmpty() ? CString() : GetFolderOfPath(program);
}

CString CProductLocator::GetMorvelPath() const { return Read("Morvel", "Path"); }
CString CProductLocator::GetQuistraServer() const { return Read("Quistra", "Server"); }

bool CProductLocator::IsPellorInstalled() const
{
    const CString program = GetPellorProgram();
    // An entry alone is not enough: a path that is missing or names a folder answers false.
    return !program.IsEmpty() && GetPathStatus(program) == PATH_STATUS_FILE;
}
