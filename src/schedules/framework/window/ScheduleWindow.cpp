/*
 * Decides how schedule windows are built and opens them. RegisterScheduleWindow puts a template
 * maker in the start-up registry and makes OpenScheduleDocument the opener in the schedule
 * context. The template itself is made on first use and kept in one static slot that the functions
 * here share. Registering again or resetting empties the slot, so the next opening builds from the
 * maker registered by then.
 */
#include "schedules/framework/window/ScheduleWindow.h"

#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/window/BilageView.h"
#include "schedules/framework/window/BlkDocument.h"
#include "schedules/framework/window/BlkFrame.h"
#include "schedules/framework/window/ScheduleWindowContext.h"

#include <memory>

namespace {

// The resource id of the schedule windows' title and menu.
constexpr unsigned kScheduleTemplateId = 3001;

std::unique_ptr<CDocTemplate>& Template()
{
    static std::unique_ptr<CDocTemplate> made;
    return made;
}

} // namespace

namespace {

class CScheduleScreenSettingsImpl : public CScheduleScreenSettings
{
public:
    void ApplyScreenSettings(int screenWidth, int layoutOffsetX, int layoutOffsetY) override
    {
        CScheduleContext& context = GetScheduleContext();
        context.screenWidth = screenWidth;
        context.layoutOffsetX = layoutOffsetX;
        context.layoutOffsetY = layoutOffsetY;
    }
};

} // namespace

void RegisterScheduleWindow(const CRuntimeClass* frameClass)
{
    static CScheduleScreenSettingsImpl screenSettings;
    GetStartupRegistry().ReplaceService<CScheduleScreenSettings>(&screenSettings);
    const CRuntimeClass* frame = frameClass ? frameClass : RUNTIME_CLASS(CBlkMDIChildWnd);
    // The frame class is captured by value, because the maker runs long after this function has
    // returned.
    auto maker = [frame]() -> std::unique_ptr<CDocTemplate> {
        return std::make_unique<CMultiDocTemplate>(kScheduleTemplateId, RUNTIME_CLASS(CBlkDocument), frame,
                                                   RUNTIME_CLASS(CBilageView));
    };
    CStartupRegistry& registry = GetStartupRegistry();
    if (registry.FindDocTemplate(kScheduleTemplateName))
        registry.ReplaceDocTemplate(kScheduleTemplateName, maker);
    else
        registry.RegisterDocTemplate(kScheduleTemplateName, maker);
    // A template already made holds the earlier frame class and would otherwise stay in use.
    Template().reset();
    GetScheduleContext().documentOpener = &OpenScheduleDocument;
}

CDocTemplate* GetScheduleDocTemplate()
{
    // If no maker is registered the slot stays empty and null is returned; a later call looks
    // again.
    if (!Template())
        if (const auto* maker = GetStartupRegistry().FindDocTemplate(kScheduleTemplateName))
            Template() = (*maker)();
    return Template().get();
}

CScheduleDocument* OpenScheduleDocument(CBlkData*, bool visible)
{
    CDocTemplate* schedules = GetScheduleDocTemplate();
    if (!schedules)
        return nullptr;
    // In MFC a null path creates a new, untitled document. The block argument plays no part here,
    // and a failed opening passes through the cast as null.
    return dynamic_cast<CBlkDocument*>(schedules->OpenDocumentFile(nullptr, visible ? TRUE : FALSE));
}

void ResetScheduleWindow()
{
    Template().reset();
    ResetScheduleWindowContext();
}
