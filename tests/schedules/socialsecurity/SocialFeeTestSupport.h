#pragma once

// One fixture for the accrued social-fee schedules: a chart that holds each default base
// account once, a rates file of test values for 2011 and 2012, scripted message boxes and the
// recording host, and a broken fiscal year 2011-07-01 .. 2012-06-30.

#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/socialsecurity/SocialSecuritySchedules.h"
#include "schedules/socialsecurity/UpplupnaSocAvg.h"
#include "schedules/socialsecurity/UpplupnaSocAvgOlder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Constants 17 (SAF-LO under 7.5 IBB), 20 (TFA), 39 (PBB) and 40 (IBB); the base amounts in
// hundreds of kronor as the table holds them. For the forms of 2010, also 19 (premium
// exemption), 21 (AGB) and 22 (AGS) of 2009 and 2010.
inline const char* const kRatesFixture =
    "#Text \"Procentsatser\"\r\n"
    "#AVTALSPENSIONUNDER7_5IBB 2009 0.035\r\n"
    "#AVTALSPENSIONPREMIEBEFFÖRS 2009 0.0004\r\n"
    "#UPPLUPNATFA 2009 0.005\r\n"
    "#UPPLUPNAAGB 2009 0.002\r\n"
    "#UPPLUPNAAGS 2009 0.05\r\n"
    "#AVTALSPENSIONUNDER7_5IBB 2010 0.045\r\n"
    "#AVTALSPENSIONPREMIEBEFFÖRS 2010 0.0005\r\n"
    "#UPPLUPNATFA 2010 0.006\r\n"
    "#UPPLUPNAAGB 2010 0.003\r\n"
    "#UPPLUPNAAGS 2010 0.055\r\n"
    "#AVTALSPENSIONUNDER7_5IBB 2011 0.045\r\n"
    "#UPPLUPNATFA 2011 0.0006\r\n"
    "#Prisbasbelopp(PBB) 2011 428.0\r\n"
    "#Inkomstbasbelopp(IBB) 2011 521.0\r\n"
    "#AVTALSPENSIONUNDER7_5IBB 2012 0.045\r\n"
    "#UPPLUPNATFA 2012 0.0007\r\n"
    "#Prisbasbelopp(PBB) 2012 440.0\r\n"
    "#Inkomstbasbelopp(IBB) 2012 546.0\r\n";

// A schedule of the older rules as the carry of the declaration item sees it: fields 2210
// and 9000 only.
class CPriorRulesSchedule : public CBlkData2
{
public:
    CPriorRulesSchedule()
    {
        item.Init(this, 2210, 0, 0, 99999999);
        carried.Init(this, 9000, 0, 0, 99999999);
    }
    CBlkNum2E item;
    CBlkNum2E carried;
};

// The fixture on a base of its own, so that the window tests run it on the schedule window's
// fixture.
template <class Base>
class SocialFeeFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        RegisterSocialSecuritySchedules();
        m_folder = std::filesystem::temp_directory_path() / ("ardeno-socfee-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / "procent.mal", std::ios::binary) << kRatesFixture;
        app.profileSection = "Ardeno";
        app.profile["Ardeno/ProcentSatsPath"] = m_folder.string();
        GetConstantTable().m_versionText = "2013.1.0.0";
        for (int number : {7571, 7572, 2951, 2959, 1689, 1688})
            Base::AddAccount(number, number, 0, "Konto");
        SetFiscalYear(CPDate(2011, 7, 1), CPDate(2012, 6, 30));
    }
    void TearDown() override
    {
        RegisterBlockFactory(116, nullptr);
        RegisterBlockFactory(118, nullptr);
        RegisterSocialSecuritySchedules();
        Base::TearDown();
        std::filesystem::remove_all(m_folder);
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
    static void Type(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        s.Calculate(entry ? entry->option : 0, id);
    }
    // The value as plain text with '.' decimals, "empty" for the empty state.
    static std::string V(const CNum& n) { return n.IsEmpty() ? "empty" : std::string(n.FormatText(0, '.')); }
    static std::string A(CBlkSocialFeeBase& s, int id) { return V(s.Amount(id)); }
    static std::string T(CBlkSocialFeeBase& s, int id) { return std::string(s.Text(id)); }
    static int Acc(CBlkSocialFeeBase& s, int id) { return s.AccountOf(id); }
    static bool Locked(CBlkData& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        EXPECT_NE(entry, nullptr) << id;
        return entry && entry->flags != FIELD_EDITABLE;
    }

    static const char* CodeOf(int type)
    {
        switch (type) {
        case 100: return "109";
        case 111: return "109_2";
        default: return type == 116 ? "116" : type == 118 ? "118" : type == 124 ? "124" : "125";
        }
    }

    // A new schedule as the creation dialog makes it.
    template <class T>
    T* CreateNew(int type)
    {
        T* s = this->template CreateInTree<T>(type, "Upplupna avtalade soc avgifter (Fora)", -1, -1, CodeOf(type));
        EXPECT_NE(s, nullptr);
        if (s)
            s->InitFromClosingData();
        return s;
    }

    // The inputs of the worked example of the broken-year schedule.
    static void TypeBrokenYearExample(CBlkSocialFeeBase& s)
    {
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1020, "1000000"}, {1110, "800000"}, {1750, "500"},  {1770, "30000"}, {3000, "500000"},
                 {3090, "400000"},  {3470, "300"},    {3510, "15000"}, {6080, "100000"}, {6170, "80000"},
                 {6030, "10000"}})
            Type(s, id, text);
    }

    // The worked examples of the 2010 forms (118 and 116), typed with the rate switch off.
    static void TypeBroken2010Example(CBlkSocialFeeBase& s)
    {
        Type(s, 1640, "N");
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1001, "600000"}, {1101, "0,6000"}, {1005, "500000"}, {1105, "4,5000"}, {1430, "3000"},
                 {1450, "20000"},  {3001, "300000"}, {3101, "0,6000"}, {3005, "250000"}, {3105, "4,5000"},
                 {3430, "1500"},   {3450, "12000"},  {2010, "100000"}, {2030, "20000"},  {3010, "40000"},
                 {2070, "5,0000"}, {3070, "0,7000"}, {2080, "4,5000"}, {2090, "30,0000"}, {1406, "0,0400"}})
            Type(s, id, text);
    }
    static void TypeCalendar2010Example(CBlkSocialFeeBase& s)
    {
        Type(s, 1640, "N");
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1001, "1000000"}, {1101, "0,6000"}, {1005, "800000"}, {1105, "4,5000"}, {1430, "5000"},
                 {1450, "30000"},   {2010, "100000"}, {2020, "20000"},  {2030, "30000"},  {3010, "50000"},
                 {2070, "5,0000"},  {3070, "0,7000"}, {2080, "4,5000"}, {2090, "30,0000"}, {1406, "0,0400"}})
            Type(s, id, text);
    }

    // The worked example of the calendar-year schedule of the 2011 rules (124).
    static void TypeCalendarYearExample(CBlkSocialFeeBase& s)
    {
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1020, "1000000"}, {1110, "800000"}, {1750, "500"}, {1770, "30000"}, {3000, "200000"},
                 {3090, "150000"}, {3960, "10000"}})
            Type(s, id, text);
    }
    // The worked example of the first form (109), its rates typed with the switch off.
    static void TypeFirstFormExample(CBlkSocialFeeBase& s)
    {
        Type(s, 1940, "N");
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1001, "500000"}, {1101, "0,6000"}, {1003, "400000"}, {1103, "4,5000"}, {1005, "500000"},
                 {1105, "0,3000"}, {1330, "20000"},  {1401, "100000"}, {1402, "20000"},  {1403, "10000"},
                 {1404, "5000"},   {1405, "4,5000"}, {1406, "30,0000"}, {1501, "50000"}, {1502, "10000"},
                 {1504, "2000"},   {1505, "0,6000"}, {1610, "5000"}})
            Type(s, id, text);
    }

    CTestAppSupport app;
    std::filesystem::path m_folder;
};

using SocialFeeTest = SocialFeeFixture<BaseScheduleTest>;
