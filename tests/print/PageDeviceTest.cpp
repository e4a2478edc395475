// A machine without a printer: jobs for the screen, PDF and e-mail are laid out on the A4 page
// device; only paper needs a printer.

#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

namespace
{

class TwoPages : public CPrintData
{
public:
    int Print(int) override
    {
        SetTextStyle(0);
        PrintTextAt(0, "Första sidan", 1);
        PageBreak();
        PrintTextAt(0, "Andra sidan", 1);
        return 1;
    }
};

class PageDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetPrintContext(); }
    void TearDown() override { ResetPrintContext(); }
    CFakeSpooler m_noPrinter{false};
    CScriptedMessageBoxes m_boxes;
};

TEST_F(PageDeviceTest, JobsForScreenOrPdfAreLaidOutOnA4WithoutAPrinter)
{
    for (int kind : {2, 3, 4})
    {
        TwoPages doc;
        CPrintDocument job(kind, 0);
        job.AddPrintDataRef(&doc, 0);
        ASSERT_TRUE(job.PrintWithDialog(1, 10000)) << kind;
        ASSERT_EQ(job.Storage().m_pages.size(), 2u) << kind;
        RECT frame{};
        ASSERT_TRUE(GetEnhMetaFileFrame(job.Storage().m_pages[0].m_hMeta, &frame));
        // An A4 sheet in 0.01 mm (the layout rounds to whole twips).
        EXPECT_NEAR(frame.right - frame.left, 21000, 5) << kind;
        EXPECT_NEAR(frame.bottom - frame.top, 29700, 5) << kind;
        // The pages name no printer, so paper later goes to the default one.
        EXPECT_EQ(job.Storage().m_pages[0].m_hDevNames, nullptr);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
    // The page device stood in only while the job was laid out.
    HGLOBAL mode = nullptr, names = nullptr;
    EXPECT_FALSE(GetPrinterSystem().GetDefaultPrinter(&mode, &names));
}

TEST_F(PageDeviceTest, PaperStillNeedsAPrinter)
{
    TwoPages doc;
    CPrintDocument job(1, 0);
    job.AddPrintDataRef(&doc, 0);
    EXPECT_FALSE(job.PrintWithDialog(1, 10000));
    EXPECT_EQ(m_boxes.LastText(), "Hittar ej uppgifter om aktuell skrivare.");
    EXPECT_FALSE(PrintOrPreview(&doc, 1, 0, 1, nullptr));
    // Pages laid out without a printer cannot be spooled either.
    CPrintDocument preview(2, 0);
    preview.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(preview.PrintWithDialog(1, 10000));
    EXPECT_EQ(preview.Storage().PrintPages(false, nullptr), 0);
    EXPECT_TRUE(m_noPrinter.m_log.empty() || m_noPrinter.m_log.back().Find("StartDoc") < 0);
}

}  // namespace
