// The automation server's requests: any bytes as the request of GetArdenoInfo and of
// DoArdenoExport over a data root holding the simulation company. Every reply is one line of the
// server's XML that our reader loads with exactly one Info element and a known Status; the
// closings' "bin" files stay byte for byte as they were, nothing is written outside the temporary
// export folders, and no closing is left open. "@ROOT@" in an input is the data root.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "exchange/AutomationApplication.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/os/SpecialFolders.h"
#include "platform/text/CodePage.h"
#include "sie/SieExportWriter.h"
#include "system/MessageBox.h"
#include "system/TempFolder.h"
#include "system/XMLReader.h"

#include <filesystem>
#include <map>

namespace {

class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

std::map<std::string, std::string> BinFiles(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().parent_path().filename() == "bin")
            files[entry.path().string()] = fuzz::ReadFile(entry.path().string());
    return files;
}

// Every entry below the process's home with what it holds (a folder or a link holds its kind),
// except what lies in the export folders' base, the one place the exports may write.
std::map<std::string, std::string> SandboxEntries(const std::string& home, const std::string& exportBase)
{
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(home, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string path = it->path().string();
        if (!exportBase.empty() && (path + "/").compare(0, exportBase.size(), exportBase) == 0) {
            if (it->is_directory() && !it->is_symlink())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink())
            entries[path] = "link:" + std::filesystem::read_symlink(it->path(), ec).string();
        else if (it->is_directory())
            entries[path] = "folder";
        else
            entries[path] = "file:" + fuzz::ReadFile(path);
    }
    return entries;
}

void CheckReply(const CString& reply)
{
    const std::string text(reply);
    static const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
    FUZZ_REQUIRE(text.compare(0, kDecl.size(), kDecl) == 0, "the reply begins with the declaration");
    static const std::string kEnd = "</QELMArdenoCOM>";
    FUZZ_REQUIRE(text.size() >= kEnd.size() && text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0,
                 "the reply ends with the document element");
    FUZZ_REQUIRE(text.find('\n') == std::string::npos && text.find('\r') == std::string::npos, "the reply is one line");
    CPXMLReader reader;
    reader.quiet = true;
    FUZZ_REQUIRE(reader.Init() && reader.Load(reply, nullptr), "the reply loads: " + text);
    FUZZ_REQUIRE(reader.SelectNode("/QELMArdenoCOM/Info"), "the reply has an Info element");
    const CString status = reader.GetAttribute("Status");
    FUZZ_REQUIRE(status == "OK" || status == "FEL" || status == "VARNING", "a known Status: " + text);
    FUZZ_REQUIRE(!reader.SelectNode("/QELMArdenoCOM/Info[2]") && !reader.SelectNode("//Info[not(parent::QELMArdenoCOM)]"),
                 "exactly one Info element: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CLimitedCompanyHost host;
    static CScriptedMessageBoxes boxes;
    static std::string root;
    static std::map<std::string, std::string> before;
    static std::map<std::string, std::string> sandbox;
    static std::string exportBase;
    if (root.empty()) {
        SetProgramFilePathForTests(ARDENO_MALL "/../ardeno");
        // The export folders go to the process home, not to the session's runtime folder.
        unsetenv("XDG_RUNTIME_DIR");
        SetDataHost(&host);
        GetMessageBoxContext().silentMode = true;
        RegisterSieWriterService();
        root = fuzz::CProcessHome::Path() + "/automation-root/";
        std::filesystem::create_directories(root);
        FUZZ_REQUIRE(WriteSimulationCompanyIfMissing(root.c_str()), "the fixture is written");
        before = BinFiles(root);
        exportBase = AnsiToUtf8(GetAutomationExportBase().view());
        FUZZ_REQUIRE(!exportBase.empty(), "the export folders' base can be had");
        // A listing of every closing and an export first, so that what the first open of a
        // closing makes once and keeps (the empty file its folder lock is taken on) and what
        // every start writes once are there before the listing of the sandbox is taken.
        CAutomationApplication app;
        app.GetArdenoInfo(CString(("<QELMArdenoCOM><Info Path='" + root + "' RakenskapsAr='JA'/></QELMArdenoCOM>").c_str()));
        app.DoArdenoExport(CString(("<QELMArdenoCOM><Info Path='" + root + "556677-8899/2012' Export='SIE'/></QELMArdenoCOM>").c_str()));
        sandbox = SandboxEntries(fuzz::CProcessHome::Path(), exportBase);
    }
    // "@ROOT@" stands for the fixture's data root, whose place differs per process, so that
    // inputs reach the simulation company's closing and a real export file is written.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (size_t at = bytes.find("@ROOT@"); at != std::string::npos; at = bytes.find("@ROOT@", at + root.size()))
        bytes.replace(at, 6, root);
    const CString request(bytes);
    {
        CAutomationApplication app;
        CheckReply(app.GetArdenoInfo(request));
        CheckReply(app.DoArdenoExport(request));
    }
    FUZZ_REQUIRE(!GetBokfData().m_IsOpen, "the data model is empty afterwards");
    FUZZ_REQUIRE(BinFiles(root) == before, "the closings' files are as before");
    const std::map<std::string, std::string> after = SandboxEntries(fuzz::CProcessHome::Path(), exportBase);
    if (after != sandbox) {
        std::string changed;
        for (const auto& [path, content] : after)
            if (!sandbox.count(path) || sandbox.at(path) != content)
                changed += (sandbox.count(path) ? " ~" : " +") + path;
        for (const auto& [path, content] : sandbox)
            if (!after.count(path))
                changed += " -" + path;
        FUZZ_REQUIRE(false, "nothing is written outside the export folders:" + changed);
    }
    return 0;
}
