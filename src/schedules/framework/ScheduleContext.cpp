#include "schedules/framework/ScheduleContext.h"

#include "schedules/framework/ScheduleHost.h"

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

void ResetScheduleContext()
{
    Context() = CScheduleContext();
}

CScheduleHost& GetScheduleHost()
{
    static CScheduleHost defaultHost;
    CScheduleHost* host = Context().host;
    return host ? *host : defaultHost;
}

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
