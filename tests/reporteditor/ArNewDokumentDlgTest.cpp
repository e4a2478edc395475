// The new-document chooser under the test display: the standard documents chosen at opening,
// the own kinds closed in a K2 annual closing, the current document's buttons never shown, and
// the choice handed back.

#include "ArDialogTestSupport.h"
#include "../support/app/DialogItems.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ReportContext.h"
#include "reporteditor/ArNewDokumentDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

namespace {

// Runs the chooser modally against a script queued beforehand, because DoModal does not return
// until the dialog is closed. SetClosing describes the closing first, and which choices are
// enabled follows from it. The script reads and clicks the controls while the window exists. Once
// DoModal has returned, the test reads the end code and GetChoice from the dialog object, which
// outlives its window.
class ArNewDokumentDlgTest : public ArDialogTest
{
};

// It takes both K2 and an annual period to close the own kinds. The two annual K2 rows differ only
// in report kind and give the same result, while the K2 interim row keeps the own kinds open.
TEST_F(ArNewDokumentDlgTest, OwnKindsAreClosedOnlyInAK2AnnualClosing)
{
    struct Case
    {
        const char* name;
        int framework;
        int reportKind;
        int periodType;
        bool ownKinds;
    };
    const Case cases[] = {
        {"K3", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL, true},
        {"K1", 1, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL, true},
        {"K2 årsbokslut", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL, false},
        {"K2 årsredovisning", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL, false},
        {"K2 delårsrapport", FRAMEWORK_K2, CLOSINGKIND_INTERIM, PERIODTYPE_INTERIM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClosing(c.framework, c.reportKind, c.periodType);
        // Set by the script itself, so that expectations which never ran cannot pass for
        // expectations that held.
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CDialogDriver driver(d);
            EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARNEWDOK_STANDARD));
            EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARNEWDOK_OWN_NOTE));
            EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARNEWDOK_OWN_DOCUMENT));
            EXPECT_TRUE(driver.Item(IDC_ARNEWDOK_STANDARD)->IsWindowEnabled());
            // IsWindowEnabled gives a BOOL; the comparison with 0 makes it a bool that can be
            // compared with the case's flag.
            EXPECT_EQ(driver.Item(IDC_ARNEWDOK_OWN_NOTE)->IsWindowEnabled() != 0, c.ownKinds);
            EXPECT_EQ(driver.Item(IDC_ARNEWDOK_OWN_DOCUMENT)->IsWindowEnabled() != 0, c.ownKinds);
            // The two buttons must exist in the dialog and yet be invisible, so a missing control
            // is told apart from a hidden one.
            for (int hidden : {IDC_ARNEWDOK_CHANGE_CURRENT, IDC_ARNEWDOK_DELETE_CURRENT}) {
                ASSERT_TRUE(driver.Item(hidden)) << hidden;
                EXPECT_FALSE(driver.Item(hidden)->IsWindowVisible()) << hidden;
            }
            // A click on an own kind chooses it only where it is open.
            driver.Click(IDC_ARNEWDOK_OWN_DOCUMENT);
            driver.Click(IDC_ARNEWDOK_OK);
        });
        CARNewDokumentDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(ran);
        // In the K3 row the click moves the choice to the own document. In the K2 årsbokslut row
        // the button is disabled, the click changes nothing, and OK hands back the standard
        // documents chosen at opening.
        EXPECT_EQ(dialog.GetChoice(), c.ownKinds ? IDC_ARNEWDOK_OWN_DOCUMENT : IDC_ARNEWDOK_STANDARD);
    }
}

TEST_F(ArNewDokumentDlgTest, ShowsItsSwedishTextsLaidOutAndHandsBackTheChoice)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Skapa nytt dokument");
        struct Item
        {
            int id;
            const char* text;
        };
        const Item items[] = {
            {IDC_ARNEWDOK_STANDARD, "&Skapa fler standarddokument"},
            {IDC_ARNEWDOK_OWN_NOTE, "Skapa egen not"},
            {IDC_ARNEWDOK_OWN_DOCUMENT, "Skapa &eget dokument"},
            {IDC_ARNEWDOK_OK, "&OK"},
            {IDCANCEL, "Avbryt"},
            {57670, "&Hjälp"},
        };
        CRect client;
        d.GetClientRect(&client);
        for (const Item& i : items) {
            EXPECT_EQ(driver.Text(i.id), i.text);
            // The rectangle is compared with the dialog's client area, so a text cut off at an
            // edge fails just as an empty rectangle does.
            const CRect r = ItemRect(d, i.id);
            EXPECT_FALSE(r.IsRectEmpty()) << i.id;
            EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                        r.bottom <= client.bottom)
                << i.id;
            // Compares the item with the five others by id, which is why the ids in the table must
            // differ; an item always overlaps itself.
            for (const Item& other : items)
                if (other.id != i.id) {
                    EXPECT_FALSE(Overlap(r, ItemRect(d, other.id))) << i.id << " " << other.id;
                }
        }
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-nytt-dokument.png"));
        driver.Click(IDC_ARNEWDOK_OWN_NOTE);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARNEWDOK_OWN_NOTE));
        // The choices exclude one another: choosing the own note must also clear the standard
        // choice made at opening.
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARNEWDOK_STANDARD));
        driver.Click(IDC_ARNEWDOK_OK);
    });
    CARNewDokumentDlg chosen;
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetChoice(), IDC_ARNEWDOK_OWN_NOTE);

    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(IDC_ARNEWDOK_OWN_NOTE);
        driver.Click(IDCANCEL);
    });
    CARNewDokumentDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The script chose the own note before it cancelled, yet the choice read back is still the
    // standard one: only OK takes over what the buttons show.
    EXPECT_EQ(cancelled.GetChoice(), IDC_ARNEWDOK_STANDARD);
}

} // namespace
