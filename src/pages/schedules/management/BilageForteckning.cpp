// The printed list of schedules.

#include "pages/schedules/management/BilageForteckning.h"

#include "data/BokfData.h"
#include "print/PageHeader.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"

// Prints the schedule list as a heading block followed by one walk over the schedule tree. The
// tree gives the order and the indentation, while title and number come from the block found by
// the node's type and id. SetListFont changes the font for the text printed after it, so it has to
// come before that text.
void CBilageForteckning::SetListFont(int percent, bool bold, bool underline)
{
    SetFont(GetPrintoutFonts().tableFace, kDefaultPitchAndFamily, PrintoutFontSize(percent), bold, false, underline);
}

int CBilageForteckning::PrintList(bool all)
{
    const CBokfData& data = GetBokfData();
    KeepLines(100);
    SetListFont(160, true);
    NewLine(300);
    PrintCentred(0, 100, data.GetCompanyNameText(), 1);
    SetListFont(120);
    PrintCentred(0, 100, "Org nr " + data.GetOrgNumberText(), 1);
    NewLine(300);
    SetListFont(160, true);
    PrintCentred(0, 100, "Bokslutsbilagor", 1);
    NewLine(200);
    SetListFont(120);
    PrintCentred(0, 100,
                 "för räkenskapsåret " + data.m_FiscalYearStart.FormatDate(2, '-') + " - " +
                     data.m_FiscalYearEnd.FormatDate(2, '-'),
                 1);
    NewLine(200);
    SetListFont(120, true, true);
    PrintTextAt(5, "Innehåll");
    PrintRight(95, "bilaga", 1);
    SetListFont(100);

    // The numbers brought up to date first.
    CScheduleHost& host = GetScheduleHost();
    host.RenumberSchedules(false);
    const CTreeNodePtrList& tree = GetScheduleTree();
    const CClosingBlkCollection& collection = GetScheduleCollection();
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        // Root, end marker and nodes without a positive type have no schedule to print; nodes of
        // another class already fail the cast.
        if (!node || node->m_kind == TREEKIND_ROOT || node->m_kind == TREEKIND_END || node->m_scheduleType <= 0)
            continue;
        auto* schedule = dynamic_cast<CBlkData2*>(collection.FindBlockByNodeId(node->m_scheduleType, node->m_nodeId));
        if (!schedule || (!all && node->m_scheduleType != kMainScheduleType))
            continue;
        // The indentation is three units a level: level 1 prints at 5, level 2 at 8. The number
        // stays at 92, so the numbers line up.
        PrintTextAt(3 * node->m_level + 2, schedule->m_title);
        PrintTextAt(92, schedule->m_scheduleNumber, 1);
    }
    host.RenumberSchedules(true);
    return 1;
}
