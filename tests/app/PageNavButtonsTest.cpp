/*
 * Checks the pair of buttons that lead to the previous and the next page: their captions and tips,
 * their place in a rectangle and their place in the tab order. The fixture builds a real page
 * window with one plain button created before the pair and one after it. The tests then call the
 * pair's methods and read the results back from the windows themselves.
 */
#include "AppTestSupport.h"

#include "app/PageNavButtons.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

namespace {

class PageNavButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        m_page = new CFrameWnd;
        ASSERT_TRUE(m_page->Create(nullptr, "Sida", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 200)));
        ASSERT_TRUE(m_first.CreateControl("Button", "Först", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 50, 60, 70),
                                          m_page, 1000));
        // The pair is created before m_last, so standing after it in the tab order test is the
        // work of PlaceInTabOrder and not of the creation order.
        ASSERT_TRUE(m_buttons.Create(m_page));
        ASSERT_TRUE(m_last.CreateControl("Button", "Sist", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 80, 60, 100),
                                         m_page, 1001));
    }
    void TearDown() override
    {
        m_page->DestroyWindow();
        PumpGuiEvents();
    }
    // A button's window text carries caption and tip together; the parser splits them so that each
    // can be compared alone.
    static PButtonCaption Caption(CWnd& w)
    {
        CString text;
        w.GetWindowText(text);
        return ParseButtonCaptionText(text);
    }
    CFrameWnd* m_page = nullptr;  // deleted with its window
    CWnd m_first;
    CPageNavButtons m_buttons;
    CWnd m_last;
};

TEST_F(PageNavButtonsTest, CaptionsAndTipsNameTheNeighbouringPages)
{
    // The object itself is the previous button, and the next button is a second window that it
    // holds.
    EXPECT_EQ(m_buttons.GetDlgCtrlID(), IDC_PAGE_PREVIOUS);
    EXPECT_EQ(m_buttons.NextButton().GetDlgCtrlID(), IDC_PAGE_NEXT);
    EXPECT_TRUE(m_buttons.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(m_buttons.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // A null name counts like an empty one and gives the plain tip. A given name is added to the
    // tip in parentheses, while the captions stay the same.
    struct Case
    {
        const char* previousName;
        const char* nextName;
        const char* previousTip;
        const char* nextTip;
    } cases[] = {
        {"", "", "Visa föregående sida", "Visa nästa sida (F4)"},
        {"Företagsuppgifter", "Årsredovisning", "Visa föregående sida (Företagsuppgifter)",
         "Visa nästa sida (F4) (Årsredovisning)"},
        {nullptr, "", "Visa föregående sida", "Visa nästa sida (F4)"},
    };
    for (const Case& c : cases)
    {
        m_buttons.SetPageNames(c.previousName, c.nextName);
        PButtonCaption previous = Caption(m_buttons), next = Caption(m_buttons.NextButton());
        EXPECT_EQ(previous.caption, "< Föregående");
        EXPECT_EQ(previous.tooltip, c.previousTip);
        EXPECT_EQ(next.caption, "Nästa >");
        EXPECT_EQ(next.tooltip, c.nextTip);
    }
}

TEST_F(PageNavButtonsTest, LayoutShiftsAPositiveRectangleAndKeepsTheButtonSizes)
{
    // The pair is 80 + 10 + 80 = 170 wide. With a right edge of 0 it starts at the rectangle's
    // left, 10. With a right edge of 400 it is placed from the right instead: it starts at 213 and
    // ends at 383, 17 before that edge.
    struct Case
    {
        CRect rect;
        int previousLeft;
    } cases[] = {{CRect(10, 5, 0, 25), 10}, {CRect(300, 5, 400, 25), 213}};
    for (const Case& c : cases)
    {
        m_buttons.Layout(c.rect);
        CRect previous, next;
        m_buttons.GetWindowRect(&previous);
        m_buttons.NextButton().GetWindowRect(&next);
        // GetWindowRect answers in screen coordinates, while the expected values are relative to
        // the page's client area.
        m_page->ScreenToClient(&previous);
        m_page->ScreenToClient(&next);
        EXPECT_EQ(previous, CRect(c.previousLeft, 5, c.previousLeft + 80, 25));
        EXPECT_EQ(next, CRect(c.previousLeft + 90, 5, c.previousLeft + 170, 25));
    }
}

TEST_F(PageNavButtonsTest, TabOrderPutsThePairAfterTheGivenWindow)
{
    m_buttons.PlaceInTabOrder(&m_last);
    EXPECT_EQ(m_last.GetWindow(GW_HWNDNEXT), &m_buttons);
    EXPECT_EQ(m_buttons.GetWindow(GW_HWNDNEXT), &m_buttons.NextButton());
}

} // namespace
