/*
 * Runs the translation dialog modally with a queued script and checks what it hands back to its
 * item. The script is queued before the dialog opens, works on the controls by id and has to end
 * the dialog with save or cancel; the dialog's answer then comes back through Run. The item
 * records the calls made on it in order, so tests compare that list to see the outcome. Global
 * dialog contexts and the lock flags are reset around each test, and a modal window without a
 * script makes the test fail.
 */
#include "../../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resources.h"
#include "pages/report/TranslateDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An item that hands out fixed texts and records what the dialog does with it.
class CRecordingItem : public CTranslateInterface
{
public:
    // The kind decides whether the dialog shows the plain edits or the rich ones with format
    // buttons.
    CRecordingItem(const char* swedish, const char* english, int kind, bool swedishReadOnly = false)
        : m_swedish(swedish), m_english(english), m_kind(kind), m_readOnly(swedishReadOnly)
    {
    }
    // Hands out the constructor's texts even after the setters have run, since those just record.
    void GetTexts(CString& swedish, CString& english, int& kind) override
    {
        swedish = m_swedish;
        english = m_english;
        kind = m_kind;
    }
    bool SetSwedishText(const char* text) override
    {
        // The prefix tells the languages apart in the shared list, where the order of the calls
        // also counts.
        calls.push_back(std::string("sv:") + text);
        return true;
    }
    bool SetEnglishText(const char* text) override
    {
        calls.push_back(std::string("en:") + text);
        return true;
    }
    void NotifyOwner(CWnd*) override { calls.push_back("notify"); }
    bool IsSwedishReadOnly() override { return m_readOnly; }
    bool IsAnnualReportText() override { return true; }

    std::vector<std::string> calls;

private:
    CString m_swedish;
    CString m_english;
    int m_kind;
    bool m_readOnly;
};

class TranslateDlgTest : public TempHomeTest
{
protected:
    // Runs once for the suite, as the tests need a running GUI.
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetDialogLibrary();
        ResetRichEditContext();
        ResetTranslateDialogContext();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The setting reads the member through this, so a test can change english after SetUp. The
        // lambda must not outlive the fixture, which is why TearDown resets the context.
        GetTranslateDialogContext().englishReportSetting = [this] { return english; };
        // A locked report makes an edit ask a question first, so the tests start with both locks
        // off.
        GetBokfData().m_ReportLocked.SetValue(0);
        GetBokfData().m_ClosingLocked.SetValue(0);
    }
    void TearDown() override
    {
        // Drops scripts that no dialog picked up, so that they cannot run in the next test.
        ClearModalScripts();
        // A dialog or message box that opened with no script waiting for it is counted, and the
        // test fails here.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        PumpGuiEvents();
        // One test leaves the report locked on purpose; the flag is global and would reach later
        // tests.
        GetBokfData().m_ReportLocked.SetValue(0);
        ResetTranslateDialogContext();
        ResetRichEditContext();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Runs the dialog with the script acting on it; the script ends it.
    bool Run(CRecordingItem& item, std::function<void(CTranslateDlg&, CDialogDriver&)> script)
    {
        // Queued before the dialog is shown, because the call that shows it does not return until
        // the dialog has ended.
        QueueModalScript([script](CDialog& d) {
            // The cast to a reference throws if some other dialog opens first, so the script
            // cannot act on the wrong one.
            auto& dialog = dynamic_cast<CTranslateDlg&>(d);
            CDialogDriver driver(dialog);
            // Lets the dialog handle its pending messages before the script looks at the controls.
            PumpGuiEvents();
            script(dialog, driver);
        });
        return ShowTranslateDialog(&item, nullptr);
    }

    // A missing control counts as not visible, so a wrong id fails an EXPECT_TRUE but passes an
    // EXPECT_FALSE.
    static bool Visible(CDialogDriver& driver, int id)
    {
        CWnd* w = driver.Item(id);
        return w && w->IsWindowVisible();
    }

    // The rectangle is in screen coordinates, so tests compare sizes and distances between
    // windows, not positions.
    static CRect RectOf(CWnd* window)
    {
        CRect r;
        if (window)
            window->GetWindowRect(&r);
        return r;
    }

    static CString Shot(const char* name) { return GetTestProgramFolder() + "/" + name; }

    // Nonzero lets the dialog open; 0 stands for a closing without the English report.
    int english = 1;
};

TEST_F(TranslateDlgTest, WithoutTheEnglishReportOrAnItemNothingIsShown)
{
    CRecordingItem item("Förvaltningsberättelse", "Directors' report", TRANSLATE_PLAIN);
    english = 0;
    EXPECT_FALSE(ShowTranslateDialog(&item, nullptr));
    english = 1;
    EXPECT_FALSE(ShowTranslateDialog(nullptr, nullptr));
    // The reset removes the setting function too, and without one the dialog stays closed even
    // though english is 1 again.
    ResetTranslateDialogContext();
    EXPECT_FALSE(ShowTranslateDialog(&item, nullptr));
    EXPECT_TRUE(item.calls.empty());
    // None of the three refused calls opened a modal window.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(TranslateDlgTest, APlainItemUsesThePlainEditsWithTheirLimit)
{
    CRecordingItem item("Årets resultat", "Profit for the year", TRANSLATE_PLAIN);
    const bool changed = Run(item, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        EXPECT_TRUE(Visible(driver, IDC_TRANSLATE_SWEDISH_EDIT));
        EXPECT_TRUE(Visible(driver, IDC_TRANSLATE_ENGLISH_EDIT));
        EXPECT_FALSE(Visible(driver, IDC_TRANSLATE_SWEDISH_RICH));
        EXPECT_FALSE(Visible(driver, IDC_TRANSLATE_ENGLISH_RICH));
        EXPECT_FALSE(Visible(driver, IDC_TRANSLATE_TEXT_AREA));
        for (int id : {IDC_TRANSLATE_BOLD, IDC_TRANSLATE_ITALIC, IDC_TRANSLATE_UNDERLINE})
        {
            EXPECT_FALSE(Visible(driver, id)) << id;
            // The command is sent directly, since a hidden button cannot be clicked. It must have
            // no effect here, while in the rich case it marks the dialog changed.
            dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        }
        EXPECT_FALSE(dialog.IsChanged());
        EXPECT_EQ(driver.Text(IDC_TRANSLATE_SWEDISH_EDIT), "Årets resultat");
        EXPECT_TRUE(driver.SaveScreenshot(Shot("translate-plain.png")));

        // Emptied first, so that the length below counts typed characters only.
        driver.SetText(IDC_TRANSLATE_ENGLISH_EDIT, "");
        const std::string longText(1100, 'x');
        driver.Type(IDC_TRANSLATE_ENGLISH_EDIT, longText.c_str());
        // Of the 1100 characters typed, those beyond the limit are refused.
        EXPECT_EQ(driver.Text(IDC_TRANSLATE_ENGLISH_EDIT).GetLength(), kTranslateTextLimit);
        EXPECT_TRUE(dialog.IsChanged());
        driver.SetText(IDC_TRANSLATE_ENGLISH_EDIT, "Net income");
        driver.Click(IDC_TRANSLATE_SAVE);
    });
    EXPECT_TRUE(changed);
    // Saving hands over the Swedish text, then the English one, and notifies the owner last. The
    // Swedish text is included although it was not touched.
    EXPECT_EQ(item.calls, (std::vector<std::string>{"sv:Årets resultat", "en:Net income", "notify"}));
}

TEST_F(TranslateDlgTest, TheFormatButtonsActOnTheLastFocusedRichEdit)
{
    // In this markup "@f" starts bold and "@n" goes back to normal.
    CRecordingItem item("@fNot 1@n Redovisningsprinciper", "Accounting principles", TRANSLATE_MARKUP);
    const bool changed = Run(item, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        EXPECT_TRUE(Visible(driver, IDC_TRANSLATE_SWEDISH_RICH));
        EXPECT_TRUE(Visible(driver, IDC_TRANSLATE_ENGLISH_RICH));
        EXPECT_FALSE(Visible(driver, IDC_TRANSLATE_SWEDISH_EDIT));
        EXPECT_FALSE(Visible(driver, IDC_TRANSLATE_ENGLISH_EDIT));
        for (int id : {IDC_TRANSLATE_BOLD, IDC_TRANSLATE_ITALIC, IDC_TRANSLATE_UNDERLINE})
        {
            EXPECT_TRUE(Visible(driver, id)) << id;
            // Each button finds the picture its caption names.
            HBITMAP picture = LoadBitmap(nullptr, ParseButtonCaptionText(driver.Text(id)).bitmapList);
            EXPECT_NE(picture, nullptr) << id;
            if (picture)
                GdiRelease(picture);
        }
        // The markup comes back unchanged from the rich edit, so loading and reading are each
        // other's inverse for this text.
        EXPECT_EQ(dialog.SwedishRich().GetMarkupText(), "@fNot 1@n Redovisningsprinciper");

        // Without a focused rich edit a button only marks the dialog changed.
        driver.Click(IDC_TRANSLATE_BOLD);
        EXPECT_EQ(dialog.EnglishRich().GetMarkupText(), "Accounting principles");

        // The focus notice the rich edit sends when it gets the focus (no window manager
        // under the virtual display moves the focus itself).
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRANSLATE_ENGLISH_RICH, EN_SETFOCUS),
                           reinterpret_cast<LPARAM>(dialog.EnglishRich().m_hWnd));
        // The buttons act on the text remembered here, so clicking one does not lose the target.
        EXPECT_EQ(dialog.GetLastFocusedTextId(), IDC_TRANSLATE_ENGLISH_RICH);
        // "Accounting" takes positions 0 to 10 and "principles" 11 to 21, with the blank between
        // them left out of both selections.
        dialog.EnglishRich().SetSel(0, 10);
        driver.Click(IDC_TRANSLATE_BOLD);
        dialog.EnglishRich().SetSel(11, 21);
        driver.Click(IDC_TRANSLATE_ITALIC);
        // The selection is still "principles", so underline is added to italic.
        driver.Click(IDC_TRANSLATE_UNDERLINE);
        // "@n" ends the bold before the blank. Italic and underline run to the end of the text and
        // get no closing code.
        EXPECT_EQ(dialog.EnglishRich().GetMarkupText(), "@fAccounting@n @k@Uprinciples");
        EXPECT_TRUE(driver.SaveScreenshot(Shot("translate-rich.png")));
        EXPECT_TRUE(driver.SaveScreenshot(Shot("translate.png")));
        driver.Click(IDC_TRANSLATE_SAVE);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(item.calls, (std::vector<std::string>{"sv:@fNot 1@n Redovisningsprinciper",
                                                    "en:@fAccounting@n @k@Uprinciples", "notify"}));
}

TEST_F(TranslateDlgTest, AReadOnlySwedishTextTakesNoTypingWhileTheEnglishDoes)
{
    CRecordingItem item("Styrelsen", "Board", TRANSLATE_MARKUP, true);
    const bool changed = Run(item, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        // "Styrelsen" has nine characters, so the caret is at the end, where typing would normally
        // append.
        dialog.SwedishRich().SetSel(9, 9);
        driver.Type(IDC_TRANSLATE_SWEDISH_RICH, "x");
        EXPECT_EQ(dialog.SwedishRich().GetMarkupText(), "Styrelsen");
        dialog.EnglishRich().SetSel(5, 5);
        driver.Type(IDC_TRANSLATE_ENGLISH_RICH, " of directors");
        EXPECT_EQ(dialog.EnglishRich().GetMarkupText(), "Board of directors");
        driver.Click(IDC_TRANSLATE_SAVE);
    });
    EXPECT_TRUE(changed);
    // The read-only text is handed back as well, unchanged.
    EXPECT_EQ(item.calls, (std::vector<std::string>{"sv:Styrelsen", "en:Board of directors", "notify"}));
}

TEST_F(TranslateDlgTest, SavingWithoutAChangeHandsBackBothTextsButAnswersFalse)
{
    CRecordingItem item("Noter", "Notes", TRANSLATE_PLAIN);
    // The answer tells whether something was changed, not whether the texts were saved.
    EXPECT_FALSE(Run(item, [](CTranslateDlg&, CDialogDriver& driver) { driver.Click(IDC_TRANSLATE_SAVE); }));
    EXPECT_EQ(item.calls, (std::vector<std::string>{"sv:Noter", "en:Notes", "notify"}));

    // "Avbryt" leaves the item alone.
    CRecordingItem cancelled("Noter", "Notes", TRANSLATE_PLAIN);
    // The dialog counts as changed when it is cancelled, yet it answers false and the item gets no
    // call at all, not even the notice.
    EXPECT_FALSE(Run(cancelled, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        driver.SetText(IDC_TRANSLATE_ENGLISH_EDIT, "");
        driver.Type(IDC_TRANSLATE_ENGLISH_EDIT, "N");
        EXPECT_TRUE(dialog.IsChanged());
        driver.Click(IDCANCEL);
    }));
    EXPECT_TRUE(cancelled.calls.empty());
}

TEST_F(TranslateDlgTest, DecliningToUnlockTheReportRefusesTheKeystroke)
{
    CScriptedMessageBoxes boxes;
    // The answer is queued before the dialog runs, because the question comes up in the middle of
    // the keystroke.
    boxes.QueueButton(2); // "&Nej"
    // Set after SetUp has cleared it, so the first keystroke meets a locked report.
    GetBokfData().m_ReportLocked.SetValue(1);
    CRecordingItem item("Resultatdisposition", "Appropriation", TRANSLATE_PLAIN);
    EXPECT_FALSE(Run(item, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        driver.Type(IDC_TRANSLATE_ENGLISH_EDIT, "x");
        EXPECT_EQ(driver.Text(IDC_TRANSLATE_ENGLISH_EDIT), "Appropriation");
        EXPECT_FALSE(dialog.IsChanged());
        driver.Click(IDCANCEL);
    }));
    // The one keystroke asked exactly once.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Declining leaves the report locked.
    EXPECT_NE(GetBokfData().m_ReportLocked.GetValue(), 0);
}

TEST_F(TranslateDlgTest, TheTextHalvesShareTheHeightAndTheWindowHasAMinimumSize)
{
    CRecordingItem item("Sv", "En", TRANSLATE_MARKUP);
    Run(item, [](CTranslateDlg& dialog, CDialogDriver& driver) {
        // Two heights show that the halves follow the window and are not fixed.
        for (int height : {700, 900})
        {
            dialog.SetWindowPos(nullptr, 0, 0, 600, height, SWP_NOMOVE | SWP_NOZORDER);
            PumpGuiEvents();
            CRect area = RectOf(driver.Item(IDC_TRANSLATE_TEXT_AREA));
            // A strip of 25 pixels between the halves is taken off before the division. An area
            // 525 high gives 250 for each half and puts the English text at 275; with 526 the odd
            // pixel is left over.
            const int half = (area.Height() - 25) / 2;
            CRect swedish = RectOf(driver.Item(IDC_TRANSLATE_SWEDISH_RICH));
            CRect englishRect = RectOf(driver.Item(IDC_TRANSLATE_ENGLISH_RICH));
            EXPECT_EQ(swedish.Height(), half) << height;
            EXPECT_EQ(englishRect.Height(), half) << height;
            EXPECT_EQ(englishRect.top - area.top, half + 25) << height;
            EXPECT_EQ(swedish.Width(), area.Width()) << height;
        }
        // Starts zeroed, so the sizes checked below can only come from the dialog's own handler.
        MINMAXINFO info{};
        dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, kTranslateMinWidth);
        EXPECT_EQ(info.ptMinTrackSize.y, kTranslateMinHeight);
        // Smaller than the minimum in both directions, so the window has to stop at the minimum
        // size.
        dialog.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
        PumpGuiEvents();
        CRect window = RectOf(&dialog);
        EXPECT_GE(window.Width(), kTranslateMinWidth);
        EXPECT_GE(window.Height(), kTranslateMinHeight);
        // The script has to end the dialog, or Run would not return.
        driver.Click(IDCANCEL);
    });
}

// The converter as the translatable item of an editor's rich edit.
TEST_F(TranslateDlgTest, TheConverterServesTheTextOfARichEdit)
{
    // Stands in for the editor and lets the test switch the permission to edit.
    class COwner : public CTranslateEditOwner
    {
    public:
        bool CanEditTexts() override { return allowed; }
        bool allowed = false;
    };
    CDialog host;
    // A plain dialog made from the translate template, used here just as the parent window of the
    // rich edit.
    ASSERT_TRUE(host.Create(IDD_TRANSLATE, nullptr));
    CPRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE, CRect(5, 5, 300, 100), &host, 4711));
    COwner owner;
    CTranslateRichEditTxtConverter converter(&rich, &owner);
    EXPECT_TRUE(converter.SetSwedishText("@fAktiekapital@n 50 000 kr"));
    EXPECT_TRUE(converter.SetEnglishText("@fShare capital@n SEK 50,000"));
    CString swedish, englishText;
    int kind = 0;
    // Both texts come back with their markup, and the kind is the one that makes the translation
    // dialog use its rich edits.
    converter.GetTexts(swedish, englishText, kind);
    EXPECT_EQ(swedish, "@fAktiekapital@n 50 000 kr");
    EXPECT_EQ(englishText, "@fShare capital@n SEK 50,000");
    EXPECT_EQ(kind, TRANSLATE_MARKUP);
    EXPECT_TRUE(converter.IsAnnualReportText());
    EXPECT_FALSE(converter.IsSwedishReadOnly());
    // The permission is asked of the owner at each call, so the change two lines down takes effect
    // without a new converter.
    EXPECT_FALSE(converter.CanEdit());
    owner.allowed = true;
    EXPECT_TRUE(converter.CanEdit());
    // Without an owner there is nobody to refuse, and editing is allowed.
    EXPECT_TRUE(CTranslateRichEditTxtConverter(&rich).CanEdit());
    // Without a window there is no Swedish text to take.
    CTranslateRichEditTxtConverter unbound;
    EXPECT_FALSE(unbound.SetSwedishText("x"));
    // The child window goes before its parent, and the messages left over are handled before the
    // test ends.
    rich.DestroyWindow();
    host.DestroyWindow();
    PumpGuiEvents();
}

} // namespace
