/*
 * Opens the About dialog as a real window and checks its texts, its size and the system
 * information dialog it starts. Picture builds bitmap bytes in memory; the first test registers
 * them under resource 55 before creating a dialog, so that two dialogs with different banners can
 * be measured against each other. The second test queues a script before it sends the command,
 * because the script has to be waiting when the modal dialog opens. The fixture takes registered
 * bitmaps out again before it drops the dialog scope.
 */
#include "mainwindow/AboutDlg.h"

#include "AppTestSupport.h"
#include "app/AppSettings.h"
#include "app/SystemInfoDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "platform/gui/Resources.h"
#include "system/AppSupport.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A plain 24-bit picture of the size, as the resource files hold them.
std::vector<uint8_t> Picture(int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of colour
    // and a row of 16.
    const int row = (width * 3 + 3) & ~3;
    const uint32_t data = static_cast<uint32_t>(row * height);
    // The pixels follow 54 bytes of headers, 14 for the file and 40 for the picture; the fill of
    // 0x80 makes every pixel mid-grey.
    std::vector<uint8_t> bytes(54 + data, 0x80);
    // Copied with memcpy because header offsets such as 2 and 10 are not aligned for a 32-bit
    // write.
    auto put32 = [&bytes](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    auto put16 = [&bytes](size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + data);
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(30, 0);
    put32(34, data);
    put32(38, 2835);
    put32(42, 2835);
    put32(46, 0);
    put32(50, 0);
    return bytes;
}

class AboutDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scope = std::make_unique<CDialogTestScope>(u8"");
        ASSERT_TRUE(m_scope->ok) << m_scope->error.GetString();
        RegisterGridKitClass();
    }
    void TearDown() override
    {
        UnregisterBitmapResources();
        m_scope.reset();
    }
    static CSize WindowSize(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r.Size();
    }

private:
    std::unique_ptr<CDialogTestScope> m_scope;
};

TEST_F(AboutDlgTest, TheTextsAreFilledInAndALargerBannerEnlargesTheDialog)
{
    CAboutDlg plain;
    ASSERT_TRUE(plain.Create(kAboutTemplate, nullptr));
    plain.ShowWindow(SW_SHOW);
    CDialogDriver driver(plain);
    CString caption;
    plain.GetWindowText(caption);
    EXPECT_EQ(caption, "Om " + LoadResString(0xE000));
    EXPECT_NE(driver.Text(kAboutNotice).Find("1998-2013"), -1);
    EXPECT_FALSE(plain.GetDlgItem(kAboutOldNotice)->IsWindowVisible());
    EXPECT_FALSE(plain.GetDlgItem(kAboutOldNotice)->IsWindowEnabled());
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/about.png"));
    // Measured while the dialog still exists; the pictures below are sized from it after the
    // window is gone.
    CRect banner;
    plain.GetDlgItem(kAboutTopBanner)->GetClientRect(&banner);
    plain.DestroyWindow();

    // The dialog takes the size of its banner's picture: one of the banner's own size, then
    // one larger by 55 x 7 (the shipped picture need not have the banner's size).
    auto sizeWith = [](int width, int height) {
        const std::vector<uint8_t> picture = Picture(width, height);
        RegisterBitmapResource(MAKEINTRESOURCE(55), picture.data(), picture.size());
        CAboutDlg about;
        EXPECT_TRUE(about.Create(kAboutTemplate, nullptr));
        const CSize size = WindowSize(about);
        about.DestroyWindow();
        return size;
    };
    // Only the difference between the two sizes is checked, so frame, caption and the other
    // controls cancel out.
    const CSize before = sizeWith(banner.Width(), banner.Height());
    const CSize after = sizeWith(banner.Width() + 55, banner.Height() + 7);
    EXPECT_EQ(after.cx - before.cx, 55);
    EXPECT_EQ(after.cy - before.cy, 7);

    // Without a space the whole text goes into the parentheses; with one, the part before it joins
    // the bold label and the rest is put in parentheses.
    EXPECT_EQ(AboutVersionMarkup("13.0.1"), "{bfss8:Version }{fss8:(13.0.1)}");
    EXPECT_EQ(AboutVersionMarkup("13.0.1.5 2013-05-02"), "{bfss8:Version 13.0.1.5 }{fss8:(2013-05-02)}");
}

TEST_F(AboutDlgTest, SystemInfoShowsTheSixRows)
{
    std::vector<CString> labels;
    QueueModalScript([&labels](CDialog& d) {
        auto* info = dynamic_cast<CSystemInfoDlg*>(&d);
        ASSERT_NE(info, nullptr);
        CSystemInfoGridData& data = info->GridData();
        for (int row = 0; row < data.GetRowCount(); ++row)
        {
            CString text;
            labels.push_back(data.GetCellText(text, row, 0));
        }
        d.EndDialog(IDOK);
    });
    // The command moves the application's data folder; the test puts it back.
    CAppSupport* app = GetAppSupport();
    // Without an application object the copy is empty, and both the folder check and the restoring
    // are skipped.
    const CString dataFolder = app ? app->dataFolder : CString();
    CAboutDlg about;
    ASSERT_TRUE(about.Create(kAboutTemplate, nullptr));
    about.SendMessage(WM_COMMAND, kAboutSystemInfo, 0);
    if (app)
    {
        EXPECT_EQ(app->dataFolder, GetUserDocumentsFolder());
        app->dataFolder = dataFolder;
    }
    std::vector<CString> expected;
    for (unsigned id : {1807u, 1810u, 1811u, 61561u, 1819u, 1830u})
        expected.push_back(LoadResString(id));
    EXPECT_EQ(labels, expected);
    // Zero means that no modal dialog opened beyond the scripted one.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    about.DestroyWindow();
}

}  // namespace
