// The headless start as the program's main makes it, with no display: the settings and the
// start parameters read as an ordinary start reads them and the settings written when the last
// object goes; the registration of an ordinary start and its removal; the audit export of the
// kind "KTR" through the export library and the built exchange server with its silent
// interface.
#include "exchange/AutomationApplication.h"
#include "exchange/AutomationServer.h"
#include "exchange/ExchangeUi.h"

#include "../../platform/os/TempHome.h"
#include "../../support/exports/ExportDocumentCheck.h"

#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/ClosingSection.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "exchangeserver/SendRec.h"
#include "mainwindow/ClosingExports.h"
#include "mainwindow/SimulationCompany.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "platform/com/Com.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SpecialFolders.h"
#include "platform/text/CodePage.h"
#include "print/PrinterSystem.h"
#include "sie/SieExportWriter.h"
#include "exports/ExportServices.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "system/Version.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Head()
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><QELMArdenoCOM Program=\"Tovra Ardeno\" Version='" +
           std::string(GetOwnVersionString("FileVersion")) + "'>";
}

class HeadlessStart : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The application object the program's start makes.
        RegisterApplicationMaker();
        SetProgramFilePathForTests(AUTOMATION_PROGRAM);
        m_savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "\x01";
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
        SetRegistryFilesForTesting(Path("user-registry.ini").c_str(), VYKEXCHANGE_REGISTRY);
        GetMessageBoxContext().silentMode = true;
        m_previousData = SetDataHost(&m_dataHost);
        MakeDir("root");
        root = Path("root") + "/";
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(root.c_str()));
        // The settings file where the program keeps it, in the program's code page.
        settingsFile = std::string(GetUserSettingsFolder()) + "ARDENO.INI";
        fs::create_directories(fs::path(settingsFile).parent_path());
        std::ofstream(settingsFile, std::ios::binary)
            << "[QELM Ardeno]\r\nSignatur=AB\r\nPDFPath=/pdf/ut\r\nTableFont=Arial\r\n";
    }

    void TearDown() override
    {
        ResetClosingModel();
        m_app.reset();
        GetStartupRegistry().RemoveService<CClosingExports>();
        SetObjectSite(nullptr);
        SetDataHost(m_previousData);
        ResetMessageBoxContext();
        SetRegistryFilesForTesting(nullptr, nullptr);
        if (m_savedRuntime != "\x01")
            setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        SetProgramFilePathForTests(nullptr);
        SetApplicationMaker(nullptr);
        TempHomeTest::TearDown();
    }

    bool Start(const char* commandLine)
    {
        m_app = MakeHeadlessApplication(commandLine);
        return m_app != nullptr;
    }

    std::string root;
    std::string settingsFile;
    std::shared_ptr<void> m_app;
    CLimitedCompanyHost m_dataHost;
    CDataHost* m_previousData = nullptr;
    std::string m_savedRuntime;
};

TEST_F(HeadlessStart, TheSettingsAndTheStartParametersAreReadAsAnOrdinaryStartReadsThem)
{
    ASSERT_TRUE(Start("--automation-server"));
    CArdenoApp* app = GetArdenoApp();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->m_automation);
    EXPECT_TRUE(app->IsAutomationMode());
    EXPECT_EQ(app->m_startMode, StartMode::Automation);
    EXPECT_TRUE(app->m_standalone);
    EXPECT_EQ(std::string(app->profilePath), settingsFile);
    // The stored settings.
    EXPECT_EQ(std::string(GetSignature()), "AB");
    EXPECT_EQ(std::string(app->m_activeData.signature), "AB");
    EXPECT_EQ(std::string(app->m_print.pdfFolder), "/pdf/ut");
    EXPECT_EQ(std::string(app->m_print.tableFont), "Arial");
    // The start parameters of a start without the launcher: the program's common folder.
    const std::string common = std::string(GetProgramCommonFolder());
    EXPECT_EQ(std::string(app->m_activeData.dataFolder), common);
    EXPECT_EQ(std::string(app->dataFolder), common);
    // An empty Path lists that folder.
    CAutomationApplication object;
    const std::string listing = std::string(object.GetArdenoInfo("<QELMArdenoCOM><Info/></QELMArdenoCOM>"));
    EXPECT_EQ(listing, Head() + "<Companies Path='" + common + "'></Companies><Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
    // Nothing is written before the end: the stored signature stays, no other key comes.
    EXPECT_EQ(FileText(settingsFile).find("ARHideNavigateBar"), std::string::npos);
}

TEST_F(HeadlessStart, AnEmptySignatureBecomesComInTheSettingsFile)
{
    std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << "[QELM Ardeno]\r\nTableFont=Arial\r\n";
    ASSERT_TRUE(Start("--automation-server"));
    EXPECT_EQ(std::string(GetSignature()), "");
    CAutomationApplication object;
    object.GetArdenoInfo(("<QELMArdenoCOM><Info Path='" + root + "'/></QELMArdenoCOM>").c_str());
    EXPECT_EQ(std::string(GetSignature()), "COM");
    EXPECT_NE(FileText(settingsFile).find("Signatur=COM"), std::string::npos) << FileText(settingsFile);
}

TEST_F(HeadlessStart, TheLauncherOptionIsReadAsAnOrdinaryStartReadsIt)
{
    // The practice-management program's parameter file in the client's data folder.
    const std::string client = Path("klient");
    fs::create_directories(client);
    std::ofstream(client + "/@Param.ini", std::ios::binary)
        << "[Klient]\r\nStartParam=token\r\nKlientExe=/opt/klient\r\nKundNr=1234\r\nSignatur=XY\r\nFtgNamn=Kundbolaget\r\nLasSkriv=W\r\n";
    ASSERT_TRUE(Start(("-Embedding -k token " + client).c_str()));
    CArdenoApp* app = GetArdenoApp();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->m_standalone);
    EXPECT_EQ(std::string(app->m_activeData.dataFolder), client + "/");
    EXPECT_EQ(std::string(app->m_activeData.customerNumber), "1234");
    EXPECT_EQ(std::string(app->m_activeData.signature), "XY");
    EXPECT_EQ(std::string(app->m_activeData.companyName), "Kundbolaget");
    // The file is the launcher's message to one start: read, it goes.
    EXPECT_FALSE(fs::exists(client + "/@Param.ini"));
    // The stored settings are read all the same.
    EXPECT_EQ(std::string(app->m_print.pdfFolder), "/pdf/ut");
}

TEST_F(HeadlessStart, StartParametersThatRefuseTheStartEndIt)
{
    // A launcher option without its token and folder refuses an ordinary start as well.
    for (const char* line : {"--automation-server -k", "-Embedding -k token"}) {
        EXPECT_FALSE(Start(line)) << line;
        EXPECT_EQ(GetArdenoApp(), nullptr) << line;
    }
}

TEST_F(HeadlessStart, TheSettingsAreWrittenWhenTheLastObjectGoes)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    ASSERT_TRUE(Start("--automation-server"));
    GetArdenoApp()->m_print.pdfFolder = "/pdf/nytt";
    std::ostringstream serverErr;
    std::future<int> server = std::async(std::launch::async, [&serverErr] { return RunAutomationServer(30, serverErr); });
    {
        CSessionBusClient client;
        std::string reply, error;
        bool answered = false;
        for (int i = 0; i < 3000 && !answered; ++i) {
            answered = client.Call(GetAutomationBusAddress(), "GetArdenoVersion", nullptr, reply, error);
            if (!answered)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(answered) << error;
        EXPECT_NE(reply.find("Status='OK'"), std::string::npos) << reply;
        // The object lives: nothing written yet.
        EXPECT_EQ(FileText(settingsFile).find("/pdf/nytt"), std::string::npos);
    }
    ASSERT_EQ(server.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(server.get(), 0);
    const std::string written = FileText(settingsFile);
    EXPECT_NE(written.find("PDFPath=/pdf/nytt"), std::string::npos) << written;
    EXPECT_NE(written.find("ARHideNavigateBar="), std::string::npos) << written;
    EXPECT_NE(written.find("Signatur=AB"), std::string::npos) << written;
}

// The current data folder a call sets is the one the next call of the connection lists when it
// gives no Path: the parent of the Path listed before.
TEST_F(HeadlessStart, AnEmptyPathListsTheDataFolderTheCallBeforeSet)
{
    ASSERT_TRUE(Start("--automation-server"));
    CAutomationApplication object;
    const std::string company = root + "556677-8899";
    const std::string first = std::string(object.GetArdenoInfo(("<QELMArdenoCOM><Info Path='" + company + "'/></QELMArdenoCOM>").c_str()));
    EXPECT_NE(first.find("<Companies Path='" + company + "/'>"), std::string::npos) << first;
    const std::string second = std::string(object.GetArdenoInfo("<QELMArdenoCOM><Info Path=''/></QELMArdenoCOM>"));
    // The parent of the company folder is the data root, which holds the company.
    EXPECT_NE(second.find("<Companies Path='" + root + "'><Company Directory='556677-8899' Name='Testab'>"), std::string::npos)
        << second;
}

// ---- the registration ---------------------------------------------------------------------------

CString UserValue(const std::string& key)
{
    HKEY handle = 0;
    CString text;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<none>";
    if (RegQueryString(handle, nullptr, text) != ERROR_SUCCESS)
        text = "<none>";
    RegCloseKey(handle);
    return text;
}

TEST_F(HeadlessStart, AnOrdinaryStartRegistersTheServerAndUnregserverRemovesIt)
{
    const std::string clsid = "Software\\Classes\\CLSID\\{BC54F22B-D946-4AFE-8969-260D2F4853D3}";
    const std::string server = std::string(AUTOMATION_PROGRAM) + " --automation-server";
    struct Line { std::vector<const char*> args; bool handled; bool registered; };
    const Line kLines[] = {
        // The ordinary start goes on into the toolkit, with the entries written.
        {{"ardeno"}, false, true},
        {{"ardeno", "/UnregServer"}, true, false},
        {{"ardeno", "-sim", "/tmp/x"}, false, true},
        {{"ardeno", "-unregserver"}, true, false},
        {{"ardeno", "-RegServer"}, true, true},
    };
    for (const Line& line : kLines) {
        std::vector<char*> argv;
        for (const char* a : line.args)
            argv.push_back(const_cast<char*>(a));
        bool partsRegistered = false;
        int exitCode = -1;
        EXPECT_EQ(HandleAutomationCommandLine(static_cast<int>(argv.size()), argv.data(),
                                              [&] { partsRegistered = true; }, exitCode),
                  line.handled)
            << line.args.back();
        EXPECT_FALSE(partsRegistered);
        if (line.handled) {
            EXPECT_EQ(exitCode, 0);
        }
        EXPECT_EQ(std::string(UserValue(clsid + "\\LocalServer32")), line.registered ? server : "<none>") << line.args.back();
        EXPECT_EQ(std::string(UserValue("Software\\Classes\\QELMArdeno.Application\\CLSID")),
                  line.registered ? "{BC54F22B-D946-4AFE-8969-260D2F4853D3}" : "<none>");
        EXPECT_EQ(std::string(UserValue(clsid + "\\TypeLib")),
                  line.registered ? "{BC54F22C-D946-4AFE-8969-260D2F4853D3}" : "<none>");
    }
}

// ---- the audit export through the exchange server -------------------------------------------------

// Lists the modules of a transfer file through the backup engine's reader.
class CTransferLister : public CPBackupEx
{
public:
    explicit CTransferLister(const fs::path& file) : CPBackupEx(BACKUP_MODE_RESTORE)
    {
        SetKind(TRANSFER_CONTAINER_AUDIT);
        m_extension = CString(file.extension().string().substr(1));
        m_lastFolder = CString(file.parent_path().string() + "/");
        m_containerName = CString(file.stem().string());
    }
    CString GetVolumeExtension() override { return m_extension; }
    void OnFinished() override {}
    int OnOpenError(const CString&) override { return BACKUP_GIVE_UP; }
    int Open() { return OpenForRestore(); }

private:
    CString m_extension;
};

class AuditExportThroughTheExchangeServer : public HeadlessStart
{
protected:
    void SetUp() override
    {
        HeadlessStart::SetUp();
        RegisterSieWriterService();
        RegisterClosingExports();
        RegisterExchangeSite();
        ASSERT_TRUE(Start("--automation-server"));
    }
    std::string Export()
    {
        CAutomationApplication object;
        return std::string(object.DoArdenoExport(
            ("<QELMArdenoCOM><Info Path='" + root + "556677-8899/2012' Export='KTR'/></QELMArdenoCOM>").c_str()));
    }
    CFakeSpooler m_spooler;
};

TEST_F(AuditExportThroughTheExchangeServer, TheContainerBearsTheNameTheReplyGives)
{
    CScriptedMessageBoxes boxes;
    const std::string reply = Export();
    // The server's own texts (its "ready" message among them) went to the silent interface.
    EXPECT_TRUE(boxes.Shown().empty());
    const std::string file = Path("cache") + "/QELM/ComTemp/QELMArdenoComTemp0/ARDCOMSRNExport_1.ktr";
    EXPECT_EQ(reply, Head() + "<Info Path='" + file + "' Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
    ASSERT_TRUE(fs::is_regular_file(file)) << reply;
    // Only the container lies in the export folder.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
    CTransferLister lister(file);
    EXPECT_GT(lister.Open(), 0);
    // Nobody was asked anything, and the closing went with the method.
    EXPECT_EQ(GetBokfData().m_IsOpen, 0);
}

// The export document for the tax, group and analysis products, made by the program's own
// export service (no recording stand-in): the closing's year, company form and name, its
// accounts and its statement templates, and the closing on disk as it was.
TEST_F(AuditExportThroughTheExchangeServer, TheXmlKindIsTheProgramsExportDocument)
{
    CScriptedMessageBoxes boxes;
    const std::string closing = root + "556677-8899/2012/bin/BlkData.bin";
    const std::string closingBefore = FileText(closing);
    CAutomationApplication object;
    const std::string reply = std::string(object.DoArdenoExport(
        ("<QELMArdenoCOM><Info Path='" + root + "556677-8899/2012' Export='XML'/></QELMArdenoCOM>").c_str()));
    const std::string file = Path("cache") + "/QELM/ComTemp/QELMArdenoComTemp0/ARDCOMXMLExport.xml";
    EXPECT_EQ(reply, Head() + "<Info Path='" + file + "' Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
    EXPECT_TRUE(boxes.Shown().empty());
    const std::string xml = FileText(file);
    // The simulation closing: the year 2012 (taxed in 2013) of the limited company Testab.
    for (const char* part : {"<Export Program=\"Tovra Ardeno\"", "TaxAr='2013'", "<CompanyType>AB</CompanyType>",
                             "Testab", "BalansR", "ResultatR", "</Export>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml.substr(0, 2000);
    EXPECT_EQ(FileText(closing), closingBefore);
    EXPECT_EQ(GetBokfData().m_IsOpen, 0);
}

TEST_F(AuditExportThroughTheExchangeServer, WithoutTheServerTheReplyIsAFailureWithoutAPath)
{
    // The registry names no exchange server: the class cannot be created.
    SetRegistryFilesForTesting(Path("user-registry.ini").c_str(), Path("no-machine.ini").c_str());
    EXPECT_EQ(Export(), Head() + "<Info Path='' Status='FEL' ErrorText='Exporten misslyckades. Fil kunde ej skapas.'></Info></QELMArdenoCOM>");
}

// ---- the exports on a machine without a printer ---------------------------------------------------

// Unpacks every file of a transfer file into a folder through the backup engine's reader.
class CTransferUnpacker : public CPBackupEx
{
public:
    explicit CTransferUnpacker(const fs::path& file) : CPBackupEx(BACKUP_MODE_RESTORE)
    {
        SetKind(TRANSFER_CONTAINER_AUDIT);
        m_extension = CString(file.extension().string().substr(1));
        m_lastFolder = CString(file.parent_path().string() + "/");
        m_containerName = CString(file.stem().string());
    }
    CString GetVolumeExtension() override { return m_extension; }
    int ConfirmRestoreSubmodule(const CString&, CString&) override { return BACKUP_GO_ON; }
    int ConfirmRestoreFile(const CString&, CString&) override { return BACKUP_GO_ON; }
    int OnModuleFolderMissing(const CString&) override { return BACKUP_GO_ON; }
    void OnFinished() override {}
    bool Unpack(const fs::path& target)
    {
        fs::create_directories(target);
        const int count = OpenForRestore();
        for (int i = 0; i < count; ++i) {
            SelectModule(i, CString(target.string()));
            moduleNames.emplace_back(GetModuleName(i));
        }
        return count > 0 && Run(CString(target.string())) > 0;
    }
    std::vector<std::string> moduleNames;

private:
    CString m_extension;
};

// The simulation company's organisation number, which names its company folder.
constexpr const char* kCompanyNumber = "556677-8899";

// The export document names the company by its organisation number.
void ExpectTheCompanysNumber(const std::string& xml)
{
    const std::string text = FileText(xml);
    EXPECT_NE(text.find("organizationalnumber='" + std::string(kCompanyNumber) + "'"), std::string::npos)
        << xml << "\n" << text.substr(0, 600);
}

// The audit variant of the export document ("ARD<organisation number> <closing date>.xml") in
// the transfer file, with the closing's balances and the company's number; the action lists
// beside it well formed; the pages of the file set as pictures.
void ExpectTheAuditContainerHoldsTheClosingsBalances(const std::string& file, const fs::path& unpacked)
{
    CTransferUnpacker unpacker(file);
    ASSERT_TRUE(unpacker.Unpack(unpacked)) << file;
    // The receiver knows whose closing it is by the module's name: company, number, year.
    EXPECT_EQ(unpacker.moduleNames, (std::vector<std::string>{"Testab\t" + std::string(kCompanyNumber) + "\t20120101-20121231"}));
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = entry.path();
    std::vector<fs::path> documents;
    bool pages = false;
    for (const auto& [name, path] : files) {
        if (name.rfind("ARD", 0) == 0 && name.rfind("ARD_", 0) != 0 && fs::path(name).extension() == ".xml")
            documents.push_back(path);
        pages = pages || (name.rfind("Ard2Srn2012-12-31", 0) == 0 && fs::path(name).extension() == ".bin");
    }
    ASSERT_EQ(documents.size(), 1u) << ::testing::PrintToString(files);
    EXPECT_EQ(documents[0].filename().string(), "ARD" + std::string(kCompanyNumber) + " 2012-12-31.xml");
    exportcheck::ExpectTheClosingsBalances(documents[0].string());
    ExpectTheCompanysNumber(documents[0].string());
    for (const char* lists : {"ARD_ATG.xml", "ARD_Atgarder.xml"}) {
        ASSERT_EQ(files.count(lists), 1u) << lists;
        EXPECT_EQ(exportcheck::XmllintComplaint(files[lists].string()), "");
    }
    EXPECT_TRUE(pages) << ::testing::PrintToString(files);
}

// The program's own exports, exchange server and data host, and no printer at all: without a
// display the toolkit's print system has none to offer, and nothing stands in for it. The
// closing was written without a program session, as a tool writes one: its file carries no
// company data, and the company is known by the folder it lies in.
class ExportsWithoutAPrinter : public HeadlessStart
{
protected:
    void SetUp() override
    {
        HeadlessStart::SetUp();
        SetDataHost(&m_programHost);
        RegisterSieWriterService();
        RegisterClosingExports();
        RegisterExchangeSite();
        ASSERT_TRUE(Start("--automation-server"));
        HGLOBAL mode = nullptr, names = nullptr;
        ASSERT_FALSE(GetPrinterSystem().GetDefaultPrinter(&mode, &names)) << "this machine has a printer";
    }
    std::string Export(const char* kind)
    {
        CAutomationApplication object;
        return std::string(object.DoArdenoExport(
            ("<QELMArdenoCOM><Info Path='" + root + "556677-8899/2012' Export='" + kind + "'/></QELMArdenoCOM>").c_str()));
    }
    std::string Reply(const std::string& file)
    {
        return Head() + "<Info Path='" + file + "' Status='OK' ErrorText=''></Info></QELMArdenoCOM>";
    }
    CProgramDataHost m_programHost;
};

TEST_F(ExportsWithoutAPrinter, TheXmlKindWritesTheClosingsBalances)
{
    CScriptedMessageBoxes boxes;
    const std::string file = Path("cache") + "/QELM/ComTemp/QELMArdenoComTemp0/ARDCOMXMLExport.xml";
    EXPECT_EQ(Export("XML"), Reply(file));
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText().GetString();
    ASSERT_TRUE(fs::is_regular_file(file));
    exportcheck::ExpectTheClosingsBalances(file);
    ExpectTheCompanysNumber(file);
}

// The SIE export names the company by the number its folder is named by.
TEST_F(ExportsWithoutAPrinter, TheSieKindNamesTheCompanyByItsFoldersNumber)
{
    CScriptedMessageBoxes boxes;
    const std::string file = Path("cache") + "/QELM/ComTemp/QELMArdenoComTemp0/ARDCOMSieExport.se";
    EXPECT_EQ(Export("SIE"), Reply(file));
    const std::string sie = FileText(file);
    EXPECT_NE(sie.find("#ORGNR " + std::string(kCompanyNumber) + "\r\n"), std::string::npos) << sie.substr(0, 600);
}

// The number is the closing's own when its file carries the company data (as the program's own
// start writes it), else its company folder's name when that is an organisation number; a
// folder of another name gives none.
TEST_F(ExportsWithoutAPrinter, TheNumberIsTheClosingsOwnElseItsCompanyFolders)
{
    const struct { const char* folder; bool companyData; const char* number; } kCases[] = {
        {"556000-0001", false, "556000-0001"},
        {"Testbolaget", false, ""},
        {"556000-0001", true, kCompanyNumber},
        {"Testbolaget", true, kCompanyNumber},
    };
    CScriptedMessageBoxes boxes;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.folder) + (c.companyData ? " with company data" : " without"));
        fs::remove_all(root);
        fs::create_directories(root);
        // The program's session writes the company data when the sections before them have
        // their stores, as in the program.
        std::vector<ClosingSectionKind> lent;
        if (c.companyData)
            for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
                if (!GetClosingSection(kind)) {
                    SetClosingSection(kind, &GetActionListSection(kind));
                    lent.push_back(kind);
                }
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(root.c_str()));
        fs::rename(root + kCompanyNumber, root + c.folder);
        CAutomationApplication object;
        const std::string reply = std::string(object.DoArdenoExport(
            ("<QELMArdenoCOM><Info Path='" + root + c.folder + "/2012' Export='XML'/></QELMArdenoCOM>").c_str()));
        for (ClosingSectionKind kind : lent)
            SetClosingSection(kind, nullptr);
        const size_t at = reply.find("<Info Path='");
        ASSERT_NE(at, std::string::npos) << reply;
        const std::string file = reply.substr(at + 12, reply.find('\'', at + 12) - at - 12);
        EXPECT_EQ(reply, Reply(file));
        EXPECT_NE(FileText(file).find("organizationalnumber='" + std::string(c.number) + "'"), std::string::npos)
            << FileText(file).substr(0, 600);
    }
}

TEST_F(ExportsWithoutAPrinter, TheKtrKindPacksTheDocumentWithTheClosingsBalances)
{
    CScriptedMessageBoxes boxes;
    const std::string file = Path("cache") + "/QELM/ComTemp/QELMArdenoComTemp0/ARDCOMSRNExport_1.ktr";
    EXPECT_EQ(Export("KTR"), Reply(file));
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText().GetString();
    ASSERT_TRUE(fs::is_regular_file(file));
    ExpectTheAuditContainerHoldsTheClosingsBalances(file, Path("unpacked"));
}

// Not a test of its own: the bus test of the built program hands the files its "XML" and "KTR"
// exports made (AUTOMATION_EXPORTED_XML, AUTOMATION_EXPORTED_KTR) to this check.
TEST(AutomationFixture, CheckTheExportDocumentsOfTheProgramTest)
{
    const char* xml = std::getenv("AUTOMATION_EXPORTED_XML");
    const char* ktr = std::getenv("AUTOMATION_EXPORTED_KTR");
    const char* scratch = std::getenv("AUTOMATION_UNPACK_FOLDER");
    if (!xml || !ktr || !scratch)
        GTEST_SKIP() << "only for the bus test of the built program";
    exportcheck::ExpectTheClosingsBalances(xml);
    ExpectTheCompanysNumber(xml);
    ExpectTheAuditContainerHoldsTheClosingsBalances(ktr, scratch);
}

} // namespace
