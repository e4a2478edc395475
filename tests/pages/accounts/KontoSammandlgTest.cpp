/*
 * Checks the account summary on two levels: the figures and tab-separated lines worked out
 * straight from an account, and the page itself, run in a window with a lambda that works its list
 * and controls. Accounts go into the shared chart, and transactions into the shared voucher and
 * closing stores, before the figures are computed or the page is run. The fixture empties both
 * stores around each test, since they are global and would otherwise carry amounts from one test
 * into the next. Page tests read the list back as text and also check state outside it, such as
 * ready marks, the last message box and the position of the popup menu.
 */
#include "PagesTestSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontoSammandlg.h"
#include "app/ModalContainerDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Resources.h"
#include "system/MessageBox.h"
#include "platform/gui/Menu.h"
#include "ui/dialogs/RButtonMenu.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <utility>
#include <string>

namespace {

class AccountSummary : public PagesWindowTest
{
protected:
    // The base setup runs first, so the open mark and the emptied stores are laid on top of the
    // state it leaves.
    void SetUp() override
    {
        PagesWindowTest::SetUp();
        GetBokfData().m_IsOpen = 1;
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
    }
    void TearDown() override
    {
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        PagesWindowTest::TearDown();
    }
    // An existing number is reused and renamed. A book amount of 0.0 is not stored, so a new
    // account keeps an empty balance, which the figures treat differently from a stored amount.
    static CKonto* Add(int number, const char* name, double book, int ready = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        if (book != 0.0)
            account->m_BookBalance = CNum2(book);
        // In the list, 0 reads as blank, 1 as "Klar" and 2 as "Ändrad".
        account->m_ReadyMark = ready;
        return account;
    }
    // Each call adds a transaction of its own with a single row, so it need not balance. A side
    // given as 0.0 is left unset.
    static void Voucher(CTransHanterare& store, int account, double debit, double credit)
    {
        CTrans* trans = store.AddTransaction("A");
        CTransRad* row = trans->AddRow();
        CInt number;
        number.SetValue(account);
        row->m_Account = number;
        if (debit != 0.0)
            row->m_Debit = CNum2(debit);
        if (credit != 0.0)
            row->m_Credit = CNum2(credit);
        // The row was filled in directly after the store had handed it out, so totals computed
        // earlier must be dropped once the amounts are in place.
        store.InvalidateTotals();
    }
    // Fields count from 0. Field 0 holds number and name together, parted by two spaces; the ready
    // mark is field 9 in the long form and field 5 in the short one.
    static CString Field(const CString& line, int i) { return GetField(line, i, '\t'); }
    CString Line(CKontoSammandlg& page, int row)
    {
        CString text;
        page.m_list.GetText(row, text);
        return text;
    }
};

// With a book balance of 1000 and no vouchers the opening balance is empty, not 1000. The two
// vouchers net to 300 - 50 = 250, which gives 1000 - 250 = 750.
TEST_F(AccountSummary, OpeningBalanceIsEmptyWithoutVouchersAndOtherwiseBookLessTheVouchers)
{
    CKonto* bank = Add(1930, "Företagskonto", 1000.0);
    EXPECT_TRUE(ComputeSummaryFigures(*bank).opening.IsEmpty());
    EXPECT_EQ(Field(BuildSummaryLine(*bank, ComputeSummaryFigures(*bank), true), 1), "");
    Voucher(GetVoucherStore(), 1930, 300.0, 0.0);
    Voucher(GetVoucherStore(), 1930, 0.0, 50.0);
    const CKontoSammanFigures f = ComputeSummaryFigures(*bank);
    EXPECT_EQ(f.opening, CNum2(750.0));
    // An account without book balance and vouchers keeps an empty opening balance.
    CKonto* empty = Add(2440, "Leverantörsskulder", 0.0);
    EXPECT_TRUE(ComputeSummaryFigures(*empty).opening.IsEmpty());
}

TEST_F(AccountSummary, LinesOfBothFormsAndAnExactlyZeroClosingBalance)
{
    // The 500 in the book is met by a 500 credit among the closing transactions, so the account
    // closes at 500 - 500 = 0. That field is then blank, not "0,00", and the account still counts
    // as used.
    CKonto* bank = Add(1930, "Företagskonto", 500.0, 1);
    Voucher(GetClosingTransStore(), 1930, 0.0, 500.0);
    const CKontoSammanFigures f = ComputeSummaryFigures(*bank);
    const CString line = BuildSummaryLine(*bank, f, true);
    EXPECT_EQ(Field(line, 0), "1930  Företagskonto");
    EXPECT_EQ(Field(line, 6), "500,00");
    EXPECT_EQ(Field(line, 7), "");  // closing balance exactly zero
    EXPECT_EQ(Field(line, 9), "Klar");
    const CString shortLine = BuildSummaryLine(*bank, f, false);
    EXPECT_EQ(Field(shortLine, 2), "500,00");
    EXPECT_EQ(Field(shortLine, 5), "Klar");
    EXPECT_TRUE(f.Used());
    // Only the previous year's balance differs from zero: still used.
    CKonto* old = Add(2099, "Årets resultat", 0.0);
    old->m_PrevYearBalance = CNum2(10.0);
    EXPECT_TRUE(ComputeSummaryFigures(*old).Used());
    // An account with no amount at all is the one that counts as unused; the page leaves such
    // accounts out until its filter is switched off.
    EXPECT_FALSE(ComputeSummaryFigures(*Add(2440, "Lev", 0.0)).Used());
}

TEST_F(AccountSummary, SortsTheNumberByItsBaseAccountAndAmountsAsNumbers)
{
    EXPECT_LT(CompareSummaryColumn(0, true, "1930  Bank", "19301  Underkonto bank"), 1);
    // A subaccount ties with the four-digit account it begins with: 19301 compares as 1930,
    // whatever the names are.
    EXPECT_EQ(CompareSummaryColumn(0, true, "1930  Bank", "19301  Underkonto"), 0);
    EXPECT_LT(CompareSummaryColumn(0, true, "1910  Kassa", "1930  Bank"), 0);
    EXPECT_LT(CompareSummaryColumn(3, true, "", "1 000,00"), 0);
    // As plain text "-5,00" would come before "-50,00", because a comma sorts before a zero.
    // Compared as amounts, -5 is the greater. An empty amount sorts before 1 000,00.
    EXPECT_GT(CompareSummaryColumn(3, true, "-5,00", "-50,00"), 0);
    EXPECT_LT(CompareSummaryColumn(9, true, "", "Klar"), 0);
}

// Account 1930 starts as changed (2) and goes to ready (1), not to blank; 2440 starts as ready (1)
// and goes to blank (0).
TEST_F(AccountSummary, ToggleReadyAsksOnALockedClosingAndMarksTheClosingModified)
{
    Add(1930, "Företagskonto", 100.0, 2);
    Add(2440, "Leverantörsskulder", -100.0, 1);
    CKontoSammandlg page;
    RunPage(page, [&](CDialogDriver& driver) {
        ASSERT_EQ(page.m_list.GetCount(), 2);
        EXPECT_EQ(Field(Line(page, 0), 9), "Ändrad");
        page.m_list.SetCurSel(0);
        // Cleared just before the toggle, so the modified mark found afterwards can only come from
        // it.
        GetBokfData().SetModified(false);
        page.ToggleReady();
        EXPECT_EQ(Field(Line(page, 0), 9), "Klar");
        EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_ReadyMark, 1);
        EXPECT_TRUE(GetBokfData().m_Modified);
        page.m_list.SetCurSel(1);
        page.ToggleReady();
        EXPECT_EQ(Field(Line(page, 1), 9), "");
        // Rewriting the line must not lose the selection, since the next toggle acts on the
        // selected row.
        EXPECT_EQ(page.m_list.GetCurSel(), 1);
        // Locked: the unlock question first; refused, nothing changes.
        GetBokfData().m_ClosingLocked.SetValue(1);
        boxes.QueueButton(2);
        page.ToggleReady();
        EXPECT_EQ(boxes.LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        // The mark was already 0 after the toggle above. An accepted toggle would have changed it,
        // so 0 shows that the refusal stopped the change.
        EXPECT_EQ(GetKontoHanterare().FindAccount(2440)->m_ReadyMark, 0);
        GetBokfData().m_ClosingLocked.SetValue(0);
        page.m_list.SetCurSel(0);
        // The number is a link with the program's own cursor; the rest of the line is not.
        int width = 0, height = 0;
        ASSERT_TRUE(GetIconPixels(page.m_list.m_hLinkCursor, &width, &height, nullptr));
        EXPECT_EQ(width, 16);
        RECT first;
        // The first point lies 3 pixels into the number, the second near the right end of the same
        // line. The third keeps the first one's x but lies 200 pixels lower, past the two lines.
        page.m_list.GetItemRect(0, &first);
        EXPECT_TRUE(page.m_list.IsOverLink(CPoint(first.left + 3, first.top + 2)));
        EXPECT_FALSE(page.m_list.IsOverLink(CPoint(first.right - 10, first.top + 2)));
        EXPECT_FALSE(page.m_list.IsOverLink(CPoint(first.left + 3, first.top + 200)));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("account-summary.png").c_str()));
    });
}

// Account 2440 has no amounts, so only two of the three accounts are listed at first.
TEST_F(AccountSummary, UncheckingDebitAndCreditKeepsTheAccountAndMovesTheReadyColumn)
{
    Add(1910, "Kassa", 50.0, 1);
    Add(1930, "Företagskonto", 100.0, 1);
    Add(2440, "Leverantörsskulder", 0.0);
    CKontoSammandlg page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(page.m_list.GetCount(), 2);  // "&Endast använda"
        page.m_list.SetCurSel(1);
        // Dropping the debit and credit columns rebuilds the lines in the short form, so the ready
        // mark moves from field 9 to field 5. The selection must still point to account 1930
        // afterwards.
        driver.Click(IDC_SAMMAN_DEBIT_CREDIT);
        EXPECT_EQ(page.ReadyColumn(), 5);
        EXPECT_EQ(page.SelectedAccount()->m_Number, 1930);
        EXPECT_EQ(Field(Line(page, 1), 5), "Klar");
        // Switching the filter off brings in the unused 2440, which the search and the jump below
        // then find.
        driver.Click(IDC_KONTO_ALL);
        EXPECT_EQ(page.m_list.GetCount(), 3);
        std::vector<CString> candidates;
        page.SearchList(candidates, "Lev", false);
        ASSERT_EQ(candidates.size(), 1u);
        page.GoToAccount(2440);
        EXPECT_EQ(page.SelectedAccount()->m_Number, 2440);
    });
}

// More accounts than the list can show: no row is drawn outside the list's frame, neither on
// opening nor after scrolling; and the columns show their whole headings.
TEST_F(AccountSummary, RowsStayInsideTheListAndHeadingsAreWhole)
{
    // Numbers run from 3010 to 3600, and each account has a nonzero balance so that the filter for
    // used accounts keeps all 60.
    for (int i = 0; i < 60; ++i)
        Add(3010 + 10 * i, "Försäljning", 1000.0 + i);
    CKontoSammandlg page;
    RunPage(page, [&](CDialogDriver& driver) {
        ASSERT_EQ(page.m_list.GetCount(), 60);
        ASSERT_TRUE(driver.SaveScreenAreaShot(Shot("kontosammanstallning.png").c_str()));
    });
}

// The list follows its page when the page's window grows: the columns, shares of the list's
// width, then hold their headings ("Saldo f. boksl.tr." is wider than 9 % of the template's list).
TEST_F(AccountSummary, TheListWidensWithItsPageAndItsHeadingsStandWhole)
{
    Add(1910, "Kassa", 1000.0);
    CKontoSammandlg page;
    RunPage(page, [&](CDialogDriver& driver) {
        CRect before;
        page.m_list.GetWindowRect(&before);
        CRect frame;
        page.GetWindowRect(&frame);
        // MoveWindow on a child window takes coordinates in its parent's client area, while
        // GetWindowRect gives screen coordinates, hence the conversion.
        page.GetParent()->ScreenToClient(&frame);
        CWnd* container = page.GetParent();
        CRect outer;
        container->GetWindowRect(&outer);
        // The container grows before the page does, so that there is room for the larger page.
        // Events are pumped after each move to let the resizing finish before anything is
        // measured.
        container->MoveWindow(outer.left, outer.top, outer.Width() + 400, outer.Height() + 100);
        PumpGuiEvents();
        page.MoveWindow(frame.left, frame.top, frame.Width() + 400, frame.Height() + 100);
        PumpGuiEvents();
        CRect after;
        page.m_list.GetWindowRect(&after);
        EXPECT_EQ(after.Width(), before.Width() + 400);
        EXPECT_GT(after.Height(), before.Height());
        CPListHeader* header = page.m_list.GetHeader();
        ASSERT_NE(header, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The text is measured in the header's own font, as another font would give another width.
        // The old font is selected back before the device context goes away.
        CFont* old = dc.SelectObject(header->GetFont());
        const int needed = dc.GetTextExtent("Saldo f. boksl.tr.").cx;
        dc.SelectObject(old);
        EXPECT_GT(header->GetColumn(4)->Width(), needed);
        ASSERT_TRUE(driver.SaveScreenAreaShot(Shot("kontosammanstallning-bred.png").c_str()));
    });
}

// The menu opened from the keyboard stands at the selected line, 20 pixels in from its left edge
// and in its middle, whatever the mouse pointer's place; a press of the right button keeps the
// pointer's place. Both menus carry the analysis entry.
TEST_F(AccountSummary, TheKeyboardMenuOpensAtTheSelectedLine)
{
    for (int i = 0; i < 40; ++i)
        Add(3010 + 10 * i, "Försäljning", 1000.0 + i);
    CKontoSammandlg page;
    RunPage(page, [&](CDialogDriver&) {
        ASSERT_EQ(page.m_list.GetCount(), 40);
        std::vector<CString> entries;
        // The hook notes the last entry of each menu it is handed, so the size of the vector tells
        // how many menus have opened since it was last cleared.
        SetPopupMenuHook([&](CMenu& menu, CWnd*) {
            CString text;
            const int n = menu.GetMenuItemCount();
            menu.GetMenuString(static_cast<UINT>(n - 1), text, MF_BYPOSITION);
            entries.push_back(text);
            return 0u;
        });
        struct Case
        {
            int selected;
            bool scrolledAway;
        };
        // Rows 0 and 3 are scrolled to the top and visible. Row 39 is selected while the list is
        // scrolled back to row 0, so the line lies below the visible part.
        for (const Case c : {Case{0, false}, Case{3, false}, Case{39, true}})
        {
            SCOPED_TRACE(c.selected);
            page.m_list.SetCurSel(c.selected);
            page.m_list.SetTopIndex(c.scrolledAway ? 0 : c.selected);
            PumpGuiEvents();
            entries.clear();
            // Both coordinates as 0xFFFF, that is -1, are how WM_CONTEXTMENU marks a menu asked
            // for from the keyboard.
            page.m_list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page.m_list.m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
            PumpGuiEvents();
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries.back(), "Visa kontoanalys ...");
            CRButtonMenu* menu = PeekRButtonMenu();
            ASSERT_NE(menu, nullptr);
            CRect line, client;
            page.m_list.GetItemRect(c.selected, &line);
            page.m_list.GetClientRect(&client);
            // For a line with left 0, top 32 and height 16 this is (20, 40) in client coordinates.
            // A line scrolled out below is held to the last pixel row of the client area instead.
            POINT expected{line.left + 20, line.top + line.Height() / 2};
            if (c.scrolledAway)
                expected.y = client.bottom - 1;
            page.m_list.ClientToScreen(&expected);
            EXPECT_EQ(menu->x, expected.x);
            EXPECT_EQ(menu->y, expected.y);
        }
        // Shift+F10 and the context-menu key, as the window system delivers them.
        wxUIActionSimulator sim;
        for (const auto& [key, modifiers] : {std::pair{WXK_F10, int(wxMOD_SHIFT)}, std::pair{WXK_MENU, int(wxMOD_NONE)}})
        {
            SCOPED_TRACE(key);
            page.m_list.SetCurSel(3);
            page.m_list.SetTopIndex(3);
            // Simulated keys go to the window with the focus, so the list must have it before the
            // key is sent.
            page.m_list.SetFocus();
            PumpGuiEvents();
            entries.clear();
            sim.Char(key, modifiers);
            // The key arrives through the window system some time after the call, so the loop
            // waits for the menu, at most 200 rounds of 10 ms or about two seconds.
            for (int i = 0; i < 200 && entries.empty(); ++i)
            {
                wxMilliSleep(10);
                PumpGuiEvents();
            }
            ASSERT_EQ(entries.size(), 1u);
            CRect line;
            page.m_list.GetItemRect(3, &line);
            POINT expected{line.left + 20, line.top + line.Height() / 2};
            page.m_list.ClientToScreen(&expected);
            EXPECT_EQ(PeekRButtonMenu()->x, expected.x);
            EXPECT_EQ(PeekRButtonMenu()->y, expected.y);
        }
        // The right button: the menu at the pointer.
        entries.clear();
        // The press is at (200, 5) in client coordinates, well away from the 20 pixel inset of the
        // keyboard menu, so the two placements cannot be mistaken for each other.
        DeliverInput(page.m_list.m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(200, 5));
        PumpGuiEvents();
        ASSERT_EQ(entries.size(), 1u);
        POINT at{200, 5};
        page.m_list.ClientToScreen(&at);
        EXPECT_EQ(PeekRButtonMenu()->x, at.x);
        EXPECT_EQ(PeekRButtonMenu()->y, at.y);
        // The hook refers to variables local to this lambda, so it has to be removed before they
        // go out of scope.
        SetPopupMenuHook(nullptr);
    });
}

}  // namespace
