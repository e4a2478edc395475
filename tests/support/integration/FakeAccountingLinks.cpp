/*
 * Installs itself as the accounting link services while it lives, recording chooser and import
 * calls and answering them from preset results.
 */
#include "FakeAccountingLinks.h"

#include "system/Path.h"

CScriptedLinkServices::CScriptedLinkServices() { SetAccountingLinkServices(this); }

CScriptedLinkServices::~CScriptedLinkServices() { SetAccountingLinkServices(nullptr); }

bool CScriptedLinkServices::ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                                          const CString& orgNumber, CString& chosen)
{
    chooserCalls.push_back({source, startFolder, currentCompany, orgNumber});
    // On a refused choice the caller's string stays untouched.
    if (chooserOk)
        chosen = chosenPath;
    return chooserOk;
}

CString CScriptedLinkServices::NewSieFileName()
{
    if (nameFolder.IsEmpty())
        return CString();
    CString name;
    // Counts up before formatting, so a count of 0 gives imp1.se.
    name.Format("imp%d.se", ++namesGiven);
    return CombinePath(nameFolder, name);
}

bool CScriptedLinkServices::ImportSieFiles(const CPDate& yearStart, int flag, const CString& firstFile,
                                           const CString& secondFile, const CString& dateText)
{
    // File existence is noted during the call, so later deletion doesn't change the record.
    imports.push_back({yearStart, flag, firstFile, secondFile, dateText, FileExists(firstFile), FileExists(secondFile)});
    return importResult;
}
