// The automation server's requests: any bytes as the request of GetArdenoInfo and of
// DoArdenoExport over a data root holding the simulation company. Every reply is one line of the
// server's XML that our reader loads with exactly one Info element and a known Status; the
// closings' "bin" files stay byte for byte as they were, and no closing is left open. "@ROOT@"
// in an input is the data root.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "exchange/AutomationApplication.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/os/SpecialFolders.h"
#include "sie/SieExportWriter.h"
#include "system/MessageBox.h"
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
    return 0;
}
