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

// The per-user folder of the automation server's shared files, with a trailing separator and
// made with mode 0700 when missing: "$XDG_RUNTIME_DIR/QELM/", or without that variable the
// fallback under $XDG_CONFIG_HOME (the lock file) or $XDG_CACHE_HOME plus "ComTemp" (the export
// folders), each with its usual default under $HOME. Empty when it cannot be had, or when the
// path is there but is no folder of the user's own.
CString GetAutomationLockFolder();
CString GetAutomationExportBase();

// A fresh folder for one automation export: "QELMArdenoComTemp" and the first n = 0, 1, 2, ...
// whose name is free in GetAutomationExportBase (a name taken in any form, folder, file or
// link, is passed over), made with mode 0700, answered with a trailing separator. The folders
// stay for the caller, who reads them after the server may have ended; nothing removes them.
// Empty only when the base folder cannot be had.
CString CreateComTempFolder();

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
