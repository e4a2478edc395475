#pragma once

// Carries a table out of the program as tab-separated text, into a file (mode 0), into one
// text for the clipboard (mode 1) or into a spreadsheet file (mode 2: the same text with '.'
// as decimal separator, which spreadsheet programs open). The grids set the mode and the column
// count, let the user choose the file with SelectExportFile, open, append the cells of each row
// and finish. A file is written only by Finish: the text goes to a temporary file beside the
// chosen one, which is renamed over it, so a failed export leaves an older file as it was.

#include "platform/text/String.h"
#include "system/BinaryFile.h"

#include <functional>

class CWnd;

class CPExport
{
public:
    CPExport() = default;
    virtual ~CPExport() = default;

    // Takes the locale's decimal separator for numbers; true.
    bool TakeDecimalSeparator();
    // Modes 0 and 2 take the path of the file (its folder must exist), mode 1 prepares the
    // text; other modes give false.
    bool Open(const CString& path);
    // Modes 0 to 2: a tab (when withTab) and the value are added to the text; true.
    bool AppendField(const CString& value, bool withTab);
    // One cell of the row: the value type (the type code masked with 0x1F) decides how it is
    // written. Types 0, 5 and 19 to 31 answer false and append nothing. Texts, dates, times and
    // organisation numbers are written as they stand, numbers in plain form with the decimals of
    // their type; a line break inside a text becomes one blank.
    bool AppendValue(const CString& value, int typeCode, int column);
    // Ends the row with CR LF and counts it.
    bool EndLine();
    // Mode 0 and 2 write the file, mode 1 puts the text on the clipboard, mode 3 succeeds.
    bool Finish();
    // The clipboard writer, behind a seam (the print layer installs the real one).
    using ClipboardWriter = bool (*)(const CString& text);
    static void SetClipboardWriter(ClipboardWriter writer);

    int mode = 3;
    int columnCount = 0;
    int lineCount = 0;
    CFile file;
    CString path;
    CString text;
    char decimalChar = 0;
};

// The Save-As dialog that SelectExportFile shows, behind a seam: the dialog layer registers the
// real one, tests a scripted one. Without one, the dialog counts as cancelled.
struct ExportFileDialogRequest
{
    CWnd* parent = nullptr;
    CString defaultExtension; // the pattern, such as "*.txt"
    CString fileName;         // the initial path
    CString filter;
    CString title;
    unsigned flags = 0;       // kHideReadOnly | kOverwritePrompt
};
constexpr unsigned kExportDialogOverwritePrompt = 0x0002;
constexpr unsigned kExportDialogHideReadOnly = 0x0004;
// Answers true with the chosen path, or false when the user cancelled.
using ExportFileDialog = std::function<bool(const ExportFileDialogRequest& request, CString& chosen)>;
void SetExportFileDialog(ExportFileDialog dialog);

// Whether there is a file to write: a path that names a file is taken as it is unless alwaysAsk;
// otherwise the dialog asks (again when the bare pattern comes back). An existing file of the
// chosen name stays until the export's Finish replaces it (the dialog asked before overwriting).
bool SelectExportFile(CWnd* parent, CString& path, bool alwaysAsk, const CString& pattern,
                      const CString& filter, const CString& title);
