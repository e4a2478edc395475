// The named settings of the closing keep the slots of the closing file that closings written
// earlier use: each is found at its fixed place in the header of "BlkData.bin", and reads back
// through its accessor.

#include "DataTestSupport.h"

#include <cstring>

namespace {

class ClosingSettingsSlots : public DataTest
{
protected:
    // The place just after a counted text of the header (two length bytes, the text and a
    // closing zero byte).
    static size_t AfterText(const std::string& bytes, const std::string& text)
    {
        std::string counted;
        counted += static_cast<char>(text.size() & 0xFF);
        counted += static_cast<char>(text.size() >> 8);
        counted += text;
        counted += '\0';
        const size_t at = bytes.find(counted);
        EXPECT_NE(at, std::string::npos) << text;
        EXPECT_EQ(bytes.find(counted, at + 1), std::string::npos) << text << " more than once";
        return at == std::string::npos ? 0 : at + counted.size();
    }
    static uint32_t IntAt(const std::string& bytes, size_t at)
    {
        if (at + 4 > bytes.size())
            return 0xFFFFFFFF;
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }

    TempFolder folder;
};

} // namespace

TEST_F(ClosingSettingsSlots, EverySettingLiesInItsSlotAndReadsBack)
{
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    data.m_IsOpen = 1;
    // Texts that occur once, to find the places from.
    data.m_IncomeHeadingPrevious = "RubrikFgAr";
    data.m_UnbookedSeries = "SERIEEJ";
    data.m_StatusStamps[STAMP_CLOSING_LOCKED_USER] = "LASTAV";
    // Values no reset gives, each its own.
    data.SetPeriodType(PERIODTYPE_INTERIM);
    data.SetReportForm(REPORTFORM_BFL);
    data.SetEnglishSwitch(1);
    data.SetK3Setting(1);
    data.SetBalanceSheetKind(BALANCESHEET_ABRIDGED);
    data.SetUnbookedNumbering(7);
    data.SetMainSchedulesNumbered(0);
    data.SetElectronicFiling(1);
    data.SetElectronicFilingK2(0);
    data.m_Framework = FRAMEWORK_K3;
    data.m_BookkeepingProduct.SetValue(5);
    ASSERT_TRUE(SaveClosingFile());
    const std::string bytes = ReadBytes(folder.File("bin/BlkData.bin"));

    // After the heading of the previous year: the rule framework, the K3 setting and the
    // English switch.
    const size_t afterHeading = AfterText(bytes, "RubrikFgAr");
    EXPECT_EQ(IntAt(bytes, afterHeading), 3u);
    EXPECT_EQ(IntAt(bytes, afterHeading + 4), 1u) << "K3 setting";
    EXPECT_EQ(IntAt(bytes, afterHeading + 8), 1u) << "English switch";
    // After the series of the unbooked transactions: its start number, the five company
    // options, the six template references, then the period type and the report form.
    const size_t afterSeries = AfterText(bytes, "SERIEEJ");
    EXPECT_EQ(IntAt(bytes, afterSeries + 4 + 4 * 4), 0u) << "main schedules numbered";
    EXPECT_EQ(IntAt(bytes, afterSeries + 4 + 20 + 24), 2u) << "period type";
    EXPECT_EQ(IntAt(bytes, afterSeries + 4 + 20 + 28), 1u) << "report form";
    // Before the status stamps: the linked program, the balance-sheet kind and the numbering
    // switch of the "Bokföres ej" transactions.
    const size_t stamps = AfterText(bytes, "LASTAV") - 9;
    EXPECT_EQ(IntAt(bytes, stamps - 12), 5u) << "linked program";
    EXPECT_EQ(IntAt(bytes, stamps - 8), 2u) << "balance-sheet kind";
    EXPECT_EQ(IntAt(bytes, stamps - 4), 7u) << "numbering switch";
    // The two electronic-filing settings lie just before the two headings (the current one is
    // empty: its count only).
    const size_t headings = afterHeading - (2 + std::strlen("RubrikFgAr") + 1) - 3;
    EXPECT_EQ(IntAt(bytes, headings - 8), 1u) << "electronic filing";
    EXPECT_EQ(IntAt(bytes, headings - 4), 0u) << "electronic filing under K2";

    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    CBokfData& read = GetBokfData();
    EXPECT_EQ(read.GetPeriodType(), PERIODTYPE_INTERIM);
    EXPECT_EQ(read.GetReportForm(), REPORTFORM_BFL);
    EXPECT_EQ(read.GetEnglishSwitch(), 1);
    EXPECT_EQ(read.GetK3Setting(), 1);
    EXPECT_EQ(read.GetBalanceSheetKind(), BALANCESHEET_ABRIDGED);
    EXPECT_EQ(read.GetUnbookedNumbering(), 7);
    EXPECT_EQ(read.GetMainSchedulesNumbered(), 0);
    EXPECT_EQ(read.GetElectronicFiling(), 1);
    EXPECT_EQ(read.GetElectronicFilingK2(), 0);
}

TEST_F(ClosingSettingsSlots, AResetClosingHasTheDefaults)
{
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    data.SetReportForm(REPORTFORM_BFL);
    data.SetMainSchedulesNumbered(0);
    data.SetConfirmedFiscalYear(CPDate(2013, 1, 1), CPDate(2013, 12, 31));
    data.Reset();
    EXPECT_EQ(data.GetPeriodType(), PERIODTYPE_UNSET);
    EXPECT_EQ(data.GetReportForm(), REPORTFORM_ARL);
    EXPECT_EQ(data.GetMainSchedulesNumbered(), 1);
    EXPECT_EQ(data.GetEnglishSwitch(), 0);
    EXPECT_FALSE(data.GetConfirmedYearStart().IsSet());
    EXPECT_FALSE(data.GetConfirmedYearEnd().IsSet());
}
