#include "system/TempFolder.h"

#include "platform/os/SpecialFolders.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/Path.h"

CString& MakeTempSubfolder(CString& out, const char* name, unsigned messageId, bool quiet)
{
    out.Empty();
    CString temp = GetPrivateTempFolder();
    if (temp.IsEmpty()) {
        if (!quiet)
            WarningBoxId(messageId);
        return out;
    }
    AddBackslash(temp);
    CString sub(name ? name : "");
    if (sub.IsEmpty()) {
        GetFreeNumberedName(sub, "~tmp", temp);
        if (sub.IsEmpty())
            return out;
    } else if (!IsValidFileName(sub) || sub.FindOneOf("/\\") >= 0) {
        return out;
    }
    CString path = CombineFolderPath(temp, sub);
    DeleteFolderTree(path);
    CreateFolderPath(path);
    out = path;
    return out;
}

CTmpDirectory::~CTmpDirectory()
{
    if (!m_path.IsEmpty())
        DeleteFolderTree(m_path);
    m_path.Empty();
}

CString CTmpDirectory::Create(CString name)
{
    MakeTempSubfolder(m_path, name, 718, false);
    return m_path;
}
