#pragma once

// The audit basis: the SIE and XML files of a client's "SIE-lager" folder and the data
// component's transfer folder, packed into a ".KTR" file and received again.

#include "platform/com/Com.h"
#include "platform/text/String.h"

HRESULT SendRevisionUtanVyk(const CString& kundNr, const CString& namn, const CString& orgNr, const CString& rakAr,
                            const CString& path, bool sendEmail, const CString& savePathIn, CString& savePathOut,
                            bool ftgVersion, bool embedded);
// KundNr is the transfer name: the file name's part before its first underscore.
HRESULT GetRevisionInfo(const CString& file, CString& orgNr, CString& kundNr, CString& namn, CString& rakAr);
HRESULT ReceiveRevision(const CString& file, const CString& dataDirSave);
// The file name after the last separator ("\" or "/") must hold an underscore; else string 136.
bool CheckTransferFileName(const CString& path);
// The folder and everything in it, read-only files included; a link is removed, never followed.
void DeleteTree(const CString& folder);
