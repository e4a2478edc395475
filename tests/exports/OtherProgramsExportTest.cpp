// The export to the tax, group and analysis products end to end on a closing in memory: the
// fake printer, the scripted Save dialog and message boxes, the templates in the bin folder.

#include "exports/OtherProgramsExport.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"

#include "ExportTestSupport.h"
#include "data/SaldoFromRadID.h"
#include "data/TransHanterare.h"
#include "print/PrinterSystem.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// Drives the whole export from the command down to the written XML, with the printer, the Save
// dialog, the message boxes and the clock replaced by fakes. The fixture lays out small templates
// in the bin folder, opens the closing and counts each use of its Save dialog. The tests then
// compare four traces of a run: the target file, the messages, the date and user stamps, and the
// files left in the work folder. A stopped export must leave neither document nor stamp.
class OtherProgramsExportTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // One heading and an end mark are enough to give exactly one row in the exported balance
        // sheet.
        WriteWholeFile(m_closing + "bin/Br.bin", "#RUBRIK Tillgångar\r\n#FILSLUT\r\n");
        WriteWholeFile(m_closing + "bin/Rr.bin", "#RUBRIK Intäkter\r\n#FILSLUT\r\n");
        SetRRFunkFileWriter([](const char* path) {
            FILE* out = OpenFileStream(path, "wb");
            if (!out)
                return false;
            fputs("#TOMRAD\r\n#FILSLUT\r\n", out);
            // Buffered output may first fail when it is flushed, so the result of fclose decides
            // whether the writer succeeded.
            return fclose(out) == 0;
        });
        // The export returns false without asking anything when no closing is open.
        GetBokfData().m_IsOpen = 1;
        SetReportCtrl(&m_report);
        m_report.SetDataDocument(std::make_unique<CReportDoc>("DataOut"));
        m_target = m_root + "/Export.xml";
        // Replaces the base fixture's chooser. The counter lets a test prove that an export
        // stopped before the dialog.
        SetFileChooser([this](CFileChooserRequest& request) {
            ++m_dialogs;
            request.path = m_target.c_str();
            return true;
        });
    }
    void TearDown() override
    {
        SetReportCtrl(nullptr);
        SetRRFunkFileWriter(nullptr);
        // The transaction store is global, so an unbalanced row left here would bring up the
        // question in later tests.
        GetClosingTransStore().Clear();
        ExportTest::TearDown();
    }
    // Skips directories, so the folder that blocks the SIE file in one test does not count as a
    // leftover. A search that fails gives an empty list.
    std::vector<std::string> WorkFiles() const
    {
        std::vector<std::string> names;
        std::vector<FindData> found;
        if (FindFiles((m_work + "*.*").c_str(), found))
            for (const FindData& entry : found)
                if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.push_back(std::string(entry.name));
        return names;
    }

    CFakeSpooler m_spooler;
    CReportCtrl m_report;
    std::string m_target;
    int m_dialogs = 0;
};

TEST_F(OtherProgramsExportTest, ARunWritesTheDocumentWhereTheUserPutsItStampsAndLeavesNoInputs)
{
    EXPECT_TRUE(OnExportToOtherPrograms(""));
    EXPECT_EQ(m_dialogs, 1);
    const std::string xml = ReadWholeFile(m_target);
    // The parser returns null for text that is not well-formed, so this checks the document as a
    // whole before single rows are searched for.
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "e.xml", nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);
    // The closing tag right after row 1 shows that the end mark in the template added no row.
    EXPECT_NE(xml.find("<Rad Nr='1' Typ='RUBRIK' Text='Tillgångar' /></BalansR>"), std::string::npos);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(std::string(boxes.LastText()), "Exporten är klar");
    const CBokfData& data = GetBokfData();
    // The date comes from the fixed test clock and the signature from the test data host.
    EXPECT_EQ(std::string(data.m_StatusStamps[STAMP_EXPORT_DATE]), "2014-02-15");
    EXPECT_EQ(std::string(data.m_StatusStamps[STAMP_EXPORT_USER]), "AB");
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(OtherProgramsExportTest, UnbalancedClosingTransactionsAskAndGoingToTheControlExportsNothing)
{
    CTrans* closing = GetClosingTransStore().AddTransaction("BT");
    CTransRad* row = closing->AddRow();
    row->m_Account.SetValue(1510);
    // A debit of 100 with no credit row against it makes the transaction unbalanced.
    row->m_Debit = CNum2(100.0);
    GetClosingTransStore().RecalculateRowBalances();
    // Answer 3 belongs to the third button, index 2 in the labels checked below, which leads to
    // the closing control instead of the export.
    boxes.QueueButton(3);
    EXPECT_FALSE(OnExportToOtherPrograms(""));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 3u);
    EXPECT_NE(std::string(boxes.Shown()[0].labels[2]).find("bokslutskontrollen"), std::string::npos);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_FALSE(FileExists(m_target.c_str()));
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_EXPORT_DATE].IsEmpty());
}

TEST_F(OtherProgramsExportTest, AFailedSieFileOrACancelledDialogWritesNoDocumentAndNoStamp)
{
    // The SIE file cannot be made where a folder of its name stands.
    GetExportWorkFolder();
    ASSERT_TRUE(MakeFolder(m_work + "Bokslut inför Tax 2014.se"));
    EXPECT_FALSE(ExportToOtherPrograms(""));
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_FALSE(FileExists(m_target.c_str()));
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_EXPORT_DATE].IsEmpty());
    // The tax transfer file begun before its SIE file failed does not stay behind.
    EXPECT_TRUE(WorkFiles().empty()) << ::testing::PrintToString(WorkFiles());
    // With the blocking folder gone, the second half can only fail because of the cancelled
    // dialog.
    RemoveDirectory((m_work + "Bokslut inför Tax 2014.se").c_str());

    SetFileChooser([](CFileChooserRequest&) { return false; });
    EXPECT_FALSE(OnExportToOtherPrograms(""));
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_EXPORT_DATE].IsEmpty());
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(OtherProgramsExportTest, WithoutAPrinterTheDocumentIsWrittenAllTheSame)
{
    CFakeSpooler none(false);
    EXPECT_TRUE(OnExportToOtherPrograms(""));
    EXPECT_EQ(std::string(boxes.LastText()), "Exporten är klar");
    // The only message is the one about completion: a missing printer gives no warning.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(ReadWholeFile(m_target).find("<Rad Nr='1' Typ='RUBRIK' Text='Tillgångar' /></BalansR>"), std::string::npos);
    EXPECT_EQ(std::string(GetBokfData().m_StatusStamps[STAMP_EXPORT_DATE]), "2014-02-15");
    EXPECT_TRUE(WorkFiles().empty());
    // The page device stood in only while the export ran.
    EXPECT_EQ(&GetPrinterSystem(), &none);
}

TEST_F(OtherProgramsExportTest, TheGroupFileNamesItsSideFilesAndMarksAFailedCopy)
{
    // Removing one of the source templates makes just that copy fail, while the other two side
    // files are still written.
    DeleteFile((m_closing + "bin/Rr.bin").c_str());
    m_app.m_automation = false;
    CExportProgressDlg dialog;
    dialog.WriteGroupTransferFiles();
    std::vector<std::string> lines = CrLfLines(ReadWholeFile(m_work + "Ard2Lmr.xse"));
    // Guards the index 3 and the step of four back from the end used below.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "#TYP QRD2LMR \"Överföring från Tovra Ardeno till Tovra Lumaro\"");
    // The digit is 1 for a side file that was copied and 0 for one that failed. The failed file
    // keeps its line and name, so the list has the same shape either way.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"#BRFIL 1 Ard2LmrBr.bin", "#RRFIL 0 Ard2LmrRr.bin",
                                        "#RRFUNKFIL 1 Ard2LmrRrFunk.bin", "#SLUT"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()), "Export av Resultaträkningsmallen till Tovra Lumaro misslyckades.");
    // Must clear the group file and its side files even though one of them was never made.
    DeleteGroupWorkFiles();
    EXPECT_TRUE(WorkFiles().empty());
}

} // namespace
