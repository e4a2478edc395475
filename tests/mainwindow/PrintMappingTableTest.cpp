#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintDescriptions.h"
#include "print/KopplingPr.h"
#include "print/PrintHandler.h"
#include "print/SRUPr.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

// The print central's mapping choice hands its documents to the mapping printouts' routine,
// which adds them to the central's own job in its order.

namespace {

TEST(PrintCentralMappingTable, TheChosenDocumentsJoinTheCentralsJobInTheRoutinesOrder)
{
    CScriptedMessageBoxes boxes;
    CKopplingsTabellPrintInfoData options;
    options.Kopplingstabell.SetValue(1);
    options.KopplingstabellBasNummer.SetValue(1);
    options.SRURak.SetValue(1);
    options.SRUHuv.SetValue(1);
    CPrintHandler job;
    ASSERT_TRUE(PrintMappingTable(job, options));
    ASSERT_EQ(job.GetItemCount(), 8);
    // Each document follows its page-header item: by account, by base account, field code 1
    // (item flag 1), field code 2 (item flag 0).
    EXPECT_NE(dynamic_cast<CKopplingPr*>(job.GetItem(1)), nullptr);
    EXPECT_EQ(dynamic_cast<CKopplingPrBasNummer*>(job.GetItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<CKopplingPrBasNummer*>(job.GetItem(3)), nullptr);
    ASSERT_NE(dynamic_cast<CSRUPr*>(job.GetItem(5)), nullptr);
    EXPECT_EQ(job.GetItemParameter(5), 1);
    ASSERT_NE(dynamic_cast<CSRUPr*>(job.GetItem(7)), nullptr);
    EXPECT_EQ(job.GetItemParameter(7), 0);
    EXPECT_TRUE(job.Storage().m_pages.empty()) << "the central lays its job out itself";
    EXPECT_TRUE(boxes.Shown().empty());

    // Nothing chosen: the routine's message, nothing added.
    CKopplingsTabellPrintInfoData none;
    CPrintHandler empty;
    EXPECT_FALSE(PrintMappingTable(empty, none));
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(boxes.LastText(), CString("Det fanns inget att skriva ut"));
}

} // namespace
