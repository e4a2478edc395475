/*
 * Starts the wxWidgets application: the program's services are installed first, then the schedule
 * window and the schedule groups are registered, and the main window is created last, when all of
 * them are in place.
 */
#include "app/PlaceholderFrame.h"
#include "app/ProgramServices.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/framework/window/ScheduleWindow.h"
#include "schedules/pensiontax/PensionTaxSchedules.h"
#include "schedules/tax/TaxSchedules.h"

#include <wx/app.h>

class CArdenoWxApp : public wxApp
{
public:
    bool OnInit() override
    {
        InstallProgramServices(argc, argv);
        RegisterScheduleWindow();
        RegisterPensionTaxSchedules();
        RegisterBalanceSchedules();
        RegisterTaxSchedules();
        SetTopWindow(CreateMainWindow());
        return true;
    }
};

wxIMPLEMENT_APP(CArdenoWxApp);
