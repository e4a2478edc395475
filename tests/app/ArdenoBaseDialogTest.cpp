/*
 * Checks what a dialog answers to CPM_QUERYCHANGE for an edit field while the closing and the
 * annual report are locked in the shared GetBokfData() state. Scripted message boxes stand in for
 * the user: an answer of 1 lets the edit begin and 0 refuses it.
 */
#include "DialogFixture.h"

#include "app/ArdenoBaseDialog.h"
#include "data/BokfData.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"

namespace {

const char8_t* const kTemplates = u8R"(
DIALOG 29131 0 0 160 40
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
EDITTEXT 100 "" 50 10 80 12
END
)";

// The lock values live in one global object, so they are reset both before and after each test; a
// lock left set here would otherwise reach the next test.
class ArdenoBaseDialogTest : public DialogFixture
{
protected:
    ArdenoBaseDialogTest() : DialogFixture(kTemplates) {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        GetBokfData().Reset();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        DialogFixture::TearDown();
    }
};

TEST_F(ArdenoBaseDialogTest, ALockedClosingLetsTheEditBeginOnlyWhenTheUserUnlocks)
{
    CScriptedMessageBoxes boxes;
    CArdenoBaseDialog dialog(29131);
    ASSERT_TRUE(dialog.Create(29131, nullptr));
    struct Case
    {
        bool annualReport;
        bool unlock;
        LRESULT answer;
        const char* question;
    } cases[] = {
        {false, false, 0, "Bokslutet är låst. Vill du låsa upp och börja ändra?"},
        {false, true, 1, "Bokslutet är låst. Vill du låsa upp och börja ändra?"},
        {true, false, 0, "Årsredovisningen är låst. Vill du låsa upp och börja ändra?"},
    };
    // Both locks are set again in each round, so only m_bAnnualReport decides which question is
    // asked.
    for (const Case& c : cases)
    {
        GetBokfData().m_ClosingLocked.SetValue(1);
        GetBokfData().m_ReportLocked.SetValue(1);
        dialog.m_bAnnualReport = c.annualReport;
        if (c.unlock)
            boxes.QueueButton(1);
        else
            boxes.QueueEscape();
        EXPECT_EQ(dialog.SendMessage(CPM_QUERYCHANGE, 100, 0), c.answer) << c.question;
        EXPECT_EQ(boxes.LastText(), c.question);
    }
    // Unlocked, the edit begins without a question.
    GetBokfData().m_ClosingLocked.SetValue(0);
    GetBokfData().m_ReportLocked.SetValue(0);
    // Taking the count first lets "no question" be checked as an unchanged number of boxes.
    size_t shown = boxes.Shown().size();
    EXPECT_EQ(dialog.SendMessage(CPM_QUERYCHANGE, 100, 0), 1);
    EXPECT_EQ(boxes.Shown().size(), shown);
    dialog.DestroyWindow();
}

}  // namespace
