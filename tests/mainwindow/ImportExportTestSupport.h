#pragma once

// A file chooser for the import and export tests: it records every request and answers the
// path set (an empty path cancels). It is in use while it lives.

#include "platform/gui/FileChooser.h"

#include <vector>

class CScriptedFileChooser
{
public:
    CScriptedFileChooser()
    {
        SetFileChooser([this](CFileChooserRequest& request) {
            requests.push_back(request);
            if (answer.IsEmpty())
                return false;
            request.path = answer;
            return true;
        });
    }
    ~CScriptedFileChooser() { SetFileChooser(nullptr); }
    CScriptedFileChooser(const CScriptedFileChooser&) = delete;
    CScriptedFileChooser& operator=(const CScriptedFileChooser&) = delete;

    std::vector<CFileChooserRequest> requests;
    CString answer;
};
