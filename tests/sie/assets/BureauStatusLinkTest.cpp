// The status link to the bureau product with a fake bureau object registered under its ProgID and
// the stand-alone flag cleared, as a start by the bureau product would leave it.

#include "AssetImportTestSupport.h"

#include "app/ArdenoApp.h"
#include "platform/com/Com.h"
#include "platform/com/Dispatch.h"
#include "mainwindow/BureauStatusLink.h"
#include "sie/BureauStatusLink.h"

#include <atomic>
#include <memory>

using namespace assettest;

namespace {

const DispatchParam kFour[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                               {"Period", VT_BSTR, PARAMFLAG_FIN}, {"Code", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kStore[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                                {"Period", VT_BSTR, PARAMFLAG_FIN},   {"Code", VT_BSTR, PARAMFLAG_FIN},
                                {"Flags", VT_I4, PARAMFLAG_FIN},      {"Signature", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kFive[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                               {"Period", VT_BSTR, PARAMFLAG_FIN},   {"Code", VT_BSTR, PARAMFLAG_FIN},
                               {"Signature", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kAccess[] = {{"Database", VT_BSTR, PARAMFLAG_FIN},       {"Customer", VT_BSTR, PARAMFLAG_FIN},
                                 {"Code", VT_BSTR, PARAMFLAG_FIN},           {"Key", VT_BSTR, PARAMFLAG_FIN},
                                 {"Signature", VT_BSTR, PARAMFLAG_FIN},      {"Granted", VT_I4 | VT_BYREF, PARAMFLAG_FOUT},
                                 {"Second", VT_I4 | VT_BYREF, PARAMFLAG_FOUT}};
const DispatchMethod kMethods[] = {{"Flags", 2, 4, kFour},  {"Store", 3, 6, kStore},  {"Monitor", 4, 5, kFive},
                                   {"Status", 8, 4, kFour}, {"Param", 9, 5, kFive},   {"Access", 10, 7, kAccess}};
const DispatchTable kTable = {"IBureauTest",
                              {0x6B1C2D3E, 0x3333, 0x4444, {0x85, 0x55, 0x66, 0x66, 0x77, 0x77, 0x88, 0x01}},
                              6,
                              kMethods};
const CLSID kClsid = {0x6B1C2D3F, 0x3333, 0x4444, {0x85, 0x55, 0x66, 0x66, 0x77, 0x77, 0x88, 0x02}};

// What the fake bureau answers and what it was asked.
struct BureauScript
{
    int32_t flags = 0;
    HRESULT storeResult = S_OK;
    int32_t granted = 1, second = 0;
    std::vector<std::string> calls; // "id:arg|arg|..."
};
BureauScript* g_bureau = nullptr;

class CFakeBureau final : public CTableDispatch
{
public:
    CFakeBureau() : CTableDispatch(kTable) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = (iid == IID_IUnknown || iid == IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }

protected:
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) override
    {
        std::string call = std::to_string(method.id) + ":";
        for (unsigned i = 0; i < method.paramCount; ++i) {
            if (method.params[i].type == VT_BSTR)
                call += std::string(BstrToAnsi(args.InBstr(i)));
            else if (method.params[i].type == VT_I4)
                call += std::to_string(args.InLong(i));
            call += i + 1 < method.paramCount ? "|" : "";
        }
        g_bureau->calls.push_back(call);
        switch (method.id) {
        case 2:
        case 9:
            if (result) {
                result->vt = VT_I4;
                result->lVal = g_bureau->flags;
            }
            return S_OK;
        case 3:
            if (SUCCEEDED(g_bureau->storeResult))
                g_bureau->flags = args.InLong(4);
            return g_bureau->storeResult;
        case 8:
            if (result) {
                result->vt = VT_BSTR;
                result->bstrVal = AnsiToBstr(CString((std::to_string(g_bureau->flags) + "\tKlar").c_str()));
            }
            return S_OK;
        case 10:
            *args.At(5).plVal = g_bureau->granted;
            *args.At(6).plVal = g_bureau->second;
            return S_OK;
        default: return S_OK;
        }
    }

private:
    ~CFakeBureau() = default;
    std::atomic<ULONG> m_refs{1};
};

class CFakeBureauFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* o = new CFakeBureau;
        const HRESULT hr = o->QueryInterface(iid, object);
        o->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

class BureauStatusLinkTest : public AssetImportTest
{
protected:
    void SetUp() override
    {
        AssetImportTest::SetUp();
        app = std::make_unique<CArdenoApp>();
        app->m_standalone = false;
        app->m_launcherData.productName = "QELM Klient";
        app->m_launcherData.customerNumber = "4711";
        app->m_launcherData.signature = "AB";
        g_bureau = &bureau;
        CoRegisterClassObject(kClsid, kBureauProgId, &factory);
    }
    void TearDown() override
    {
        ReplaceComRegistrationForTesting(kClsid, nullptr);
        g_bureau = nullptr;
        app.reset();
        AssetImportTest::TearDown();
    }
    CString Report(int type, int value, const char* customer = "4711")
    {
        return ReportClientStatusToFennick(customer, "2012-01-01", "2012-12-31", "AB", "DN", type, value);
    }

    std::unique_ptr<CArdenoApp> app;
    BureauScript bureau;
    CFakeBureauFactory factory;
};

TEST_F(BureauStatusLinkTest, WithoutACustomerNumberOrAValidYearNothingIsCalled)
{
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
    EXPECT_EQ(std::string(Report(1, 0)), "33\tKlar");
    ASSERT_FALSE(bureau.calls.empty());
    EXPECT_EQ(bureau.calls[0], "8:KlientData|4711|20120101-20121231|DN");
    bureau.calls.clear();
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
        int32_t flags;
    } cases[] = {{1, 0x11}, {2, 0x20}};
    for (const Case& c : cases) {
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
        bureau.flags = 0;
        bureau.storeResult = c.hr;
        const size_t before = boxes.Shown().size();
        boxes.QueueButton(1);
        Report(2, 1);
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
    app->m_launcherData.comServer = "";
    struct Case
    {
        int32_t granted, second;
        const char* result;
    } cases[] = {{0, 0, "911"}, {1, 0, "1"}, {1, 1, "2"}};
    for (const Case& c : cases) {
        bureau.granted = c.granted;
        bureau.second = c.second;
        EXPECT_EQ(std::string(ReportClientStatusToFennick("4711", "", "", "AB", "BF", 5, 2)), c.result);
    }
    EXPECT_EQ(bureau.calls.back(), "10:KlientData|4711|BF|Morvel|AB||");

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
    ASSERT_EQ(bureau.calls.size(), 3u);
    EXPECT_EQ(bureau.calls[2], "4:KlientData|4711|20120101-20121231|DN|AB");
    app->m_standalone = true;
    ShowFennickMonitoring();
    EXPECT_EQ(bureau.calls.size(), 3u);
}

TEST_F(BureauStatusLinkTest, TheStartPageShowsTheStatusFieldsOfTheAnswer)
{
    bureau.flags = 0x21;
    EXPECT_EQ(std::string(ReadClientStatus()), "33\tKlar");
    struct Case
    {
        const char* answer;
        const char* shown;
    } cases[] = {{"33\tKlar\tBokslut", "Bokslut Klar (33)"}, {"33\tKlar", " Klar (33)"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FormatBureauStatus(c.answer)), c.shown) << c.answer;
    app->m_standalone = true;
    EXPECT_EQ(std::string(ReadClientStatus()), "");
}

} // namespace
