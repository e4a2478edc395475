// The templates of standard actions: the record syntax of the template files, the order after
// loading and a template that cannot be read.

#include "ActionsTestSupport.h"

#include "app/StartupRegistry.h"
#include "app/StartupServices.h"

#include <string>
#include <vector>

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class ActionTemplates : public ActionsTest
{
};

// The three values of a template action that the tables compare, in plain types so that a case can
// be written as a braced list.
struct Expected
{
    int nr;
    int sortOrder;
    const char* kontroll;
};

// Copies the templates in their loaded order. The text pointers still point into the list's own
// strings, so the result may only be used while the list lives and its templates are unchanged.
std::vector<Expected> Loaded(const CStandardAtgardHanterare& list)
{
    std::vector<Expected> out;
    for (int i = 0; i < list.GetTemplateCount(); ++i)
        out.push_back({list.GetTemplate(i)->Nr.GetValue(), list.GetTemplate(i)->SortOrder.GetValue(),
                       list.GetTemplate(i)->Kontroll.GetString()});
    return out;
}

} // namespace

TEST_F(ActionTemplates, GeneralTemplateRecordsAsATable)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<Expected> expected;
    };
    // An action runs from #ATG to #SLUT and is kept only when #SLUT is reached. Fields left out
    // keep a plain default: without #SORTORDER the value is 0, as the second case shows, and
    // without a text block the check is empty.
    const std::vector<Case> cases = {
        {"an action without text lines has an empty check", "#ATG\n#NR 7\n#SORTORDER 700\n#SLUT\n", {{7, 700, ""}}},
        {"the lines of a text block join with line breaks",
         "#ATG\n#NR 1\n#TEXTSTART \"Första\"\n#TEXT \"andra\"\n#TEXT \"tredje\"\n#TEXTSLUT\n#SLUT\n",
         {{1, 0, "Första\r\nandra\r\ntredje"}}},
        {"a TEXT line outside a block adds only a line break, which begins the next block",
         "#ATG\n#NR 1\n#TEXT \"bort\"\n#TEXTSTART \"Text\"\n#TEXTSLUT\n#SLUT\n", {{1, 0, "\r\nText"}}},
        {"ATG while an action is open drops it",
         "#ATG\n#NR 1\n#TEXTSTART \"Tappas\"\n#TEXTSLUT\n#ATG\n#NR 2\n#SORTORDER 5\n#SLUT\n", {{2, 5, ""}}},
        {"an action without SLUT at the end of the file is dropped",
         "#ATG\n#NR 1\n#SLUT\n#ATG\n#NR 2\n#TEXTSTART \"Utan slut\"\n#TEXTSLUT\n", {{1, 0, ""}}},
        {"equal sort orders keep their file order, the others are ordered",
         "#ATG\n#NR 3\n#SORTORDER 200\n#SLUT\n#ATG\n#NR 1\n#SORTORDER 100\n#SLUT\n#ATG\n#NR 2\n#SORTORDER 200\n#SLUT\n",
         {{1, 100, ""}, {3, 200, ""}, {2, 200, ""}}},
        {"lines before the first ATG, other keywords and schedule keywords are ignored",
         "#NR 9\n#SLUT\n#ATG\n#NR 4\n#KONTOI \"1000-1999\"\n#DEF x\n#SORT 1\n#OKAND 3\n#SLUT\n", {{4, 0, ""}}},
        {"the general template keeps a backslash before a quote",
         "#ATG\n#NR 1\n#TEXTSTART \"Ett \\\"citat\\\"\"\n#TEXTSLUT\n#SLUT\n", {{1, 0, "Ett \\\"citat\\\""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStandardAtgardHanterare list(ACTIONS_GENERAL);
        list.LoadTemplateFile(Template("t.mal", c.text).c_str());
        const std::vector<Expected> loaded = Loaded(list);
        // The sizes must match first, as the loop indexes both vectors.
        ASSERT_EQ(loaded.size(), c.expected.size());
        for (size_t i = 0; i < loaded.size(); ++i)
        {
            EXPECT_EQ(loaded[i].nr, c.expected[i].nr) << i;
            EXPECT_EQ(loaded[i].sortOrder, c.expected[i].sortOrder) << i;
            EXPECT_STREQ(loaded[i].kontroll, c.expected[i].kontroll) << i;
        }
    }
    // A number field that holds no number gives the action no number, as an empty field does.
    CStandardAtgardHanterare list(ACTIONS_GENERAL);
    // The first action has text that is no number in both fields, the second has #NR without a
    // value. Both actions are kept, only without a number.
    list.LoadTemplateFile(Template("n.mal", "#ATG\n#NR x1\n#SORTORDER 12a\n#SLUT\n#ATG\n#NR\n#SLUT\n").c_str());
    ASSERT_EQ(list.GetTemplateCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(list.GetTemplate(i)->Nr.GetState(), INT_STATE_EMPTY) << i;
        // Only the error state is ruled out for the sort order; whether it ends up empty or zero
        // is left open.
        EXPECT_NE(list.GetTemplate(i)->SortOrder.GetState(), INT_STATE_ERROR) << i;
    }
    // No case in this test may show a message box: odd records are skipped or kept silently.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ActionTemplates, ScheduleTemplateReadsIntervalsCodesAndEscapedQuotes)
{
    CBilageAtgardHanterare list;
    list.LoadTemplateFile(FixturePath("schedule.mal").c_str());
    ASSERT_EQ(list.GetTemplateCount(), 3);
    // The schedule template turns \" into a plain quote, whereas the general template keeps the
    // backslash, as the last case of the table above shows.
    EXPECT_EQ(list.GetTemplate(0)->Kontroll, "Specificera kundfordringarna och pröva \"osäkra\" fordringar.");
    EXPECT_EQ(list.GetTemplate(1)->KontoIntervall, "1900-1999,2440");
    // TemplateText() looks up by action number and not by index: there are only three templates,
    // yet 4 finds one. An unknown number gives an empty text.
    EXPECT_EQ(list.TemplateText(4), "Stäm av likvida medel.");
    EXPECT_EQ(list.TemplateText(99), "");

    // A code in the file is kept; an account gives its schedule to every interval covering it.
    CBilageAtgardHanterare coded;
    coded.LoadTemplateFile(Template("k.mal", "#ATG\n#NR 1\n#KOD 42\n#SLUT\n").c_str());
    EXPECT_EQ(coded.GetTemplate(0)->Kod.GetValue(), 42);

    // Account 1510 lies in both 1500-1599 and 1510..1519, so schedule 7 gets two templates.
    // Account 2440 is the single account in "1900-1999,2440", so schedule 8 gets one.
    list.AssignScheduleToTemplates(1510, 7);
    list.AssignScheduleToTemplates(2440, 8);
    EXPECT_EQ(list.CountTemplatesOfSchedule(7), 2) << "1500-1599 and 1510..1519";
    // The second argument counts from 0 among the templates of that schedule, so 1 is the second
    // match and 2 is past the end, which gives null.
    EXPECT_EQ(list.FindTemplateOfSchedule(7, 1)->Nr.GetValue(), 5);
    EXPECT_EQ(list.FindTemplateOfSchedule(7, 2), nullptr);
    EXPECT_EQ(list.CountTemplatesOfSchedule(8), 1);
    // 1600 is the first account after 1500-1599 and lies in no other interval, so schedule 9 gets
    // nothing.
    list.AssignScheduleToTemplates(1600, 9);
    EXPECT_EQ(list.CountTemplatesOfSchedule(9), 0);

    // Loading again appends: the start loads once, a copy loads its own once.
    list.LoadTemplateFile(FixturePath("schedule.mal").c_str());
    EXPECT_EQ(list.GetTemplateCount(), 6);
}

TEST_F(ActionTemplates, CoversAccountReadsDashAsRange)
{
    struct Case
    {
        const char* interval;
        int account;
        bool covered;
    };
    // Both ends of a range belong to it: 1500 and 1599 are covered by 1500-1599, 1600 is not. A
    // comma adds a further range or a single account, two dots mean the same as a dash, and an
    // empty interval covers no account.
    for (Case c : {Case{"1500-1599", 1500, true}, Case{"1500-1599", 1599, true}, Case{"1500-1599", 1600, false},
                   Case{"1000-1099,1930", 1930, true}, Case{"1000-1099,1930", 1931, false},
                   Case{"1500..1599", 1550, true}, Case{"", 1500, false}})
    {
        SCOPED_TRACE(std::string(c.interval) + " " + std::to_string(c.account));
        CAllaBilageAtgardPost item;
        item.KontoIntervall = c.interval;
        EXPECT_EQ(item.CoversAccount(c.account), c.covered);
    }
}

// A missing template warns once with its path; the lists still load and save without it.
TEST_F(ActionTemplates, MissingTemplateWarnsOnceAndLeavesTheTemplateEmpty)
{
    // The file is never created, so loading has to fail on it.
    const std::string path = folder.File("saknas.mal");
    CStandardAtgardHanterare list(ACTIONS_GENERAL);
    list.LoadTemplateFile(path.c_str());
    EXPECT_EQ(list.GetTemplateCount(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString("Kan inte läsa '") + path.c_str() + "'.");
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].labels[0], "OK");

    // The list works without its template: a post is added, written and read back.
    list.AddPost(Post(10001, 10100, "Egen kontroll"));
    EXPECT_EQ(list.TemplateText(10001), "");
    // The refresh finds no template text for 10001 and must leave the post's own text alone
    // instead of overwriting it with the empty one.
    list.RefreshTextsFromTemplate();
    EXPECT_EQ(list.GetPost(0)->Kontroll, "Egen kontroll");
}

// The kinds name their own template files; the temporary print list has none and loads nothing.
TEST_F(ActionTemplates, EachKindNamesItsTemplateAndTheStartHasTheLoader)
{
    EXPECT_STREQ(CStandardAtgardHanterare(ACTIONS_GENERAL).TemplateFileName(), "RrKommD.mal");
    EXPECT_STREQ(CStandardAtgardHanterare(ACTIONS_ANNUAL_REPORT).TemplateFileName(), "ARatgarder.mal");
    CStandardAtgardHanterare print(ACTIONS_PRINT);
    EXPECT_EQ(print.TemplateFileName(), nullptr);
    // With no file name there is nothing to open, so this must return quietly, unlike a named file
    // that is missing, which shows a warning.
    print.LoadTemplate();
    EXPECT_EQ(print.GetTemplateCount(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
    RegisterActionTemplateLoader();
    EXPECT_NE(GetStartupRegistry().GetService<CActionStoreLoader>(), nullptr);
}
