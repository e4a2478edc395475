/*
 * Collects printable items, lays them out on a printer context and records the pages of the chosen
 * range as enhanced metafiles. PrintOrPreview builds a job from a header and the document,
 * PrintWithDialog finds the printer and creates the context, LayoutPages runs the items' begin and
 * print steps on one shared line print, and RecordPage plays the finished pages back. The recorded
 * pages in m_storage outlive the items, which EndPrinting normally drops. They are then sent to
 * the printer, or the whole job passes to the registered outputs.
 */
#include "print/PrintHandler.h"

#include "print/PrintCommand.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"

#include <algorithm>

namespace
{

CPrintOutputs*& RegisteredOutputs()
{
    static CPrintOutputs* outputs = nullptr;
    return outputs;
}

// True only for four zeros, which LayoutPages takes as margins not given; a rectangle such as 10,
// 10, 10, 10 counts as set.
bool IsEmptyRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

// Returns the former registration so that a caller can put it back. The object is not owned; with
// null, PrintOrPreview can only succeed for kind 1.
CPrintOutputs* SetPrintOutputs(CPrintOutputs* outputs)
{
    CPrintOutputs* previous = RegisteredOutputs();
    RegisteredOutputs() = outputs;
    return previous;
}

CPrintOutputs* GetPrintOutputs() { return RegisteredOutputs(); }

// ---- Items ----------------------------------------------------------------------------------------

CPrintHandler::CPrintHandler() { m_storage.m_linePrint.Reset(); }

CPrintHandler::~CPrintHandler() { RemoveAll(); }

// LayoutPages calls ClearRegions and then this between layout and recording; here both do nothing.
void CPrintHandler::CollectRegions(CMetaHandleStorage*, int, std::vector<void*>&) {}
void CPrintHandler::ClearRegions() {}

int CPrintHandler::Add(CPrintData* item, bool owned, int parameter, CPrintInfoStruct* settings)
{
    if (!item)
        return -1;
    // m_items, m_parameters and m_settings grow together, so one index serves all three; m_owned
    // is a subset with its own indexes. Add an owned item only once, since RemoveAll deletes each
    // entry.
    m_items.push_back(item);
    if (owned)
        m_owned.push_back(item);
    m_parameters.push_back(parameter);
    m_settings.push_back(settings);
    item->SetLinePrint(&m_storage.m_linePrint);
    m_bReleased = false;
    return static_cast<int>(m_items.size()) - 1;
}

int CPrintHandler::AddPrintData(CPrintData* item, int parameter) { return Add(item, true, parameter, nullptr); }
int CPrintHandler::AddPrintDataRef(CPrintData* item, int parameter) { return Add(item, false, parameter, nullptr); }

// Takes over both pointers even on failure: without an item no entry would hold the settings, so
// they are deleted here.
int CPrintHandler::AddPrintDataInfo(CPrintData* item, CPrintInfoStruct* settings)
{
    if (!item)
    {
        delete settings;
        return -1;
    }
    return Add(item, true, 0, settings);
}

int CPrintDocument::AddPrintDataRefInfo(CPrintData* item, CPrintInfoStruct* settings)
{
    if (!item)
    {
        delete settings;
        return -1;
    }
    return Add(item, false, 0, settings);
}

// Adds only the header, which receives the document pointer; the document needs its own Add call
// afterwards, as in PrintOrPreview.
int CPrintHandler::AddWithHeader(CPrintData* document, int parameter)
{
    return AddPrintData(new CHeader(nullptr, nullptr, nullptr, false, false, document, parameter, 0), 0);
}

int CPrintHandler::AddWithHeader(CPrintData* document, CPrintInfoStruct* settings)
{
    // The settings travel as an integer and get no entry in m_settings, so RemoveAll does not
    // delete them.
    return AddPrintData(
        new CHeader(nullptr, nullptr, nullptr, false, false, document, 0, reinterpret_cast<intptr_t>(settings)), 0);
}

int CPrintHandler::AddHeaderReset() { return AddPrintData(new CHeader(), 0); }

void CPrintHandler::RemoveAll()
{
    // Comes before the deletes, because m_items also lists the owned items. Borrowed items may
    // outlive this handler and must not keep a pointer to its line print.
    for (CPrintData* item : m_items)
        item->SetLinePrint(nullptr);
    for (CPrintData* item : m_owned)
    {
        // EndPrinting sets m_bReleased after calling EndPrint itself, so the call is not made
        // twice.
        if (!m_bReleased)
            item->EndPrint();
        delete item;
    }
    for (CPrintInfoStruct* settings : m_settings)
        delete settings;
    m_layoutDepth = 0;
    m_bReleased = true;
    m_items.clear();
    m_owned.clear();
    m_parameters.clear();
    m_settings.clear();
}

void CPrintHandler::EndPrinting(bool deletePages)
{
    for (CPrintData* item : m_items)
        item->EndPrint();
    m_storage.m_linePrint.Reset();
    m_bReleased = true;
    // A job kept by the preview with attachments lays out again on the real printer.
    if (!(m_bAttachments && m_bPreview))
        RemoveAll();
    if (deletePages)
        m_storage.DeletePages();
}

// ---- Running ---------------------------------------------------------------------------------------

bool CPrintHandler::PrintWithDialog(int firstPage, int lastPage)
{
    // An invalid range is ignored and the former one stays: 5 to 3 changes nothing.
    if (firstPage > 0 && lastPage > 0 && lastPage >= firstPage)
    {
        m_firstPage = firstPage;
        m_lastPage = lastPage;
    }
    HGLOBAL mode = nullptr, names = nullptr;
    // Without a printer, pages for the screen or PDF are laid out on the A4 page device, which
    // stands in as the printer system while the layout runs.
    struct PageDeviceSwap
    {
        // Tells whether to restore, whatever value previous has; the destructor then does it on
        // every return path.
        bool active = false;
        CPrinterSystem* previous = nullptr;
        ~PageDeviceSwap()
        {
            if (active)
                SetPrinterSystem(previous);
        }
    } swap;
    if (!GetPrinterSystem().GetDefaultPrinter(&mode, &names))
    {
        if (!LaysOutWithoutPrinter())
        {
            WarningBoxId(771);
            return false;
        }
        swap.previous = SetPrinterSystem(&GetA4PageDevice());
        swap.active = true;
        if (!GetPrinterSystem().GetDefaultPrinter(&mode, &names))
            return false;
    }
    // The storage may hold pages of an earlier run. With 3 present, the loop at the end clears
    // handles from index 3 on.
    const size_t recordedBefore = m_storage.m_pages.size();
    std::unique_ptr<CDC> dc = GetPrinterSystem().CreatePrinterDC(mode, names);
    if (!dc)
        return false;
    dc->m_bPrinting = TRUE;
    LayoutPages(dc, mode, names);
    // Balances the increment in LayoutPages. A call made from inside an item's print step goes
    // from 1 to 2 and back to 1, so only the outermost run ends the job.
    --m_layoutDepth;
    if (m_layoutDepth < 1)
        EndPrinting(false);
    // The engine must not keep a context that is about to go.
    if (dc)
        m_storage.m_linePrint.RestoreLayoutFont();
    m_storage.m_linePrint.BindPlaybackDC(nullptr);
    dc.reset();
    // Pages of the page device name no printer: printing them later goes to the default one.
    if (swap.active)
        for (size_t i = recordedBefore; i < m_storage.m_pages.size(); ++i)
            m_storage.m_pages[i].m_hDevMode = m_storage.m_pages[i].m_hDevNames = nullptr;
    return !m_storage.m_pages.empty();
}

void CPrintHandler::LayoutPages(std::unique_ptr<CDC>& printerDC, HGLOBAL devMode, HGLOBAL devNames)
{
    if (++m_layoutDepth != 1)
        return;
    CPrintContext& ctx = GetPrintContext();
    if (ctx.noOrientChange == 1)
        ctx.orientationLock = true;
    else if (ctx.noOrientChange == 2)
        ctx.orientationLock = false;
    else
        ctx.orientationLock = printerDC->GetDeviceCaps(LOGPIXELSX) != printerDC->GetDeviceCaps(LOGPIXELSY);

    CLinePrint& lp = m_storage.m_linePrint;
    lp.StartLayout(printerDC.get());
    HGLOBAL selMode = devMode;
    HGLOBAL selNames = devNames;
    int scaleX = 100, scaleY = 100;

    for (size_t i = 0; i < m_items.size(); ++i)
    {
        CPrintData* item = m_items[i];
        if (!item->GetLinePrint())
            continue;
        HGLOBAL itemNames = item->GetDevNames();
        HGLOBAL itemMode = item->GetDevMode();
        // An item must bring both handles, or it uses the default printer. Leaving the loop here
        // still records the pages laid out so far, as the context exists.
        if (!(itemNames && itemMode) && !GetPrinterSystem().GetDefaultPrinter(&itemMode, &itemNames))
            break;
        if (!(SameDevNames(itemNames, selNames) && SameDevMode(itemMode, selMode)))
        {
            // The line print must let go of its font and the old context before that context is
            // destroyed; the new one is bound before the font is selected again.
            lp.RestoreLayoutFont();
            lp.BindPlaybackDC(nullptr);
            printerDC.reset();
            selNames = itemNames;
            selMode = itemMode;
            printerDC = GetPrinterSystem().CreatePrinterDC(selMode, selNames);
            if (!printerDC)
                break;
            printerDC->m_bPrinting = TRUE;
            lp.BindPlaybackDC(printerDC.get());
            lp.ReselectFont();
        }

        item->ResetPrintState();
        CPrintInfoStruct* settings = m_settings[i];
        CPrintData* previous = ctx.currentItem;
        const DEVMODE* dm = LockDevMode(selMode);
        int orientation = lp.Orientation();
        if (settings)
        {
            // -2 leaves the item's duplex alone, while -1 is passed on.
            if (settings->m_duplex != -2)
                item->SetDuplex(settings->m_duplex);
            if (settings->m_orientation != -1 && settings->m_orientation != -2)
                orientation = settings->m_orientation;
            // -1 and -2 both stand for no choice: first the settings decide, then the line print's
            // value, then the printer's own dmOrientation.
            if ((orientation == -1 || orientation == -2) && dm)
                orientation = dm->dmOrientation;
            item->SetOrientation(orientation);
            if (!IsEmptyRect(settings->m_margins))
                item->SetMargins(&settings->m_margins);
            if (settings->m_scaleX != scaleX || settings->m_scaleY != scaleY)
            {
                item->SetScale(settings->m_scaleX, settings->m_scaleY);
                scaleX = settings->m_scaleX;
                scaleY = settings->m_scaleY;
            }
            item->SetPrinter(item->GetDevNames(), item->GetDevMode());
            ctx.currentItem = item;
            if (!item->BeginPrintWithSettings(settings, nullptr))
            {
                // The current item is put back on this way out too. A refused begin also ends the
                // loop for the items after it.
                ctx.currentItem = previous;
                break;
            }
            item->PrintWithSettings(settings);
        }
        else
        {
            // scaleX and scaleY remember what was last set: after an item at 80 percent, one
            // without settings brings back 100.
            if (scaleX != 100 || scaleY != 100)
            {
                item->SetScale(100, 100);
                scaleX = scaleY = 100;
            }
            if ((orientation == -1 || orientation == -2) && dm)
                orientation = dm->dmOrientation;
            item->SetOrientation(orientation);
            item->SetPrinter(item->GetDevNames(), item->GetDevMode());
            ctx.currentItem = item;
            if (!item->BeginPrint(m_parameters[i], nullptr))
            {
                ctx.currentItem = previous;
                break;
            }
            item->Print(m_parameters[i]);
        }
        ctx.currentItem = previous;
        // The first page carries the abort mark for the whole run; returning here records nothing.
        if (lp.GetPage(0)->m_bAbort)
        {
            lp.RestoreLayoutFont();
            return;
        }
    }
    // Null after a failed change of printer: the pages already laid out are then not recorded
    // either.
    if (!printerDC)
        return;
    lp.RestoreLayoutFont();

    const int pageCount = lp.GetPageCount();
    ClearRegions();
    CollectRegions(&m_storage, pageCount, m_regions);
    // Everything is laid out first; the range only picks what is recorded. Page numbers start at
    // 1, while GetPage counts from 0.
    for (int page = 1; page <= pageCount; ++page)
        if (page >= m_firstPage && page <= m_lastPage)
            RecordPage(page, printerDC.get());
}

void CPrintHandler::RecordPage(int page, CDC* printerDC)
{
    CLinePrint& lp = m_storage.m_linePrint;
    CPrintCommandList* list = lp.GetPage(page - 1);
    lp.LoadMargins(list->m_margins);
    // Applied to the printer first to learn the page size for the frame, then again below for the
    // metafile context.
    lp.ApplyLayout(printerDC, list->m_orientation);
    // Converts twips to hundredths of a millimetre, the unit of a metafile frame: 11906 gives
    // 21001.
    RECT frame{0, 0, MulDiv(lp.PageWidth(), 2540, 1440), MulDiv(lp.PageHeight(), 2540, 1440)};
    CPMetaFileDC pageDC;
    if (!CreatePageDC(&pageDC, printerDC, &frame))
        return;
    lp.BindPlaybackDC(&pageDC);
    lp.LoadMargins(list->m_margins);
    lp.ApplyLayout(&pageDC, list->m_orientation);
    lp.PlayPage(&pageDC, page, m_bPreview);
    // Bound back before pageDC closes, so the line print does not keep a closed context, even when
    // no metafile results.
    lp.BindPlaybackDC(printerDC);
    HENHMETAFILE metafile = pageDC.Close();
    if (!metafile)
        return;
    CMetaPage record;
    record.m_hMeta = metafile;
    record.m_bFrontSide = list->m_bFrontSide ? 1 : 0;
    record.m_duplex = list->m_duplex;
    record.m_orientation = list->m_orientation;
    record.m_scaleX = list->m_scaleX;
    record.m_scaleY = list->m_scaleY;
    record.m_hDevNames = list->m_hDevNames;
    record.m_hDevMode = list->m_hDevMode;
    m_storage.m_pages.push_back(record);
}

// ---- CPrintDocument and the single-document entry ------------------------------------------------------

CPrintDocument::CPrintDocument(int outputKind, int askPrinter) : m_outputKind(outputKind)
{
    m_bAskPrinter = askPrinter == -1 ? 0 : askPrinter;
    m_bPreview = outputKind == 2 ? 1 : 0;
}

bool CPrintDocument::LaysOutWithoutPrinter() const
{
    // Kind 1 prints directly and needs a printer; these kinds can be laid out on the A4 page
    // device.
    return m_bPreview != 0 || m_outputKind == 2 || m_outputKind == 3 || m_outputKind == 4;
}

bool PrintOrPreview(CPrintData* document, int outputKind, int askPrinter, int modalPreview,
                    CPrintInfoStruct* settings)
{
    auto job = std::make_unique<CPrintDocument>(outputKind, askPrinter);
    job->m_bModalPreview = modalPreview;
    job->AddWithHeader(document, settings);
    // The job deletes its settings, so it gets a copy; the document is added by reference and
    // stays the caller's.
    job->AddPrintDataRefInfo(document, settings ? new CPrintInfoStruct(*settings) : nullptr);
    if (!job->PrintWithDialog(1, 10000))
        return false;
    CPrintOutputs* outputs = GetPrintOutputs();
    switch (outputKind)
    {
    case 1:
    {
        int sent = job->Storage().PrintPages(job->m_bAskPrinter != 0, nullptr);
        return sent > 0 && !job->Storage().m_bPrintFailed;
    }
    case 2:
        if (!outputs)
            return false;
        // release() passes the job to the outputs; on the earlier returns the unique_ptr deletes
        // it.
        if (modalPreview)
            outputs->ShowModalPreview(job.release());
        else
            outputs->OpenPreviewWindow(job.release());
        return true;
    default:
        // Asking the user and the PDF outputs are the print central's; they never go straight to
        // the printer.
        return outputs && outputs->Output(job.release());
    }
}
