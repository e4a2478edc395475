#include "app/PlaceholderFrame.h"

#include <wx/app.h>

class CArdenoWxApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetTopWindow(CreateMainWindow());
        return true;
    }
};

wxIMPLEMENT_APP(CArdenoWxApp);
