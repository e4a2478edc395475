#pragma once

// The table of the program's page views: one entry per view index (0 start page, 1 info line,
// 2 basic data, 3 closing, 4 annual report, 5 finishing, 6 templates, 7 closing transactions,
// 8 schedule list; at most 100), each with its open view and its document template, and the
// count of open views. A concrete view enters itself when it is made and leaves when it goes;
// when the last one goes, the main frame is told once (ResetNavigatorSelection).

#include "platform/gui/Document.h"
#include "platform/gui/View.h"

#include <array>
#include <memory>

class CPageViewTable
{
public:
    static constexpr int kSize = 100;

    // A template with resource id 2, document CDialogDoc, frame CPMDIChildWnd and the view
    // class; indexes outside 0 to 99 are ignored.
    void CreatePageViewTemplate(const CRuntimeClass* viewClass, int index);
    CMultiDocTemplate* GetTemplate(int index) const;
    CView* GetView(int index) const;
    int GetOpenCount() const { return m_count; }

    // The view's constructor and destructor.
    void EnterView(int index, CView* view);
    void LeaveView(int index, CView* view);

    // Brings the view of the index forward, or opens it (a new document of its template with
    // the view's title); the view, or null when it cannot be opened.
    CView* OpenPageView(int index);
    // 0x948 to every open view in index order, then to the main window; the main window's answer.
    LRESULT NotifyAllViews();

    void Reset();

private:
    struct Entry
    {
        CView* view = nullptr;
        std::unique_ptr<CMultiDocTemplate> docTemplate;
    };
    std::array<Entry, kSize> m_entries;
    int m_count = 0;
};

CPageViewTable& GetPageViewTable();

// Closes the MDI child the window lies in (WM_CLOSE to the first CMDIChildWnd above it).
void CloseParentMDIChild(CWnd* wnd);
// The view of "Min sida" (the info line), found through the navigator; null without one.
CView* GetInfolinePageView();
// The view of the main window's active MDI child, and the same when it is a page view or a
// dialog view.
CView* GetActiveChildView();
CView* GetActivePageView();
