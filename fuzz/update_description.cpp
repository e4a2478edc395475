// The description file of the program update, as the maker's server (or anyone between) may
// send it: any bytes give one of the four results, a package is only ever a plain file name
// of the update folder, and the description file is gone afterwards.

#include "FuzzSupport.h"

#include "app/InetLibrary.h"
#include "app/ProgramUpdate.h"
#include "system/MessageBox.h"

namespace {

class CServedDescription : public CInetLibrary
{
public:
    std::string_view bytes;
    bool INetGetWebPage(const char*, const char* localPath, CString&) override
    {
        fuzz::WriteFile(localPath, bytes);
        return true;
    }
    bool INetGetWebFile(const char*, const char*, CString& error) override
    {
        error = "not served";
        return false;
    }
    bool INetGetState(uint32_t& state, CString& name) override
    {
        state = 0;
        name.Empty();
        return true;
    }
    bool INetHangup() override { return true; }
};

class CFolderHost : public CUpdateHost
{
public:
    CString folder;
    CString GetDownloadFolder() override { return "downloads/ardeno/"; }
    bool SaveIfModified() override { return true; }
    void CloseFrame(bool) override {}
    CString GetWorkFolder() override { return folder; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptedMessageBoxes boxes;
    InstallMessageBoxHooks();
    CServedDescription library;
    library.bytes = std::string_view(reinterpret_cast<const char*>(data), size);
    CFolderHost host;
    host.folder = (fuzz::CProcessHome::Path() + "/tmp/").c_str();
    for (bool quiet : {true, false})
    {
        CString latest, package;
        const int result = CProgramUpdate(host, library).CheckForUpdate(quiet, latest, package);
        FUZZ_REQUIRE(result >= kUpdateNoLibrary && result <= kUpdateNoVersionFile, "a known result");
        FUZZ_REQUIRE(package.IsEmpty() || IsSafePackageName(package), std::string(package.GetString()));
        FUZZ_REQUIRE(fuzz::ReadFile(std::string(host.folder.GetString()) + "Version.ini").empty(),
                     "the description file is deleted");
    }
    return 0;
}
