// The report setup dialog under the test display: the faces of the family lister, the preview
// at the screen's pixels per inch, and what OK and cancel hand back to the caller.

#include "StatementUiTestSupport.h"

#include "platform/gui/PaintDC.h"
#include "print/FontNameCollection.h"
#include "pages/statements/ReportSetup.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PMScroll.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Longer than a LOGFONT can hold: lfFaceName has room for 32 characters including the terminating
// null, so at most 31 of these fit.
const CString kLongFace = "Ett mycket långt namn på ett teckensnitt";  // 40 characters

// Gives the dialog four fixed font families, so the contents of the face box do not depend on the
// fonts of the machine. The helpers read the preview's font and work out the height it ought to
// have.
class ReportSetupTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        // Deliberately checked against a sorted list later: the names are given out of
        // alphabetical order here.
        SetFontFamilyLister([] { return std::vector<CString>{"DejaVu Sans", "Arial", kLongFace, "DejaVu Serif"}; });
    }
    void TearDown() override
    {
        // The lister is global and would otherwise serve the fixed families to later tests.
        SetFontFamilyLister(nullptr);
        StatementUiTest::TearDown();
    }

    static std::vector<CString> Items(CPCombo& combo)
    {
        std::vector<CString> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    // The position in the box, which sorts its faces, and not in the lister's order; -1 if the
    // face is missing.
    static int IndexOf(CPCombo& combo, const CString& text)
    {
        const std::vector<CString> items = Items(combo);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    // Without a preview control or a font the result stays all zero, so the height comparisons
    // fail instead of the test crashing.
    static LOGFONT PreviewFont(CDialog& d)
    {
        LOGFONT lf{};
        CWnd* preview = d.GetDlgItem(IDC_REPORTSETUP_PREVIEW);
        EXPECT_NE(preview, nullptr);
        if (preview && preview->GetFont())
            preview->GetFont()->GetLogFont(&lf);
        return lf;
    }
    // A negative LOGFONT height means the height of the characters without internal leading. At 96
    // pixels per inch, 10 points give 10 * 96 / 72 = 13.33, so -13, and 14 points give 18.67, so
    // -19.
    static int PreviewHeight(CDialog& d, int points)
    {
        CClientDC dc(&d);
        // Falls back to 96 if the screen reports no resolution.
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
        return -static_cast<int>(std::lround(points * dpi / 72.0));
    }
    // The height the toolkit lays the preview's text out in, as it does before drawing it: the
    // font engine is asked for the font at its size then. A new font reaches the layout with the
    // toolkit's next style update: this waits, bounded, for a height of at least the given one.
    static int PreviewTextHeight(CDialog& d, int atLeast)
    {
        CWnd* preview = d.GetDlgItem(IDC_REPORTSETUP_PREVIEW);
        // Null if the control or its toolkit window is missing. The wait then runs its full five
        // seconds and the result is 0.
        GtkWidget* label = preview && preview->GetWx() ? preview->GetWx()->GetHandle() : nullptr;
        int natural = 0;
        WaitForGui([&] {
            int minimum = 0;
            if (label)
                gtk_widget_get_preferred_height(label, &minimum, &natural);
            return natural >= atLeast;
        }, 5000);
        // After a timeout this is the last height measured, which the caller's comparison then
        // reports as too small.
        return natural;
    }
    // The size field as the user leaves it, reported to the dialog as a change.
    static void EnterSize(CReportSetup& d, const char* text)
    {
        // The text is set by code and the change message is sent by hand, with the control's
        // number in the low word and its window in the last parameter. Both are needed for the
        // preview to follow.
        d.m_SizeEdit.SetText(text);
        d.SendMessage(CPM_CHANGED, MAKEWPARAM(IDC_REPORTSETUP_SIZE, 0), reinterpret_cast<LPARAM>(d.m_SizeEdit.m_hWnd));
    }
};

TEST_F(ReportSetupTest, TheFacesAreTheListersFamiliesAndOnlyAnInstalledPresetIsSelected)
{
    struct Case {
        const char* preset;
        const char* selected;  // "" none
        const char* stored;
    };
    // A face that is not installed stays the one OK hands back, unless another is picked.
    for (const Case& c : {Case{"Arial", "Arial", "Arial"}, Case{"Times New Roman", "", "Times New Roman"},
                          Case{"", "", ""}}) {
        // The question mark tells a script that never ran from one that found nothing, since the
        // script empties the selected text before reading it.
        CString stored = "?";
        CString selected = "?";
        std::vector<CString> items;
        QueueModalScript([&](CDialog& d) {
            auto& setup = dynamic_cast<CReportSetup&>(d);
            items = Items(setup.m_FaceBox);
            selected.Empty();
            if (setup.m_FaceBox.GetCurSel() >= 0)
                setup.m_FaceBox.GetLBText(setup.m_FaceBox.GetCurSel(), selected);
            CDialogDriver(d).Click(IDC_REPORTSETUP_OK);
        });
        CString face = c.preset;
        int size = 10;
        EXPECT_TRUE(RunReportSetup(face, size));
        // In alphabetical order, unlike the lister's answer.
        EXPECT_EQ(items, (std::vector<CString>{"Arial", "DejaVu Sans", "DejaVu Serif", kLongFace})) << c.preset;
        EXPECT_EQ(selected, c.selected) << c.preset;
        EXPECT_EQ(face, c.stored) << c.preset;
        EXPECT_EQ(size, 10) << c.preset;
    }
}

// The four-point floor applies to the preview only. "2" is shown at 4 points but stored as 2, and
// "x" or an empty field is shown at 4 points and stored as 0.
TEST_F(ReportSetupTest, ASmallOrNonNumericSizePreviewsAtFourPointsAndOkStoresItsValueUnchanged)
{
    struct Case {
        const char* text;
        int previewPoints;
        int stored;
    };
    for (const Case& c : {Case{"2", 4, 2}, Case{"x", 4, 0}, Case{"", 4, 0}, Case{"-3", 4, -3}, Case{"4", 4, 4},
                          Case{"14", 14, 14}, Case{"40", 40, 40},
                          Case{"9999", 9999, 9999}, Case{"99999", 99999, 99999}, Case{"200000", 200000, 200000}}) {
        LOGFONT opened{};
        LOGFONT changed{};
        int openedHeight = 0;
        int changedHeight = 0;
        int laidOutHeight = 0;
        QueueModalScript([&](CDialog& d) {
            auto& setup = dynamic_cast<CReportSetup&>(d);
            opened = PreviewFont(d);
            openedHeight = PreviewHeight(d, 10);
            EnterSize(setup, c.text);
            changed = PreviewFont(d);
            changedHeight = PreviewHeight(d, c.previewPoints);
            // Measured before OK, while the preview still exists. The font height is negative, so
            // its sign is turned to get the least number of pixels to wait for.
            laidOutHeight = PreviewTextHeight(d, -changed.lfHeight);
            CDialogDriver(d).Click(IDC_REPORTSETUP_OK);
        });
        CString face = "DejaVu Serif";
        int size = 10;
        EXPECT_TRUE(RunReportSetup(face, size));
        EXPECT_EQ(opened.lfHeight, openedHeight) << c.text;
        EXPECT_STREQ(opened.lfFaceName, "DejaVu Serif") << c.text;
        // A size the font engine would refuse previews at the largest height.
        EXPECT_EQ(changed.lfHeight, std::max(changedHeight, -kMaxPreviewPixels)) << c.text;
        EXPECT_GE(laidOutHeight, -changed.lfHeight) << c.text;
        EXPECT_EQ(changed.lfWeight, FW_NORMAL) << c.text;
        EXPECT_EQ(changed.lfItalic, 0) << c.text;
        // The number as typed, with neither the preview's lower nor its upper limit applied.
        EXPECT_EQ(size, c.stored) << c.text;
        EXPECT_EQ(face, "DejaVu Serif") << c.text;
    }
    // A size beyond any number still previews, at the largest size.
    LOGFONT huge{};
    int largest = 0;
    QueueModalScript([&](CDialog& d) {
        // Does not fit a signed 64-bit integer, so the conversion itself has to cope with overflow
        // before any limit on the height can work.
        EnterSize(dynamic_cast<CReportSetup&>(d), "99999999999999999999");
        huge = PreviewFont(d);
        largest = PreviewTextHeight(d, -huge.lfHeight);
        // Left with Cancel, so the test makes no demand on what such a size would be stored as.
        CDialogDriver(d).Click(IDCANCEL);
    });
    CString face = "Arial";
    int size = 10;
    EXPECT_FALSE(RunReportSetup(face, size));
    EXPECT_EQ(huge.lfHeight, -kMaxPreviewPixels);
    EXPECT_GE(largest, kMaxPreviewPixels);
}

TEST_F(ReportSetupTest, APickedFaceIsPreviewedAndALongOneIsStoredCutTo31Characters)
{
    LOGFONT picked{};
    QueueModalScript([&](CDialog& d) {
        auto& setup = dynamic_cast<CReportSetup&>(d);
        // Looked up by text, because sorting has moved the face from its place in the lister's
        // answer.
        CDialogDriver(d).Choose(IDC_REPORTSETUP_FACE, IndexOf(setup.m_FaceBox, kLongFace));
        picked = PreviewFont(d);
        CDialogDriver(d).Click(IDC_REPORTSETUP_OK);
    });
    CString face = "Arial";
    int size = 12;
    EXPECT_TRUE(RunReportSetup(face, size));
    EXPECT_EQ(CString(picked.lfFaceName), kLongFace.Left(LF_FACESIZE - 1));
    // The box lists all 40 characters, but the caller gets the same 31 that the preview's font can
    // hold.
    EXPECT_EQ(face, kLongFace.Left(31));
    EXPECT_EQ(face.GetLength(), 31);
    EXPECT_EQ(size, 12);
}

TEST_F(ReportSetupTest, CancelAfterAPreviewChangeLeavesBothValues)
{
    LOGFONT changed{};
    int typedHeight = 0;
    QueueModalScript([&](CDialog& d) {
        auto& setup = dynamic_cast<CReportSetup&>(d);
        CDialogDriver(d).Choose(IDC_REPORTSETUP_FACE, IndexOf(setup.m_FaceBox, "DejaVu Sans"));
        // Typed as the user types: the field reports each change itself.
        CDialogDriver(d).SetText(IDC_REPORTSETUP_SIZE, "");
        // Goes through the field's own change reports, where EnterSize sends the message itself,
        // so this also covers the link from field to dialog.
        CDialogDriver(d).Type(IDC_REPORTSETUP_SIZE, "20");
        changed = PreviewFont(d);
        typedHeight = PreviewHeight(d, 20);
        CDialogDriver(d).Click(IDCANCEL);
    });
    CString face = "Arial";
    int size = 9;
    EXPECT_FALSE(RunReportSetup(face, size));
    // Shows that the preview did take up the new face and size, so the unchanged values below are
    // the work of Cancel.
    EXPECT_STREQ(changed.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(changed.lfHeight, typedHeight);
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(size, 9);
}

TEST_F(ReportSetupTest, TheDialogShowsItsSwedishControlsUncut)
{
    // Drops the fixed families for this test, so the dialog is shown without them.
    SetFontFamilyLister(nullptr);
    CReportSetup dlg;
    // Face and size are given to the members before the window exists, and creating the dialog has
    // to carry them into the controls.
    dlg.m_FaceBox.SelectText("DejaVu Sans");
    dlg.m_SizeEdit.SetTextAndSelect("24");
    // Created without a modal loop, so the test can examine the window directly and needs no
    // queued script.
    ASSERT_TRUE(dlg.Create(kReportSetupTemplate, nullptr));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(title, "Rapportinställningar");
    CString preview;
    dlg.GetDlgItemText(IDC_REPORTSETUP_PREVIEW, preview);
    EXPECT_EQ(preview, "Rapport");
    // The scroller sits beside the size field, inside the dialog.
    ASSERT_NE(dlg.m_SizeEdit.companion, nullptr);
    // Used to compare positions: the two controls' rectangles come in screen coordinates and are
    // converted below, since the client rectangle starts at 0,0.
    CRect client, scroller, edit;
    dlg.GetClientRect(&client);
    dlg.m_SizeEdit.companion->GetWindowRect(&scroller);
    dlg.m_SizeEdit.GetWindowRect(&edit);
    dlg.ScreenToClient(&scroller);
    dlg.ScreenToClient(&edit);
    EXPECT_GT(scroller.left, edit.left);
    EXPECT_GT(scroller.right, edit.right);
    EXPECT_LE(scroller.right, client.right);
    // The size set before creation already governs the preview, with no change reported: 24 points
    // at 96 pixels per inch are -32.
    EXPECT_EQ(PreviewFont(dlg).lfHeight, PreviewHeight(dlg, 24));
    EXPECT_TRUE(CDialogDriver(dlg).SaveScreenshot(GetTestProgramFolder() + "/rapportinstallningar.png"));
    // Nothing else closes a dialog made with Create, so its window is taken down before the object
    // goes out of scope.
    dlg.DestroyWindow();
}

}  // namespace
