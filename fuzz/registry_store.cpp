// The user registry store: any bytes as the user's file give keys and values that enumerate
// and read without fault; setting a value in a new key leaves every other value as it was,
// and setting it again leaves the file's bytes as they were.

#include "FuzzSupport.h"

#include "platform/os/RegistryStore.h"

#include <map>

namespace {

using Values = std::map<std::string, std::string>;

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

void Collect(HKEY key, const std::string& path, int depth, Values& values)
{
    CString name;
    for (uint32_t i = 0; i < 200 && RegEnumValue(key, i, name) == ERROR_SUCCESS; ++i)
    {
        FUZZ_REQUIRE(name.Find('\0') < 0, "a listed value name can be used: " + path + "|" + Str(name));
        CString text;
        uint32_t number = 0;
        std::string value = "?";
        if (RegQueryString(key, name, text) == ERROR_SUCCESS)
            value = "s:" + Str(text);
        else if (RegQueryDword(key, name, number) == ERROR_SUCCESS)
            value = "d:" + std::to_string(number);
        values.emplace(path + "|" + Str(name), value);
    }
    if (depth >= 6)
        return;
    for (uint32_t i = 0; i < 200 && RegEnumKey(key, i, name) == ERROR_SUCCESS; ++i)
    {
        FUZZ_REQUIRE(name.Find('\0') < 0, "a listed key name can be used: " + path + "\\" + Str(name));
        // An empty name (a path with "\\" in the file) opens the key itself.
        if (name.IsEmpty())
            continue;
        HKEY sub = 0;
        if (RegOpenKeyEx(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            continue;
        Collect(sub, path + "\\" + Str(name), depth + 1, values);
        RegCloseKey(sub);
    }
}

// The values less those under the key the entry point writes, whatever the case of its name.
Values WithoutWrittenKey(Values values)
{
    for (auto it = values.begin(); it != values.end();)
        it = CString(it->first.c_str()).Left(18).CompareNoCase("\\Software\\FuzzTest") == 0 ? values.erase(it)
                                                                                             : std::next(it);
    return values;
}

Values All()
{
    Values values;
    Collect(HKEY_CURRENT_USER, "", 0, values);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string user = box.Work("Registry.ini"), machine = box.Work("Machine.ini");
    fuzz::WriteFile(user, std::string_view(reinterpret_cast<const char*>(data), size));
    SetRegistryFilesForTesting(user.c_str(), machine.c_str());
    const Values before = All();
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\FuzzTest", &key) == ERROR_SUCCESS)
    {
        FUZZ_REQUIRE(RegSetString(key, "Namn", "Åkeri\r\n\\AB") == ERROR_SUCCESS, "a value is written");
        CString read;
        FUZZ_REQUIRE(RegQueryString(key, "Namn", read) == ERROR_SUCCESS && read == "Åkeri\r\n\\AB", "the value reads back");
        RegCloseKey(key);
        FUZZ_REQUIRE(WithoutWrittenKey(All()) == WithoutWrittenKey(before), "writing one value keeps every other value");
        const std::string once = fuzz::ReadFile(user);
        FUZZ_REQUIRE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\FuzzTest", &key) == ERROR_SUCCESS, "the key opens");
        RegSetString(key, "Namn", "Åkeri\r\n\\AB");
        RegCloseKey(key);
        FUZZ_REQUIRE(fuzz::ReadFile(user) == once, "writing the same value again keeps the bytes");
    }
    SetRegistryFilesForTesting("", "");
    box.RequireNothingOutside();
    return 0;
}
