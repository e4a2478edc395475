// The action templates: any bytes as a general template ("RrKommD.mal") and as a schedule
// template ("BilAtgD.mal"). Every template action read has a number or none, never an error,
// and a text no longer than the file; the template is ordered by sort order; loading the file a
// second time gives twice the count.

#include "FuzzSupport.h"

#include "company/actions/AtgardHanterare.h"
#include "system/MessageBox.h"

#include <string>

namespace {

template <class Handler>
void Check(Handler& handler, const std::string& path, size_t size)
{
    handler.LoadTemplateFile(path.c_str());
    const int count = handler.GetTemplateCount();
    for (int i = 0; i < count; ++i)
    {
        const auto& item = *handler.GetTemplate(i);
        FUZZ_REQUIRE(item.Nr.GetState() != INT_STATE_ERROR, "action " + std::to_string(i) + " has no number");
        FUZZ_REQUIRE(static_cast<size_t>(item.Kontroll.GetLength()) <= size, "a text longer than the file");
        if (i > 0)
            FUZZ_REQUIRE(handler.GetTemplate(i - 1)->SortOrder.GetValue() <= item.SortOrder.GetValue(),
                         "not ordered by sort order at " + std::to_string(i));
    }
    handler.LoadTemplateFile(path.c_str());
    FUZZ_REQUIRE(handler.GetTemplateCount() == 2 * count, "a second load did not double the count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    CScriptedMessageBoxes boxes;
    const std::string path = box.Work("template.mal");
    fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    CStandardAtgardHanterare general(ACTIONS_GENERAL);
    Check(general, path, size);
    CBilageAtgardHanterare schedule;
    Check(schedule, path, size);
    FUZZ_REQUIRE(boxes.Shown().empty(), "a template that exists warned");
    box.RequireNothingOutside();
    return 0;
}
