/*
 * Holds the one registered host in a file-wide pointer; while it is null, callers are answered by
 * a static default object.
 */
#include "data/DataHost.h"

#include "data/RRFunkFigures.h"

void CDataHost::ResetRRFunkFigures(CRRFunkFigures& figures)
{
    figures.Clear();
}

namespace {
CDataHost g_defaultHost;
CDataHost* g_host = nullptr;
} // namespace

CDataHost& GetDataHost()
{
    return g_host ? *g_host : g_defaultHost;
}

CDataHost* SetDataHost(CDataHost* host)
{
    CDataHost* previous = g_host;
    g_host = host;
    return previous;
}
