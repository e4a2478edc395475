#pragma once

// The closing of the VAT tests: the tax tests' closing over the fiscal year 2012, the tax
// schedules and this family registered.

#include "../tax/TaxTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "schedules/framework/ConstantHandler.h"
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

// A constants table of the test's own: (id, year, value) lines, read with a version year past
// every year the fixtures use.
class CFixtureConstants
{
public:
    using Line = std::tuple<int, int, double>;
    explicit CFixtureConstants(std::initializer_list<Line> lines) : CFixtureConstants(std::vector<Line>(lines)) {}
    explicit CFixtureConstants(const std::vector<Line>& lines)
    {
        m_path = std::filesystem::temp_directory_path() / ("ardeno-vat-constants-" + std::to_string(::getpid()));
        std::ofstream file(m_path, std::ios::binary);
        file << "#Text \"Procentsatser\"\r\n";
        for (const auto& [id, year, value] : lines)
            file << "#" << std::string(CConstantHandler::GetConstantKeyword(id)) << " " << year << " " << value
                 << "\r\n";
        file.close();
        CConstantHandler& table = GetConstantTable();
        table.Clear();
        table.m_versionText = "2030.1.0.0";
        table.LoadConstantsFrom(CString(m_path.string().c_str()));
    }
    ~CFixtureConstants()
    {
        GetConstantTable().Clear();
        std::filesystem::remove(m_path);
    }

private:
    std::filesystem::path m_path;
};
