/*
 * Holds the pointer to the running session, the replaceable sources for display data and the
 * application object, and the steps run at exit. The sources and steps live in function-local
 * statics, made on first use, so code may register them even during static initialisation.
 */
#include "app/ProgramSession.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/gdicmn.h>

#include <cstdio>
#include <vector>

namespace {

// Not owned: whoever registers a session must clear or replace the pointer before that session
// goes.
CProgramSession* g_session = nullptr;

std::function<CDisplayMetrics()>& DisplaySource()
{
    static std::function<CDisplayMetrics()> source;
    return source;
}

std::function<std::shared_ptr<CProgramSession>()>& ApplicationMaker()
{
    static std::function<std::shared_ptr<CProgramSession>()> maker;
    return maker;
}

std::vector<std::function<void()>>& ExitSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace

CProgramSession* GetProgramSession()
{
    return g_session;
}

void SetProgramSession(CProgramSession* session)
{
    g_session = session;
}

void SetApplicationMaker(std::function<std::shared_ptr<CProgramSession>()> maker)
{
    ApplicationMaker() = std::move(maker);
}

std::shared_ptr<CProgramSession> MakeApplicationObject()
{
    return ApplicationMaker() ? ApplicationMaker()() : nullptr;
}

void SetDisplayMetricsSource(std::function<CDisplayMetrics()> source)
{
    DisplaySource() = std::move(source);
}

CDisplayMetrics GetDisplayMetrics()
{
    if (DisplaySource())
        return DisplaySource()();
    CDisplayMetrics m;
    // Without a wx application no display can be asked, so the struct's defaults stand.
    if (!wxTheApp)
        return m;
    wxDisplay display(0u);
    wxRect r = display.GetGeometry();
    m.width = r.width;
    m.height = r.height;
    m.bitsPerPixel = display.GetDepth();
    wxSize ppi = display.GetPPI();
    // A resolution reported as 0 keeps the default of 96.
    if (ppi.x > 0)
        m.dpiX = ppi.x;
    if (ppi.y > 0)
        m.dpiY = ppi.y;
    return m;
}

int ReadBodySize(int value)
{
    return value < 6 || value > 32 ? 10 : value;
}

bool ReadMargins(const CString& text, int margins[4])
{
    int m[4] = {0, 0, 0, 0};
    // Blanks after a comma are accepted, so "30, 25, 20, 25" reads as four numbers.
    bool ok = std::sscanf(text, "%d,%d,%d,%d", &m[0], &m[1], &m[2], &m[3]) == 4;
    for (int v : m)
        ok = ok && v >= -50 && v <= 200;
    const int defaults[4] = {30, 25, 20, 25};
    // All or nothing: "10,10,10,201" gives 30, 25, 20, 25 and false, not three of its own values.
    for (int i = 0; i < 4; ++i)
        margins[i] = ok ? m[i] : defaults[i];
    return ok;
}

const int* GetGlobalMargins()
{
    CProgramSession* session = GetProgramSession();
    return session ? session->m_print.margins : nullptr;
}

void AddApplicationExitStep(std::function<void()> step) { ExitSteps().push_back(std::move(step)); }

void RunApplicationExitSteps()
{
    std::vector<std::function<void()>> steps;
    // Emptying the list first lets a step add another without disturbing the loop; the added one
    // waits for a later call.
    steps.swap(ExitSteps());
    for (const auto& step : steps)
        step();
}
