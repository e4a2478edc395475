/*
 * Tests built on MappingModelTest work against process-wide state: SetUp empties the closing
 * model, then installs the recording host, a base chart backed by a map, and the clock, and
 * TearDown takes them out again. Accounts a test adds go into the global chart of accounts, while
 * base accounts it adds only answer lookups by number. What the code under test reports to its
 * host is read back from the host's public fields.
 */
#pragma once

// What the grid-data and chart-function tests share: the closing model in memory with a chart
// they fill, a data host that records what the grid tells it, a base chart as the closing's
// shared store, a fixed clock and a temporary home.

#include "../../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "pages/mapping/KopplingsGridData.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A base chart answering the closing model's seam; it proposes what the test maps.
class CTestBaseChart : public CMappingStore
{
public:
    // On a miss the caller's entry is left untouched, so the result must be checked before the
    // entry is read.
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        const auto it = entries.find(number);
        if (it == entries.end())
            return false;
        entry = it->second;
        return true;
    }
    // Adding a number again replaces the earlier entry.
    void Add(int number, const char* name, int code1, int code2)
    {
        CBaseChartEntry e;
        e.number = number;
        e.name = name;
        e.fieldCode1 = code1;
        e.fieldCode2 = code2;
        entries[number] = e;
    }
    std::map<int, CBaseChartEntry> entries;
};

class CRecordingDataHost : public CDataHost
{
public:
    bool IsCompanyEdition() const override { return companyEdition; }
    CString GetOrgNumberText() const override { return orgNumber; }
    CString GetReportCompanyName() const override { return companyName; }
    int GetCompanyFormCode() const override { return companyForm; }
    void RefreshAccountPositionWindow() override { ++refreshes; }
    // The count covers the whole test, but the list holds just the accounts of the latest call.
    void RecheckReportForAccounts(const std::vector<int>& accounts) override
    {
        ++rechecks;
        rechecked = accounts;
    }

    bool companyEdition = false;
    CString orgNumber = "556000-0001";
    CString companyName = "Testbolaget AB";
    int companyForm = 1;
    int refreshes = 0;
    int rechecks = 0;
    std::vector<int> rechecked;
};

class MappingModelTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetClosingModel();
        ResetMappingLibrary();
        m_previousHost = SetDataHost(&host);
        auto chart = std::make_unique<CTestBaseChart>();
        // The raw pointer is taken before the move, because the unique_ptr gives up the chart to
        // the model on the next line.
        baseChart = chart.get();
        GetBokfData().SetMappingTable(std::move(chart));
        GetBokfData().m_ChartType = 2;
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2014, t.month = 3, t.day = 14, t.hour = 10;
            return t;
        });
    }

    void TearDown() override
    {
        SetClockForTesting(nullptr);
        // The model lets go of the chart here, so baseChart must not be used afterwards.
        GetBokfData().SetMappingTable(nullptr);
        ResetClosingModel();
        ResetMappingLibrary();
        // The host is a member of the fixture and dies with it, so the global pointer has to go
        // back to the previous host first.
        SetDataHost(m_previousHost);
        TempHomeTest::TearDown();
    }

    // All the listed fields are written, so calling it again for an existing account with fewer
    // arguments sets the omitted codes back to 0.
    static CKonto& AddAccount(int number, const char* name, int base = 0, int code1 = 0, int code2 = 0,
                              int creditBase = 0, int creditCode1 = 0, int creditCode2 = 0)
    {
        CKonto& account = *GetKontoHanterare().GetOrCreateAccount(number);
        account.m_Name = name;
        account.m_BaseAccount = base;
        account.m_FieldCode1 = code1;
        account.m_FieldCode2 = code2;
        account.m_BaseAccountCredit = creditBase;
        account.m_FieldCode1Credit = creditCode1;
        account.m_FieldCode2Credit = creditCode2;
        return account;
    }

    static std::vector<int> ChartNumbers()
    {
        std::vector<int> numbers;
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i)
            numbers.push_back(chart.GetAccountAt(i)->m_Number);
        return numbers;
    }

    static std::string ReadFixture(const std::string& name)
    {
        // Binary mode keeps line ends and bytes as stored. A file that cannot be opened gives an
        // empty string, not an error.
        std::ifstream in(std::string(ARDENO_FIXTURES) + "/mapping/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    CRecordingDataHost host;
    CTestBaseChart* baseChart = nullptr;

private:
    CDataHost* m_previousHost = nullptr;
};
