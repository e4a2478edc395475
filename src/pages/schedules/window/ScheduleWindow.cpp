/*
 * Connects the schedule window to the program's start-up registry and opens schedules in it.
 * RegisterScheduleWindow stores a maker for the document template and sets the opener;
 * GetScheduleDocTemplate runs the maker on first use and keeps the result; OpenScheduleDocument
 * builds document, frame and view from it. Registration has to come first, or there is no template
 * and opening returns null.
 */
#include "pages/schedules/window/ScheduleWindow.h"

#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "schedules/framework/ScheduleContext.h"
#include "pages/schedules/window/BilageView.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkFrame.h"
#include "pages/schedules/window/ScheduleWindowContext.h"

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
    // The registry is handed the address of this object, so it has to outlive the call.
    static CScheduleScreenSettingsImpl screenSettings;
    GetStartupRegistry().ReplaceService<CScheduleScreenSettings>(&screenSettings);
    const CRuntimeClass* frame = frameClass ? frameClass : RUNTIME_CLASS(CBlkMDIChildWnd);
    // The frame class is captured by value, since the maker runs after this function has returned.
    auto maker = [frame]() -> std::unique_ptr<CDocTemplate> {
        return std::make_unique<CMultiDocTemplate>(kScheduleTemplateId, RUNTIME_CLASS(CBlkDocument), frame,
                                                   RUNTIME_CLASS(CBilageView));
    };
    CStartupRegistry& registry = GetStartupRegistry();
    if (registry.FindDocTemplate(kScheduleTemplateName))
        registry.ReplaceDocTemplate(kScheduleTemplateName, maker);
    else
        registry.RegisterDocTemplate(kScheduleTemplateName, maker);
    // Drops a template made by an earlier maker, so that the next use takes the new one.
    Template().reset();
    GetScheduleContext().documentOpener = &OpenScheduleDocument;
}

CDocTemplate* GetScheduleDocTemplate()
{
    if (!Template())
        if (const auto* maker = GetStartupRegistry().FindDocTemplate(kScheduleTemplateName))
            Template() = (*maker)();
    return Template().get();
}

CScheduleDocument* OpenScheduleDocument(CBlkData* schedule, bool visible)
{
    CDocTemplate* schedules = GetScheduleDocTemplate();
    if (!schedules)
        return nullptr;
    CDocument* made = schedules->CreateNewDocument();
    // The cast gives null both when nothing was created and when the document is of another class;
    // delete accepts the null of the first case.
    auto* document = dynamic_cast<CBlkDocument*>(made);
    if (!document) {
        delete made;
        return nullptr;
    }
    // The view paints as soon as its frame is made (its first update draws at once): it finds
    // its schedule already there, never an empty window waiting for the data.
    document->AttachSchedule(schedule);
    // Until its view exists, the document must not close itself for want of views.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = schedules->CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        // No frame has taken the document over, so it is deleted by hand.
        delete document;
        return nullptr;
    }
    if (!document->OnNewDocument()) {
        // With m_bAutoDelete back at its own value, destroying the frame closes the last view, and
        // that takes the document along; a delete here as well would free it twice.
        frame->DestroyWindow();
        return nullptr;
    }
    schedules->InitialUpdateFrame(frame, document, visible ? TRUE : FALSE);
    return document;
}

void ResetScheduleWindow()
{
    Template().reset();
    ResetScheduleWindowContext();
}
