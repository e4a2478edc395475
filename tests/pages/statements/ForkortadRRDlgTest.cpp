// The abridged income statement's settings dialog over a small income-statement template with
// placed accounts: the rows the interval replaces, the two texts with OK and Cancel, the fixed
// wording of K2, the translation of one text, the print properties and its registration as the
// template editor's settings function.

#include "StatementUiTestSupport.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "pages/report/TranslateDlg.h"
#include "statements/StatementGroups.h"
#include "pages/statements/BrRrMallDlg.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "pages/statements/ForkortadRRDlg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Gives each test the same small template, and a closing whose first standard heading supplies the
// gross row that the dialog edits. The tests compare both places, since OK has to update the row
// and the heading together.
class ForkortadRRDlgTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        CKontoHanterare& chart = GetKontoHanterare();
        chart.Clear();
        // Three of the accounts lie in 3000-3999 and one outside it, so a change of interval gives
        // a visibly different list.
        for (int number : {3010, 3041, 3990, 4010}) {
            CKonto* account = chart.GetOrCreateAccount(number);
            account->m_Name = "Konto";
            account->m_BaseAccount = number;
        }
        // The template is a flat list in which order and level make the tree: an account belongs
        // to the heading above it. 3990 comes before the first second-level heading and so has
        // none.
        CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
        income.DeleteAll();
        Row(0, "RESULTAT", BRRR_TOP_HEADING);
        Row(1, "3990 Övrigt", BRRR_ACCOUNT);  // before any heading
        Row(1, "Nettoomsättning", BRRR_HEADING)->m_Intervals = "3000..3799";
        Row(2, "3010 Försäljning", BRRR_ACCOUNT);
        Row(2, "3041 Tjänster", BRRR_ACCOUNT);
        Row(1, "Råvaror", BRRR_HEADING)->m_Intervals = "4000..4099";
        Row(2, "4010 Inköp", BRRR_ACCOUNT);
        Row(0, "", BRRR_END);

        // One caption holds two texts with a tab between them, profit first and loss second, in
        // Swedish and English alike.
        CStandardHeading& gross = GetBokfData().m_StandardHeadings[0];
        gross.caption = "Bruttovinst\tBruttoförlust";
        gross.englishCaption = "Gross profit\tGross loss";
        gross.accountRanges = "3000-3999";
        // Must follow the heading's texts and interval, because the gross row is built from them.
        // The modified flag is cleared last, so that a test sees only what the dialog itself
        // changed.
        RebuildStandardRows();
        GetBokfData().SetModified(false);
        // The function reads the member when it is called, so a test can change the setting after
        // SetUp. It holds a pointer to the fixture, which is why TearDown has to reset the
        // context.
        GetTranslateDialogContext().englishReportSetting = [this] { return english; };
    }
    void TearDown() override
    {
        // These hooks are global and outlast the test. The print-properties function refers to
        // local variables of its test, so leaving it set would let a later call reach variables
        // that no longer exist.
        ResetTranslateDialogContext();
        SetRowPrintPropertiesFunction(nullptr);
        SetAbridgedIncomeSettingsFunction(nullptr);
        GetKontoHanterare().Clear();
        StatementUiTest::TearDown();
    }
    // Appends a row at the end of the template and returns it so that the caller can set its
    // interval. The list owns the row, so the pointer holds only until the list is emptied. The
    // last constructor argument follows the position: 10 for the first row, 11 for the second.
    static CBrRrMallNodeInfo* Row(int level, const char* name, int kind)
    {
        CBrRrTreeNodePtrList& list = GetIncomeStatementTemplate();
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind,
                                                       static_cast<uint32_t>(list.GetCount() + 10));
        // Taken before the move, which leaves the unique_ptr empty.
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    // Runs the dialog; the script drives it, then it ends with the result given.
    int Run(const std::function<void(CForkortadRRDlg&, CDialogDriver&)>& script, int result = IDCANCEL)
    {
        CForkortadRRDlg dialog;
        QueueModalScript([&](CDialog& d) {
            // Lets waiting window messages be handled before the script looks at the controls.
            PumpGuiEvents();
            CDialogDriver driver(d);
            script(dialog, driver);
            // The script may have closed the dialog already, hence the test of the window handle.
            // IDOK goes through the real button so that the dialog's own storing runs; another
            // result ends the dialog directly, past its button handlers.
            if (d.GetSafeHwnd() && result == IDOK)
                driver.Click(IDC_FRR_OK);
            else if (d.GetSafeHwnd())
                d.EndDialog(result);
        });
        return static_cast<int>(dialog.DoModal());
    }
    // Copies the list rows to plain strings, which can still be compared after the dialog's window
    // is destroyed.
    static Lines ListLines(CForkortadRRDlg& dialog)
    {
        Lines lines;
        for (int i = 0; i < dialog.m_rows.GetCount(); ++i) {
            CString text;
            dialog.m_rows.GetText(i, text);
            lines.push_back(text.GetString());
        }
        return lines;
    }

    // What the translation context answers as the English report setting. A new fixture is made
    // for each test, so it starts at 1 each time.
    int english = 1;
};

// Goes through three intervals in one dialog run. 3000-3999 takes in 3010, 3041 and 3990,
// 4000-4999 only 4010, and 5000-5999 no account.
TEST_F(ForkortadRRDlgTest, TheListShowsTheReplacedHeadingsAndWithTheBoxTheirAccounts)
{
    Lines opening, headingsOnly, otherInterval, nothing;
    CString interval, profit, loss, caption;
    // The values are copied out in the script because the controls are gone when Run returns.
    Run([&](CForkortadRRDlg& dialog, CDialogDriver& driver) {
        dialog.GetWindowText(caption);
        interval = driver.Text(IDC_FRR_INTERVALS);
        profit = driver.Text(IDC_FRR_PROFIT);
        loss = driver.Text(IDC_FRR_LOSS);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_FRR_SHOW_ACCOUNTS));
        opening = ListLines(dialog);
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/forkortadrr.png").GetString()));
        // The box stays cleared from here on, so the later intervals list headings without
        // accounts.
        driver.Click(IDC_FRR_SHOW_ACCOUNTS);
        headingsOnly = ListLines(dialog);
        // Changing the text is enough to rebuild the list; neither OK nor another click is needed.
        driver.SetText(IDC_FRR_INTERVALS, "4000-4999");
        otherInterval = ListLines(dialog);
        driver.SetText(IDC_FRR_INTERVALS, "5000-5999");
        nothing = ListLines(dialog);
    });
    EXPECT_EQ(caption, "Inställningar förkortad resultaträkning");
    EXPECT_EQ(interval, "3000-3999");
    EXPECT_EQ(profit, "Bruttovinst");
    EXPECT_EQ(loss, "Bruttoförlust");
    // The account before any heading adds only itself; the heading comes once for its run.
    EXPECT_EQ(opening, (Lines{"  3990 Övrigt", "Nettoomsättning (3000..3799)", "  3010 Försäljning", "  3041 Tjänster"}));
    EXPECT_EQ(headingsOnly, (Lines{"Nettoomsättning (3000..3799)"}));
    EXPECT_EQ(otherInterval, (Lines{"Råvaror (4000..4099)"}));
    EXPECT_TRUE(nothing.empty());
    // Cancel leaves the interval as it was.
    EXPECT_EQ(GetGrossRow().m_Intervals, "3000-3999");
    EXPECT_FALSE(GetBokfData().IsModified());
}

TEST_F(ForkortadRRDlgTest, OkStoresTheIntervalAndTheTextsWithTabsAsBlanks)
{
    // A tab typed into one of the texts would be taken for the separator between profit and loss.
    // It becomes a blank, so "Brutto\tvinst" is stored as "Brutto vinst" and the one tab left
    // divides the two texts.
    const int result = Run(
        [](CForkortadRRDlg&, CDialogDriver& driver) {
            driver.SetText(IDC_FRR_INTERVALS, "3000-3799");
            driver.SetText(IDC_FRR_PROFIT, "Brutto\tvinst");
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(GetGrossRow().m_Intervals, "3000-3799");
    EXPECT_EQ(GetGrossRow().m_text, "Brutto vinst\tBruttoförlust");
    // The closing keeps the Swedish texts and the interval.
    EXPECT_EQ(GetBokfData().m_StandardHeadings[0].caption, "Brutto vinst\tBruttoförlust");
    EXPECT_EQ(GetBokfData().m_StandardHeadings[0].accountRanges, "3000-3799");
    EXPECT_TRUE(GetBokfData().IsModified());
}

TEST_F(ForkortadRRDlgTest, UnderK2TheTextsAreTheFixedWordingAndTheStoredOnesStay)
{
    // The first case has the fixed wording and locked texts, the second the stored wording and
    // open ones. Only the framework differs between them.
    const struct
    {
        int framework;
        int period;
        bool editable;
        const char* shown;
    } cases[] = {
        {FRAMEWORK_K2, PERIODTYPE_ANNUAL, false, "Bruttoresultat"},
        {3, PERIODTYPE_ANNUAL, true, "Bruttovinst"},
    };
    // The rounds share the same gross row, and both end with OK. If OK under K2 stored the fixed
    // wording, the second round would show "Bruttoresultat" instead of "Bruttovinst".
    for (const auto& c : cases) {
        GetBokfData().m_Framework = c.framework;
        GetBokfData().SetPeriodType(c.period);
        CString shown;
        bool editable = true;
        Run(
            [&](CForkortadRRDlg& dialog, CDialogDriver& driver) {
                shown = driver.Text(IDC_FRR_PROFIT);
                editable = dialog.GetDlgItem(IDC_FRR_PROFIT)->IsWindowEnabled() &&
                           dialog.GetDlgItem(IDC_FRR_LOSS)->IsWindowEnabled();
                // Only the two texts are locked under K2; the interval can be edited in both
                // cases.
                EXPECT_TRUE(dialog.GetDlgItem(IDC_FRR_INTERVALS)->IsWindowEnabled());
            },
            IDOK);
        EXPECT_EQ(shown, c.shown) << c.framework;
        EXPECT_EQ(editable, c.editable) << c.framework;
        EXPECT_EQ(GetGrossRow().m_text, "Bruttovinst\tBruttoförlust") << c.framework;
        // The fixed wording is chosen when the text is asked for, so the row can keep its own text
        // and show it again under another framework.
        EXPECT_EQ(GetGrossRowText(GetGrossRow(), true, false), c.shown) << c.framework;
    }
}

TEST_F(ForkortadRRDlgTest, ATranslationRewritesItsPartAndStaysAfterCancel)
{
    // The setting decides whether the translate buttons are shown and enabled. The closing's
    // switch must be on too before a click opens the translation: in the third case the button is
    // there but nothing opens.
    const struct
    {
        int setting;
        int closingSwitch;
        bool shown;
        bool translates;
    } cases[] = {{1, 1, true, true}, {0, 1, false, false}, {1, 0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + "/" + std::to_string(c.closingSwitch));
        english = c.setting;
        GetBokfData().SetEnglishSwitch(c.closingSwitch);
        // The first round rewrites the caption, so it is put back and the row rebuilt before each
        // round.
        GetBokfData().m_StandardHeadings[0].caption = "Bruttovinst\tBruttoförlust";
        RebuildStandardRows();
        bool visible = false, enabled = false, opened = false;
        CString swedishShown, englishShown;
        Run([&](CForkortadRRDlg& dialog, CDialogDriver& driver) {
            visible = dialog.GetDlgItem(IDC_FRR_TRANSLATE_LOSS)->IsWindowVisible() != 0;
            enabled = dialog.GetDlgItem(IDC_FRR_TRANSLATE_PROFIT)->IsWindowEnabled() != 0;
            // An edit that is not confirmed. The row must still have 3000-3999 afterwards, which
            // shows that saving a translation does not store the dialog's other fields along with
            // it.
            driver.SetText(IDC_FRR_INTERVALS, "3000-3099");
            // The script is queued before the command, since SendMessage returns only when the
            // nested dialog has closed. It is queued only where a translation is expected, as an
            // unused script would be left for the next modal dialog.
            if (c.translates)
                QueueModalScript([&](CDialog& d) {
                    opened = true;
                    CDialogDriver translate(d);
                    PumpGuiEvents();
                    swedishShown = translate.Text(IDC_TRANSLATE_SWEDISH_EDIT);
                    englishShown = translate.Text(IDC_TRANSLATE_ENGLISH_EDIT);
                    // Each field is emptied first so that the typed text replaces the old one.
                    translate.SetText(IDC_TRANSLATE_SWEDISH_EDIT, "");
                    translate.Type(IDC_TRANSLATE_SWEDISH_EDIT, "Bruttoförlust, netto");
                    translate.SetText(IDC_TRANSLATE_ENGLISH_EDIT, "");
                    translate.Type(IDC_TRANSLATE_ENGLISH_EDIT, "Gross deficit");
                    translate.Click(IDC_TRANSLATE_SAVE);
                });
            // Sent as a command, so that a hidden button is tried too.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FRR_TRANSLATE_LOSS, BN_CLICKED), 0);
        });
        EXPECT_EQ(visible, c.shown);
        EXPECT_EQ(enabled, c.shown);
        EXPECT_EQ(opened, c.translates);
        EXPECT_EQ(GetGrossRow().m_Intervals, "3000-3999");
        if (c.translates) {
            EXPECT_EQ(swedishShown, "Bruttoförlust");
            EXPECT_EQ(englishShown, "Gross loss");
            // Only the part after the tab changes, since the loss button was used; the profit part
            // stays in both languages.
            EXPECT_EQ(GetGrossRow().m_text, "Bruttovinst\tBruttoförlust, netto");
            EXPECT_EQ(GetGrossRow().m_EnglishName, "Gross profit\tGross deficit");
            // The closing's caption follows at once, although the settings dialog itself is
            // cancelled afterwards.
            EXPECT_EQ(GetBokfData().m_StandardHeadings[0].caption, "Bruttovinst\tBruttoförlust, netto");
        } else {
            EXPECT_EQ(GetGrossRow().m_text, "Bruttovinst\tBruttoförlust");
            EXPECT_EQ(GetGrossRow().m_EnglishName, "Gross profit\tGross loss");
        }
    }
}

TEST_F(ForkortadRRDlgTest, PrintPropertiesOfTheGrossRowAndTheRegisteredSettingsFunction)
{
    // The address is kept to show that the dialog hands over the stored gross row and not a copy.
    // The -1 below tells a function that was never called from one called with false.
    const CBrRrMallNodeInfo* edited = nullptr;
    int balanceSheet = -1;
    SetRowPrintPropertiesFunction([&](CBrRrMallNodeInfo& row, bool balance, CWnd*) {
        edited = &row;
        balanceSheet = balance ? 1 : 0;
        return true;
    });
    Run([](CForkortadRRDlg&, CDialogDriver& driver) { driver.Click(IDC_FRR_PRINT_PROPERTIES); });
    EXPECT_EQ(edited, &GetGrossRow());
    EXPECT_EQ(balanceSheet, 0);

    // The template editor's button 2739 reaches this dialog once it is registered.
    EXPECT_FALSE(GetAbridgedIncomeSettingsFunction());
    // Registration is an explicit step: the function is empty before this call and set after it.
    RegisterAbridgedIncomeSettingsDialog();
    // Stops the test here if nothing was registered, because the function is called below.
    ASSERT_TRUE(GetAbridgedIncomeSettingsFunction());
    CString caption;
    // Queued ahead of the call, which blocks until the dialog ends. The script has to end it
    // itself, as Run is not used here.
    QueueModalScript([&](CDialog& d) {
        d.GetWindowText(caption);
        d.EndDialog(IDCANCEL);
    });
    GetAbridgedIncomeSettingsFunction()(nullptr);
    EXPECT_EQ(caption, "Inställningar förkortad resultaträkning");
}

} // namespace
