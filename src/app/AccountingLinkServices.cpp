/*
 * Holds one replaceable services object it does not own; while none is set, a default built on
 * demand serves.
 */
#include "app/ToolDialogServices.h"

namespace {

CAccountingLinkServices* g_services = nullptr;

} // namespace

void SetAccountingLinkServices(CAccountingLinkServices* services) { g_services = services; }

CAccountingLinkServices& GetAccountingLinkServices()
{
    static CAccountingLinkServices defaultServices;
    return g_services ? *g_services : defaultServices;
}
