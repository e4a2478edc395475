#include "app/ProgramSession.h"

#include "program/ArdenoApp.h"
#include "report/ReportStyle.h"

#include "../platform/os/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A session that is not the application object, as a library's own test may register one.
class CPlainSession : public CProgramSession
{
public:
    bool ReadSettings() override { return true; }
    void WriteSettings() override {}
    void ResetMargins() override {}
    CArStyleSettings& GetReportStyle() override { return ::GetReportStyle(); }
    CString GetZeroBalanceText() const override { return m_print.zeroBalanceText; }
    CString GetCustomerNumber() const override { return m_activeData.customerNumber; }
    void ShowVersionLine() override {}
    void ApplyColors() override {}
};

class ProgramSessionTest : public TempHomeTest
{
protected:
    void TearDown() override
    {
        SetProgramSession(nullptr);
        TempHomeTest::TearDown();
    }
};

} // namespace

TEST_F(ProgramSessionTest, TheApplicationObjectIsTheSessionWhileItLives)
{
    ASSERT_EQ(GetProgramSession(), nullptr);
    ASSERT_EQ(GetGlobalMargins(), nullptr);
    auto app = std::make_unique<CArdenoApp>();
    CProgramSession* session = GetProgramSession();
    ASSERT_NE(session, nullptr);
    // What is set on the application object is what the libraries read through the session.
    const int margins[4] = {11, -12, 130, 0};
    for (int i = 0; i < 4; ++i)
        app->m_print.margins[i] = margins[i];
    app->m_standalone = true;
    app->m_activeData.dataFolder = "/data/kund/";
    EXPECT_TRUE(session->m_standalone);
    EXPECT_EQ(std::string(session->m_activeData.dataFolder), "/data/kund/");
    const int* global = GetGlobalMargins();
    ASSERT_NE(global, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(global[i], margins[i]) << i;

    app.reset();
    EXPECT_EQ(GetProgramSession(), nullptr);
    EXPECT_EQ(GetGlobalMargins(), nullptr);
}

TEST_F(ProgramSessionTest, AnApplicationObjectLeavesAnotherRegisteredSessionInPlace)
{
    CPlainSession plain;
    plain.m_print.margins[0] = 7;
    plain.m_print.margins[3] = 44;
    {
        CArdenoApp app;
        app.m_print.margins[0] = 99;
        SetProgramSession(&plain);
        // The margins follow the registered session, not the application object.
        ASSERT_NE(GetGlobalMargins(), nullptr);
        EXPECT_EQ(GetGlobalMargins()[0], 7);
    }
    // The application object's end did not take the other session away.
    ASSERT_NE(GetProgramSession(), nullptr);
    EXPECT_EQ(GetProgramSession()->m_print.margins[3], 44);
    EXPECT_EQ(GetGlobalMargins()[0], 7);
}
