// The export work folder, the name parts of the closing and the reference printer.

#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks where the export library puts its work files, how it builds file name parts from the
// closing, and which device context it measures pages on. The fixture sets up a fake data folder
// and a data host in global state, and takes both down again. The folder and name tests only read
// that state, while the printer tests swap in a fake spooler and watch two globals together: the
// reference context and the current printer system. Preparing sets the reference, and
// DeleteExportPrinter clears it and puts the spooler back.
class CNumberHost : public CDataHost
{
public:
    CString GetOrgNumberText() const override { return orgNumber; }
    CString orgNumber;
};

class ExportFoldersTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetClosingModel();
        ResetMessageBoxContext();
        // The global host pointer refers to a member of this fixture, so TearDown sets it back to
        // null before the member dies.
        SetDataHost(&host);
        app.m_automation = true; // no wait dialog on the screen
        MakeDir("Data");
        MakeDir("Data/Kund1");
        // The data folder carries a trailing slash. The work folder is derived from it: inside
        // Kund1 when standalone, otherwise one level up, next to Kund1.
        app.dataFolder = (Path("Data/Kund1") + "/").c_str();
        GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
    }
    void TearDown() override
    {
        // Also covers a test body that a failed ASSERT left early with a reference still alive.
        DeleteExportPrinter();
        SetDataHost(nullptr);
        ResetClosingModel();
        ResetMessageBoxContext();
        TempHomeTest::TearDown();
    }
    CArdenoApp app;
    CNumberHost host;
    CScriptedMessageBoxes boxes;
};

TEST_F(ExportFoldersTest, TheWorkFolderLiesInTheDataFolderStandaloneAndBesideItOtherwise)
{
    struct Case
    {
        bool standalone;
        const char* expected;
    };
    for (const Case& c : {Case{true, "Data/Kund1/SIE-Lager/"}, Case{false, "Data/SIE-Lager/"}}) {
        app.m_standalone = c.standalone;
        // The two rows expect different folders, so neither finds the one made by the other, and
        // the call itself must create it.
        EXPECT_FALSE(Exists(c.expected));
        EXPECT_EQ(GetExportWorkFolder(), CString(Path(c.expected).c_str())) << c.standalone;
        EXPECT_TRUE(Exists(c.expected)) << c.expected;
        // A second call finds it.
        EXPECT_EQ(GetExportWorkFolder(), CString(Path(c.expected).c_str()));
    }
}

TEST_F(ExportFoldersTest, TheNamePartsComeFromTheFiscalYearAndTheOrganisationNumber)
{
    struct Case
    {
        CPDate end;
        const char* orgNumber;
        const char* suffix;
        const char* taxName;
    };
    // The suffix is the ISO date with the number joined on directly. Each space becomes an
    // underscore, even at the ends, so " 55 66 " gives "_55_66_", while a hyphen stays and an
    // empty number adds nothing. The tax name takes the year after the fiscal year end, whatever
    // the month: both 2012-08-31 and 2012-12-31 give 2013.
    const Case cases[] = {
        {CPDate(2012, 12, 31), "556677-8899", "2012-12-31556677-8899", "Bokslut inför Tax 2013"},
        {CPDate(2013, 4, 30), "556677 8899", "2013-04-30556677_8899", "Bokslut inför Tax 2014"},
        {CPDate(2012, 8, 31), " 55 66 ", "2012-08-31_55_66_", "Bokslut inför Tax 2013"},
        {CPDate(2012, 12, 31), "", "2012-12-31", "Bokslut inför Tax 2013"},
    };
    for (const Case& c : cases) {
        GetBokfData().m_FiscalYearEnd = c.end;
        host.orgNumber = c.orgNumber;
        EXPECT_EQ(GetExportNameSuffix(), CString(c.suffix)) << c.orgNumber;
        EXPECT_EQ(GetTaxTransferBaseName(), CString(c.taxName));
    }
}

TEST_F(ExportFoldersTest, TheReferenceIsTheDefaultPrintersContextOrTheDefaultPage)
{
    struct Case
    {
        bool hasPrinter;
        bool failContext;
        bool silent;
        bool prepared;
        const char* warning; // null: none
    };
    // A missing printer still prepares, but a printer whose context cannot be made refuses.
    // Silence removes the warning and leaves the result as it is, as the last row shows.
    const Case cases[] = {
        {true, false, false, true, nullptr},
        // Without a printer the pages are laid out on the default A4 page.
        {false, false, false, true, nullptr},
        {true, true, false, false, "Exporten misslyckades"},
        {false, false, true, true, nullptr},
        {true, true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        CFakeSpooler spooler(c.hasPrinter);
        spooler.m_failCreateDC = c.failContext;
        ResetMessageBoxContext();
        // A new recorder for each row, so the count of one below covers that row alone.
        CScriptedMessageBoxes shown;
        // Silence is ended again further down in the same round, or it would reach into the next
        // row.
        if (c.silent)
            BeginSilentMessages();
        CExportProgressDlg dialog;
        EXPECT_EQ(dialog.PrepareExportPrinter(), c.prepared) << c.hasPrinter << c.failContext << c.silent;
        EXPECT_EQ(GetExportReferenceDC() != nullptr, c.prepared);
        if (c.warning) {
            ASSERT_EQ(shown.Shown().size(), 1u);
            EXPECT_EQ(shown.LastText(), CString(c.warning));
        } else {
            EXPECT_TRUE(shown.Shown().empty()) << shown.LastText().GetString();
        }
        if (c.silent)
            EndSilentMessages();
        // Without a printer the page device stands in as the printer system while the
        // reference lives, so that pages that ask the printer system measure on the same sheet.
        EXPECT_EQ(&GetPrinterSystem() == &GetA4PageDevice(), c.prepared && !c.hasPrinter);
        if (c.prepared) {
            // The context measures like the printer or the page: an A4 sheet at 600 dpi.
            EXPECT_EQ(GetExportReferenceDC()->GetDeviceCaps(LOGPIXELSX), 600);
            // MulDiv rounds to nearest: 2100 tenths of a millimetre at 600 dpi is 4960.6, so 4961
            // dots, where plain integer division would give 4960. The height comes to 7016.
            EXPECT_EQ(GetExportReferenceDC()->GetDeviceCaps(PHYSICALWIDTH), MulDiv(2100, 600, 254));
            EXPECT_EQ(GetExportReferenceDC()->GetDeviceCaps(PHYSICALHEIGHT), MulDiv(2970, 600, 254));
            DeleteExportPrinter();
            EXPECT_EQ(GetExportReferenceDC(), nullptr);
        }
        // Holds for refused rows too: a failed preparation must not leave the page device in the
        // spooler's place.
        EXPECT_EQ(&GetPrinterSystem(), &spooler);
    }
}

TEST_F(ExportFoldersTest, ARefusedPreparationLeavesNoEarlierReferenceBehind)
{
    CFakeSpooler spooler;
    {
        CExportProgressDlg dialog;
        ASSERT_TRUE(dialog.PrepareExportPrinter());
    }
    // The printer works for the first preparation and fails for the second, so a null reference
    // afterwards shows that nothing from the first run is left to measure on.
    spooler.m_failCreateDC = true;
    CExportProgressDlg dialog;
    EXPECT_FALSE(dialog.PrepareExportPrinter());
    EXPECT_EQ(GetExportReferenceDC(), nullptr);
}

TEST_F(ExportFoldersTest, APreparationAgainWithoutAPrinterEndsTheFirstStandIn)
{
    CFakeSpooler none(false);
    CExportProgressDlg dialog;
    ASSERT_TRUE(dialog.PrepareExportPrinter());
    // The second call meets a page device already standing in. If it took that device for the
    // system to restore, the deletion below would not bring back the fake spooler.
    ASSERT_TRUE(dialog.PrepareExportPrinter());
    EXPECT_EQ(&GetPrinterSystem(), &GetA4PageDevice());
    DeleteExportPrinter();
    EXPECT_EQ(&GetPrinterSystem(), &none);
}

} // namespace
