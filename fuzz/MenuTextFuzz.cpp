// Fuzz entry point for the menu text reader.
#include "platform/gui/Resources.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<MenuTemplate> menus;
    CString error;
    ParseMenuTemplates(std::string_view(reinterpret_cast<const char*>(data), size), menus, error);
    return 0;
}
