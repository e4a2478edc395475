/*
 * Holds the one CScheduleContext of the process and the default CScheduleHost operations, which
 * pass calls on to whatever opener or action store is registered in it at that moment.
 */
#include "schedules/framework/ScheduleContext.h"

#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"

namespace {

CScheduleContext& Context()
{
    static CScheduleContext context;
    return context;
}

} // namespace

CScheduleContext& GetScheduleContext()
{
    return Context();
}

// Assigns over the same object, so references from GetScheduleContext stay valid. The host, action
// store, opener and factories are forgotten, not deleted, and must be registered again.
void ResetScheduleContext()
{
    Context() = CScheduleContext();
}

// The host is looked up on each call, so a reference kept by a caller does not follow a later
// SetScheduleHost.
CScheduleHost& GetScheduleHost()
{
    static CScheduleHost defaultHost;
    CScheduleHost* host = Context().host;
    return host ? *host : defaultHost;
}

// The caller can hand the returned pointer back later to restore the earlier host; null restores
// the default.
CScheduleHost* SetScheduleHost(CScheduleHost* host)
{
    CScheduleHost* previous = Context().host;
    Context().host = host;
    return previous;
}

CScheduleDocument* CScheduleHost::CreateScheduleDocument(CBlkData* schedule, bool visible)
{
    auto opener = Context().documentOpener;
    return opener ? opener(schedule, visible) : nullptr;
}

int CScheduleHost::GetScreenWidth()
{
    return Context().screenWidth;
}

void CScheduleHost::DeleteScheduleSubtree(CNodeInfo* node)
{
    if (node)
        GetScheduleTree().RemoveSubtree(node);
}

CScheduleActionStore* SetScheduleActionStore(CScheduleActionStore* store)
{
    CScheduleActionStore* previous = Context().actionStore;
    Context().actionStore = store;
    return previous;
}

int CScheduleHost::CountScheduleActions(int uniqueId)
{
    CScheduleActionStore* store = Context().actionStore;
    return store ? store->CountActions(uniqueId) : 0;
}

// Without a store the answer is false and out is left untouched.
bool CScheduleHost::GetScheduleAction(int uniqueId, int index, CScheduleAction& out)
{
    CScheduleActionStore* store = Context().actionStore;
    return store && store->GetAction(uniqueId, index, out);
}

void CScheduleHost::AddActionsForBaseAccount(int baseAccount, void* target)
{
    if (CScheduleActionStore* store = Context().actionStore)
        store->AddActionsForBaseAccount(baseAccount, target);
}

void CScheduleHost::RemoveScheduleActions(int uniqueId)
{
    if (CScheduleActionStore* store = Context().actionStore)
        store->RemoveActions(uniqueId);
}
