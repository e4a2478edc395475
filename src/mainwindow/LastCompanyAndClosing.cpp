/*
 * Hands out the names kept in the main frame. The loaded flag, not the names, decides whether to
 * read settings, so empty names aren't read again.
 */
#include "mainwindow/LastCompanyAndClosing.h"

#include "app/AppSettings.h"
#include "mainwindow/MainFrame.h"

void GetLastCompanyAndClosing(CString& company, CString& closing)
{
    company.Empty();
    closing.Empty();
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (!frame->lastClosingLoaded)
    {
        frame->lastClosingLoaded = true;
        GetLastOpenedClosing(frame->lastCompanyName, frame->lastClosingName);
    }
    company = frame->lastCompanyName;
    closing = frame->lastClosingName;
}
