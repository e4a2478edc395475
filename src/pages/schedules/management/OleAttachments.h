#pragma once

// Attachment schedules (type 70) and the attachment store of a closing.
//
// A closing made by the Windows program keeps its embedded objects in bin/BlkOLE.bin. This
// program cannot show them; it reads the file whole and never changes, rewrites or drops it, so
// that the Windows program finds its attachments again. Attachments added here are files the
// user chose; their bytes live in a store of our own beside it, bin/BlkFiles.bin:
//
//   "ARDBLKF\0" (8 bytes), u32 version 1, u32 count, then per item
//   i32 node id, u16 name length, the name (cp1252), u32 size, the bytes (little-endian).
//
// Every count and length is checked against the bytes that remain before anything is kept.

#include "print/PrintCommand.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/ScheduleClosingHooks.h"

#include <string>
#include <string_view>
#include <vector>

class CBlkOleBilaga : public CBlkData2
{
public:
    CBlkOleBilaga();
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int, int) override {}
    void RefreshFromLinked(int, int, int) override {}
    // An attachment prints as one full page; it has no layout of its own.
    bool BeginPrint(int, CPrintDialog*) override { return true; }
    int Print(int /*value*/) override { return PrintSchedule() ? 1 : 0; }
    bool EndPrint() override { return true; }
    // The attachment's page; false when the schedule has no tree node.
    bool PrintSchedule();
};

// The page of an attachment: a PNG or BMP picture at its natural size (pixels at 96 dpi) from
// the top-left corner of the printable area, clipped to it and never enlarged; any other file,
// and every attachment of the Windows program, draws the fallback text.
class COLECommand : public CPrintCommandEx
{
public:
    COLECommand(int nodeId, const CString& nodeText);
    void Draw(CDC* dc, int context) override;

    int m_nodeId;
    CPCDrawText m_fallback;
};

void RegisterAttachmentScheduleType();

// One attachment of our own.
class COLEExCntrItem
{
public:
    // Writes the bytes to a file of the stored name (reduced to a plain file name) in the
    // program's private temporary folder, readable by the user alone, and hands it to
    // xdg-open; the open flag stays set for the run. False when nothing was opened.
    bool OpenInServer();

    int m_nodeId = 0;
    int m_open = 0;
    CString m_fileName;
    std::string m_bytes;

    bool operator==(const COLEExCntrItem& o) const
    {
        return m_nodeId == o.m_nodeId && m_fileName == o.m_fileName && m_bytes == o.m_bytes;
    }
};

// The stored form of the items; false (items empty) for bytes that are not a whole store.
bool ParseAttachmentStore(std::string_view bytes, std::vector<COLEExCntrItem>& items);
std::string SerializeAttachmentStore(const std::vector<COLEExCntrItem>& items);

class COLEExDoc
{
public:
    // Reads BlkOLE.bin whole (kept as it is) and the store of our own. False when the store is
    // damaged: its items are not shown, the file is set aside with its bytes as they were
    // ("BlkFiles-skadad.bin") and the closing opens read-only, with one message.
    bool LoadFromFile();
    // Writes the store of our own through a temporary file beside it ("~BlkFiles.tmp"), flushed
    // and renamed over the old one; BlkOLE.bin is never written. A failed write asks whether to
    // try again; every failure leaves the old store in place and no temporary file behind, and
    // is false with its message shown.
    bool SaveToFile();
    // "Tovra Ardeno - " and the closing's caption.
    void UpdateTitle();

    CString m_title;

    std::vector<COLEExCntrItem> m_items;
    // BlkOLE.bin of the Windows program, as it was read.
    std::string m_windowsDocument;
    bool m_hasWindowsDocument = false;
    bool m_modified = false;
    // The store did not read: it is not overwritten until an item is added.
    bool m_storeDamaged = false;
};

class COLEHandler
{
public:
    bool NewDocument();
    void CloseDocument();
    bool Load();
    bool Save();
    bool IsModified() const { return m_document && m_document->m_modified; }
    bool IsActive() const { return m_active; }
    bool IsStarted() const { return m_started; }
    // The item of a schedule-tree node, or null.
    COLEExCntrItem* FindItemForBlock(int nodeId);
    // Opens the node's attachment with the desktop's program for it: its bytes are written to a
    // file of the stored name (reduced to a plain file name) in the program's private temporary
    // folder, readable by the user alone, and handed to xdg-open. An attachment this program
    // cannot open (one of the Windows program) gives a message. False when nothing was opened.
    bool OpenItemForNode(int nodeId);
    // Adds the file's bytes as the node's attachment; false when the file cannot be read.
    bool InsertFileForNode(int nodeId, const char* path);
    // The user chooses a file in the dialog "Skapa OLE-bilaga"; its bytes become a new item
    // (of no node yet). Null when the dialog was cancelled or the file could not be read.
    COLEExCntrItem* InsertNewItem();
    // A new item for the node, opened at once; true also when the user cancelled (the node then
    // has no attachment); false when the handler is inactive.
    bool InsertObjectForNode(const CBilageNodeInfo* node);
    COLEExDoc* GetDocument() { return m_document.get(); }

private:
    COLEExDoc& Document();
    COLEExCntrItem* AddFileItem(int nodeId, const char* path);
    bool m_started = false;
    bool m_active = true;
    std::unique_ptr<COLEExDoc> m_document;
};

// The open closing's handler; a reset gives a fresh one.
COLEHandler& GetOleHandler();
void ResetOleHandler();

// ---- the closing's hooks ----
// After a closing was read: its attachments.
void LoadOleAttachments();
// When the closing is saved; true on success or when there is nothing to save.
bool SaveOleAttachments();
bool IsOleModified();
// A closing created or reset starts with an empty attachment document.
void ResetOleAttachments();

// The hosts of the data layer with the attachment steps; the program's hosts derive from them.
class CAttachmentOpenClosingHost : public CScheduleOpenClosingHost
{
public:
    bool LoadOleAttachments() override
    {
        ::LoadOleAttachments();
        return true;
    }
};

class CAttachmentNewClosingHost : public CScheduleTreeClosingHost
{
public:
    void OnModelReset() override { ResetOleAttachments(); }
};
