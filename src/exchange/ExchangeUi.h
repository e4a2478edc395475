#pragma once

// The windows of the exchange server, shown by the program: its message boxes, its wait dialog,
// its file dialogs and its mail hand-over. The program registers one site with platform/com at
// start-up, so every object of the server, whoever creates it (the send and receive commands,
// the audit export), finds the interface that suits the run: the program's own, or the silent
// one while the program runs without windows for automation.

#include "exchangeserver/VykExchangeContract.h"

class CTransferProgressDlg;

// The program's windows.
class CProgramExchangeUi final : public IVykExchangeUi
{
public:
    CProgramExchangeUi();
    ~CProgramExchangeUi();

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    int ShowMessage(const char* text, const char* caption, const char* labels, int defaultButton, int escapeAnswer,
                    unsigned icon) override;
    void BeginProgress(const char* caption, const char* cancelQuestion) override;
    void SetProgressText(const char* text) override;
    bool PumpProgress() override;
    void EndProgress() override;
    HRESULT ChooseFile(int mode, const char* title, const char* filter, const char* proposedName,
                       const char* startFolder, BSTR* path) override;
    int SendMailAttachment(const char* path) override;

private:
    CTransferProgressDlg* m_progress = nullptr;
};

// No windows: texts go to the silent messages, every box answers its default button, there is
// no progress and no file choice, and no mail program.
class CSilentExchangeUi final : public IVykExchangeUi
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    int ShowMessage(const char* text, const char* caption, const char* labels, int defaultButton, int escapeAnswer,
                    unsigned icon) override;
    void BeginProgress(const char*, const char*) override {}
    void SetProgressText(const char*) override {}
    bool PumpProgress() override { return true; }
    void EndProgress() override {}
    HRESULT ChooseFile(int, const char*, const char*, const char*, const char*, BSTR* path) override;
    int SendMailAttachment(const char*) override { return 2; }
};

// The site the program hands to every new object: it answers IVykExchangeUi with the silent
// interface while the program runs silently or for automation, else with the program's.
class CExchangeSite final : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    CProgramExchangeUi program;
    CSilentExchangeUi silent;
};

// The program's site, registered with platform/com by RegisterExchangeSite.
CExchangeSite& GetExchangeSite();
void RegisterExchangeSite();
