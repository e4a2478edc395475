// Backup containers: any bytes as the one volume of a container read their index or are
// refused; every module found is restored into a target folder that holds a link to a folder
// beside it. Nothing may be written outside the target, no temporary file may stay behind, and
// the container itself stays as it was.

#include "FuzzSupport.h"

#include "system/Backup.h"

#include <sys/stat.h>

namespace {

class CFuzzRestore : public CPBackup
{
public:
    explicit CFuzzRestore(const std::string& volumes) : CPBackup(BACKUP_MODE_RESTORE), m_volumes(volumes.c_str()) {}
    CString VolumeName() { return GetVolumePrefix() + "1." + GetVolumeExtension(); }

    CString AskForVolumeFolder(int) override { return ++m_asked <= 8 ? m_volumes : CString(); }
    CString AskForVolumeFolderAgain(int) override { return CString(); }
    int ConfirmRestoreFile(const CString&, CString&) override { return BACKUP_GO_ON; }
    int ConfirmRestoreSubmodule(const CString&, CString&) override { return BACKUP_GO_ON; }
    int OnModuleFolderMissing(const CString&) override { return BACKUP_GO_ON; }
    int OnOpenError(const CString&) override { return 3; }
    bool OnProgress(const CString&, const CString&, const CString&, const CString&, uint64_t, uint64_t) override
    {
        return true;
    }

private:
    CString m_volumes;
    int m_asked = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string volumes = box.Work("volumes"), target = box.Work("target");
    std::filesystem::create_directories(volumes);
    std::filesystem::create_directories(target + "/bin");
    fuzz::WriteFile(target + "/bin/BlkData.bin", "gammal");
    symlink(box.Outside().c_str(), (target + "/link").c_str());
    symlink((box.Outside() + "/file.txt").c_str(), (target + "/bin/file.txt").c_str());

    const std::string container(reinterpret_cast<const char*>(data), size);
    std::string volume;
    {
        CFuzzRestore restore(volumes);
        volume = volumes + "/" + restore.VolumeName().GetString();
        fuzz::WriteFile(volume, container);
        const int modules = restore.OpenForRestore();
        for (int i = 0; i < modules && i < 16; ++i)
            restore.SelectModule(i, target.c_str());
        if (modules > 0)
            restore.Run(target.c_str());
    }
    box.RequireNothingOutside();
    FUZZ_REQUIRE(fuzz::ReadFile(volume) == container, "the container stays as it was");
    for (const std::string& name : fuzz::ListTree(box.Work()))
        FUZZ_REQUIRE(name.find("~PBTMP~") == std::string::npos, "a temporary file stayed: " + name);
    return 0;
}
