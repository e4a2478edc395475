// The two fuzz entry points of the report language, run here over their seeds so that the
// suite shows them working before any fuzzer does.

#define LLVMFuzzerTestOneInput ReportLanguageFuzzInput
#include "../../fuzz/report_language.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput ReportFormulaFuzzInput
#include "../../fuzz/report_formula.cpp"
#undef LLVMFuzzerTestOneInput

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void RunSeeds(const char* corpus, int (*entry)(const uint8_t*, size_t))
{
    std::filesystem::path folder = std::filesystem::path(ARDENO_FIXTURES) / ".." / ".." / "fuzz" / "corpus" / corpus;
    int seeds = 0;
    for (const auto& entryPath : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entryPath.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string seed = bytes.str();
        EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(seed.data()), seed.size()), 0) << entryPath.path();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST(ReportFuzzSeeds, LanguageAndFormulaEntryPoints)
{
    RunSeeds("report_language", ReportLanguageFuzzInput);
    RunSeeds("report_formula", ReportFormulaFuzzInput);
    GetBokfData().Reset();
}

} // namespace
