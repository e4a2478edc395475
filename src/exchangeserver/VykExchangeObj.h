#pragma once

// VykExchangeObj: the server's one creatable class. Each method turns its strings into the
// server's ANSI text, runs one transfer and writes its out-parameters only on success; every
// unsuccessful ending, the user's cancel included, is E_ABORT after the server's own messages.

#include "exchangeserver/VykExchangeContract.h"

#include <atomic>

// The type information of IVykExchange2: the eight methods with their parameters.
const DispatchTable& GetVykExchangeTable();

class CVykExchangeObj final : public IVykExchange2, public IObjectWithSite, public ISupportErrorInfo
{
public:
    CVykExchangeObj();
    CVykExchangeObj(const CVykExchangeObj&) = delete;
    CVykExchangeObj& operator=(const CVykExchangeObj&) = delete;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetTypeInfoCount(unsigned* count) override;
    HRESULT GetTypeInfo(unsigned index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, unsigned* argError) override;

    HRESULT SendArdeno(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                       VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion) override;
    HRESULT ReceiveArdeno(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType, BSTR* Ardeno,
                          BSTR SavePathIn, BSTR* SavePathOut, BSTR OrgNrIn, BSTR KundNrIn,
                          VARIANT_BOOL bFtgVersion) override;
    HRESULT SetHeaderText(BSTR Header) override;
    HRESULT SendKoncern(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                        VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion) override;
    HRESULT ReceiveKoncern(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType, BSTR* Ardeno,
                           BSTR SavePathIn, BSTR* SavePathOut, BSTR OrgNrIn, BSTR KundNrIn,
                           VARIANT_BOOL bFtgVersion) override;
    HRESULT GetRevisionInfo(BSTR DataDir, BSTR* OrgNr, BSTR* KundNr, BSTR* Namn, BSTR* RakAr) override;
    HRESULT ReceiveRevision(BSTR DataDir, BSTR DataDirSave) override;
    HRESULT SendRevisionUtanVyk(BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR RakAr, BSTR Path, VARIANT_BOOL bSendEmail,
                                BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion,
                                VARIANT_BOOL bEmbedded) override;

    HRESULT SetSite(IUnknown* site) override;
    HRESULT GetSite(const IID& iid, void** site) override;
    HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

private:
    ~CVykExchangeObj();
    HRESULT Send(int kind, BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                 VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion);
    HRESULT Receive(int kind, BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType, BSTR* Ardeno,
                    BSTR SavePathIn, BSTR OrgNrIn, BSTR KundNrIn, VARIANT_BOOL bFtgVersion);

    std::atomic<ULONG> m_refs{1};
    IUnknown* m_site = nullptr;
    IVykExchangeUi* m_ui = nullptr;
    CString m_header;
};

// ---- the module ----

// The objects alive and the locks of the class factory.
struct CVykExchangeModule
{
    std::atomic<long> objects{0};
    std::atomic<long> locks{0};
};
CVykExchangeModule& GetVykExchangeModule();

// The entry points' work; the shared library's exports call them.
HRESULT VykExchangeCanUnloadNow();
HRESULT VykExchangeGetClassObject(const CLSID& clsid, const IID& iid, void** object);
// The registry script under HKEY_CURRENT_USER\Software\Classes, the module path as its
// in-process server.
HRESULT VykExchangeRegisterServer(const char* modulePath);
HRESULT VykExchangeUnregisterServer();
