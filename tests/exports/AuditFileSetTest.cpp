// The audit file set of a closing in memory: a chart, two main schedules in the tree, an annual
// report of two documents, the fake printer as the reference, and the side files in the
// closing's bin folder. The transfer file is compared line by line, its page index against the
// container read back with the container's own layout.

#include "exports/AuditFileSet.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"
#include "exports/TransferFile.h"

#include "../schedules/framework/main/MainScheduleTestSupport.h"
#include "program/ArdenoApp.h"
#include "data/SaldoFromRadID.h"
#include "data/TransHanterare.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/os/Clock.h"
#include "print/PrinterSystem.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/schedules/management/OleAttachments.h"
#include "system/SieFile.h"
#include "system/Version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class CExportDataHost : public CCollectionDataHost
{
public:
    CString GetOrgNumberText() const override { return "556677 8899"; }
    CString GetCustomerNumber() const override { return "K1"; }
    CString GetUserSignature() const override { return "AB"; }
};

// A printable that prints nothing at all.
class CEmptyDocument : public CPrintData
{
public:
    int Print(int) override { return 1; }
    int PrintWithSettings(CPrintInfoStruct*) override { return 1; }
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

int32_t Int32At(const std::string& bytes, size_t at)
{
    if (at + 4 > bytes.size())
        return -2; // past the end: no value the layout can have there
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

// The container read back: per block the page-index lines it must have in the transfer file.
struct CContainerRead
{
    std::vector<std::vector<std::string>> blocks;
    bool endsWithFinalMarker = false;
    bool everyPageOpens = true;
    std::string error;
};

CContainerRead ReadContainer(const std::string& bytes)
{
    CContainerRead read;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const int32_t count = Int32At(bytes, at);
        if (count == -1) {
            read.endsWithFinalMarker = at + 4 == bytes.size();
            return read;
        }
        at += 4;
        if (count < 0 || count > 10000) {
            read.error = "bad page count";
            return read;
        }
        std::vector<std::string> lines;
        for (int32_t page = 0; page < count; ++page) {
            const int32_t length = Int32At(bytes, at);
            if (length < 0 || at + 4 + static_cast<size_t>(length) > bytes.size()) {
                read.error = "bad page length";
                return read;
            }
            const size_t data = at + 4;
            CEmfHeaderInfo header;
            if (!ReadEmfHeader(reinterpret_cast<const uint8_t*>(bytes.data()) + data, static_cast<size_t>(length), header))
                read.everyPageOpens = false;
            at = data + static_cast<size_t>(length);
            // The distance runs to the next page's bytes, past its length field, or to the -1.
            const size_t next = page + 1 < count ? at + 4 : at;
            lines.push_back("  #EMFSIDA " + std::to_string(data) + " " + std::to_string(next - data));
        }
        if (Int32At(bytes, at) != -1) {
            read.error = "block without its -1";
            return read;
        }
        at += 4;
        read.blocks.push_back(lines);
    }
    read.error = "no final -1";
    return read;
}

// The transfer file with the page-index lines taken out, and those lines checked against the
// container's blocks in order: a block follows each RUB1 and BILAGA line and the BOKFORDER
// section's start.
std::vector<std::string> CheckedAgainstContainer(const std::vector<std::string>& lines, const CContainerRead& container,
                                                 std::string& mismatch)
{
    std::vector<std::string> rest;
    size_t block = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("  #EMFSIDA", 0) == 0) {
            mismatch += "stray page line " + line + "\n";
            continue;
        }
        rest.push_back(line);
        if (line.rfind(" #RUB1 ", 0) != 0 && line.rfind(" #BILAGA ", 0) != 0 && line != "#SEKTION BOKFORDER")
            continue;
        if (block >= container.blocks.size()) {
            mismatch += "no block for " + line + "\n";
            continue;
        }
        for (const std::string& expected : container.blocks[block]) {
            if (i + 1 >= lines.size() || lines[i + 1] != expected)
                mismatch += "after " + line + ": wanted " + expected + "\n";
            else
                ++i;
        }
        ++block;
    }
    if (block != container.blocks.size())
        mismatch += "blocks left over in the container\n";
    return rest;
}

class AuditFileSetTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        char pattern[] = "/tmp/ardeno-audit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_closing = m_root + "/Kund1/2013/";
        for (const std::string& folder : {m_root + "/Kund1", m_root + "/Kund1/2013", m_root + "/Kund1/2013/bin"})
            mkdir(folder.c_str(), 0755);
        WriteBin("BlkOLE.bin", "ole");
        WriteBin("Br.bin", "br");
        WriteBin("Rr.bin", "rr");
        m_app.m_automation = true;
        m_app.m_standalone = true;
        m_app.dataFolder = (m_root + "/Kund1/").c_str();
        m_work = m_root + "/Kund1/SIE-Lager/";
        SetDataHost(&m_host);
        CBokfData& data = GetBokfData();
        data.m_CompanyName = "Exempel AB";
        data.SetClosingFolder(m_closing.c_str());
        data.SetReportForm(REPORTFORM_ARL);
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2014, now.month = 2, now.day = 15;
            now.hour = 9;
            return now;
        });
        SetRRFunkFileWriter([](const char* path) {
            std::ofstream(path, std::ios::binary) << "funk";
            return true;
        });
        SetReportCtrl(&m_report);
        auto doc = std::make_unique<CReportDoc>("DataOut");
        auto first = std::make_unique<CReportRub>("Förvaltningsberättelse");
        first->SetDocumentId("S0010");
        auto notes = std::make_unique<CReportRub>("Noter");
        notes->SetDocumentId("S0050");
        doc->AppendHeading(std::move(first));
        doc->AppendHeading(std::move(notes));
        doc->MarkAsData();
        m_report.SetDataDocument(std::move(doc));
    }
    void TearDown() override
    {
        GetClosingTransStore().ClearAll();
        for (size_t option = 0; option < 4; ++option)
            GetBokfData().m_CompanyOption[option].SetValue(0);
        SetReportCtrl(nullptr);
        SetRRFunkFileWriter(nullptr);
        SetClockForTesting(nullptr);
        ResetOleHandler();
        DeleteExportPrinter();
        nftw(m_root.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
        MainScheduleTest::TearDown();
    }
    void WriteBin(const char* name, const char* text) const
    {
        std::ofstream(m_closing + "bin/" + name, std::ios::binary) << text;
    }

    // Two main schedules: one of a single page and one of three pages, whose rows of the first
    // two pages are listed; and a node whose schedule is gone.
    void BuildSchedules()
    {
        SetBalance(1510, 200);
        CBlk000* single = Main({110}, "Kundfordringar");
        single->SetScheduleNumber("B1");
        CBlk000* three = CreateInTree<CBlk000>(kMainScheduleType, "Likvida medel");
        ASSERT_NE(three, nullptr);
        three->SetScheduleNumber("B2");
        ASSERT_TRUE(three->SetPageCount(3));
        three->Page(0)->account[0].SetValue(1930);
        three->Page(0)->account[4].SetValue(1910);
        three->Page(1)->account[2].SetValue(1940);
        three->Page(2)->account[0].SetValue(1950);
        auto orphan = std::make_unique<CBilageNodeInfo>(2, "Borttagen", TREEKIND_DOCUMENT, 0, GetScheduleTree().GetNextId());
        orphan->m_scheduleType = kMainScheduleType;
        orphan->m_nodeId = 99999;
        GetScheduleTree().Append(std::move(orphan));
    }

    // Closing transactions enough for several pages of the voucher list, with every dimension
    // column in use: row texts in italics between plain rows, comments over several lines,
    // texts with the Swedish letters, one transaction not to be booked and one never stored.
    void BuildVouchers()
    {
        for (size_t option = 0; option < 4; ++option)
            GetBokfData().m_CompanyOption[option].SetValue(1);
        const struct
        {
            int number;
            const char* name;
        } accounts[] = {{1910, "Kassa"}, {2440, "Leverantörsskulder"}, {6110, "Kontorsmateriel"}};
        for (const auto& account : accounts)
            GetKontoHanterare().GetOrCreateAccount(account.number)->m_Name = account.name;
        CTransHanterare& store = GetClosingTransStore();
        for (int n = 1; n <= 40; ++n) {
            CTrans* trans = store.AddTransaction(nullptr);
            trans->m_Series = "B";
            trans->m_Number.SetValue(n);
            trans->m_Date.SetDate(2013, 1 + n % 12, 1 + n % 28);
            CString text;
            text.Format("Inköp %d åt kontoret, märkt ÅÄÖ", n);
            trans->m_Text = text;
            trans->m_Stored = n != 17;
            for (int r = 0; r < 3; ++r) {
                CTransRad* row = trans->AddRow();
                row->m_Account.SetValue(accounts[r].number);
                CNum2 amount(12.5 * n + 1000.0 * r);
                (r == 0 ? row->m_Credit : row->m_Debit) = amount;
                if ((n + r) % 3 == 0)
                    row->m_RowText = ("Radtext för rad " + std::to_string(r + 1)).c_str();
                if (r == 1) {
                    row->SetResultUnit(std::to_string(n % 4).c_str());
                    row->SetProject(("P" + std::to_string(n % 5)).c_str());
                    row->SetEmployee(("M" + std::to_string(n % 3)).c_str());
                    row->SetSubAccount(("S" + std::to_string(n % 2)).c_str());
                }
            }
            if (n % 7 == 0)
                trans->m_Comment = "Kommentar som fortsätter\r\npå nästa rad och på ännu en rad";
            if (n == 11)
                trans->SetBokforesEj();
        }
        store.SortIndex(false);
    }

    bool Write()
    {
        CFakeSpooler spooler;
        CExportProgressDlg dialog;
        if (!dialog.PrepareExportPrinter())
            return false;
        const bool written = dialog.WriteAuditFileSet();
        DeleteExportPrinter();
        return written;
    }

    std::string Suffix() const { return "2013-12-31556677_8899"; }
    std::string TransferText() const { return ReadAll(m_work + "Ard2Srn" + Suffix() + ".xse"); }
    std::string ContainerBytes() const { return ReadAll(m_work + "Ard2Srn" + Suffix() + ".bin"); }

    std::vector<std::string> Header(bool withTaxYear) const
    {
        const CString version = GetOwnVersionString("FileVersion");
        const int blank = version.Find(' ');
        std::vector<std::string> lines = {
            "#PROGRAM \"Tovra Ardeno\" " + std::string(blank < 0 ? version : version.Left(blank)),
            "#FORMAT ANSI 1",
            "#GEN 20140215 AB",
            "#TYP QRD2SRN \"Överföring från Tovra Ardeno till Tovra Sarlon\"",
            "#FNR K1",
            "#ORGNR \"556677 8899\"",
            "#FNAMN \"Exempel AB\"",
            "#RAR 0 20130101 20131231",
            "#RAR -1 20120101 20121231",
        };
        if (withTaxYear)
            lines.push_back("#TAXAR 2014 ÅRL");
        lines.push_back("");
        return lines;
    }

    CExportDataHost m_host;
    CArdenoApp m_app;
    CReportCtrl m_report;
    std::string m_root;
    std::string m_closing;
    std::string m_work;
};

// The set this fixture writes, kept among the fixtures: the transfer file and the container of
// the schedules' recorded pages are written byte for byte as kept, so that a change of the way
// the set is laid out, recorded or written that changes a byte shows. Where a change of the
// files is meant, ARDENO_WRITE_EXPECTED=1 writes them anew. The set is kept a second time with
// closing transactions, whose voucher list fills several pages.
TEST_F(AuditFileSetTest, TheSetIsWrittenByteForByteAsKept)
{
    BuildSchedules();
    ASSERT_TRUE(Write());
    std::vector<std::pair<std::string, std::string>> files = {{"audit-set.xse", TransferText()},
                                                              {"audit-set.bin", ContainerBytes()}};
    BuildVouchers();
    ASSERT_TRUE(Write());
    files.emplace_back("audit-set-vouchers.xse", TransferText());
    files.emplace_back("audit-set-vouchers.bin", ContainerBytes());
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string kept = std::string(ARDENO_FIXTURES) + "/exports/" + name;
        if (const char* write = std::getenv("ARDENO_WRITE_EXPECTED"); write && *write == '1')
            std::ofstream(kept, std::ios::binary) << bytes;
        const std::string expected = ReadAll(kept);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(bytes.size(), expected.size());
        EXPECT_TRUE(bytes == expected);
    }
}

TEST_F(AuditFileSetTest, TheTransferFileIndexesEveryDocumentAndItsPagesInTheContainer)
{
    BuildSchedules();
    ASSERT_TRUE(Write());

    const std::string s = Suffix();
    std::vector<std::string> expected = Header(true);
    for (const std::string& line : std::vector<std::string>{
             "#EMFFIL Ard2Srn" + s + ".bin",
             "#OLEFIL 1 Ard2SrnOLE" + s + ".bin",
             "#BRFIL 1 Ard2SrnBr" + s + ".bin",
             "#RRFIL 1 Ard2SrnRr" + s + ".bin",
             "#RRFUNKFIL 1 Ard2SrnRrFunk" + s + ".bin",
             "#SEKTION ÅRSRED",
             " #RUB1 S0010 Förvaltningsberättelse",
             " #RUB1 S0050 Noter",
             "#SLUT SEKTION",
             "#SEKTION BILAGOR",
             " #BILAGA 1 001 \"B1 Kundfordringar\"",
             " #BILAGA 1 001 \"B2 Likvida medel\" 1930,1910,1940",
             "#SLUT SEKTION",
             "#SEKTION BOKFORDER",
             "#SLUT SEKTION",
             "#SLUT",
         })
        expected.push_back(line);

    const CContainerRead container = ReadContainer(ContainerBytes());
    ASSERT_TRUE(container.error.empty()) << container.error;
    EXPECT_TRUE(container.endsWithFinalMarker);
    EXPECT_TRUE(container.everyPageOpens);
    // Two documents, two schedules, the voucher list; every one printed at least a page.
    ASSERT_EQ(container.blocks.size(), 5u);
    for (const auto& block : container.blocks)
        EXPECT_FALSE(block.empty());
    std::string mismatch;
    EXPECT_EQ(CheckedAgainstContainer(SplitLines(TransferText()), container, mismatch), expected);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
    // The container ends with the voucher list's -1 and the final -1.
    const std::string bytes = ContainerBytes();
    EXPECT_EQ(Int32At(bytes, bytes.size() - 8), -1);
    EXPECT_EQ(Int32At(bytes, bytes.size() - 4), -1);

    // The side files are byte copies, the income statement by function its writer's file.
    EXPECT_EQ(ReadAll(m_work + "Ard2SrnOLE" + s + ".bin"), "ole");
    EXPECT_EQ(ReadAll(m_work + "Ard2SrnBr" + s + ".bin"), "br");
    EXPECT_EQ(ReadAll(m_work + "Ard2SrnRr" + s + ".bin"), "rr");
    EXPECT_EQ(ReadAll(m_work + "Ard2SrnRrFunk" + s + ".bin"), "funk");
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText().GetString();
}

TEST_F(AuditFileSetTest, UnsavedAttachmentsAreSavedBeforeTheyAreCopied)
{
    // A closing of this program: its attachments are in its own store, none of the Windows
    // program's document.
    ::remove((m_closing + "bin/BlkOLE.bin").c_str());
    RegisterAttachmentScheduleType();
    CBlkData* schedule = CreateInTree<CBlkData>(70, "Avtal");
    ASSERT_NE(schedule, nullptr);
    const std::string attachment = m_root + "/Avtal.txt";
    std::ofstream(attachment, std::ios::binary) << "avtalet";
    COLEHandler& ole = GetOleHandler();
    ole.NewDocument();
    ASSERT_TRUE(ole.InsertFileForNode(schedule->GetUniqueId(), attachment.c_str()));
    ASSERT_TRUE(ole.IsModified());
    ASSERT_TRUE(Write());
    EXPECT_FALSE(ole.IsModified());
    const std::string copy = ReadAll(m_work + "Ard2SrnOLE" + Suffix() + ".bin");
    EXPECT_EQ(copy, ReadAll(m_closing + "bin/BlkFiles.bin"));
    EXPECT_NE(copy.find("avtalet"), std::string::npos) << "the copy holds the attachment added before the export";
    const std::vector<std::string> lines = SplitLines(TransferText());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "#OLEFIL 1 Ard2SrnOLE" + Suffix() + ".bin"), lines.end());
    const std::string ownLine = " #BILAGA 1 OLE \" Avtal\" " + std::to_string(schedule->GetUniqueId());
    EXPECT_NE(std::find(lines.begin(), lines.end(), ownLine), lines.end()) << TransferText();
}

TEST_F(AuditFileSetTest, AClosingWithoutAttachmentsExportsAnEmptyStoreWithoutAWarning)
{
    // A closing of this program that never had an attachment: neither the Windows program's
    // document nor a store of our own lies in its bin folder, as in the simulation company.
    ::remove((m_closing + "bin/BlkOLE.bin").c_str());
    ASSERT_FALSE(std::ifstream(m_closing + "bin/BlkFiles.bin").good());
    ASSERT_TRUE(Write());
    const std::vector<std::string> lines = SplitLines(TransferText());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "#OLEFIL 1 Ard2SrnOLE" + Suffix() + ".bin"), lines.end())
        << TransferText();
    std::vector<COLEExCntrItem> items = {COLEExCntrItem()};
    EXPECT_TRUE(ParseAttachmentStore(ReadAll(m_work + "Ard2SrnOLE" + Suffix() + ".bin"), items));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText().GetString();
    // The export leaves the closing as it was: no store is made in it.
    EXPECT_FALSE(std::ifstream(m_closing + "bin/BlkFiles.bin").good());
}

TEST_F(AuditFileSetTest, AFailedSideFileIsMarkedZeroUnderItsOwnNameAndTheSetGoesOn)
{
    struct Case
    {
        const char* missing; // the bin file taken away, or null for the function writer failing
        const char* line;
        const char* warning;
    };
    const std::string s = Suffix();
    // The attachments' document cannot be read: a folder stands where the file was.
    const Case cases[] = {
        {"BlkOLE.bin", "#OLEFIL 0 Ard2SrnOLE", "Exporten av OLE-bilagor misslyckades\n"},
        {"Br.bin", "#BRFIL 0 Ard2SrnBr", "Exporten av Balansräkningensmallen misslyckades"},
        {"Rr.bin", "#RRFIL 0 Ard2SrnRr", "Exporten av Resultaträkningensmallen misslyckades"},
        {nullptr, "#RRFUNKFIL 0 Ard2SrnRrFunk", "Exporten av funktionsindelad Resultaträkning misslyckades"},
    };
    for (bool silent : {false, true}) {
        for (const Case& c : cases) {
            ::rmdir((m_closing + "bin/BlkOLE.bin").c_str());
            WriteBin("BlkOLE.bin", "ole");
            WriteBin("Br.bin", "br");
            WriteBin("Rr.bin", "rr");
            SetRRFunkFileWriter([](const char* path) {
                std::ofstream(path, std::ios::binary) << "funk";
                return true;
            });
            if (c.missing)
                ::remove((m_closing + "bin/" + c.missing).c_str());
            if (c.missing && std::string(c.missing) == "BlkOLE.bin")
                ASSERT_EQ(::mkdir((m_closing + "bin/BlkOLE.bin").c_str(), 0755), 0);
            else if (!c.missing)
                SetRRFunkFileWriter([](const char*) { return false; });
            ResetMessageBoxContext();
            CScriptedMessageBoxes shown;
            if (silent)
                BeginSilentMessages();
            ASSERT_TRUE(Write()) << c.line;
            if (silent)
                EndSilentMessages();
            const std::vector<std::string> lines = SplitLines(TransferText());
            EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.line) + s + ".bin"), lines.end()) << c.line;
            EXPECT_EQ(lines.back(), "#SLUT") << c.line;
            if (silent) {
                EXPECT_TRUE(shown.Shown().empty()) << c.line;
            } else {
                ASSERT_EQ(shown.Shown().size(), 1u) << c.line;
                EXPECT_EQ(std::string(shown.LastText()).rfind(c.warning, 0), 0u) << shown.LastText().GetString();
            }
        }
    }
}

TEST_F(AuditFileSetTest, TheTaxYearLineIsWrittenForTheTwoRuleKindsOnlyAndTheHeaderEndsEmpty)
{
    struct Case
    {
        int form;
        const char* taxLine; // null: none
    };
    for (const Case& c : {Case{REPORTFORM_ARL, "#TAXAR 2014 ÅRL"}, Case{REPORTFORM_BFL, "#TAXAR 2014 BFL"},
                          Case{0, nullptr}, Case{3, nullptr}}) {
        GetBokfData().SetReportForm(c.form);
        CSieFile file(true);
        file.OpenWriteBytes();
        ASSERT_TRUE(WriteTransferHeader(file, "QRD2LMR", "Överföring"));
        std::vector<std::string> lines = SplitLines(file.TakeWrittenBytes());
        ASSERT_EQ(lines.size(), c.taxLine ? 11u : 10u) << c.form;
        EXPECT_EQ(lines[3], "#TYP QRD2LMR Överföring");
        EXPECT_EQ(lines[9], c.taxLine ? std::string(c.taxLine) : std::string()) << c.form;
        EXPECT_EQ(lines.back(), "") << c.form;
    }
}

TEST_F(AuditFileSetTest, RecordValuesKeepTheirFieldsWhateverTheyHold)
{
    struct Case
    {
        CString value;
        const char* line;
        const char* field; // as a reader of the file gets it back
    };
    const Case cases[] = {
        {"Exempel AB", "#FNAMN \"Exempel AB\"", "Exempel AB"},
        {"Exempel AB\r\nFilial", "#FNAMN \"Exempel AB Filial\"", "Exempel AB Filial"},
        {"Rad\nRad", "#FNAMN \"Rad Rad\"", "Rad Rad"},
        {"Bolaget \"Ett\"", "#FNAMN \"Bolaget \\\"Ett\\\"\"", "Bolaget \\\"Ett\\\""},
        {"", "#FNAMN \"\"", ""},
        {"Åkeri", "#FNAMN Åkeri", "Åkeri"},
    };
    for (const Case& c : cases) {
        CSieFile file(true);
        file.OpenWriteBytes();
        ASSERT_TRUE(WriteIndentedRecord(file, 0, "FNAMN", {c.value}));
        const std::string bytes = file.TakeWrittenBytes();
        EXPECT_EQ(bytes, std::string(c.line) + "\r\n");
        // Read back, the field is the value with its line breaks as blanks.
        CSieFile read(true);
        read.OpenBytes(bytes);
        CString line;
        ASSERT_TRUE(read.ReadLine(line));
        EXPECT_EQ(CSieFile::GetField(line, 1), CString(c.field)) << c.line;
        EXPECT_FALSE(read.ReadLine(line)) << "one record only";
    }
}

TEST_F(AuditFileSetTest, ADocumentWithoutPagesGivesAnEmptyBlockAndNoPageLine)
{
    CFakeSpooler spooler;
    CExportProgressDlg dialog;
    ASSERT_TRUE(dialog.PrepareExportPrinter());
    CEmptyDocument empty;
    std::vector<uint8_t> container = {0x11, 0x22, 0x33};
    CSieFile transfer(true);
    transfer.OpenWriteBytes();
    EXPECT_EQ(WriteEmfPages(container, transfer, {&empty}, GetExportReferenceDC()), 0);
    EXPECT_EQ(transfer.TakeWrittenBytes(), "");
    EXPECT_EQ(container, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(AuditFileSetTest, AnUnwritableTransferFileLeavesNoFileOfTheSet)
{
    BuildSchedules();
    const std::string s = Suffix();
    // A folder in the transfer file's place: the file cannot be made.
    GetExportWorkFolder();
    ASSERT_EQ(mkdir((m_work + "Ard2Srn" + s + ".xse").c_str(), 0755), 0);
    EXPECT_FALSE(Write());
    for (const char* prefix : {"Ard2Srn", "Ard2SrnOLE", "Ard2SrnBr", "Ard2SrnRr", "Ard2SrnRrFunk"}) {
        struct stat st;
        EXPECT_NE(stat((m_work + prefix + s + ".bin").c_str(), &st), 0) << prefix;
    }
}

TEST_F(AuditFileSetTest, WithoutAReferencePrinterNothingIsWritten)
{
    CExportProgressDlg dialog;
    EXPECT_FALSE(dialog.WriteAuditFileSet());
    struct stat st;
    EXPECT_NE(stat((m_work + "Ard2Srn" + Suffix() + ".xse").c_str(), &st), 0);
}

} // namespace
