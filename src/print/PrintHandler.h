#pragma once

// A print job: an ordered list of printable documents laid out one after another through one
// line printer, each page recorded as an enhanced metafile and kept for printing, preview or
// PDF output. CPrintDocument is the job that also knows which output the user asked for.

#include "print/MetaHandleStorage.h"
#include "print/PrintData.h"

#include <memory>
#include <vector>

// Per-item print settings.
class CPrintInfoStruct
{
public:
    virtual ~CPrintInfoStruct() = default;
    int m_duplex = -1;       // 1 simplex, 2 vertical, 3 horizontal; -1 the printer's; -2 untouched
    int m_orientation = -1;  // 1 portrait, 2 landscape; -1 or -2 the line printer's current
    RECT m_margins{};        // millimetres; all 0 = not set
    int m_scaleX = 100;
    int m_scaleY = 100;
};

class CPrintHandler
{
public:
    CPrintHandler();
    CPrintHandler(const CPrintHandler&) = delete;
    CPrintHandler& operator=(const CPrintHandler&) = delete;
    virtual ~CPrintHandler();

    // Called once after a layout, ClearRegions just before CollectRegions; the job that maps
    // preview clicks back to report elements fills its regions here.
    virtual void CollectRegions(CMetaHandleStorage* storage, int pageCount, std::vector<void*>& regions);
    virtual void ClearRegions();

    // Each answers the new item's number, or -1 for a null item.
    int AddPrintData(CPrintData* item, int parameter);
    int AddPrintDataRef(CPrintData* item, int parameter);
    int AddPrintDataInfo(CPrintData* item, CPrintInfoStruct* settings);
    // A page-header item that makes the document's page heading and footer print on every page;
    // the document itself is added next by the caller.
    int AddWithHeader(CPrintData* document, int parameter);
    int AddWithHeader(CPrintData* document, CPrintInfoStruct* settings);
    // Clears the page header for the items that follow.
    int AddHeaderReset();

    // Lays the job out on the default printer and records the pages; true when at least one
    // page was recorded. Without a printer a job that never goes to paper is laid out on the
    // A4 page device; any other job warns that there is no printer.
    bool PrintWithDialog(int firstPage = 1, int lastPage = 10000);
    // Whether the job may be laid out without a printer (it is for the screen, PDF or e-mail).
    virtual bool LaysOutWithoutPrinter() const { return m_bPreview != 0; }
    void EndPrinting(bool deletePages);
    void RemoveAll();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CPrintData* GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
    // The parameter the item was added with.
    int GetItemParameter(int index) const { return m_parameters[static_cast<size_t>(index)]; }
    CMetaHandleStorage& Storage() { return m_storage; }

    int m_firstPage = 1;
    int m_lastPage = 10000;
    bool m_bAttachments = false;
    int m_bPreview = 0;
    int m_bAskPrinter = 1;

protected:
    void LayoutPages(std::unique_ptr<CDC>& printerDC, HGLOBAL devMode, HGLOBAL devNames);
    void RecordPage(int page, CDC* printerDC);
    int Add(CPrintData* item, bool owned, int parameter, CPrintInfoStruct* settings);

    CMetaHandleStorage m_storage;
    std::vector<void*> m_regions;
    std::vector<CPrintData*> m_items;
    std::vector<CPrintData*> m_owned;
    std::vector<int> m_parameters;
    std::vector<CPrintInfoStruct*> m_settings;
    bool m_bReleased = false;
    int m_layoutDepth = 0;
};

class CPrintDocument : public CPrintHandler
{
public:
    // Output kinds: 0 ask the user, 1 printer, 2 preview, 3 PDF file, 4 PDF sent by e-mail.
    CPrintDocument(int outputKind, int askPrinter);
    bool LaysOutWithoutPrinter() const override;
    int AddPrintDataRefInfo(CPrintData* item, CPrintInfoStruct* settings);

    int m_outputKind;
    int m_bModalPreview = 1;
};

// The outputs that live above the print library: the preview dialog and window, and the
// handling of the kinds that ask the user or write PDF. The dialog layer registers them.
class CPrintOutputs
{
public:
    virtual ~CPrintOutputs() = default;
    // The modal preview dialog over the job; it deletes the job.
    virtual void ShowModalPreview(CPrintDocument* job) = 0;
    // A preview window of the main frame, which owns the job from then on.
    virtual void OpenPreviewWindow(CPrintDocument* job) = 0;
    // Output kinds 0, 3 and 4, as the print central handles them; takes the job and answers
    // whether the output was made.
    virtual bool Output(CPrintDocument* job) = 0;
};
CPrintOutputs* SetPrintOutputs(CPrintOutputs* outputs);
CPrintOutputs* GetPrintOutputs();

// Prints, previews or exports a single document; false when nothing was output.
bool PrintOrPreview(CPrintData* document, int outputKind, int askPrinter, int modalPreview,
                    CPrintInfoStruct* settings);
