#include "print/MetaHandleStorage.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"
#include "print/PrintCommand.h"
#include "print/PrintContext.h"
#include "print/PrintData.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

void DeleteEnhMetaFile(HENHMETAFILE metafile) { delete metafile; }

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer)
{
    if (!metafile)
        return 0;
    UINT n = static_cast<UINT>(metafile->bits.size());
    if (buffer && size >= n && n > 0)
        std::copy(metafile->bits.begin(), metafile->bits.end(), buffer);
    return n;
}

bool GetEnhMetaFileFrame(HENHMETAFILE metafile, RECT* frame)
{
    CEmfHeaderInfo header;
    if (!metafile || !ReadEmfHeader(metafile->bits.data(), metafile->bits.size(), header))
        return false;
    *frame = header.frame;
    return true;
}

bool PlayEnhMetaFile(CDC* dc, HENHMETAFILE metafile, const RECT* rect)
{
    if (!dc || !metafile || !rect)
        return false;
    return CEmfPlayer::Play(dc, metafile->bits, *rect);
}

// ---- The page context --------------------------------------------------------------------------

CPMetaFileDC::CPMetaFileDC() = default;
CPMetaFileDC::~CPMetaFileDC() = default;

bool CPMetaFileDC::Create(CDC* reference, const RECT* frame, const CString& description, std::vector<uint8_t>* into)
{
    DeleteDC();
    const CDeviceContext* ref = reference ? (reference->m_hAttribDC ? reference->m_hAttribDC : reference->m_hDC) : nullptr;
    if (!ref)
    {
        CDeviceGeometry screen;
        screen.widthPx = 1920;
        screen.heightPx = 1080;
        m_screen = std::make_unique<CCairoDeviceContext>(nullptr, screen);
        ref = m_screen.get();
    }
    auto recorder = into ? std::make_unique<CEmfRecorder>(ref, frame, description, *into)
                         : std::make_unique<CEmfRecorder>(ref, frame, description);
    m_recorder = recorder.get();
    AttachOwned(std::move(recorder));
    return m_hDC != nullptr;
}

HENHMETAFILE CPMetaFileDC::Close()
{
    if (!m_recorder)
        return nullptr;
    auto* metafile = new CEnhMetaFile;
    metafile->bits = m_recorder->Close();
    m_recorder = nullptr;
    DeleteDC();
    if (metafile->bits.empty())
    {
        delete metafile;
        return nullptr;
    }
    return metafile;
}

size_t CPMetaFileDC::CloseInPlace()
{
    if (!m_recorder)
        return 0;
    const size_t size = m_recorder->CloseInPlace();
    m_recorder = nullptr;
    DeleteDC();
    return size;
}

void CPMetaFileDC::StopRecording()
{
    if (m_recorder)
        m_recorder->StopRecording();
}

bool CreatePageDC(CPMetaFileDC* dc, CDC* reference, const RECT* frame, std::vector<uint8_t>* into)
{
    if (!dc || !dc->Create(reference, frame, GetPrintContext().applicationTitle, into))
        return false;
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1440, 1440);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetBkMode(OPAQUE);
    return true;
}

// ---- CMetaHandleStorage ----------------------------------------------------------------------------

CMetaHandleStorage::CMetaHandleStorage() = default;

CMetaHandleStorage::~CMetaHandleStorage() { DeletePages(); }

void CMetaHandleStorage::DeletePages()
{
    for (CMetaPage& page : m_pages)
        DeleteEnhMetaFile(page.m_hMeta);
    m_pages.clear();
}

namespace
{

// A printer-mode block whose orientation and duplex printing changed, and what they were.
struct TouchedMode
{
    HGLOBAL mode;
    short orientation;
    short duplex;
};

void Remember(std::vector<TouchedMode>& touched, HGLOBAL mode)
{
    for (const TouchedMode& t : touched)
        if (t.mode == mode)
            return;
    if (const DEVMODE* dm = LockDevMode(mode))
        touched.push_back({mode, dm->dmOrientation, dm->dmDuplex});
}

}  // namespace

int CMetaHandleStorage::PrintPages(bool askPrinter, const PageSelection* selection)
{
    m_bPrintFailed = false;
    const PageSelection sel = selection ? *selection : PageSelection();
    CPrintContext& ctx = GetPrintContext();
    const bool onePerDocument = ctx.onePagePerDocument != 0;
    if (m_pages.empty())
        return 0;
    CPrinterSystem& printers = GetPrinterSystem();
    HGLOBAL defaultMode = nullptr, defaultNames = nullptr;
    if (!printers.GetDefaultPrinter(&defaultMode, &defaultNames))
        return 0;

    HGLOBAL dialogMode = nullptr, dialogNames = nullptr;
    bool dialogShown = false;
    auto freeCopies = [&] {
        PrintGlobalFree(dialogMode);
        PrintGlobalFree(dialogNames);
        dialogMode = dialogNames = nullptr;
    };
    if (askPrinter)
    {
        // Choices made in the dialog apply to this printout only.
        if (!CopyPrinterSettings(defaultMode, defaultNames, &dialogMode, &dialogNames) ||
            !printers.ShowPrintDialog(&dialogMode, &dialogNames))
        {
            freeCopies();
            return 0;
        }
        dialogShown = true;
    }

    HGLOBAL dcMode = dialogShown ? dialogMode : defaultMode;
    HGLOBAL dcNames = dialogShown ? dialogNames : defaultNames;
    std::unique_ptr<CDC> dc = printers.CreatePrinterDC(dcMode, dcNames);
    if (!dc)
    {
        freeCopies();
        m_bPrintFailed = true;
        WarningBoxId(779);
        return 0;
    }
    dc->m_bPrinting = TRUE;
    std::vector<TouchedMode> touched;
    Remember(touched, dcMode);
    int deviceOrientation = LockDevMode(dcMode) ? LockDevMode(dcMode)->dmOrientation : 1;
    int deviceDuplex = LockDevMode(dcMode) ? LockDevMode(dcMode)->dmDuplex : 1;

    const CString documentName = ctx.applicationTitle;
    int sent = 0;
    int inDocument = 0;
    bool documentOpen = false;
    bool firstPage = true;
    int previousOrientation = 0, previousDuplex = 0;
    CRect target;
    bool stop = false;

    auto endDocument = [&] {
        if (documentOpen && printers.EndDoc(dc.get()) <= 0)
            m_bPrintFailed = true;
        documentOpen = false;
    };
    auto startDocument = [&] {
        if (printers.StartDoc(dc.get(), documentName) <= 0)
        {
            stop = m_bPrintFailed = true;
            return false;
        }
        documentOpen = true;
        inDocument = 0;
        return true;
    };

    try
    {
        for (int copy = 1; copy <= sel.copies && !stop; ++copy)
        {
            if (copy > 1)
                endDocument();
            for (int j = 0; j < static_cast<int>(m_pages.size()) && !stop; ++j)
            {
                if (j < sel.first)
                    continue;
                if (j > sel.last)
                    break;
                if ((j % 2 == 0 && !sel.odd) || (j % 2 == 1 && !sel.even))
                    continue;
                CMetaPage& page = m_pages[static_cast<size_t>(j)];

                HGLOBAL pageMode, pageNames;
                if (page.m_hDevNames && page.m_hDevMode)
                {
                    pageMode = page.m_hDevMode;
                    pageNames = page.m_hDevNames;
                }
                else if (dialogShown)
                {
                    pageMode = dialogMode;
                    pageNames = dialogNames;
                }
                else if (!printers.GetDefaultPrinter(&pageMode, &pageNames))
                {
                    stop = m_bPrintFailed = true;
                    break;
                }

                bool switched = false;
                if (!(SameDevNames(pageNames, dcNames) && SameDevMode(pageMode, dcMode)))
                {
                    endDocument();
                    dc.reset();
                    dc = printers.CreatePrinterDC(pageMode, pageNames);
                    if (!dc)
                    {
                        stop = m_bPrintFailed = true;
                        break;
                    }
                    dc->m_bPrinting = TRUE;
                    dcMode = pageMode;
                    dcNames = pageNames;
                    Remember(touched, dcMode);
                    deviceOrientation = LockDevMode(dcMode) ? LockDevMode(dcMode)->dmOrientation : 1;
                    deviceDuplex = LockDevMode(dcMode) ? LockDevMode(dcMode)->dmDuplex : 1;
                    switched = true;
                }

                if (page.m_duplex == -1)
                    page.m_duplex = deviceDuplex;
                if (page.m_duplex < 1 || page.m_duplex > 3)
                    page.m_duplex = 1;
                if (page.m_orientation == -1)
                    page.m_orientation = deviceOrientation;
                if (page.m_orientation != 1 && page.m_orientation != 2)
                    page.m_orientation = 1;

                if (!firstPage && !switched && page.m_orientation == previousOrientation &&
                    page.m_duplex == previousDuplex)
                {
                    if (onePerDocument)
                    {
                        if (sent > 0)
                            endDocument();
                        if (!startDocument())
                            break;
                    }
                    else if (!documentOpen && !startDocument())
                        break;
                }
                else
                {
                    endDocument();
                    if (!(ctx.orientationLock && deviceDuplex == page.m_duplex))
                    {
                        DEVMODE* dm = LockDevMode(dcMode);
                        bool changed = false;
                        if (dm && dm->dmDuplex != page.m_duplex)
                        {
                            dm->dmDuplex = static_cast<short>(page.m_duplex);
                            changed = true;
                        }
                        if (dm && !ctx.orientationLock && dm->dmOrientation != page.m_orientation)
                        {
                            dm->dmOrientation = static_cast<short>(page.m_orientation);
                            changed = true;
                        }
                        if (changed)
                        {
                            printers.ResetDC(dc.get(), dm);
                            deviceOrientation = dm->dmOrientation;
                            deviceDuplex = dm->dmDuplex;
                        }
                    }
                    if (!startDocument())
                        break;
                    previousOrientation = page.m_orientation;
                    previousDuplex = page.m_duplex;
                    RECT frame{};
                    GetEnhMetaFileFrame(page.m_hMeta, &frame);
                    target = CRect(0, 0, MulDiv(frame.right, dc->GetDeviceCaps(LOGPIXELSX), 2540),
                                   MulDiv(frame.bottom, dc->GetDeviceCaps(LOGPIXELSY), 2540));
                }
                firstPage = false;

                if (page.m_bFrontSide && page.m_duplex != 1 && inDocument % 2 == 1)
                {
                    if (printers.StartPage(dc.get()) <= 0 || printers.EndPage(dc.get()) <= 0)
                    {
                        stop = m_bPrintFailed = true;
                        break;
                    }
                    ++sent;
                    ++inDocument;
                }
                if (printers.StartPage(dc.get()) <= 0)
                {
                    stop = m_bPrintFailed = true;
                    break;
                }
                CRect r(target);
                r.right = r.left + MulDiv(MulDiv(r.Width(), page.m_scaleX, 100), ctx.printScale, 100);
                r.bottom = r.top + MulDiv(MulDiv(r.Height(), page.m_scaleY, 100), ctx.printScale, 100);
                int saved = dc->SaveDC();
                PlayEnhMetaFile(dc.get(), page.m_hMeta, &r);
                dc->RestoreDC(saved);
                if (printers.EndPage(dc.get()) <= 0)
                {
                    stop = m_bPrintFailed = true;
                    break;
                }
                ++sent;
                ++inDocument;
            }
        }
    }
    catch (const std::exception&)
    {
        m_bPrintFailed = true;
    }
    // The spooler may refuse the document only when it is ended; that is a failure too.
    endDocument();
    if (m_bPrintFailed)
        WarningBoxId(779);
    dc.reset();
    // The printers' settings are as before; the application's defaults stay as they were.
    for (const TouchedMode& t : touched)
        if (DEVMODE* dm = LockDevMode(t.mode))
        {
            dm->dmOrientation = t.orientation;
            dm->dmDuplex = t.duplex;
        }
    freeCopies();
    return sent;
}

// ---- The EMF page stream ---------------------------------------------------------------------------

namespace
{

// Pages go to a file once this much is held.
constexpr size_t kFlushBytes = size_t{4} << 20;
// Written buffers kept to be made in again.
constexpr size_t kSpentBuffers = 64;

// Pages played side by side are recorded in runs of this many, and the threads are at most
// this many runs ahead of the container.
constexpr int kRunPages = 8;
constexpr size_t kRunsAheadPerThread = 4;

// The threads that play pages besides the one that writes them to the container; 0 plays
// them one after the other.
unsigned& PlayThreads()
{
    static unsigned threads = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores > 1 ? std::min(3u, cores - 1) : 0u;
    }();
    return threads;
}

// Records a page at the end of held as the container keeps it, straight after its length: the
// metafile of what play draws on a context of the frame. A page that could not be recorded
// keeps its place with no bytes and a length of -1. Answers where its metafile begins in held.
template <class Play>
size_t RecordPageAt(std::vector<uint8_t>& held, CDC* reference, const RECT& frame, Play&& play)
{
    const size_t lengthAt = held.size();
    held.resize(lengthAt + 4);
    CPMetaFileDC pageDC;
    size_t length = 0;
    if (CreatePageDC(&pageDC, reference, &frame, &held))
    {
        play(pageDC);
        length = pageDC.CloseInPlace();
    }
    const uint32_t lengthField = length > 0 ? static_cast<uint32_t>(length) : 0xFFFFFFFFu;
    held.resize(lengthAt + 4 + length);
    for (int i = 0; i < 4; ++i)
        held[lengthAt + static_cast<size_t>(i)] = static_cast<uint8_t>(lengthField >> (8 * i));
    return lengthAt + 4;
}

// A laid-out page whose commands play alone, recorded as RecordPageAt does.
size_t RecordPageApart(std::vector<uint8_t>& held, CPrintCommandList& list, CDC* reference, const RECT& frame)
{
    return RecordPageAt(held, reference, frame, [&list](CPMetaFileDC& pageDC) {
        // As the line printer binds a context it plays a page on.
        CLinePrint::MapTwips(&pageDC);
        list.Play(&pageDC, 0);
    });
}

// A run of consecutive pages recorded by one thread, in the container's form.
struct CPageRun
{
    int first = 0;  // 0-based
    int count = 0;
    std::vector<uint8_t> bytes;
    std::vector<size_t> starts;  // where each page's metafile begins in bytes
    bool done = false;
    std::exception_ptr error;
};

// The laid-out pages played on a few threads, each run of pages into bytes of its own, and
// handed to the container in page order: the bytes are those of playing the pages one after
// the other. Every command of every page plays alone, and the frames are worked out. Answers
// false, with nothing played, when no thread could be started.
class CPagesApart
{
public:
    CPagesApart(CLinePrint& linePrint, const std::vector<RECT>& frames, CDC* reference)
        : m_linePrint(linePrint), m_frames(frames), m_reference(reference)
    {
        const int pages = static_cast<int>(frames.size());
        for (int first = 0; first < pages; first += kRunPages)
        {
            CPageRun run;
            run.first = first;
            run.count = std::min(kRunPages, pages - first);
            m_runs.push_back(std::move(run));
        }
    }
    CPagesApart(const CPagesApart&) = delete;
    CPagesApart& operator=(const CPagesApart&) = delete;
    ~CPagesApart() { Stop(); }

    bool Play(CPageContainer& file, std::vector<size_t>* offsets, unsigned threads)
    {
        m_ahead = kRunsAheadPerThread * threads;
        for (unsigned t = 0; t < threads; ++t)
        {
            try
            {
                m_threads.emplace_back([this] { Work(); });
            }
            catch (const std::system_error&)
            {
                break;
            }
        }
        if (m_threads.empty())
            return false;
        for (size_t i = 0; i < m_runs.size(); ++i)
        {
            CPageRun& run = m_runs[i];
            // While the next run in order is being recorded, this thread records one too.
            for (;;)
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_changed.wait(hold, [this, &run] { return run.done || CanTake(); });
                if (run.done)
                    break;
                const size_t index = m_next++;
                hold.unlock();
                Record(index);
            }
            if (run.error)
            {
                Stop();
                std::rethrow_exception(run.error);
            }
            if (offsets)
                for (size_t start : run.starts)
                    offsets->push_back(file.Size() + start);
            file.Append(std::move(run.bytes));
            // A page played is not needed again: its commands go while they are at hand.
            for (int page = run.first; page < run.first + run.count; ++page)
                m_linePrint.GetPage(page)->DeleteAll();
            std::vector<uint8_t> spare = file.TakeWrittenBuffer();
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_collected = i + 1;
                // Pages are recorded again into memory already in use, instead of new memory
                // the system must clear first.
                for (; spare.capacity() > 0; spare = file.TakeWrittenBuffer())
                    m_spare.push_back(std::move(spare));
            }
            m_changed.notify_all();
        }
        Stop();
        return true;
    }

private:
    // A run is left to record, and it is not too far ahead of the container (under the lock).
    bool CanTake() const { return m_next < m_runs.size() && m_next < m_collected + m_ahead; }

    void Work()
    {
        for (;;)
        {
            size_t index;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_changed.wait(hold, [this] { return m_stop || m_next >= m_runs.size() || CanTake(); });
                if (m_stop || m_next >= m_runs.size())
                    return;
                index = m_next++;
            }
            Record(index);
        }
    }

    void Record(size_t index)
    {
        CPageRun& run = m_runs[index];
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_spare.empty())
            {
                run.bytes = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        try
        {
            run.bytes.reserve(static_cast<size_t>(run.count) * (size_t{64} << 10));
            for (int page = run.first; page < run.first + run.count; ++page)
                run.starts.push_back(RecordPageApart(run.bytes, *m_linePrint.GetPage(page), m_reference,
                                                     m_frames[static_cast<size_t>(page)]));
        }
        catch (...)
        {
            run.error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> hold(m_lock);
            run.done = true;
        }
        m_changed.notify_all();
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    CLinePrint& m_linePrint;
    const std::vector<RECT>& m_frames;
    CDC* m_reference;
    std::vector<CPageRun> m_runs;
    std::mutex m_lock;
    std::condition_variable m_changed;
    size_t m_next = 0;       // the next run to record
    size_t m_collected = 0;  // the runs handed to the container
    size_t m_ahead = 0;
    bool m_stop = false;
    std::vector<std::vector<uint8_t>> m_spare;  // written buffers, emptied
    std::vector<std::thread> m_threads;
};

}  // namespace

unsigned CMetaFileCreater::SetPlayThreads(unsigned threads) { return std::exchange(PlayThreads(), threads); }

CPageContainer::CPageContainer(FILE* out) : m_bytes(&m_held), m_out(out)
{
    // The bytes held and those being written change places at every write: both get the room
    // of a write and of the page that passes it at the outset, instead of growing into it with
    // a copy at every step.
    m_held.reserve(kFlushBytes + kFlushBytes / 4);
    m_writing.reserve(kFlushBytes + kFlushBytes / 4);
}

void CPageContainer::Append(const uint8_t* bytes, size_t n)
{
    m_bytes->insert(m_bytes->end(), bytes, bytes + n);
    FlushIfFull();
}

CPageContainer::~CPageContainer()
{
    AwaitWriting();
}

bool CPageContainer::AwaitWriting()
{
    if (m_writer.valid() && !m_writer.get())
        m_failed = true;
    return !m_failed;
}

void CPageContainer::Append(std::vector<uint8_t>&& bytes)
{
    if (!m_out)
    {
        Append(bytes.data(), bytes.size());
        return;
    }
    // What is held came first.
    if (!m_bytes->empty())
    {
        m_queued += m_bytes->size();
        m_queue.emplace_back(m_bytes->begin(), m_bytes->end());
        m_bytes->clear();
    }
    m_queued += bytes.size();
    m_queue.push_back(std::move(bytes));
    if (m_queued >= kFlushBytes)
        WriteQueued();
}

void CPageContainer::WriteQueued()
{
    if (m_queue.empty())
        return;
    AwaitWriting();
    m_writingQueue.swap(m_queue);
    // The buffers written last time are kept for bytes still to be made, a few at most.
    for (std::vector<uint8_t>& spent : m_queue)
        if (m_spent.size() < kSpentBuffers)
        {
            spent.clear();
            m_spent.push_back(std::move(spent));
        }
    m_queue.clear();
    m_written += m_queued;
    m_queued = 0;
    if (m_failed)
        return;
    auto write = [out = m_out, &buffers = m_writingQueue] {
        for (const std::vector<uint8_t>& bytes : buffers)
            if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
                return false;
        return true;
    };
    try
    {
        m_writer = std::async(std::launch::async, write);
    }
    catch (const std::system_error&)
    {
        m_failed = !write();
    }
}

std::vector<uint8_t> CPageContainer::TakeWrittenBuffer()
{
    std::vector<uint8_t> buffer;
    if (!m_spent.empty())
    {
        buffer = std::move(m_spent.back());
        m_spent.pop_back();
    }
    return buffer;
}

void CPageContainer::FlushIfFull()
{
    if (!m_out || m_bytes->size() < kFlushBytes)
        return;
    // Buffers appended whole go before what is held.
    WriteQueued();
    // The bytes held change places with those written last time, and go out behind.
    AwaitWriting();
    m_writing.swap(m_held);
    m_held.clear();
    m_written += m_writing.size();
    if (m_failed)
        return;
    auto write = [out = m_out, &bytes = m_writing] {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    };
    try
    {
        m_writer = std::async(std::launch::async, write);
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the bytes go out here and now.
        m_failed = !write();
    }
}

void CPageContainer::Put32(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Append(bytes, sizeof bytes);
}

bool CPageContainer::Flush()
{
    WriteQueued();
    AwaitWriting();
    if (!m_out || m_bytes->empty())
        return !m_failed;
    if (!m_failed && std::fwrite(m_bytes->data(), 1, m_bytes->size(), m_out) != m_bytes->size())
        m_failed = true;
    m_written += m_bytes->size();
    m_bytes->clear();
    return !m_failed;
}

int CMetaFileCreater::WritePages(std::vector<uint8_t>& file, const std::vector<std::pair<CPrintData*, int>>& documents,
                                 std::vector<size_t>* offsets, CDC* reference)
{
    CPageContainer container(file);
    return WritePages(container, documents, offsets, reference);
}

int CMetaFileCreater::WritePages(CPageContainer& file, const std::vector<std::pair<CPrintData*, int>>& documents,
                                 std::vector<size_t>* offsets, CDC* reference)
{
    CPrintContext& ctx = GetPrintContext();
    CLinePrint linePrint;
    CPMetaFileDC layoutDC;
    if (!CreatePageDC(&layoutDC, reference, nullptr))
        return 0;
    // The pages are laid out on this context and recorded on their own: it only measures.
    layoutDC.StopRecording();
    linePrint.StartLayout(&layoutDC);
    linePrint.KeepLayoutFonts();
    CPrintData* savedItem = ctx.currentItem;
    for (const auto& [document, parameter] : documents)
    {
        if (!document)
            continue;
        document->SetLinePrint(&linePrint);
        ctx.currentItem = document;
        document->ResetPrintState();
        if (document->BeginPrint(0, nullptr))
            document->Print(parameter);
    }
    ctx.currentItem = savedItem;
    linePrint.RestoreLayoutFont();
    int pageCount = linePrint.GetPageCount();
    // A document that drew nothing has no page: the layout's first page is only where it began.
    if (pageCount == 1 && linePrint.GetPage(0)->GetSize() == 0)
        pageCount = 0;

    if (offsets)
        offsets->clear();
    file.Put32(static_cast<uint32_t>(pageCount));
    // A long printout of pages that draw only on their context is played on a few threads.
    bool played = false;
    const unsigned threads = PlayThreads();
    if (threads > 0 && pageCount > kRunPages)
    {
        bool alone = true;
        for (int page = 0; page < pageCount && alone; ++page)
            alone = linePrint.GetPage(page)->PlaysAlone();
        if (alone)
        {
            std::vector<RECT> frames;
            frames.reserve(static_cast<size_t>(pageCount));
            for (int page = 0; page < pageCount; ++page)
            {
                const CPrintCommandList* list = linePrint.GetPage(page);
                linePrint.LoadMargins(list->m_margins);
                linePrint.ApplyLayout(reference ? reference : &layoutDC, list->m_orientation);
                frames.push_back(
                    RECT{0, 0, MulDiv(linePrint.PageWidth(), 2540, 1440), MulDiv(linePrint.PageHeight(), 2540, 1440)});
            }
            linePrint.CloseSectionForPlay();
            CPagesApart apart(linePrint, frames, reference);
            played = apart.Play(file, offsets, threads);
            // The line printer is left bound to no context, as after playing the last page.
            if (played)
                linePrint.BindPlaybackDC(nullptr);
        }
    }
    for (int page = played ? pageCount + 1 : 1; page <= pageCount; ++page)
    {
        if (offsets)
            offsets->push_back(file.Size() + 4);
        CPrintCommandList* list = linePrint.GetPage(page - 1);
        linePrint.LoadMargins(list->m_margins);
        linePrint.ApplyLayout(reference ? reference : &layoutDC, list->m_orientation);
        RECT frame{0, 0, MulDiv(linePrint.PageWidth(), 2540, 1440), MulDiv(linePrint.PageHeight(), 2540, 1440)};
        // The page is recorded in the bytes the container holds.
        RecordPageAt(file.Held(), reference, frame, [&linePrint, page](CPMetaFileDC& pageDC) {
            linePrint.BindPlaybackDC(&pageDC);
            linePrint.PlayPage(&pageDC, page, 0);
            linePrint.BindPlaybackDC(nullptr);
        });
        // A page played is not needed again: its commands go while they are at hand.
        list->DeleteAll();
        file.FlushIfFull();
    }
    if (offsets)
        offsets->push_back(file.Size());
    file.Put32(0xFFFFFFFFu);
    DeleteEnhMetaFile(layoutDC.Close());
    for (const auto& [document, parameter] : documents)
        if (document)
        {
            document->EndPrint();
            document->SetLinePrint(nullptr);
        }
    return pageCount;
}
