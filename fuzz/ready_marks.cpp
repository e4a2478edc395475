// The closing control's ready marks, the last section of the closing file: the bytes are the
// section. A refused section adds no mark; one that reads writes bytes that read back to the
// same marks, and those write the same bytes again.

#include "FuzzSupport.h"

#include "company/checks/ReadyMarks.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <fstream>
#include <iterator>

namespace {

bool Read(CKlarCheckDeklArray& marks, const std::string& path)
{
    CPReadFile file;
    if (!file.Open(path.c_str(), CFile::typeBinary | CFile::modeRead))
        return false;
    file.EnableReadCache();
    return ReadReadyMarks(file, marks);
}

std::string Write(const CKlarCheckDeklArray& marks, const std::string& path)
{
    {
        CPWriteFile out;
        FUZZ_REQUIRE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite), path);
        out.EnableWriteCache();
        FUZZ_REQUIRE(WriteReadyMarks(out, marks), "write");
        out.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string input = box.Work("section.bin");
    fuzz::WriteFile(input, std::string(reinterpret_cast<const char*>(data), size));

    CKlarCheckDeklArray marks;
    if (!Read(marks, input)) {
        FUZZ_REQUIRE(marks.empty(), "a refused section added marks");
        box.RequireNothingOutside();
        return 0;
    }
    FUZZ_REQUIRE(marks.size() <= size / 13, "more marks than the bytes hold");
    const std::string first = Write(marks, box.Work("first.bin"));
    CKlarCheckDeklArray again;
    FUZZ_REQUIRE(Read(again, box.Work("first.bin")), "written section does not read");
    FUZZ_REQUIRE(again.size() == marks.size(), "count changed");
    for (size_t i = 0; i < marks.size(); ++i)
        FUZZ_REQUIRE(again[i]->code == marks[i]->code && again[i]->reference == marks[i]->reference &&
                         again[i]->comment == marks[i]->comment &&
                         again[i]->date.FormatDate(2, '-') == marks[i]->date.FormatDate(2, '-'),
                     "mark " + std::to_string(i) + " changed");
    FUZZ_REQUIRE(Write(again, box.Work("second.bin")) == first, "written twice, different bytes");
    box.RequireNothingOutside();
    return 0;
}
