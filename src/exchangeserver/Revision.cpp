#include "exchangeserver/Revision.h"

#include "exchangeserver/ExchangeStrings.h"
#include "exchangeserver/SendRec.h"
#include "exchangeserver/VykDataDispatch.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <filesystem>

namespace {

// "VykData\Transfer\" below a client folder.
CString TransferFolderOf(const CString& folder)
{
    return CombinePath(CombinePath(folder, CString(kDataFolder)), CString(kTransferFolder));
}

int LastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

bool EndsWithKtr(const CString& path)
{
    const CString name = path.Mid(LastSeparator(path) + 1);
    return name.GetLength() > 4 && CompareNoCaseSv(name.Right(4), ".KTR") == 0;
}

void Warn(const CString& text)
{
    ShowPMessageBox(text, "OK", MB_ICONWARNING, 1, 1);
}

} // namespace

bool CheckTransferFileName(const CString& path)
{
    const int cut = LastSeparator(path);
    if (cut >= 0 && path.Mid(cut + 1).Find('_') >= 0)
        return true;
    Warn(StrFormatRes(IDS_VYK_BAD_TRANSFER_NAME, path));
    return false;
}

void DeleteTree(const CString& folder)
{
    std::string native;
    if (folder.IsEmpty() || !ToNativePath(folder, native))
        return;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(native, error);
    if (error || !fs::exists(status))
        return;
    if (fs::is_directory(status)) {
        // A folder without write permission would keep what it holds; links are not followed.
        fs::permissions(native, fs::perms::owner_all, fs::perm_options::add, error);
        for (fs::recursive_directory_iterator it(native, fs::directory_options::none, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(native, error);
}

HRESULT SendRevisionUtanVyk(const CString& kundNr, const CString& namn, const CString& orgNr, const CString& rakAr,
                            const CString& path, bool sendEmail, const CString& savePathIn, CString& savePathOut,
                            bool ftgVersion, bool embedded)
{
    CString dataFolder = path;
    AddBackslash(dataFolder);
    CString target = savePathIn;
    CString fileName;
    // A target whose last part is a ".KTR" file names the file itself.
    CString extension;
    if (EndsWithKtr(savePathIn)) {
        fileName = GetFileTitleOfPath(savePathIn);
        extension = savePathIn.Right(3);
        target = GetFolderOfPath(savePathIn);
    }
    if (target.IsEmpty())
        target = dataFolder + CString(kSieFolder);
    AddBackslash(target);

    CSendRec packer(sendEmail ? TRANSFER_MAIL : TRANSFER_SEND, ftgVersion ? orgNr : kundNr, true, true);
    CExchangeProgress progress;
    progress.Begin(nullptr);
    progress.SetText(LoadResString(IDS_VYK_GENERATING));
    packer.Namn = namn;
    packer.KundNr = kundNr;
    packer.OrgNr = orgNr;
    packer.ClosingName = rakAr;
    packer.Kind = TRANSFER_AUDIT;
    packer.SetTargetPath(target);
    packer.DataDir = dataFolder;
    packer.CompanyEdition = ftgVersion;
    packer.Embedded = embedded;
    packer.XmlOnly = true;
    packer.XmlAndTransfer = false;
    packer.FileName = fileName;
    packer.ExtensionSpelling = extension;
    packer.Run(&progress);

    HRESULT hr = E_ABORT;
    if (!packer.Cancelled) {
        savePathOut = fileName.IsEmpty() || sendEmail ? packer.GetTargetPath() : savePathIn;
        hr = S_OK;
    }
    DeleteTree(TransferFolderOf(dataFolder));
    progress.End();
    return hr;
}

HRESULT GetRevisionInfo(const CString& file, CString& orgNr, CString& kundNr, CString& namn, CString& rakAr)
{
    if (!FileExists(file))
        return E_ABORT;
    const CString name = file.Mid(LastSeparator(file) + 1);
    const int underscore = name.Find('_');
    const CString transferName = underscore >= 0 ? name.Left(underscore) : name;
    if (!CheckTransferFileName(file))
        return E_ABORT;
    CSendRec packer(TRANSFER_RECEIVE, transferName, true, true);
    packer.CompanyEdition = false;
    packer.Kind = TRANSFER_AUDIT;
    packer.SourceDir = GetFolderOfPath(file);
    packer.FileName = GetFileTitleOfPath(file);
    if (!packer.ReadModuleInfo() || packer.Cancelled)
        return E_ABORT;
    orgNr = packer.OrgNr;
    namn = packer.Namn;
    rakAr = packer.ClosingName;
    kundNr = transferName;
    return S_OK;
}

HRESULT ReceiveRevision(const CString& file, const CString& dataDirSave)
{
    if (!FileExists(file) || !CheckTransferFileName(file))
        return E_ABORT;
    CString target = dataDirSave;
    AddBackslash(target);
    HRESULT hr = S_OK;
    {
        CSendRec packer(TRANSFER_RECEIVE, CString(), true, true);
        packer.CompanyEdition = false;
        packer.Kind = TRANSFER_AUDIT;
        packer.SourceDir = GetFolderOfPath(file);
        packer.FileName = GetFileTitleOfPath(file);
        packer.DataDir = target;
        packer.Run();
        // A cancelled or refused restore is no success.
        if (packer.Cancelled)
            hr = E_ABORT;
    }
    const CString transfer = TransferFolderOf(target);
    if (SUCCEEDED(hr)) {
        CExchangeProgress progress;
        progress.Begin(nullptr);
        progress.SetText(LoadResString(IDS_VYK_PROCESSING));
        if (FileExists(CombinePath(transfer, "RAKAR.DBF"))) {
            CVykDataDispatch component;
            const HRESULT created = component.CreateDispatch(kVykDataProgId);
            if (FAILED(created)) {
                const CString text = ComErrorText(created);
                if (!text.IsEmpty())
                    Warn(text);
            } else if (OpenVykDataFolder(&component, target)) {
                component.Import();
            }
        }
        progress.End();
    }
    DeleteTree(transfer);
    return hr;
}
