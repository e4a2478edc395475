#pragma once

// A fixed-asset register for the tests, registered under the register's ProgID while it lives:
// it records the commands it gets and answers the polls after a set number of them, with the
// prepared company list or asset document, or with a failure reply.

#include "platform/com/Com.h"
#include "platform/com/Dispatch.h"
#include "sie/assets/RegisterImport.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct CFakeRegisterScript
{
    // The replies once the data is prepared; "" answers FEL with no text.
    std::string companyReply;
    std::string assetReply;
    // Polls answered "not ready" before the reply.
    int pollsBeforeReady = 0;
    // Called before each poll's answer with the poll's number in its phase (1, 2, ...).
    std::function<void(bool assets, int poll)> onPoll;
    std::vector<std::string> commands;
};

namespace fakeregister {

inline CFakeRegisterScript*& Script()
{
    static CFakeRegisterScript* script = nullptr;
    return script;
}

const DispatchParam kRunParams[] = {{"Command", VT_BSTR, PARAMFLAG_FIN}};
const DispatchMethod kMethods[] = {{"RunCommand", kDorregRunCommandId, 1, kRunParams}};
const DispatchTable kTable = {"IDorregExportTest",
                              {0x5A1B2C3D, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x01}},
                              1,
                              kMethods};
const CLSID kClsid = {0x5A1B2C3E, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x02}};

class CObject final : public CTableDispatch
{
public:
    CObject() : CTableDispatch(kTable) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = (iid == IID_IUnknown || iid == IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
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
        CFakeRegisterScript* script = Script();
        if (!script)
            return E_FAIL;
        const std::string command(BstrToAnsi(args.InBstr(0)));
        script->commands.push_back(command);
        std::string reply = "<ROOT><STATUS>KLAR</STATUS></ROOT>";
        if (command.find("SKAPAFÖRETAGSLISTA") != std::string::npos) {
            m_assets = false;
            m_polls = 0;
        } else if (command.find("SKAPATILLGÅNGSDATA") != std::string::npos) {
            m_assets = true;
            m_polls = 0;
        } else {
            ++m_polls;
            if (script->onPoll)
                script->onPoll(m_assets, m_polls);
            if (m_polls <= script->pollsBeforeReady)
                reply = "<ROOT><STATUS>ARBETAR</STATUS></ROOT>";
            else {
                const std::string& ready = m_assets ? script->assetReply : script->companyReply;
                reply = ready.empty() ? "<ROOT><STATUS>FEL</STATUS><FELTEXT> </FELTEXT></ROOT>" : ready;
            }
        }
        if (result) {
            result->vt = VT_BSTR;
            result->bstrVal = AnsiToBstr(CString(reply.c_str()));
        }
        return S_OK;
    }

private:
    ~CObject() = default;
    std::atomic<ULONG> m_refs{1};
    bool m_assets = false;
    int m_polls = 0;
};

class CFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* o = new CObject;
        const HRESULT hr = o->QueryInterface(iid, object);
        o->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

} // namespace fakeregister

// The register installed for the life of the object.
class CFakeRegister
{
public:
    CFakeRegister()
    {
        fakeregister::Script() = &script;
        CoRegisterClassObject(fakeregister::kClsid, kDorregExportProgId, &m_factory);
    }
    ~CFakeRegister()
    {
        ReplaceComRegistrationForTesting(fakeregister::kClsid, nullptr);
        fakeregister::Script() = nullptr;
    }
    CFakeRegister(const CFakeRegister&) = delete;
    CFakeRegister& operator=(const CFakeRegister&) = delete;

    CFakeRegisterScript script;

private:
    fakeregister::CFactory m_factory;
};
