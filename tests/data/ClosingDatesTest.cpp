// Dates of every year the program accepts survive the closing file: each writer of a date
// writes a text its reader takes back as the same date, also for years below 1000.

#include "DataTestSupport.h"

#include "data/ClosingFileValues.h"
#include "data/ReportVariables.h"
#include "system/CacheFile.h"

namespace {

class ClosingDates : public DataTest
{
protected:
    std::string Fixture(const char* name) const { return std::string(ARDENO_FIXTURES) + "/data/" + name; }
    TempFolder folder;
};

TEST_F(ClosingDates, EveryDateWriterReadsBack)
{
    const std::string path = folder.File("dates.bin");
    for (int year : {100, 999, 1000, 9999}) {
        SCOPED_TRACE(year);
        const CPDate date(year, 12, 31);
        ASSERT_TRUE(date.HoldsValue());
        {
            CPWriteFile f;
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            WriteDateText(f, date);
            WriteBinValue(f, date);
            ASSERT_TRUE(f.Close());
        }
        CPReadFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        SetCurrentReadLevel(kClosingFormatVersion);
        CPDate record;
        ReadDateText(f, record);
        CPDate schedule;
        ReadBinDate(f, schedule);
        SetCurrentReadLevel(-1);
        EXPECT_TRUE(f.IsOk());
        EXPECT_EQ(record, date);
        EXPECT_EQ(schedule, date);
    }
}

// A closing whose period ends in the year 113 keeps that date through save and reopen, as the
// mapping date of the year 213 does: both once came back as no date at all.
TEST_F(ClosingDates, ThreeDigitYearsSurviveSaveAndReopen)
{
    WriteBytes(folder.File("bin/BlkData.bin"), ReadBytes(Fixture("closing-date-year-213.bin")));
    ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK);
    CBokfData& data = GetBokfData();
    ASSERT_EQ(data.m_MappingDate.FormatDate(2, '-'), "0213-06-01");
    data.m_PeriodEnd = CPDate(113, 12, 31);
    ASSERT_TRUE(SaveClosingFile());
    ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK);
    EXPECT_EQ(data.m_PeriodEnd.FormatDate(2, '-'), "0113-12-31");
    EXPECT_EQ(data.m_MappingDate.FormatDate(2, '-'), "0213-06-01");
}

// The closing's period as the report variables show it: year first, four digits.
TEST_F(ClosingDates, ReportVariablesShowTheWholeYear)
{
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(999, 1, 1);
    data.m_FiscalYearEnd = CPDate(999, 12, 31);
    const CString text = YearText(data.m_FiscalYearStart, data.m_FiscalYearEnd, false);
    EXPECT_NE(text.Find("0999-01-01"), -1) << text.str();
    EXPECT_NE(text.Find("0999-12-31"), -1) << text.str();
}

} // namespace
