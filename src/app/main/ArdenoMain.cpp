#include "app/PlaceholderFrame.h"
#include "app/ProgramServices.h"
#include "schedules/framework/window/ScheduleWindow.h"

#include <wx/app.h>

class CArdenoWxApp : public wxApp
{
public:
    bool OnInit() override
    {
        InstallProgramServices(argc, argv);
        RegisterScheduleWindow();
        SetTopWindow(CreateMainWindow());
        return true;
    }
};

wxIMPLEMENT_APP(CArdenoWxApp);
