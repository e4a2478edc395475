/*
 * Reports damaged, missing and unsaved files of a closing, and moves damaged ones out of the way
 * by renaming them in their own folder. The two reports of damaged files choose their text by
 * whether the renaming gave a new name. Trouble with the closing file also makes the closing
 * read-only, while a damaged or missing company file does not. Save failures share one helper that
 * joins what failed, the reason, what was saved and the next step. The reports end in Tell, which
 * logs instead of showing a box when the run is unattended.
 */
#include "data/DamagedFile.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/DataStrings.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

constexpr int kMaxSetAsideNames = 999;

// A message of the open: shown, or in an unattended run (nobody to read it) only logged.
void Tell(const CString& text)
{
    if (GetDataHost().IsUnattended()) {
        TraceLog(text);
        return;
    }
    PMessageBoxWarning(text, "OK", 1, -1);
}

CString FolderPart(const CString& path)
{
    // ReverseFind gives -1 when nothing is found, so the larger index is the last separator of
    // either kind. "C:\a/b.txt" is cut at 4 into "C:\a/" and "b.txt"; the folder keeps its
    // separator, so folder plus name gives the path again.
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut >= 0 ? path.Left(cut + 1) : CString();
}

CString NamePart(const CString& path)
{
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut >= 0 ? path.Mid(cut + 1) : path;
}

} // namespace

CString ClosingLabel()
{
    CString folder = GetBokfData().GetClosingFolder();
    // Trailing separators are dropped, but a single character is kept, so that the root "/" does
    // not become empty.
    while (folder.GetLength() > 1 && (folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\'))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString SetAsideNameFor(const CString& path)
{
    const CString folder = FolderPart(path);
    const CString name = NamePart(path);
    // A dot in first place starts no extension: ".abc" becomes ".abc-skadad", while "x.dat"
    // becomes "x-skadad.dat".
    const int dot = name.ReverseFind('.');
    const CString stem = dot > 0 ? name.Left(dot) : name;
    const CString extension = dot > 0 ? name.Mid(dot) : CString();
    // The first name has no number, the next ones count from 2: "x-skadad.dat", "x-skadad-2.dat"
    // and so on to 999.
    for (int n = 1; n <= kMaxSetAsideNames; ++n) {
        CString candidate = stem + "-skadad";
        if (n > 1)
            candidate.AppendFormat("-%d", n);
        candidate += extension;
        if (!FileExists(folder + candidate))
            return folder + candidate;
    }
    // All names are taken; the empty result tells SetAsideDamagedFile to leave the file alone.
    return CString();
}

CString SetAsideDamagedFile(const CString& path)
{
    const CString target = SetAsideNameFor(path);
    // Renamed, never copied and deleted: the bytes stay exactly as they were, and a folder that
    // cannot be written keeps the file where it is.
    if (target.IsEmpty() || !MoveFile(path, target))
        return CString();
    // Only the name without its folder is returned, for use in the message; an empty text is kept
    // for failure.
    return NamePart(target);
}

void ReportDamagedClosingFile(const CString& path, bool missing)
{
    CBokfData& data = GetBokfData();
    const CString name = NamePart(path);
    CString text;
    if (missing) {
        text.Format(LoadResString(IDS_CLOSING_FILE_MISSING).GetString(), name.GetString(), ClosingLabel().GetString());
    } else {
        // A closing opened read-only already is never changed, its damaged file no more than the rest.
        const CString kept = data.IsWriteProtected() ? CString() : SetAsideDamagedFile(path);
        // Empty both for a write-protected closing and for a renaming that failed; in either case
        // the file still has its old name.
        if (kept.IsEmpty())
            text.Format(LoadResString(IDS_DAMAGED_FILE_KEPT).GetString(), name.GetString(), ClosingLabel().GetString());
        else
            text.Format(LoadResString(IDS_DAMAGED_FILE_SET_ASIDE).GetString(), name.GetString(),
                        ClosingLabel().GetString(), kept.GetString());
    }
    // Holds for a missing file as well as a damaged one, and is set before the message so that it
    // already applies while the box is open.
    data.SetClosingReadOnly();
    Tell(text);
}

void ReportDamagedCompanyFile(const CString& path)
{
    const CString name = NamePart(path);
    const CString kept = GetBokfData().IsWriteProtected() ? CString() : SetAsideDamagedFile(path);
    CString text;
    if (kept.IsEmpty())
        text.Format(LoadResString(IDS_DAMAGED_FILE_KEPT).GetString(), name.GetString(), ClosingLabel().GetString());
    else
        text.Format(LoadResString(IDS_DAMAGED_COMPANY_FILE).GetString(), name.GetString(), ClosingLabel().GetString(),
                    kept.GetString());
    Tell(text);
}

void ReportMissingCompanyFile(const CString& path)
{
    CString text;
    text.Format(LoadResString(IDS_MISSING_COMPANY_FILE).GetString(), NamePart(path).GetString(),
                ClosingLabel().GetString());
    Tell(text);
}

CString DamagedDataFileText(const CString& readerText, const CString& path)
{
    CString text;
    text.Format(LoadResString(IDS_DAMAGED_DATA_FILE).GetString(), readerText.GetString(), NamePart(path).GetString(),
                ClosingLabel().GetString());
    return text;
}

CString WriteFailureReason(uint32_t error)
{
    // Error codes without a case of their own, 0 among them, get the general write error text.
    switch (error) {
    case ERROR_DISK_FULL: return LoadResString(IDS_REASON_DISK_FULL);
    case ERROR_ACCESS_DENIED: return LoadResString(IDS_REASON_ACCESS_DENIED);
    case ERROR_WRITE_PROTECT: return LoadResString(IDS_REASON_WRITE_PROTECTED);
    default: return LoadResString(IDS_REASON_WRITE_ERROR);
    }
}

namespace {

void ReportSaveFailureWithState(const CString& what, uint32_t error, const CString& state)
{
    // Only a full disk has its own advice; every other error, unknown ones included, gets the
    // access text.
    const CString step = error == ERROR_DISK_FULL ? LoadResString(IDS_NEXT_STEP_DISK_FULL)
                                                  : LoadResString(IDS_NEXT_STEP_ACCESS);
    CString text;
    // The resource text must take five strings in just this order: closing, what failed, reason,
    // state, next step.
    text.Format(LoadResString(IDS_SAVE_FAILED).GetString(), ClosingLabel().GetString(), what.GetString(),
                WriteFailureReason(error).GetString(), state.GetString(), step.GetString());
    Tell(text);
}

} // namespace

void ReportSaveFailure(const CString& what, uint32_t error, bool restSaved)
{
    ReportSaveFailureWithState(what, error, LoadResString(restSaved ? IDS_SAVE_REST_SAVED : IDS_SAVE_NOTHING_SAVED));
}

void ReportTemplateSaveFailure(uint32_t error)
{
    ReportSaveFailureWithState(LoadResString(IDS_TEMPLATE_FILES), error, LoadResString(IDS_SAVE_ONLY_CLOSING_FILE_SAVED));
}

void ReportAttachmentsSaveFailure(uint32_t error)
{
    ReportSaveFailureWithState(LoadResString(IDS_ATTACHMENTS_FILE), error,
                               LoadResString(IDS_SAVE_ALL_BUT_ATTACHMENTS_SAVED));
}
