#include "FakeDorregExport.h"

#include "platform/com/DorregExportDispatch.h"

#include <atomic>

namespace {

const CLSID kFakeClsid = {0x7C0FFEE1, 0x3A2B, 0x4C5D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};
const DispatchParam kParams[] = {{"Xml", VT_BSTR, PARAMFLAG_FIN}};
const DispatchMethod kMethods[] = {{"RunCommand", kDorregRunCommandId, 1, kParams}};
const DispatchTable kTable = {"IDorregExport", {0x7C0FFEE2, 0x3A2B, 0x4C5D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}},
                              1, kMethods};

CFakeDorregExport* g_fake = nullptr;

std::string CommandWord(const std::string& xml)
{
    const size_t start = xml.find("<KOMMANDO>");
    const size_t end = xml.find("</KOMMANDO>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return std::string();
    return xml.substr(start + 10, end - start - 10);
}

class CExportObject final : public CTableDispatch
{
public:
    CExportObject() : CTableDispatch(kTable) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }

protected:
    HRESULT CallMethod(const DispatchMethod&, const CDispatchArgs& args, VARIANT* result) override
    {
        if (!g_fake || !result)
            return E_FAIL;
        const std::string xml(BstrToAnsi(args.InBstr(0)));
        g_fake->commands.push_back(xml);
        auto it = g_fake->script.find(CommandWord(xml));
        const std::string reply = it != g_fake->script.end() ? it->second : g_fake->unknownReply;
        result->vt = VT_BSTR;
        result->bstrVal = AnsiToBstr(CString(reply.c_str()));
        return S_OK;
    }

private:
    ~CExportObject() = default;
    std::atomic<ULONG> m_refs{1};
};

class CFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* made = new CExportObject();
        const HRESULT hr = made->QueryInterface(iid, object);
        made->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

CFactory g_factory;

} // namespace

CFakeDorregExport::CFakeDorregExport()
{
    g_fake = this;
    CoRegisterClassObject(kFakeClsid, kDorregExportProgId, &g_factory);
}

CFakeDorregExport::~CFakeDorregExport()
{
    ReplaceComRegistrationForTesting(kFakeClsid, nullptr);
    g_fake = nullptr;
}
