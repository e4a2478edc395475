// The action-list printout laid out by a print job on the fake printer, as the print central
// adds it through the action lists' service.

#include "../../print/PrintoutTestSupport.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionLists.h"
#include "company/actions/ActionPrint.h"
#include "mainwindow/ActionListPrinting.h"

namespace {

// The general list gets one open post and one finished post, so a filter's effect shows as the
// presence or absence of two known texts. The list is a shared object behind GetGeneralActions(),
// which is why it is emptied before it is filled and again after each test.
class ActionPrintJob : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        RegisterActionListPrinting();
        GetGeneralActions().ClearPosts();
        AddPost(1, "Uppdragsavtalet är skrivet.", false);
        AddPost(2, "Bankkontona är avstämda.", true);
    }
    void TearDown() override
    {
        GetGeneralActions().ClearPosts();
        GetStartupRegistry().RemoveService<CActionListPrinting>();
        PrintoutTest::TearDown();
    }
    static void AddPost(int nr, const char* text, bool done)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(nr);
        post->SortOrder.SetValue(nr * 100);
        post->Kontroll = text;
        // The signature, date and reference belong to the finished post alone, so the first test
        // can tie their presence on the page to c.done.
        if (done) {
            post->Klar.SetValue(1);
            post->Signatur = "KL";
            post->Datum = CPDate(2024, 2, 1);
            post->Hanvisning = "Pärm 2";
        }
        GetGeneralActions().AddPost(std::move(post));
    }
    // Returns the laid out pages, or none when the service is missing or refuses the printout. The
    // callers assert one page before they index pages[0], so an empty result stops the test there.
    std::vector<CPrintedPage> PrintGeneral(int filter)
    {
        CPrintHandler job;
        CActionListPrinting* service = GetStartupRegistry().GetService<CActionListPrinting>();
        EXPECT_NE(service, nullptr);
        // EXPECT_NE records a failure but does not leave the function, so the null check is needed
        // before the service is used.
        if (!service || !service->AddActionListPrintout(job, 0, filter))
            return {};
        EXPECT_EQ(job.GetItemCount(), 2) << "the page header and the list";
        return Layout(job);
    }
};

} // namespace

TEST_F(ActionPrintJob, TheGeneralListPrintsWithItsHeadingAndFilter)
{
    struct Case
    {
        int filter;
        bool open, done;
    };
    // Filter 0 prints both posts, 1 only the open one and 2 only the finished one.
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.filter);
        const std::vector<CPrintedPage> pages = PrintGeneral(c.filter);
        ASSERT_EQ(pages.size(), 1u);
        const CPrintedPage& page = pages[0];
        EXPECT_TRUE(page.Has("Generella åtgärder, Reko"));
        const CPlacedText* status = page.Find("Status");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(page.Has("Uppdragsavtalet är skrivet."), c.open);
        EXPECT_EQ(page.Has("Bankkontona är avstämda."), c.done);
        // "Klar", the signature and the date wrap in the narrow status column.
        EXPECT_EQ(page.Has("Klar KL"), c.done);
        EXPECT_EQ(page.Has("2024-02-01"), c.done);
        // The layout code after the reference does not reach the paper.
        EXPECT_EQ(page.Has("Pärm 2"), c.done);
        EXPECT_FALSE(page.Has("Notering till generella åtgärder, Reko"));
        // Under filter 1 there is no such text and nothing to compare; its presence in the other
        // cases is already checked above.
        if (const CPlacedText* done = page.Find("Klar KL")) {
            EXPECT_EQ(done->rect.left, status->rect.left) << "in the status column";
        }
    }
}

TEST_F(ActionPrintJob, TheNoteFollowsTheListUnderItsHeading)
{
    GetBokfData().m_ClosingNote1 = "Genomgånget med kunden.";
    const std::vector<CPrintedPage> pages = PrintGeneral(0);
    ASSERT_EQ(pages.size(), 1u);
    const CPlacedText* heading = pages[0].Find("Notering till generella åtgärder, Reko");
    ASSERT_NE(heading, nullptr);
    const CPlacedText* note = pages[0].Find("Genomgånget med kunden.");
    ASSERT_NE(note, nullptr);
    // A larger top lies further down the page, so these two lines check the order list, heading,
    // note.
    EXPECT_GT(note->rect.top, heading->rect.top);
    EXPECT_GT(heading->rect.top, pages[0].Find("Bankkontona är avstämda.")->rect.top);
}
