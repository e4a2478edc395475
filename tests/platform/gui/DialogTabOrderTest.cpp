// Tab in a modal dialog under a window manager, pressed through the display: the focus walks
// the template's tab stops in their order, skipping what is hidden, disabled or no stop, and a
// group of radio buttons is one stop at its checked button.

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"

#include "../../support/app/RealInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char kTemplate[] = R"(DIALOG 29120 0 0 220 120
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "Tabbordning"
FONT 8 "MS Sans Serif"
LTEXT 10 "&Namn:" 7 7 40 9
EDITTEXT 11 "" 50 6 100 12 ES_AUTOHSCROLL
RADIOBUTTON 12 "&Ett" 7 24 60 10 WS_GROUP | WS_TABSTOP
RADIOBUTTON 13 "&Andra" 7 36 60 10
LTEXT 14 "Form:" 7 52 40 9
COMBOBOX 15 "" 50 50 100 60 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
EDITTEXT 16 "" 50 66 100 12 ES_AUTOHSCROLL
EDITTEXT 17 "" 50 80 100 12 ES_AUTOHSCROLL | NOT WS_TABSTOP
DEFPUSHBUTTON 1 "OK" 50 100 50 14
PUSHBUTTON 2 "Avbryt" 110 100 50 14
END
)";

// A container with a page in it, as the guide shows its steps: the page's fields come in the
// container's order where the page stands, before the container's buttons; a multi-line field
// (as the fields made multi-line for Enter) hands Tab on too.
const char kContainer[] = R"(DIALOG 29121 0 0 220 120
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "Sidor"
FONT 8 "MS Sans Serif"
DEFPUSHBUTTON 1 "&Vidare" 50 100 50 14 WS_TABSTOP
PUSHBUTTON 2 "Avbryt" 110 100 50 14 WS_TABSTOP
END
)";
const char kPage[] = R"(DIALOG 29122 0 0 200 80
STYLE WS_CHILD | DS_CONTROL | DS_SETFONT
FONT 8 "MS Sans Serif"
EDITTEXT 21 "" 10 10 100 12 ES_AUTOHSCROLL | WS_TABSTOP
LTEXT 22 "Namn:" 10 26 40 9
EDITTEXT 23 "" 10 40 100 24 ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP
END
)";

void RegisterTemplates(const char* text)
{
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(text, templates, error)) << error.GetString();
    RegisterDialogTemplate(templates.at(0));
}

int FocusId(CDialog& dialog) { return FocusedControlId(dialog); }

// The id of the focused control of the page or, outside it, of the container.
int FocusIdIn(CDialog& page, CDialog& container)
{
    const int inPage = FocusedControlId(page);
    return inPage ? inPage : FocusedControlId(container);
}

TEST(DialogTabOrder, APageInAContainerTakesPartWithItsOwnFields)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    RegisterTemplates(kContainer);
    RegisterTemplates(kPage);
    CTestWindowManager manager;
    std::vector<int> forward;
    int backward = 0;
    QueueModalScript([&](CDialog& d) {
        CDialog page(29122, &d);
        if (!page.Create(29122, &d)) {
            d.EndDialog(IDCANCEL);
            return;
        }
        page.ShowWindow(SW_SHOW);
        if (!WaitForRealFocusIn(d)) {
            page.DestroyWindow();
            d.EndDialog(IDCANCEL);
            return;
        }
        page.GetDlgItem(21)->SetFocus();
        WaitRealInput([&] { return FocusIdIn(page, d) == 21; });
        for (int i = 0; i < 4; ++i) {
            const int before = FocusIdIn(page, d);
            PressRealKey(WXK_TAB);
            WaitRealInput([&] { return FocusIdIn(page, d) != before; }, 2000);
            forward.push_back(FocusIdIn(page, d));
        }
        PressRealKey(WXK_TAB, wxMOD_SHIFT);
        WaitRealInput([&] { return FocusIdIn(page, d) != 21; }, 2000);
        backward = FocusIdIn(page, d);
        page.DestroyWindow();
        d.EndDialog(IDCANCEL);
    });
    CDialog dialog(29121, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    UnregisterDialogTemplate(29121);
    UnregisterDialogTemplate(29122);
    // From the page's first field: its second, the container's two buttons, round to the first.
    EXPECT_EQ(forward, (std::vector<int>{23, 1, 2, 21}));
    EXPECT_EQ(backward, 2);
}

TEST(DialogTabOrder, TabWalksTheTemplatesStopsAndARadioGroupOnce)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(kTemplate, templates, error)) << error.GetString();
    RegisterDialogTemplate(templates.at(0));
    CTestWindowManager manager;
    std::vector<int> forward;
    int backward = 0;
    QueueModalScript([&](CDialog& d) {
        d.GetDlgItem(16)->EnableWindow(FALSE);
        d.CheckRadioButton(12, 13, 13);
        if (!WaitForRealFocusIn(d)) {
            d.EndDialog(IDCANCEL);
            return;
        }
        d.GetDlgItem(11)->SetFocus();
        WaitRealInput([&] { return FocusId(d) == 11; });
        for (int i = 0; i < 5; ++i) {
            const int before = FocusId(d);
            PressRealKey(WXK_TAB);
            WaitRealInput([&] { return FocusId(d) != before; }, 2000);
            forward.push_back(FocusId(d));
        }
        PressRealKey(WXK_TAB, wxMOD_SHIFT);
        WaitRealInput([&] { return FocusId(d) != 11; }, 2000);
        backward = FocusId(d);
        d.EndDialog(IDCANCEL);
    });
    CDialog dialog(29120, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    UnregisterDialogTemplate(29120);
    // From the name: the checked radio button, the combo, OK, Avbryt and round to the name.
    EXPECT_EQ(forward, (std::vector<int>{13, 15, 1, 2, 11}));
    EXPECT_EQ(backward, 2);
}

} // namespace
