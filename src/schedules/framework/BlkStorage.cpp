// The schedule section of the closing file: the records of the schedules, the base data of a
// schedule with its field records, and the conversion of fields whose kind changed.

#include "data/ClosingFile.h"
#include "data/ClosingFileValues.h"
#include "data/DataStrings.h"
#include "platform/os/TraceLog.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/layout/ScheduleStrings.h"
#include "schedules/framework/StoredRecord.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The longest payload a field record may hold, and so the longest text written (with its zero).
constexpr int kMaxPayload = 5000;
// The longest amount text written.
constexpr int kMaxAmountText = 79;

// A negative level from GetCurrentReadLevel is replaced by kClosingFormatVersion, so the level
// tests in the readers below then choose the current layout.
int ReadLevel()
{
    const int level = GetCurrentReadLevel();
    return level < 0 ? kClosingFormatVersion : level;
}

void Trace(const char* what, int type, int id, long long value)
{
    CString line;
    line.Format("Bilaga typ %d, fält %d: %s (%lld)", type, id, what, value);
    TraceLog(line);
}

// A text payload: its bytes up to the first zero.
CString PayloadText(const uint8_t* data, int length)
{
    const auto* p = reinterpret_cast<const char*>(data);
    return CString(p, static_cast<int>(strnlen(p, static_cast<size_t>(length))));
}

// A stored amount text; for kinds 8, 10 and 11 a byte 0x01 ends the number.
void ParseStoredAmount(CNum& number, int kind, CString text)
{
    if (kind == KIND_NUM0 || kind == KIND_NUM2 || kind == KIND_NUM3) {
        // Only the part before the byte reaches the parser: "12.50" followed by 0x01 and "abc"
        // leaves "12.50". For the other amount kinds the text is parsed whole.
        const int cut = text.Find('\x01');
        if (cut >= 0)
            text = text.Left(cut);
    }
    number.ParseStoredText(text, '.', NUMCHAR_NONE);
}

// The payload length of a stored kind that has a fixed one; -1 for the kinds that carry their
// own, -2 for a kind without a length rule.
int FixedPayloadLength(int kind)
{
    // The lengths count the marker byte that follows an integer: 2 + 1 = 3 for KIND_INT and 4 + 1
    // = 5 for KIND_LONG. They must match what AppendFieldRecord writes, or ReadBaseData loses its
    // place among the records. Kind 0 is the transient record, which has no payload.
    switch (kind) {
    case 0: return 0;
    case KIND_INT: return 3;
    case KIND_LONG:
    case KIND_LONG_AS_NUM0: return 5;
    case KIND_YESNO: return 2;
    case KIND_TEXT:
    case KIND_DATE: return -1;
    default: return IsAmountKind(kind) ? -1 : -2;
    }
}

// The class of the object decides, not the stored kind, so a 16-bit record can fill a CLong. An
// object of neither class, or a null pointer, is left alone.
void SetInteger(CPTypeInfo* value, int v, bool empty)
{
    if (auto* i = dynamic_cast<CInt*>(value)) {
        if (empty)
            i->SetEmpty();
        else
            i->SetValue(v);
    } else if (auto* l = dynamic_cast<CLong*>(value)) {
        if (empty)
            l->SetEmpty();
        else
            l->SetValue(v);
    }
}

void SetText(CPTypeInfo* value, const CString& text)
{
    if (auto* s = dynamic_cast<CBlkString*>(value))
        s->SetText(text);
    else if (auto* t = dynamic_cast<CString*>(value))
        *t = text;
}

} // namespace

// ---- writing -------------------------------------------------------------------------------------

namespace {

// One field record: id, kind and payload; a transient field (or one the format cannot hold) as
// id 0 and kind 0.
void AppendFieldRecord(CBlkRecordWriter& out, int type, int id, const CIDOTabEntry& entry)
{
    // A dropped field still takes its place as six zero bytes, because WriteBaseData has already
    // stored the number of records. ReadBaseData counts such a record and passes over it on kind
    // 0.
    auto transient = [&] {
        out.S32(0);
        out.S16(0);
    };
    if (entry.flags == FIELD_TRANSIENT)
        return transient();
    const int kind = entry.kind & FIELD_KIND_MASK;
    switch (kind) {
    case KIND_TEXT:
        if (const auto* s = dynamic_cast<const CString*>(entry.value)) {
            CString text = *s;
            // ReadBaseData gives up the whole schedule on a counted length above 5000, so a long
            // text is cut to 4999 characters, which leaves room for the zero.
            if (text.GetLength() > kMaxPayload - 1) {
                Trace("texten kortas vid sparandet", type, id, text.GetLength());
                text = text.Left(kMaxPayload - 1);
            }
            out.S32(id);
            out.S16(kind);
            out.CountedText(text);
            return;
        }
        break;
    case KIND_INT:
    case KIND_LONG: {
        int v = 0;
        int state = INT_STATE_VALUE;
        if (const auto* i = dynamic_cast<const CInt*>(entry.value)) {
            v = i->GetValue();
            state = i->GetState();
        } else if (const auto* l = dynamic_cast<const CLong*>(entry.value)) {
            v = l->GetValue();
            state = l->GetState();
        } else {
            break;
        }
        out.S32(id);
        out.S16(kind);
        if (kind == KIND_INT) {
            // KIND_INT has only 16 bits in the file: 40000 is stored as 32767 and -40000 as
            // -32768, with a trace line, rather than wrapping to another number.
            const int limited = std::clamp(v, -32768, 32767);
            if (limited != v)
                Trace("heltalet ryms inte och sparas som gränsvärdet", type, id, v);
            out.S16(limited);
        } else {
            out.S32(v);
        }
        // The marker tells an empty field from a real zero. It is 1 only when the state is empty
        // and the number is 0, and the readers test the same pair before they make a field empty.
        out.U8(state == INT_STATE_EMPTY && v == 0 ? 1 : 0);
        return;
    }
    case KIND_DATE:
        if (const auto* d = dynamic_cast<const CPDate*>(entry.value)) {
            out.S32(id);
            out.S16(kind);
            out.CountedText(d->FormatDate(2, '-'));
            return;
        }
        break;
    case KIND_YESNO:
        if (const auto* b = dynamic_cast<const CBlkBool*>(entry.value)) {
            out.S32(id);
            out.S16(kind);
            out.S16(b->IsSet() ? 1 : 0);
            return;
        }
        break;
    default:
        // The decimal character is '.' whatever the user's setting, because ParseStoredAmount
        // reads with '.'. A kind that is no amount gives null here and goes on to the trace below.
        if (const auto* n = IsAmountKind(kind) ? dynamic_cast<const CNum*>(entry.value) : nullptr) {
            out.S32(id);
            out.S16(kind);
            out.CountedText(n->FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE).Left(kMaxAmountText));
            return;
        }
        break;
    }
    Trace("fältet kan inte sparas och skrivs som tomt", type, id, entry.kind);
    transient();
}

} // namespace

// The base data is built in memory and goes to the file in one piece, followed by the schedule's
// own data from WriteData. The order and widths must agree with ReadBaseData and, for the first 18
// bytes, with the AT_ places that CStoredOnlySchedule uses.
bool CBlkData::WriteBaseData(CPCacheFile& file)
{
    if (m_fieldMap.GetCount() > 0xFFFF) {
        Trace("för många fält", m_nTypeIndex, -1, m_fieldMap.GetCount());
        return false;
    }
    CBlkRecordWriter out;
    out.U16(static_cast<unsigned>(m_nInstance));
    out.S16(m_bModified);
    out.S16(m_headerNumber.HasValue() ? std::clamp(m_headerNumber.GetValue(), -32768, 32767) : -1);
    out.S16(m_nLinkType);
    out.S16(m_nLinkInstance);
    out.S32(m_nUniqueId);
    out.S32(m_nLinkedUniqueId);
    out.S32(m_nReservedValue);
    out.Zeros(48);
    out.S32(GetPageCount());
    out.U16(static_cast<unsigned>(m_fieldMap.GetCount()));
    m_fieldMap.ForEach([&](int id, const CIDOTabEntry* entry) { AppendFieldRecord(out, m_nTypeIndex, id, *entry); });
    // The id -1 closes the field records. ReadBaseData demands it after the counted records and so
    // notices when it has lost its place.
    out.S32(-1);
    return out.WriteTo(file) && WriteData(file);
}

// ---- reading -------------------------------------------------------------------------------------

namespace {

// Stores a field record of the field's own kind.
void StoreField(CIDOTabEntry& entry, int kind, const uint8_t* data, int length)
{
    CPTypeInfo* value = entry.value;
    switch (kind) {
    case KIND_TEXT: SetText(value, PayloadText(data, length)); break;
    // Two bytes of number, then the marker: 05 00 00 gives 5, 00 00 00 gives zero and 00 00 01
    // gives an empty field.
    case KIND_INT: SetInteger(value, ReadLE16(data), data[2] == 1 && ReadLE16(data) == 0); break;
    case KIND_LONG: SetInteger(value, ReadLE32(data), data[4] == 1 && ReadLE32(data) == 0); break;
    case KIND_LONG_AS_NUM0:
        if (auto* n = dynamic_cast<CNum*>(value)) {
            if (data[4] == 1 && ReadLE32(data) == 0)
                n->SetEmpty();
            else
                *n = CNum::CNumFromInt(ReadLE32(data));
        }
        break;
    case KIND_DATE:
        if (auto* d = dynamic_cast<CPDate*>(value))
            d->SetFromText(PayloadText(data, length));
        break;
    case KIND_YESNO:
        if (auto* b = dynamic_cast<CBlkBool*>(value))
            b->SetValue(ReadLE16(data));
        break;
    default:
        if (auto* n = dynamic_cast<CNum*>(value))
            ParseStoredAmount(*n, kind, PayloadText(data, length));
        break;
    }
}

} // namespace

// Works in two steps: the stored payload becomes a text and a set flag, and these are then put
// into the field by its present kind. Only a yes/no target uses the flag; the other targets take
// the text. False means that the kinds were equal and nothing was done.
bool CBlkData::ConvertStoredField(int /*id*/, const uint8_t* data, int length, int storedKind, CIDOTabEntry& entry)
{
    const int kind = entry.kind & FIELD_KIND_MASK;
    if (storedKind == kind)
        return false;
    CString text;
    bool set = false;
    switch (storedKind) {
    case KIND_TEXT:
        text = PayloadText(data, length);
        set = !text.IsEmpty();
        break;
    case KIND_INT:
    case KIND_LONG: {
        const int v = storedKind == KIND_INT ? ReadLE16(data) : ReadLE32(data);
        // A stored zero gives "0" and an empty field gives the empty text, so the difference is
        // still there for the target to read. For a yes/no target both count as not set.
        const bool empty = data[storedKind == KIND_INT ? 2 : 4] == 1 && v == 0;
        if (!empty)
            text.Format("%d", v);
        set = v != 0;
        break;
    }
    case KIND_LONG_AS_NUM0: {
        CNum0 n;
        if (data[4] == 1 && ReadLE32(data) == 0)
            n.SetEmpty();
        else
            n = CNum::CNumFromInt(ReadLE32(data));
        // The decimal character comes from the setting, because an amount target parses this text
        // with NUMCHAR_SETTING at the end of the method. The two must stay alike.
        text = n.FormatText(NUMFMT_DEFAULT, NUMCHAR_SETTING, NUMCHAR_NONE);
        set = n != CNum0();
        break;
    }
    case KIND_DATE: {
        text = PayloadText(data, length);
        CPDate date;
        date.SetFromText(text);
        set = date.IsSet();
        break;
    }
    case KIND_YESNO: {
        const int v = ReadLE16(data);
        set = v != 0;
        // A yes becomes "J" in a text field and "1" in number fields. A date field gets the empty
        // text, as neither form is a date.
        if (kind == KIND_TEXT)
            text = set ? "J" : "N";
        else if (kind != KIND_DATE)
            text = set ? "1" : "0";
        break;
    }
    default: {
        std::unique_ptr<CNum> n = IsAmountKind(storedKind) ? NewNumberOfKind(storedKind) : nullptr;
        if (!n)
            return true; // nothing the field could take
        ParseStoredAmount(*n, storedKind, PayloadText(data, length));
        text = n->FormatText(NUMFMT_DEFAULT, NUMCHAR_SETTING, NUMCHAR_NONE);
        set = *n != CNum0();
        break;
    }
    }

    CPTypeInfo* value = entry.value;
    switch (kind) {
    case KIND_TEXT: SetText(value, text); break;
    case KIND_INT:
    case KIND_LONG:
        if (auto* i = dynamic_cast<CInt*>(value))
            i->SetFromText(text);
        else if (auto* l = dynamic_cast<CLong*>(value))
            l->SetFromText(text);
        break;
    case KIND_DATE:
        if (auto* d = dynamic_cast<CPDate*>(value))
            d->SetFromText(text);
        break;
    case KIND_YESNO:
        if (auto* b = dynamic_cast<CBlkBool*>(value))
            b->SetValue(set ? 1 : 0);
        break;
    default:
        if (auto* n = IsAmountKind(kind) ? dynamic_cast<CNum*>(value) : nullptr)
            n->ParseText(text, NUMCHAR_SETTING);
        break;
    }
    return true;
}

// Reads what WriteBaseData writes, and the narrower layouts of older levels. A failure can come
// after some members and fields are already set, so the object must not be kept; LoadSchedules
// removes it.
bool CBlkData::ReadBaseData(CPCacheFile& file, uint64_t recordEnd)
{
    const int level = ReadLevel();
    CBlkRecordReader in(file, recordEnd);
    unsigned instance = 0;
    int modified = 0, header = 0, linkType = 0, linkInstance = 0, uniqueId = 0, linkedId = 0, reserved = 0;
    uint8_t spare[48];
    if (!in.U16(instance) || !in.S16(modified) || !in.S16(header) || !in.S16(linkType) || !in.S16(linkInstance) ||
        !in.S32(uniqueId) || !in.S32(linkedId) || !(level >= 23 ? in.S32(reserved) : in.S16(reserved)) ||
        !in.Bytes(spare, sizeof spare))
        return false;
    m_bModified = modified;
    m_headerNumber.SetValue(header);
    m_nLinkType = linkType;
    m_nLinkInstance = linkInstance;
    m_nUniqueId = uniqueId;
    m_nLinkedUniqueId = linkedId;
    m_nReservedValue = reserved;
    if (level >= 24) {
        int pages = 0;
        if (!in.S32(pages) || !SetPageCount(pages))
            return false;
    }

    unsigned stored = 0;
    if (!in.U16(stored))
        return false;
    int count = static_cast<int16_t>(stored) < 0 ? 0 : static_cast<int>(stored);
    // The id width also sets the smallest record: at level 23, 10 records need at least 10 x (4 +
    // 2) = 60 bytes. A count that asks for more than is left is refused before the loop starts.
    const int idBytes = level >= 23 ? 4 : 2;
    // Every record holds at least its id and its kind.
    if (static_cast<uint64_t>(count) * static_cast<uint64_t>(idBytes + 2) > in.Left())
        return false;
    std::vector<uint8_t> payload;
    while (count > 0) {
        int id = 0;
        if (!(level >= 23 ? in.S32(id) : in.S16(id)))
            return false;
        // An end marker before the count is used up leaves count above 0, which makes the read
        // fail after the loop.
        if (id == -1)
            break;
        int kind = 0;
        if (!in.S16(kind))
            return false;
        int length = FixedPayloadLength(kind);
        // Without a length rule the start of the next record cannot be found, so an unknown kind
        // ends the whole read.
        if (length == -2) {
            Trace("fält av okänd sort", m_nTypeIndex, id, kind);
            return false;
        }
        if (length == -1) {
            unsigned counted = 0;
            if (!in.U16(counted))
                return false;
            if (counted > kMaxPayload) {
                WarningBox(LoadResString(IDS_SCHEDULE_FIELD_TOO_LONG));
                ++GetScheduleContext().loadMessages;
                return false;
            }
            length = static_cast<int>(counted);
        }
        payload.assign(static_cast<size_t>(length) + 1, 0);
        if (!in.Bytes(payload.data(), static_cast<uint64_t>(length)))
            return false;
        --count;
        // The payload has been read and counted by now, so a record that is passed over still
        // leaves the file at the next one. ReadUnknownField is asked before the lookup and can
        // therefore also take records whose id is in the field map.
        if (kind == 0 || SkipStoredField(id) || ReadUnknownField(id, payload.data(), length, kind))
            continue;
        CIDOTabEntry* entry = m_fieldMap.Lookup(id);
        if (!entry || entry->flags == FIELD_TRANSIENT)
            continue;
        if (kind != (entry->kind & FIELD_KIND_MASK))
            ConvertStoredField(id, payload.data(), length, kind, *entry);
        else
            StoreField(*entry, kind, payload.data(), length);
    }
    int end = 0;
    if (!(level >= 23 ? in.S32(end) : in.S16(end)))
        return false;
    if (count != 0 || end != -1) {
        const CString text = StrFormatRes1(IDS_SCHEDULE_RECORD_ERROR, file.GetFileName());
        if (!KeepSectionFailureText(text))
            WarningBox(text);
        ++GetScheduleContext().loadMessages;
        return false;
    }
    return ReadData(file);
}

// ---- records of types without a class --------------------------------------------------------------

namespace {

// The base-data items at their fixed places in a record of the current format level.
enum : size_t {
    // Each place is the sum of the widths before it in WriteBaseData: five 16-bit items put the
    // unique id at 10, and two 32-bit ids then lead to 14 and 18. A change of order or width there
    // must be repeated here.
    AT_INSTANCE = 0,
    AT_MODIFIED = 2,
    AT_HEADER = 4,
    AT_LINK_TYPE = 6,
    AT_LINK_INSTANCE = 8,
    AT_UNIQUE_ID = 10,
    AT_LINKED_ID = 14,
    AT_FIXED_END = 18,
};

// A schedule of a type whose class this program does not hold: the record's bytes are kept and
// written back unchanged, with the items that the collection maintains (instance, modified
// flag, header number, link, unique ids) patched at their places.
class CStoredOnlySchedule : public CBlkData
{
public:
    // Takes everything up to recordEnd, the schedule's own data included, so the end must be
    // known. The size test guarantees the 18 bytes that the places above reach into, here and in
    // WriteBaseData.
    bool ReadBaseData(CPCacheFile& file, uint64_t recordEnd) override
    {
        CBlkRecordReader in(file, recordEnd);
        m_bytes.resize(static_cast<size_t>(in.Left()));
        if (m_bytes.size() < AT_FIXED_END || !in.Bytes(m_bytes.data(), m_bytes.size()))
            return false;
        m_bModified = ReadLE16(&m_bytes[AT_MODIFIED]);
        m_headerNumber.SetValue(ReadLE16(&m_bytes[AT_HEADER]));
        m_nLinkType = ReadLE16(&m_bytes[AT_LINK_TYPE]);
        m_nLinkInstance = ReadLE16(&m_bytes[AT_LINK_INSTANCE]);
        m_nUniqueId = ReadLE32(&m_bytes[AT_UNIQUE_ID]);
        m_nLinkedUniqueId = ReadLE32(&m_bytes[AT_LINKED_ID]);
        return true;
    }
    bool WriteBaseData(CPCacheFile& file) override
    {
        // Only a copy is patched, and the kept bytes stay as they were read. ReadBaseData must
        // have succeeded first, since an empty buffer has no places to patch.
        std::vector<uint8_t> bytes = m_bytes;
        WriteLE16(&bytes[AT_INSTANCE], m_nInstance);
        WriteLE16(&bytes[AT_MODIFIED], m_bModified);
        WriteLE16(&bytes[AT_HEADER], m_headerNumber.HasValue() ? m_headerNumber.GetValue() : -1);
        WriteLE16(&bytes[AT_LINK_TYPE], m_nLinkType);
        WriteLE16(&bytes[AT_LINK_INSTANCE], m_nLinkInstance);
        WriteLE32(&bytes[AT_UNIQUE_ID], m_nUniqueId);
        WriteLE32(&bytes[AT_LINKED_ID], m_nLinkedUniqueId);
        return file.Write(bytes.data(), static_cast<unsigned>(bytes.size())) && file.IsOk();
    }
    // Nothing to calculate: the values are not known to this program.
    void AfterRead(int) override {}

private:
    std::vector<uint8_t> m_bytes;
};

void TraceSkipped(int type, uint64_t position, const char* reason)
{
    CString line;
    line.Format("Bilagedata: posten av typ %d vid %llu hoppas över: %s", type,
                static_cast<unsigned long long>(position), reason);
    TraceLog(line);
}

} // namespace

// ---- the section ---------------------------------------------------------------------------------

bool CBlkCollection::SaveSchedules(CPCacheFile& file)
{
    for (int type = 0; type < kScheduleTypeCount; ++type) {
        if (!SaveType(type))
            continue;
        const CUserBlkTab& tab = *GetTab(type);
        for (int i = 0; i < tab.GetCount(); ++i) {
            CBlkData* block = tab.GetBlock(i);
            // The position is taken before the record is written, so BeforeSaveBlock gets the
            // place where the record will begin.
            BeforeSaveBlock(block, file.GetPosition());
            // A failed write is told once, by the closing's save, with the file and the reason.
            if (!WriteScheduleRecord(file, type, [&](CPCacheFile& f) { return block->WriteBaseData(f); }))
                return false;
        }
    }
    WriteScheduleSectionEnd(file);
    return file.IsOk();
}

bool CBlkCollection::LoadSchedules(CPCacheFile& file)
{
    const int level = ReadLevel();
    CScheduleContext& context = GetScheduleContext();
    const int messagesBefore = context.loadMessages;
    bool damaged = false;

    const bool framed = ReadScheduleRecords(file, level, [&](CPCacheFile& f, const ScheduleRecordInfo& record) {
        int code = record.typeCode;
        // The two codes move up one step each, and the else keeps them apart: 61 becomes 62 and
        // stops there. Two separate tests in rising order would carry 61 on to 63.
        if (level <= 16) {
            if (code == 62)
                code = 63;
            else if (code == 61)
                code = 62;
        }
        if (level >= 13) {
            // In levels 13 to 22 these codes go to other types: 13, now CBlk012, is read as 82,
            // CBlk012Gml, and 28 as 84, CBlk015Gml. The break ends the search after the first
            // match.
            if (level <= 22) {
                static constexpr int kOld[][2] = {{13, 82}, {14, 83}, {28, 84}, {9, 85}, {34, 86}, {36, 87}, {37, 88}};
                for (const auto& m : kOld)
                    if (code == m[0]) {
                        code = m[1];
                        break;
                    }
            }
            if (level <= 63 && code == 81)
                code = 97;
        }
        if (code < 1 || code > kScheduleTypeCount - 1) {
            TraceSkipped(code, record.start, "okänd typ");
            damaged = true;
            return false;
        }
        // A type that is not accepted counts as damage only when the record is unframed, because a
        // framed one has a known end to go on from.
        if (!AcceptStoredType(code, f, 0)) {
            if (record.framed)
                return true;
            TraceSkipped(code, record.start, "kan inte hoppas över");
            damaged = true;
            return false;
        }
        const int type = MapStoredType(code);
        int n = CreateBlock(type, false, false);
        if (n < 0) {
            const BlockRegistryDescriptor* descriptor = GetTypeDescriptor(type);
            // The stored bytes can be written back unchanged only if they already have the current
            // layout, hence the test of the level. The frame is needed too, as it tells where the
            // unknown data ends.
            if (descriptor && !GetBlockFactory(type) && level == kClosingFormatVersion && record.framed) {
                n = InsertBlock(type, std::make_unique<CStoredOnlySchedule>(), false, false);
            } else {
                CString reason = "bilagan kunde inte skapas";
                if (descriptor && !GetBlockFactory(type))
                    reason.Format("klassen %s saknas i programmet", descriptor->className);
                TraceSkipped(type, record.start, reason);
                damaged = true;
                return false;
            }
        }
        CBlkData* block = GetBlockInstance(type, n);
        // Reading past the end of the record counts as a failure even when ReadBaseData reports
        // success, since the schedule then holds bytes of what follows.
        if (!block->ReadBaseData(f, record.end) || !f.IsOk() || f.GetPosition() > record.end) {
            TraceSkipped(type, record.start, "posten kunde inte läsas");
            RemoveBlock(type, n);
            damaged = true;
            // An unframed record has no end to go on from.
            return record.framed && f.IsOk();
        }
        if (!block->IsValidAfterLoad() || !AfterLoadBlock(block, code, record.start))
            RemoveBlock(type, n);
        return true;
    });
    if (!framed)
        damaged = true;
    // The general message is given only when this load has not already counted a more exact one,
    // and only when KeepSectionFailureText does not take the text.
    if (damaged && context.loadMessages == messagesBefore && !KeepSectionFailureText(LoadResString(IDS_SCHEDULE_DATA_ERROR)))
        WarningBox(LoadResString(IDS_SCHEDULE_DATA_ERROR));

    // These steps begin after the last record, when the schedules that could be read are in the
    // collection, so a link does not depend on the order in the file. They run after damage too.
    // Keep the order: ids, links, AfterLoad, AfterRead and last OnLoaded.
    AssignMissingUniqueIds();
    RestoreAllLinks();
    AfterLoad();
    ForEachBlock([](CBlkData* block) { block->AfterRead(1); });
    // The conversions of older formats, while the level of the file being read is known.
    ForEachBlock([](CBlkData* block) {
        if (auto* schedule = dynamic_cast<CBlkData2*>(block))
            schedule->OnLoaded();
    });
    return !damaged;
}
