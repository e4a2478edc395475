#include "FakeQuistra.h"

#include "integration/quistra/IntegrationQuistra.h"

#include <cstring>

class CFakeQuistraServer::Factory : public IClassFactory
{
public:
    explicit Factory(CFakeQuistraServer& server) : m_server(server) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_server.QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    CFakeQuistraServer& m_server;
};

CFakeQuistraServer::CFakeQuistraServer() : m_factory(new Factory(*this)) { Register(true); }

CFakeQuistraServer::~CFakeQuistraServer()
{
    // The connection must not keep a pointer to a server that goes.
    if (CIntegrationQuistra::State().server == this)
        CIntegrationQuistra::Reset();
    Register(false);
    for (VARIANT& v : companies)
        VariantClear(&v);
    delete m_factory;
}

void CFakeQuistraServer::Register(bool on) { ReplaceComRegistrationForTesting(CLSID_QuistraServer, on ? m_factory : nullptr); }

int CFakeQuistraServer::Count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& c : calls)
        n += c.rfind(prefix, 0) == 0;
    return n;
}

void CFakeQuistraServer::AddCompanyText(const char* text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = AnsiToBstr(text);
    companies.push_back(v);
}

void CFakeQuistraServer::AddCompanyInt(int value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    companies.push_back(v);
}

HRESULT CFakeQuistraServer::Call(const std::string& name, const std::string& args)
{
    calls.push_back(args.empty() ? name : name + " " + args);
    auto it = failures.find(name);
    return it == failures.end() ? S_OK : it->second;
}

HRESULT CFakeQuistraServer::QueryInterface(const IID& iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IQuistraServer || iid == IID_IDispatch) {
        *object = static_cast<IQuistraServer*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CFakeQuistraServer::AddRef() { return static_cast<ULONG>(++references); }

ULONG CFakeQuistraServer::Release() { return static_cast<ULONG>(--references); }

HRESULT CFakeQuistraServer::GetTypeInfoCount(unsigned* count)
{
    *count = 0;
    return S_OK;
}

HRESULT CFakeQuistraServer::GetTypeInfo(unsigned, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT CFakeQuistraServer::GetIDsOfNames(const IID&, OLECHAR** names, unsigned count, LCID, DISPID* ids)
{
    if (count != 1 || !names || !names[0])
        return E_INVALIDARG;
    if (hasVersionName && BstrToAnsi(names[0]) == "GetQuistraVersion") {
        ids[0] = 45;
        return S_OK;
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CFakeQuistraServer::Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, unsigned*)
{
    return E_NOTIMPL;
}

namespace {

std::string Text(BSTR b) { return std::string(BstrToAnsi(b)); }

} // namespace

HRESULT CFakeQuistraServer::Init(int* code)
{
    *code = initCode;
    return Call("Init");
}

HRESULT CFakeQuistraServer::LogOn(BSTR company, BSTR user, BSTR password, int* code)
{
    *code = logOnCode;
    return Call("LogOn", Text(company) + "|" + Text(user) + "|" + Text(password));
}

HRESULT CFakeQuistraServer::GetCompanies(VARIANT* list, int* code)
{
    *code = companiesCode;
    VariantInit(list);
    if (companiesAsArray) {
        list->vt = VT_ARRAY | VT_VARIANT;
        list->parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<uint32_t>(companies.size()));
        for (int32_t i = 0; i < static_cast<int32_t>(companies.size()); ++i)
            SafeArrayPutElement(list->parray, &i, &companies[static_cast<size_t>(i)]);
    }
    return Call("GetCompanies");
}

HRESULT CFakeQuistraServer::GetTable(int tableId, IUnknown** table)
{
    *table = nullptr;
    const HRESULT hr = Call("GetTable", std::to_string(tableId));
    return FAILED(hr) ? hr : E_NOTIMPL;
}

HRESULT CFakeQuistraServer::GetLastErrorText(BSTR* text)
{
    *text = AnsiToBstr("Serverfel");
    return Call("GetLastErrorText");
}

HRESULT CFakeQuistraServer::SetActiveYear(BSTR date, int* code)
{
    *code = setActiveYearCode;
    return Call("SetActiveYear", Text(date));
}

HRESULT CFakeQuistraServer::DateToText(const double*, int, BSTR* text)
{
    *text = AnsiToBstr("");
    return Call("DateToText");
}

HRESULT CFakeQuistraServer::GetImporter(IUnknown** importer)
{
    *importer = nullptr;
    const HRESULT hr = Call("GetImporter");
    return FAILED(hr) ? hr : E_NOTIMPL;
}

HRESULT CFakeQuistraServer::LogOff(int* code)
{
    *code = 0;
    return Call("LogOff");
}

HRESULT CFakeQuistraServer::SetDatabaseMode(int mode, int* code)
{
    *code = 0;
    return Call("SetDatabaseMode", std::to_string(mode));
}

HRESULT CFakeQuistraServer::InitWithServer(BSTR server, int* code)
{
    *code = initCode;
    return Call("InitWithServer", "'" + Text(server) + "'");
}

HRESULT CFakeQuistraServer::ExportSie(BSTR file, int kind, int yearId, int* code)
{
    *code = 0;
    return Call("ExportSie", Text(file) + "|" + std::to_string(kind) + "|" + std::to_string(yearId));
}

HRESULT CFakeQuistraServer::GetQuistraVersion(int* ma, int* mi, int* third, int* fourth, int* fifth)
{
    *ma = major;
    *mi = minor;
    *third = *fourth = *fifth = 0;
    return Call("GetQuistraVersion");
}
