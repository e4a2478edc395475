/*
 * Collects table cells as tab-separated text in memory and hands the result over in one piece at
 * the end. The mode must be set before Open, which clears the text; AppendValue then formats each
 * cell and passes it to AppendField, EndLine closes the row, and Finish delivers to a file or to
 * the clipboard writer. The file dialog and the clipboard writer are process-wide callbacks that
 * other code installs, and without them those two paths answer false.
 */
#include "system/Export.h"

#include "system/FileStatus.h"
#include "system/Path.h"

#include "platform/os/FileSystem.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

// The function-local static is built on first use, so a dialog can be registered even while other
// static objects are still being initialised.
ExportFileDialog& Dialog()
{
    static ExportFileDialog dialog;
    return dialog;
}

struct ClipboardWriterHolder
{
    CPExport::ClipboardWriter writer = nullptr;
};

ClipboardWriterHolder& Writer()
{
    static ClipboardWriterHolder holder;
    return holder;
}

} // namespace

bool CPExport::TakeDecimalSeparator()
{
    InitNumberSeparators();
    decimalChar = GetDecimalSeparator();
    return true;
}

bool CPExport::Open(const CString& filePath)
{
    text.Empty();
    switch (mode) {
    case 0:
    case 2: {
        CString folder = GetFolderOfPath(filePath);
        // A bare file name passes, since only a folder that is actually given has to exist.
        if (GetFileNameOfPath(filePath).IsEmpty() || (!folder.IsEmpty() && GetPathStatus(folder) != 0))
            return false;
        path = filePath;
        return true;
    }
    case 1:
        // Reserves room up front so that appending reallocates less; releasing with 0 sets the
        // length back to empty.
        text.GetBuffer(20000);
        text.ReleaseBuffer(0);
        return true;
    default:
        return false;
    }
}

bool CPExport::AppendValue(const CString& value, int typeCode, int column)
{
    // Only the low five bits carry the type: 0x2A gives 10, a number with two decimals.
    int type = typeCode & 0x1F;
    if (type == 0 || type == 5 || type > 18)
        return false;
    // This comes after the type check, so mode 3 still answers false for an unsupported type.
    if (mode == 3)
        return true;
    CString out;
    switch (type) {
    case 1: case 6: case 7: case 15: case 16: case 17: case 18:
        out = value;
        // The pair must go first; otherwise one CR LF would turn into two blanks.
        out.Replace("\r\n", " ");
        out.Replace("\n", " ");
        out.Replace("\r", " ");
        break;
    default: {
        int decimals = 0;
        // Types 9 to 13 have 1 to 5 decimals, types 3 and 14 have 6, and the remaining numeric
        // types 2, 4 and 8 have none.
        if (type >= 9 && type <= 13)
            decimals = type - 8;
        else if (type == 3 || type == 14)
            decimals = 6;
        CString trimmed = value;
        trimmed.Trim();
        // A blank number stays an empty field but is still appended below, so the following
        // columns keep their place.
        if (trimmed.IsEmpty())
            break;
        CNum n;
        // Grouping may be a blank or a no-break space: both are dropped before reading.
        trimmed.Remove(' ');
        trimmed.Remove(NUM_NBSP);
        // Text that cannot be read as a number is exported as "#", and the call still succeeds.
        if (!n.ParseText(trimmed, NUMCHAR_SETTING, NUMCHAR_NONE) || n.IsError()) {
            out = "#";
            break;
        }
        CNum r;
        r.AssignRounded(n, false, decimals);
        out = r.FormatText(NUMFMT_PLAIN, decimalChar ? decimalChar : NUMCHAR_SETTING, NUMCHAR_NONE);
        // Exactly the type's decimals.
        char sep = decimalChar ? decimalChar : GetDecimalSeparator();
        // Pads or cuts the fraction. With two decimals and a comma, "12" becomes "12," and then
        // "12,00", and "1234,5" becomes "1234,50". With no decimals the separator goes too.
        int at = out.Find(sep);
        if (at < 0 && decimals > 0) {
            out += sep;
            at = out.GetLength() - 1;
        }
        if (at >= 0) {
            CString frac = out.Mid(at + 1);
            while (frac.GetLength() < decimals)
                frac += '0';
            out = decimals ? out.Left(at + 1) + frac.Left(decimals) : out.Left(at);
        }
        break;
    }
    }
    return AppendField(out, column != 0);
}

bool CPExport::EndLine()
{
    if (mode == 0 || mode == 1 || mode == 2)
        text += "\r\n";
    ++lineCount;
    return true;
}

bool CPExport::Finish()
{
    switch (mode) {
    case 0:
    case 2:
        if (path.IsEmpty())
            return false;
        return WriteFileAtomically(path, std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
    case 1:
        return Writer().writer && Writer().writer(text);
    case 3:
        return true;
    default:
        return false;
    }
}

void CPExport::SetClipboardWriter(ClipboardWriter writer)
{
    Writer().writer = writer;
}

bool CPExport::AppendField(const CString& value, bool withTab)
{
    if (mode == 0 || mode == 1 || mode == 2) {
        if (withTab)
            text += '\t';
        text += value;
    }
    return true;
}

void SetExportFileDialog(ExportFileDialog dialog) { Dialog() = std::move(dialog); }

bool SelectExportFile(CWnd* parent, CString& path, bool alwaysAsk, const CString& pattern,
                      const CString& filter, const CString& title)
{
    if (!GetFileNameOfPath(path).IsEmpty() && !alwaysAsk)
        return true;
    ExportFileDialogRequest request;
    request.parent = parent;
    request.defaultExtension = pattern;
    request.fileName = path;
    request.filter = filter;
    request.title = title;
    request.flags = kExportDialogHideReadOnly | kExportDialogOverwritePrompt;
    // Only an accepted choice is stored in path, so cancelling leaves the caller's value as it
    // was.
    for (;;) {
        CString chosen;
        if (!Dialog() || !Dialog()(request, chosen))
            return false;
        // The bare pattern in the name box is no file: ask again.
        if (CompareNoCaseSv(chosen, pattern) == 0)
            continue;
        path = chosen;
        return true;
    }
}
