#pragma once

// The page dialog that the annual-report editor's views show as tabs over a placeholder item of
// their dialog. Every page sits below the tab strip when it has a tab, paints the background of
// the view behind it, and keeps the commands of that view current while it is visible.

#include "ui/dialogs/PDialog2.h"

class CViewDlgTab : public CPDialog2
{
public:
    explicit CViewDlgTab(UINT templateId, CWnd* parent = nullptr);

    // The dialog with the tab strip and its placeholder item; null detaches the page.
    void SetOwnerDialog(CWnd* owner, int placeholderId);
    void SetTabCaption(const CString& caption) { m_tabCaption = caption; }
    void SetBitmapName(const CString& name) { m_bitmapName = name; }
    void SetPageRect(const RECT& rect) { m_pageRect = rect; }
    // The owner editor's view window: it gives the background and gets the command updates.
    void SetOwnerWindow(CWnd* view) { m_ownerWindow = view; }
    virtual CWnd* GetOwnerWindow() { return m_ownerWindow; }

    // Over the placeholder item, below the strip when the page has a tab; else the stored page
    // rectangle, else the base work area.
    void GetWorkArea(RECT& rect) override;
    // The height of the tab strip over the pages: "M" on the screen and the tab's margins.
    static int GetTabStripHeight();

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    LRESULT OnViewIdleUpdate(WPARAM wParam, LPARAM lParam);

private:
    CWnd* m_ownerDialog = nullptr;
    int m_placeholderId = 0;
    CString m_tabCaption;
    CString m_bitmapName;
    RECT m_pageRect{};
    CWnd* m_ownerWindow = nullptr;

    DECLARE_MESSAGE_MAP()
};
