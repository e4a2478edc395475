#include "mainwindow/TemplateDownload.h"

#include "app/InetLibrary.h"
#include "app/ProgramUpdate.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/ImportExportStrings.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <vector>

const char* const kTemplateFiles[kTemplateFileCount] = {
    "br.mal", "rr.mal", "br_rr_ori.mal", "brk2.mal", "rrk2.mal", "k2br_rr_ori.mal", "ardok.mal", "ardoctexts.mal",
};

namespace {

// The program's year in the server's path.
constexpr int kProgramYear = 2013;

bool g_testAddressSet = false;
CString g_testAddress;

CString DownloadAddress()
{
    const CString pattern = g_testAddressSet ? g_testAddress : LoadResString(IDS_IE_DOWNLOAD_ADDRESS);
    return pattern.Find("%d") >= 0 ? StrFormat(pattern, kProgramYear) : pattern;
}

CString TemporaryPath(const CString& path) { return path + ".hmt"; }

// The fetch of one file from the download address into the path; failureId is the warning of a
// failed fetch (with the library's reason).
bool Fetch(const char* name, const CString& localPath, unsigned failureId)
{
    CInetLibrary& library = GetInetLibrary();
    if (!library.Load()) {
        PMessageBoxWarning(LoadResString(IDS_IE_NO_INET), "OK", 1, -1);
        return false;
    }
    // Every way out of a failed fetch has told the user why: the callers add nothing.
    if (!library.HasFunction("INetGetWebPage")) {
        library.Free();
        PMessageBoxWarning(LoadResString(IDS_IE_NO_INET), "OK", 1, -1);
        return false;
    }
    CString url = DownloadAddress() + name;
    url.MakeLower();
    CString error;
    const bool ok = library.INetGetWebPage(url, localPath, error);
    if (!ok)
        PMessageBoxWarning(StrFormat(LoadResString(failureId), error), "OK", 1, -1);
    library.Free();
    return ok;
}

// Fetches into a temporary file beside the path and puts it in place on success.
bool FetchInPlace(const char* name, const CString& localPath, unsigned failureId)
{
    const CString temporary = TemporaryPath(localPath);
    DeleteFile(temporary);
    if (!Fetch(name, temporary, failureId)) {
        DeleteFile(temporary);
        return false;
    }
    if (!MoveFileEx(temporary, localPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        PMessageBoxWarning(StrFormat(LoadResString(IDS_IE_CANNOT_CREATE), localPath), "OK", 1, -1);
        return false;
    }
    return true;
}

void RefreshAfterDownload()
{
    CImportExportHost& host = GetImportExportHost();
    host.DiscardPercentRates();
    host.RefreshSchedules();
}

} // namespace

void SetDownloadAddressForTesting(const char* address)
{
    g_testAddressSet = address != nullptr;
    g_testAddress = address ? address : "";
}

bool DownloadTemplateFile(const CString& name, const CString& localPath)
{
    return FetchInPlace(name, localPath, IDS_IE_TEMPLATE_FETCH_FAILED);
}

bool DownloadPercentRates(const CString& localPath)
{
    return FetchInPlace("procent.mal", localPath, IDS_IE_RATES_FETCH_FAILED);
}

void OnDownloadTemplates()
{
    CImportExportHost& host = GetImportExportHost();
    int check = host.CheckTemplateUpdate();
    if (check == kUpdateNoLibrary)
        PMessageBoxWarning(LoadResString(IDS_IE_IMPORT_FAILED), "OK", 1, -1);
    // A version list out of reach (no network, no server) is no answer: the fetch of the first
    // template then says why nothing comes, as the rates download does, instead of silence.
    if (check == kUpdateNoVersionFile)
        check = kUpdateAvailable;
    if (check != kUpdateAvailable)
        return;
    if (!host.CloseOtherWindows() || !host.SaveIfModified())
        return;
    host.CloseClosing();

    std::vector<CString> paths;
    for (const char* name : kTemplateFiles) {
        CString path = host.GetRateFilePath(name);
        if (path.IsEmpty())
            return;
        paths.push_back(path);
    }
    // Every file arrives beside its old one first; a failed fetch leaves all of them as they were.
    std::vector<CString> fetched;
    for (int i = 0; i < kTemplateFileCount; ++i) {
        const CString temporary = TemporaryPath(paths[static_cast<size_t>(i)]);
        DeleteFile(temporary);
        if (!Fetch(kTemplateFiles[i], temporary, IDS_IE_TEMPLATE_FETCH_FAILED)) {
            DeleteFile(temporary);
            for (const CString& done : fetched)
                DeleteFile(done);
            PMessageBoxWarning(LoadResString(IDS_IE_TEMPLATE_FAILED_FIRST + static_cast<unsigned>(i)), "OK", 1, -1);
            return;
        }
        fetched.push_back(temporary);
    }
    for (int i = 0; i < kTemplateFileCount; ++i) {
        const CString& path = paths[static_cast<size_t>(i)];
        if (!MoveFileEx(TemporaryPath(path), path, MOVEFILE_REPLACE_EXISTING)) {
            for (int j = i; j < kTemplateFileCount; ++j)
                DeleteFile(TemporaryPath(paths[static_cast<size_t>(j)]));
            PMessageBoxWarning(LoadResString(IDS_IE_TEMPLATE_FAILED_FIRST + static_cast<unsigned>(i)), "OK", 1, -1);
            RefreshAfterDownload();
            return;
        }
    }
    RefreshAfterDownload();
    PMessageBoxInfo(LoadResString(IDS_IE_TEMPLATES_DONE), "OK");
}

void OnDownloadPercentRates()
{
    CImportExportHost& host = GetImportExportHost();
    const CString path = host.GetRateFilePath("procent.mal");
    if (path.IsEmpty())
        return;
    // A failed download has said why; a second box would only repeat it.
    if (DownloadPercentRates(path)) {
        RefreshAfterDownload();
        PMessageBoxInfo(LoadResString(IDS_IE_RATES_DONE), "OK");
    }
}
