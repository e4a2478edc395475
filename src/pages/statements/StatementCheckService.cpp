/*
 * Keeps one file-wide pointer to a service owned elsewhere; while it is null, the getter returns
 * one shared default object instead.
 */
#include "pages/statements/StatementCheckService.h"

namespace {
CStatementCheckService* g_service = nullptr;
} // namespace

CStatementCheckService* SetStatementCheckService(CStatementCheckService* service)
{
    CStatementCheckService* previous = g_service;
    g_service = service;
    return previous;
}

CStatementCheckService& GetStatementCheckService()
{
    static CStatementCheckService none;
    return g_service ? *g_service : none;
}
