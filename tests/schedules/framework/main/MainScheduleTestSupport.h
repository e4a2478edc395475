#pragma once

// A closing with a chart, two templates, a schedule tree and a recording host for the tests of
// the main schedule.

#include "../BaseTestSupport.h"
#include "../ScheduleTestSupport.h"

#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "schedules/framework/main/MainSchedule.h"
#include "values/StrFormat.h"

#include <map>
#include <string>
#include <vector>

// The schedule-list dialog as the main schedule sees it: it counts its redraws and rebuilds.
class CCountingListDialog : public CScheduleListDialog
{
public:
    int GetCurSel() override { return -1; }
    int GetCount() override { return 0; }
    bool SetCurSel(int) override { return false; }
    CNodeInfo* GetNodeAt(int) override { return nullptr; }
    void CreateOrEditSchedule(bool, int) override {}
    void OpenAt(int) override {}
    void SelectAndOpen(int, int) override {}
    void Redraw() override { ++redrawn; }
    void RefreshTree() override { ++rebuilt; }
    int redrawn = 0;
    int rebuilt = 0;
};

class CMainHost : public CRecordingScheduleHost
{
public:
    CScheduleListDialog* GetOpenScheduleTreeDialog() override { return dialogOpen ? &dialog : nullptr; }
    bool dialogOpen = false;
    CCountingListDialog dialog;
};

// The data layer reaches the closing's schedules by type and unique id.
class CCollectionDataHost : public CDataHost
{
public:
    CAccountLinkBlock* FindBlockByNodeId(int type, int nodeId) override
    {
        return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().FindBlockByNodeId(type, nodeId));
    }
};

class MainScheduleTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        SetScheduleHost(&mainHost);
        RegisterMainScheduleType();
        AddAccount(1519, 1510, 0, "Osäkra kundfordringar");
        AddAccount(1512, 1510, 0, "Kundfordringar koncern");
        AddAccount(1515, 1510, 0, "Kundfordringar intresseföretag");
        GetKontoHanterare().SortAccounts();
    }
    void TearDown() override
    {
        // The chart keeps the details apart from its accounts.
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i)
            chart.ClearRowText(chart.GetAccountAt(i)->m_Number);
        SetDataHost(nullptr);
        BaseScheduleTest::TearDown();
    }

    // A main schedule in the tree linking the rows, built after the accounts are placed.
    CBlk000* Main(std::initializer_list<int> rows, const char* text = "Kundfordringar")
    {
        CBlk000* main = CreateInTree<CBlk000>(kMainScheduleType, text);
        EXPECT_NE(main, nullptr);
        CBilageNodeInfo* node = FindScheduleTreeNode(kMainScheduleType, main->GetUniqueId());
        for (int row : rows)
            node->AddLinkSlot(row);
        ReloadAllScheduleLinks(-1);
        return main;
    }

    // A user's change of a field followed by the calculation it starts.
    static void Type(CBlk000& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id;
        s.Calculate(0, id);
    }

    // The written lines as "kind: account|text|amount|balance|prev|heading" up to the first
    // empty line of the first page.
    static std::vector<std::string> Lines(CBlk000& s, int page = 0)
    {
        std::vector<std::string> out;
        CBlk000Variabler* p = s.Page(page);
        for (int k = 0; k < kMainLinesPerPage; ++k) {
            const std::string account = p->account[k].GetState() == INT_STATE_VALUE && p->account[k].GetValue() != 0
                                            ? std::to_string(p->account[k].GetValue())
                                            : "";
            std::string line = account + "|" + std::string(p->text[k]) + "|" +
                               std::string(p->amount[k].FormatText(NUMFMT_GROUPED)) + "|" +
                               std::string(p->balanceText[k]) + "|" + std::string(p->prevBalanceText[k]) + "|" +
                               std::string(p->heading[k]);
            if (line == "|||||") {
                // One empty line may stand before the grand total.
                if (k + 1 < kMainLinesPerPage && std::string(p->heading[k + 1]) == "Summa:") {
                    out.push_back("");
                    continue;
                }
                break;
            }
            out.push_back(line);
        }
        return out;
    }

    static int State(CBlk000& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        return entry ? entry->flags : -1;
    }

    // The usage-register entries of a schedule: row -> account.
    static std::map<int, int> Entries(const CBlkData& schedule)
    {
        std::map<int, int> entries;
        const CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
        for (int i = 0; i < links.GetCount(); ++i) {
            const CDtUnikIdo& link = links.GetLink(i);
            if (link.m_Kind == LINK_ACCOUNT && link.m_BlockTypeIndex == schedule.GetTypeIndex() &&
                link.m_BlockId == schedule.GetUniqueId())
                entries[link.m_RowUniqueId] = link.m_Account;
        }
        return entries;
    }

    CMainHost mainHost;
};

