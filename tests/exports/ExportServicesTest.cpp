// What the export library registers at start-up: the closing-exports service the pages below
// it ask for, the note-link text of the editor's reference check, and the three menu commands.

#include "exports/ExportServices.h"

#include "ExportTestSupport.h"
#include "app/StartupRegistry.h"
#include "mainwindow/ClosingExports.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArKopplaRefPreview.h"

#include <gtest/gtest.h>

namespace {

// Runs the start-up registration and then uses what it put in the global registry: the
// closing-exports service, the reference-check service and the menu commands. The services are
// fetched by type and called through the registry, as other code would reach them. TearDown
// removes both, because the registry outlives a test.
class ExportServicesTest : public ExportTest
{
protected:
    void TearDown() override
    {
        CStartupRegistry& registry = GetStartupRegistry();
        registry.RemoveService<CClosingExports>();
        registry.RemoveService<CKopplaRefExportService>();
        SetReportCtrl(nullptr);
        ExportTest::TearDown();
    }
};

TEST_F(ExportServicesTest, TheServicesAndTheCommandsAreThereAfterTheStart)
{
    CStartupRegistry& registry = GetStartupRegistry();
    // Shows that the service found below comes from the registration call and not from an earlier
    // test.
    EXPECT_EQ(registry.GetService<CClosingExports>(), nullptr);
    RegisterClosingExports();
    CClosingExports* exports = registry.GetService<CClosingExports>();
    ASSERT_NE(exports, nullptr);
    for (UINT command : {33044u, 33067u, 33090u})
        EXPECT_NE(registry.FindCommand(command), nullptr) << command;
    // No closing open: neither export runs, nothing is asked.
    GetBokfData().m_IsOpen = 0;
    // With the closing marked as not open, both exports must return false before any message box
    // appears.
    EXPECT_FALSE(exports->ExportToOtherPrograms(""));
    EXPECT_FALSE(exports->ExportAuditTransferFile("", false));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ExportServicesTest, TheReferenceCheckGetsTheNoteLinksWithTheEditedTableInItsPlace)
{
    RegisterClosingExports();
    CKopplaRefExportService* service = GetStartupRegistry().GetService<CKopplaRefExportService>();
    ASSERT_NE(service, nullptr);
    CReportCtrl report;
    SetReportCtrl(&report);
    auto doc = std::make_unique<CReportDoc>("DataOut");
    auto heading = std::make_unique<CReportRub>("Not 1");
    heading->m_numberedNote = 1;
    auto alternative = std::make_unique<CReportAlt>("Standard");
    auto table = std::make_unique<CRepTabell>(1);
    table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 10, ""));
    // The raw pointer is taken before the move empties the unique_ptr. It stays valid, since only
    // ownership passes on, from alternative to heading to document to report control, and it tells
    // the service which table to replace.
    const CRepTabell* stored = table.get();
    alternative->AddItem(std::move(table));
    heading->SetChosenAlternative(std::move(alternative));
    doc->AppendHeading(std::move(heading));
    report.SetDataDocument(std::move(doc));

    // The stored table has no rows, so "Ny rad" in the text can only come from this edited copy.
    CRepTabell edited(1);
    edited.AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_TEXT, "", 10, ""));
    edited.AppendRow();
    // The row must be appended first, as cell 0, 0 does not exist in a new table.
    edited.SetCellText(0, 0, "Ny rad");
    const std::string xml(service->WriteNoteLinksXml(stored, edited, true));
    EXPECT_NE(xml.find("<Not Namn='Not 1'><NotRad UnikID='0' RadNamn='Ny rad' KopplingsRef=''"), std::string::npos)
        << xml;
}

} // namespace
