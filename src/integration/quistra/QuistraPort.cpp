#include "integration/quistra/QuistraPort.h"

#include "app/ProductLocator.h"
#include "platform/os/TraceLog.h"

#include <cstring>

namespace {

IQuistraPort* g_port = nullptr;

struct ServerState
{
    bool tried = false;
    bool available = false;
};

ServerState& State()
{
    static ServerState state;
    return state;
}

} // namespace

bool CDefaultQuistraPort::CreateServer() { return CProductLocator().IsQuistraInstalled(); }

void CDefaultQuistraPort::GetQuistraCompanies(std::vector<CCompanyInfoPellin>& /*companies*/) {}

void SetQuistraPort(IQuistraPort* port)
{
    g_port = port;
    State() = ServerState();
}

IQuistraPort& GetQuistraPort()
{
    static CDefaultQuistraPort defaultPort;
    return g_port ? *g_port : defaultPort;
}

bool EnsureQuistraServer()
{
    ServerState& state = State();
    if (!state.tried) {
        state.tried = true;
        state.available = GetQuistraPort().CreateServer();
        // Once: the chooser and the company dialogs ask every time they open, and a line per
        // question would bury the log.
        if (!state.available)
            TraceLog("Quistra är inte installerat på datorn");
    }
    return state.available;
}

void ResetQuistraServerForTesting() { State() = ServerState(); }

void GetQuistraCompanies(std::vector<CCompanyInfoPellin>& companies)
{
    if (!EnsureQuistraServer())
        return;
    GetQuistraPort().GetQuistraCompanies(companies);
}

CQuistraLogin& GetQuistraLogin()
{
    static CQuistraLogin login;
    return login;
}

void ClearQuistraLogin()
{
    CQuistraLogin& login = GetQuistraLogin();
    const int length = login.password.GetLength();
    if (length > 0) {
        char* buffer = login.password.GetBuffer(length);
        std::memset(buffer, 0, static_cast<size_t>(length));
        login.password.ReleaseBuffer(0);
    }
    login.password.Empty();
    login.user.Empty();
}
