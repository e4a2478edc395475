#include "exchangeserver/SendRec.h"

#include "exchangeserver/ExchangeStrings.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/BackupStrings.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

uint16_t ContainerKind(bool audit, bool closing)
{
    return audit ? TRANSFER_CONTAINER_AUDIT : closing ? TRANSFER_CONTAINER_CLOSING : TRANSFER_CONTAINER_GROUP;
}

// Stored names separate with "\"; a "/" counts the same when a name is judged.
CString StoredForm(const CString& name)
{
    CString out = name;
    out.Replace('/', '\\');
    return out;
}

bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    if (text.GetLength() < prefix.GetLength())
        return false;
    CString head = text.Left(prefix.GetLength());
    head.MakeUpper();
    CString upperPrefix = prefix;
    upperPrefix.MakeUpper();
    return head == upperPrefix;
}

int Ask(const CString& text, const char* labels, int defaultButton, int escape)
{
    return ShowPMessageBox(text, labels, MB_ICONQUESTION, defaultButton, escape);
}

void Warn(const CString& text)
{
    ShowPMessageBox(text, "OK", MB_ICONWARNING, 1, 1);
}

void Inform(const CString& text)
{
    ShowPMessageBox(text, "OK", MB_ICONINFORMATION, 1, 1);
}

bool FolderIsWritable(const CString& folder)
{
    CreateFolderPath(folder);
    const CString probe = CombinePath(folder, "~Q~E~L~M.~~~");
    CFile file;
    if (!file.Open(probe, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return false;
    file.Close();
    DeleteFile(probe);
    return true;
}

} // namespace

CSendRec::CSendRec(int mode, const CString& name, bool audit, bool closing)
    : CPBackupEx(mode), AuditSend(audit), m_engineName(name + "_")
{
    SetKind(ContainerKind(audit, closing));
    // Deny none: a closing open in another program can still be sent.
    SetSourceOpenFlags(CFile::shareDenyNone);
    m_quiet = false;
}

CString CSendRec::SubmoduleOf(int kind)
{
    switch (kind) {
    case TRANSFER_GROUP:
        return "K_";
    case TRANSFER_AUDIT:
        return "RE";
    default:
        return "BS";
    }
}

bool CSendRec::IsPlainFolderName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool CSendRec::IsOrgNrFolderName(const CString& name)
{
    bool digit = false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+')
            return false;
    }
    return digit;
}

// ---- naming ----

CString CSendRec::GetVolumeExtension()
{
    if (!ExtensionSpelling.IsEmpty())
        return ExtensionSpelling;
    switch (Kind) {
    case TRANSFER_GROUP:
        return "KTK";
    case TRANSFER_AUDIT:
        return "KTR";
    default:
        return "KTB";
    }
}

CString CSendRec::GetDefaultName()
{
    if (!FileName.IsEmpty())
        return FileName;
    if (Kind == TRANSFER_AUDIT)
        return StrFormat("%s%d", m_engineName, 1);
    return StrFormat("%s%s", m_engineName, ClosingName);
}

CString CSendRec::GetFileFilter()
{
    const CString extension = GetVolumeExtension();
    return StrFormatRes(IDS_VYK_FILTER, extension, extension);
}

CString CSendRec::GetOpenTitle() { return LoadResString(IDS_VYK_OPEN_TITLE); }

CString CSendRec::GetSaveTitle() { return LoadResString(IDS_VYK_SAVE_TITLE); }

CString CSendRec::GetTransferFilePath()
{
    return CombinePath(m_lastFolder, GetVolumeFileNameFor(1));
}

// ---- the target ----

bool CSendRec::RunDialogFlow(bool)
{
    const bool open = GetMode() == TRANSFER_RECEIVE;
    CString start = m_targetPath;
    // A refused choice asks again; a user who keeps choosing what cannot be used ends it.
    for (int attempt = 0; attempt < 10; ++attempt) {
        CPFileDialog dialog(open, "*." + GetVolumeExtension(), open ? CString() : GetDefaultName(),
                            kHideReadOnly | (open ? kFileMustExist : kOverwritePrompt), GetFileFilter(), nullptr, start);
        dialog.SetTitle(open ? GetOpenTitle() : GetSaveTitle());
        if (dialog.DoModal() != IDOK)
            return false;
        const CString path = dialog.GetPathName();
        CString folder, name, extension;
        SplitPath(path, &folder, &name, &extension);
        AddBackslash(folder);
        start = folder;
        if (open) {
            m_lastFolder = folder;
            m_containerName = name;
            if (!ReadVolumeHeaderChecked(path, true)) {
                if (Cancelled)
                    return false;
                continue;
            }
            return true;
        }
        if (!extension.IsEmpty() && CompareNoCaseSv(extension, "." + GetVolumeExtension()) != 0)
            name += extension;
        if (name.Find('#') >= 0 || !IsValidFileName(name)) {
            Warn(StrFormatRes(IDS_BACKUP_NAME_NOT_ALLOWED, name));
            continue;
        }
        if (!FolderIsWritable(folder)) {
            OnWriteProtected(folder);
            continue;
        }
        m_lastFolder = folder;
        m_containerName = name;
        return true;
    }
    return false;
}

bool CSendRec::PrepareTarget()
{
    if (Embedded && AuditSend)
        return true;
    if (GetMode() == TRANSFER_MAIL) {
        if (!PrepareMailFolder())
            return false;
        MailFolder = GetMailFolder();
        m_targetPath = MailFolder;
        m_lastFolder = MailFolder;
        m_containerName = GetDefaultName();
        return true;
    }
    return RunDialogFlow(false);
}

bool CSendRec::PrepareVolumeFolder(const CString& pathPrefix)
{
    if (GetMode() == TRANSFER_RECEIVE)
        return true;
    const char last = pathPrefix.IsEmpty() ? '\\' : pathPrefix[pathPrefix.GetLength() - 1];
    const CString folder = last == '\\' || last == '/' ? pathPrefix : GetFolderOfPath(pathPrefix);
    const CString next = CombinePath(folder, GetVolumeFileNameFor(std::max(GetCurrentVolume(), 0) + 1));
    if (!FileExists(next) || ReplaceWithoutAsking)
        return true;
    if (OnBackupPresent(folder) == BACKUP_GO_ON)
        return true;
    Cancelled = true;
    return false;
}

CString CSendRec::AskForVolumeFolder(int volume)
{
    if (Cancelled)
        return CString();
    // Every volume of a transfer lies in the one folder; asked twice for the same volume, the
    // volume is not there (or the folder takes no more) and the run ends instead of asking on.
    if (!m_askedVolumes.insert(volume).second)
        return CString();
    if (GetMode() == TRANSFER_RECEIVE) {
        if (!m_lastFolder.IsEmpty())
            return m_lastFolder;
        if (!SourceDir.IsEmpty())
            return SourceDir;
        return DataDir;
    }
    return m_lastFolder;
}

CString CSendRec::AskForVolumeFolderAgain(int volume)
{
    return AskForVolumeFolder(volume);
}

// ---- running ----

void CSendRec::Run(CExchangeProgress* progressWindow)
{
    if (Kind == TRANSFER_AUDIT && (GetMode() != TRANSFER_MAIL || Embedded)) {
        // The caller named the target: the file name is set directly, no question.
        m_containerName = GetDefaultName();
        if (m_lastFolder.IsEmpty())
            m_lastFolder = GetMode() == TRANSFER_RECEIVE && !SourceDir.IsEmpty() ? SourceDir : m_targetPath;
        AddBackslash(m_lastFolder);
    } else if (!PrepareTarget()) {
        // A refused path question is a cancel: the caller must not take the path as written.
        Cancelled = true;
        return;
    }

    CExchangeProgress own;
    m_progress = progressWindow;
    if (!m_progress) {
        own.Begin(GetMode() == TRANSFER_RECEIVE ? nullptr : static_cast<const char*>(LoadResString(IDS_VYK_ASK_CANCEL_SEND)));
        m_progress = &own;
    }

    if (!Collect()) {
        Cancelled = true;
    } else if (GetMode() == TRANSFER_RECEIVE) {
        if (CPBackup::Run(DataDir) != 1 && !Cancelled)
            Cancelled = true;
    } else {
        if (CPBackup::Run(CString()) != 1 && !Cancelled)
            Cancelled = true;
    }
    if (!Cancelled && GetMode() != TRANSFER_RECEIVE)
        m_targetPath = m_lastFolder;
    if (Cancelled && !m_createdModuleFolder.IsEmpty()) {
        CString folder = m_createdModuleFolder;
        RemoveBackslash(folder);
        RemoveDirectory(folder); // only an empty folder goes
    }
    own.End();
    m_progress = nullptr;
}

bool CSendRec::Collect()
{
    if (GetMode() != TRANSFER_RECEIVE) {
        SetInfo("CompanyType", CompanyType);
        if (!AddModule(Namn + "\t" + OrgNr + "\t" + ClosingName, DataDir))
            return false;
        AddSubmodule(SubmoduleOf(Kind));
        switch (Kind) {
        case TRANSFER_CLOSING:
        case TRANSFER_GROUP: {
            const CString folder = CString(Kind == TRANSFER_CLOSING ? kClosingFolder : kGroupFolder);
            AddFiles(CompanyEdition ? ClosingName + "\\*.*" : folder + "\\" + ClosingName + "\\*.*");
            break;
        }
        case TRANSFER_AUDIT: {
            const CString sie = CString(kSieFolder);
            const CString transfer = CString(kDataFolder) + "\\" + CString(kTransferFolder);
            AddFiles(sie + "\\ARD2SRN*.*");
            if (XmlAndTransfer || XmlOnly)
                AddFiles(sie + "\\ARD*.XML");
            if (!XmlOnly)
                AddFiles(transfer + "*.*");
            break;
        }
        }
        return true;
    }

    if (!ReadModuleInfo())
        return false;
    if (OrgNr.IsEmpty() || (CompanyEdition && Kind != TRANSFER_AUDIT && !IsOrgNrFolderName(OrgNr))) {
        Warn(LoadResString(IDS_VYK_NO_ORGNO));
        return false;
    }
    if (Kind != TRANSFER_AUDIT && !IsPlainFolderName(ClosingName)) {
        Warn(LoadResString(IDS_VYK_WRONG_KIND));
        return false;
    }
    CString folder = DataDir;
    AddBackslash(folder);
    if (CompanyEdition && Kind != TRANSFER_AUDIT)
        folder += OrgNr + "\\";
    SelectModule(0, folder);
    return true;
}

bool CSendRec::ReadModuleInfo()
{
    if (m_lastFolder.IsEmpty()) {
        m_lastFolder = SourceDir;
        AddBackslash(m_lastFolder);
        if (!FileName.IsEmpty())
            m_containerName = FileName;
    }
    m_readErrorTold = false;
    if (OpenForRestore() <= 0) {
        // An index that runs past the end of the file, or one that names no closing, is damage
        // no step told about: the file is named as one that cannot be received.
        if (!Cancelled && !m_readErrorTold)
            OnNotAContainer(GetTransferFilePath());
        return false;
    }
    CompanyType = GetInfo("CompanyType");
    const CString module = GetModuleName(0);
    Namn = GetField(module, 0, '\t');
    OrgNr = GetField(module, 1, '\t');
    CPOrgNo number;
    if (number.ParseText(OrgNr, false))
        OrgNr = number.FormatText(0);
    ClosingName = GetField(module, 2, '\t');
    return true;
}

// ---- hooks ----

int CSendRec::OnReadError(int unused)
{
    if (Cancelled)
        return BACKUP_GIVE_UP;
    m_readErrorTold = true;
    return CPBackupEx::OnReadError(unused);
}

void CSendRec::OnCancelled()
{
    if (!Cancelled)
        CPBackupEx::OnCancelled();
    Cancelled = true;
}

void CSendRec::OnWriteProtected(const CString& path)
{
    Warn(StrFormatRes(IDS_VYK_WRITE_PROTECTED, path));
}

int CSendRec::OnBackupPresent(const CString& path)
{
    if (ReplaceWithoutAsking)
        return BACKUP_GO_ON;
    return Ask(StrFormatRes(IDS_VYK_ASK_REPLACE_TRANSFER, path), "Ja;Nej", 2, 2) == 1 ? BACKUP_GO_ON : BACKUP_ABORT;
}

bool CSendRec::LiesInOwnFolder(const CString& name) const
{
    const CString stored = StoredForm(name);
    if (Kind == TRANSFER_AUDIT) {
        return StartsWithNoCase(stored, CString(kSieFolder) + "\\") ||
               StartsWithNoCase(stored, CString(kDataFolder) + "\\" + CString(kTransferFolder));
    }
    CString own = ClosingName + "\\";
    if (!CompanyEdition)
        own = CString(Kind == TRANSFER_GROUP ? "lumaro\\" : "ardeno\\") + own;
    return StartsWithNoCase(stored, own) && stored.GetLength() > own.GetLength();
}

CString CSendRec::MapRestoredName(const CString& name)
{
    CString mapped = name;
    if (Kind != TRANSFER_AUDIT) {
        const CString prefix = Kind == TRANSFER_GROUP ? "lumaro\\" : "ardeno\\";
        const bool has = StartsWithNoCase(StoredForm(name), prefix);
        if (CompanyEdition && has)
            mapped = name.Mid(prefix.GetLength());
        else if (!CompanyEdition && !has)
            mapped = prefix + name;
    }
    // The engine refuses an unsafe name and goes on with the others; a transfer is refused
    // whole instead (OnProgress ends it before any file takes its name).
    CString upper = mapped;
    upper.MakeUpper();
    if (!IsSafeStoredName(mapped) || upper.Find(kBackupTempMark) >= 0)
        m_unsafeName = true;
    return mapped;
}

int CSendRec::ConfirmRestoreFile(const CString& baseFolder, CString& name)
{
    if (!LiesInOwnFolder(name)) {
        TraceLog(StrFormat("VykExchange: '%s' lies outside the received closing.", name));
        Warn(StrFormatRes(IDS_BACKUP_UNSAFE_NAME, name));
        Cancelled = true;
        return BACKUP_ABORT;
    }
    if (AskBeforeReplacing && FileExists(CombinePath(baseFolder, name))) {
        if (Ask(LoadResString(IDS_VYK_ASK_REPLACE_FILES), "Ja;Nej", 2, 2) != 1) {
            Cancelled = true;
            return BACKUP_ABORT;
        }
        AskBeforeReplacing = false;
    }
    return BACKUP_GO_ON;
}

// A file that cannot be received is told once, and ends the receive as a file of the wrong
// kind does.
void CSendRec::OnNotAContainer(const CString& path)
{
    Warn(StrFormatRes(IDS_VYK_NOT_A_TRANSFER, path));
    Cancelled = true;
}

void CSendRec::OnBadVersion(uint32_t version)
{
    CPBackupEx::OnBadVersion(version);
    Cancelled = true;
}

void CSendRec::OnUnstorableName(const CString& path) { Warn(StrFormatRes(IDS_VYK_UNSENDABLE_NAME, path)); }

void CSendRec::OnWrongKind(uint16_t)
{
    Warn(LoadResString(IDS_VYK_WRONG_KIND));
    Cancelled = true;
}

int CSendRec::OnModuleFolderMissing(const CString& folder)
{
    // Made here; taken away again when the receive fails and leaves it empty.
    m_createdModuleFolder = folder;
    return BACKUP_GO_ON;
}

int CSendRec::ConfirmRestoreSubmodule(const CString&, CString& submoduleName)
{
    auto sameName = [&](const char* name) { return CompareNoCaseSv(submoduleName, name) == 0; };
    auto refuseOtherCompany = [&] {
        if (CompanyEdition || CompareNoCaseSv(OrgNrIn, OrgNr) == 0)
            return false;
        Inform(StrFormatRes(IDS_VYK_WRONG_COMPANY, OrgNr, OrgNrIn));
        Cancelled = true;
        return true;
    };
    int question = 0;
    if (Kind == TRANSFER_CLOSING && sameName("BS"))
        question = IDS_VYK_ASK_RECEIVE_CLOSING;
    else if (Kind == TRANSFER_GROUP && sameName("K_"))
        question = IDS_VYK_ASK_RECEIVE_GROUP;
    else if (Kind == TRANSFER_AUDIT && sameName("RE")) {
        Cancelled = false;
        m_restoredAny = true;
        return BACKUP_GO_ON;
    } else if (Kind == TRANSFER_AUDIT && sameName("RA")) {
        if (Ask(StrFormatRes(IDS_VYK_ASK_RECEIVE_AUDIT_FILE, ClosingName, Namn, OrgNr, KundNr), "Ja;Nej", 1, 2) != 1) {
            Cancelled = true;
            return BACKUP_ABORT;
        }
        m_restoredAny = true;
        return BACKUP_GO_ON;
    } else {
        // Only the submodule of the kind asked for is taken: another one would pass the
        // sender's check.
        TraceLog(StrFormat("VykExchange: submodule '%s' left out.", submoduleName));
        return BACKUP_SKIP;
    }
    if (refuseOtherCompany())
        return BACKUP_ABORT;
    if (Ask(StrFormatRes(question, ClosingName, Namn, OrgNr), "Ja;Nej", 1, 2) != 1) {
        Cancelled = true;
        return BACKUP_ABORT;
    }
    m_restoredAny = true;
    return BACKUP_GO_ON;
}

bool CSendRec::OnProgress(const CString&, const CString&, const CString&, const CString& fileName, uint64_t,
                          uint64_t)
{
    if (m_unsafeName || Cancelled) {
        Cancelled = true;
        return false;
    }
    if (m_progress && !m_progress->Pump()) {
        Cancelled = true;
        return false;
    }
    if (m_progress && !fileName.IsEmpty())
        m_progress->SetText(fileName);
    return true;
}

bool CSendRec::AcceptOtherKind(uint16_t foundKind, uint16_t expectedKind)
{
    return foundKind == TRANSFER_CONTAINER_AUDIT &&
           ((Kind == TRANSFER_CLOSING && expectedKind == TRANSFER_CONTAINER_CLOSING) ||
            (Kind == TRANSFER_GROUP && expectedKind == TRANSFER_CONTAINER_GROUP));
}

void CSendRec::OnFinished()
{
    if (GetMode() == TRANSFER_RECEIVE && !m_restoredAny) {
        // Nothing of the kind asked for was in the file.
        Warn(LoadResString(IDS_VYK_WRONG_KIND));
        Cancelled = true;
        return;
    }
    if (m_unsafeName) {
        Cancelled = true;
        return;
    }
    if (Embedded || Cancelled)
        return;
    if (GetMode() == TRANSFER_SEND) {
        const unsigned id = Kind == TRANSFER_GROUP ? IDS_VYK_SENT_GROUP
                          : Kind == TRANSFER_AUDIT ? IDS_VYK_SENT_AUDIT
                                                   : IDS_VYK_SENT_CLOSING;
        Inform(StrFormatRes(id, MailFolder + GetVolumeFileName(), ClosingName));
    } else if (GetMode() == TRANSFER_RECEIVE && Kind != TRANSFER_AUDIT) {
        Inform(LoadResString(IDS_VYK_RECEIVED));
    }
}
