/*
 * Keeps the open view and document template of each page index and opens, finds or notifies page
 * views through them. A template is registered for an index first; opening the page then either
 * activates the view already entered or makes a new document from that template. Views enter and
 * leave the table themselves, and the table holds plain pointers to them but owns the templates.
 * The free functions at the end start from the main window or from a given window instead.
 */
#include "app/PageViewTable.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/AppView.h"
#include "app/FrameworkHost.h"
#include "app/PMDIChildWnd.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"

namespace {

bool InRange(int index)
{
    return index >= 0 && index < CPageViewTable::kSize;
}

CMDIFrameWnd* MainMDIFrame()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main) : nullptr;
}

} // namespace

CPageViewTable& GetPageViewTable()
{
    static CPageViewTable table;
    return table;
}

void CPageViewTable::Reset()
{
    // Forgets the views without closing them, but destroys the templates.
    for (Entry& e : m_entries)
    {
        e.view = nullptr;
        e.docTemplate.reset();
    }
    m_count = 0;
}

void CPageViewTable::CreatePageViewTemplate(const CRuntimeClass* viewClass, int index)
{
    if (!InRange(index))
        return;
    // A second call for the same index destroys the earlier template.
    m_entries[static_cast<size_t>(index)].docTemplate = std::make_unique<CMultiDocTemplate>(
        2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd), viewClass);
}

CMultiDocTemplate* CPageViewTable::GetTemplate(int index) const
{
    return InRange(index) ? m_entries[static_cast<size_t>(index)].docTemplate.get() : nullptr;
}

CView* CPageViewTable::GetView(int index) const
{
    return InRange(index) ? m_entries[static_cast<size_t>(index)].view : nullptr;
}

void CPageViewTable::EnterView(int index, CView* view)
{
    if (!InRange(index) || !view)
        return;
    // A later view at the same index replaces the pointer, yet both are counted.
    m_entries[static_cast<size_t>(index)].view = view;
    ++m_count;
}

void CPageViewTable::LeaveView(int index, CView* view)
{
    if (!InRange(index))
        return;
    Entry& e = m_entries[static_cast<size_t>(index)];
    // Only the view still entered clears the entry. If A and then B enter index 3, A leaving keeps
    // B in place and lowers the count to 1; B leaving brings it to 0.
    if (e.view == view)
        e.view = nullptr;
    --m_count;
    // Told once: only the step that reaches 0 tells the main frame.
    if (m_count == 0)
        GetFrameworkHost().ResetNavigatorSelection();
    // A leave after Reset takes the count to -1; it returns to 0 here without telling the main
    // frame.
    if (m_count < 0)
        m_count = 0;
}

CView* CPageViewTable::OpenPageView(int index)
{
    if (!InRange(index))
        return nullptr;
    CAppRuntime& runtime = GetAppRuntime();
    // The earlier mark is put back at the end, so an opening nested inside another leaves the
    // outer one's mark intact. A new return between the two would leave the mark set.
    int previousMark = runtime.pageViewOpening;
    runtime.pageViewOpening = index;
    CView* result = nullptr;
    Entry& e = m_entries[static_cast<size_t>(index)];
    // An entered view without a window cannot be activated, so such an entry falls through to the
    // template.
    if (e.view && e.view->m_hWnd)
    {
        CFlagSaver forward(runtime.viewBroughtForward, true);
        if (CFrameWnd* frame = e.view->GetParentFrame())
            frame->ActivateFrame();
        result = e.view;
    }
    else if (e.docTemplate)
    {
        // Every MDI child is a maximised tab, so the new one opens maximised as the rule wants.
        if (CDocument* document = e.docTemplate->OpenDocumentFile(nullptr, TRUE))
        {
            if (!document->GetViews().empty())
            {
                result = document->GetViews().front();
                // The title must be set before the frame title is updated below.
                if (result->IsKindOf(RUNTIME_CLASS(CAppView)))
                    document->SetTitle(static_cast<CAppView*>(result)->GetViewTitle());
                if (CFrameWnd* frame = result->GetParentFrame())
                    frame->OnUpdateFrameTitle(TRUE);
            }
        }
    }
    runtime.pageViewOpening = previousMark;
    return result;
}

LRESULT CPageViewTable::NotifyAllViews()
{
    for (Entry& e : m_entries)
        if (e.view && e.view->m_hWnd)
            e.view->SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
    CWnd* main = AfxGetMainWnd();
    // The main window comes after the views, and its answer is the result; without one the result
    // is 0.
    return main ? main->SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0) : 0;
}

void CloseParentMDIChild(CWnd* wnd)
{
    // The search starts at the window itself, so an MDI child passed in closes directly; a null
    // window does nothing.
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        {
            w->SendMessage(WM_CLOSE);
            // Leaves at once, because the close may have destroyed the window and the loop would
            // go on to ask it for its parent.
            return;
        }
}

CView* GetInfolinePageView()
{
    if (!MainMDIFrame())
        return nullptr;
    int number = GetFrameworkHost().GetInfolineViewNumber();
    // A number outside the table gives null through the range check in GetView.
    return GetPageViewTable().GetView(number);
}

CView* GetActiveChildView()
{
    CMDIFrameWnd* frame = MainMDIFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->GetActiveView() : nullptr;
}

CView* GetActivePageView()
{
    CView* view = GetActiveChildView();
    return view && view->IsKindOf(RUNTIME_CLASS(CAppView)) ? view : nullptr;
}
