#include "../../platform/os/TempHome.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "print/PrinterSystem.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/controls/LogMessage.h"
#include "ui/controls/MLTextDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

class CTextTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

// A text of numbered lines, long enough to scroll in any window of these tests.
CString NumberedLines(int count)
{
    CString text;
    for (int i = 1; i <= count; ++i)
    {
        CString line;
        line.Format("Rad %d: kontrollen av räkenskapsårets öppningsbalanser\r\n", i);
        text += line;
    }
    return text;
}

bool PageHolds(const CFakeSpooler::Page& page, const char* piece)
{
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const CString& t) { return t.Find(piece) >= 0; });
}

class TextWindowTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    CTextTestAppSupport m_app;
};

// A text window of its own in a modeless dialog of the text template.
class CTextWindowHost
{
public:
    CTextWindowHost(int height, const char* text, int alwaysScroll = 0)
    {
        m_dialog.Create(IDD_ML_TEXT, nullptr);
        m_text.m_bAlwaysScroll = alwaysScroll;
        m_text.CreateInPlace(&m_dialog);
        m_text.MoveWindow(0, 0, 300, height);
        m_text.SetText(text);
    }
    ~CTextWindowHost() { m_dialog.DestroyWindow(); }
    int Pos() const { return m_text.GetScrollPos(SB_VERT); }
    int Max() const
    {
        SCROLLINFO info;
        m_text.GetScrollInfo(SB_VERT, &info, SIF_RANGE);
        return info.nMax;
    }
    void Scroll(UINT code) { m_text.SendMessage(WM_VSCROLL, code, 0); }

    CDialog m_dialog;
    CTextWnd m_text;
};

TEST_F(TextWindowTest, ScrollingMovesByWholeLinesAndIgnoresMovesPastTheEnd)
{
    const CString text = NumberedLines(10);
    CTextWindowHost host(100, text);
    const int line = host.m_text.m_nLineHeight;
    ASSERT_GT(line, 0);
    CRect client;
    host.m_text.GetClientRect(&client);
    EXPECT_EQ(host.m_text.m_nVisibleHeight, client.Height() - 4);  // less the top and bottom margins
    const int max = host.Max();
    ASSERT_GT(max, 0);
    EXPECT_EQ(max % line, 0);

    // A page is the visible height less a line; from the top it would pass the end.
    const int page = std::max(host.m_text.m_nVisibleHeight - line, line);
    host.Scroll(SB_PAGEDOWN);
    EXPECT_EQ(host.Pos(), page <= max ? page / line * line : 0);
    host.Scroll(SB_TOP);
    EXPECT_EQ(host.Pos(), 0);
    EXPECT_EQ(host.m_text.m_nScrollOffset, 0);

    for (int step = line; step <= max; step += line)
    {
        host.Scroll(SB_LINEDOWN);
        EXPECT_EQ(host.Pos(), step);
    }
    host.Scroll(SB_LINEDOWN);  // one past the end: left out
    EXPECT_EQ(host.Pos(), max);
    EXPECT_EQ(host.m_text.m_nScrollOffset, max);
    host.Scroll(SB_TOP);
    host.m_text.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(host.Pos(), max);
    host.m_text.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(host.Pos(), max - line);
    host.m_text.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(host.Pos(), 0);
    EXPECT_EQ(host.m_text.SendMessage(WM_GETDLGCODE), 1);

    // A new text starts at the top again.
    host.Scroll(SB_BOTTOM);
    host.m_text.SetText(text);
    EXPECT_EQ(host.Pos(), 0);
    EXPECT_EQ(host.m_text.m_nScrollOffset, 0);
}

TEST_F(TextWindowTest, AShortTextScrollsOnlyWithTheAlwaysScrollFlag)
{
    CTextWindowHost plain(200, "Inga fel");
    EXPECT_EQ(plain.Max(), 0);
    CTextWindowHost always(200, "Inga fel", 1);
    EXPECT_EQ(always.Max(), 1);
    // A move that is not a whole line does nothing.
    always.Scroll(SB_BOTTOM);
    EXPECT_EQ(always.Pos(), 0);
}

TEST_F(TextWindowTest, TheTextDialogEndsByItsButtonsAndKeys)
{
    const CString text = NumberedLines(80);
    struct Case
    {
        const char* what;
        std::function<void(CDialogDriver&)> act;
        INT_PTR result;
    } cases[] = {
        {"OK", [](CDialogDriver& d) { d.Click(IDC_ML_TEXT_OK); }, IDOK},
        {"Avbryt", [](CDialogDriver& d) { d.Click(IDC_ML_TEXT_CANCEL); }, IDCANCEL},
        {"Escape", [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL},
        {"Escape on a button",
         [](CDialogDriver& d) { DeliverInput(d.Item(IDC_ML_TEXT_PRINT)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        {"Enter on a button",
         [](CDialogDriver& d) { DeliverInput(d.Item(IDC_ML_TEXT_OK)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMLTextDlg dialog(false);
        dialog.m_pText = text;
        CString shown;
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            CWnd* window = d.GetDlgItem(IDC_TEXT_WINDOW);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetWindowClassName(), CString("PTextWnd"));
            EXPECT_TRUE(window->GetStyle() & WS_VSCROLL);
            shown = static_cast<CMLTextDlg&>(d).m_textWnd.m_pText;
            c.act(driver);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(shown, text);
    }
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(TextWindowTest, ScrollKeysOnAButtonScrollTheTextAndTheTemplateSizeIsTheSmallest)
{
    const CString text = NumberedLines(200);
    CMLTextDlg dialog(false);
    dialog.m_pText = text;
    dialog.m_strCaption = "Kontroll av öppningsbalanser";
    QueueModalScript([&](CDialog& d) {
        auto& dlg = static_cast<CMLTextDlg&>(d);
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Kontroll av öppningsbalanser"));
        CWnd* button = dlg.GetDlgItem(IDC_ML_TEXT_PRINT);
        EXPECT_EQ(button->SendMessage(WM_GETDLGCODE), DLGC_BUTTON | DLGC_WANTALLKEYS);
        DeliverInput(button->m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
        EXPECT_GT(dlg.m_textWnd.GetScrollPos(SB_VERT), 0);
        DeliverInput(button->m_hWnd, WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(dlg.m_textWnd.GetScrollPos(SB_VERT), 0);

        // Opened at 800 x 600, never smaller than the template.
        CRect window;
        dlg.GetWindowRect(&window);
        EXPECT_EQ(window.Width(), 800);
        EXPECT_EQ(window.Height(), 600);
        MINMAXINFO info;
        dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_GT(info.ptMinTrackSize.x, 0);
        EXPECT_LT(info.ptMinTrackSize.x, 800);
        dlg.MoveWindow(window.left, window.top, 100, 80);
        PumpGuiEvents();
        dlg.GetWindowRect(&window);
        EXPECT_GE(window.Width(), info.ptMinTrackSize.x);
        EXPECT_GE(window.Height(), info.ptMinTrackSize.y);
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetHelpId(), 0);
    CMLTextDlg other(false, 904);
    EXPECT_EQ(other.GetHelpId(), 904 + 0x20000);
}

TEST_F(TextWindowTest, PrintingTheTextDialogPutsTheTextOnThePage)
{
    CFakeSpooler spooler;
    CMLTextDlg dialog(false);
    dialog.m_pText = "Överföring saknas för konto 1930";
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Click(IDC_ML_TEXT_PRINT);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(spooler.m_pages.size(), 1u);
    EXPECT_TRUE(PageHolds(spooler.m_pages[0], "konto"));
}

TEST_F(TextWindowTest, TheLogShowsItselfAndAFileInTheTextDialog)
{
    CLogMessage log;
    log.heading = "Bokslutskontroll";
    log.AddMessage("Konto 1930 saknar ingående balans");
    CString caption, text;
    auto capture = [&](CDialog& d) {
        d.GetWindowText(caption);
        text = static_cast<CMLTextDlg&>(d).m_textWnd.m_pText;
        d.EndDialog(IDOK);
    };
    QueueModalScript(capture);
    EXPECT_EQ(log.ShowDialog(), 1);
    EXPECT_EQ(caption, CString("Tovra Ardeno"));
    EXPECT_EQ(text, log.GetText(false));

    const std::string path = Path("kontroll.txt");
    { std::ofstream(path, std::ios::binary) << "Rubrik\r\nSLUT\r\nrad 1"; }
    QueueModalScript([&](CDialog& d) {
        text = static_cast<CMLTextDlg&>(d).m_textWnd.m_pText;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(log.ShowFileSimple(path.c_str(), "SLUT"), IDCANCEL);
    EXPECT_EQ(text, CString("Rubrik\r\n\r\n\r\nrad 1\r\n"));

    const std::string missing = Path("saknas.txt");
    QueueModalScript(capture);
    EXPECT_EQ(log.ShowFile(missing.c_str(), "SLUT"), IDOK);
    EXPECT_EQ(text, CString("\r\n\r\nDet gick inte att öppna filen '") + missing.c_str() + "'\r\n");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(TextWindowTest, PrintingFromTheMessageBoxShowsTheBoxAgain)
{
    CFakeSpooler spooler;
    CLogMessage log;
    log.title = "Bokslutskontroll";
    log.AddMessage("Överföring saknas för konto 1930");
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(2);  // "Skriv ut ..."
    boxes.QueueButton(1);
    EXPECT_EQ(log.ShowMessageBox(false), 1);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    ASSERT_EQ(spooler.m_pages.size(), 1u);
    EXPECT_TRUE(PageHolds(spooler.m_pages[0], "konto"));
}

TEST_F(TextWindowTest, ScreenshotOfTheTextDialogWithALongLog)
{
    CLogMessage log;
    log.heading = "Kontroll av bokslutet för räkenskapsåret 2013";
    log.footer = "Kontrollen är klar. Åtgärda felen och kör kontrollen igen.";
    for (int i = 0; i < 40; ++i)
    {
        CString m;
        m.Format("Konto %d: ingående balans stämmer inte med föregående års utgående balans (differens %d,00 kr).",
                 1910 + i, 100 * (i + 1));
        log.AddMessage(m);
    }
    const CString png = GetTestProgramFolder() + "/textdialog.png";
    QueueModalScript([&](CDialog& d) {
        PumpGuiEvents();
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(png));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(log.ShowDialog(), 1);
}

} // namespace
