#pragma once

// CBlkView: the scroll view that shows and prints one schedule. It maps the layout onto the
// screen at a zoom, paints through the schedule's layout, prints through the printer layout
// its document builds, hosts the edit cell and the check boxes and push buttons made from the
// layout cells, and hands keys, mouse clicks and commands to its document.

#include "app/AppView.h"
#include "schedules/framework/layout/LayoutTypes.h"
#include "pages/schedules/window/BlkEdit.h"

#include <vector>

class CBlkData;
class CBlkDocument;
class CBitmap;

// The commands of the view.
inline constexpr UINT ID_BLK_DELETEROW = 505;
inline constexpr UINT ID_BLK_INSERTROW = 506;
inline constexpr UINT ID_BLK_NEXTFIELD = 40784;
inline constexpr UINT ID_BLK_PREVFIELD = 40785;

class CBlkView : public CAppView, public CLayoutControlFactory
{
    DECLARE_DYNCREATE(CBlkView)
public:
    CBlkView();
    ~CBlkView() override;

    CBlkDocument* GetBlkDocument() const;
    CBlkData* GetSchedule() const;

    CPBlkEdit& EditCell() { return m_edit; }
    int GetZoom() const { return m_zoom; }
    int GetCurrentField() const { return m_currentField; }
    void SetCurrentField(int id) { m_currentField = id; }
    int m_fitMode = 0;
    bool ControlsCreated() const { return m_controlsCreated; }
    const std::vector<CBlkButton*>& Children() const { return m_children; }

    void SetZoom(int percent);
    void FitToWindow();
    void CreateCellControls();
    void DestroyCellControls();
    CWnd* FindChildById(int id) const;
    CPoint DeviceToLayout(CPoint point) const;
    CRect DeviceToLayout(const CRect& rect) const;
    CRect LayoutToDevice(const CRect& rect) const;
    void PositionEditCell();
    // The view's visible client area in layout units.
    CRect VisibleLayoutRect() const;
    // The edit cell's caret in layout units, while the cell edits a field and can tell.
    bool GetEditCaret(CPoint& layoutPoint) const;
    // Scrolls to a device position (clamped to the scroll range).
    void ScrollToDevice(int x, int y);
    void ScrollLines(int lines);
    void ScrollPages(int pages);

    // The button factory of the layout.
    bool CreateButton(int controlId, const char* caption, int fontIndex, bool checkBox, bool checked,
                      const int rect[4]) override;
    int GetZoomPercent() const override { return m_zoom; }
    int GetScreenWidth() const override;

    // ---- the framework's hooks ----
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The schedule's keys come before the main window's accelerators: Ctrl+A inside the view
    // selects the whole text of the cell being edited and reaches no accelerator.
    BOOL PreTranslateMessage(MSG* msg) override;
    int OnCreateView(void* createStruct) override;
    virtual BOOL OnEraseBackground(CDC* dc);
    virtual void OnViewHook() {}
    // F1: the help id of the focused window; 0 when not handled.
    virtual LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    // Paints an owner-drawn document button (">", "§", "¤", "£a", "£b" captions).
    void DrawDocumentButton(DRAWITEMSTRUCT* item);
    static CBitmap* GetEnterArrowBitmap();

    // ---- messages ----
    void OnPaint();
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSetFocus(CWnd* old);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnChanged(WPARAM, LPARAM) { return 0; }
    LRESULT OnChildFocused(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassOn(WPARAM wParam, LPARAM lParam);
    LRESULT OnFieldChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuery36(WPARAM, LPARAM) { return 0; }
    LRESULT OnChildKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChildChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlaceEdit(WPARAM wParam, LPARAM lParam);
    void OnEditCommand(UINT id);
    void OnEditUndo() {}
    void OnInsertRow();
    void OnDeleteRow();
    void OnNextField();
    void OnPrevField();

protected:
    void ReportActive();

    CPBlkEdit m_edit;
    std::vector<CBlkButton*> m_children;
    int m_zoom = 100;
    int m_currentField = -1;
    bool m_controlsCreated = false;
    bool m_destroyed = false;
    bool m_destroyingChildren = false;

    DECLARE_MESSAGE_MAP()
};
