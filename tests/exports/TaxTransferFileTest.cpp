// The tax-return product's transfer file of a closing in memory: schedules of the exported
// types with their SRU fields, the real tax-cost schedule for the carried-forward loss, a chart
// with SRU codes, and the SIE file written beside it.

#include "exports/TaxTransferFile.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"

#include "ExportTestSupport.h"
#include "schedules/tax/Blk015.h"
#include "system/Path.h"
#include "system/Version.h"

#include <gtest/gtest.h>

namespace {

class TaxTransferFileTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        RegisterBlockFactory(28, [] { return std::unique_ptr<CBlkData>(std::make_unique<CBlk015>()); });
    }

    // Schedules of four exported types and two tax-cost schedules, the first with a loss.
    void BuildSchedules()
    {
        CSruTestSchedule* pension = SruSchedule(34, "B1", "Särskild löneskatt");
        pension->Set(1350, -1200.5);
        pension->Set(1460, 300);
        SruSchedule(75, "B2", "Skattemässiga justeringar")->Set(10150, 250.75);
        CBlk015* loss = CreateInTree<CBlk015>(28, "Skattekostnad");
        ASSERT_NE(loss, nullptr);
        TypeLoss(*loss, "5000");
        loss->SetScheduleNumber("B5");
        // The second one holds a copy of the same loss.
        ASSERT_NE(CreateInTree<CBlk015>(28, "Skattekostnad"), nullptr);
        CSruTestSchedule* vat = SruSchedule(128, "B3", "Moms");
        vat->Set(1280, -40);
        vat->Set(1010, -100);
        SruSchedule(91, "B4", "Ej skattepliktiga intäkter")->ownPairs = {{"7754", -10}, {"7650", -20}};
    }

    void BuildChart()
    {
        SetFieldCode(1930, 73687369, 900);
        SetFieldCode(2440, 7653, -300);
        SetFieldCode(3010, 7754, 200);
        SetFieldCode(1630, 6021, 75);
        SetFieldCode(1790, 7251, -500);
        GetKontoHanterare().SortAccounts();
    }

    static void TypeLoss(CBlk015& schedule, const char* text)
    {
        ASSERT_TRUE(schedule.SetFieldText(2141, text, 1));
        schedule.Calculate(0, 2141);
    }

    bool Write(bool exportRun)
    {
        CExportProgressDlg dialog;
        return dialog.WriteTaxTransferFile(true, nullptr, exportRun);
    }

    std::string TransferPath() const { return m_work + "Bokslut inför Tax 2014.xse"; }

    static std::vector<std::string> Header()
    {
        const CString version = GetOwnVersionString("FileVersion");
        const int blank = version.Find(' ');
        return {
            "#PROGRAM \"Tovra Ardeno\" " + std::string(blank < 0 ? version : version.Left(blank)),
            "#FORMAT ANSI 1",
            "#GEN 20140215 AB",
            "#TYP ARD2BDR \"Överföring från Tovra Ardeno till Tovra Bendor\"",
            "#FNR K1",
            "#ORGNR \"556677 8899\"",
            "#FNAMN \"Exempel AB\"",
            "#RAR 0 20130101 20131231",
            "#RAR -1 20120101 20121231",
            "#TAXAR 2014 ÅRL",
            "",
        };
    }
    static std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
    {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }
    static std::vector<std::string> SchemaAndEnd()
    {
        return {"#SEKTION RSCHEMA Räkenskapsschema", "#SIEFIL \"Bokslut inför Tax 2014.se\"", "#SLUT SEKTION", "#SLUT"};
    }
};

TEST_F(TaxTransferFileTest, AnAktiebolagGetsItsScheduleBlocksInOrderTheChartsCodesAndItsSieFile)
{
    BuildSchedules();
    BuildChart();
    ASSERT_TRUE(Write(false));

    const std::vector<std::string> expected = With(Header(), {
        "#SEKTION BILAGA \"Särskild löneskatt\" B1",
        "#SRUSALDO 0 71 1200.5",
        "#SRUSALDO 0 72 300",
        "#SLUT SEKTION",
        "#SEKTION BILAGA \"Skattemässiga justeringar\" B2",
        "#SRUSALDO 0 7658 250.75",
        "#SLUT SEKTION",
        // Only the first tax-cost schedule, under its fixed title.
        "#SEKTION BILAGA \"#EgenBilagaText:Tidigare års outnyttjade underskott\" B5",
        "#SRUSALDO 0 7763 5000",
        "#SLUT SEKTION",
        // 48 keeps its sign, the others are written positive.
        "#SEKTION BILAGA Moms B3",
        "#SRUSALDO 0 6021 100",
        "#SRUSALDO 0 48 -40",
        "#SLUT SEKTION",
        "#SEKTION BILAGA \"Ej skattepliktiga intäkter\" B4",
        "#SRUSALDO 0 7754 -10",
        "#SRUSALDO 0 7650 20",
        "#SLUT SEKTION",
        // The paired code and the annual VAT's code are left out; 7653 keeps its minus, 7754
        // is always turned.
        "#SEKTION SRUHBLK \"SRU/Hblk-kodade uppgifter\"",
        "#SRUSALDO 0 7251 500.00",
        "#SRUSALDO 0 7653 -300.00",
        "#SRUSALDO 0 7754 -200.00",
        "#SLUT SEKTION",
    });
    EXPECT_EQ(CrLfLines(ReadWholeFile(TransferPath())), With(expected, SchemaAndEnd()));
    const std::string sie = ReadWholeFile(m_work + "Bokslut inför Tax 2014.se");
    EXPECT_NE(sie.find("#KONTO 1510"), std::string::npos);
    EXPECT_EQ(sie.find("#VER"), std::string::npos);
}

TEST_F(TaxTransferFileTest, TheBlocksFollowTheCompanyFormAndTheExportRun)
{
    struct Case
    {
        int form;
        bool exportRun;
        bool loss;
        std::vector<std::string> body;
    };
    const std::vector<Case> cases = {
        // A sole trader in the export to other programs: header, schema, end.
        {4, true, true, {}},
        // A tax-cost schedule without a loss writes nothing.
        {1, false, false, {}},
        // A partnership has no tax-cost table of its own and the car-cost schedule 37 is asked.
        {3, false, true, {"#SEKTION BILAGA Bilkostnader B7", "#SRUSALDO 0 891 12", "#SLUT SEKTION"}},
        // A foundation takes the loss under its own code.
        {2, false, true, {"#SEKTION BILAGA \"#EgenBilagaText:Tidigare års outnyttjade underskott\" B5",
                          "#SRUSALDO 0 8787 5000", "#SLUT SEKTION"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        m_host.form = c.form;
        GetScheduleCollection().RemoveAll();
        GetScheduleTree().DeleteAll();
        CBlk015* tax = CreateInTree<CBlk015>(28, "Skattekostnad");
        ASSERT_NE(tax, nullptr);
        tax->SetScheduleNumber("B5");
        TypeLoss(*tax, c.loss ? "5000" : "0");
        SruSchedule(37, "B7", "Bilkostnader")->Set(1550, -12);
        ASSERT_TRUE(Write(c.exportRun));
        EXPECT_EQ(CrLfLines(ReadWholeFile(TransferPath())), With(With(Header(), c.body), SchemaAndEnd()));
    }
}

TEST_F(TaxTransferFileTest, CollectModeWritesNoFileAndGathersTheAmounts)
{
    BuildSchedules();
    CSRUHuvudInfoArray collected;
    CollectSruAmounts(collected);
    std::vector<std::string> pairs;
    for (const CSRUHuvudInfo& info : collected)
        pairs.push_back(std::string(info.m_code) + " " + std::string(info.m_amount.FormatText(NUMFMT_TRIMMED, '.')) +
                        " " + std::string(static_cast<CBlkData2*>(info.m_schedule)->m_scheduleNumber));
    EXPECT_EQ(pairs, (std::vector<std::string>{"71 1200.5 B1", "72 300 B1", "7658 250.75 B2", "7763 5000 B5",
                                               "6021 100 B3", "48 -40 B3", "7754 -10 B4", "7650 20 B4"}));
    EXPECT_FALSE(FileExists(TransferPath().c_str()));
    CExportProgressDlg dialog;
    EXPECT_TRUE(dialog.WriteTaxTransferFile(false, nullptr, false));
}

TEST_F(TaxTransferFileTest, AFailingSieFileLeavesTheTransferFileWithoutSchemaAndEnd)
{
    BuildChart();
    GetExportWorkFolder();
    // A folder where the SIE file should go: the writer cannot put its file there.
    ASSERT_TRUE(MakeFolder(m_work + "Bokslut inför Tax 2014.se"));
    EXPECT_FALSE(Write(false));
    const std::vector<std::string> lines = CrLfLines(ReadWholeFile(TransferPath()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "#SLUT SEKTION"); // the SRUHBLK block's end, nothing after it
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("RSCHEMA"), std::string::npos);
}

TEST_F(TaxTransferFileTest, ATransferFileThatCannotBeMadeIsNotWritten)
{
    GetExportWorkFolder();
    ASSERT_TRUE(MakeFolder(TransferPath()));
    EXPECT_FALSE(Write(false));
    EXPECT_FALSE(FileExists((m_work + "Bokslut inför Tax 2014.se").c_str()));
}

} // namespace
