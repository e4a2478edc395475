#pragma once

// The export to the audit product: the audit file set, the tax and group files as inputs of the
// audit variant of the XML export, the action lists as XML, all in the export work folder, then
// the exchange server packs them into one ".KTR" transfer file. The work files go whatever the
// result; the closing is stamped only when the transfer file was delivered.

#include "platform/text/String.h"

// The whole export; path: the caller's place for the transfer file (the automation's), empty
// for the user's choice or the server's. True when the transfer file was made and handed over.
bool ExportAuditTransferFile(const CString& path, bool interactive);
// Accepts a path whose last part (after the last "/" or "\") holds "_"; any other is refused
// with the naming warning.
bool CheckAuditFileName(const CString& path);
// Asks the exchange server to pack the work folder; path: in silent mode the caller's place,
// on success the folder the server put the file in. False when the server is missing, fails or
// the user cancelled in its dialog.
bool TransferAuditBasis(CString& path);
// The six work files of the audit set, the work folder when it has become empty and the old
// audit component's leftovers when nobody uses them.
void DeleteAuditWorkFiles();
