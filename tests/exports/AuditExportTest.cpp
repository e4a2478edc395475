// The audit export end to end on a closing in memory with a fake exchange server registered
// in-process under the server's ProgID: it records its calls, writes "<number>_1.KTR" listing
// the files it would pack (those of the "SIE-lager" folder of the Path it is given, as the real
// server packs them) into a folder of its own and answers as the test scripts.

#include "exports/AuditExport.h"
#include "exports/ExportFolders.h"

#include "ExportTestSupport.h"
#include "FakeComObject.h"
#include "app/AppSettings.h"
#include "data/SaldoFromRadID.h"
#include "platform/com/Dispatch.h"
#include "print/PrinterSystem.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/schedules/management/OleAttachments.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const CLSID kFakeClsid = {0x5C1E0A11, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x01}};
const DispatchParam kHeaderParams[] = {{"Text", VT_BSTR, PARAMFLAG_FIN}};
// The order is the contract: CallMethod reads these by position, with Path at 4, the out parameter
// at 7 and the booleans at 5, 8 and 9. Moving an entry means changing those indexes too.
const DispatchParam kSendParams[] = {
    {"KundNr", VT_BSTR, PARAMFLAG_FIN},      {"Namn", VT_BSTR, PARAMFLAG_FIN},
    {"OrgNr", VT_BSTR, PARAMFLAG_FIN},       {"RakAr", VT_BSTR, PARAMFLAG_FIN},
    {"Path", VT_BSTR, PARAMFLAG_FIN},        {"bSendEmail", VT_BOOL, PARAMFLAG_FIN},
    {"SavePathIn", VT_BSTR, PARAMFLAG_FIN},  {"SavePathOut", VT_BSTR | VT_BYREF, PARAMFLAG_FOUT},
    {"bFtgVersion", VT_BOOL, PARAMFLAG_FIN}, {"bEmbedded", VT_BOOL, PARAMFLAG_FIN}};
// After each name come the method's id, which CallMethod tests, and its parameter count, which
// must match the array's length.
const DispatchMethod kMethods[] = {{"SetHeaderText", 3, 1, kHeaderParams}, {"SendRevisionUtanVyk", 8, 10, kSendParams}};
const DispatchTable kTable = {"IVykExchange2", {0x5C1E0A11, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x02}},
                              2, kMethods};

// Goes both ways: a test sets answer and outFolder before the export, and the fake fills in the
// rest for the test to check afterwards.
struct CServerScript
{
    HRESULT answer = S_OK;
    std::string outFolder;   // where the file goes (with a trailing separator)
    std::string header;
    std::vector<std::string> args; // the nine values but the out parameter, as texts
    std::vector<std::string> packed;
    int calls = 0;
};
// Kept outside the fake object, so a test can script and read it without holding the object that
// the export talks to.
CServerScript g_server;

class CFakeExchange final : public CFakeDispatchObject
{
public:
    CFakeExchange() : CFakeDispatchObject(kTable) {}

protected:
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT*) override
    {
        // Setting the header is recorded but not counted in calls, and it succeeds whatever answer
        // is scripted.
        if (method.id == 3) {
            g_server.header = std::string(BstrToAnsi(args.InBstr(0)));
            return S_OK;
        }
        ++g_server.calls;
        g_server.args.clear();
        for (unsigned i = 0; i < 10; ++i) {
            // Leaving out the out parameter shifts what follows: parameters 8 and 9 land in
            // args[7] and args[8].
            if (i == 7)
                continue;
            g_server.args.push_back(i == 5 || i == 8 || i == 9 ? (args.InBool(i) ? "true" : "false")
                                                               : std::string(BstrToAnsi(args.InBstr(i))));
        }
        // A scripted failure comes after the arguments are recorded but before anything is packed,
        // written or returned in the out parameter.
        if (g_server.answer != S_OK)
            return g_server.answer;
        std::vector<FindData> found;
        std::string listing;
        g_server.packed.clear();
        // The folder name is appended as it is, so the Path argument has to end with a separator.
        const std::string packFolder = std::string(BstrToAnsi(args.InBstr(4))) + "SIE-lager/";
        if (FindFiles((packFolder + "*.*").c_str(), found))
            for (const FindData& entry : found)
                if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                    g_server.packed.push_back(std::string(entry.name));
                    listing += std::string(entry.name) + "\n";
                }
        // Standalone names the file by OrgNr, giving "556677 8899_1.KTR". Otherwise KundNr is
        // used, which would give "K1_1.KTR".
        const std::string number = BstrToAnsi(args.InBstr(standalone ? 2 : 0)).GetString();
        WriteWholeFile(g_server.outFolder + number + "_1.KTR", listing);
        *args.OutBstr(7) = AnsiToBstr(g_server.outFolder.c_str());
        return S_OK;
    }

public:
    static bool standalone;
};
bool CFakeExchange::standalone = true;

// Registered by address in SetUp, so it has static lifetime and outlasts each registration.
CFakeClassFactory<CFakeExchange> g_factory;

class AuditExportTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // A fresh script for each test, since the record is global and would otherwise carry over
        // calls and arguments.
        g_server = CServerScript();
        // Ends with a separator because the fake appends the file name directly.
        g_server.outFolder = m_root + "/server/";
        MakeFolder(g_server.outFolder);
        CoRegisterClassObject(kFakeClsid, "VykExchange2.VykExchangeObj", &g_factory);
        m_app.profilePath = (m_root + "/ardeno.ini").c_str();
        m_app.profileSection = "Ardeno";
        // The remembered folder has a known value from the start. The interactive export passes it
        // as SavePathIn, and the other tests check that it is unchanged.
        SetLastDiskPath((m_root + "/senast/").c_str());
        for (const char* name : {"BlkOLE.bin", "Br.bin", "Rr.bin"})
            WriteWholeFile(m_closing + "bin/" + name, "#RUBRIK X\r\n#FILSLUT\r\n");
        // Stands in for the writer of the income statement by function: it makes an empty file and
        // reports success only if the file could be both opened and closed.
        SetRRFunkFileWriter([](const char* path) {
            FILE* out = OpenFileStream(path, "wb");
            return out && fclose(out) == 0;
        });
        GetBokfData().m_IsOpen = 1;
        SetReportCtrl(&m_report);
        // The annual report is a data document without headings. Its ownership passes to m_report.
        auto doc = std::make_unique<CReportDoc>("DataOut");
        doc->MarkAsData();
        m_report.SetDataDocument(std::move(doc));
        Main({110}, "Kundfordringar");
    }
    void TearDown() override
    {
        ResetComRegistrationsForTesting();
        // The global pointer is cleared while m_report still exists, as the fixture's members are
        // destroyed only after TearDown.
        SetReportCtrl(nullptr);
        SetRRFunkFileWriter(nullptr);
        ResetOleHandler();
        ExportTest::TearDown();
    }
    // Lists the plain files in the work folder, without folders. The order is whatever FindFiles
    // gives, so a caller comparing whole lists sorts first.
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
    std::string AuditStamp() const { return std::string(GetBokfData().m_StatusStamps[STAMP_AUDIT_DATE]); }

    CFakeSpooler m_spooler;
    CReportCtrl m_report;
};

TEST_F(AuditExportTest, InteractiveTheNameIsCheckedTheServerPacksAndTheFileEndsAtTheChosenName)
{
    // The target exists beforehand with other content, so the test covers replacing a file as well
    // as creating one.
    const std::string chosen = m_root + "/ut/Revision_1.KTR";
    MakeFolder(m_root + "/ut");
    WriteWholeFile(chosen, "gammal");
    std::vector<std::string> proposals;
    std::vector<std::string> answers = {m_root + "/ut/Revision.KTR", chosen};
    SetFileChooser([&](CFileChooserRequest& request) {
        proposals.push_back(std::string(request.fileName));
        EXPECT_EQ(std::string(request.title), "Export till Tovra Sarlon");
        // The first call gets the name without an underscore, the second the good one. The index
        // is capped at 1, so further calls would get the good name again instead of reading past
        // the end.
        request.path = answers[std::min<size_t>(proposals.size() - 1, 1)].c_str();
        return true;
    });

    EXPECT_TRUE(ExportAuditTransferFile("", true));

    // The first proposal is built from the organisation number, the year's end and "_1". After the
    // refusal the chooser opens again with the refused file name.
    EXPECT_EQ(proposals, (std::vector<std::string>{"556677 8899_2013-12-31_1.KTR", "Revision.KTR"}));
    // Asserted, because the next check indexes into the boxes.
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(std::string(boxes.Shown()[0].text),
              "Filnamnet '" + m_root + "/ut/Revision.KTR' är inte godkänt för revisionsexport. Filnamnet måste vara "
              "av formen 'namn_x' där x är filnummret, vanligtvis 1.");
    EXPECT_EQ(g_server.header, "Tovra Ardeno");
    // Path is the folder above the work folder, the e-mail flag is false, and SavePathIn is the
    // remembered folder rather than the chosen file.
    EXPECT_EQ(g_server.args, (std::vector<std::string>{"K1", "Exempel AB", "556677 8899", "20130101-20131231",
                                                       m_root + "/Kund1/", "false", m_root + "/senast/",
                                                       "true", "true"}));
    // The server found the whole set; the file replaced the old one at the chosen name.
    for (const char* name : {"Ard2Srn2013-12-31556677_8899.xse", "Ard2Srn2013-12-31556677_8899.bin",
                             "ARD_ATG.xml", "ARD_Atgarder.xml", "ARD556677 8899 2013-12-31.xml"})
        EXPECT_NE(std::find(g_server.packed.begin(), g_server.packed.end(), name), g_server.packed.end()) << name;
    // The fake's listing names this file, so finding it shows that the server's output reached the
    // chosen name. The next check shows it was moved, not copied.
    EXPECT_NE(ReadWholeFile(chosen).find("ARD_ATG.xml"), std::string::npos);
    EXPECT_FALSE(FileExists((g_server.outFolder + "556677 8899_1.KTR").c_str()));
    EXPECT_EQ(std::string(boxes.LastText()), "Filen '" + chosen +
                                                 "' innehållande revisionsunderlaget för räkenskapsåret "
                                                 "'2013-01-01-2013-12-31' är nu klar att användas/skickas.");
    // What is remembered is the folder the server returned, not the folder of the chosen name.
    EXPECT_EQ(std::string(GetLastDiskPath()), g_server.outFolder);
    EXPECT_EQ(AuditStamp(), "2014-02-15");
    EXPECT_EQ(std::string(GetBokfData().m_StatusStamps[STAMP_AUDIT_USER]), "AB");
    // Sorted by byte value: '5' comes before '_', and "ARD_ATG" before "ARD_Atgarder" because 'T'
    // comes before 't'. The Ard2Srn files are gone and the three XML files remain.
    std::vector<std::string> left = WorkFiles();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ARD556677 8899 2013-12-31.xml", "ARD_ATG.xml", "ARD_Atgarder.xml"}));
}

TEST_F(AuditExportTest, AFailedOrCancelledOrMissingServerWarnsDeletesTheWorkFilesAndStampsNothing)
{
    struct Case
    {
        const char* name;
        HRESULT answer;
        bool registered;
    };
    // The unregistered case must stand last, since the registration it removes is not put back
    // within the loop. Its answer is never asked for.
    const Case cases[] = {{"abort", E_ABORT, true}, {"fail", E_FAIL, true}, {"none", S_OK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_server.answer = c.answer;
        if (!c.registered)
            ReplaceComRegistrationForTesting(kFakeClsid, nullptr);
        // The boxes pile up over the cases, so each case must add at least one of its own before
        // the last text is compared.
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(ExportAuditTransferFile("", true));
        ASSERT_GT(boxes.Shown().size(), before);
        EXPECT_EQ(std::string(boxes.LastText()), "Exporten till Tovra Sarlon misslyckades.");
        // rfind from position 0 returns 0 only when the name starts with the prefix. Other files
        // may remain.
        for (const std::string& name : WorkFiles())
            EXPECT_NE(name.rfind("Ard2Srn", 0), 0u) << name;
        EXPECT_TRUE(AuditStamp().empty());
        EXPECT_EQ(std::string(GetLastDiskPath()), m_root + "/senast/");
    }
}

TEST_F(AuditExportTest, SilentTheServerGetsTheCallersPathAndTheRememberedFolderStays)
{
    BeginSilentMessages();
    const std::string path = m_root + "/auto/ARDCOMSRNExport_1.ktr";
    EXPECT_TRUE(ExportAuditTransferFile(path.c_str(), false));
    EndSilentMessages();
    // Asserted before the indexing below. It also shows that the server was reached.
    ASSERT_EQ(g_server.args.size(), 9u);
    // In the silent export SavePathIn carries the caller's full file path, where the interactive
    // one sends the remembered folder.
    EXPECT_EQ(g_server.args[6], path);
    EXPECT_EQ(g_server.args[8], "true");
    EXPECT_EQ(std::string(GetLastDiskPath()), m_root + "/senast/");
    EXPECT_EQ(AuditStamp(), "2014-02-15");
}

TEST_F(AuditExportTest, WithoutAPrinterThePagesAreLaidOutOnTheDefaultPage)
{
    // Constructing a spooler makes it the current printer system, so this one takes over from the
    // fixture's m_spooler. The last check of the test shows that the export leaves it in place.
    CFakeSpooler none(false);
    BeginSilentMessages();
    const std::string path = m_root + "/auto/ARDCOMSRNExport_1.ktr";
    EXPECT_TRUE(ExportAuditTransferFile(path.c_str(), false));
    EndSilentMessages();
    // The missing printer must not bring up a message.
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText().GetString();
    EXPECT_EQ(g_server.calls, 1);
    for (const char* name : {"Ard2Srn2013-12-31556677_8899.xse", "Ard2Srn2013-12-31556677_8899.bin"})
        EXPECT_NE(std::find(g_server.packed.begin(), g_server.packed.end(), name), g_server.packed.end()) << name;
    EXPECT_EQ(AuditStamp(), "2014-02-15");
    EXPECT_EQ(&GetPrinterSystem(), &none);
}

TEST_F(AuditExportTest, TheOldComponentsLeftoversGoOnlyWhenNobodyHoldsTheirLock)
{
    const std::string old = m_root + "/Kund1/VykData/";
    MakeFolder(old);
    // The lock file, a file of the old component and one that is not the component's.
    for (const char* name : {"VykData.lck", "Verif.dbf", "Egen.txt"})
        WriteWholeFile(old + name, "x");
    // flock belongs to the open file description, so a lock taken through this descriptor also
    // conflicts with one tried through another open in the same process.
    const int held = open((old + "VykData.lck").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    DeleteAuditWorkFiles();
    EXPECT_TRUE(FileExists((old + "Verif.dbf").c_str()));
    // Closing the only descriptor releases the lock, so the same call now deletes what it left
    // before.
    close(held);
    DeleteAuditWorkFiles();
    EXPECT_FALSE(FileExists((old + "Verif.dbf").c_str()));
    EXPECT_FALSE(FileExists((old + "VykData.lck").c_str()));
    // A file that is not the component's keeps the folder.
    EXPECT_TRUE(FileExists((old + "Egen.txt").c_str()));
}

TEST_F(AuditExportTest, TheNameMustHoldAnUnderscoreInItsLastPart)
{
    struct Case
    {
        const char* path;
        bool accepted;
    };
    // An underscore in a folder name does not count, and none is accepted without a folder before
    // the file name. Both slashes separate, and nothing need follow the underscore:
    // "Revision_.KTR" passes.
    const Case cases[] = {{"/a/b_c/Revision.KTR", false}, {"/a/Revision_.KTR", true}, {"Revision_1.KTR", false},
                          {"C:\\a\\R_1.KTR", true}, {"/a/R_1.KTR", true}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckAuditFileName(c.path), c.accepted) << c.path;
}

} // namespace
