/*
 * Loads the installed schedule templates, indexes them by code and checks, with one account inside
 * and one outside for each, that they claim the right accounts.
 */
#include "pages/schedules/management/ScheduleTemplates.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The installed template file offers the asset, inventory, tax and account schedules under their
// codes with the accounts they are filed by; the older inventory forms are not offered.
TEST(FamilyTemplatesTest, InstalledTemplateFileOffersTheFamiliesSchedules)
{
    std::vector<std::unique_ptr<CStandardListObject>> list;
    ASSERT_TRUE(LoadScheduleTemplateList(list, ARDENO_MALL "/bilagor.mal"));
    // The pointers are borrowed from list, which must outlive the map. The keys are
    // case-sensitive.
    std::map<std::string, const CStandardListObject*> byCode;
    for (const auto& entry : list)
        byCode[std::string(entry->m_code)] = entry.get();
    struct Case
    {
        const char* code;
        const char* inside;
        const char* outside;
    };
    // For example, 024 must contain account 1469 but not 1399, while 023 must contain 1400 but not
    // 1470.
    const Case cases[] = {
        {"009", "1470", "1480"}, {"017", "1220", "1300"}, {"018", "1229", "1300"}, {"038", "1479", "1469"},
        {"023", "1400", "1470"}, {"024", "1469", "1399"}, {"071", "1460", "1470"}, {"076", "1400", "1470"},
        {"074", "8910", "8920"}, {"015", "2510", "2520"}, {"060", "8811", "2150"}, {"075", "2240", "2250"},
        {"064", "8919", "8920"}, {"064HB", "8910", "8909"}, {"064Stift", "8915", "8920"},
        {"072", "8910", "8920"}, {"073", "8919", "8909"}, {"003", "1930", "1980"}, {"043", "2440", "2450"}, {"035B", "2081", "2080"},
        {"051", "2099", "2080"}, {"052", "2049", "2050"}, {"034", "2840", "2850"}, {"053", "2083", "2100"},
    };
    for (const Case& c : cases) {
        // Has to come before the lookups: operator[] would insert a null pointer for a missing
        // code, and the next line would follow it.
        ASSERT_EQ(byCode.count(c.code), 1u) << c.code;
        EXPECT_TRUE(byCode[c.code]->ContainsAccount(c.inside)) << c.code;
        EXPECT_FALSE(byCode[c.code]->ContainsAccount(c.outside)) << c.code;
    }
    EXPECT_EQ(std::string(byCode["024"]->m_name), "Värdering av varulager");
    // Looks up with count, which adds no entry to the map.
    for (const char* old : {"023Gml", "024GML", "065", "062", "063", "015Gml"})
        EXPECT_EQ(byCode.count(old), 0u) << old;
}

} // namespace
