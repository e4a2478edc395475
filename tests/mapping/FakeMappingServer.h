#pragma once

// A recording stand-in for the mapping server, registered under the server's class identifier
// for the life of a CFakeMappingServer: it keeps every request as it arrives (cp1252 after the
// string round trip), counts the objects created and answers each command from a table of
// replies (a command without one gets "OK" without data). A fixture that uses it also gets its
// own temporary home (so the trace log is the test's own), scripted message boxes and a data
// host whose client-manager mode and company form the test sets.

#include "../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mapping/MappingProtocol.h"
#include "mapping/MappingServerInterface.h"
#include "platform/com/Com.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct FakeServerState
{
    std::vector<CString> requests;
    std::map<std::string, CString> replies; // command name (cp1252) -> reply text
    HRESULT runResult = S_OK;
    bool withInterface = true;
    int created = 0;
    int live = 0;
};

// The command name of a request ("" when it has none).
inline std::string RequestCommand(const CString& request)
{
    const std::string text = request.GetString();
    const std::string open = "<parameter name='Namn'>";
    const size_t start = text.find(open);
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find("</parameter>", start);
    return text.substr(start + open.size(), end - start - open.size());
}

class CFakeServerObject final : public IMappingServer
{
public:
    explicit CFakeServerObject(FakeServerState& state) : m_state(state)
    {
        ++m_state.created;
        ++m_state.live;
    }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IUnknown || (m_state.withInterface && iid == IID_IMappingServer)) {
            *object = static_cast<IMappingServer*>(this);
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
        if (left == 0) {
            --m_state.live;
            delete this;
        }
        return left;
    }
    HRESULT RunCommand(BSTR request, BSTR* reply) override
    {
        const CString text = BstrToAnsi(request);
        m_state.requests.push_back(text);
        if (FAILED(m_state.runResult))
            return m_state.runResult;
        const auto found = m_state.replies.find(RequestCommand(text));
        CString answer;
        if (found != m_state.replies.end()) {
            answer = found->second;
        } else {
            CMappingRequest ok;
            ok.m_Command = RequestCommand(text).c_str();
            ok.m_Parameters.emplace_back("Status", "OK");
            answer = BuildMappingRequest(ok);
        }
        *reply = AnsiToBstr(answer);
        return S_OK;
    }

private:
    ~CFakeServerObject() = default;
    FakeServerState& m_state;
    ULONG m_refs = 0;
};

class CFakeServerFactory : public IClassFactory
{
public:
    explicit CFakeServerFactory(FakeServerState& state) : m_state(state) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives in the fixture; the registry's references do not own it.
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return E_NOINTERFACE;
        auto* server = new CFakeServerObject(m_state);
        server->AddRef();
        const HRESULT hr = server->QueryInterface(iid, object);
        server->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    FakeServerState& m_state;
    ULONG m_refs = 0;
};

class CTestMappingHost : public CDataHost
{
public:
    bool IsCompanyEdition() const override { return m_companyEdition; }
    int GetCompanyFormCode() const override { return m_companyForm; }
    bool m_companyEdition = false;
    int m_companyForm = 1;
};

class MappingServerTest : public TempHomeTest
{
protected:
    MappingServerTest() : m_factory(m_server) {}

    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetTraceLogForTesting();
        m_previousHost = SetDataHost(&m_host);
        ReplaceComRegistrationForTesting(CLSID_MappingServer, &m_factory);
        GetBokfData().m_ChartType = 2;
    }
    void TearDown() override
    {
        GetBokfData().SetMappingTable(nullptr);
        GetBokfData().m_ChartType = 0;
        ResetComRegistrationsForTesting();
        SetDataHost(m_previousHost);
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }

    // A reply in the writer's layout: the echo, the status, and with data a "Data" field.
    static CString Reply(const CString& command, const CString& status, const CString* data = nullptr)
    {
        CMappingRequest reply;
        reply.m_Command = command;
        reply.m_Parameters.emplace_back("Status", status);
        if (data) {
            reply.m_HasData = true;
            reply.m_DataName = "Data";
            reply.m_Data = *data;
        }
        return BuildMappingRequest(reply);
    }
    void SetReply(const char* command, const CString& reply) { m_server.replies[command] = reply; }
    void SetData(const char* command, const CString& data) { SetReply(command, Reply(command, "OK", &data)); }

    static std::string ReadFixture(const std::string& name)
    {
        std::ifstream in(std::string(ARDENO_FIXTURES) + "/mapping/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::string TraceText()
    {
        std::ifstream in(GetTraceLogPath().GetString(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    FakeServerState m_server;
    CFakeServerFactory m_factory;
    CTestMappingHost m_host;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes m_boxes;
};
