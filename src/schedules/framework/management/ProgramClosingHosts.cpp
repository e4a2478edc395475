/*
 * Answers the data layer's questions from the running application and the schedule collection.
 * Start-data queries go through the application object and give false or 0 while there is none.
 * Block lookups narrow the collection's result with dynamic_cast, so a block of another kind comes
 * back as null.
 */
#include "schedules/framework/management/ProgramClosingHosts.h"

#include "app/ArdenoApp.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "system/CompanyFile.h"

bool CProgramDataHost::IsCompanyEdition() const
{
    CArdenoApp* app = GetArdenoApp();
    return app && app->m_standalone;
}

bool CProgramDataHost::IsUnattended() const
{
    CArdenoApp* app = GetArdenoApp();
    return app && app->m_automation;
}

int CProgramDataHost::GetCompanyFormCode() const
{
    CArdenoApp* app = GetArdenoApp();
    return app ? app->m_activeData.companyKind : 0;
}

void CProgramOpenClosingHost::SetCompanyForm(int form)
{
    // Without an application object the form is not stored anywhere, and the caller is not told.
    if (CArdenoApp* app = GetArdenoApp())
        app->m_activeData.companyKind = form;
}

CString CProgramOpenClosingHost::ReadCompanyFileForm(const CString& companyFolder)
{
    return ReadBolagBinCompanyType(companyFolder, CString());
}

CString CProgramOpenClosingHost::ReadCompanyFileName(const CString& companyFolder)
{
    return ReadBolagBinCompanyName(companyFolder, CString());
}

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
    // The setters are given addresses, so the hosts are static and outlive this call.
    static CProgramOpenClosingHost openHost;
    static CProgramNewClosingHost newHost;
    static CProgramDataHost dataHost;
    SetOpenClosingHost(&openHost);
    SetNewClosingHost(&newHost);
    SetDataHost(&dataHost);
}
