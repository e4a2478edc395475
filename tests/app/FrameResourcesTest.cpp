/*
 * Looks up built-in string resources and one dialog template by number and compares them with the
 * expected Swedish texts, size, style and font. The test makes no set-up call first.
 */
#include "platform/gui/DialogTemplate.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameResourcesTest, PageViewTextsAndTheContainerTemplateAreBuiltIn)
{
    struct Case
    {
        unsigned id;
        const char* text;
    } cases[] = {
        {880, "Sök:"},
        {1651, "Ska aktuell post sparas?"},
        {1652, "&Ja;&Nej, ångra ändringarna;Avbryt"},
        {1653, "Ska aktuell post tas bort?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadResString(c.id), c.text) << c.id;

    const DialogTemplate* t = FindDialogTemplate(1403);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cx, 195);
    EXPECT_EQ(t->cy, 34);
    EXPECT_TRUE(t->items.empty());
    EXPECT_EQ(t->caption, "Hämtas från child-dialogs IDC_TITLETEXT");
    // Only these four bits are tested, and all of them must be set; other style bits may be
    // present as well.
    EXPECT_EQ(t->style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
}

} // namespace
