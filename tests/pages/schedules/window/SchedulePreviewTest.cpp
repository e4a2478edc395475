// The print preview command of a schedule window shows the schedule's pages in the program's
// preview, from which they print.

#include "WindowTestSupport.h"

#include "data/ConvertClosing.h"
#include "mainwindow/PreviewWindows.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST_F(ScheduleWindowTest, ThePrintPreviewOfAScheduleShowsItsPagesInThePreview)
{
    RegisterPreviewWindows();
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    ASSERT_TRUE(s->AddPage(false));
    CFakeSpooler spooler;
    CString count;
    QueueModalScript([&](CDialog& d) {
        count = CDialogDriver(d).Text(IDC_PREVIEW_PAGE_COUNT);
        CDialogDriver(d).Click(IDC_PREVIEW_PRINT);
    });
    boxes.QueueButton(2);  // "Stäng" after the report
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(std::string(count), " av 2");
    ASSERT_EQ(spooler.m_pages.size(), 2u);
    for (const CFakeSpooler::Page& page : spooler.m_pages)
        EXPECT_NE(std::find(page.texts.begin(), page.texts.end(), CString("Företag")), page.texts.end());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    SetPrintOutputs(nullptr);
    SetPdfSaveDialog(nullptr);
    SetConversionMessageViewer(nullptr);
}
