#include "app/ViewPrinting.h"

#include "platform/gdi/DC.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"

namespace {

// A view's pages as a printable document: the layout puts one whole page per page of the
// view, and playing a page lets the view draw it.
class CViewPrintData : public CPrintData
{
public:
    CViewPrintData(CView* view, CPrintInfo& info) : m_view(view), m_info(info) {}

    int Print(int) override
    {
        // The pages are known before anything is drawn: the view's OnPrepareDC may end the run
        // early, as it would before drawing the page.
        CDC probe;
        probe.CreateCompatibleDC(nullptr);
        probe.m_bPrinting = TRUE;
        for (UINT page = m_info.GetFromPage(); page <= m_info.GetToPage(); ++page)
        {
            m_info.m_nCurPage = page;
            m_info.m_bContinuePrinting = TRUE;
            m_view->OnPrepareDC(&probe, &m_info);
            if (!m_info.m_bContinuePrinting)
                break;
            AddDocumentPage(this, static_cast<int>(page), 0);
        }
        return 1;
    }

    void DrawBlockPage(CDC* dc, int page, int) override
    {
        if (!dc)
            return;
        BOOL printing = dc->m_bPrinting;
        dc->m_bPrinting = TRUE;
        int saved = dc->SaveDC();
        m_info.m_nCurPage = static_cast<UINT>(page);
        m_info.m_bContinuePrinting = TRUE;
        CRect area(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&area);
        m_info.m_rectDraw = area;
        m_view->OnPrepareDC(dc, &m_info);
        m_view->OnPrint(dc, &m_info);
        dc->RestoreDC(saved);
        dc->m_bPrinting = printing;
    }

private:
    CView* m_view;
    CPrintInfo& m_info;
};

} // namespace

BOOL CViewPrinting::PreparePrinting(CView*, CPrintInfo* info)
{
    if (!info)
        return FALSE;
    // A preview needs no printer: its pages are laid out on the A4 page device then.
    if (info->m_bPreview)
        return TRUE;
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    return GetPrinterSystem().GetDefaultPrinter(&mode, &names) ? TRUE : FALSE;
}

BOOL CViewPrinting::RunPrintCommand(CView* view, UINT commandId)
{
    if (!view)
        return FALSE;
    CPrintInfo info;
    info.m_bPreview = commandId == ID_FILE_PRINT_PREVIEW;
    info.m_bDirect = commandId == ID_FILE_PRINT_DIRECT;
    info.m_nOutputKind = info.m_bPreview ? 2 : 1;
    if (!view->OnPreparePrinting(&info))
        return FALSE;
    CDC attrib;
    attrib.CreateCompatibleDC(nullptr);
    attrib.m_bPrinting = TRUE;
    view->OnBeginPrinting(&attrib, &info);
    CViewPrintData data(view, info);
    // The preview runs modally, so the view outlives every page it draws.
    bool printed = PrintOrPreview(&data, static_cast<int>(info.m_nOutputKind), info.m_bDirect ? 0 : 1, 1, nullptr);
    view->OnEndPrinting(&attrib, &info);
    return printed ? TRUE : FALSE;
}

void InstallViewPrinting()
{
    static CViewPrinting printing;
    SetViewPrintService(&printing);
}
