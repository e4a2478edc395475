// Dialog templates: any text parses or is refused with a line number, without fault; a refused
// text leaves the caller's list as it was; a parsed one parses the same twice and each of its
// templates is found by its id once registered.

#include "FuzzSupport.h"

#include "platform/gui/DialogTemplate.h"

namespace {

std::string Describe(const std::vector<DialogTemplate>& templates)
{
    std::string s;
    for (const DialogTemplate& t : templates)
    {
        s += std::to_string(t.id) + " " + t.caption.GetString() + " " + std::to_string(t.cx) + "x" + std::to_string(t.cy);
        for (const DialogItemTemplate& item : t.items)
            s += " [" + std::string(item.className.GetString()) + " " + std::to_string(item.id) + " " +
                 item.text.GetString() + " " + std::to_string(item.style) + "]";
        s += "\n";
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<DialogTemplate> first(1), second;
    first[0].id = 4711;
    CString error;
    if (!ParseDialogTemplates(source, first, error))
    {
        FUZZ_REQUIRE(first.size() == 1 && first[0].id == 4711, "a refused text leaves the list as it was");
        FUZZ_REQUIRE(error.Left(5) == "line ", std::string("the error names its line: ") + error.GetString());
        return 0;
    }
    first.erase(first.begin());
    FUZZ_REQUIRE(ParseDialogTemplates(source, second, error), "a text parses twice");
    FUZZ_REQUIRE(Describe(first) == Describe(second), "a text parses the same twice");
    for (const DialogTemplate& t : first)
    {
        RegisterDialogTemplate(t);
        const DialogTemplate* found = FindDialogTemplate(t.id);
        FUZZ_REQUIRE(found && found->caption == t.caption && found->items.size() == t.items.size(),
                     "a registered template is found by its id");
        UnregisterDialogTemplate(t.id);
    }
    return 0;
}
