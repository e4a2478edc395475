/*
 * Prepares program-wide state on top of the main schedule fixture: data host, clock, action lists
 * and the open closing. The steps of SetUp depend on each other, as the template file must be in
 * place before the list loads it and the receivables must exist before the sub-schedule's node is
 * put after them. Tests then work through receivables, taxes and subNode, plain pointers to
 * objects owned elsewhere. A schedule's unique id is the Kod that ties a post to it.
 */
#pragma once

// A closing with two main schedules for the schedule action dialogs' tests: "Kundfordringar" on
// the receivables row (1510..1519) with a sub-schedule below it, "Skatteskulder" on the tax row,
// the schedule template of the fixtures in the template folder, a data host that knows the
// user's signature and whether the closing may be written, and a fixed "today".

#include "../../schedules/framework/main/MainScheduleTestSupport.h"

#include "company/actions/ActionLists.h"
#include "data/DataHost.h"
#include "platform/os/Clock.h"
#include "system/AppSupport.h"

#include <filesystem>
#include <memory>
#include <string>

class CActionsDataHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writable; }
    CString GetUserSignature() const override { return "AB"; }
    // The cast yields null when the block found is not an account link block, just as when none is
    // found.
    CAccountLinkBlock* FindBlockByNodeId(int type, int nodeId) override
    {
        return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().FindBlockByNodeId(type, nodeId));
    }
    // Counts the requests instead of refreshing anything, so a test can check that one was made.
    void RefreshAllViews() override { ++refreshed; }
    bool writable = true;
    int refreshed = 0;
};

class CTemplateFolderSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base.c_str(); }
    std::string base;
};

class ScheduleActionsTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        SetDataHost(&dataHost);
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 2, now.day = 15;
            return now;
        });
        // A writable array, since mkdtemp puts the folder's real name in place of the X's.
        char pattern[] = "/tmp/ardeno-actions-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "";
        std::filesystem::create_directories(m_folder + "/mall");
        std::filesystem::copy_file(std::string(ARDENO_FIXTURES) + "/actions/schedule.mal", m_folder + "/mall/BilAtgD.mal");
        support.base = m_folder;
        RegisterActionLists();
        // The list is shared by the whole program, so posts from an earlier test must go before
        // this one adds its own.
        GetScheduleActions().ClearPosts();
        GetScheduleActions().LoadTemplate();
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.SetModified(false);
        receivables = Main({110}, "Kundfordringar");
        taxes = Main({210}, "Skatteskulder");
        // A sub-schedule's node one level below the receivables.
        auto node = std::make_unique<CBilageNodeInfo>(3, "Osäkra kundfordringar", TREEKIND_DOCUMENT, 0,
                                                      GetScheduleTree().GetNextId());
        node->m_scheduleType = 2;
        node->m_nodeId = 900;
        // Taken before the move below: the tree owns the node afterwards and the unique_ptr is
        // empty.
        subNode = node.get();
        GetScheduleTree().InsertAfter(std::move(node), NodeOf(receivables));
    }
    void TearDown() override
    {
        GetScheduleActions().ClearPosts();
        GetBokfData().m_IsOpen = 0;
        GetBokfData().m_ClosingLocked.SetValue(0);
        SetClockForTesting(nullptr);
        MainScheduleTest::TearDown();
        // With an error code remove_all reports a failure instead of throwing, so the clean-up
        // cannot end the test with an exception.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // Looks the node up by type and id at each call, so no node pointer is kept for the main
    // schedules.
    static CNodeInfo* NodeOf(const CBlkData* schedule)
    {
        return FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId());
    }
    static int Code(const CBlkData* schedule) { return schedule->GetUniqueId(); }

    static std::unique_ptr<CAtgardPost> Post(int nr, const char* text, int kod)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(nr);
        // Sort order follows the number with room between, so post 3 gets 300 and post 5 gets 500.
        post->SortOrder.SetValue(nr * 100);
        post->Kontroll = text;
        post->Kod.SetValue(kod);
        return post;
    }
    // A done action and one rolled forward from last year, on the receivables.
    void TwoReceivableActions()
    {
        auto done = Post(3, "Specificera kundfordringarna.", Code(receivables));
        done->Klar.SetValue(1);
        done->Datum.SetFromText("2013-01-31");
        done->Signatur = "CD";
        done->Kommentar = "Stämmer mot reskontran";
        // Ownership passes to the list here, so done must not be used afterwards; tests reach this
        // post as GetPost(0) and the rolled one as GetPost(1) when the list was empty before.
        GetScheduleActions().AddPost(std::move(done));
        auto rolled = Post(5, "Bedöm nedskrivningsbehovet.", Code(receivables));
        rolled->FromPrevYear.SetValue(1);
        rolled->KommentarFgAr = "Inga osäkra";
        rolled->HanvisningFgAr = "Pärm 3";
        GetScheduleActions().AddPost(std::move(rolled));
    }

    CActionsDataHost dataHost;
    CTemplateFolderSupport support;
    CBlk000* receivables = nullptr;
    CBlk000* taxes = nullptr;
    CBilageNodeInfo* subNode = nullptr;

private:
    std::string m_folder;
};
