#include "app/FrameworkHost.h"

namespace {
CFrameworkHost g_defaultHost;
CFrameworkHost* g_host = nullptr;
} // namespace

int CFrameworkHost::GetPartColourId(int navigatorNumber, int part)
{
    // The header band of the first navigator has a colour of its own; body and footer share one.
    if (part == 0)
        return navigatorNumber == 0 ? 10011 : 5;
    return 1004;
}

CFrameworkHost* SetFrameworkHost(CFrameworkHost* host)
{
    CFrameworkHost* previous = g_host;
    g_host = host;
    return previous;
}

CFrameworkHost& GetFrameworkHost()
{
    return g_host ? *g_host : g_defaultHost;
}
