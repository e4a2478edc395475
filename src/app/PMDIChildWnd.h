#pragma once

// The MDI child frame and the document of the page views. Both take part in the question
// whether every window may close: the child asks itself (0x965) before it closes, and a
// child whose document is a CDialogDoc asks every view of the document (0x966).

#include "platform/gui/Frame.h"

class CPMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CPMDIChildWnd)
public:
    BYTE m_bClosing = 0;

    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnMayClose(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CDialogDoc : public CDocument
{
    DECLARE_DYNCREATE(CDialogDoc)
public:
    // The page views keep their data in their pages: nothing is stored or read.
    virtual void Serialize(void* archive) { (void)archive; }
    BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }
};
