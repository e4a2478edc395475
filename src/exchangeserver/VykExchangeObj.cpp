/*
 * Implements the COM object through which callers send and receive closings, group closings and
 * audit bases, together with its class factory and registration. A call arrives directly through
 * the interface or by dispatch id through Invoke, which checks it against the static method table
 * and unpacks its arguments. BSTRs become CStrings on the way in, a CSendRec or a revision
 * function does the work, and out-strings are replaced only after success. The site supplies the
 * user interface that each transfer call puts in scope. Live objects and factory locks are counted
 * in one module record, which decides whether the library may be unloaded.
 */
#include "exchangeserver/VykExchangeObj.h"

#include "exchangeserver/ExchangeSite.h"
#include "exchangeserver/Revision.h"
#include "exchangeserver/SendRec.h"
#include "platform/os/RegistryStore.h"
#include "system/Path.h"

#include <cstring>

namespace {

constexpr unsigned IN = PARAMFLAG_FIN;
constexpr unsigned OUT = PARAMFLAG_FOUT;
constexpr VARTYPE PBSTR = VT_BSTR | VT_BYREF;

// The order is a contract: Invoke picks arguments by their index here, and it must match the
// method's parameter order in IVykExchange2. SavePathOut, for instance, is index 8 when sending
// but 7 when receiving.
const DispatchParam kSendParams[] = {
    {"DataDir", VT_BSTR, IN},   {"KundNr", VT_BSTR, IN},     {"Namn", VT_BSTR, IN},
    {"OrgNr", VT_BSTR, IN},     {"CompanyType", VT_BSTR, IN}, {"Ardeno", VT_BSTR, IN},
    {"bSendEmail", VT_BOOL, IN}, {"SavePathIn", VT_BSTR, IN}, {"SavePathOut", PBSTR, OUT},
    {"bFtgVersion", VT_BOOL, IN},
};
const DispatchParam kReceiveParams[] = {
    {"DataDir", VT_BSTR, IN},    {"KundNr", PBSTR, OUT},       {"Namn", PBSTR, OUT},     {"OrgNr", PBSTR, OUT},
    {"CompanyType", PBSTR, OUT}, {"Ardeno", PBSTR, OUT},       {"SavePathIn", VT_BSTR, IN},
    {"SavePathOut", PBSTR, OUT}, {"OrgNrIn", VT_BSTR, IN},     {"KundNrIn", VT_BSTR, IN},
    {"bFtgVersion", VT_BOOL, IN},
};
const DispatchParam kHeaderParams[] = {{"Header", VT_BSTR, IN}};
const DispatchParam kRevisionInfoParams[] = {
    {"DataDir", VT_BSTR, PARAMFLAG_NONE}, {"OrgNr", PBSTR, PARAMFLAG_NONE}, {"KundNr", PBSTR, PARAMFLAG_NONE},
    {"Namn", PBSTR, PARAMFLAG_NONE},      {"RakAr", PBSTR, PARAMFLAG_NONE},
};
const DispatchParam kReceiveRevisionParams[] = {{"DataDir", VT_BSTR, PARAMFLAG_NONE},
                                                {"DataDirSave", VT_BSTR, PARAMFLAG_NONE}};
const DispatchParam kSendRevisionParams[] = {
    {"KundNr", VT_BSTR, IN},      {"Namn", VT_BSTR, IN},        {"OrgNr", VT_BSTR, IN},
    {"RakAr", VT_BSTR, IN},       {"Path", VT_BSTR, IN},        {"bSendEmail", VT_BOOL, IN},
    {"SavePathIn", VT_BSTR, IN},  {"SavePathOut", PBSTR, OUT},  {"bFtgVersion", VT_BOOL, IN},
    {"bEmbedded", VT_BOOL, IN},
};

// The number in each row is the length of its parameter array and must change with it. Both send
// methods share one array and both receive methods another, so a parameter added for closings also
// appears for group closings.
const DispatchMethod kMethods[] = {
    {"SendArdeno", DISPID_SendArdeno, 10, kSendParams},
    {"ReceiveArdeno", DISPID_ReceiveArdeno, 11, kReceiveParams},
    {"SetHeaderText", DISPID_SetHeaderText, 1, kHeaderParams},
    {"SendKoncern", DISPID_SendKoncern, 10, kSendParams},
    {"ReceiveKoncern", DISPID_ReceiveKoncern, 11, kReceiveParams},
    {"GetRevisionInfo", DISPID_GetRevisionInfo, 5, kRevisionInfoParams},
    {"ReceiveRevision", DISPID_ReceiveRevision, 2, kReceiveRevisionParams},
    {"SendRevisionUtanVyk", DISPID_SendRevisionUtanVyk, 10, kSendRevisionParams},
};

const DispatchTable kTable = {"IVykExchange2", IID_IVykExchange2, 8, kMethods};

CString In(BSTR text)
{
    return BstrToAnsi(text);
}

// An out-parameter: a string the caller held there is replaced.
void SetOut(BSTR* out, const CString& text)
{
    // A null pointer means the caller does not want this value.
    if (!out)
        return;
    // Freeing first avoids leaking the caller's old string, so the pointer must hold null or a
    // valid BSTR on entry, never uninitialised memory.
    SysFreeString(*out);
    *out = AnsiToBstr(text);
}

// Hands out CVykExchangeObj instances. It has no reference count of its own and never deletes
// itself; a client that holds the factory thereby keeps the module loaded.
class CVykExchangeFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object: its references are the module's locks.
    ULONG AddRef() override { return static_cast<ULONG>(++GetVykExchangeModule().locks); }
    ULONG Release() override { return static_cast<ULONG>(--GetVykExchangeModule().locks); }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // Aggregation is refused because the object's QueryInterface answers for itself and never
        // forwards to an outer object.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new object is held by its creation reference while the interface is asked for.
        // Release then gives that reference up: after success the caller's reference remains,
        // after E_NOINTERFACE none does and the object deletes itself.
        CVykExchangeObj* created = new CVykExchangeObj;
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    // Shares the counter with AddRef and Release, so each LockServer(true) needs its own
    // LockServer(false) before the module can be unloaded.
    HRESULT LockServer(bool lock) override
    {
        if (lock)
            ++GetVykExchangeModule().locks;
        else
            --GetVykExchangeModule().locks;
        return S_OK;
    }
};

CVykExchangeFactory& Factory()
{
    static CVykExchangeFactory factory;
    return factory;
}

} // namespace

const DispatchTable& GetVykExchangeTable()
{
    return kTable;
}

// A function-local static is built on first use, so the counters exist however early an object or
// the factory asks for them.
CVykExchangeModule& GetVykExchangeModule()
{
    static CVykExchangeModule module;
    return module;
}

CVykExchangeObj::CVykExchangeObj()
{
    ++GetVykExchangeModule().objects;
}

CVykExchangeObj::~CVykExchangeObj()
{
    // The user interface and the site are separate references and each is given back. The object
    // count drops last, so the module still counts as in use while these foreign Release calls
    // run.
    if (m_ui)
        m_ui->Release();
    if (m_site)
        m_site->Release();
    --GetVykExchangeModule().objects;
}

HRESULT CVykExchangeObj::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    // The casts matter: with several interface bases each one has its own address inside the
    // object. IUnknown is answered through IVykExchange2 every time, because COM clients compare
    // IUnknown pointers to tell whether two interfaces belong to the same object.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IVykExchange2)
        *object = static_cast<IVykExchange2*>(this);
    else if (iid == IID_IObjectWithSite)
        *object = static_cast<IObjectWithSite*>(this);
    else if (iid == IID_ISupportErrorInfo)
        *object = static_cast<ISupportErrorInfo*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CVykExchangeObj::AddRef()
{
    return ++m_refs;
}

ULONG CVykExchangeObj::Release()
{
    // The count is copied to a local because m_refs no longer exists once the object has deleted
    // itself.
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CVykExchangeObj::GetTypeInfoCount(unsigned* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CVykExchangeObj::GetTypeInfo(unsigned index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // There is one type description, as GetTypeInfoCount says, so 0 is the only valid index.
    if (index != 0)
        return DISP_E_BADINDEX;
    return CreateTableTypeInfo(kTable, info);
}

HRESULT CVykExchangeObj::GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID, DISPID* ids)
{
    // COM reserves this parameter and requires IID_NULL in it.
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return DispatchGetIDsOfNames(kTable, names, count, ids);
}

HRESULT CVykExchangeObj::Invoke(DISPID id, const IID& riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO*, unsigned* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const DispatchMethod* method = nullptr;
    // The check must come before the arguments are unpacked: the index accesses below rely on the
    // call having the number and types of arguments that the table lists. It also supplies the
    // method row that CDispatchArgs needs.
    const HRESULT checked = CheckDispatchCall(kTable, id, flags, params, argError, &method);
    if (FAILED(checked))
        return checked;
    // The methods answer through their out-parameters, so the result variant is only made empty.
    if (result)
        VariantInit(result);
    const CDispatchArgs a(*method, *params);
    switch (id) {
    case DISPID_SendArdeno:
    case DISPID_SendKoncern:
        // Both ids share one argument layout and differ only in kind: id 1 sends a closing, id 4 a
        // group closing.
        return Send(id == DISPID_SendArdeno ? TRANSFER_CLOSING : TRANSFER_GROUP, a.InBstr(0), a.InBstr(1), a.InBstr(2),
                    a.InBstr(3), a.InBstr(4), a.InBstr(5), a.At(6).boolVal, a.InBstr(7), a.OutBstr(8), a.At(9).boolVal);
    case DISPID_ReceiveArdeno:
    case DISPID_ReceiveKoncern:
        // Index 7, SavePathOut, is skipped on purpose: Receive has no parameter for it, so the
        // arguments go from 6 straight to 8.
        return Receive(id == DISPID_ReceiveArdeno ? TRANSFER_CLOSING : TRANSFER_GROUP, a.InBstr(0), a.OutBstr(1),
                       a.OutBstr(2), a.OutBstr(3), a.OutBstr(4), a.OutBstr(5), a.InBstr(6), a.InBstr(8), a.InBstr(9),
                       a.At(10).boolVal);
    case DISPID_SetHeaderText:
        return SetHeaderText(a.InBstr(0));
    case DISPID_GetRevisionInfo:
        return GetRevisionInfo(a.InBstr(0), a.OutBstr(1), a.OutBstr(2), a.OutBstr(3), a.OutBstr(4));
    case DISPID_ReceiveRevision:
        return ReceiveRevision(a.InBstr(0), a.InBstr(1));
    case DISPID_SendRevisionUtanVyk:
        return SendRevisionUtanVyk(a.InBstr(0), a.InBstr(1), a.InBstr(2), a.InBstr(3), a.InBstr(4), a.At(5).boolVal,
                                   a.InBstr(6), a.OutBstr(7), a.At(8).boolVal, a.At(9).boolVal);
    }
    return DISP_E_MEMBERNOTFOUND;
}

// ---- the methods ----

HRESULT CVykExchangeObj::Send(int kind, BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType,
                              BSTR Ardeno, VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut,
                              VARIANT_BOOL bFtgVersion)
{
    // Declared first, so it is destroyed last and still stands while the packer is torn down. The
    // other transfer methods follow the same order.
    CExchangeUiScope ui(m_ui);
    // Only VARIANT_TRUE (-1) counts as true; a caller that passes 1 gets the customer edition.
    const bool companyEdition = VariantBoolIsTrue(bFtgVersion);
    const CString kundNr = In(KundNr);
    const CString orgNr = In(OrgNr);
    // The edition decides the transfer name: the organisation number in the company edition,
    // otherwise the customer number. Mail or plain send is fixed here as the engine's mode.
    CSendRec packer(VariantBoolIsTrue(bSendEmail) ? TRANSFER_MAIL : TRANSFER_SEND, companyEdition ? orgNr : kundNr,
                    false, kind == TRANSFER_CLOSING);
    packer.DataDir = In(DataDir);
    // Paths are built by appending to DataDir, so it must end with a backslash.
    AddBackslash(packer.DataDir);
    packer.KundNr = kundNr;
    packer.Namn = In(Namn);
    packer.OrgNr = orgNr;
    packer.CompanyType = In(CompanyType);
    packer.ClosingName = In(Ardeno);
    packer.CompanyEdition = companyEdition;
    packer.Kind = kind;
    // A closing replaces the transfer file it sent before; a group closing asks.
    packer.ReplaceWithoutAsking = kind == TRANSFER_CLOSING;
    packer.SetTargetPath(In(SavePathIn));
    packer.Run();
    // A cancelled run returns before SetOut, so the caller's SavePathOut keeps its earlier
    // content.
    if (packer.Cancelled)
        return E_ABORT;
    // The path is read back from the packer because the user may have chosen another target than
    // SavePathIn during the run.
    SetOut(SavePathOut, packer.GetTargetPath());
    return S_OK;
}

HRESULT CVykExchangeObj::Receive(int kind, BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType,
                                 BSTR* Ardeno, BSTR SavePathIn, BSTR OrgNrIn, BSTR KundNrIn, VARIANT_BOOL bFtgVersion)
{
    CExchangeUiScope ui(m_ui);
    const bool companyEdition = VariantBoolIsTrue(bFtgVersion);
    // No transfer name is given, since on receiving the identity comes from the file and not from
    // the caller.
    CSendRec packer(TRANSFER_RECEIVE, CString(), false, kind == TRANSFER_CLOSING);
    packer.DataDir = In(DataDir);
    AddBackslash(packer.DataDir);
    packer.OrgNrIn = In(OrgNrIn);
    packer.CompanyEdition = companyEdition;
    // In the company edition the caller's KundNrIn is ignored and the company is identified by
    // OrgNrIn; otherwise the customer number is passed in as well.
    packer.KundNr = companyEdition ? CString() : In(KundNrIn);
    packer.Kind = kind;
    // The open dialog starts in the folder passed in; nothing else of it is used.
    packer.SetTargetPath(In(SavePathIn));
    packer.Run();
    if (packer.Cancelled)
        return E_ABORT;
    // From here the packer's fields describe the received transfer. They are copied out together
    // after the cancel check, so the caller never sees a partial set.
    SetOut(KundNr, packer.KundNr);
    SetOut(Namn, packer.Namn);
    SetOut(OrgNr, packer.OrgNr);
    SetOut(CompanyType, packer.CompanyType);
    SetOut(Ardeno, packer.ClosingName);
    return S_OK;
}

HRESULT CVykExchangeObj::SendArdeno(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                                    VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut,
                                    VARIANT_BOOL bFtgVersion)
{
    return Send(TRANSFER_CLOSING, DataDir, KundNr, Namn, OrgNr, CompanyType, Ardeno, bSendEmail, SavePathIn,
                SavePathOut, bFtgVersion);
}

HRESULT CVykExchangeObj::SendKoncern(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                                     VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut,
                                     VARIANT_BOOL bFtgVersion)
{
    return Send(TRANSFER_GROUP, DataDir, KundNr, Namn, OrgNr, CompanyType, Ardeno, bSendEmail, SavePathIn,
                SavePathOut, bFtgVersion);
}

HRESULT CVykExchangeObj::ReceiveArdeno(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType,
                                       BSTR* Ardeno, BSTR SavePathIn, BSTR*, BSTR OrgNrIn, BSTR KundNrIn,
                                       VARIANT_BOOL bFtgVersion)
{
    return Receive(TRANSFER_CLOSING, DataDir, KundNr, Namn, OrgNr, CompanyType, Ardeno, SavePathIn, OrgNrIn, KundNrIn,
                   bFtgVersion);
}

HRESULT CVykExchangeObj::ReceiveKoncern(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType,
                                        BSTR* Ardeno, BSTR SavePathIn, BSTR*, BSTR OrgNrIn, BSTR KundNrIn,
                                        VARIANT_BOOL bFtgVersion)
{
    return Receive(TRANSFER_GROUP, DataDir, KundNr, Namn, OrgNr, CompanyType, Ardeno, SavePathIn, OrgNrIn, KundNrIn,
                   bFtgVersion);
}

HRESULT CVykExchangeObj::SetHeaderText(BSTR Header)
{
    m_header = In(Header);
    SetExchangeAppName(m_header);
    return S_OK;
}

HRESULT CVykExchangeObj::GetRevisionInfo(BSTR DataDir, BSTR* OrgNr, BSTR* KundNr, BSTR* Namn, BSTR* RakAr)
{
    CExchangeUiScope ui(m_ui);
    // Results land in locals first, so a failure leaves the caller's strings untouched.
    CString orgNr, kundNr, namn, rakAr;
    // The leading :: is needed: inside the class the plain name finds this method and hides the
    // free function. Whatever error code the function gives, the caller sees E_ABORT.
    if (FAILED(::GetRevisionInfo(In(DataDir), orgNr, kundNr, namn, rakAr)))
        return E_ABORT;
    SetOut(OrgNr, orgNr);
    SetOut(KundNr, kundNr);
    SetOut(Namn, namn);
    SetOut(RakAr, rakAr);
    return S_OK;
}

HRESULT CVykExchangeObj::ReceiveRevision(BSTR DataDir, BSTR DataDirSave)
{
    CExchangeUiScope ui(m_ui);
    return FAILED(::ReceiveRevision(In(DataDir), In(DataDirSave))) ? E_ABORT : S_OK;
}

HRESULT CVykExchangeObj::SendRevisionUtanVyk(BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR RakAr, BSTR Path,
                                             VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut,
                                             VARIANT_BOOL bFtgVersion, VARIANT_BOOL bEmbedded)
{
    CExchangeUiScope ui(m_ui);
    CString out;
    if (FAILED(::SendRevisionUtanVyk(In(KundNr), In(Namn), In(OrgNr), In(RakAr), In(Path),
                                     VariantBoolIsTrue(bSendEmail), In(SavePathIn), out, VariantBoolIsTrue(bFtgVersion),
                                     VariantBoolIsTrue(bEmbedded))))
        return E_ABORT;
    SetOut(SavePathOut, out);
    return S_OK;
}

// ---- site and error information ----

HRESULT CVykExchangeObj::SetSite(IUnknown* site)
{
    // The new site is referenced before the old one is released. If the caller sets the same site
    // again, releasing first could destroy it while it is still needed.
    if (site)
        site->AddRef();
    if (m_site)
        m_site->Release();
    m_site = site;
    if (m_ui)
        m_ui->Release();
    // Cleared before the query, so a null site, or one without IVykExchangeUi, leaves no user
    // interface from the previous site behind.
    m_ui = nullptr;
    void* ui = nullptr;
    // QueryInterface has already added the reference that m_ui owns, so no AddRef follows.
    if (site && SUCCEEDED(site->QueryInterface(IID_IVykExchangeUi, &ui)))
        m_ui = static_cast<IVykExchangeUi*>(ui);
    return S_OK;
}

HRESULT CVykExchangeObj::GetSite(const IID& iid, void** site)
{
    if (!site)
        return E_POINTER;
    *site = nullptr;
    // The reference from QueryInterface belongs to the caller. Without a site the answer is E_FAIL
    // and a null pointer.
    return m_site ? m_site->QueryInterface(iid, site) : E_FAIL;
}

HRESULT CVykExchangeObj::InterfaceSupportsErrorInfo(const IID& iid)
{
    return iid == IID_IVykExchange2 ? S_OK : S_FALSE;
}

// ---- the module's entry points ----

HRESULT VykExchangeCanUnloadNow()
{
    // Both counts must be zero: an object runs code from this module even after its factory is
    // released, and a held factory can still create new objects.
    const CVykExchangeModule& module = GetVykExchangeModule();
    return module.objects == 0 && module.locks == 0 ? S_OK : S_FALSE;
}

HRESULT VykExchangeGetClassObject(const CLSID& clsid, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_VykExchangeObj)
        return CLASS_E_CLASSNOTAVAILABLE;
    // A successful query adds a module lock through the factory's AddRef, which the client gives
    // back by releasing the factory.
    return Factory().QueryInterface(iid, object);
}

namespace {


// Deletes a key with what lies below it (subkeys first: a key with subkeys cannot be deleted).
void DeleteKeyTree(const CString& key)
{
    // A key that is missing or cannot be opened ends the work quietly, so deleting something never
    // registered does no harm.
    HKEY handle = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
        return;
    // The names are gathered before anything is deleted, because removing a subkey during the
    // enumeration would shift the indexes and skip its neighbours.
    std::vector<CString> children;
    CString child;
    for (uint32_t i = 0; RegEnumKey(handle, i, child) == ERROR_SUCCESS && i < 1000; ++i)
        children.push_back(child);
    RegCloseKey(handle);
    for (const CString& name : children)
        DeleteKeyTree(key + "\\" + name);
    // A key is deleted through its parent, so the path is split at the last backslash:
    // "Software\Classes\CLSID\X" opens "Software\Classes\CLSID" and deletes "X" from it.
    const int cut = key.ReverseFind('\\');
    if (cut < 0)
        return;
    HKEY parent = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.Left(cut), 0, KEY_ALL_ACCESS, &parent) != ERROR_SUCCESS)
        return;
    RegDeleteKey(parent, key.Mid(cut + 1));
    RegCloseKey(parent);
}

const char kClasses[] = "Software\\Classes\\";

} // namespace

// Removes the three trees that registration writes. It uses the contract's constants while the
// script below spells the same names out, so the two must agree or keys would stay behind.
HRESULT VykExchangeUnregisterServer()
{
    const CString classes = kClasses;
    DeleteKeyTree(classes + kVykExchangeProgIdVersion);
    DeleteKeyTree(classes + kVykExchangeProgId);
    // "CLSID" itself stays: other classes live below it.
    DeleteKeyTree(classes + "CLSID\\" + kVykExchangeClsidText);
    return S_OK;
}

// The registry script: every key below HKEY_CURRENT_USER\Software\Classes with its value (an
// empty name is the key's default; "%MODULE%" is the module's own path).
struct RegistryScriptEntry
{
    const char* key;
    const char* name;
    const char* value;
};
#define VYK_CLSID_KEY "CLSID\\{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}"
// The entries form the lookup chain: a ProgID leads to the class id, and the class id's
// InprocServer32 key leads to the module to load. InprocServer32 appears twice because it carries
// both a default value and a named one.
constexpr RegistryScriptEntry kRegistryScript[] = {
    {"VykExchange2.VykExchangeObj.1", "", "VykExchangeObj Class"},
    {"VykExchange2.VykExchangeObj.1\\CLSID", "", "{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}"},
    {"VykExchange2.VykExchangeObj", "", "VykExchangeObj Class"},
    {"VykExchange2.VykExchangeObj\\CLSID", "", "{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}"},
    {VYK_CLSID_KEY, "", "VykExchangeObj Class"},
    {VYK_CLSID_KEY "\\ProgID", "", "VykExchange2.VykExchangeObj.1"},
    {VYK_CLSID_KEY "\\VersionIndependentProgID", "", "VykExchange2.VykExchangeObj"},
    {VYK_CLSID_KEY "\\InprocServer32", "", "%MODULE%"},
    {VYK_CLSID_KEY "\\InprocServer32", "ThreadingModel", "both"},
};
#undef VYK_CLSID_KEY

HRESULT VykExchangeRegisterServer(const char* modulePath)
{
    // Checked before anything is deleted, so a call without a path leaves an existing registration
    // as it was.
    if (!modulePath || !*modulePath)
        return E_FAIL;
    const CString classes = kClasses;
    // The class's own key is written anew.
    DeleteKeyTree(classes + "CLSID\\" + kVykExchangeClsidText);
    for (const RegistryScriptEntry& entry : kRegistryScript) {
        HKEY handle = 0;
        // An existing key is opened rather than refused, so registering again overwrites the
        // ProgID values in place.
        if (RegCreateKeyEx(HKEY_CURRENT_USER, classes + entry.key, &handle) != ERROR_SUCCESS)
            return E_FAIL;
        // The placeholder is replaced only when it is the whole value; a "%MODULE%" inside a
        // longer text would be written as it stands.
        const char* value = std::strcmp(entry.value, "%MODULE%") == 0 ? modulePath : entry.value;
        const long written = RegSetString(handle, entry.name, value);
        // Closed before the result is tested, so the handle is not leaked when the write failed.
        RegCloseKey(handle);
        if (written != ERROR_SUCCESS)
            return E_FAIL;
    }
    return S_OK;
}
