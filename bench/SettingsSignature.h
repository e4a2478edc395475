#pragma once

// The user's signature as the program's own data host gives it: read at every question from a
// settings file of a real user's size (8.4 KB: the program's own keys and the sections a year
// of use adds) through the program's profile functions. A path that asked for it once a row
// would show in the benchmark as it does in the program.

#include "platform/os/PrivateProfile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

class CSettingsSignature
{
public:
    // The settings file is written in the folder (which must exist).
    explicit CSettingsSignature(const std::string& folder, const char* signature = "AB")
        : m_path(folder + "/ARDENO.INI")
    {
        const char* file = m_path.c_str();
        for (const char* key : {"LastInfoLineDate", "StartMax", "AutoSave", "SenastDiskPath", "LastAppWindowPos",
                                "TableFont", "BodySize", "Margins", "CheckBeforePrint", "CheckBeforeLockExport"})
            WritePrivateProfileString(kSection, key, "1", file);
        WritePrivateProfileString(kSection, "Signatur", signature, file);
        WritePrivateProfileString(kSection, "DataFiler", (folder + "/").c_str(), file);
        for (int page = 14001; std::filesystem::file_size(m_path) < kBytes; ++page) {
            const std::string section = "Kolumner " + std::to_string(page);
            for (int column = 1; column <= 8; ++column)
                WritePrivateProfileString(section.c_str(), ("Bredd" + std::to_string(column)).c_str(),
                                          std::to_string(60 + 7 * column).c_str(), file);
        }
    }

    CString Signature() const
    {
        CString value;
        ReadProfileString(kSection, "Signatur", "", value, m_path.c_str());
        return value;
    }

private:
    static constexpr const char* kSection = "QELM Ardeno";
    static constexpr std::uintmax_t kBytes = 8400;
    std::string m_path;
};

} // namespace bench
