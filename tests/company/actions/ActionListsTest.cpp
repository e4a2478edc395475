// Numbering, order and the choices of the action lists, the schedule list's queries by schedule
// and the schedules' view of the list.

#include "ActionsTestSupport.h"

#include "schedules/framework/ScheduleHost.h"

#include <string>
#include <vector>

namespace {

// Drives the list classes directly, for the greater part on local lists built post by post, and
// reads back numbers, order and status. A template's Val carries the choice: MarkTemplateChoices
// sets 0 for one that is free and 2 for one already in the list, a test sets 1 to choose it, and
// AddChosenTemplates then adds the chosen ones and orders the list. Kod ties a post to a schedule,
// and the schedule queries filter on it. The schedule host is tested against the global schedule
// list instead.
class ActionLists : public ActionsTest
{
};

// Works for both list classes, since it needs just GetCount and GetPost. The numbers come in list
// order, so one comparison covers content and order.
template <class List>
std::vector<int> Numbers(const List& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetPost(i)->Nr.GetValue());
    return out;
}

} // namespace

TEST_F(ActionLists, UserActionsAreNumberedAboveTheHighest)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> posts; // number, sort order
        int nextNr, nextSort;
    };
    // Standard actions such as 5 and 56 do not push the start of 10001 and 10100. Number and sort
    // order are worked out apart: in the last case the number follows 10007 and gives 10008, while
    // the sort order follows the 12000 of standard action 3 and gives 12100.
    const Case cases[] = {
        {"an empty list", {}, 10001, 10100},
        {"standard actions only", {{5, 500}, {56, 5600}}, 10001, 10100},
        {"after a user action", {{10001, 10100}}, 10002, 10200},
        {"the highest of each, apart", {{10007, 10100}, {3, 12000}}, 10008, 12100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStandardAtgardHanterare list(ACTIONS_GENERAL);
        for (auto [nr, sort] : c.posts)
            list.AddPost(Post(nr, sort, ""));
        EXPECT_EQ(list.NextUserNumber(), c.nextNr);
        EXPECT_EQ(list.NextUserSortOrder(), c.nextSort);
    }
    CAtgardPost post;
    // The border lies at 10000, one below the first number that is handed out.
    post.Nr.SetValue(9999);
    EXPECT_FALSE(post.IsUserAction());
    post.Nr.SetValue(10000);
    EXPECT_TRUE(post.IsUserAction());
}

// Chosen template actions join the list; the general list orders by sort order, the schedule
// list by number, equal keys in the order they had.
TEST_F(ActionLists, ChosenTemplatesJoinAndTheListIsOrderedByItsKey)
{
    CStandardAtgardHanterare general(ACTIONS_GENERAL);
    general.LoadTemplateFile(FixturePath("general.mal").c_str());
    // Both user actions have 150, which lies between the two templates, so the result shows the
    // sort key and the order among equals at once.
    general.AddPost(Post(10001, 150, "Egen"));
    general.AddPost(Post(10002, 150, "Egen två"));
    general.MarkTemplateChoices();
    for (int i = 0; i < general.GetTemplateCount(); ++i)
        EXPECT_EQ(general.GetTemplate(i)->Val.GetValue(), 0);
    general.GetTemplate(0)->Val.SetValue(1);
    general.GetTemplate(1)->Val.SetValue(1);
    general.AddChosenTemplates();
    // Sort order decides: going by number would have put 2 before 10001.
    EXPECT_EQ(Numbers(general), (std::vector<int>{1, 10001, 10002, 2}));
    EXPECT_EQ(general.GetPost(0)->Kontroll, "Kontrollera uppdragsavtalet.");
    EXPECT_EQ(general.GetPost(3)->SortOrder.GetValue(), 200);
    general.MarkTemplateChoices();
    EXPECT_EQ(general.GetTemplate(0)->Val.GetValue(), 2);
    EXPECT_EQ(general.GetTemplate(1)->Val.GetValue(), 2);
    EXPECT_TRUE(general.ContainsNumber(10002));
    EXPECT_FALSE(general.ContainsNumber(3));

    CBilageAtgardHanterare schedule;
    schedule.LoadTemplateFile(FixturePath("schedule.mal").c_str());
    // Shares its number with a template but has code 501, to show that a number alone does not
    // count as a match here.
    schedule.AddPost(Post(4, 100, "Fyra", 501));
    schedule.AssignScheduleToTemplates(1510, 501);
    schedule.MarkTemplateChoices();
    // 3 and 5 cover 1510, 4 does not: its post of 501 does not mark the template, whose code is 0.
    for (int i = 0; i < schedule.GetTemplateCount(); ++i)
        EXPECT_EQ(schedule.GetTemplate(i)->Val.GetValue(), 0) << i;
    // Account 1930 is covered by template 4, which now gets code 501 and so matches the post above
    // in both number and code.
    schedule.AssignScheduleToTemplates(1930, 501);
    schedule.MarkTemplateChoices();
    EXPECT_EQ(schedule.GetTemplate(1)->Val.GetValue(), 2) << "same number and same code";
    schedule.GetTemplate(0)->Val.SetValue(1);
    schedule.GetTemplate(2)->Val.SetValue(1);
    // By sort order 99999 this post would come last; the schedule list goes by number, so it comes
    // first.
    schedule.AddPost(Post(1, 99999, "Ett", 502));
    schedule.AddChosenTemplates();
    // Post 4 appears once: its template is marked 2, not 1, and is therefore not added again.
    EXPECT_EQ(Numbers(schedule), (std::vector<int>{1, 3, 4, 5}));
    // The new post carries the code its template was given by AssignScheduleToTemplates, not the 0
    // it had after loading.
    EXPECT_EQ(schedule.GetPost(1)->Kod.GetValue(), 501);
    EXPECT_EQ(schedule.GetPost(1)->Kontroll, "Specificera kundfordringarna och pröva \"osäkra\" fordringar.");
}

TEST_F(ActionLists, ScheduleQueriesGoByTheSchedulesCode)
{
    // Schedule 502 sits between the two posts of 501, so an index within a schedule differs from
    // the place in the list: index 1 of 501 is the third post.
    CBilageAtgardHanterare list;
    list.AddPost(Post(1, 0, "a", 501));
    list.AddPost(Post(2, 0, "b", 502));
    list.AddPost(Post(3, 0, "c", 501));
    list.GetPost(0)->Klar.SetValue(1);

    EXPECT_EQ(list.CountPostsOfSchedule(501), 2);
    EXPECT_EQ(list.FindPostOfSchedule(501, 1)->Kontroll, "c");
    EXPECT_EQ(list.FindPostOfSchedule(501, 2), nullptr);
    EXPECT_EQ(list.FindPostOfSchedule(503, 0), nullptr);
    EXPECT_TRUE(list.ContainsPost(2, 502));
    EXPECT_FALSE(list.ContainsPost(2, 501));
    EXPECT_TRUE(list.HasPostsOfSchedule(502));
    EXPECT_FALSE(list.HasPostsOfSchedule(503));
    EXPECT_FALSE(list.AllPostsOfScheduleReady(501)) << "post 3 is open";
    EXPECT_TRUE(list.AllPostsOfScheduleReady(503)) << "a schedule without posts";

    // Schedule 502 has one post, at index 0, so index 1 removes nothing and returns false.
    EXPECT_FALSE(list.RemovePostOfSchedule(502, 1));
    // Takes out post 3, the open one; the post left for 501 is done, so the schedule now counts as
    // ready.
    EXPECT_TRUE(list.RemovePostOfSchedule(501, 1));
    EXPECT_TRUE(list.AllPostsOfScheduleReady(501));
    // Gives 501 two posts again, so that the removal below has to take more than the first it
    // finds.
    list.AddPost(Post(4, 0, "d", 501));
    list.RemovePostsOfSchedule(501);
    EXPECT_EQ(Numbers(list), (std::vector<int>{2}));
}

// A copy takes every field of every post and loads its own template; the original is untouched
// by what happens to the copy.
TEST_F(ActionLists, CopiesAreIndependentOfTheirOriginal)
{
    CBilageAtgardHanterare original;
    auto post = Post(3, 300, "Original", 501);
    post->Kommentar = "K";
    post->Datum.SetFromText("2013-06-30");
    original.AddPost(std::move(post));

    CBilageAtgardHanterare copy;
    // Must be gone after CopyFrom, which replaces the posts and does not add to them.
    copy.AddPost(Post(9, 0, "bort", 1));
    copy.LoadTemplateFile(FixturePath("schedule.mal").c_str());
    copy.CopyFrom(original);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetTemplateCount(), 3) << "a template already there is not loaded again";
    EXPECT_EQ(copy.GetPost(0)->Kommentar, "K");
    EXPECT_EQ(copy.GetPost(0)->Datum.FormatDate(2, '-'), "2013-06-30");
    // If the lists shared their posts, this text or the removal after it would show in the
    // original.
    copy.GetPost(0)->Kontroll = "Ändrad";
    copy.RemovePostsOfSchedule(501);
    ASSERT_EQ(original.GetCount(), 1);
    EXPECT_EQ(original.GetPost(0)->Kontroll, "Original");

    CStandardAtgardHanterare general(ACTIONS_GENERAL);
    general.AddPost(Post(1, 100, "a"));
    general.AddPost(Post(2, 200, "b"));
    // RemovePost takes an index, not a number: there is a post numbered 2, but index 2 is past the
    // end. Index 0 then removes the post numbered 1.
    EXPECT_FALSE(general.RemovePost(2));
    EXPECT_TRUE(general.RemovePost(0));
    EXPECT_EQ(Numbers(general), (std::vector<int>{2}));
    EXPECT_EQ(general.GetPost(1), nullptr);
    EXPECT_EQ(general.GetPost(-1), nullptr);
}

// The schedules see the program's schedule list through their action store: the counts and
// actions of a main schedule, the template actions for its accounts, and removal with it.
TEST_F(ActionLists, TheSchedulesSeeTheScheduleListByNodeId)
{
    auto done = Post(3, 300, "Stäm av", 501);
    done->Klar.SetValue(1);
    done->Signatur = "AB";
    done->Datum.SetFromText("2013-12-31");
    done->KommentarFgAr = "Fjol";
    // The host reads the global list, so the posts have to go there and not into a local list.
    GetScheduleActions().AddPost(std::move(done));
    GetScheduleActions().AddPost(Post(4, 400, "Öppen", 502));

    CScheduleHost& host = GetScheduleHost();
    EXPECT_EQ(host.CountScheduleActions(501), 1);
    EXPECT_EQ(host.CountScheduleActions(600), 0);
    CScheduleAction action;
    ASSERT_TRUE(host.GetScheduleAction(501, 0, action));
    EXPECT_EQ(action.check, "Stäm av");
    EXPECT_TRUE(action.done);
    EXPECT_EQ(action.signature, "AB");
    EXPECT_EQ(action.date.FormatDate(2, '-'), "2013-12-31");
    EXPECT_EQ(action.prevComment, "Fjol");
    EXPECT_FALSE(host.GetScheduleAction(501, 1, action));

    CBilageAtgardHanterare working;
    working.LoadTemplateFile(FixturePath("schedule.mal").c_str());
    // Tells the host which list to work on and which schedule to assign. Of the three templates
    // one covers 1930, hence the count of 1 below.
    CScheduleTemplateTarget target{&working, 501};
    host.AddActionsForBaseAccount(1930, &target);
    EXPECT_EQ(working.CountTemplatesOfSchedule(501), 1);
    // Without a target the call must simply return.
    host.AddActionsForBaseAccount(1510, nullptr);

    host.RemoveScheduleActions(501);
    EXPECT_EQ(host.CountScheduleActions(501), 0);
    EXPECT_EQ(host.CountScheduleActions(502), 1);
}
