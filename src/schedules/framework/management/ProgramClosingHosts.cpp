#include "schedules/framework/management/ProgramClosingHosts.h"

#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ClosingSchedules.h"

CAccountLinkBlock* CProgramDataHost::FindBlockByNodeId(int typeIndex, int nodeId)
{
    return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().FindBlockByNodeId(typeIndex, nodeId));
}

CAccountLinkBlock* CProgramDataHost::FindBlockByPosition(int typeIndex, int position)
{
    return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().GetBlockInstance(typeIndex, position));
}

void RegisterScheduleClosingHosts()
{
    static CProgramOpenClosingHost openHost;
    static CProgramNewClosingHost newHost;
    static CProgramDataHost dataHost;
    SetOpenClosingHost(&openHost);
    SetNewClosingHost(&newHost);
    SetDataHost(&dataHost);
}
