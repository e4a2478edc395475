/*
 * Keeps one record, made on first use and reset in place, so references handed out stay valid.
 */
#include "pages/schedules/window/ScheduleWindowContext.h"

namespace {

CScheduleWindowContext& Context()
{
    static CScheduleWindowContext context;
    return context;
}

} // namespace

CScheduleWindowContext& GetScheduleWindowContext()
{
    return Context();
}

void ResetScheduleWindowContext()
{
    Context() = CScheduleWindowContext();
}
