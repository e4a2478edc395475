#include "FakeQuistra.h"

#include "integration/quistra/IntegrationQuistra.h"

#include "platform/os/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

class CFakeQuistraServer::Factory final : public IClassFactory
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

namespace {

std::string Text(BSTR b) { return std::string(BstrToAnsi(b)); }

// Reference-counted helper objects of the fake; they delete themselves at 0.
class CCounted
{
protected:
    long m_refs = 1;
};

class CFakeTable : public IQuistraTable, CCounted
{
public:
    explicit CFakeTable(CFakeQuistraServer& server) : m_server(server), m_row(server.activeYear) {}
    virtual ~CFakeTable() = default;
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IQuistraTable) {
            *object = static_cast<IQuistraTable*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG Release() override
    {
        const long left = --m_refs;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT IsEmpty(int* empty) override
    {
        *empty = m_row < m_server.years.size() ? 0 : 1;
        return S_OK;
    }
    // "<first> <= '<d>' AND <last> >= '<d>'" of the field names below.
    HRESULT SetFilter(BSTR condition, int* code) override
    {
        const std::string text = Text(condition);
        m_server.filters.push_back(text);
        char a[9] = {}, b[9] = {};
        *code = 0;
        m_row = m_server.years.size();
        if (std::sscanf(text.c_str(), "FROMDATUM <= '%8[0-9]' AND TOMDATUM >= '%8[0-9]'", a, b) != 2)
            return S_OK;
        const int day = std::atoi(a);
        const int day2 = std::atoi(b);
        for (size_t i = 0; i < m_server.years.size(); ++i)
            if (m_server.years[i].first <= day && m_server.years[i].last >= day2) {
                m_row = i;
                break;
            }
        return S_OK;
    }
    HRESULT GetFieldName(int field, BSTR* name) override
    {
        *name = AnsiToBstr(field == kQuistraFieldFirstDay ? "FROMDATUM" : field == kQuistraFieldLastDay ? "TOMDATUM" : "ID");
        return S_OK;
    }
    HRESULT GetIntField(int field, int* value) override
    {
        *value = m_row < m_server.years.size() && field == kQuistraFieldYearId ? m_server.years[m_row].id : 0;
        return S_OK;
    }
    HRESULT GetFieldValue(int field, double* value) override
    {
        *value = 0;
        if (m_row < m_server.years.size())
            *value = field == kQuistraFieldFirstDay ? m_server.years[m_row].first : m_server.years[m_row].last;
        return S_OK;
    }

private:
    CFakeQuistraServer& m_server;
    size_t m_row;
};

class CFakeImporter : public IQuistraImport, CCounted
{
public:
    explicit CFakeImporter(CFakeQuistraServer& server) : m_server(server) {}
    virtual ~CFakeImporter() = default;
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IQuistraImport) {
            *object = static_cast<IQuistraImport*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG Release() override
    {
        const long left = --m_refs;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT ImportFile(BSTR file, int* code) override
    {
        m_server.calls.push_back("ImportFile " + Text(file));
        *code = m_server.importCode;
        return Fail("ImportFile");
    }
    HRESULT Cancel(int* code) override
    {
        m_server.calls.push_back("Cancel");
        *code = 0;
        return Fail("Cancel");
    }
    HRESULT Commit(int flag, BSTR first, BSTR second, VARIANT* extra, int* code) override
    {
        int32_t upper = -1;
        if (extra && extra->vt == (VT_ARRAY | VT_VARIANT))
            SafeArrayGetUBound(extra->parray, 1, &upper);
        m_server.calls.push_back("Commit " + std::to_string(flag) + "|" + Text(first) + "|" + Text(second) + "|" +
                                 std::to_string(upper + 1));
        *code = m_server.commitCode;
        return Fail("Commit");
    }
    HRESULT GetMessages(VARIANT* messages, int* code) override
    {
        m_server.calls.push_back("GetMessages");
        *code = 0;
        VariantInit(messages);
        messages->vt = VT_ARRAY | VT_VARIANT;
        messages->parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<uint32_t>(m_server.messages.size()));
        for (int32_t i = 0; i < static_cast<int32_t>(m_server.messages.size()); ++i)
            SafeArrayPutElement(messages->parray, &i, &m_server.messages[static_cast<size_t>(i)]);
        return Fail("GetMessages");
    }

private:
    HRESULT Fail(const std::string& name)
    {
        auto it = m_server.failures.find(name);
        return it == m_server.failures.end() ? S_OK : it->second;
    }
    CFakeQuistraServer& m_server;
};

} // namespace

void CFakeQuistraServer::AddMessage(const char* text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = AnsiToBstr(text);
    messages.push_back(v);
}

CFakeQuistraServer::~CFakeQuistraServer()
{
    for (VARIANT& v : messages)
        VariantClear(&v);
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
    if (FAILED(hr))
        return hr;
    if (tableId != kQuistraFiscalYearTable)
        return E_INVALIDARG;
    *table = static_cast<IQuistraTable*>(new CFakeTable(*this));
    return S_OK;
}

HRESULT CFakeQuistraServer::GetLastErrorText(BSTR* text)
{
    *text = AnsiToBstr(lastErrorText.c_str());
    return Call("GetLastErrorText");
}

HRESULT CFakeQuistraServer::SetActiveYear(BSTR date, int* code)
{
    ++setActiveYearCalls;
    *code = setActiveYearCode;
    auto scripted = setActiveYearAnswers.find(setActiveYearCalls);
    if (scripted != setActiveYearAnswers.end()) {
        *code = scripted->second;
    } else if (*code == 0 && !years.empty()) {
        int y = 0, m = 0, d = 0;
        std::sscanf(Text(date).c_str(), "%d-%d-%d", &y, &m, &d);
        const int day = y * 10000 + m * 100 + d;
        *code = 7;
        for (size_t i = 0; i < years.size(); ++i)
            if (years[i].first <= day && years[i].last >= day) {
                activeYear = i;
                *code = 0;
            }
    }
    return Call("SetActiveYear", Text(date));
}

HRESULT CFakeQuistraServer::DateToText(const double* value, int, BSTR* text)
{
    const int day = static_cast<int>(*value);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
    *text = AnsiToBstr(buffer);
    return Call("DateToText");
}

HRESULT CFakeQuistraServer::GetImporter(IUnknown** importer)
{
    *importer = nullptr;
    const HRESULT hr = Call("GetImporter");
    if (FAILED(hr))
        return hr;
    *importer = static_cast<IQuistraImport*>(new CFakeImporter(*this));
    return S_OK;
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
    const size_t n = static_cast<size_t>(Count("ExportSie"));
    *code = n < exportCodes.size() ? exportCodes[n] : 0;
    std::string native;
    if (ToNativePath(BstrToAnsi(file), native))
        if (std::FILE* f = std::fopen(native.c_str(), "wb")) {
            std::fprintf(f, "#SIETYP %d\r\n#RAR %d\r\n", kind, yearId);
            std::fclose(f);
        }
    return Call("ExportSie", Text(file) + "|" + std::to_string(kind) + "|" + std::to_string(yearId));
}

HRESULT CFakeQuistraServer::GetQuistraVersion(int* ma, int* mi, int* third, int* fourth, int* fifth)
{
    *ma = major;
    *mi = minor;
    *third = *fourth = *fifth = 0;
    return Call("GetQuistraVersion");
}
