// The schedule print adjustment under the test display, on a test printer and a settings file of
// the test's own: the names of the printer the program prints on, the stored entry as read, the
// values the dialog shows, when "&OK" can be pressed and what it stores.

#include "ArDialogTestSupport.h"

#include "platform/gui/DialogTestDriver.h"
#include "print/PrinterSelection.h"
#include "print/PrinterSystem.h"
#include "reporteditor/PrintMargins.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Exercises the printer adjustment from two sides: by direct calls to the functions that read and
// write an entry, and by running the modal dialog with a script that plays the user. The device
// name ties these together, because each entry is stored under it in one section of the settings
// file. SetUp therefore puts the fake spooler in place first and takes the name from its default
// printer. The tests seed or delete the entry, act, and then compare both the raw text and the
// values read back.
constexpr const char* kSection = "QELM Ardeno";

class PrintMarginsTest : public ArDialogTest
{
protected:
    // The profile is pointed at the test's own file before anything can write to it. An empty
    // device name would leave the tests without a key for their entries, hence the assertion at
    // the end.
    void SetUp() override
    {
        ArDialogTest::SetUp();
        m_app.profilePath = Path("ardeno.ini").c_str();
        m_app.profileSection = kSection;
        m_spooler = std::make_unique<CFakeSpooler>(true);
        m_device = DevNamesDevice(m_spooler->DefaultNames());
        ASSERT_FALSE(m_device.IsEmpty());
    }
    // Tests that run without a printer have already reset the pointer themselves; a second reset
    // of an empty unique_ptr does nothing.
    void RestoreServices() override { m_spooler.reset(); }

    CString Stored(const char* device) { return m_app.GetProfileString(kSection, device, "<none>"); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Store(const char* entry) { ASSERT_TRUE(m_app.WriteProfileString(kSection, m_device, entry)); }

    // Runs the dialog with the script; its result.
    INT_PTR Run(const std::function<void(CDialog&, CDialogDriver&)>& script)
    {
        CPrintMargins dialog;
        bool ran = false;
        // Queued before DoModal, which does not return until the dialog closes. The script must
        // therefore end the dialog itself, by OK or Cancel.
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CDialogDriver driver(d);
            script(d, driver);
        });
        const INT_PTR result = dialog.DoModal();
        // Without this check a script that never ran would pass unnoticed, with its expectations
        // skipped.
        EXPECT_TRUE(ran);
        return result;
    }
    // GetDefID carries a flag in the high word and the button's id in the low word; with no
    // default button the result is 0, which fails the comparison.
    static bool OkIsDefault(CDialog& d) { return LOWORD(d.GetDefID()) == IDC_PRINTMARGINS_OK; }
    static bool OkIsEnabled(CDialogDriver& driver) { return driver.Item(IDC_PRINTMARGINS_OK)->IsWindowEnabled() != FALSE; }

    CArTestAppSupport m_app;
    std::unique_ptr<CFakeSpooler> m_spooler;
    CString m_device;
};

} // namespace

TEST_F(PrintMarginsTest, ThePrinterNamesAreThoseOfThePrinterTheProgramPrintsOn)
{
    CString driver = "x", device = "x", port = "x";
    ASSERT_TRUE(GetCurrentPrinterNames(driver, device, port));
    EXPECT_EQ(device, m_device);
    EXPECT_FALSE(driver.IsEmpty());

    // A printer selected by the program goes before the default one of the spooler.
    SelectProgramPrinter(MakeDevModeBlock("Ekonomi", 1, 1, 2100, 2970), MakeDevNamesBlock("winspool", "Ekonomi", "lp0"));
    ASSERT_TRUE(GetCurrentPrinterNames(driver, device, port));
    EXPECT_EQ(driver, "winspool");
    EXPECT_EQ(device, "Ekonomi");
    EXPECT_EQ(port, "lp0");
    ClearProgramPrinter();

    // The first fake is destroyed before the next is made, so the two never exist together.
    m_spooler.reset();
    CFakeSpooler none(false);
    // Marker text: on failure the three strings must be left exactly as the caller had them.
    driver = device = port = "kvar";
    EXPECT_FALSE(GetCurrentPrinterNames(driver, device, port));
    EXPECT_EQ(driver, "kvar");
    EXPECT_EQ(device, "kvar");
    EXPECT_EQ(port, "kvar");
}

TEST_F(PrintMarginsTest, TheStoredEntryReadsAsTwoOffsetsAndAFlag)
{
    // Parts that are absent or unreadable read as 0, and reading stops at the first bad part:
    // "1,x, 1" gives 1, 0, 0, so the flag behind the x is lost as well.
    const struct
    {
        const char* entry;  // null: no entry
        int horizontal, vertical, flag;
    } cases[] = {
        {nullptr, 0, 0, 0}, {"", 0, 0, 0},     {"-3,2, 0", -3, 2, 0}, {"5,7, 1", 5, 7, 1},
        {"4", 4, 0, 0},     {"abc", 0, 0, 0},  {"1,x, 1", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        // Writing a null value deletes the entry, which differs from storing an empty text, though
        // both read as zeros.
        if (c.entry)
            Store(c.entry);
        else
            ASSERT_TRUE(m_app.WriteProfileString(kSection, m_device, nullptr));
        const CPrinterAdjustment read = ReadPrinterAdjustment(m_device);
        EXPECT_EQ(read.horizontal, c.horizontal);
        EXPECT_EQ(read.vertical, c.vertical);
        EXPECT_EQ(read.flag, c.flag);
    }
    // An empty device name gives no key: reading falls back to zero and writing reports failure.
    EXPECT_EQ(ReadPrinterAdjustment("").horizontal, 0);
    EXPECT_FALSE(WritePrinterAdjustment("", CPrinterAdjustment{1, 2, 0}));
}

TEST_F(PrintMarginsTest, OkCanBePressedOnlyWhileBothFieldsHoldANumber)
{
    EXPECT_EQ(Run([&](CDialog& d, CDialogDriver& driver) {
                  CString title;
                  d.GetWindowText(title);
                  EXPECT_EQ(title, "Justering av bilageutskrift");
                  // A printer without an entry.
                  EXPECT_EQ(driver.Text(IDC_PRINTMARGINS_HORIZONTAL), "0");
                  EXPECT_EQ(driver.Text(IDC_PRINTMARGINS_VERTICAL), "0");
                  EXPECT_TRUE(OkIsEnabled(driver));
                  EXPECT_TRUE(OkIsDefault(d));
                  const struct
                  {
                      const char* horizontal;
                      const char* vertical;
                      bool ok;
                  } steps[] = {
                      {"a", "0", false}, {"4", "0", true},  {"4", "2b", false}, {"", "2", false},
                      {"-3", "", false}, {"-3", "2", true}, {"1,5", "-7", true},
                  };
                  // Both fields are set before the button is checked, so each step stands on its
                  // own and OK must also come back after a bad value. A decimal comma and a minus
                  // sign count as parts of a number; an empty field does not.
                  for (const auto& s : steps) {
                      SCOPED_TRACE(::testing::Message() << s.horizontal << " / " << s.vertical);
                      driver.SetText(IDC_PRINTMARGINS_HORIZONTAL, s.horizontal);
                      driver.SetText(IDC_PRINTMARGINS_VERTICAL, s.vertical);
                      EXPECT_EQ(OkIsEnabled(driver), s.ok);
                      EXPECT_EQ(OkIsDefault(d), s.ok) << "no default button while OK cannot be pressed";
                  }
                  // Typed as the user types: a letter disables OK at once.
                  driver.Type(IDC_PRINTMARGINS_VERTICAL, "x");
                  EXPECT_FALSE(OkIsEnabled(driver));
                  // Both ways to OK are tried, the mouse and Enter. Neither may close the dialog,
                  // so the Cancel further down is what ends it.
                  driver.Click(IDC_PRINTMARGINS_OK);
                  driver.PressKey(VK_RETURN);
                  EXPECT_TRUE(d.IsWindowVisible());
                  EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/bilageutskrift-justering.png"));
                  driver.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Stored(m_device), "<none>") << "Avbryt stores nothing";
}

TEST_F(PrintMarginsTest, OkStoresWholeMillimetresAndKeepsTheFlag)
{
    // Fractions are rounded to the nearest whole number: "1,5" is stored as 2 and "-1,4" as -1.
    // The flag has no field in the script; it is carried over from the earlier entry, as the 1 in
    // "8,9, 1", or becomes 0 when there was none.
    const struct
    {
        const char* before;  // null: no entry
        const char* horizontal;
        const char* vertical;
        const char* stored;
        int readHorizontal, readVertical, readFlag;
    } cases[] = {
        {nullptr, "-3", "2", "-3,2, 0", -3, 2, 0},
        {"8,9, 0", "1,5", "2", "2,2, 0", 2, 2, 0},
        {"8,9, 1", "0", "-1,4", "0,-1, 1", 0, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.before)
            Store(c.before);
        else
            ASSERT_TRUE(m_app.WriteProfileString(kSection, m_device, nullptr));
        EXPECT_EQ(Run([&](CDialog&, CDialogDriver& driver) {
                      if (c.before) {
                          EXPECT_EQ(driver.Text(IDC_PRINTMARGINS_HORIZONTAL), "8");
                          EXPECT_EQ(driver.Text(IDC_PRINTMARGINS_VERTICAL), "9");
                      }
                      driver.SetText(IDC_PRINTMARGINS_HORIZONTAL, c.horizontal);
                      driver.SetText(IDC_PRINTMARGINS_VERTICAL, c.vertical);
                      // Enter reaches OK through the default button, so this also needs both
                      // fields to be valid.
                      driver.PressKey(VK_RETURN);
                  }),
                  IDOK);
        // The exact text is compared first, then the same entry through the reader, so that writer
        // and reader agree on the format.
        EXPECT_EQ(Stored(m_device), c.stored);
        const CPrinterAdjustment read = ReadPrinterAdjustment(m_device);
        EXPECT_EQ(read.horizontal, c.readHorizontal);
        EXPECT_EQ(read.vertical, c.readVertical);
        EXPECT_EQ(read.flag, c.readFlag);
    }
}

// The dialog still opens with zeros and closes with IDOK; the lack of a printer shows only in that
// nothing is saved.
TEST_F(PrintMarginsTest, WithoutAPrinterNothingIsStored)
{
    m_spooler.reset();
    CFakeSpooler none(false);
    EXPECT_EQ(Run([&](CDialog&, CDialogDriver& driver) {
                  EXPECT_EQ(driver.Text(IDC_PRINTMARGINS_HORIZONTAL), "0");
                  driver.SetText(IDC_PRINTMARGINS_HORIZONTAL, "5");
                  driver.Click(IDC_PRINTMARGINS_OK);
              }),
              IDOK);
    // access returns 0 for a file that exists. This test stores nothing itself, so a file here
    // could only come from the dialog.
    EXPECT_NE(access(Path("ardeno.ini").c_str(), F_OK), 0) << "no settings written at all";
}
