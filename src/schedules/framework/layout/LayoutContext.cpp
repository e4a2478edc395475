/*
 * Keeps a single context in a function-local static, built at the first call, and fills it lazily:
 * a type's layout object and the font set are made when first asked for and then reused.
 */
#include "schedules/framework/layout/LayoutContext.h"

#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutFontSet.h"

CLayoutContext::CLayoutContext() = default;
CLayoutContext::~CLayoutContext() = default;
CLayoutContext::CLayoutContext(CLayoutContext&&) noexcept = default;
CLayoutContext& CLayoutContext::operator=(CLayoutContext&&) noexcept = default;

namespace {

CLayoutContext& Context()
{
    static CLayoutContext context;
    return context;
}

} // namespace

CLayoutContext& GetLayoutContext()
{
    return Context();
}

void ResetLayoutContext()
{
    // Move-assigning an empty context destroys the fonts and layouts held so far, so pointers and
    // references handed out before are dead.
    Context() = CLayoutContext();
}

CBlkDescr* GetSharedScreenLayout(int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= kLayoutTypeCount)
        return nullptr;
    auto& layout = Context().sharedLayouts[static_cast<size_t>(typeIndex)];
    if (!layout) {
        layout = std::make_unique<CBlkDescr>(0);
        layout->SetTypeIndex(typeIndex);
    }
    return layout.get();
}

LayoutFontSet& GetScreenFontSet()
{
    auto& fonts = Context().screenFonts;
    if (!fonts) {
        fonts = std::make_unique<LayoutFontSet>();
        fonts->Create(0);
    }
    return *fonts;
}
