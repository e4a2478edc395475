// The repair of the fixed accounts whose names are too long for the chart.

#include "DataTestSupport.h"

#include <string>

namespace {

using KontoRepairTest = DataTest;

TEST_F(KontoRepairTest, LongNamesOfTheFixedAccountsBecomeTheBaseChartName)
{
    CTestMapping mapping;
    for (int number : {1688, 2253, 7572, 1930})
        mapping.entries[number] = CBaseChartEntry{number, "Namn ur baskontoplanen", 0, 0};
    struct Case
    {
        int chartType;
        int number;
        int length;
        bool replaced;
    };
    const Case cases[] = {
        {2, 1688, 61, true},
        {3, 7572, 80, true},
        {2, 2253, 60, false},   // short enough
        {1, 1688, 61, false},   // BAS 95/96 is left as it is
        {0, 1688, 61, false},
        {2, 1930, 70, false},   // not one of the fixed accounts
        {2, 2514, 70, false},   // the base chart has no name for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chartType << " " << c.number << " " << c.length);
        GetKontoHanterare().Clear();
        const CString longName(std::string(static_cast<size_t>(c.length), 'n').c_str());
        AddAccount(c.number)->m_Name = longName;
        AddAccount(2741)->m_Name = "Kort";
        EXPECT_EQ(GetKontoHanterare().RepairLongAccountNames(&mapping, c.chartType), c.replaced ? 1 : 0);
        EXPECT_EQ(GetKontoHanterare().FindAccount(c.number)->m_Name, c.replaced ? CString("Namn ur baskontoplanen") : longName);
        EXPECT_EQ(GetKontoHanterare().FindAccount(2741)->m_Name, "Kort");
    }
    EXPECT_EQ(GetKontoHanterare().RepairLongAccountNames(nullptr, 2), 0);
}

}  // namespace
