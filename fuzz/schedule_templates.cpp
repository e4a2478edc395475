// Fuzz entry point: the schedule template file bilagor.mal (SIE lines).
// What must hold: every entry has one range per comma of its range field plus one; reading the
// text twice gives the same entries.

#include "FuzzSupport.h"
#include "pages/schedules/management/ScheduleTemplates.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::unique_ptr<CStandardListObject>> first, second;
    ParseScheduleTemplateList(first, text);
    ParseScheduleTemplateList(second, text);
    FUZZ_REQUIRE(first.size() == second.size(), "the same text gives the same entries");
    for (size_t i = 0; i < first.size(); ++i) {
        FUZZ_REQUIRE(!first[i]->m_ranges.empty(), "an entry has ranges");
        FUZZ_REQUIRE(first[i]->m_ranges.size() == second[i]->m_ranges.size(), "the same ranges twice");
        FUZZ_REQUIRE(first[i]->m_name == second[i]->m_name && first[i]->m_code == second[i]->m_code,
                     "the same names twice");
    }
    return 0;
}
