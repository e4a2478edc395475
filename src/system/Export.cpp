#include "system/Export.h"

#include "system/FileStatus.h"
#include "system/Path.h"

#include "platform/os/FileSystem.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

ExportFileDialog& Dialog()
{
    static ExportFileDialog dialog;
    return dialog;
}

} // namespace

bool CPExport::TakeDecimalSeparator()
{
    InitNumberSeparators();
    decimalChar = GetDecimalSeparator();
    return true;
}

bool CPExport::Open(const CString& path)
{
    switch (mode) {
    case 0:
        return file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive
                                   | CFile::typeBinary);
    case 1:
        text.Empty();
        return true;
    default:
        return false;
    }
}

bool CPExport::AppendField(const CString& value, bool withTab)
{
    if (mode == 0 || mode == 1) {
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
    for (;;) {
        CString chosen;
        if (!Dialog() || !Dialog()(request, chosen))
            return false;
        // The bare pattern in the name box is no file: ask again.
        if (CompareNoCaseSv(chosen, pattern) == 0)
            continue;
        path = chosen;
        DeleteFileEx(path, true);
        return true;
    }
}
