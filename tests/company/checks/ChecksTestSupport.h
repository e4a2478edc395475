#pragma once

// A closing in memory for the closing control's tests: a chart, the two templates built row by
// row, a mapping store of a few base accounts, schedules in the schedule tree, scripted message
// boxes and a navigator that records where the findings' GoTo went.

#include "company/checks/Check.h"
#include "company/checks/CheckNavigation.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/TransHanterare.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Every call of a finding's GoTo as one line ("page 11005", "post 33110" ...); a page switch made
// while the template pages skip their leave check is "page N skip".
class CRecordingNavigator : public CCheckNavigator
{
public:
    void ShowPage(int pageId) override
    {
        calls.push_back("page " + std::to_string(pageId) +
                        (GetStatementContext().m_SkipTemplateLeaveCheck ? " skip" : ""));
    }
    void PostCommand(unsigned commandId) override { calls.push_back("post " + std::to_string(commandId)); }
    void SendCommand(unsigned commandId) override { calls.push_back("send " + std::to_string(commandId)); }
    void ShowAnnualReportAt(const CString& text) override { calls.push_back("report " + std::string(text.GetString())); }
    void ShowMappingTableAt(int account) override { calls.push_back("mapping " + std::to_string(account)); }
    void SelectTransaction(int number) override { calls.push_back("transaction " + std::to_string(number)); }
    void OpenSchedule(int type, int instance, int field) override
    {
        calls.push_back("schedule " + std::to_string(type) + " " + std::to_string(instance) + " " +
                        std::to_string(field));
    }

    std::vector<std::string> calls;
};

// A base chart of the given accounts and names.
class CTestMappingStore : public CMappingStore
{
public:
    explicit CTestMappingStore(std::map<int, std::string> names) : m_names(std::move(names)) {}
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto found = m_names.find(number);
        if (found == m_names.end())
            return false;
        entry.number = number;
        entry.name = found->second.c_str();
        return true;
    }

private:
    std::map<int, std::string> m_names;
};

class ChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clean();
        m_previousNavigator = SetCheckNavigator(&navigator);
    }
    void TearDown() override
    {
        SetCheckNavigator(m_previousNavigator);
        Clean();
    }
    static void Clean()
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        ResetStatementContext();
        for (int slot = 0; slot < 6; ++slot)
            SetRoundingRowId(static_cast<RoundingRowSlot>(slot), -1);
        GetKontoHanterare().Clear();
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        GetBokfData().Reset();
    }

    // An account with both years' balances and its base account.
    static CKonto* Account(int number, const char* name, double current, double previous = 0, int base = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        if (current != 0)
            account->m_BookBalance = CNum2(current);
        if (previous != 0)
            account->m_PrevYearBalance = CNum2(previous);
        account->m_BaseAccount = base;
        return account;
    }

    // Template rows; the row ids count from 100 in each template.
    static CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& list, int level, const char* name, int kind)
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind,
                                                       static_cast<uint32_t>(list.GetCount() + 100));
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    static CBrRrMallNodeInfo* Top(CBrRrTreeNodePtrList& list, const char* name, bool assetSide = false)
    {
        CBrRrMallNodeInfo* row = Row(list, 0, name, BRRR_TOP_HEADING);
        row->m_AssetSide = assetSide;
        return row;
    }
    static CBrRrMallNodeInfo* Heading(CBrRrTreeNodePtrList& list, int level, const char* name,
                                      const char* intervals = "")
    {
        CBrRrMallNodeInfo* row = Row(list, level, name, BRRR_HEADING);
        row->m_Intervals = intervals;
        return row;
    }
    static CBrRrMallNodeInfo* Sum(CBrRrTreeNodePtrList& list, int level, const char* name)
    {
        return Row(list, level, name, BRRR_SUM);
    }
    // An account row as placement makes it: the number, a blank and the name.
    static CBrRrMallNodeInfo* AccountRow(CBrRrTreeNodePtrList& list, int level, int account,
                                         int condition = BALANCE_ALWAYS)
    {
        const std::string text = std::to_string(account) + " Konto";
        CBrRrMallNodeInfo* row = Row(list, level, text.c_str(), BRRR_ACCOUNT);
        row->m_BalanceCondition = condition;
        return row;
    }
    static void End(CBrRrTreeNodePtrList& list) { Row(list, 0, "", BRRR_END); }

    // A schedule of the type with a node in the schedule tree linking the statement rows.
    static CBlkData2* AddSchedule(int type, const char* title, std::vector<int> rowLinks)
    {
        auto schedule = std::make_unique<CBlkData2>();
        CBlkData2* raw = schedule.get();
        GetScheduleCollection().InsertBlock(type, std::move(schedule), false, true);
        raw->m_title = title;
        auto node = std::make_unique<CBilageNodeInfo>(1, title, TREEKIND_DOCUMENT, 1, raw->GetUniqueId());
        node->m_scheduleType = type;
        node->m_nodeId = raw->GetUniqueId();
        node->m_category = NODECAT_SCHEDULE;
        for (size_t i = 0; i < rowLinks.size() && i < kLinkSlotCount; ++i)
            node->m_linkSlots[i] = rowLinks[i];
        GetScheduleTree().Append(std::move(node));
        return raw;
    }

    // The list's entries, each with its members: "reference|reference ..." per entry.
    static std::vector<std::string> References(const CCheckList& list)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) {
            std::string entry;
            for (const CCheck* c = list.GetAt(i); c; c = c->next)
                entry += (c == list.GetAt(i) ? "" : "|") + std::string(c->GetReference().GetString());
            entries.push_back(entry);
        }
        return entries;
    }

    CRecordingNavigator navigator;
    CScriptedMessageBoxes boxes;

private:
    CCheckNavigator* m_previousNavigator = nullptr;
};
