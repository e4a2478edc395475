/*
 * Hands an account to the host for tracking, or leaves it pending in the context when the host
 * does not take it.
 */
#include "schedules/balances/EquitySums.h"

#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

void equity::TrackAccount(int account)
{
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}
