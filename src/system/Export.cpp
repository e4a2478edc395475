#include "system/Export.h"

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

CString FileNamePart(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

void DeleteEvenReadOnly(const CString& path)
{
    const uint32_t attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    DeleteFile(path);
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
    if (!FileNamePart(path).IsEmpty() && !alwaysAsk)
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
        DeleteEvenReadOnly(path);
        return true;
    }
}
