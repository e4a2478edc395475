// The dialog of the income statement by function, run inside the modal container over a chart
// in memory: what its grid answers, the totals and remainders, editing names and adjustments,
// the locked closing, Cancel, the modified mark and the English preview.

#include "StatementUiTestSupport.h"

#include "app/ModalContainerDlg.h"
#include "app/StartupRegistry.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "platform/gdi/TestDC.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintHandler.h"
#include "statements/RRFunk.h"
#include "pages/statements/RRFunkDlg.h"
#include "pages/report/TranslateDlg.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the texts of every page of the previews it is given.
class CRecordingOutputs : public CPrintOutputs
{
public:
    // Takes ownership of the job, as each method here does: the unique_ptr deletes it on return,
    // so the caller must not touch it afterwards. Each page's metafile is played into a test
    // device context, and the strings of its TextOut calls are what the tests search.
    void ShowModalPreview(CPrintDocument* job) override
    {
        // Read while the job is being shown, because the reversed sign is gone again once the
        // preview command has returned.
        reversedWhileShown = IsResultSignReversed();
        std::unique_ptr<CPrintDocument> owned(job);
        for (const CMetaPage& page : job->Storage().m_pages) {
            RECT frame{};
            GetEnhMetaFileFrame(page.m_hMeta, &frame);
            // A metafile frame is measured in hundredths of a millimetre, 2540 to the inch; this
            // turns it into 1440 units per inch. A page 21000 wide becomes 21000 * 1440 / 2540,
            // rounded to 11906. Right and bottom serve as width and height, so the frame is taken
            // to start at 0,0.
            const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
            CDC dc(std::make_unique<CTestDeviceContext>(w, h));
            // Points into the context that dc was given, so it may be used only while dc lives,
            // within this turn of the loop.
            auto* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
            RECT target{0, 0, w, h};
            PlayEnhMetaFile(&dc, page.m_hMeta, &target);
            for (const CTestDCCall& c : device->CallsOf("TextOut"))
                if (!c.text.IsEmpty())
                    texts.push_back(std::string(c.text.GetString()));
        }
        ++previews;
    }
    // Recorded in the same way as a modal preview, so a test need not know which of the two the
    // dialog asks for.
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    // Records nothing and answers false, but still has to delete the job it was handed.
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    // Matches the whole string of a single TextOut call, not a part of it. "500 000,00" is
    // therefore not found in "-500 000,00", which is what lets a test check the sign.
    bool Has(const char* text) const
    {
        for (const std::string& t : texts)
            if (t == text)
                return true;
        return false;
    }
    // Grows over all pages and previews until a test clears it; the preview count is kept apart
    // from it.
    std::vector<std::string> texts;
    int previews = 0;
    bool reversedWhileShown = false;
};

// Rows of the statement.
constexpr int kNetSales = 0;
constexpr int kCostOfSales = 1;
constexpr int kGrossProfit = 2;
constexpr int kEmptyRow = 3;
// Grid rows and figures are numbered differently. Rows 0 to 2 have the figures 0 to 2, but the
// empty row 3 has none, so row 5 is Figures()[4].
constexpr int kAdministration = 5;
constexpr int kFinancialHeading = 12;

// Runs the dialog against the global closing and chart of accounts. SetUp fills both with known
// figures, and Run opens the page, hands it to a script and closes it again.
class RRFunkDlgTest : public StatementUiTest
{
protected:
    void SetUp() override
    {
        StatementUiTest::SetUp();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        // Puts the names and adjustments back to the built-in table, so that nothing typed in one
        // test is seen by the next.
        ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
        GetBokfData().m_PrevYearStart = CPDate(2011, 1, 1);
        GetBokfData().m_PrevYearEnd = CPDate(2011, 12, 31);
        GetBokfData().m_FiscalYearStart = CPDate(2012, 1, 1);
        GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
        CKontoHanterare& chart = GetKontoHanterare();
        // The chart is global, and accounts left in it would be counted in the totals.
        chart.Clear();
        // Net sales, and personnel costs and depreciation of 100 000 this year, 80 000 before.
        Ledger(3010, -500000, -400000);
        // Two accounts share the amount to distribute, so the expected totals come out only if
        // both are summed: 70 000 + 30 000, and 50 000 + 30 000 the year before.
        Ledger(7010, 70000, 50000);
        Ledger(7832, 30000, 30000);
        // Comes after the last Ledger call, since that writes the balances straight into the
        // account's fields.
        chart.InvalidateTotals();
        // Last of the changes to the closing, so that a modified mark found later comes from the
        // test itself.
        GetBokfData().SetModified(false);
        m_previousOutputs = SetPrintOutputs(&m_outputs);
    }
    void TearDown() override
    {
        // m_outputs dies with the fixture, so the earlier outputs must be back in place before
        // that, or later prints would use a dangling pointer.
        SetPrintOutputs(m_previousOutputs);
        GetKontoHanterare().Clear();
        ResetNumberSettings();
        StatementUiTest::TearDown();
    }
    // Balances are in ledger sign: income negative, costs positive. A second call with the same
    // number overwrites the account's balances and does not add to them.
    static void Ledger(int number, double current, double previous)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BaseAccount = number;
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
    }
    // A reference into the closing itself, so tests can read what the dialog stored after the
    // dialog is gone.
    static CRRFunkFigures& Figures() { return GetBokfData().m_RRFunk; }

    // Runs the dialog in the container; the script drives it, then the container ends with the
    // result given.
    int Run(const std::function<void(CRRFunkDlg&, CDialog&)>& script, int result = IDCANCEL)
    {
        // Declared before the container, which holds a pointer to it, so the page is destroyed
        // last.
        CRRFunkDlg page;
        CModalContainerDlg container(&page);
        // Queued before DoModal, which does not return until the dialog has ended. The captured
        // references stay valid because the script runs inside that call.
        QueueModalScript([&](CDialog& d) {
            // Lets pending window events run first, so the script meets a page that is up and
            // filled in.
            PumpGuiEvents();
            script(page, d);
            // A script may have closed the container itself; it is ended here only if its window
            // still exists.
            if (d.GetSafeHwnd())
                d.EndDialog(result);
        });
        return static_cast<int>(container.DoModal());
    }
    static CString Text(CWnd& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    CRecordingOutputs m_outputs;
    CPrintOutputs* m_previousOutputs = nullptr;
};

TEST_F(RRFunkDlgTest, TheGridAnswersItsQueries)
{
    // Made without a dialog: these queries are answered from the closing and the chart alone.
    CRRFunkGridData data(nullptr);
    EXPECT_EQ(data.GetRowCount(), 25);
    EXPECT_EQ(data.GetColCount(), 5);
    EXPECT_TRUE(data.ShowColumnHeaders());
    EXPECT_TRUE(data.HorizontalScrollBarOff());
    EXPECT_EQ(data.GetFitMode(), 2);
    CString text;
    const struct
    {
        int col;
        const char* heading;
        // Share of the grid's width; the five columns take 39 + 4 * 15 = 99 percent.
        int percent;
        int type;
    } columns[] = {{0, "Belopp i kr", 39, 1}, {1, "Saldo", 15, 10}, {2, "", 15, 10}, {3, "Föreg. år", 15, 10},
                   {4, "", 15, 10}};
    for (const auto& c : columns) {
        EXPECT_EQ(data.GetColumnHeading(text, c.col), c.heading) << c.col;
        EXPECT_EQ(data.GetColumnPercent(c.col), c.percent) << c.col;
        EXPECT_EQ(data.GetCellType(0, c.col), c.type) << c.col;
    }
    // The names in Swedish; the balances in ledger sign, grouped with two decimals.
    EXPECT_EQ(data.GetCellText(text, kNetSales, 0), "Nettoomsättning");
    // The spaces and the comma come from the separators chosen in SetUp.
    EXPECT_EQ(data.GetCellText(text, kNetSales, 1), "-500 000,00");
    EXPECT_EQ(data.GetCellText(text, kNetSales, 3), "-400 000,00");
    EXPECT_TRUE(data.IsCellBold(kGrossProfit, 0));
    EXPECT_FALSE(data.IsCellBold(kNetSales, 0));
}

TEST_F(RRFunkDlgTest, ReadOnlyCellsOfTheRowsAndOfALockedClosing)
{
    // On ordinary rows the name (column 0) and the adjustments (columns 2 and 4) can be edited,
    // while the balances (columns 1 and 3) cannot. A heading or an empty row does not let even its
    // name be changed.
    CRRFunkGridData data(nullptr);
    const struct
    {
        int row;
        int col;
        bool readOnly;
    } cells[] = {
        {kFinancialHeading, 0, true}, {kEmptyRow, 0, true},   {kNetSales, 0, false},     {kGrossProfit, 0, false},
        {kNetSales, 1, true},         {kNetSales, 3, true},   {kGrossProfit, 1, true},   {kGrossProfit, 3, true},
        {kCostOfSales, 2, false},     {kCostOfSales, 4, false}, {kAdministration, 2, false},
        {25, 0, false},  // past the end
    };
    for (const auto& c : cells)
        EXPECT_EQ(data.IsReadOnly(c.row, c.col), c.readOnly) << c.row << "/" << c.col;
    // Every cell of a locked closing.
    GetBokfData().m_ClosingLocked.SetValue(1);
    for (int row = 0; row < data.GetRowCount(); ++row)
        for (int col = 0; col < data.GetColCount(); ++col)
            EXPECT_TRUE(data.IsReadOnly(row, col)) << row << "/" << col;
    // Storing refuses by itself when the closing is locked, so the protection does not rest on the
    // grid asking IsReadOnly first.
    EXPECT_FALSE(data.StoreCellText(kCostOfSales, 2, "1000"));
    // An adjustment never entered may be either empty or zero; both count as untouched.
    EXPECT_TRUE(Figures()[1].current.IsEmpty() || Figures()[1].current == CNum2());
    // The lock belongs to the global closing, not to this test, so it is lifted here.
    GetBokfData().m_ClosingLocked.SetValue(0);
}

// The remainder is the total less the adjustments: 100 000 - 60 000 - 40 000 = 0 this year, and 80
// 000 - 80 000 = 0 the year before. Each stored cell must update it at once, without the grid
// losing focus or the dialog closing.
TEST_F(RRFunkDlgTest, DistributedAdjustmentsLeaveNothingAndCancelKeepsThem)
{
    CString totals[2], before[2], after[2], previousAfter;
    const int result = Run([&](CRRFunkDlg& page, CDialog& container) {
        // The texts are copied out inside the script, because the controls no longer exist once
        // Run returns.
        totals[0] = Text(page, IDC_RRFUNK_TOTAL);
        totals[1] = Text(page, IDC_RRFUNK_TOTAL_PREVIOUS);
        before[0] = Text(page, IDC_RRFUNK_REMAINDER);
        before[1] = Text(page, IDC_RRFUNK_REMAINDER_PREVIOUS);
        CRRFunkGridData& grid = page.GridData();
        EXPECT_TRUE(grid.StoreCellText(kCostOfSales, 2, "60000"));
        EXPECT_TRUE(grid.StoreCellText(kAdministration, 2, "40000"));
        EXPECT_TRUE(grid.StoreCellText(kAdministration, 4, "80000"));
        after[0] = Text(page, IDC_RRFUNK_REMAINDER);
        after[1] = Text(page, IDC_RRFUNK_REMAINDER_PREVIOUS);
        PumpGuiEvents();
        EXPECT_TRUE(CDialogDriver(container).SaveScreenshot(GetTestProgramFolder() + "/funkrr.png"));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(totals[0], "100 000,00");
    EXPECT_EQ(totals[1], "80 000,00");
    EXPECT_EQ(before[0], "100 000,00");
    EXPECT_EQ(before[1], "80 000,00");
    EXPECT_EQ(after[0], "0,00");
    EXPECT_EQ(after[1], "0,00");
    // What was typed is in the closing, Cancel or not, and the closing is marked modified.
    EXPECT_EQ(Figures()[1].current, CNum2(60000));
    EXPECT_EQ(Figures()[4].current, CNum2(40000));
    EXPECT_EQ(Figures()[4].previous, CNum2(80000));
    EXPECT_TRUE(GetBokfData().IsModified());
    CNum2 current, previous;
    // A fresh data object finds the same sums, so the adjustments live in the closing and not in
    // the dialog.
    CRRFunkData().SumAdjustments(current, previous);
    EXPECT_EQ(current, CNum2(100000));
}

TEST_F(RRFunkDlgTest, TheLowerRowsScrollIntoReach)
{
    // The last of the 25 rows, counted from 0.
    constexpr int kYearsResult = 24;
    ROWCOL topBefore = 0, topAfter = 0;
    CRect lastCell, client;
    bool moved = false;
    Run([&](CRRFunkDlg& page, CDialog& container) {
        CPGrid& grid = page.Grid();
        topBefore = grid.GetTopRow();
        grid.GetClientRect(&client);
        // The statement is longer than the grid window shows.
        const CRect before = grid.CalcRectFromRowCol(kYearsResult + 1, 1);
        // A row out of sight has either an empty rectangle or one that ends below the window's
        // lower edge; both are accepted.
        EXPECT_TRUE(before.IsRectEmpty() || before.bottom > client.bottom);
        moved = page.GridData().MoveCurrentCell(kYearsResult, 0);
        PumpGuiEvents();
        topAfter = grid.GetTopRow();
        // The grid window counts its headings as well, so the data cell 24, 0 is the grid's cell
        // 25, 1.
        lastCell = grid.CalcRectFromRowCol(kYearsResult + 1, 1);
        EXPECT_TRUE(CDialogDriver(container).SaveScreenshot(GetTestProgramFolder() + "/funkrr-lower-rows.png"));
    });
    EXPECT_TRUE(moved);
    EXPECT_GT(topAfter, topBefore);
    EXPECT_FALSE(lastCell.IsRectEmpty());
    EXPECT_LE(lastCell.bottom, client.bottom);
}

TEST_F(RRFunkDlgTest, ARemainderWithTheFocusIsSelectedAgainAfterAnEdit)
{
    SetEditSelectAllOnFocus(1, 1);
    int start = -1, end = -1;
    CString text;
    bool focused = false;
    Run([&](CRRFunkDlg& page, CDialog&) {
        page.m_remainderEdit.SetFocus();
        PumpGuiEvents();
        // Noted here and asserted after Run, because an ASSERT inside the script would leave only
        // the script and not the test.
        focused = CWnd::GetFocus() == &page.m_remainderEdit;
        // Storing the amount gives the remainder a new text, 100 000 - 25 000 = 75 000,00, while
        // it has the focus. The selection has to be made again for that new text.
        EXPECT_TRUE(page.GridData().StoreCellText(kCostOfSales, 2, "25000"));
        page.m_remainderEdit.GetSel(start, end);
        text = Text(page, IDC_RRFUNK_REMAINDER);
    });
    ASSERT_TRUE(focused) << "the edit did not take the focus";
    EXPECT_EQ(text, "75 000,00");
    EXPECT_EQ(start, 0);
    // The selection runs from 0 to the end of the new text, nine characters for "75 000,00".
    EXPECT_EQ(end, text.GetLength());
}

TEST_F(RRFunkDlgTest, ANameTypedReplacesTheTwoLanguageNameAndAnUnparsedAmountShowsAnError)
{
    CString shown, errorText, remainder;
    Run([&](CRRFunkDlg& page, CDialog&) {
        CRRFunkGridData& grid = page.GridData();
        EXPECT_TRUE(grid.StoreCellText(kGrossProfit, 0, "Bruttovinst"));
        grid.GetCellText(shown, kGrossProfit, 0);
        // An amount that cannot be read is still accepted as an edit: the call answers true, and
        // the figure keeps an error state in place of a number.
        EXPECT_TRUE(grid.StoreCellText(kCostOfSales, 2, "12x"));
        grid.GetCellText(errorText, kCostOfSales, 2);
        remainder = Text(page, IDC_RRFUNK_REMAINDER);
    });
    EXPECT_EQ(shown, "Bruttovinst");
    EXPECT_EQ(Figures()[2].text, "Bruttovinst");
    CString swedish, english;
    // A row's name holds both languages in one string, parted by "^^". A typed name has no such
    // mark, so all of it becomes the Swedish part and the English part is empty.
    EXPECT_TRUE(CRRFunkData().GetRowNameParts(kGrossProfit, swedish, english));
    EXPECT_EQ(english, "");
    // The adjustment holds the error state; the remainder leaves it out.
    EXPECT_TRUE(Figures()[1].current.IsError());
    EXPECT_NE(errorText, "12x");
    EXPECT_FALSE(errorText.IsEmpty());
    // Still the full total: 12 is not picked out of "12x" and subtracted.
    EXPECT_EQ(remainder, "100 000,00");
}

TEST_F(RRFunkDlgTest, NothingChangedLeavesTheClosingUnmodified)
{
    // Ends with OK, and the closing is still unmodified, since Run opens the container directly.
    // The mark that OK sets comes from RunFunctionStatementDialog, which the last test covers.
    Run([](CRRFunkDlg& page, CDialog&) { EXPECT_FALSE(page.GridChanged()); }, IDOK);
    EXPECT_FALSE(GetBokfData().IsModified());
}

TEST_F(RRFunkDlgTest, ThePreviewsPrintInTheirLanguageWithIncomePositive)
{
    const struct
    {
        int button;
        const char* title;
        const char* row;
        const char* absent;
    } cases[] = {
        {IDC_RRFUNK_PREVIEW, "Resultaträkning", "Nettoomsättning", "Net sales"},
        {IDC_RRFUNK_PREVIEW_ENGLISH, "Income Statement", "Net sales", "Nettoomsättning"},
    };
    for (const auto& c : cases) {
        // Without this the Swedish names of the first case would still be there and fail the
        // English case's check for absent text. The preview count is not reset, hence the two
        // expected at the end.
        m_outputs.texts.clear();
        // Sent as a button click would be. SendMessage returns when the command is done, and the
        // recording outputs do not wait for a user, so the texts are complete when Run returns.
        Run([&](CRRFunkDlg& page, CDialog&) { page.SendMessage(WM_COMMAND, c.button, 0); });
        EXPECT_TRUE(m_outputs.reversedWhileShown) << c.title;
        EXPECT_TRUE(m_outputs.Has(c.title)) << c.title;
        EXPECT_TRUE(m_outputs.Has(c.row)) << c.title;
        EXPECT_FALSE(m_outputs.Has(c.absent)) << c.title;
        // The ledger holds -500 000 for net sales; found without the minus, it shows that the sign
        // was turned for print.
        EXPECT_TRUE(m_outputs.Has("500 000,00")) << c.title;
        // The reversal must end with the command, or the grid would show its balances with the
        // wrong sign.
        EXPECT_FALSE(IsResultSignReversed());
    }
    EXPECT_EQ(m_outputs.previews, 2);
}

TEST_F(RRFunkDlgTest, TranslationOfTheCurrentRowOnlyWhileWritableUnlockedAndInEnglish)
{
    // Stands in for the program's own setting until ResetTranslateDialogContext at the end of the
    // test.
    GetTranslateDialogContext().englishReportSetting = [] { return 1; };
    const struct
    {
        int englishSwitch;
        int locked;
        bool opens;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const auto& c : cases) {
        // The first case renames the gross profit row, and the later ones expect its original
        // name.
        ResetRRFunkFiguresToTable(Figures());
        GetBokfData().m_ReportFlagD.SetValue(c.englishSwitch);
        GetBokfData().m_ClosingLocked.SetValue(c.locked);
        CString shownSwedish, shownEnglish;
        bool opened = false;
        Run([&](CRRFunkDlg& page, CDialog&) {
            // A locked closing's cells are all read-only: no cell becomes current there.
            EXPECT_EQ(page.GridData().MoveCurrentCell(kGrossProfit, 0), c.locked == 0);
            // Queued only where the dialog is expected, as a script with no dialog to run in would
            // be left for a later one. It is queued from inside the container's script and so
            // meets the next modal dialog, the translation.
            if (c.opens)
                QueueModalScript([&](CDialog& d) {
                    opened = true;
                    CDialogDriver driver(d);
                    PumpGuiEvents();
                    d.GetDlgItemText(IDC_TRANSLATE_SWEDISH_EDIT, shownSwedish);
                    d.GetDlgItemText(IDC_TRANSLATE_ENGLISH_EDIT, shownEnglish);
                    // Emptied before typing, so that the old translation cannot remain in the
                    // saved name.
                    driver.SetText(IDC_TRANSLATE_ENGLISH_EDIT, "");
                    driver.Type(IDC_TRANSLATE_ENGLISH_EDIT, "Gross margin");
                    driver.Click(IDC_TRANSLATE_SAVE);
                });
            // Returns only after the translation dialog has closed, so GridChanged can be asked
            // directly afterwards.
            page.SendMessage(WM_COMMAND, ID_RRFUNK_TRANSLATE, 0);
            EXPECT_EQ(page.GridChanged(), c.opens);
        });
        EXPECT_EQ(opened, c.opens) << c.englishSwitch << c.locked;
        if (c.opens) {
            EXPECT_EQ(shownSwedish, "Bruttoresultat");
            EXPECT_EQ(shownEnglish, "Gross profit");
            // Only the part after "^^" is replaced; the Swedish name stays.
            EXPECT_EQ(Figures()[2].text, "Bruttoresultat^^Gross margin");
        } else {
            EXPECT_EQ(Figures()[2].text, "Bruttoresultat^^Gross profit");
        }
    }
    GetBokfData().m_ClosingLocked.SetValue(0);
    ResetTranslateDialogContext();
}

TEST_F(RRFunkDlgTest, TheCommandRunsTheDialogInTheContainerUnderItsTitle)
{
    const struct
    {
        int result;
        // OK marks the closing modified even though nothing was edited here; Cancel leaves it
        // alone.
        bool modified;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const auto& c : cases) {
        // The first case leaves the closing modified, which would hide a wrong result in the
        // second.
        GetBokfData().SetModified(false);
        CString caption;
        // Starts as true, so a false afterwards can only come from the script having run.
        bool reversed = true;
        // Run is not used here, because the command under test makes its own page and container.
        QueueModalScript([&](CDialog& d) {
            d.GetWindowText(caption);
            reversed = IsResultSignReversed();
            d.EndDialog(c.result);
        });
        {
            // Set by a print around it: the dialog shows the ledger's sign all the same.
            CReverseResultSignScope printing;
            EXPECT_EQ(RunFunctionStatementDialog(), c.result);
            // The reversal is lifted only while the dialog is open and must be back for the print
            // that surrounds it.
            EXPECT_TRUE(IsResultSignReversed());
        }
        EXPECT_EQ(caption, "Resultaträkningsmall");
        EXPECT_FALSE(reversed);
        EXPECT_EQ(GetBokfData().IsModified(), c.modified) << c.result;
    }
    // Without an open closing nothing opens.
    GetBokfData().m_IsOpen = 0;
    // The answer is the same as for a cancelled dialog, so a caller need not treat a missing
    // closing separately.
    EXPECT_EQ(RunFunctionStatementDialog(), IDCANCEL);
    GetBokfData().m_IsOpen = 1;
    // The templates view makes the same dialog for its page.
    RegisterFunctionStatementPage();
    const auto* factory = GetStartupRegistry().FindPageDialog(kFunctionStatementPageId);
    // Fatal, since the factory is called through this pointer below.
    ASSERT_NE(factory, nullptr);
    // The factory hands over a new dialog that the caller owns.
    std::unique_ptr<CDialog> page((*factory)());
    EXPECT_NE(dynamic_cast<CRRFunkDlg*>(page.get()), nullptr);
    // Takes the page registered above out of the global registry again.
    GetStartupRegistry().Reset();
}

} // namespace
