// The test-script step "select" on a dialog of its own: a plain list box, an owner-drawn list
// and a drop-down list, each selected as a click selects it, with the notices the dialog gets.

#include "program/TestScriptRunner.h"

#include "../app/DialogFixture.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char8_t kTemplates[] = u8R"(DIALOG 4801 0 0 200 140
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT
CAPTION "Välj"
FONT 8 "MS Sans Serif"
LISTBOX 4811 "" 7 7 90 50 LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
LISTBOX 4812 "" 103 7 90 50 LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
COMBOBOX 4813 "" 7 64 90 60 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
EDITTEXT 4814 "" 103 64 90 12
END
)";

class CNoticeDialog : public CDialog
{
public:
    std::vector<std::string> notices;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int id : {4811, 4812}) {
            auto* list = static_cast<CListBox*>(GetDlgItem(id));
            for (const char* row : {"Aktiebolag", "Handelsbolag", "Enskild firma"})
                list->AddString(row);
        }
        auto* combo = static_cast<CComboBox*>(GetDlgItem(4813));
        for (const char* row : {"SIE 2", "SIE 4"})
            combo->AddString(row);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int code = HIWORD(wParam);
        if (code == LBN_SELCHANGE || code == CBN_SELCHANGE || code == LBN_SETFOCUS || code == CBN_SETFOCUS)
            notices.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(code));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class TestScriptSelect : public DialogFixture
{
protected:
    TestScriptSelect() : DialogFixture(kTemplates) {}
};

std::string Notice(int id, int code)
{
    return std::to_string(id) + " " + std::to_string(code);
}

} // namespace

TEST_F(TestScriptSelect, TheRowIsSelectedAfterTheFocusAndTheDialogIsTold)
{
    CNoticeDialog dialog;
    ASSERT_TRUE(dialog.Create(4801, nullptr));
    dialog.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    struct Case
    {
        int id;
        int row;
        UINT getSelection;
        int focusCode, changeCode;
    };
    const Case cases[] = {
        {4811, 2, LB_GETCURSEL, LBN_SETFOCUS, LBN_SELCHANGE},
        {4812, 1, LB_GETCURSEL, LBN_SETFOCUS, LBN_SELCHANGE},
        {4813, 1, CB_GETCURSEL, CBN_SETFOCUS, CBN_SELCHANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dialog.GetDlgItem(4814)->SetFocus();
        PumpGuiEvents();
        dialog.notices.clear();
        EXPECT_TRUE(SelectControlRow(dialog, c.id, c.row));
        EXPECT_EQ(dialog.GetDlgItem(c.id)->SendMessage(c.getSelection, 0, 0), c.row);
        // The focus notice is the toolkit's: it comes when the toolkit reports the focus, which on
        // a loaded display can be after the change notice, and a drop-down list's may not come
        // at all. The change notice comes once, and nothing else comes.
        const auto count = [&dialog](const std::string& notice) {
            return std::count(dialog.notices.begin(), dialog.notices.end(), notice);
        };
        EXPECT_EQ(count(Notice(c.id, c.changeCode)), 1) << ::testing::PrintToString(dialog.notices);
        const auto focusNotices = count(Notice(c.id, c.focusCode));
        if (c.id != 4813) {
            EXPECT_EQ(focusNotices, 1) << ::testing::PrintToString(dialog.notices);
        }
        EXPECT_LE(focusNotices, 1);
        EXPECT_EQ(dialog.notices.size(), static_cast<size_t>(1 + focusNotices));
        EXPECT_EQ(GetFocus(), dialog.GetDlgItem(c.id)->m_hWnd);
    }
    // No such row, no such control, a control that has no rows: nothing happens.
    dialog.notices.clear();
    EXPECT_FALSE(SelectControlRow(dialog, 4811, 3));
    EXPECT_FALSE(SelectControlRow(dialog, 4811, -1));
    EXPECT_FALSE(SelectControlRow(dialog, 4899, 0));
    EXPECT_FALSE(SelectControlRow(dialog, 4814, 0));
    EXPECT_TRUE(dialog.notices.empty());
    EXPECT_EQ(dialog.GetDlgItem(4811)->SendMessage(LB_GETCURSEL, 0, 0), 2);
    dialog.DestroyWindow();
}

TEST_F(TestScriptSelect, TheStepIsKnownAndTakesTheIdAndTheRow)
{
    std::vector<TestScriptStep> steps;
    CString error;
    ASSERT_TRUE(ParseTestScript("select 9714 2\n", steps, error)) << error.GetString();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].verb, "select");
    EXPECT_EQ(steps[0].args, (std::vector<CString>{"9714", "2"}));
    EXPECT_FALSE(ParseTestScript("select 9714\n", steps, error)) << "the row is needed";
}
