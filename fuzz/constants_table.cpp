// The constants table "procent.mal": any bytes read as the file without a crash; every entry
// read has an id of the keyword table, reading the same file again gives the same entries and
// texts, and a lookup finds the first entry of its id and year; the lines of later years are
// kept aside with ids of the table.

#include "FuzzSupport.h"

#include "schedules/framework/ConstantHandler.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::CProcessHome::Path() + "/procent.mal";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    CConstantHandler table;
    table.m_versionText = "2013.1.0.0";
    table.LoadConstantsFrom(path.c_str());
    CConstantHandler again;
    again.m_versionText = "2013.1.0.0";
    again.LoadConstantsFrom(path.c_str());

    const auto& entries = table.GetEntries();
    FUZZ_REQUIRE(entries.size() == again.GetEntries().size(), "the same file reads the same entries");
    FUZZ_REQUIRE(entries.size() <= size / 3 + 1, "every entry comes from a line of its own");
    for (size_t i = 0; i < entries.size(); ++i) {
        const ConstantEntry& e = entries[i];
        FUZZ_REQUIRE(e.id >= 0 && e.id <= 54, "ids stay in the keyword table");
        FUZZ_REQUIRE(e.year <= 2013, "no year after the version year");
        FUZZ_REQUIRE(e.id == again.GetEntries()[i].id && e.year == again.GetEntries()[i].year &&
                         e.value == again.GetEntries()[i].value,
                     "the same file reads the same entries");
        double first = 0.0;
        for (const ConstantEntry& f : entries)
            if (f.id == e.id && f.year == e.year) {
                first = f.value;
                break;
            }
        FUZZ_REQUIRE(table.GetConstant(e.id, e.year) == first, "a lookup finds the first entry");
    }
    // The lines of years after the version year are kept aside, each of a known id, never more
    // than the file has lines.
    const auto& later = table.GetLaterYearLines();
    FUZZ_REQUIRE(later.size() == again.GetLaterYearLines().size(), "the same file keeps the same later lines");
    FUZZ_REQUIRE(entries.size() + later.size() <= size / 3 + 1, "every kept line comes from a line of its own");
    for (const LaterYearLine& line : later)
        FUZZ_REQUIRE(line.id >= 0 && line.id <= 54 && line.line.GetLength() <= static_cast<int>(size),
                     "a later line keeps an id of the keyword table and a text of the file");
    for (int i = -1; i < 60; ++i)
        FUZZ_REQUIRE(table.GetText(i) == again.GetText(i), "the same file reads the same texts");
    return 0;
}
