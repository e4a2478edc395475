// The three templates of standard actions the program ships, as the build installs them.

#include "ActionsTestSupport.h"

#include <set>
#include <string>

namespace {

// Loads the installed template files from the ARDENO_MALL folder through the same list classes
// that hold a closing's actions, and checks their content rather than the loader alone. Counts are
// checked as ranges, while numbering, sort order and required texts are checked post by post.
// Message boxes are recorded by the fixture, so a load that reports a problem fails the test even
// if posts were read.
class ShippedTemplates : public ActionsTest
{
};

std::string Shipped(const char* name)
{
    return std::string(ARDENO_MALL) + "/" + name;
}

} // namespace

TEST_F(ShippedTemplates, TheStandardTemplatesLoadWithTheirCountsAndNumbers)
{
    struct Case
    {
        int kind;
        const char* file;
        int fewest, most, highest;
    };
    // The highest number may exceed the count, so gaps are allowed: the general list may hold 40
    // posts at most yet number them up to 56.
    for (const Case& c : {Case{ACTIONS_GENERAL, "RrKommD.mal", 15, 40, 56},
                          Case{ACTIONS_ANNUAL_REPORT, "ARatgarder.mal", 8, 18, 18}}) {
        SCOPED_TRACE(c.file);
        CStandardAtgardHanterare list(c.kind);
        list.LoadTemplateFile(Shipped(c.file).c_str());
        EXPECT_GE(list.GetTemplateCount(), c.fewest);
        EXPECT_LE(list.GetTemplateCount(), c.most);
        bool multiLine = false;
        // Ordered, so it exposes a repeated number on insertion and has the highest number last
        // for the threshold check.
        std::set<int> numbers;
        for (int i = 0; i < list.GetTemplateCount(); ++i) {
            const CAllaStandardAtgardPost& item = *list.GetTemplate(i);
            EXPECT_GE(item.Nr.GetValue(), 1);
            EXPECT_LE(item.Nr.GetValue(), c.highest);
            // Number 12 must sort at 1200, which leaves 99 free values before number 13.
            EXPECT_EQ(item.SortOrder.GetValue(), item.Nr.GetValue() * 100);
            EXPECT_FALSE(CString(item.Kontroll).IsEmpty()) << item.Nr.GetValue();
            EXPECT_TRUE(numbers.insert(item.Nr.GetValue()).second) << "twice: " << item.Nr.GetValue();
            multiLine = multiLine || CString(item.Kontroll).Find("\r\n") >= 0;
        }
        // One post with a line break is enough per file.
        EXPECT_TRUE(multiLine);
        // The numbers stay below the thresholds of old files' user actions.
        EXPECT_LT(*numbers.rbegin(), c.kind == ACTIONS_GENERAL ? kGeneralRenumberThreshold
                                                               : kAnnualReportRenumberThreshold);
    }
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
}

TEST_F(ShippedTemplates, TheScheduleTemplateCoversEveryAccountOfTheChartClasses)
{
    CBilageAtgardHanterare list;
    list.LoadTemplateFile(Shipped("BilAtgD.mal").c_str());
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
    ASSERT_GE(list.GetTemplateCount(), 30);
    EXPECT_LE(list.GetTemplateCount(), 120);
    bool quoted = false;
    for (int i = 0; i < list.GetTemplateCount(); ++i) {
        const CAllaBilageAtgardPost& item = *list.GetTemplate(i);
        EXPECT_GE(item.Nr.GetValue(), 1);
        EXPECT_LT(item.Nr.GetValue(), kScheduleRenumberThreshold);
        EXPECT_EQ(item.SortOrder.GetValue(), item.Nr.GetValue() * 100);
        EXPECT_FALSE(CString(item.KontoIntervall).IsEmpty()) << item.Nr.GetValue();
        quoted = quoted || CString(item.Kontroll).Find('"') >= 0;
    }
    EXPECT_TRUE(quoted) << "the escaped quote is read as a quote";
    // Every account of the balance-sheet and income-statement classes reaches a template action,
    // so that any main schedule with accounts gets standard actions.
    for (int account = 1000; account <= 8999; ++account) {
        bool covered = false;
        for (int i = 0; i < list.GetTemplateCount() && !covered; ++i)
            covered = list.GetTemplate(i)->CoversAccount(account);
        // Stops at the first uncovered account instead of reporting up to 8000 failures.
        ASSERT_TRUE(covered) << account;
    }
    // The count looks up the same schedule number, 42, so at least two templates must have taken
    // account 1510.
    list.AssignScheduleToTemplates(1510, 42);
    EXPECT_GE(list.CountTemplatesOfSchedule(42), 2) << "the customer receivables";
}
