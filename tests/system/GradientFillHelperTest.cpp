#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "system/GradientFillHelper.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TRIVERTEX Vertex(int x, int y, COLORREF c)
{
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
    return v;
}

TEST(GradientFillHelperTest, IsAlwaysAvailableAndKeepsTheFirstName)
{
    GradientFillHelper helper;
    EXPECT_EQ(helper.m_libraryName, "msimg32");
    int state = 0;
    EXPECT_NE(helper.GetGradientFill(state), nullptr);
    EXPECT_EQ(state, 2);
    EXPECT_TRUE(helper.IsAvailable());
    EXPECT_TRUE(helper.Load("annat", true));
    EXPECT_EQ(helper.m_libraryName, "msimg32");
}

TEST(GradientFillHelperTest, FillsColumnsFromTheLeftColourToTheRightColour)
{
    auto device = std::make_unique<CTestDeviceContext>(400, 100, 96, 96, DT_RASDISPLAY);
    CTestDeviceContext* log = device.get();
    CDC dc(std::move(device));
    TRIVERTEX v[2] = {Vertex(10, 5, RGB(0, 100, 200)), Vertex(110, 25, RGB(100, 100, 0))};
    GRADIENT_RECT r;
    GradientFillHelper helper;
    ASSERT_EQ(helper.FillRectGradient(dc.GetSafeHdc(), v, &r), TRUE);
    auto fills = log->CallsOf("Fill");
    ASSERT_EQ(fills.size(), 100u);  // every column differs in red and blue
    EXPECT_EQ(fills.front().rect, CRect(10, 5, 11, 25));
    EXPECT_EQ(fills.front().colour, RGB(0, 100, 200));
    EXPECT_EQ(fills.back().rect, CRect(109, 5, 110, 25));
    EXPECT_EQ(fills.back().colour, RGB(100, 100, 0));
    int covered = 0;
    for (const CTestDCCall& f : fills)
        covered += f.rect.Width();
    EXPECT_EQ(covered, 100);

    // One colour fills the band at once; bad corner indices and a null device draw nothing.
    log->ClearCalls();
    TRIVERTEX same[2] = {Vertex(0, 0, RGB(5, 5, 5)), Vertex(50, 10, RGB(5, 5, 5))};
    EXPECT_EQ(helper.FillRectGradient(dc.GetSafeHdc(), same, &r), TRUE);
    ASSERT_EQ(log->CallsOf("Fill").size(), 1u);
    EXPECT_EQ(log->CallsOf("Fill")[0].rect, CRect(0, 0, 50, 10));
    GRADIENT_RECT bad{0, 7};
    EXPECT_EQ(helper.FillRectGradient(dc.GetSafeHdc(), same, &bad), FALSE);
    EXPECT_EQ(helper.FillRectGradient(nullptr, same, &r), FALSE);
}

} // namespace
