// INI files: any bytes parse; writing the parsed file, parsing and writing again gives the same
// bytes; every listed section and key can be looked up; changing one key leaves every other
// value as it was, also after the file is saved and loaded again.

#include "FuzzSupport.h"

#include "platform/os/PrivateProfile.h"

#include <map>

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

Values AllValues(const CIniDocument& doc)
{
    Values values;
    for (const CString& section : doc.SectionNames())
    {
        FUZZ_REQUIRE(doc.HasSection(section), "a listed section is found: " + Str(section));
        for (const CString& key : doc.KeyNames(section))
        {
            CString value;
            FUZZ_REQUIRE(doc.Find(section, key, value), "a listed key is found: " + Str(section) + "/" + Str(key));
            values.emplace(std::make_pair(Str(section), Str(key)), Str(value));
        }
    }
    return values;
}

// The values less the one key the entry point writes, whatever the case of its names.
Values WithoutWrittenKey(Values values)
{
    for (auto it = values.begin(); it != values.end();)
        it = CString(it->first.first.c_str()).CompareNoCase("FuzzSektion") == 0 &&
                     CString(it->first.second.c_str()).CompareNoCase("Nyckel") == 0
                 ? values.erase(it)
                 : std::next(it);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniDocument doc;
    doc.Parse(text);
    const std::string once = doc.Serialize();
    CIniDocument reread;
    reread.Parse(once);
    FUZZ_REQUIRE(reread.Serialize() == once, "parse and write twice gives the same bytes");
    const Values before = AllValues(doc);
    FUZZ_REQUIRE(AllValues(reread) == before, "the written file holds the same values");

    fuzz::CSandbox box;
    const std::string path = box.Work("Inst.ini");
    fuzz::WriteFile(path, text);
    if (WritePrivateProfileString("FuzzSektion", "Nyckel", "Värde", path.c_str()))
    {
        CIniDocument changed;
        FUZZ_REQUIRE(changed.Load(path.c_str()), "the written file loads");
        CString value;
        FUZZ_REQUIRE(changed.Find("FuzzSektion", "Nyckel", value) && value == "Värde", "the written key");
        FUZZ_REQUIRE(WithoutWrittenKey(AllValues(changed)) == WithoutWrittenKey(before),
                     "changing one key keeps every other value");
    }
    box.RequireNothingOutside();
    return 0;
}
