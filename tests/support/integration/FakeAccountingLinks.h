#pragma once

// A scripted CAccountingLinkServices: the chooser answers as told and records what it was
// asked, new SIE names come from a list (or are made in a folder), imports are recorded.
// Registers itself while it lives.

#include "app/ToolDialogServices.h"

#include <deque>
#include <string>
#include <vector>

class CScriptedLinkServices : public CAccountingLinkServices
{
public:
    CScriptedLinkServices();
    ~CScriptedLinkServices() override;
    CScriptedLinkServices(const CScriptedLinkServices&) = delete;
    CScriptedLinkServices& operator=(const CScriptedLinkServices&) = delete;

    struct ChooserCall
    {
        int source;
        CString startFolder;
        CString currentCompany;
        CString orgNumber;
    };
    // The chooser's answer: OK with this path, or cancel.
    bool chooserOk = true;
    CString chosenPath;
    std::vector<ChooserCall> chooserCalls;

    // New names: "<folder>/imp<n>.se" for n from 1, or empty without a folder.
    CString nameFolder;
    int namesGiven = 0;

    struct ImportCall
    {
        CPDate yearStart;
        int flag;
        CString first, second, dateText;
        bool firstExisted, secondExisted;
    };
    bool importResult = true;
    std::vector<ImportCall> imports;

    bool ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                       const CString& orgNumber, CString& chosen) override;
    CString NewSieFileName() override;
    bool ImportSieFiles(const CPDate& yearStart, int flag, const CString& firstFile, const CString& secondFile,
                        const CString& dateText) override;
};
