// The rules of the company information page that need no window: shortening an import path to
// a width, the last voucher of every series and the annual-report fields each control feeds.

#include "company/ForetagsUppg.h"

#include "app/StartupRegistry.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// A fixed-width font: every character is 1 wide.
int CharCount(const CString& text) { return text.GetLength(); }

// The tail, made of the dots, the last folder and the file name, is kept whole even when it is
// wider than the limit. Only the number of leading parts adapts to the width, and a path that
// already fits comes back unchanged.
TEST(CompanyInfoPaths, APathIsShortenedToItsFirstPartsItsLastFolderAndItsFileName)
{
    struct Case
    {
        const char* what;
        const char* path;
        int width;
        const char* expected;
    };
    // In the long example the tail "...\Ekonomi\Foretag.se" takes 22 characters and "C:\Data\" 8,
    // so 30 fit in 32. Adding "Kunder\" makes 37, which is too much there but fits exactly in the
    // next case. The whole path is 38 long, so even a width of 37 forces a shortening.
    const Case cases[] = {
        {"empty", "", 3, ""},
        {"fits exactly", "C:\\Data\\x.se", 12, "C:\\Data\\x.se"},
        {"two parts fit before the tail", "C:\\Data\\Kunder\\2013\\Ekonomi\\Foretag.se", 32,
         "C:\\Data\\...\\Ekonomi\\Foretag.se"},
        {"three parts fit", "C:\\Data\\Kunder\\2013\\Ekonomi\\Foretag.se", 37, "C:\\Data\\Kunder\\...\\Ekonomi\\Foretag.se"},
        {"nothing before the tail fits", "C:\\Data\\Kunder\\2013\\Ekonomi\\Foretag.se", 10, "...\\Ekonomi\\Foretag.se"},
        {"a path of this system", "/home/anna/sie/2013/export/bolag.se", 30, "/home/anna/.../export/bolag.se"},
        {"mixed separators keep their own", "C:\\Data/Kunder\\2013/Ekonomi\\Foretag.se", 32,
         "C:\\Data/.../Ekonomi\\Foretag.se"},
        {"a trailing separator is dropped from the tail", "C:\\Data\\Kunder\\2013\\Ekonomi\\", 20,
         "C:\\...\\2013\\Ekonomi"},
        {"a single part is left as it is", "Foretag_med_mycket_langt_namn.se", 5, "Foretag_med_mycket_langt_namn.se"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPathToWidth(c.path, c.width, CharCount), c.expected) << c.what;
}

// With no control there is no width to measure against, so a null pointer gives the full path
// back.
TEST(CompanyInfoPaths, WithoutAControlThePathIsUnchanged)
{
    EXPECT_EQ(FitPathToControl("C:\\Data\\Kunder\\2013\\Ekonomi\\Foretag.se", nullptr),
              "C:\\Data\\Kunder\\2013\\Ekonomi\\Foretag.se");
}

class LastVoucherNumbers : public ::testing::Test
{
protected:
    // The voucher store is shared by the whole program, so it is emptied on both sides of each
    // test to keep the series of one out of the text of another.
    void SetUp() override { GetVoucherStore().Clear(); }
    void TearDown() override { GetVoucherStore().Clear(); }
    static void Add(const char* series, int number)
    {
        CTrans* trans = GetVoucherStore().AddTransaction(series);
        trans->m_Series = series;
        trans->m_Number.SetValue(number);
    }
};

TEST_F(LastVoucherNumbers, EachSeriesShowsItsHighestNumberWhateverTheOrderTheyWereRead)
{
    // Read out of order, with a series in lower case that sorts among the others.
    for (int n : {3, 1, 2})
        Add("B", n);
    // The highest number comes first here, so taking the last one read would give 1. Numbers must
    // also be compared as numbers, since as text "9" would beat "12". Series A is added after B
    // yet is listed before it.
    for (int n = 12; n >= 1; --n)
        Add("A", n);
    EXPECT_EQ(BuildLastVoucherNumbersText(), "Senaste använda verifikation i serier: A 12, B 3");
    Add("a", 14);
    Add("C", 7);
    const CString text = BuildLastVoucherNumbersText();
    EXPECT_NE(text.Find("C 7"), -1) << text;
    // The expected ending "B 3, C 7" is 8 characters long, so C must be last with B right before
    // it. The place of the lower-case series is left open, except that it cannot come between
    // these two or after them.
    EXPECT_EQ(text.Find("B 3, C 7"), text.GetLength() - 8) << text;
}

TEST_F(LastVoucherNumbers, WithoutVouchersTheListIsEmpty)
{
    // The leading text stays, with its trailing space, even when no series follows it.
    EXPECT_EQ(BuildLastVoucherNumbersText(), "Senaste använda verifikation i serier: ");
}

TEST(CompanyInfoReportFields, TheFiscalYearFeedsItsTwentyOneNamesAndTheNamesTheirOwn)
{
    const auto& start = ReportFieldsOfControl(IDC_FU_START);
    EXPECT_EQ(start.size(), 21u);
    EXPECT_EQ(std::set<std::string>(start.begin(), start.end()).size(), 21u) << "no name twice";
    // All four date controls must give the same list in the same order, so a change to one date
    // touches the same report fields as a change to another.
    for (int id : {IDC_FU_END, IDC_FU_PREVSTART, IDC_FU_PREVEND})
        EXPECT_EQ(ReportFieldsOfControl(id), start) << id;
    struct Case
    {
        int id;
        std::vector<std::string> names;
    };
    // Three different name controls feed the one field "Företagsnamn". A control that feeds
    // nothing, and an id that belongs to no control, both give an empty list rather than an error.
    const Case cases[] = {
        {IDC_FU_ORGNO, {"Orgnr"}},
        {IDC_FU_COMPANY, {"Företagsnamn"}},
        {IDC_FU_REPORTNAME, {"Företagsnamn"}},
        {IDC_FU_CLOSINGNAME, {"Företagsnamn"}},
        {IDC_FU_CUSTOMER, {"Kundnr"}},
        {IDC_FU_SERIES, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        const auto& names = ReportFieldsOfControl(c.id);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), c.names) << c.id;
    }
}

TEST(CompanyInfoRegistration, Page11002IsTheCompanyInformationPage)
{
    RegisterCompanyInfoPage();
    const auto* factory = GetStartupRegistry().FindPageDialog(kCompanyInfoPageId);
    ASSERT_NE(factory, nullptr);
    // The factory returns a new dialog as a raw pointer, and the caller owns it. The page is
    // constructed but its window is never created, so the test needs no running GUI.
    std::unique_ptr<CDialog> page((*factory)());
    auto* info = dynamic_cast<CForetagsUppg*>(page.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_nResourceId, static_cast<int>(IDD_FORETAGSUPPG));
}

} // namespace
