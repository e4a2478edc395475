#pragma once

// The rates file of the payroll tests: two years, the second with another youth rate. Apart
// from the full rate and the special payroll tax these are test values, not rates of a year.

inline const char* const kFixture =
    "#Text \"Arbetsgivaravgifter\"\r\n"
    "#ARBETGIVARAVGIFTER 2009 0.314200\r\n"
    "#ARBETGIVARAVGIFTER8288 2009 0.150000\r\n"
    "#ARBETGIVARAVGIFTER38 2009 0.100000\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2009 0.250000\r\n"
    "#ARBETSGIVARAVGIFTERUTLEJ26 2009 0.200000\r\n"
    "#LÖNESKATT 2009 0.242600\r\n"
    "#ARBETGIVARAVGIFTER 2010 0.314200\r\n"
    "#ARBETGIVARAVGIFTER8288 2010 0.160000\r\n"
    "#ARBETGIVARAVGIFTER38 2010 0.100000\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2010 0.250000\r\n"
    "#ARBETSGIVARAVGIFTERUTLEJ26 2010 0.200000\r\n"
    "#LÖNESKATT 2010 0.242600\r\n";

// The rates of the older rule years: test values, not rates of those years.
inline const char* const kOlderYears =
    "#ARBETGIVARAVGIFTER 2008 0.300000\r\n"
    "#ARBETGIVARAVGIFTER8288 2008 0.200000\r\n"
    "#ARBETGIVARAVGIFTER38 2008 0.100000\r\n"
    "#LÖNESKATT 2008 0.242600\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2008 0.250000\r\n"
    "#ARBETGIVARAVGIFTER 2007 0.300000\r\n"
    "#ARBETGIVARAVGIFTER38 2007 0.100000\r\n"
    "#LÖNESKATT 2007 0.242600\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2007 0.250000\r\n"
    "#ARBETSGIVARAVGIFTÅLDERSPENSION 2007 0.110000\r\n"
    "#ARBETGIVARAVGIFTER 2006 0.320000\r\n"
    "#ARBETGIVARAVGIFTER38 2006 0.120000\r\n"
    "#ARBETSGIVARAVGIFTÅLDERSPENSION 2006 0.100000\r\n"
    "#ARBETGIVARAVGIFTER 2005 0.327000\r\n"
    "#ARBETGIVARAVGIFTER38 2005 0.110000\r\n"
    "#LÖNESKATT 2005 0.240000\r\n"
    "#ARBETGIVARAVGIFTER 2004 0.310000\r\n"
    "#ARBETGIVARAVGIFTER38 2004 0.100000\r\n"
    "#LÖNESKATT 2004 0.230000\r\n";

#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/payroll/PayrollSchedules.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

// The payroll schedules registered and the rates file of the tests (and the lines a test adds)
// loaded, on a fixture of the closing given as the base (the window tests give the schedule
// window's).
template <class Base>
class PayrollFixture : public Base
{
protected:
    void LoadRates(const char* extraLines, const CPDate& start, const CPDate& end)
    {
        RegisterPayrollSchedules();
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ardeno-payroll-" + std::to_string(::getpid()) + ".mal");
        std::ofstream(path, std::ios::binary) << kFixture << extraLines;
        CConstantHandler& table = GetConstantTable();
        table.m_versionText = "2013.1.0.0";
        table.LoadConstantsFrom(CString(path.string().c_str()));
        std::filesystem::remove(path);
        SetYear(start, end);
    }
    static void SetYear(const CPDate& start, const CPDate& end)
    {
        GetBokfData().m_FiscalYearStart = start;
        GetBokfData().m_PeriodEnd = end;
        GetBokfData().m_FiscalYearEnd = end;
    }
    // The chart of the liability schedules: wages, vacation pay and the accrued liabilities.
    static void AddLiabilityChart()
    {
        Base::AddAccount(2920, 2920, -100000, "Semesterlöneskuld");
        Base::AddAccount(2940, 2940, -86000, "Upplupna sociala avgifter");
        Base::AddAccount(2910, 2910, 0, "Upplupna löner");
        Base::AddAccount(7010, 7010, 1000000, "Löner till kollektivanställda");
        Base::AddAccount(7082, 7082, 0, "Semesterlöner");
        Base::SetBalance(3010, -50000);
    }
    // As the view does: the text, then the calculation with the field's option.
    static void Type(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        s.Calculate(entry ? entry->option : 0, id);
    }
    static std::string Field(CBlkData& s, int id)
    {
        int kind = 0, width = 0;
        char buffer[256] = {};
        if (!s.GetFieldValue(id, kind, width, buffer, sizeof buffer))
            return "<none>";
        return buffer;
    }
    static int State(CBlkData& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        return entry ? (entry->flags & 0xFF) : -1;
    }
};

// A closing with the payroll schedules, a calendar fiscal year and a recording document.
class PayrollScheduleTest : public PayrollFixture<BaseScheduleTest>
{
protected:
    // A schedule of the tree with its texts for the closing and a first calculation.
    template <class T>
    T* CreateForClosing(int type, const char* text)
    {
        auto* s = CreateInTree<T>(type, text);
        if (s) {
            s->SetDocument(&document);
            s->InitFromClosingData();
            s->Calculate(0, 0);
        }
        return s;
    }

    CRecordingDocument document;
};

// Every schedule field of the body (ids 1000 to 29999 of a page) has exactly one value cell in
// the loaded layout and every value cell a field, but for the fields stored without a cell.
inline void ExpectOneValueCellPerField(CBlkData& s, const std::set<int>& withoutCell = {})
{
    const int type = s.GetTypeIndex();
    CBlkDescr layout(0);
    ASSERT_GE(layout.Load(s.GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, &s, false), 0) << type;
    auto body = [](int id) { return id % kPageIdStep >= 1000 && id % kPageIdStep < 30000; };
    std::map<int, int> cells;
    for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
        for (const LayoutCell& c : layout.GetPage(p)->cells)
            if (c.kind == CELLKIND_CONTENT && body(c.controlId) &&
                (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2 || c.cellType == CELLTYPE_OUTPUT))
                ++cells[c.controlId];
    std::set<int> registered;
    for (int id : s.GetFieldMap().Keys())
        if (body(id) && !withoutCell.count(id % kPageIdStep))
            registered.insert(id);
    for (const auto& [id, count] : cells) {
        EXPECT_EQ(count, 1) << type << " " << id;
        EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
    }
    for (int id : registered)
        EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
    for (int id : withoutCell)
        EXPECT_EQ(cells.count(id), 0u) << type << " " << id;
    layout.Release();
}
