#pragma once

// The parts of the program that its start registers before the main window opens on a closing:
// the schedule types, the action-list sections, the closing hosts, the main window with its
// page views and the account pages, and the schedule list's parts.

#include "data/ActionListSection.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainPageView.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

inline void RegisterProgramPartsAsAtStart()
{
    RegisterMainScheduleType();
    RegisterGenericScheduleTypes();
    RegisterActionListSections();
    RegisterScheduleClosingHosts();
    RegisterMainWindow();
    RegisterMainPageViews();
    RegisterAccountPages();
    RegisterAccountPageHosts();
    RegisterScheduleListParts();
}
