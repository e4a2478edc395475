/*
 * Carries out the default navigation through the schedule host and the schedule collection, and
 * keeps the pointer to the navigator in use. Callers fetch it through GetCheckNavigator on each
 * use, so a newly registered one takes effect at once.
 */
#include "company/checks/CheckNavigation.h"

#include "platform/gui/Messages.h"
#include "platform/gui/Wnd.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

CCheckNavigator g_defaultNavigator;
// Null means that the default navigator answers.
CCheckNavigator* g_navigator = nullptr;

} // namespace

void CCheckNavigator::ShowPage(int pageId)
{
    GetScheduleHost().ShowNavigatorPage(pageId);
}

void CCheckNavigator::PostCommand(unsigned commandId)
{
    if (CWnd* main = GetScheduleHost().GetMainWindow())
        main->PostMessage(WM_COMMAND, commandId, 0);
}

void CCheckNavigator::SendCommand(unsigned commandId)
{
    GetScheduleHost().SendMainWindowCommand(commandId);
}

void CCheckNavigator::OpenSchedule(int type, int instance, int field)
{
    CBlkCollection& collection = GetScheduleCollection();
    CBlkData* schedule = collection.GetBlockInstance(type, instance);
    collection.OpenBlock(type, instance);
    // The window is asked for first; focus follows only for a nonzero field on a schedule that was
    // found and is a CBlkData2.
    if (field == 0 || !schedule)
        return;
    if (auto* fields = dynamic_cast<CBlkData2*>(schedule))
        fields->FocusFieldById(field);
}

CCheckNavigator& GetCheckNavigator()
{
    return g_navigator ? *g_navigator : g_defaultNavigator;
}

CCheckNavigator* SetCheckNavigator(CCheckNavigator* navigator)
{
    // Null when the default was in use; passing the answer back restores the earlier state.
    CCheckNavigator* previous = g_navigator;
    g_navigator = navigator;
    return previous;
}
