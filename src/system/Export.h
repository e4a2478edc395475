#pragma once

// Carries a table out of the program as tab-separated text, into a file (mode 0) or into one
// text for the clipboard (mode 1). The grids set the mode and the column count, let the user
// choose the file with SelectExportFile, open, append the cells of each row and finish.
// Mode 2 (the grids' "*.xls") is not a mode of this class: Open refuses it.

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
    // Mode 0 creates the file, mode 1 prepares the text; other modes give false.
    bool Open(const CString& path);
    // Modes 0 and 1: a tab (when withTab) and the value are added to the text; true.
    bool AppendField(const CString& value, bool withTab);

    int mode = 3;
    int columnCount = 0;
    int lineCount = 0;
    CFile file;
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
// otherwise the dialog asks (again when the bare pattern comes back), and an existing file of
// the chosen name is deleted, read-only or not.
bool SelectExportFile(CWnd* parent, CString& path, bool alwaysAsk, const CString& pattern,
                      const CString& filter, const CString& title);
