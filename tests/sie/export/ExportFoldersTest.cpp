// The export work folder, the name parts of the closing and the reference printer.

#include "sie/export/ExportFolders.h"
#include "sie/export/ExportProgressDlg.h"

#include "../../platform/os/TempHome.h"
#include "app/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A data host whose one overridden answer is the organisation number. A test sets orgNumber and
// the next call that builds a name reads it from here.
class CNumberHost : public CDataHost
{
public:
    CString GetOrgNumberText() const override { return orgNumber; }
    CString orgNumber;
};

// The closing model, the message box state, the data host and the export printer outlive a single
// test, so SetUp and TearDown both reset them. The host is a member of the fixture and must be
// taken out in TearDown, before it is destroyed.
class ExportFoldersTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetClosingModel();
        ResetMessageBoxContext();
        SetDataHost(&host);
        app.m_automation = true; // no wait dialog on the screen
        MakeDir("Data");
        MakeDir("Data/Kund1");
        // The data folder is given with its ending slash, which Path leaves out.
        app.dataFolder = (Path("Data/Kund1") + "/").c_str();
        GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
    }
    void TearDown() override
    {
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

// With the data folder Data/Kund1/ the standalone program works in Data/Kund1/SIE-Lager/.
// Otherwise the last part is dropped and the folder becomes Data/SIE-Lager/, shared by the folders
// beside Kund1.
TEST_F(ExportFoldersTest, TheWorkFolderLiesInTheDataFolderStandaloneAndBesideItOtherwise)
{
    struct Case
    {
        bool standalone;
        const char* expected;
    };
    for (const Case& c : {Case{true, "Data/Kund1/SIE-Lager/"}, Case{false, "Data/SIE-Lager/"}}) {
        app.m_standalone = c.standalone;
        // Checked ahead of the call, so that the folder found afterwards is the one the call made.
        // The two cases use different folders, so neither spoils this check for the other.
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
    // The suffix is the year's end as yyyy-mm-dd followed directly by the number, with each space
    // turned into an underscore: " 55 66 " gives "_55_66_", outer spaces included. An empty number
    // leaves the date alone. The tax name carries the year after the one the fiscal year ends in,
    // so both August and December 2012 give 2013.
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

TEST_F(ExportFoldersTest, TheReferencePrinterIsTheDefaultPrintersContextOrTheExportIsRefused)
{
    struct Case
    {
        bool hasPrinter;
        bool failContext;
        bool silent;
        bool prepared;
        const char* warning; // null: none
    };
    const Case cases[] = {
        {true, false, false, true, nullptr},
        {false, false, false, false, "Exporten misslyckades för att det krävs att en skrivare är installerad"},
        {true, true, false, false, "Exporten misslyckades"},
        {false, false, true, false, nullptr},
        {true, true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        CFakeSpooler spooler(c.hasPrinter);
        spooler.m_failCreateDC = c.failContext;
        ResetMessageBoxContext();
        // A new collector for each case, so the counts below concern this case alone.
        CScriptedMessageBoxes shown;
        // Silent mode suppresses the box but not the refusal. A row with a warning must not be
        // silent: the ASSERT below can leave the test before silent mode is ended.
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
        if (c.prepared) {
            // The context measures like the printer: the fake's A4 sheet at 600 dpi.
            EXPECT_EQ(GetExportReferenceDC()->GetDeviceCaps(LOGPIXELSX), 600);
            DeleteExportPrinter();
            EXPECT_EQ(GetExportReferenceDC(), nullptr);
        }
    }
}

// The first preparation is left in place on purpose, without DeleteExportPrinter, while its
// spooler goes at the end of the block. The second attempt finds no printer and must also drop the
// old context, or an export could measure against a printer that is gone.
TEST_F(ExportFoldersTest, ARefusedPreparationLeavesNoEarlierReferenceBehind)
{
    {
        CFakeSpooler spooler;
        CExportProgressDlg dialog;
        ASSERT_TRUE(dialog.PrepareExportPrinter());
    }
    CFakeSpooler none(false);
    CExportProgressDlg dialog;
    EXPECT_FALSE(dialog.PrepareExportPrinter());
    EXPECT_EQ(GetExportReferenceDC(), nullptr);
}

} // namespace
