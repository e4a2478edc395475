// Attachment schedules and the attachment store.

#include "pages/schedules/management/OleAttachments.h"

#include "data/BokfData.h"
#include "data/DamagedFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/WinError.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/main/MainScheduleStrings.h"
#include "pages/schedules/management/ScheduleCreateStrings.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Keeps the files attached to a closing's schedules in memory, stores them in one binary file and
// prints them as pictures or as a text line. A single COLEHandler owns the document, whose item
// list ties a file's bytes to a schedule tree node by its id. Loading fills the list from the
// store; saving drops items without a node, writes a temporary file and moves it over the store.
// The handler's item methods need an active document, so NewDocument comes before them. Item
// pointers lead into the list and last only until it changes.
constexpr int kAttachmentType = 70;
constexpr char kMagic[8] = {'A', 'R', 'D', 'B', 'L', 'K', 'F', '\0'};
constexpr uint32_t kVersion = 1;
// Larger files are not read whole (the closing's own files stay far below).
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 31;

// Reads the store front to back with a bounds check on every read. A failed read leaves the
// position where it was, and the views handed out point into the caller's buffer, which must
// outlive them.
class CReader
{
public:
    explicit CReader(std::string_view bytes) : m_bytes(bytes) {}
    size_t Left() const { return m_bytes.size() - m_pos; }
    bool Bytes(size_t n, std::string_view& out)
    {
        // Compared with what is left instead of adding n to the position, so that a huge length
        // from the file cannot overflow the sum.
        if (n > Left())
            return false;
        out = m_bytes.substr(m_pos, n);
        m_pos += n;
        return true;
    }
    bool U32(uint32_t& v)
    {
        std::string_view b;
        if (!Bytes(4, b))
            return false;
        // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. Without the uint8_t casts a byte
        // from 0x80 up could be sign-extended and spoil the higher bits.
        v = uint32_t{uint8_t(b[0])} | uint32_t{uint8_t(b[1])} << 8 | uint32_t{uint8_t(b[2])} << 16 |
            uint32_t{uint8_t(b[3])} << 24;
        return true;
    }
    bool U16(uint16_t& v)
    {
        std::string_view b;
        if (!Bytes(2, b))
            return false;
        v = static_cast<uint16_t>(uint8_t(b[0]) | uint8_t(b[1]) << 8);
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

// The counterpart of CReader::U32, lowest byte first whatever the machine's own byte order; the
// two must change together.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

template <class T>
std::unique_ptr<CBlkData> Make()
{
    return std::make_unique<T>();
}

} // namespace

// ---- the schedule ----------------------------------------------------------------------------------

CBlkOleBilaga::CBlkOleBilaga()
{
    // The same number registers the factory and finds the tree node, so the three uses have to
    // agree.
    SetTypeIndex(kAttachmentType);
    m_bModified = 1;
}

bool CBlkOleBilaga::ReadData(CPCacheFile& file)
{
    const bool ok = CBlkData2::ReadData(file);
    // An attachment always counts as changed.
    m_bModified = 1;
    return ok;
}

bool CBlkOleBilaga::PrintSchedule()
{
    // The node is looked up again at printing because it holds the text for the fallback line; a
    // schedule without a node prints nothing and gives false.
    const CBilageNodeInfo* node = FindScheduleTreeNode(kAttachmentType, m_nUniqueId);
    if (!node)
        return false;
    AddFullPageCommand(new COLECommand(node->m_nodeId, node->m_text));
    return true;
}

// Stores the node id and not an item pointer, since the item list may be rebuilt between the
// making of the command and its drawing. The fallback text is prepared here, with the node's name
// when it has one.
COLECommand::COLECommand(int nodeId, const CString& nodeText)
    : m_nodeId(nodeId), m_fallback(CString(), CRect(1440, 1440, 20000, 25000), 2336, -1)
{
    COLEHandler& handler = GetOleHandler();
    if (!handler.IsStarted())
        handler.NewDocument();
    m_fallback.m_strText = nodeText.IsEmpty() ? LoadResString(IDS_OLE_NO_PREVIEW)
                                               : StrFormat(LoadResString(IDS_OLE_NO_PREVIEW_NAMED), nodeText);
}

void COLECommand::Draw(CDC* dc, int context)
{
    if (!dc || !dc->m_hDC)
        return;
    const COLEExCntrItem* item = GetOleHandler().FindItemForBlock(m_nodeId);
    CBitmapBits bits;
    // Only data starting with the PNG or BMP mark is given to the decoder. Any other file, a
    // missing item or a failed decode ends in the fallback text.
    const bool picture = item && (item->m_bytes.rfind("\x89PNG", 0) == 0 || item->m_bytes.rfind("BM", 0) == 0) &&
                         DecodeImageData(reinterpret_cast<const uint8_t*>(item->m_bytes.data()), item->m_bytes.size(),
                                         bits) &&
                         bits.width > 0 && bits.height > 0;
    if (!picture) {
        m_fallback.Draw(dc, context);
        return;
    }
    // Natural size: 15 twips a pixel; whatever lies beyond the printable area is cut off.
    const int64_t width = int64_t{bits.width} * 15, height = int64_t{bits.height} * 15;
    // A picture of 800 x 600 pixels becomes 12000 x 9000 twips. The sums are made in 64 bits and
    // capped, as a very large picture would overflow an int coordinate.
    const CRect natural(m_rect.left, m_rect.top, static_cast<int>(std::min<int64_t>(m_rect.left + width, INT32_MAX)),
                        static_cast<int>(std::min<int64_t>(m_rect.top + height, INT32_MAX)));
    // The clip is narrowed for this picture only; RestoreDC brings back the former one for
    // whatever is drawn next.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    dc->m_hDC->DrawBitmap(natural, bits);
    dc->RestoreDC(saved);
}

void RegisterAttachmentScheduleType()
{
    RegisterBlockFactory(kAttachmentType, &Make<CBlkOleBilaga>);
}

// ---- the store ------------------------------------------------------------------------------------

bool ParseAttachmentStore(std::string_view bytes, std::vector<COLEExCntrItem>& items)
{
    // Emptied first and filled only after the whole store has been read, so a failure at any point
    // leaves the list empty and never half filled.
    items.clear();
    CReader in(bytes);
    std::string_view magic;
    uint32_t version = 0, count = 0;
    if (!in.Bytes(sizeof kMagic, magic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0 ||
        !in.U32(version) || version != kVersion || !in.U32(count))
        return false;
    // Every item takes at least ten bytes.
    if (count > in.Left() / 10)
        return false;
    std::vector<COLEExCntrItem> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t node = 0, size = 0;
        uint16_t nameLength = 0;
        std::string_view name, body;
        if (!in.U32(node) || !in.U16(nameLength) || !in.Bytes(nameLength, name) || !in.U32(size) ||
            !in.Bytes(size, body))
            return false;
        COLEExCntrItem item;
        item.m_nodeId = static_cast<int32_t>(node);
        item.m_fileName = CString(name.data(), static_cast<int>(name.size()));
        item.m_bytes.assign(body);
        read.push_back(std::move(item));
    }
    // Bytes after the last item mean that the count and the content disagree, so the store is
    // refused as a whole.
    if (in.Left() != 0)
        return false;
    items = std::move(read);
    return true;
}

// Writes what ParseAttachmentStore reads: a header of 8 + 4 + 4 = 16 bytes, then the items. One
// item named "a.txt" with 3 bytes of content adds 4 + 2 + 5 + 4 + 3 = 18, making 34 in all. A
// change of layout needs a new kVersion.
std::string SerializeAttachmentStore(const std::vector<COLEExCntrItem>& items)
{
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(items.size()));
    for (const COLEExCntrItem& item : items) {
        PutU32(out, static_cast<uint32_t>(item.m_nodeId));
        // The length field has 16 bits, so a longer name is cut; otherwise the length would wrap
        // and the reader would lose its place.
        const int length = item.m_fileName.GetLength() > 0xFFFF ? 0xFFFF : item.m_fileName.GetLength();
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.append(static_cast<const char*>(item.m_fileName), static_cast<size_t>(length));
        PutU32(out, static_cast<uint32_t>(item.m_bytes.size()));
        out += item.m_bytes;
    }
    return out;
}

// ---- the document -----------------------------------------------------------------------------------

bool COLEExDoc::LoadFromFile()
{
    UpdateTitle();
    const CBokfData& data = GetBokfData();
    m_items.clear();
    m_windowsDocument.clear();
    m_storeDamaged = false;
    m_modified = false;
    // Read into memory only; SaveToFile writes BlkFiles.bin and leaves this file alone.
    m_hasWindowsDocument = ReadWholeFile(data.BuildBinFolderPath("BlkOLE.bin"), m_windowsDocument, kMaxFileBytes);
    const CString storePath = data.BuildBinFolderPath("BlkFiles.bin");
    // A closing without a store simply has no attachments, which counts as a successful load.
    if (!FileExists(storePath))
        return true;
    std::string bytes;
    if (ReadWholeFile(storePath, bytes, kMaxFileBytes) && ParseAttachmentStore(bytes, m_items))
        return true;
    // What could be read of the store is not all it held: it is set aside and the closing opens
    // read-only, so that no later save writes the attachments shown over the ones it holds.
    m_storeDamaged = true;
    ReportDamagedClosingFile(storePath, false);
    return false;
}

namespace {

// One attempt at the temporary file: 0 written and closed, 1 not created, 2 the write failed,
// 3 the close failed; error is the system's reason of a failure.
int WriteTemporaryStore(const CString& path, const std::string& bytes, uint32_t& error)
{
    // Has to run before any fclose on the failure paths, since fclose may change errno. When errno
    // was left at 0 the general failure code is given.
    auto failed = [&error](int result) {
        error = errno ? ErrorFromErrno(errno) : ERROR_GEN_FAILURE;
        return result;
    };
    errno = 0;
    FILE* file = OpenFileStream(path, "wb");
    if (!file)
        return failed(1);
    // The flush brings errors of buffered data, such as a full disk, out here as result 2, the one
    // for which SaveToFile offers a new attempt.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    if (!written) {
        const int result = failed(2);
        std::fclose(file);
        return result;
    }
    // The data is forced to disk before the caller moves the file over the old store; otherwise a
    // power cut could leave the new name with incomplete content.
    const bool synced = fsync(fileno(file)) == 0;
    if (!synced) {
        const int result = failed(3);
        std::fclose(file);
        return result;
    }
    if (std::fclose(file) != 0)
        return failed(3);
    return 0;
}

} // namespace

bool COLEExDoc::SaveToFile()
{
    // Items whose node was deleted are dropped.
    std::vector<COLEExCntrItem> kept;
    for (COLEExCntrItem& item : m_items)
        if (FindScheduleTreeNode(kAttachmentType, item.m_nodeId))
            kept.push_back(std::move(item));
    // The items move to a new vector, so item pointers fetched before a save are no longer valid
    // after it.
    m_items = std::move(kept);
    const CBokfData& data = GetBokfData();
    // A closing opened read-only is never written, its attachments no more than the rest.
    if (data.IsWriteProtected())
        return false;
    const CString storePath = data.BuildBinFolderPath("BlkFiles.bin");
    // A damaged store is left untouched on disk and the save still reports success. With no items
    // and no file nothing is created, but with no items and an existing file a 16-byte empty store
    // replaces it, so that deleted attachments do not come back.
    if (m_storeDamaged || (m_items.empty() && !FileExists(storePath))) {
        m_modified = false;
        return true;
    }
    const CString tempPath = data.BuildBinFolderPath("~BlkFiles.tmp");
    const std::string bytes = SerializeAttachmentStore(m_items);
    // Each failure is told once, with the closing, the file and why; the old store stays.
    for (;;) {
        uint32_t error = 0;
        const int result = WriteTemporaryStore(tempPath, bytes, error);
        if (result == 0)
            break;
        // Removes the partial file before a new attempt as well as before giving up.
        DeleteFile(tempPath);
        if (result != 2) {
            ReportAttachmentsSaveFailure(error);
            return false;
        }
        // Without a user the answer would always be Försök igen: a lasting failure (a full
        // disk) would be retried for ever, so an unattended save gives up after telling it.
        const CString question = StrFormat(LoadResString(IDS_OLE_SAVE_RETRY), ClosingLabel(), WriteFailureReason(error));
        if (QuestionBox(MB_RETRYCANCEL | MB_ICONQUESTION, question) != IDRETRY || IsSilentMode())
            return false;
    }
    if (!MoveFileEx(tempPath, storePath, MOVEFILE_REPLACE_EXISTING)) {
        // Fetched before DeleteFile, which may set an error code of its own.
        const uint32_t error = GetLastError();
        DeleteFile(tempPath);
        ReportAttachmentsSaveFailure(error ? error : ERROR_GEN_FAILURE);
        return false;
    }
    m_modified = false;
    return true;
}

void COLEExDoc::UpdateTitle()
{
    m_title = LoadResString(IDS_OLE_TITLE_PREFIX) + GetScheduleHost().GetClosingCaption();
}

// ---- the handler -------------------------------------------------------------------------------------

COLEExDoc& COLEHandler::Document()
{
    if (!m_document)
        m_document = std::make_unique<COLEExDoc>();
    return *m_document;
}

// Activates the handler and creates a document only if there is none; an existing one keeps its
// items. True means that a new document was made.
bool COLEHandler::NewDocument()
{
    m_started = true;
    const bool created = !m_document;
    if (created)
        Document().UpdateTitle();
    m_active = true;
    return created;
}

// Frees the document with its items, saved or not, so a save has to come first if they are to be
// kept.
void COLEHandler::CloseDocument()
{
    if (!m_active)
        return;
    m_active = false;
    m_document.reset();
}

bool COLEHandler::Load()
{
    return m_active && Document().LoadFromFile();
}

bool COLEHandler::Save()
{
    return m_active && Document().SaveToFile();
}

// Gives the first item with the id, or null when there is none or the handler is inactive.
COLEExCntrItem* COLEHandler::FindItemForBlock(int nodeId)
{
    if (!m_active)
        return nullptr;
    for (COLEExCntrItem& item : Document().m_items)
        if (item.m_nodeId == nodeId)
            return &item;
    return nullptr;
}

COLEExCntrItem* COLEHandler::AddFileItem(int nodeId, const char* path)
{
    if (!m_active)
        return nullptr;
    COLEExCntrItem item;
    // The file is read before the document is touched, so an unreadable file leaves the list and
    // the modified flag as they were.
    if (!ReadWholeFile(path, item.m_bytes, kMaxFileBytes))
        return nullptr;
    item.m_nodeId = nodeId;
    item.m_fileName = GetFileNameOfPath(path);
    COLEExDoc& document = Document();
    document.m_items.push_back(std::move(item));
    document.m_modified = true;
    document.m_storeDamaged = false;
    return &document.m_items.back();
}

bool COLEHandler::InsertFileForNode(int nodeId, const char* path)
{
    return AddFileItem(nodeId, path) != nullptr;
}

namespace {

// The stored name as a plain file name: no folders, no control characters, never "." or "..".
CString PlainFileName(const CString& stored)
{
    CString name = GetFileNameOfPath(stored);
    // Both kinds of slash are cut at, because a stored name may come from another system:
    // "C:\docs\plan.pdf" becomes "plan.pdf".
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    CString clean;
    for (int i = 0; i < name.GetLength(); ++i) {
        // As a signed char, letters beyond ASCII would be negative, count as below 32 and turn
        // into underscores.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        clean += c < 32 || c == 127 ? '_' : static_cast<char>(c);
    }
    if (clean.IsEmpty() || clean == "." || clean == "..")
        clean = "bilaga";
    return clean;
}

} // namespace

// Opens a copy written to the private temporary folder. This method does not read the copy back,
// so changes made to it there do not reach m_bytes.
bool COLEExCntrItem::OpenInServer()
{
    const CString folder = GetPrivateTempFolder();
    if (folder.IsEmpty())
        return false;
    const CString path = folder + "/" + PlainFileName(m_fileName);
    if (!WriteFileAtomically(path, m_bytes) || !MakeFilePrivate(path))
        return false;
    m_open = 1;
    return ShellOpenTarget(path) == kShellLaunchOk;
}

bool COLEHandler::OpenItemForNode(int nodeId)
{
    COLEExCntrItem* item = FindItemForBlock(nodeId);
    if (!item) {
        // An inactive handler fails silently; the warning is for an active one that holds no item
        // for the node.
        if (m_active)
            PMessageBoxWarning(LoadResString(IDS_OLE_CANNOT_OPEN), LoadResString(IDS_OLE_OK), 1, -1);
        return false;
    }
    return item->OpenInServer();
}

COLEExCntrItem* COLEHandler::InsertNewItem()
{
    CWaitCursor wait;
    if (!m_active)
        return nullptr;
    CFileOpenRequest request;
    request.title = LoadResString(IDS_OLE_INSERT_TITLE);
    request.filterName = LoadResString(IDS_OLE_ALL_FILES);
    request.filterPatterns = "*";
    CString path;
    if (!ShowFileOpenDialog(request, path))
        return nullptr;
    // Node id 0 is only a placeholder. The caller must set the real id before a save, which drops
    // items whose id finds no attachment node.
    return AddFileItem(0, path);
}

bool COLEHandler::InsertObjectForNode(const CBilageNodeInfo* node)
{
    if (!m_active || !node)
        return false;
    COLEExCntrItem* item = InsertNewItem();
    // A cancelled dialog or an unreadable file also gives true; false means only an inactive
    // handler or no node.
    if (!item)
        return true;
    item->m_nodeId = node->m_nodeId;
    if (COLEExCntrItem* found = FindItemForBlock(node->m_nodeId))
        found->OpenInServer();
    return true;
}

namespace {

std::unique_ptr<COLEHandler>& HandlerSlot()
{
    static std::unique_ptr<COLEHandler> handler;
    return handler;
}

} // namespace

COLEHandler& GetOleHandler()
{
    std::unique_ptr<COLEHandler>& slot = HandlerSlot();
    if (!slot)
        slot = std::make_unique<COLEHandler>();
    return *slot;
}

// Destroys the handler and its document. References from GetOleHandler become invalid, and its
// next call starts with a fresh handler.
void ResetOleHandler()
{
    HandlerSlot().reset();
}

// ---- the closing's hooks -----------------------------------------------------------------------------

void LoadOleAttachments()
{
    COLEHandler& handler = GetOleHandler();
    if (!handler.IsStarted())
        handler.NewDocument();
    handler.Load();
}

bool SaveOleAttachments()
{
    COLEHandler& handler = GetOleHandler();
    // Nothing to save counts as success, so false always comes from a save that was tried and
    // failed.
    return !handler.IsActive() || !handler.GetDocument() || handler.Save();
}

bool IsOleModified()
{
    return GetOleHandler().IsModified();
}

void ResetOleAttachments()
{
    COLEHandler& handler = GetOleHandler();
    // Closing comes first because NewDocument alone would keep the existing document and its
    // items.
    handler.CloseDocument();
    handler.NewDocument();
}
