#pragma once

// The dynamic splitter of a frame: one column of at most two rows, on wxSplitterWindow. The
// first row's view is made at creation; splitting makes a second view of the same document in
// the second row. Pane ids start at AFX_IDW_PANE_FIRST (row * 16 + column added).

#include "platform/gui/View.h"

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // maxRows at most 2 and maxCols 1; the context names the view class and the document.
    BOOL Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context,
                DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_PANE_FIRST);
    // Splits into two rows, the first cyBefore pixels high; false when it cannot.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL DeleteRow(int row);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return 1; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return 1; }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
    // The pane becomes the frame's active view.
    virtual void SetActivePane(int row, int col, CWnd* wnd = nullptr);
    // The frame's active view when it is a pane of this splitter, else null.
    virtual CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);
    virtual void RecalcLayout();

    // The active pane first, then the splitter's own map.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;

protected:
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);

    int m_nMaxRows = 1;
    int m_nRows = 0;
    CSize m_sizeMin;
    const CRuntimeClass* m_pViewClass = nullptr;
};
