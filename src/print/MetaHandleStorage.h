#pragma once

// Recorded pages: a laid-out job keeps every page as an enhanced metafile with the printer
// settings it must be printed with, so printing, preview and PDF replay the same pages and
// nothing is laid out twice. Also the context pages are recorded in, and the EMF page stream of
// the annual-report export.

#include "platform/gdi/DC.h"
#include "print/LinePrint.h"
#include "print/PrinterSettings.h"

#include <climits>
#include <cstdio>
#include <cstdint>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class CEmfRecorder;
class CPrintData;

// A recorded page's metafile bytes.
struct CEnhMetaFile
{
    std::vector<uint8_t> bits;
};
using HENHMETAFILE = CEnhMetaFile*;

void DeleteEnhMetaFile(HENHMETAFILE metafile);
// Copies the bytes into buffer when it is given and large enough; answers the byte count.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);
// The picture's frame in 0.01 mm; false for a damaged metafile.
bool GetEnhMetaFileFrame(HENHMETAFILE metafile, RECT* frame);
// Plays the metafile so that its frame fills rect (logical units of dc).
bool PlayEnhMetaFile(CDC* dc, HENHMETAFILE metafile, const RECT* rect);

struct CMetaPage
{
    HENHMETAFILE m_hMeta = nullptr;
    BYTE m_bFrontSide = 0;
    int m_duplex = -1;
    int m_orientation = -1;
    int m_scaleX = 100;
    int m_scaleY = 100;
    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;
};

// The pages to print or export: indexes are 0-based, the last one inclusive.
struct PageSelection
{
    int first = 0;
    int last = INT_MAX;
    int copies = 1;
    int odd = 1;   // pages 1, 3, 5, ...
    int even = 1;  // pages 2, 4, 6, ...
};

// The context a page is recorded in: a metafile recorder measuring like its reference device.
class CPMetaFileDC : public CDC
{
public:
    CPMetaFileDC();
    ~CPMetaFileDC() override;
    // With into, the page is recorded at the end of that buffer (see CloseInPlace).
    bool Create(CDC* reference, const RECT* frame, const CString& description,
                std::vector<uint8_t>* into = nullptr);
    // Ends the recording; null when nothing was being recorded.
    HENHMETAFILE Close();
    // Ends a recording made into a buffer and leaves it there; answers its byte count, 0 when
    // nothing was being recorded.
    size_t CloseInPlace();
    // The context is only laid out on from now on: it measures as before and records nothing.
    void StopRecording();

private:
    CEmfRecorder* m_recorder = nullptr;
    std::unique_ptr<CDeviceContext> m_screen;
};

// Prepares dc for recording a page: reference none = the screen, frame in 0.01 mm or none. One
// logical unit is one twip; text black on white, opaque background.
bool CreatePageDC(CPMetaFileDC* dc, CDC* reference, const RECT* frame, std::vector<uint8_t>* into = nullptr);

class CMetaHandleStorage
{
public:
    CMetaHandleStorage();
    CMetaHandleStorage(const CMetaHandleStorage&) = delete;
    CMetaHandleStorage& operator=(const CMetaHandleStorage&) = delete;
    virtual ~CMetaHandleStorage();

    // Prints the recorded pages; answers the number of pages sent (inserted blank pages too), 0
    // when there are none, there is no printer or the dialog was cancelled.
    int PrintPages(bool askPrinter, const PageSelection* selection = nullptr);
    void DeletePages();

    std::vector<CMetaPage> m_pages;
    CLinePrint m_linePrint;
    // Set when the last printing stopped on an error (not a cancel); the warning was shown.
    bool m_bPrintFailed = false;
    // The printout's name ("Huvudbok", a schedule's title): the file name the PDF export
    // suggests. Empty: the export's general name.
    CString m_documentName;
};

// The bytes of a container of recorded pages as they are written: appended to a vector of the
// caller's, or handed to an open file a few pages at a time, so that the pages of a long
// printout are never all held at once. Positions count from the first byte written. The file
// is written behind: the bytes handed over go out on a thread of their own while the next
// pages are recorded, and Flush (or the end of the container) waits for them.
class CPageContainer
{
public:
    explicit CPageContainer(std::vector<uint8_t>& bytes) : m_bytes(&bytes) {}
    explicit CPageContainer(FILE* out);
    CPageContainer(const CPageContainer&) = delete;
    CPageContainer& operator=(const CPageContainer&) = delete;
    ~CPageContainer();

    void Append(const uint8_t* bytes, size_t n);
    // Appends bytes made elsewhere without a copy: to a file they are written as they are,
    // after what is held.
    void Append(std::vector<uint8_t>&& bytes);
    // A buffer appended whole that has been written, emptied with its room kept, for the
    // next bytes to be made in; an empty one when there is none.
    std::vector<uint8_t> TakeWrittenBuffer();
    // Little-endian, as the container's counts and lengths are kept.
    void Put32(uint32_t value);
    size_t Size() const { return m_written + m_queued + m_bytes->size(); }
    // The bytes not written yet, at whose end a page may be recorded straight; Held bytes
    // grown so go out with the next FlushIfFull.
    std::vector<uint8_t>& Held() { return *m_bytes; }
    // Writes what is held to the file once it is a few megabytes.
    void FlushIfFull();
    // Writes what is held to the file (nothing for a vector); false once a write failed.
    bool Flush();

private:
    // Waits for the bytes being written behind; false when they could not be.
    bool AwaitWriting();
    // Hands the buffers appended whole to the file, behind.
    void WriteQueued();

    std::vector<uint8_t>* m_bytes;
    std::vector<uint8_t> m_held;
    FILE* m_out = nullptr;
    size_t m_written = 0;
    bool m_failed = false;
    std::vector<uint8_t> m_writing;
    // Buffers appended whole, in order, before what is held; and those being written.
    std::vector<std::vector<uint8_t>> m_queue;
    size_t m_queued = 0;
    std::vector<std::vector<uint8_t>> m_writingQueue;
    std::vector<std::vector<uint8_t>> m_spent;  // written, to be made in again
    std::future<bool> m_writer;
};

// Writes the EMF page stream of documents: u32 page count, for every page u32 length and the
// metafile bytes, and u32 0xFFFFFFFF at the end. The bytes are appended to file; offsets gets
// the position of every page's bytes and, last, that of the end marker. Documents that draw
// nothing give a page count of 0.
class CMetaFileCreater
{
public:
    static int WritePages(std::vector<uint8_t>& file, const std::vector<std::pair<CPrintData*, int>>& documents,
                          std::vector<size_t>* offsets, CDC* reference = nullptr);
    static int WritePages(CPageContainer& file, const std::vector<std::pair<CPrintData*, int>>& documents,
                          std::vector<size_t>* offsets, CDC* reference = nullptr);
    // The threads that record the pages of a long printout side by side (none: one after the
    // other). The bytes are the same either way. Answers the count before.
    static unsigned SetPlayThreads(unsigned threads);
};
