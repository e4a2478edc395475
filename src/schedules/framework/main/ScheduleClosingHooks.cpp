// The schedules' steps after a closing was read.

#include "schedules/framework/main/ScheduleClosingHooks.h"

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/main/MainSchedule.h"

void CScheduleOpenClosingHost::UpdateScheduleStatus()
{
    GetScheduleCollection().ForEachBlock([](CBlkData* block) {
        if (auto* schedule = dynamic_cast<CBlkData2*>(block)) {
            // The header's balances are the ledger's, read with the closing just now.
            schedule->UpdateHeaderBalances();
            schedule->OnLoaded();
            schedule->ShowStatusText();
        }
    });
}

void CScheduleOpenClosingHost::RelinkSchedulesToRows()
{
    ReloadAllScheduleLinks(-1);
}
