#pragma once

// The PDF output of a print job: the recorded pages that pass a page selection are written into
// one PDF file, which the user names in the Save dialog, the caller names, or which is made in a
// private temporary folder and handed to the user's mail program as an attachment.

#include "platform/text/String.h"

#include <functional>

class CMetaHandleStorage;
class CPrintHandler;
struct PageSelection;

// Writes the job's pages as PDF. mailMode: a temporary file mailed as an attachment (no dialog);
// askWhenDone: the closing question with its "Förhandsgranska" choice; folderOrPath: the
// dialog's folder (updated with the folder the user chose, filled with the default folder when
// empty) or, with directMode, the output path; selection: the pages (all when null).
// True when the file was written (and mailed) and the user did not ask to go back to the
// preview; false otherwise, the reason shown where there is one.
bool ExportPagesToPdf(CMetaHandleStorage& pages, bool mailMode, bool askWhenDone, CString* folderOrPath,
                      const PageSelection* selection, bool directMode);
bool ExportPagesToPdf(CPrintHandler& job, bool mailMode, bool askWhenDone, CString* folderOrPath,
                      const PageSelection* selection, bool directMode);

// The file name the Save dialog suggests for a printout of that name: the name made a valid
// file name with ".pdf" after it; "Utskrift.pdf" for a printout without a name.
CString SuggestedPdfName(const CString& documentName);

// Whether the page with 0-based index passes the selection (every page without one).
bool PdfPagePassesSelection(int index, const PageSelection* selection);

// ---- Seams ---------------------------------------------------------------------------------------

// The Save dialog of the export. The dialog layer registers the real one, tests a scripted one;
// without one the dialog counts as cancelled.
struct CPdfSaveDialogRequest
{
    CString defaultExtension;  // "*.pdf"
    CString fileName;          // the printout's name (SuggestedPdfName)
    CString filter;            // "PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||"
    CString initialFolder;
    CString title;             // "Utskrift till PDF-fil"
    unsigned flags = 0;        // kPdfDialogHideReadOnly | kPdfDialogOverwritePrompt
};
constexpr unsigned kPdfDialogOverwritePrompt = 0x0002;
constexpr unsigned kPdfDialogHideReadOnly = 0x0004;
using PdfSaveDialog = std::function<bool(const CPdfSaveDialogRequest& request, CString& chosen)>;
void SetPdfSaveDialog(PdfSaveDialog dialog);

// Hands a mail to the user's mail program. The text holds six fields separated by the byte 0x01
// (recipients, copy recipients, blind-copy recipients, subject, message text, attachments
// separated by 0x02). The answer: 0 success, 2 when no mail program could be started.
// waitsForMailProgram: the sender returns only after the mail program is done with the
// attachment, which may then be deleted; otherwise it stays in its private folder until the
// program ends. Null restores the desktop's mail program (xdg-email, which does not wait).
using PdfMailSender = std::function<int(const CString& mailText)>;
void SetPdfMailSender(PdfMailSender sender, bool waitsForMailProgram);
