/*
 * Opens dialogs built from the Markup.dlg fixture and checks how the framework turns plain
 * template controls into its own texts, links, buttons, areas and bound fields. The fixture
 * registers the templates once for the suite, and each test then opens one through Open, which
 * sets the dialog's options before creating its window. The test dialog overrides the framework's
 * hooks and records what it was asked, so a test can compare the calls as well as the resulting
 * rectangles, styles and texts. Drawing is checked by painting a control into a memory bitmap and
 * reading its pixels. Connectors and fonts that live in a test body must be released by the
 * dialog's controls before they go out of scope.
 */
#include "DialogTestSupport.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/ShellLaunch.h"
#include "system/MessageBox.h"
#include "ui/dialogs/InfoText.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PArea.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PText.h"
#include "ui/dialogs/PTextButton.h"

#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

// Open hands these ids to Create, so the templates that SetUpTestSuite registers must carry the
// same numbers.
constexpr UINT kMarkupTemplate = 29120;
constexpr UINT kTallTemplate = 29121;
constexpr UINT kAreasTemplate = 29122;
constexpr UINT kAnchoredTemplate = 29123;

// Answers the framework's questions with values the test has set and keeps a record of the
// questions and link messages in the order they came.
class CTestDialog2 : public CPDialog2
{
public:
    using CPDialog2::CPDialog2;
    // Read inside OnInitDialog, thus during Create; setting it after Create has no effect on that
    // window.
    bool layout = false;
    bool expandAtStart = true;
    // The width before the framework's own initialisation, the baseline for checking how much a
    // scroll bar widened the window.
    int initialWidth = 0;
    std::vector<int> areaQuestions;
    std::vector<std::pair<WPARAM, LPARAM>> links;

    // The width has to be taken before the base call, because the base class may widen the window
    // for a scroll bar. Measured afterwards, the tall dialog's growth of 17 pixels would already
    // be included.
    BOOL OnInitDialog() override
    {
        CRect w;
        GetWindowRect(&w);
        initialWidth = w.Width();
        CPDialog2::OnInitDialog();
        if (layout)
            LayoutControls();
        return TRUE;
    }
    // Gives the same answer for each area and notes the id, so areaQuestions shows the order in
    // which the layout builds the areas.
    bool IsAreaInitiallyExpanded(int id) override
    {
        areaQuestions.push_back(id);
        return expandAtStart;
    }
    // Knows one name, "ÅR", and returns any other unchanged.
    CString SubstituteName(const CString& name) override { return name == "ÅR" ? CString("2013") : name; }
    // Keeps both parameters: for a run named "12" in text control 1500 the pair is (1500, 12).
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam)
    {
        links.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog2, CPDialog2)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
END_MESSAGE_MAP()

class CInfoAppSupport : public CTestAppSupport
{
public:
    // The list ends with -1, and it is static because the caller receives a bare pointer that must
    // stay valid after the return.
    const int* GetMarkerControlIds() override
    {
        static const int ids[] = {2852, 9576, 9577, -1};
        return ids;
    }
    // Takes the id from a field, so a test can switch to an id that gives no text between two
    // loads.
    void GetInfoTextResource(int& id, int& type) override
    {
        id = resourceId;
        type = 257;
    }
    int resourceId = 1000;
};

// A value of the test: an integer with a maximum text length.
class CTestConnector : public CPCtrlConnector
{
public:
    // A negative value means "no value" throughout: it reads as an empty text and as the caller's
    // default, and an empty text is stored as -1. Text without leading digits is something else,
    // since atoi turns "abc" into 0.
    int GetTypeCode() const override { return 1; }
    CString GetText(int) const override { return value < 0 ? CString() : CString(std::to_string(value).c_str()); }
    int GetInt(int defaultValue) const override { return value < 0 ? defaultValue : value; }
    void SetFromText(const CString& text) override { value = text.IsEmpty() ? -1 : std::atoi(text.GetString()); }
    void SetFromInt(int v) override { value = v; }
    bool IsValid() const override { return true; }
    int GetMaxLength() const override { return maxLength; }
    int value = -1;
    // ConnectControl is expected to pass this on as the edit field's text limit.
    int maxLength = 12;
};

class PDialog2Test : public DialogFrameworkTest
{
protected:
    // Runs once before the first test of the suite. The base set-up comes first, and a parse error
    // stops here with the parser's own message before any template is registered.
    static void SetUpTestSuite()
    {
        DialogFrameworkTest::SetUpTestSuite();
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ReadGuiFixture("Markup.dlg"), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
    }
    // The window goes before the base class takes down what it set up. Some tests have already
    // destroyed the dialog themselves, so this call must also cope with a window that is gone.
    void TearDown() override
    {
        dialog.DestroyWindow();
        DialogFrameworkTest::TearDown();
    }
    void Open(UINT id, bool layout = false, bool show = true)
    {
        // Must come before Create, which runs OnInitDialog and reads the flag there.
        dialog.layout = layout;
        ASSERT_TRUE(dialog.Create(id, nullptr));
        // Without showing, a test can check the size the dialog chose before the window system has
        // a say in it.
        if (!show)
            return;
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }
    // The rectangle is relative to the dialog's client area, so it shifts when the dialog scrolls.
    CRect Rect(int id) { return ItemRect(dialog, id); }
    CString Shot(const char* name) { return GetTestProgramFolder() + "/" + name; }

    CTestDialog2 dialog;
};

// The pixels of a control drawn by itself into a memory picture.
struct CDrawnText
{
    // Calls Draw directly, without a paint message. The bitmap has the size of the client area, so
    // pixel (0, 0) is the control's own top left corner, and it must be selected into the DC
    // before drawing for the pixels to land in it.
    explicit CDrawnText(CPText& text)
    {
        CRect r;
        text.GetClientRect(&r);
        width = r.Width();
        height = r.Height();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height);
        dc.SelectObject(&bitmap);
        text.Draw(&dc, nullptr);
    }
    // Both ends of each range are included. A pixel is dark only when all three channels are below
    // 128, so black text counts while pure red, with 255 in one channel, does not.
    bool DarkIn(int x0, int x1, int y0, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
            {
                COLORREF c = dc.GetPixel(x, y);
                if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128)
                    return true;
            }
        return false;
    }
    CDC dc;
    CBitmap bitmap;
    int width = 0;
    int height = 0;
};

// The dynamic_casts are the real check of the conversion: they succeed only if the window behind
// the template's id now belongs to an object of the framework's class.
TEST_F(PDialog2Test, PreparationMakesMarkedUpStaticsTextsAndGroupCaptions)
{
    Open(kMarkupTemplate);
    auto* bold = dynamic_cast<CPText*>(dialog.GetDlgItem(1500));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->text, "{b:Fet} text med åäö och en {PB12:länk}");
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // A buffer of one character has room for the terminator alone, and here the answer counts it:
    // 1, against 0 for a buffer of size 0. The x filling shows that the terminator was really
    // written.
    EXPECT_EQ(bold->SendMessage(WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(bold->SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    // Its window text is empty, not a lone terminator counted as a character.
    CString windowText("x");
    bold->GetWindowText(windowText);
    EXPECT_EQ(windowText.GetLength(), 0);

    // One link run, one button lying over it inside the text.
    ASSERT_EQ(bold->buttonIds.size(), 1u);
    CRect text = Rect(1500);
    CRect link = Rect(bold->buttonIds[0]);
    // The link is the last run of the text, so its button must start well inside the control; the
    // right edge may pass the text's by one pixel.
    EXPECT_GT(link.left, text.left + 20);
    EXPECT_GE(link.top, text.top);
    EXPECT_LE(link.right, text.right + 1);
    // The index counts the link runs of one text. An index past the last run gives 0, while a
    // control that is not a framework text gives -1.
    EXPECT_EQ(dialog.GetTextLinkId(0, bold), bold->buttonIds[0]);
    EXPECT_EQ(dialog.GetTextLinkId(1, bold), 0);
    EXPECT_EQ(dialog.GetTextLinkId(0, dialog.GetDlgItem(1505)), -1);

    // The group box comes first in the template: its caption takes the first free id.
    CString boxText;
    // The box loses its own text, or the caption would be drawn twice.
    dialog.GetDlgItem(1503)->GetWindowText(boxText);
    EXPECT_TRUE(boxText.IsEmpty());
    auto* caption = dynamic_cast<CPText*>(dialog.GetDlgItem(20001));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, " Konton");
    EXPECT_EQ(caption->ownerId, 1503);
    CRect box = Rect(1503);
    CRect cap = Rect(20001);
    EXPECT_EQ(cap.left, box.left + 9);
    EXPECT_EQ(cap.top, box.top - (cap.Height() - 13) / 2);
    EXPECT_GT(cap.Width(), 2);

    // Free ids: 20001 and 20002 are taken by the caption and the link.
    EXPECT_EQ(bold->buttonIds[0], 20002);
    EXPECT_EQ(FindFreeControlId(&dialog), 20003);
}

TEST_F(PDialog2Test, InformationBoxesArePaleAndOnlyTheFramedOneInsetsItsText)
{
    Open(kMarkupTemplate);
    auto* framed = dynamic_cast<CPText*>(dialog.GetDlgItem(1501));
    auto* frameless = dynamic_cast<CPText*>(dialog.GetDlgItem(1502));
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(frameless, nullptr);
    EXPECT_EQ(framed->infoFrame, 1);
    EXPECT_EQ(frameless->infoFrame, 0);
    EXPECT_EQ(frameless->text, "Föregående års värden är hämtade.");

    CDrawnText a(*framed);
    // The corner pixel belongs to the black frame; the next one, at x = 1 halfway down, already
    // shows the pale fill.
    EXPECT_EQ(a.dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(a.dc.GetPixel(1, a.height / 2), kInfoBoxColour);
    // Columns 1 and 2 lie between the frame and the text. The rows stop at height - 2 to leave out
    // the bottom frame line, which is dark itself.
    EXPECT_FALSE(a.DarkIn(1, 2, 1, a.height - 2)) << "the framed box insets its text by 3 pixels";
    EXPECT_TRUE(a.DarkIn(3, 12, 3, a.height - 4));

    CDrawnText b(*frameless);
    // The bottom right corner would be black if a frame had been drawn.
    EXPECT_EQ(b.dc.GetPixel(b.width - 1, b.height - 1), kInfoBoxColour) << "pale, without frame";
    EXPECT_TRUE(b.DarkIn(0, 2, 0, b.height - 1)) << "the frameless box draws its text without inset";
}

TEST_F(PDialog2Test, LinkButtonsTakeTheirColoursAndActOnTheirRun)
{
    Open(kMarkupTemplate);
    // Colours are stored as 0xBBGGRR, so this is a red of 240. The run's red of 255 differs from
    // it by only 15, and the inverse of 0x0000FF is the 0xFFFF00 expected below.
    dialog.backgroundColour = 0x0000F0;
    CTextAction run;
    run.m_kind = 'B';
    run.m_name = "12";
    run.m_colour = 0x0000FF;
    run.m_text = "länk\nGå till kontot";
    auto* button = new CPTextButton;
    ASSERT_TRUE(button->Create(&dialog, 1500, run, CRect(20, 200, 80, 214)));
    // The test never deletes the button; with this set, the object's release is left to the button
    // itself.
    button->deleteSelf = true;
    EXPECT_EQ(button->GetLinkColour(), 0xFFFF00u) << "too close to the background: inverted";
    const wxPoint pointer = wxGetMousePosition();
    button->GetWx()->WarpPointer(3, 3);
    // The hot colour depends on the pointer being over the button, which the button learns only
    // when the pending mouse events are handled.
    PumpGuiEvents();
    EXPECT_EQ(button->GetLinkColour(), 0xC0C0FFu) << "hot colour, far enough from the background";
    // The pointer goes back where it was, away from the windows of later tests.
    const wxPoint back = dialog.GetWx()->ScreenToClient(pointer);
    // WarpPointer takes coordinates relative to the window, hence the conversion of the saved
    // screen position.
    dialog.GetWx()->WarpPointer(back.x, back.y);
    PumpGuiEvents();
    button->action.m_colour = 0x123456;
    // ~ also sets the unused top byte, so the mask is needed: 0x123456 becomes 0xEDCBA9.
    EXPECT_EQ(button->GetLinkColour(), ~COLORREF(0x123456) & 0xFFFFFF);
    button->action.m_colour = 0x0000FF;

    // One direct activation plus one for each of the two keys gives the three links expected:
    // pressing and releasing a key must count once, not twice.
    button->Activate();
    DeliverInput(button->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    DeliverInput(button->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    DeliverInput(button->m_hWnd, WM_KEYUP, VK_RETURN, 0);
    DeliverInput(button->m_hWnd, WM_KEYUP, VK_SPACE, 0);
    PumpGuiEvents();
    ASSERT_EQ(dialog.links.size(), 3u);
    EXPECT_EQ(dialog.links[0].first, 1500u);
    // The run's name "12" arrives as the number 12, together with the id of the text the button
    // belongs to.
    EXPECT_EQ(dialog.links[0].second, 12);

    char tip[kToolTipBufferSize] = {};
    // The tip is what follows the line feed in the run's text; the answer 1 tells that the buffer
    // was filled.
    EXPECT_EQ(button->SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(tip)), 1);
    EXPECT_STREQ(tip, "Gå till kontot");
    // Without a line feed there is no tip: the answer is 0 and the buffer must be left alone,
    // which the x placed in it shows.
    button->caption = "länk";
    tip[0] = 'x';
    EXPECT_EQ(button->SendMessage(CPM_GETTOOLTIP, 0, reinterpret_cast<LPARAM>(tip)), 0);
    EXPECT_EQ(tip[0], 'x');

    // A help link goes to the application's help at the topic plus 0x20000.
    button->action.m_kind = 'H';
    button->action.m_name = "350";
    // The kind is looked up at activation, so the same button now opens help: 350 + 0x20000 is
    // topic 131422.
    button->Activate();
    ASSERT_FALSE(GetRecordedHelpCalls().empty());
    EXPECT_EQ(GetRecordedHelpCalls().back().first, 350u + 0x20000u);
}

TEST_F(PDialog2Test, TooltipsAreAskedOfTheDialogAndAnsweredByTheControl)
{
    Open(kMarkupTemplate);
    auto* bold = dynamic_cast<CPText*>(dialog.GetDlgItem(1500));
    ASSERT_NE(bold, nullptr);
    auto* link = dynamic_cast<CPTextButton*>(dialog.GetDlgItem(bold->buttonIds[0]));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(QueryToolTipText(link->m_hWnd).IsEmpty()) << "a link without a second line has no tip";
    link->caption = "länk\nTa bort konto";
    EXPECT_EQ(QueryToolTipText(link->m_hWnd), "Ta bort konto");
    // SetMaxTipWidth returns the previous width, so 800 is the value the dialog set while
    // answering the question above.
    EXPECT_EQ(dialog.toolTip.SetMaxTipWidth(100), 800) << "the dialog widened the tip when it answered";

    // Push buttons became the framework's owner-drawn buttons; their tip follows the caption's
    // first line feed.
    auto* remove = dynamic_cast<CPButton*>(dialog.GetDlgItem(1521));
    ASSERT_NE(remove, nullptr);
    // The button type is a number in the low style bits, not a single flag, so it has to be masked
    // out and compared as a whole.
    EXPECT_EQ(remove->GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(remove->GetStyle() & BS_NOTIFY) << "buttons report their focus";
    EXPECT_TRUE(dialog.GetDlgItem(1513)->GetStyle() & BS_NOTIFY);
    // The part before the line feed never reaches the tip; only "Ta bort konto" does.
    remove->SetWindowText("b_CC_BTNDELETE\nTa bort konto");
    EXPECT_EQ(QueryToolTipText(dialog.GetDlgItem(1521)->m_hWnd), "Ta bort konto");

    // A question that does not come from the dialog's own tooltip is not answered.
    NMTTDISPINFOA info;
    // All else in the question is well formed: a known control, named by its window handle as
    // TTF_IDISHWND says. Only the sender is wrong, so the refusal must come from checking
    // hwndFrom.
    info.hdr.hwndFrom = link->m_hWnd;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(link->m_hWnd);
    info.hdr.code = TTN_NEEDTEXTA;
    info.uFlags = TTF_IDISHWND;
    LRESULT result = 5;
    EXPECT_FALSE(dialog.OnNotify(0, reinterpret_cast<LPARAM>(&info), &result));
}

// A web link's button opens the address it checked: trimmed once, then handed to the desktop;
// one that is not an approved address after trimming opens nothing and is reported.
TEST_F(PDialog2Test, AWebLinkOpensTheAddressItChecked)
{
    Open(kMarkupTemplate);
    CScriptedMessageBoxes boxes;
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a process: it keeps the argument list and reports 0, so no browser is
    // launched by the test.
    SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    struct Case
    {
        const char* name;
        const char* opened; // empty: nothing opened, a warning instead
    } const cases[] = {
        {" https\x01//a", "https://a"},
        {"  <https>www.exempel.se ", ""},
        {"<https>www.exempel.se ", "https://www.exempel.se"},
        {" /etc/passwd", ""},
        {" file\x01///etc/passwd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextAction run;
        run.m_kind = 'L';
        run.m_name = c.name;
        run.m_text = "länk";
        auto* button = new CPTextButton;
        ASSERT_TRUE(button->Create(&dialog, 1500, run, CRect(20, 200, 80, 214)));
        button->deleteSelf = true;
        started.clear();
        // The boxes add up over all cases, so each case looks at the increase; started is emptied
        // instead.
        const size_t shownBefore = boxes.Shown().size();
        button->Activate();
        if (*c.opened) {
            // Comparing the whole list also proves that exactly one process was started, with the
            // address as its single argument.
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.opened}}));
            EXPECT_EQ(boxes.Shown().size(), shownBefore);
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(boxes.Shown().size(), shownBefore + 1);
        }
        button->DestroyWindow();
    }
    // The starter refers to the local list, so it has to be removed before the list goes out of
    // scope.
    SetProcessStarterForTesting(nullptr);
}

// Where a button's caption lies when the button draws itself into a memory picture: the
// bounding box of the pixels inside the frame that differ from the face.
CRect DrawnCaptionBox(CPButton& button)
{
    CRect r;
    button.GetClientRect(&r);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(r.Width(), r.Height());
    dc.SelectObject(&bitmap);
    // Zeroed, so itemState is 0 and the button draws itself as neither pressed, focused nor
    // disabled.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = button.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = r;
    button.DrawItem(&item);
    // Pixel (4, 4) is taken as plain face colour: it must lie inside the frame and outside the
    // caption. The scan below leaves out the same four pixels along each edge.
    COLORREF face = dc.GetPixel(4, 4);
    // Starts inside out, so the first differing pixel sets all four sides. Right and bottom are
    // exclusive: a single pixel at (10, 12) gives the box 10, 12, 11, 13, one pixel wide and high.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 4; y < r.Height() - 4; ++y)
        for (int x = 4; x < r.Width() - 4; ++x)
        {
            COLORREF c = dc.GetPixel(x, y);
            int d = std::abs(GetRValue(c) - GetRValue(face)) + std::abs(GetGValue(c) - GetGValue(face)) +
                    std::abs(GetBValue(c) - GetBValue(face));
            // The three channel differences are added, and faint edge smoothing stays below the
            // limit. On a face of 240 grey, black differs by 720 and counts, while 190 grey
            // differs by exactly 150 and does not.
            if (d > 150)
                box = CRect(std::min(box.left, static_cast<LONG>(x)), std::min(box.top, static_cast<LONG>(y)),
                            std::max(box.right, static_cast<LONG>(x + 1)), std::max(box.bottom, static_cast<LONG>(y + 1)));
        }
    // With no caption pixel found the inside-out box must not escape; callers get an empty
    // rectangle they can test with IsRectEmpty.
    return box.left == INT_MAX ? CRect() : box;
}

TEST_F(PDialog2Test, OwnerDrawnButtonsDrawTheirCaptionInTheirWindowsFont)
{
    Open(kMarkupTemplate);
    auto* remove = dynamic_cast<CPButton*>(dialog.GetDlgItem(1521));
    ASSERT_NE(remove, nullptr);
    // Large enough for the bigger font's caption to be drawn without clipping.
    remove->MoveWindow(7, 190, 240, 70);
    remove->SetWindowText("Ta bort");
    struct Case
    {
        int height;
        int weight;
    };
    // Two fonts of clearly different size and weight: a button that drew in some fixed font could
    // match one of them but not both.
    for (Case c : {Case{-28, FW_BOLD}, Case{-12, FW_NORMAL}})
    {
        SCOPED_TRACE(c.height);
        CFont font;
        ASSERT_TRUE(font.CreateFont(c.height, 0, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial"));
        remove->SetFont(&font);
        CClientDC measure(remove);
        measure.SelectObject(&font);
        CSize extent = measure.GetTextExtent("Ta bort");
        CRect ink = DrawnCaptionBox(*remove);
        ASSERT_FALSE(ink.IsRectEmpty()) << "the caption is drawn";
        // The extent is the text's advance width, the box only its visible pixels, so a few pixels
        // of difference are normal.
        EXPECT_NEAR(ink.Width(), extent.cx, 6) << "as wide as the caption in the button's own font";
        // The limits follow the font: 14 to 30 pixels for height -28, and 6 to 14 for -12.
        EXPECT_GE(ink.Height(), std::abs(c.height) / 2);
        EXPECT_LE(ink.Height(), std::abs(c.height) + 2);
        // The button must stop using the local font before the font is destroyed at the end of the
        // round.
        remove->SetFont(dialog.GetFont());
    }
    remove->MoveWindow(7, 190, 240, 70);
    CFont big;
    ASSERT_TRUE(big.CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial"));
    remove->SetFont(&big);
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(Shot("button-font.png")));
    remove->SetFont(dialog.GetFont());
}

TEST_F(PDialog2Test, DottedStaticShortensToItsWidth)
{
    Open(kAnchoredTemplate);
    CPStaticDots dots;
    ASSERT_TRUE(dots.Attach(&dialog));
    // Measures in the dialog's font, which must be the one the static uses for the limits below to
    // hold.
    auto width = [this](const CString& t) {
        CClientDC dc(&dialog);
        dc.SelectObject(dialog.GetFont());
        return static_cast<int>(dc.GetTextExtent(t).cx);
    };
    CRect r;
    dots.GetClientRect(&r);
    dots.SetText("Kort");
    CString shown;
    dots.GetWindowText(shown);
    EXPECT_EQ(shown, "Kort");
    const CString longText = "C:/Dokument/Årsbokslut/Företaget med ett mycket långt namn/bokslut-2013.ard";
    dots.SetText(longText);
    dots.GetWindowText(shown);
    ASSERT_GT(shown.GetLength(), 4);
    EXPECT_EQ(shown.Right(4), " ...");
    // Removes the four characters of " ..." to get the part of the original text that was kept.
    CString start = shown.Left(shown.GetLength() - 4);
    EXPECT_EQ(longText.Left(start.GetLength()), start);
    EXPECT_LE(width(shown), r.Width());
    // One character more would be too wide; together with the line above this pins the cut to a
    // single possible place.
    EXPECT_GT(width(longText.Left(start.GetLength() + 1) + " ..."), r.Width()) << "the longest start that fits";
    // Three pixels are too narrow even for the dots, which are then shown alone, without any of
    // the text.
    dots.MoveWindow(0, 0, 3, r.Height());
    dots.SetText(longText);
    dots.GetWindowText(shown);
    EXPECT_EQ(shown, " ...");
    // Shortening changes only what is shown; the whole text is kept, so it can be fitted again to
    // another width.
    EXPECT_EQ(dots.fullText, longText);
    // The object is local and dies before TearDown destroys the dialog, so it must let go of the
    // window first.
    dots.UnsubclassWindow();
}

TEST_F(PDialog2Test, TallDialogFitsTheWorkAreaWithAScrollBarAndScrolls)
{
    // A fixed work area makes the expected height the same on each screen the test runs on.
    RECT work{0, 0, 1024, 768};
    SetWorkAreaForTesting(&work);
    // Checked before the window is shown: GTK maps a window whose content is taller than the
    // screen at the screen's height.
    Open(kTallTemplate, false, false);
    EXPECT_GE(dialog.rightMargin, 6);
    EXPECT_GE(dialog.bottomMargin, 6);
    CRect w;
    dialog.GetWindowRect(&w);
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.Height(), 768);
    EXPECT_TRUE(dialog.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(dialog.GetStyle() & WS_HSCROLL);
    // The bar takes its 17 pixels from the client area, and the window grows by as much so that
    // the controls keep their full width.
    EXPECT_EQ(w.Width(), dialog.initialWidth + 17) << "the window grew by the bar's width";
    EXPECT_TRUE(dialog.widenedForVScroll);
    EXPECT_GT(dialog.GetScrollLimit(SB_VERT), 0);

    // Focusing a control well inside scrolls nothing; one below the visible part is scrolled in.
    CWnd* top = dialog.GetDlgItem(1601);
    // The focus notice is sent by hand, since the dialog is not shown yet and this message is what
    // makes it scroll.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1601, EN_SETFOCUS), reinterpret_cast<LPARAM>(top->m_hWnd));
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 0);
    CWnd* bottom = dialog.GetDlgItem(1603);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1603, EN_SETFOCUS), reinterpret_cast<LPARAM>(bottom->m_hWnd));
    EXPECT_GT(dialog.GetScrollPos(SB_VERT), 0);
    CRect client;
    dialog.GetClientRect(&client);
    CRect shown = Rect(1603);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.bottom, client.bottom);
    // Scrolling moves the controls up by the scroll position; adding it back must give the place
    // the template states.
    EXPECT_EQ(Rect(1601).top + dialog.GetScrollPos(SB_VERT), DialogUnitsToPixels(7, 20, 1, 1).top);
    dialog.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(Shot("scrolled.png")));

    // Wheel: one notch is 24 pixels; scrolling stops at the top.
    dialog.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 0);
    // The wheel distance sits in the high word: -120 is one notch down. The cast keeps the
    // negative number within its 16 bits.
    dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(-120)), 0);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 24);
    // Two notches up ask for 48 pixels, but only 24 are left, so the position stops at 0.
    dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 0);

    // A page no larger than the line step moves one pixel.
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    // Such a small page leaves nothing after the line step is taken off, so the step becomes 1:
    // from 100 to 99 and back to 100.
    info.nPage = 10;
    info.nPos = 100;
    dialog.SetScrollInfo(SB_VERT, &info);
    dialog.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 99);
    dialog.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 100);
}

TEST_F(PDialog2Test, StretchingAnchoredDialogNeverScrollsSidewaysBeyondItsWidth)
{
    static const PDialogAnchor anchors[] = {{1800, 1, 1}, {-1, 0, 0}};
    // The table ends with the -1 entry. It is static because the dialog lives on until TearDown,
    // after the test body has ended, and it is set before Create so that it is there from the
    // start.
    dialog.anchorTable = anchors;
    Open(kAnchoredTemplate);
    dialog.UpdateScrollRange();
    CRect content = dialog.contentRect;
    CRect init = dialog.clientRectAtInit;
    // Content exactly as wide as the initial client area leaves nothing to scroll sideways.
    EXPECT_EQ(content.left, init.left);
    EXPECT_EQ(content.right, init.right);
}

TEST_F(PDialog2Test, BindingsMakeTheFrameworkControlsOnTheFly)
{
    Open(kMarkupTemplate);
    CTestConnector number;
    number.value = 1930;
    // The template's plain control is taken over by a new framework object under the same id, so
    // the lookup has to be made after the binding.
    ASSERT_TRUE(dialog.ConnectControl(&number, 1505, 0x401, -1, nullptr));
    auto* edit = dynamic_cast<CPEdit*>(dialog.GetDlgItem(1505));
    ASSERT_NE(edit, nullptr);
    // The framework made this object, and the flag marks it as one to be freed without the test's
    // help.
    EXPECT_EQ(edit->autoDelete, 1);
    EXPECT_EQ(edit->GetLimitText(), 12u) << "the connector's maximum length";
    EXPECT_EQ(CPDialog2::GetCtrlOfWindow(edit), static_cast<CPCtrl*>(edit));

    CTestConnector flag;
    flag.value = 1;
    ASSERT_TRUE(dialog.ConnectControl(&flag, 1513, 0, -1, nullptr));
    auto* check = dynamic_cast<CPCheckButton*>(dialog.GetDlgItem(1513));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(CPDialog2::GetCtrlOfWindow(check), static_cast<CPCtrl*>(check));

    CTestConnector other;
    // A refused binding also leaves the control as it was, which the null from GetCtrlOfWindow
    // below confirms.
    EXPECT_FALSE(dialog.ConnectControl(&other, 1504, 0x401, -1, nullptr)) << "a static is no field";
    EXPECT_FALSE(dialog.ConnectControl(&other, 4711, 0x401, -1, nullptr));
    EXPECT_EQ(CPDialog2::GetCtrlOfWindow(dialog.GetDlgItem(1504)), nullptr);
    // The controls go with the dialog before their values do.
    dialog.DestroyWindow();
}

TEST_F(PDialog2Test, RadioGroupWithoutValueIsReachedWithTab)
{
    Open(kAnchoredTemplate);
    // Taken before any binding, to tell later whether binding the second group changed the style.
    DWORD before = dialog.GetDlgItem(1812)->GetStyle();
    CTestConnector none;
    // Pairs of button id and value, ended by -1. The connector holds -1, which matches no pair, so
    // no button is checked and the first one must become the tab stop; otherwise Tab would pass
    // the group by.
    static const int yearly[] = {1810, 1, 1811, 2, -1};
    ASSERT_TRUE(dialog.ConnectRadioGroup(&none, yearly));
    EXPECT_TRUE(dialog.GetDlgItem(1810)->GetStyle() & WS_TABSTOP);
    CTestConnector paid;
    // The value 2 selects button 1813, so the first button of this group needs no tab stop of its
    // own and keeps its style.
    paid.value = 2;
    static const int payment[] = {1812, 1, 1813, 2, -1};
    ASSERT_TRUE(dialog.ConnectRadioGroup(&paid, payment));
    EXPECT_EQ(dialog.GetDlgItem(1812)->GetStyle() & WS_TABSTOP, before & WS_TABSTOP);
    // The connectors are locals and must outlive the controls bound to them, so the window goes
    // first.
    dialog.DestroyWindow();
}

TEST_F(PDialog2Test, EnablingAndShowingMoveTheFocusFirst)
{
    Open(kMarkupTemplate);
    CWnd* edit = dialog.GetDlgItem(1505);
    edit->SetFocus();
    PumpGuiEvents();
    // The check below means something only if the field really had the focus to begin with.
    ASSERT_EQ(CWnd::GetFocus(), edit);
    dialog.EnableControl(1505, false);
    EXPECT_NE(CWnd::GetFocus(), edit);
    EXPECT_FALSE(edit->IsWindowEnabled());
    // Enabled again first, so that the disabled state found afterwards can only come from hiding.
    dialog.EnableControl(1505, true);
    dialog.ShowControl(1505, false);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_FALSE(edit->IsWindowEnabled());
    dialog.SetItemText(1500, "{b:Ny} text");
    EXPECT_EQ(dynamic_cast<CPText*>(dialog.GetDlgItem(1500))->text, "{b:Ny} text");
}

TEST_F(PDialog2Test, AreasCollapseAndExpandTheControlsTheyHold)
{
    // The layout step is requested because it is what builds the areas.
    Open(kMarkupTemplate, true);
    auto* area = dynamic_cast<CPArea*>(dialog.GetDlgItem(1510));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsExpanded());
    EXPECT_TRUE(area->ContainsControl(dialog.GetDlgItem(1512)));
    EXPECT_FALSE(area->ContainsControl(dialog.GetDlgItem(1520)));
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(Shot("markup.png")));

    std::map<int, CRect> before;
    for (int id : {1500, 1505, 1510, 1511, 1512, 1513, 1520, 1521})
        before[id] = Rect(id);
    CRect contentBefore = dialog.contentRect;
    int full = before[1510].Height();

    // 0 collapses and 1 expands; -1, used further down, expands an area that is collapsed.
    CPArea::SetExpanded(area, 0);
    EXPECT_FALSE(area->IsExpanded());
    for (int id : {1511, 1512, 1513})
        EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowVisible()) << id;
    int captionHeight = Rect(1510).Height();
    EXPECT_GT(captionHeight, 0);
    EXPECT_LT(captionHeight, full);
    // Controls below move up by exactly the height the area lost: from 100 to 20 pixels they would
    // move 80.
    EXPECT_EQ(Rect(1520).top, before[1520].top - (full - captionHeight));
    EXPECT_EQ(Rect(1521).top, before[1521].top - (full - captionHeight));
    EXPECT_EQ(Rect(1505).top, before[1505].top) << "controls above stay";
    CString label;
    dialog.GetDlgItem(1511)->GetWindowText(label);
    // The & is replaced by \x01, so Alt with the letter no longer reaches the invisible button;
    // expanding puts the & back.
    EXPECT_EQ(label, "\x01Spara") << "the mnemonic of a hidden control stops working";
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(Shot("markup-collapsed.png")));

    CPArea::SetExpanded(area, -1);
    EXPECT_TRUE(area->IsExpanded());
    // A full round must restore each rectangle exactly, inside and outside the area, with no
    // rounding left behind.
    for (auto& [id, r] : before)
        EXPECT_EQ(Rect(id), r) << id;
    EXPECT_EQ(CRect(dialog.contentRect), contentBefore);
    dialog.GetDlgItem(1511)->GetWindowText(label);
    EXPECT_EQ(label, "&Spara");
    EXPECT_TRUE(dialog.GetDlgItem(1512)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(1514)->IsWindowVisible()) << "hidden before the collapse, hidden after";

    // A control disabled while the area is collapsed comes back disabled.
    CPArea::SetExpanded(area, 0);
    // Goes through the area, not the window, so that the wish is remembered and applied when the
    // controls are shown again.
    area->EnableControl(1512, false);
    CPArea::SetExpanded(area, 1);
    EXPECT_FALSE(dialog.GetDlgItem(1512)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(1513)->IsWindowEnabled());
}

TEST_F(PDialog2Test, LayoutBuildsAreasBottomMostFirstAndNestedAreasFollowTheirOuterArea)
{
    Open(kAreasTemplate, true);
    CString untitled;
    dialog.GetDlgItem(1704)->GetWindowText(untitled);
    auto* plain = dynamic_cast<CPArea*>(dialog.GetDlgItem(1704));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text, "#AREAX");
    auto* left = dynamic_cast<CPArea*>(dialog.GetDlgItem(1700));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text, "#AREA{B:{fm11:6}Vänster}");
    // Greatest top first; of two with the same top the first in z-order.
    std::vector<int> expected{1708, 1707, 1704, 1700, 1701};
    // The list also shows that each area was asked about exactly once.
    EXPECT_EQ(dialog.areaQuestions, expected);

    auto* outer = dynamic_cast<CPArea*>(dialog.GetDlgItem(1707));
    auto* inner = dynamic_cast<CPArea*>(dialog.GetDlgItem(1708));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    // Inner first, then outer: the inner area is now collapsed by itself and also lies in a
    // collapsed one. Expanding it there must show nothing, but the wish takes effect as soon as
    // the outer area opens.
    CPArea::SetExpanded(inner, 0);
    CPArea::SetExpanded(outer, 0);
    EXPECT_TRUE(inner->IsInsideCollapsed());
    CPArea::SetExpanded(inner, 1);
    EXPECT_FALSE(inner->IsExpanded()) << "only the wish is recorded";
    CPArea::SetExpanded(outer, 1);
    EXPECT_TRUE(inner->IsExpanded());
    EXPECT_TRUE(dialog.GetDlgItem(1709)->IsWindowVisible());
}

TEST_F(PDialog2Test, InfoTextsReplaceKeysAndFitTheirControls)
{
    CInfoAppSupport infoApp;
    infoApp.folder = app.folder;
    // Puts this support object in the place of the fixture's own for the rest of the test; the
    // last line puts the fixture's back.
    infoApp.Initialize();
    Open(kAreasTemplate);
    // Adds statics 300 by 20 pixels at run time, each holding a key that ApplyInfoText looks up in
    // the loaded text.
    auto make = [this](int id, const char* text, int top) {
        CreateWindowEx(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE, 7, top, 300, 20, dialog.m_hWnd, id);
    };
    make(2852, "#INFO[SInfoProv]", 300);
    make(9576, "#INFO[SGuideFast]", 330);
    make(9577, "#INFO[SGuideDold]", 360);
    make(9578, "#INFO[SaknasHelt]", 400);
    CreateWindowEx(0, WC_STATIC, "Efter", WS_CHILD | WS_VISIBLE, 7, 390, 100, 10, dialog.m_hWnd, 9600);
    CInfoTextSupport support;
    support.LoadInfoText();
    ASSERT_FALSE(support.resourceText.IsEmpty());

    CRect fixed = Rect(9576);
    CRect hiddenRect = Rect(9577);
    CRect nextBefore = Rect(9600);
    ApplyInfoText(&dialog, 9576, false, support.resourceText);
    ApplyInfoText(&dialog, 9577, false, support.resourceText);
    ApplyInfoText(&dialog, 9578, false, support.resourceText);
    // Half a line of the screen's default font, as the start-up read it, goes below the text,
    // not half of the dialog's own font.
    const int startUpHeight = SystemFontHeight;
    LOGFONT dialogFont;
    dialog.GetFont()->GetLogFont(&dialogFont);
    // Twice the dialog font's height plus 6 can never equal that height: with 11 it is 28, so half
    // a line is 14 rather than 5 and the wrong font would show in the result.
    SystemFontHeight = std::abs(static_cast<int>(dialogFont.lfHeight)) * 2 + 6;
    ApplyInfoText(&dialog, 2852, false, support.resourceText);

    CString text;
    dialog.GetDlgItemText(2852, text);
    // The marker #INFO stays in front; only the bracketed key is replaced by its text.
    EXPECT_EQ(text.Left(5), "#INFO");
    EXPECT_EQ(text.Mid(5, 14), "Här väljer du ");
    CClientDC dc(&dialog);
    dc.SelectObject(dialog.GetDlgItem(2852)->GetFont());
    // The control's 300 by 20 pixels less the text's inset of 3 on each side.
    CRect measure(0, 0, 300 - 6, 20 - 6);
    CTextActionArray actions;
    CPDrawText engine;
    // DT_CALCRECT only measures, so this gives the wrapped height independently of the size the
    // control was given.
    int measured = engine.DrawFormatted(dialog.GetDlgItem(2852), &dc, text.Mid(5), 0, &measure,
                                        DT_WORDBREAK | DT_NOCLIP | DT_CALCRECT, &actions);
    EXPECT_EQ(Rect(2852).Height(), measured + SystemFontHeight / 2);
    // The height is a global that other tests share, so it gets its start-up value back.
    SystemFontHeight = startUpHeight;

    dialog.GetDlgItemText(9576, text);
    EXPECT_EQ(text, "#INFORutans storlek är bestämd i dialogen.");
    EXPECT_EQ(Rect(9576).Height(), fixed.Height()) << "<noresize> keeps the size";
    EXPECT_FALSE(dialog.GetDlgItem(9577)->IsWindowVisible());
    // The control below moves up from 390 to 360 to close the gap.
    EXPECT_EQ(Rect(9600).top, hiddenRect.top) << "the next control takes the hidden control's top";
    EXPECT_LT(Rect(9600).top, nextBefore.top);
    dialog.GetDlgItemText(9578, text);
    // An unknown key leaves the text as it was, brackets included.
    EXPECT_EQ(text, "#INFO[SaknasHelt]");
    // "ÅR" is replaced together with its # signs, while "#a b#" keeps them.
    EXPECT_EQ(SubstitutePlaceholders(&dialog, "Saldo för #ÅR# och #a b#."), "Saldo för 2013 och #a b#.");

    // Without the resource nothing changes and nothing is shown.
    infoApp.resourceId = 4711;
    support.LoadInfoText();
    EXPECT_TRUE(support.resourceText.IsEmpty());
    // Makes the fixture's support object current again before the local one goes out of scope.
    app.Initialize();
}

} // namespace
