// The status link to the bureau product with a fake bureau object registered under its ProgID and
// the stand-alone flag cleared, as a start by the bureau product would leave it.

#include "AssetImportTestSupport.h"
#include "FakeBureau.h"

#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "platform/com/Com.h"
#include "platform/com/Dispatch.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/ImportExportCommands.h"
#include "sie/BureauStatusLink.h"

#include <memory>

using namespace assettest;

namespace {

// Runs the link against an application object with fixed launcher data, so the customer number
// 4711 and the signature AB in the expected calls come from here or from the arguments of Report.
class BureauStatusLinkTest : public AssetImportTest
{
protected:
    void SetUp() override
    {
        AssetImportTest::SetUp();
        app = std::make_unique<CArdenoApp>();
        // With the flag set the link reports nothing, so it has to be cleared for the calls to
        // reach the fake.
        app->m_standalone = false;
        app->m_launcherData.productName = "QELM Klient";
        app->m_launcherData.customerNumber = "4711";
        app->m_launcherData.signature = "AB";
    }
    void TearDown() override
    {
        // The application goes first, while the fixture it was created on top of is still set up.
        app.reset();
        AssetImportTest::TearDown();
    }
    // Reports for the full year 2012 with a fixed signature and activity, leaving type and value
    // to the test. In the tests below type 1 reads the status and type 2 adds the value to the
    // flags.
    CString Report(int type, int value, const char* customer = "4711")
    {
        return ReportClientStatusToFennick(customer, "2012-01-01", "2012-12-31", "AB", "DN", type, value);
    }

    std::unique_ptr<CArdenoApp> app;
    // Scripts the other side through its flags and result fields and records each call as text, a
    // number and a colon before the arguments, so tests can compare order and content.
    CFakeBureauProduct bureau;
};

TEST_F(BureauStatusLinkTest, WithoutACustomerNumberOrAValidYearNothingIsCalled)
{
    // One answer for each of the two refusals below: the empty customer number, then the year
    // whose start has month 13.
    boxes.QueueButton(1);
    boxes.QueueButton(1);
    EXPECT_EQ(std::string(Report(1, 0, "")), "");
    EXPECT_EQ(std::string(ReportClientStatusToFennick("4711", "2012-13-01", "2012-12-31", "AB", "DN", 2, 1)), "");
    EXPECT_TRUE(bureau.calls.empty());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Uppgift om kundnummer i QELM Klient saknas.",
                                                 "Felaktigt räkenskapsår (2012-13-01 - 2012-12-31)."}));
}

TEST_F(BureauStatusLinkTest, TheStatusIsReadForThePeriodAndNewFlagsAreStoredOnlyWhenTheyAddBits)
{
    bureau.flags = 0x21;
    // The flags come back in decimal, so 0x21 reads as 33, followed by a tab and the status text.
    EXPECT_EQ(std::string(Report(1, 0)), "33\tKlar");
    ASSERT_FALSE(bureau.calls.empty());
    EXPECT_EQ(bureau.calls[0], "8:KlientData|4711|20120101-20121231|DN");
    // Emptied so that the comparison below sees the calls of the second report alone.
    bureau.calls.clear();
    // The bit 1 is already part of 0x21, so the flags would not change and the storing call,
    // number 3, is left out.
    Report(2, 1);
    EXPECT_EQ(bureau.calls, (std::vector<std::string>{"8:KlientData|4711|20120101-20121231|DN",
                                                      "2:KlientData|4711|20120101-20121231|DN"}))
        << "no new bits: nothing stored";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(BureauStatusLinkTest, AnExportedClientLosesItsMarkOnlyWhenTheUserAgrees)
{
    struct Case
    {
        int button;
        // With the first button the new flags 0x11 replace the mark 0x20. With the second the
        // flags stay 0x20, so the new bits are not stored either.
        int32_t flags;
    } cases[] = {{1, 0x11}, {2, 0x20}};
    for (const Case& c : cases) {
        // Set anew for each round, since agreeing in the first one has changed the flags.
        bureau.flags = 0x20;
        boxes.QueueButton(c.button);
        const size_t before = boxes.Shown().size();
        Report(2, 0x11);
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        EXPECT_NE(std::string(boxes.LastText()).find("Exporterad diskett/ENVO"), std::string::npos);
        EXPECT_EQ(bureau.flags, c.flags) << c.button;
    }
}

TEST_F(BureauStatusLinkTest, AFailedStoreIsExplainedByItsCode)
{
    struct Case
    {
        HRESULT hr;
        const char* message; // null: nothing shown
    } cases[] = {
        {static_cast<HRESULT>(0x80070005u),
         "Kan ej uppdatera status i QELM Klient.\nMöjliga orsaker: klientdata är låsta eller skrivskyddade."},
        {E_ABORT, nullptr},
        {E_INVALIDARG, "Kan ej läsa/uppdatera status i QELM Klient. Detta kan t ex bero på olika räkenskapsår i programmen."},
        {E_FAIL, "Kan ej läsa eller spara uppdaterad status i QELM Klient."},
    };
    for (const Case& c : cases) {
        // With no flag set the value 1 is a new bit. Otherwise the store would be skipped and its
        // result would not matter.
        bureau.flags = 0;
        bureau.storeResult = c.hr;
        const size_t before = boxes.Shown().size();
        boxes.QueueButton(1);
        Report(2, 1);
        // An aborted store ends silently, whereas the other three codes each bring up one box.
        if (!c.message) {
            EXPECT_EQ(boxes.Shown().size(), before);
        } else {
            ASSERT_EQ(boxes.Shown().size(), before + 1);
            EXPECT_EQ(std::string(boxes.LastText()), c.message);
        }
    }
}

TEST_F(BureauStatusLinkTest, AccessIsGrantedOnceOrTwiceAndAnUnregisteredServerLoadsNothing)
{
    // With no server named in the launcher data the link still reaches the fake, so an empty name
    // falls back to the ProgID the fake is registered under.
    app->m_launcherData.comServer = "";
    struct Case
    {
        // The second answer counts once the first has granted access: 0 gives 911, 1 with 0 gives
        // 1, and 1 with 1 gives 2.
        int32_t granted, second;
        const char* result;
    } cases[] = {{0, 0, "911"}, {1, 0, "1"}, {1, 1, "2"}};
    for (const Case& c : cases) {
        bureau.granted = c.granted;
        bureau.second = c.second;
        // The empty year dates do not stop a request of type 5, and the recorded call carries no
        // period.
        EXPECT_EQ(std::string(ReportClientStatusToFennick("4711", "", "", "AB", "BF", 5, 2)), c.result);
    }
    EXPECT_EQ(bureau.calls.back(), "10:KlientData|4711|BF|Morvel|AB||");

    // A ProgID that nothing is registered under: the user gets the message and the fake must see
    // no further call.
    app->m_launcherData.comServer = "Annan.Server";
    boxes.QueueButton(1);
    const size_t before = bureau.calls.size();
    EXPECT_EQ(std::string(Report(1, 0)), "");
    EXPECT_EQ(bureau.calls.size(), before);
    EXPECT_EQ(std::string(boxes.LastText()), "Funktionen kräver att QELM Klient är installerad.");
}

TEST_F(BureauStatusLinkTest, TheMonitoringViewIsShownOnlyOutsideStandAloneMode)
{
    ShowFennickMonitoring();
    // Fatal, because the next line reads the third entry. The view itself is opened by that third
    // call, after two others.
    ASSERT_EQ(bureau.calls.size(), 3u);
    EXPECT_EQ(bureau.calls[2], "4:KlientData|4711|20120101-20121231|DN|AB");
    app->m_standalone = true;
    ShowFennickMonitoring();
    EXPECT_EQ(bureau.calls.size(), 3u);
}

// The lock page reaches the status port through the registered link: a finished closing adds the
// flag 2 for its period with the launcher's customer number and the signature it is given.
TEST_F(BureauStatusLinkTest, TheRegisteredLinkReportsAFinishedClosingForItsPeriod)
{
    RegisterBureauStatusLink();
    CBureauStatusLink* link = GetStartupRegistry().GetService<CBureauStatusLink>();
    ASSERT_NE(link, nullptr);
    bureau.flags = 0x21;
    EXPECT_TRUE(link->ReportClosingFinished("2013-01-01", "2013-12-31", "CD"));
    // The status is read before the store, and the stored value is the old flags joined with the
    // new one: 0x21 with 2 gives 0x23, which is 35. The signature is the CD passed in, not the
    // launcher's AB.
    EXPECT_EQ(bureau.calls, (std::vector<std::string>{"8:KlientData|4711|20130101-20131231|DN",
                                                      "2:KlientData|4711|20130101-20131231|DN",
                                                      "3:KlientData|4711|20130101-20131231|DN|35|CD"}));
    EXPECT_EQ(bureau.flags, 0x23);
    EXPECT_TRUE(boxes.Shown().empty());

    // A store the bureau product refuses is no report, though the status was read first.
    bureau.flags = 0;
    bureau.storeResult = E_FAIL;
    boxes.QueueButton(1);
    EXPECT_FALSE(link->ReportClosingFinished("2013-01-01", "2013-12-31", "CD"));
    EXPECT_EQ(std::string(boxes.LastText()), "Kan ej läsa eller spara uppdaterad status i QELM Klient.");
    // Restored so that the two failures below come from the empty customer number and from
    // stand-alone mode, not from a refused store.
    bureau.storeResult = S_OK;

    // Without a customer number the bureau product is not asked and nothing counts as reported.
    bureau.calls.clear();
    app->m_launcherData.customerNumber = "";
    boxes.QueueButton(1);
    EXPECT_FALSE(link->ReportClosingFinished("2013-01-01", "2013-12-31", "CD"));
    EXPECT_TRUE(bureau.calls.empty());

    // In stand-alone mode nothing is reported.
    app->m_launcherData.customerNumber = "4711";
    app->m_standalone = true;
    EXPECT_FALSE(link->ReportClosingFinished("2013-01-01", "2013-12-31", "CD"));
    EXPECT_TRUE(bureau.calls.empty());
    // The registry does not belong to the fixture, so services left in it would still be found by
    // later tests in the same process.
    GetStartupRegistry().RemoveService<CBureauStatusLink>();
    GetStartupRegistry().RemoveService<CWatchActivity>();
}

TEST_F(BureauStatusLinkTest, TheStartPageShowsTheStatusFieldsOfTheAnswer)
{
    bureau.flags = 0x21;
    EXPECT_EQ(std::string(ReadClientStatus()), "33\tKlar");
    struct Case
    {
        // The answer is split at tabs into number, status and an optional third field, which is
        // shown first. Without the third field the blank before the status remains, and an empty
        // answer stays empty.
        const char* answer;
        const char* shown;
    } cases[] = {{"33\tKlar\tBokslut", "Bokslut Klar (33)"}, {"33\tKlar", " Klar (33)"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FormatBureauStatus(c.answer)), c.shown) << c.answer;
    app->m_standalone = true;
    EXPECT_EQ(std::string(ReadClientStatus()), "");
}

} // namespace
