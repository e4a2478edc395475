/*
 * Keeps one borrowed pointer per section kind beside the single record of the last read; a kind
 * outside 0 to SECTION_COUNT - 1 is ignored when registering and gives null when looked up.
 */
#include "data/ClosingSection.h"

#include <array>

namespace {
std::array<CClosingSection*, SECTION_COUNT> g_sections{};
CClosingFileState g_state;
} // namespace

void SetClosingSection(ClosingSectionKind kind, CClosingSection* section)
{
    if (kind >= 0 && kind < SECTION_COUNT)
        g_sections[static_cast<size_t>(kind)] = section;
}

CClosingSection* GetClosingSection(ClosingSectionKind kind)
{
    return kind >= 0 && kind < SECTION_COUNT ? g_sections[static_cast<size_t>(kind)] : nullptr;
}

CClosingFileState& GetClosingFileState()
{
    return g_state;
}

void ResetClosingSections()
{
    for (CClosingSection* section : g_sections)
        if (section)
            section->ResetSection();
    g_state = CClosingFileState();
}
