#pragma once

// The closing of the tax tests: company form 1, fiscal year 2013, a chart with the booked
// result, the provisions and the tax account of a small limited company, and small schedules
// of our own at the slots of the schedules that deliver into the tax computation.

#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "schedules/tax/Blk015.h"
#include "schedules/tax/Blk074.h"
#include "schedules/tax/TaxSchedules.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CTaxFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    CString GetUserSignature() const override { return signature; }
    int form = 1;
    CString signature;
};

// A schedule of another family with the one amount the tax schedules read or are given.
template <int FieldId, char Kind = CTaxSchedule::F_NUM2>
class CTestDeliverer : public CTaxSchedule
{
public:
    CTestDeliverer() { DeclareField({FieldId, Kind}); }
};

// A real-estate schedule: delivers its tax when asked.
class CTestRealEstate : public CTestDeliverer<22000>
{
public:
    void PushTaxToTaxComputation(bool recalc) override
    {
        if (CTaxComputationDelivery* tax = FindTaxComputationDelivery(m_pCollection)) {
            tax->SetDeliveredAmount(5022, N(22000));
            if (recalc)
                tax->CalculateFields(-1);
        }
    }
};

// The fixture's closing on top of a test base (the headless base or the window tests' base).
template <class Base>
class WithTaxClosing : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        SetCurrentReadLevel(-1);
        SetDataHost(&dataHost);
        RegisterTaxSchedules();
        CBokfData& data = GetBokfData();
        data.m_InitialYearStart = CPDate(2013, 1, 1);
        data.m_InitialYearEnd = CPDate(2013, 12, 31);
        Base::SetBalance(3010, -500000.00);
        Base::SetBalance(5010, 200000.40);
        Base::AddAccount(8811, 8811, 50000.00, "Avsättning till periodiseringsfond");
        Base::AddAccount(8910, 8910, 30000.00, "Skatt som belastar årets resultat");
        Base::AddAccount(2123, 2123, -50000.00, "Periodiseringsfond 2013");
        Base::AddAccount(2128, 2128, -70000.00, "Periodiseringsfond 2007");
        Base::AddAccount(8819, 8819, 0.0, "Återföring från periodiseringsfond");
        Base::SetBalance(1630, -25999.60);
    }
    void TearDown() override
    {
        SetCurrentReadLevel(-1);
        SetDataHost(nullptr);
        Base::TearDown();
    }

    CTaxFormHost dataHost;
};

class TaxTest : public WithTaxClosing<BaseScheduleTest>
{
protected:
    template <class T>
    T* Create(int type, const char* text)
    {
        T* s = CreateInTree<T>(type, text);
        if (s) {
            s->SetDocument(&document);
            s->InitFromClosingData();
        }
        return s;
    }
    static void SetFiscalYear(const CPDate& start, const CPDate& end)
    {
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = start;
        data.m_FiscalYearEnd = end;
        data.m_PeriodEnd = end;
    }
    CBlk074* Create074() { return Create<CBlk074>(TYPE_TAX_COMPUTATION, "Skatteberäkning"); }
    CBlk015* Create015()
    {
        CBlk015* s = Create<CBlk015>(TYPE_TAX_COST, "Skatteskuld/Skattefordran");
        s->m_account.SetValue(1630);
        s->Calculate(0, 0);
        return s;
    }
    // What the user does: type, then the framework's recalculation for the field.
    static void Type(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        s.Calculate(entry ? entry->option : -1, id);
    }
    // Every field of the schedule as its amount's text.
    static std::map<int, std::string> Fields(CTaxSchedule& s)
    {
        std::map<int, std::string> fields;
        for (int id : s.GetFieldMap().Keys())
            fields[id] = Text(s.N(id));
        return fields;
    }
    // The balance changes told as one batch, as an import tells them, and from the same start
    // told one account after the other: the schedule ends with the same fields both ways, and
    // with those of its full recalculation. The accounts of the batch may repeat and may name
    // one the chart lacks.
    template <class Schedule>
    static void ExpectBatchEndsAsOneByOne(Schedule& s, const std::vector<std::pair<int, double>>& changes,
                                          const std::vector<int>& alsoTold)
    {
        CKontoHanterare& chart = GetKontoHanterare();
        std::map<int, CNum2> start;
        std::vector<int> told;
        for (const auto& [account, balance] : changes) {
            start.emplace(account, chart.FindAccount(account)->m_BookBalance);
            told.push_back(account);
        }
        told.insert(told.end(), alsoTold.begin(), alsoTold.end());
        const std::map<int, std::string> before = Fields(s);

        for (const auto& [account, balance] : changes)
            SetBalance(account, balance);
        NotifyAccountsChanged(told);
        const std::map<int, std::string> batch = Fields(s);
        EXPECT_NE(batch, before);

        for (const auto& [account, balance] : start)
            chart.FindAccount(account)->m_BookBalance = balance;
        for (int account : told)
            chart.OnAccountChanged(account);
        EXPECT_EQ(Fields(s), before);
        for (const auto& [account, balance] : changes)
            SetBalance(account, balance);
        for (int account : told)
            chart.OnAccountChanged(account);
        EXPECT_EQ(Fields(s), batch);
        s.RecalcForAccount(-1);
        EXPECT_EQ(Fields(s), batch);
    }
    // field id -> expected amount as text ("" empty).
    static void Expect(CTaxSchedule& s, std::initializer_list<std::pair<int, const char*>> table)
    {
        for (const auto& [id, text] : table)
            EXPECT_EQ(Text(s.N(id)), text) << id;
    }
    // The field as the view shows it ("" when empty).
    static std::string V(CBlkData& s, int id)
    {
        int kind = 0, width = 0;
        char buffer[256] = {};
        if (!s.GetFieldValue(id, kind, width, buffer, sizeof buffer))
            return "?";
        return buffer;
    }

    CRecordingDocument document;
};
