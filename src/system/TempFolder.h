#pragma once

// Temporary folders: fresh, empty subfolders of the process's private temporary folder (made
// with mkdtemp, so no other user shares it), and CTmpDirectory, which owns one and deletes it
// with everything in it when it goes.

#include "platform/text/String.h"

// Makes an empty subfolder of the temporary folder: name, or "~tmp" and the first free number
// when name is empty. An old folder of the name is deleted with its contents first. out is the
// full path with a trailing separator, or the empty text when there is no temporary folder (then,
// unless quiet, the message messageId is shown), no free name, or a name that is no plain file
// name (a separator or ".." would reach outside the temporary folder).
CString& MakeTempSubfolder(CString& out, const char* name, unsigned messageId, bool quiet);

class CTmpDirectory
{
public:
    CTmpDirectory() = default;
    virtual ~CTmpDirectory();
    CTmpDirectory(const CTmpDirectory&) = delete;
    CTmpDirectory& operator=(const CTmpDirectory&) = delete;

    // MakeTempSubfolder with message 718, not quiet; the object owns the folder from now on.
    CString Create(CString name);
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};
