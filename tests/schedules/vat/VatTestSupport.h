#pragma once

// The closing of the VAT tests: the tax tests' closing over the fiscal year 2012, the tax
// schedules and this family registered.

#include "../tax/TaxTestSupport.h"

#include "schedules/vat/VatSchedule.h"
#include "schedules/vat/VatSchedules.h"

class VatTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        RegisterVatSchedules();
        CBokfData& data = GetBokfData();
        data.m_InitialYearStart = CPDate(2012, 1, 1);
        data.m_InitialYearEnd = CPDate(2012, 12, 31);
        SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
        AddAccount(2650, 2650, 0, "Redovisningskonto för moms");
    }
    template <class T>
    T* New(int type, const char* text = "Moms")
    {
        T* s = Create<T>(type, text);
        if (s)
            s->InitNew();
        return s;
    }
    static std::vector<std::string> Texts(CTaxSchedule& s, std::initializer_list<int> ids)
    {
        std::vector<std::string> out;
        for (int id : ids)
            out.push_back(s.N(id).IsEmpty() ? "empty" : Text(s.N(id)));
        return out;
    }
};
