#pragma once

// CSendRec: one closing, group closing or audit basis packed into a transfer file, or a
// received one unpacked. The backup engine owns the container, the volumes and the e-mail
// hand-over; this class decides what goes in, how the file is named, where received files land,
// what the user is asked and what he is told.
//
// A transfer file is outside input: on receiving, every stored name must lie below the
// closing's own folder (or, for an audit basis, below "SIE-lager\" or "VykData\Transfer\"), and
// the closing name and, in the company edition, the organisation number must each be one plain
// folder name, before anything is written.

#include "exchangeserver/ExchangeSite.h"
#include "system/BackupEx.h"

#include <set>

// The engine's mode.
enum TransferMode : int
{
    TRANSFER_SEND = 0,
    TRANSFER_RECEIVE = 1,
    TRANSFER_MAIL = 2,
};

enum TransferKind : int
{
    TRANSFER_CLOSING = 0, // ".KTB", submodule "BS"
    TRANSFER_GROUP = 1,   // ".KTK", submodule "K_"
    TRANSFER_AUDIT = 2,   // ".KTR", submodule "RE"
};

// Container kinds written in every volume header.
enum : uint16_t
{
    TRANSFER_CONTAINER_CLOSING = 17006,
    TRANSFER_CONTAINER_GROUP = 17016,
    TRANSFER_CONTAINER_AUDIT = 16976,
};

class CSendRec : public CPBackupEx
{
public:
    // name: the transfer name (customer number, or organisation number in the company edition).
    CSendRec(int mode, const CString& name, bool audit, bool closing);

    CString DataDir;
    CString SourceDir;
    CString KundNr;
    CString Namn;
    CString OrgNr;
    CString CompanyType;
    CString ClosingName;
    CString OrgNrIn;
    bool CompanyEdition = false;
    bool AuditSend = false;
    bool ReplaceWithoutAsking = false;
    bool XmlOnly = false;
    bool Embedded = false;
    bool XmlAndTransfer = false;
    int Kind = TRANSFER_CLOSING;
    bool Cancelled = false;
    CString FileName;
    bool AskBeforeReplacing = true;
    CString MailFolder;
    // The extension as a caller spelled it in a file name it chose ("ktr"); empty: the kind's.
    CString ExtensionSpelling;

    // One complete send or receive; a caller's progress window serves when given.
    void Run(CExchangeProgress* progressWindow = nullptr);
    // The path question (or the mail folder); false when no target was chosen.
    bool PrepareTarget();
    bool Collect();
    // The first module of the file of SourceDir and FileName into Namn, OrgNr and ClosingName,
    // without restoring anything.
    bool ReadModuleInfo();
    const CString& GetTargetPath() const { return m_targetPath; }
    void SetTargetPath(const CString& path) { m_targetPath = path; }
    // The path of the transfer file's first volume once the target is known.
    CString GetTransferFilePath();

    // ---- hooks ----
    CString AskForVolumeFolder(int volume) override;
    CString AskForVolumeFolderAgain(int volume) override;
    int OnReadError(int unused) override;
    void OnWriteProtected(const CString& path) override;
    int OnBackupPresent(const CString& path) override;
    int ConfirmRestoreFile(const CString& baseFolder, CString& name) override;
    // A transfer file travels between machines: it carries its content check, and one that
    // does not match it is refused before anything lands in the data folder.
    bool WantsContentCheck() override { return true; }
    void OnWrongKind(uint16_t kind) override;
    void OnNotAContainer(const CString& path) override;
    void OnBadVersion(uint32_t version) override;
    void OnUnstorableName(const CString& path) override;
    int OnModuleFolderMissing(const CString& folder) override;
    int ConfirmRestoreSubmodule(const CString& moduleName, CString& submoduleName) override;
    void OnFinished() override;
    void OnCancelled() override;
    bool OnProgress(const CString& moduleName, const CString& baseFolder, const CString& submoduleName,
                    const CString& fileName, uint64_t done, uint64_t total) override;
    CString GetVolumeExtension() override;
    CString MapRestoredName(const CString& name) override;
    bool AcceptOtherKind(uint16_t foundKind, uint16_t expectedKind) override;
    CString GetFileFilter() override;
    CString GetOpenTitle() override;
    CString GetSaveTitle() override;
    CString GetDefaultName() override;
    bool RunDialogFlow(bool useDialog) override;
    bool PrepareVolumeFolder(const CString& pathPrefix) override;

    // The submodule name of a kind.
    static CString SubmoduleOf(int kind);
    // One plain folder name: not empty, no "/", "\", ":" or control character, not "." or "..".
    static bool IsPlainFolderName(const CString& name);
    // An organisation number as the name of a company's folder: digits, with the hyphen and the
    // century sign "+" of a personal number, and nothing else.
    static bool IsOrgNrFolderName(const CString& name);

private:
    // A read error was told while the file's head was read.
    bool m_readErrorTold = false;
    // The folder a received name must lie below ("ardeno\2013\"), or empty for an audit basis.
    bool LiesInOwnFolder(const CString& name) const;
    CString m_engineName;
    CString m_targetPath;
    CExchangeProgress* m_progress = nullptr;
    std::set<int> m_askedVolumes;
    bool m_restoredAny = false;
    bool m_unsafeName = false;
    CString m_createdModuleFolder;
};
