/*
 * Makes the chosen schedules in the schedule tree. CreateSchedules places each selected creator's
 * schedules under the statement row of its account, going on to further schedules until the assets
 * are used up, and then adds the chosen tax reports through CreateTaxDepreciationSchedule.
 * Numbering and tree are refreshed once at the end, and only if something was made.
 */
#include "sie/assets/ImportAnl.h"

#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "sie/ScheduleNodes.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr int kOverUnderDepreciationType = 58; // 040
constexpr int kTaxReportType = 33;        // 020
constexpr int kExcessDepreciationAccount = 2150;

// Opens the navigator page that holds the tree when it is not already open, then asks again. The
// result can still be null.
CScheduleListDialog* ScheduleTreeAtHand()
{
    CScheduleHost& host = GetScheduleHost();
    CScheduleListDialog* tree = host.GetOpenScheduleTreeDialog();
    if (!tree) {
        host.ShowNavigatorPage(kScheduleTreePage);
        tree = host.GetOpenScheduleTreeDialog();
    }
    return tree;
}

} // namespace

// An existing 040 under the row is reused, so the machines and the patents report end up under the
// same one.
bool CImportAnl::CreateTaxDepreciationSchedule(const CImportTaxReport& report)
{
    CBilageNodeInfo* row = FindRowNodeByCode(kExcessDepreciationAccount);
    if (!row)
        return false;
    CBilageNodeInfo* overUnder = FindChildScheduleOfType(row);
    if (!overUnder) {
        CBlkData* made = CreateScheduleNode(LoadResString(35126), "040", kOverUnderDepreciationType, row);
        if (!made)
            return false;
        // CreateScheduleNode returns the schedule's data, but the 020 needs a tree node as its
        // parent, so the new 040 is looked up in the tree.
        overUnder = FindChildScheduleOfType(row);
        if (!overUnder)
            return false;
    }
    auto* schedule = dynamic_cast<CBlkData2*>(
        CreateScheduleNode(GetTaxReportTitle(report), "020", kTaxReportType, overUnder));
    if (!schedule)
        return false;
    schedule->SetImported(true);
    schedule->ImportRecord(report);
    schedule->NotifyLinkedBlock();
    return true;
}

void CImportAnl::CreateSchedules()
{
    ScheduleTreeAtHand();
    bool made = false;
    for (const auto& creator : m_creators) {
        if (!creator->m_selected)
            continue;
        const int account = creator->GetAccount();
        CBilageNodeInfo* row = FindRowNodeByCode(StatementRowCodeOfAccount(account));
        // A missing row costs only this creator its schedule; the others are still made.
        if (!row) {
            PMessageBoxWarning(StrFormatRes(35125, account), "OK");
            continue;
        }
        // A schedule takes the group's assets as far as its pages hold them and leaves the
        // position at the first asset it did not take; the rest go into a further schedule.
        int position = 0;
        // If a schedule holds 20 assets and the group has 50, position goes 0, 20, 40 and then -1,
        // giving three schedules. The position must therefore be kept between rounds.
        do {
            auto* schedule = dynamic_cast<CBlkData2*>(
                CreateScheduleNode(creator->GetTitle(), creator->GetCode(), creator->GetTypeIndex(), row));
            if (!schedule)
                break;
            // Set as soon as a node exists, whatever ImportRows takes, since the new node has to
            // be numbered and shown.
            made = true;
            schedule->SetImported(true);
            schedule->SetImporting(true);
            const int before = position;
            schedule->ImportRows(*creator, *this, position);
            schedule->SetImporting(false);
            schedule->SetModified();
            // A schedule that took nothing would make empty schedules without end.
            if (position == before)
                break;
        } while (position != -1);
    }
    for (int kind = 0; kind < 3; ++kind)
        if (m_reports[static_cast<size_t>(kind)].m_create && m_reports[static_cast<size_t>(kind)].m_present
            && CreateTaxDepreciationSchedule(m_reports[static_cast<size_t>(kind)]))
            made = true;
    if (!made)
        return;
    CScheduleHost& host = GetScheduleHost();
    host.RenumberSchedules(true);
    if (CScheduleListDialog* tree = ScheduleTreeAtHand())
        tree->RefreshTree();
    host.ReselectTreeNode();
}
