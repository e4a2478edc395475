// The exchange server as the program reaches it: created by its ProgID through the registry,
// loaded from libvykexchange.so, with no display at all.

#include "exchange/VykExchangeDispatch.h"
#include "platform/os/RegistryStore.h"

#include "../../exchangeserver/support/ScriptedExchangeUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Maps each regular file's path relative to the base to its bytes, so two trees under different
// roots compare equal when their files do. A missing base gives an empty map, and empty folders do
// not count.
std::map<std::string, std::string> Contents(const fs::path& base)
{
    std::map<std::string, std::string> out;
    if (!fs::exists(base))
        return out;
    for (const auto& entry : fs::recursive_directory_iterator(base))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            out[fs::relative(entry.path(), base).string()] = s.str();
        }
    return out;
}

// Creates the parent folders first, since an output stream does not. The stream is a temporary, so
// the data is flushed and closed when the statement ends.
void Write(const fs::path& path, const std::string& data)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

class LoadedServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing of the server may need a display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/vykloadedXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        // The machine file the build writes beside the program, read as this test's.
        SetRegistryFilesForTesting((m_root / "user.ini").c_str(), VYKEXCHANGE_REGISTRY);
        // Only the address is handed over. The fixture owns the object, and TearDown takes the
        // site back before the member is destroyed.
        SetObjectSite(&m_ui);
    }
    void TearDown() override
    {
        SetObjectSite(nullptr);
        SetRegistryFilesForTesting(nullptr, nullptr);
        // With an error code the removal does not throw, so a leftover folder cannot fail the
        // test.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
    CScriptedExchangeUi m_ui;
};

TEST_F(LoadedServerTest, TheProgIdReachesTheBuiltLibrary)
{
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kVykExchangeProgId, clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_VykExchangeObj);
    CVykExchangeDispatch exchange;
    ASSERT_EQ(exchange.Create(), S_OK) << exchange.LastErrorText().GetString();
    // One name is asked for in lower case and one in upper case: the lookup must ignore case and
    // still give each method its own id.
    DISPID id = 0;
    EXPECT_EQ(exchange.GetIDOfName("sendardeno", id), S_OK);
    EXPECT_EQ(id, DISPID_SendArdeno);
    EXPECT_EQ(exchange.GetIDOfName("SENDREVISIONUTANVYK", id), S_OK);
    EXPECT_EQ(id, DISPID_SendRevisionUtanVyk);
}

TEST_F(LoadedServerTest, AClosingSentAndReceivedThroughTheLibraryArrivesWhole)
{
    Write(m_root / "from/Ardeno/2013/bin/BlkData.bin", std::string(5000, 'b') + "slut");
    Write(m_root / "from/Ardeno/2013/Rapport.rtf", "{\\rtf1 Årsredovisning}");
    const std::string file = (m_root / "out/1234_2013.KTB").string();
    // The scripted answers have to be queued before the call that uses them: here the path the
    // transfer file is to be written to.
    m_ui.QueueFile(file);
    CString savePathOut;
    {
        CVykExchangeDispatch exchange;
        ASSERT_EQ(exchange.Create(), S_OK);
        EXPECT_EQ(exchange.SetHeaderText("Tovra Ardeno"), S_OK);
        ASSERT_EQ(exchange.SendArdeno(CString((m_root / "from").string() + "/"), "1234", "Testab", "556677-8899", "1",
                                      "2013", false, "", savePathOut, false),
                  S_OK);
    }
    // The call gives back the folder of the chosen file with a closing slash: for
    // out/1234_2013.KTB it is out/.
    EXPECT_EQ(std::string(savePathOut.GetString()), (m_root / "out").string() + "/");
    ASSERT_TRUE(fs::exists(file));
    // The server's own texts, captioned with the header text.
    ASSERT_FALSE(m_ui.boxes.empty());
    // The text names the file without its folder, and the closing by the year passed to
    // SendArdeno.
    EXPECT_EQ(m_ui.boxes.back().text, "Filen '1234_2013.KTB' innehållande bokslutet '2013' är nu klar för att skickas iväg.");
    EXPECT_EQ(m_ui.boxes.back().caption, "Tovra Ardeno");

    // The receive takes two answers, the file to read and a button. Button 1 lets it go on, while
    // button 2 in the refused case below ends it with E_ABORT.
    m_ui.QueueFile(file);
    m_ui.QueueButton(1);
    CVykExchangeDispatch::ReceiveResult received;
    {
        CVykExchangeDispatch exchange;
        ASSERT_EQ(exchange.Create(), S_OK);
        ASSERT_EQ(exchange.ReceiveArdeno(CString((m_root / "to").string() + "/"), received, "", "556677-8899", "1234", false),
                  S_OK);
    }
    // Both maps have keys such as Ardeno/2013/bin/BlkData.bin, so this checks the folder structure
    // as well as the bytes, with no file lost or added.
    EXPECT_EQ(Contents(m_root / "to"), Contents(m_root / "from"));
    // The name and the year were not passed to ReceiveArdeno, so they can only have come out of
    // the transfer file.
    EXPECT_STREQ(received.namn.GetString(), "Testab");
    EXPECT_STREQ(received.orgNr.GetString(), "556677-8899");
    EXPECT_STREQ(received.ardeno.GetString(), "2013");
    EXPECT_STREQ(received.kundNr.GetString(), "1234");

    // A refused receive comes back as its code, with nothing written.
    m_ui.QueueFile(file);
    m_ui.QueueButton(2);
    CVykExchangeDispatch exchange;
    ASSERT_EQ(exchange.Create(), S_OK);
    CVykExchangeDispatch::ReceiveResult unchanged;
    // A value set beforehand shows that a refused receive leaves the caller's result alone.
    unchanged.namn = "som förut";
    EXPECT_EQ(exchange.ReceiveArdeno(CString((m_root / "again").string() + "/"), unchanged, "", "556677-8899", "1234", false),
              E_ABORT);
    // The error text begins with the result code in hexadecimal, 80004004 being E_ABORT, followed
    // by the message.
    EXPECT_STREQ(exchange.LastErrorText().GetString(), "80004004: Åtgärden avbröts.");
    EXPECT_STREQ(unchanged.namn.GetString(), "som förut");
    EXPECT_FALSE(fs::exists(m_root / "again" / "Ardeno"));
}

TEST(LoadedServerRegistration, TheLibraryRegistersItsOwnPathForTheUserAndRemovesIt)
{
    char pattern[] = "/tmp/vykregisterXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    // The library's own copy of the registry store writes the user's file of this home.
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the pointer getenv returns may no longer hold after setenv changes
    // the same variable.
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // RTLD_NOW resolves the library's symbols while loading, so a missing one fails here with
    // dlerror's text and not later in a call.
    void* library = dlopen(VYKEXCHANGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Entry = HRESULT (*)();
    auto reg = reinterpret_cast<Entry>(dlsym(library, "DllRegisterServer"));
    auto unreg = reinterpret_cast<Entry>(dlsym(library, "DllUnregisterServer"));
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(unreg, nullptr);
    EXPECT_EQ(reg(), S_OK);
    const fs::path file = root / "config/QELM/Registry.ini";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string registered = text.str();
    EXPECT_NE(registered.find("[HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}\\InprocServer32]"),
              std::string::npos)
        << registered;
    // The path is compared in canonical form, with links and dots resolved, since that is how the
    // registration writes it.
    EXPECT_NE(registered.find(fs::canonical(VYKEXCHANGE_LIBRARY).string()), std::string::npos) << registered;
    EXPECT_NE(registered.find("ThreadingModel=s:both"), std::string::npos);
    EXPECT_EQ(unreg(), S_OK);
    // A new stream reads the file from its start as it is after the removal. If the file were
    // gone, the text would be empty and the check would hold too.
    std::ifstream after(file);
    std::stringstream rest;
    rest << after.rdbuf();
    EXPECT_EQ(rest.str().find("VykExchange"), std::string::npos) << rest.str();
    // Unset and empty are treated alike: in both cases the variable is removed, so later tests in
    // the process do not inherit this folder.
    if (savedConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace
