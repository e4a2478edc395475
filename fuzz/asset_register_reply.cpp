// Fuzz entry point: the bytes as a reply of the fixed-asset register, read as a failure reply
// and as a company list. Whatever the reply, every company read has an id of its leading digits
// that the program's integers hold (never negative), and its name and number are no longer than
// the reply.

#include "sie/assets/RegisterImport.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScriptedMessageBoxes boxes;
    if (size > (1u << 20))
        return 0;
    const CString reply(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const CString error = GetRegisterErrorText(reply);
    FUZZ_REQUIRE(error.GetLength() <= reply.GetLength(), "an error text longer than the reply");
    std::vector<CForetagsInfo> companies;
    ParseRegisterCompanies(reply, companies);
    for (const CForetagsInfo& company : companies) {
        FUZZ_REQUIRE(company.id >= 0, "a negative company id");
        FUZZ_REQUIRE(company.name.GetLength() <= reply.GetLength(), "a name longer than the reply");
        FUZZ_REQUIRE(company.orgNumber.GetLength() <= reply.GetLength(), "a number longer than the reply");
    }
    return 0;
}
