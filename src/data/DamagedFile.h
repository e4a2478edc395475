#pragma once

// A file of the open closing that cannot be read whole: it is moved out of the way under a name
// that says so ("Br-skadad.bin", numbered when that name is taken), its bytes as they were, so
// that no later save writes what was read of it in part back over it; the closing then opens
// read-only, and one message names the closing, the file and what the user can do. A save that
// fails names what was not saved and why, once.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>

// The closing as the messages name it: its folder, without a trailing separator.
CString ClosingLabel();

// The name the damaged file would be moved to in its folder: "<stem>-skadad<ext>", then
// "<stem>-skadad-2<ext>" and so on, the first one free; "" when none is.
CString SetAsideNameFor(const CString& path);
// Moves the file to SetAsideNameFor; the new file name (no folder), "" when it could not be moved.
CString SetAsideDamagedFile(const CString& path);

// A damaged or missing file of the open closing: set aside (when there is one to move), the
// closing made read-only, and the message shown once (not in an unattended run, where it goes to
// the trace log). missing: the file is not there at all.
void ReportDamagedClosingFile(const CString& path, bool missing);

// The company file of the closing's company, damaged: set aside (unless the closing is read-only)
// and told once. The closing stays writable: the company form is asked again, and the answer
// writes a new company file.
void ReportDamagedCompanyFile(const CString& path);

// The company file of a closing saved before, not there: told once; the form is then asked again.
void ReportMissingCompanyFile(const CString& path);

// The text shown when the closing file itself is damaged: the reader's own text ("Felaktig
// datafil.", "Kan inte läsa datafilen.") followed by the file, the closing and the next step.
CString DamagedDataFileText(const CString& readerText, const CString& path);

// The reason of a failed write, from the system's error code ("disken är full", "åtkomst
// nekades", ...).
CString WriteFailureReason(uint32_t error);
// "Bokslutet ... kunde inte sparas helt: <what> kunde inte skrivas eftersom <reason>." with what
// is on the disk now (restSaved: everything else of the save was written) and the next step.
void ReportSaveFailure(const CString& what, uint32_t error, bool restSaved);
// The statement templates not written after the closing file: the closing file is saved, the
// attachments and the report, written after the templates, are as at the last save.
void ReportTemplateSaveFailure(uint32_t error);
// The attachments' store not written after the closing file and the templates: those are saved,
// the report, written after the attachments, is as at the last save.
void ReportAttachmentsSaveFailure(uint32_t error);
