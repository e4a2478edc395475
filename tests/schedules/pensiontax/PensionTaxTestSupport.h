#pragma once

// The closing of the pension-tax tests: a chart holding each booked base account once, the
// rates file of 1997 to 2012, a recording tax computation at slot 93 and small accrued
// social-fee schedules of our own at the slots 125, 118, 124 and 116.

#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "schedules/pensiontax/ConstantHandlerGammal.h"
#include "schedules/pensiontax/PensionTaxSchedules.h"
#include "schedules/pensiontax/PensionTaxShared.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Test values, except the special payroll tax of 24.26 %.
inline std::string PensionTaxRates()
{
    std::string text = "#Text \"Löneskatt\"\r\n";
    for (int year : {2010, 2011, 2012}) {
        const std::string y = std::to_string(year);
        for (const char* line : {"LÖNESKATTSPP 0.005", "LÖNESKATTSPPBAS 0.01", "LÖNESKATTTGL 0.65",
                                 "LÖNESKATTAVKASTNING 0.0325", "SCHABLONINTÄKTPFOND 0.0162",
                                 "LÖNESKATTAVKASTNING2 0.15", "AVKASTNINGSSKATT 0.30", "LÖNESKATT 0.2426",
                                 "AVTALSPENSIONUNDER7_5IBB 0.045", "AVTALSPENSIONÖVER7_5IBB 0.30",
                                 "AVTALSPENSIONPREMIEBEFFÖRS 0.001", "ExtrapensionMålareförbundet 0.02"}) {
            std::string l(line);
            const size_t blank = l.find(' ');
            // Puts the year between name and value; the second substr keeps its leading blank.
            // "LÖNESKATTTGL 0.65" becomes "#LÖNESKATTTGL 2010 0.65".
            text += "#" + l.substr(0, blank) + " " + y + l.substr(blank) + "\r\n";
        }
    }
    // The older rule years.
    for (int year = 1997; year <= 2009; ++year) {
        const std::string y = std::to_string(year);
        // 1998 gets its own yield rate so that a test can tell whether the right year was looked
        // up.
        const std::string yield = year == 1998 ? "0.0498" : "0.0206";
        // All elements must be std::string, since one of them is built with the yield rate and a
        // loop over a braced list needs a single type.
        for (const std::string& line :
             {std::string("LÖNESKATTSPP 0.005"), std::string("LÖNESKATTSPPBAS 0.01"), std::string("LÖNESKATTTGL 0.125"),
              "LÖNESKATTAVKASTNING " + yield, std::string("LÖNESKATTAVKASTNING2 0.15"), std::string("LÖNESKATT 0.2426"),
              std::string("LÖNESKATTAMFELDRE 0.03"), std::string("LÖNESKATTAMFYNGRE 0.02"),
              std::string("LÖNESKATTAMFPENSION 0.01"), std::string("AVTALSPENSIONUNDER7_5IBB 0.045"),
              std::string("AVTALSPENSIONÖVER7_5IBB 0.30")}) {
            const size_t blank = line.find(' ');
            text += "#" + line.substr(0, blank) + " " + y + line.substr(blank) + "\r\n";
        }
    }
    return text;
}

// The tax computation: records what the schedules deliver.
class CRecordingTaxComputation : public CBlkData2, public CTaxComputationDelivery
{
public:
    void SetPensionTaxAmount(int typeIndex, const CNum& amount, bool recalc) override
    {
        calls.push_back("tax " + std::to_string(typeIndex) + " " + std::string(amount.FormatText(0, '.')) +
                        (recalc ? " true" : " false"));
    }
    void SetDeliveredAmount(int fieldId, const CNum& amount) override
    {
        calls.push_back("deliver " + std::to_string(fieldId) + " " + std::string(amount.FormatText(0, '.')));
    }
    void CalculateFields(int fieldId) override { calls.push_back("calculate " + std::to_string(fieldId)); }

    // Static, so tests can read it without finding the instance at slot 93. It survives from test
    // to test and has to be cleared in SetUp.
    static inline std::vector<std::string> calls;
};

// An accrued social-fee schedule with the fields the pension-tax schedules read.
class CTestForaSchedule : public CPensionTaxSchedule
{
public:
    CTestForaSchedule(std::initializer_list<int> amounts, std::initializer_list<int> flags)
    {
        for (int id : amounts)
            DeclareField(id, F_NUM0);
        for (int id : flags)
            DeclareField(id, F_YESNO);
    }
    // Exports nothing, so whatever a test finds in an export comes from the schedule under test.
    void ExportTaxFields(int& count, std::vector<CString>&, std::vector<CNum0>&) override { count = 0; }
};

// The factory is chosen by type alone, so each slot needs a struct with a default constructor that
// fixes its field ids.
struct CTestFora125 : CTestForaSchedule
{
    CTestFora125() : CTestForaSchedule({3090, 3100, 3110, 3190, 6170, 6180, 6190, 6290}, {6082}) {}
};
struct CTestFora118 : CTestForaSchedule
{
    CTestFora118() : CTestForaSchedule({3005, 3006, 3007, 2010, 2020, 2030, 2040}, {}) {}
};
struct CTestFora124 : CTestForaSchedule
{
    CTestFora124()
        : CTestForaSchedule({1550, 1560, 1570, 1580, 1590, 1600, 1610, 1620, 1630, 1640, 1770, 1940, 1960, 3540,
                             3550, 3560, 3570, 3580, 3590, 3600, 3610, 3620, 3630, 3720},
                            {1005, 3005})
    {
    }
};
struct CTestFora116 : CTestForaSchedule
{
    CTestFora116() : CTestForaSchedule({1450, 1702, 1704, 4190}, {}) {}
};

// The host also records the closing control's checks of the pension-cost schedules.
class CPensionTaxHost : public CRecordingScheduleHost
{
public:
    void CheckPayrollTaxScheduleVariant(CCheckList*, CBlkData2* schedule) override
    {
        calls.push_back("variant " + std::to_string(schedule->GetTypeIndex()));
    }
    void CheckPayrollTaxAgainstAccrual(CCheckList*, CBlkData2* schedule) override
    {
        calls.push_back("accrual " + std::to_string(schedule->GetTypeIndex()));
    }
};

// Lets a test choose the company form by writing to form. Each test gets a new fixture object, so
// the value starts at 1 again.
class CCompanyFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 1;
};

class PensionTaxTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        SetCurrentReadLevel(-1);
        // Clears what an earlier test may have left in the pension-tax context before the first
        // schedule is made.
        ResetPensionTaxContext();
        CRecordingTaxComputation::calls.clear();
        SetDataHost(&dataHost);
        SetScheduleHost(&checks);
        RegisterPensionTaxSchedules();
        RegisterBlockFactory(93, &MakeTestSchedule<CRecordingTaxComputation>);
        RegisterBlockFactory(125, &MakeTestSchedule<CTestFora125>);
        RegisterBlockFactory(118, &MakeTestSchedule<CTestFora118>);
        RegisterBlockFactory(124, &MakeTestSchedule<CTestFora124>);
        RegisterBlockFactory(116, &MakeTestSchedule<CTestFora116>);
        // The process id in the name keeps test programs that run at the same time from
        // overwriting each other's file.
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ardeno-pt-" + std::to_string(::getpid()) + ".mal");
        // The stream is a temporary and closes at the end of this statement, so the text is fully
        // written before the load below. Binary mode keeps the CR LF line ends as they are.
        std::ofstream(path, std::ios::binary) << PensionTaxRates();
        CConstantHandler& table = GetConstantTable();
        table.m_versionText = "2013.1.0.0";
        table.LoadConstantsFrom(CString(path.string().c_str()));
        // The rates are in the table by now, so the file can go at once and nothing is left for
        // TearDown.
        std::filesystem::remove(path);
        for (int account : {7533, 2514, 7532, 2943, 7550, 2944})
            AddAccount(account, account, 0, "Konto");
    }
    void TearDown() override
    {
        SetCurrentReadLevel(-1);
        // dataHost is a member of the fixture and dies with it, so the global pointer must be
        // dropped first.
        SetDataHost(nullptr);
        BaseScheduleTest::TearDown();
    }
    // Sets the period end equal to the year end and the previous year end to the day before the
    // start: 1998-01-01 gives 1997-12-31. Schedules that already exist are not updated; they keep
    // their periods until they are set up again.
    static void SetYear(const CPDate& start, const CPDate& end)
    {
        GetBokfData().m_FiscalYearStart = start;
        GetBokfData().m_PeriodEnd = end;
        GetBokfData().m_FiscalYearEnd = end;
        GetBokfData().m_PrevYearEnd = CPDate(start.GetYear(), start.GetMonth(), start.GetDay()).SubtractDays(1);
    }
    // Creates the schedule and fills it from the closing data, or returns null if creation failed.
    // CreateInTree alone skips the document and the closing data, which is enough for tests that
    // only look at fields or layouts.
    template <class T>
    T* Create(int type)
    {
        T* s = CreateInTree<T>(type, "Löneskatt");
        if (s) {
            s->SetDocument(&document);
            s->InitFromClosingData();
        }
        return s;
    }
    // What the user does: type, then the framework's recalculation for the field.
    static void Type(CBlkData& s, int id, const char* text)
    {
        // A failed ASSERT leaves only this helper, not the test. The change and the recalculation
        // are skipped, and the caller goes on with the old values.
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        // The field's option tells Calculate what to recalculate; an id without an entry passes
        // -1.
        s.Calculate(entry ? entry->option : -1, id);
    }
    // Gives the field as displayed, with blanks between thousands and a decimal comma. "?" means
    // that the field could not be read, so a comparison with "" holds only for a field that exists
    // and is empty.
    static std::string V(CPensionTaxSchedule& s, int id)
    {
        int kind = 0, width = 0;
        char buffer[256] = {};
        if (!s.GetFieldValue(id, kind, width, buffer, sizeof buffer))
            return "?";
        return buffer;
    }
    // Formats as the recording tax computation does, without thousands blanks: "9700" where V
    // would show "9 700".
    static std::string Amount(const CNum& n) { return std::string(n.FormatText(0, '.')); }

    CCompanyFormHost dataHost;
    CPensionTaxHost checks;
    CRecordingDocument document;
};
