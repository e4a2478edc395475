#pragma once

// One fixture for the fixed-asset schedules: a calendar fiscal year 2012 with its closing date,
// the chart of the examples (asset, depreciation and excess-depreciation accounts with their
// balances), scripted message boxes and the recording host.

#include "../framework/BaseTestSupport.h"
#include "../framework/FieldTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "schedules/assets/AssetSchedules.h"
#include "schedules/framework/AssetImport.h"

#include "../framework/LayoutPicture.h"

#include <set>
#include <string>

class AssetTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterAssetSchedules();
        SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
        AddAccount(1220, 1220, 320000.00, "Inventarier")->m_PrevYearBalance = CNum2(270000.00);
        AddAccount(1229, 1229, -61513.00, "Ack avskrivningar inventarier")->m_PrevYearBalance = CNum2(-49000.00);
        AddAccount(7832, 7832, 56513.00, "Avskrivningar inventarier");
        AddAccount(1240, 1240, 80000.00, "Bilar");
        AddAccount(1249, 1249, -18487.00, "Ack avskrivningar bilar");
        AddAccount(1110, 1110, 0, "Byggnader");
        AddAccount(2150, 2150, -150000.00, "Ackumulerade överavskrivningar");
        AddAccount(8850, 8850, 0, "Förändring av överavskrivningar");
    }

    static void SetFiscalYear(const CPDate& start, const CPDate& end)
    {
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = start;
        data.m_FiscalYearEnd = end;
        data.m_PeriodEnd = end;
        data.m_PrevYearStart = CPDate(start.GetYear() - 1, start.GetMonth(), start.GetDay());
        data.m_PrevYearEnd = start - 1;
    }

    // A user's change: the text stored, the change hook, then the calculation with the field's
    // target.
    static void Type(CBlkData& s, int id, const char* text) { TypeIntoField(s, id, text, true); }
    // The value as plain text with '.' decimals, "empty" for the empty state.
    static std::string V(const CNum& n) { return NumberText(n); }
    // A field's text as the view shows it.
    static std::string F(CBlkData& s, int id)
    {
        std::string text;
        return ReadShownText(s, id, text) ? text : "?";
    }
    // The display state of a field: 0 editable, 1 read-only, 3 never shown.
    static int State(CBlkData& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        return entry ? (entry->flags & 0xFF) : -1;
    }

    template <class T>
    T* CreateNew(int type, const char* code, const char* title = "Inventarier")
    {
        T* s = CreateInTree<T>(type, title, -1, -1, code);
        EXPECT_NE(s, nullptr);
        return s;
    }
};

// Every field the schedule shows has exactly one value cell in its screen layout, every value
// cell a field, and the hidden fields have none.
inline void ExpectOneCellPerShownField(CBlkData& s, const std::set<int>& hidden)
{
    const std::map<int, int> cells = ValueCellCounts(s);
    ASSERT_FALSE(cells.empty());
    const std::vector<int> keys = s.GetFieldMap().Keys();
    const std::set<int> registered(keys.begin(), keys.end());
    const int type = s.GetTypeIndex();
    for (const auto& [id, count] : cells) {
        EXPECT_EQ(count, 1) << type << " " << id;
        EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
        EXPECT_FALSE(hidden.count(id)) << type << " " << id;
    }
    for (int id : registered)
        if (!hidden.count(id)) {
            EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
        }
}

// A creator of the importer: type index and asset account.
class CTestCreator : public CBlk2Create
{
public:
    CTestCreator(int type, int account) : CBlk2Create(nullptr), m_type(type), m_account(account) {}
    bool Matches(int typeIndex, const CImportValues& record) const override
    {
        return typeIndex == m_type && record.Account(IMP_ACC_ASSET) == m_account;
    }
    CString GetTitle() const override { return "Test"; }
    int GetTypeIndex() const override { return m_type; }
    int GetAccount() const override { return m_account; }
    CString GetCode() const override { return ""; }

private:
    int m_type;
    int m_account;
};
