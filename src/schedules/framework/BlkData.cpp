#include "schedules/framework/BlkData.h"

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"
#include "print/LinePrint.h"
#include "print/PrinterSystem.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/ScheduleStrings.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Copies at most size - 1 characters and a terminating zero.
void CopyToBuffer(const char* text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Cuts trailing zeros after the decimal character while more than two decimals remain.
CString TrimToTwoDecimals(CString text)
{
    const int point = text.Find(GetDecimalSeparator());
    if (point < 0)
        return text;
    int end = text.GetLength();
    while (end - point - 1 > 2 && text[end - 1] == '0')
        --end;
    return text.Left(end);
}

} // namespace

int WidestFieldText(int kind)
{
    const int narrower = (kind & FIELD_KIND_UNSIGNED) ? 1 : 0;
    switch (kind & FIELD_KIND_MASK) {
    case KIND_INT: return 6 - narrower;
    case KIND_LONG: return 11 - narrower;
    case KIND_DATE: return 10;
    case KIND_YESNO: return 1;
    case KIND_TEXT: return -1;
    default: return IsAmountKind(kind & FIELD_KIND_MASK) ? 13 - narrower : 0;
    }
}

CBlkData::CBlkData()
{
    m_headerNumber.SetValue(-1);
}

CBlkData::~CBlkData()
{
    // The field objects of the derived classes are gone by now and took their own entries
    // with them; what is left points at values that may no longer exist, so the entries go
    // without touching them.
    m_fieldMap.RemoveAll();
    delete m_pOwnLayout;
    delete m_pPrintLayout;
}

// ---- life cycle ------------------------------------------------------------------------------

void CBlkData::AttachToClosing(CBlkCollection* collection, int instance)
{
    m_pCollection = collection;
    m_nInstance = instance;
}

CBlkData* CBlkData::Recreate()
{
    if (!m_pCollection)
        return nullptr;
    CUserBlkTab* tab = m_pCollection->GetTab(m_nTypeIndex);
    if (!tab || tab->GetBlock(m_nInstance) != this)
        return nullptr;
    std::unique_ptr<CBlkData> created = CreateScheduleObject(m_nTypeIndex);
    if (!created)
        return nullptr;
    CBlkData* fresh = created.get();
    fresh->m_nTypeIndex = m_nTypeIndex;
    SetModified();
    std::unique_ptr<CBlkData> old = tab->Replace(m_nInstance, std::move(created));
    fresh->AttachToClosing(m_pCollection, m_nInstance);
    fresh->m_strName = m_strName;
    fresh->m_bModified = 0;
    if (m_headerNumber.IsEmpty())
        fresh->m_headerNumber.SetEmpty();
    else
        fresh->m_headerNumber = m_headerNumber;
    fresh->m_nLinkType = m_nLinkType;
    fresh->m_nLinkInstance = m_nLinkInstance;
    fresh->m_nReservedValue = m_nReservedValue;
    NotifyLinkedBlock();
    fresh->m_nUniqueId = m_nUniqueId;
    fresh->m_nLinkedUniqueId = m_nLinkedUniqueId;
    fresh->BeforeRecreate();
    fresh->m_pDocument = m_pDocument;
    m_pDocument = nullptr;
    if (fresh->m_pDocument)
        fresh->m_pDocument->AttachSchedule(fresh);
    fresh->m_pOwnLayout = m_pOwnLayout;
    m_pOwnLayout = nullptr;
    fresh->AfterRecreate(this);
    m_nTypeIndex = -1;
    old.reset(); // this object
    if (fresh->m_pDocument)
        fresh->m_pDocument->RedrawAllViews();
    return fresh;
}

// ---- the window --------------------------------------------------------------------------------

bool CBlkData::OpenView(bool visible)
{
    if (m_pDocument) {
        if (visible && m_pDocument->HasScheduleView())
            m_pDocument->ActivateScheduleView();
        m_pDocument->UpdateAllViews();
        return true;
    }
    // The view may paint as soon as it exists, before the document is back here: the layout is
    // loaded first, so that its first picture is the schedule's.
    const bool loaded = LoadScreenLayout() > 0;
    CScheduleDocument* document = GetScheduleHost().CreateScheduleDocument(this, visible);
    if (!document) {
        if (CBlkDescr* layout = loaded ? GetLayout() : nullptr)
            layout->Release();
        return false;
    }
    m_pDocument = document;
    document->SetDocumentTitle(GetTypeTitle());
    document->AttachSchedule(this);
    if (visible) {
        if (m_pCollection)
            m_pCollection->OnChanged();
        if (document->HasScheduleView()) {
            document->RefreshScheduleView();
            const BlockRegistryDescriptor* descriptor = GetTypeDescriptor(m_nTypeIndex);
            const int focus = descriptor ? descriptor->focusField : 0;
            if (focus != 0 && focus != -1)
                document->FocusField(focus, true);
        }
        if (m_pCollection)
            m_pCollection->SelectBlock(m_nTypeIndex, m_nInstance, 0);
    }
    // The document may have closed in between (a hook that closes views).
    if (m_pDocument)
        m_pDocument->UpdateAllViews();
    return true;
}

void CBlkData::CloseView()
{
    if (!m_pDocument)
        return;
    CScheduleDocument* document = m_pDocument;
    m_pDocument = nullptr;
    document->CloseDocument();
}

CString CBlkData::GetTypeTitle()
{
    // No type carries a title of its own.
    return CString();
}

// ---- layout ------------------------------------------------------------------------------------

int CBlkData::CollectFieldIds(int fromId, int toId, int* ids, int capacity, int givenId)
{
    if (CBlkDescr* layout = GetLayout())
        return layout->CollectTableFields(ids, capacity, fromId, toId, givenId, this);
    if (ids && capacity > 0)
        ids[0] = 0;
    return -1;
}

CBlkDescr* CBlkData::GetLayout()
{
    return m_pOwnLayout ? m_pOwnLayout : GetSharedScreenLayout(m_nTypeIndex);
}

int CBlkData::LoadScreenLayout()
{
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return -1;
    return layout->Load(GetLayoutResourceIds(false), GetResourceSkipCodes(false, 0), GetLayoutScalePercent(false),
                        GetLayoutOffsets(false), nullptr, this, false);
}

int CBlkData::GetFieldState(int id)
{
    const CIDOTabEntry* entry = m_fieldMap.Lookup(id);
    return entry ? entry->flags : -1;
}

bool CBlkData::BeginPrint(int /*value*/, CPrintDialog* /*dialog*/)
{
    if (m_pPrintLayout) {
        ++m_nPrintNesting;
        return true;
    }
    auto* layout = new (std::nothrow) CBlkDescr(1);
    if (!layout) {
        PMessageBoxWarning(LoadResString(IDS_SCHEDULE_NO_MEMORY), "OK", 1, -1);
        return false;
    }
    layout->SetTypeIndex(m_nTypeIndex);
    // Measured on the printer the run prints on (its resolution and text metrics): the one the
    // job lays out on, which is the printer chosen in the print dialog; the default printer only
    // for a schedule printed outside a job.
    CDeviceContext* measure = nullptr;
    if (CLinePrint* line = GetLinePrint())
        if (CDC* dc = line->GetDC())
            measure = dc->GetSafeHdc();
    std::unique_ptr<CDC> printer;
    if (!measure) {
        HGLOBAL mode = nullptr, names = nullptr;
        CPrinterSystem& printers = GetPrinterSystem();
        if (printers.GetDefaultPrinter(&mode, &names))
            printer = printers.CreatePrinterDC(mode, names);
        if (printer)
            measure = printer->GetSafeHdc();
    }
    if (layout->Load(GetLayoutResourceIds(true), GetResourceSkipCodes(true, 0), GetLayoutScalePercent(true),
                     GetLayoutOffsets(true), measure, this, true) < 0) {
        delete layout;
        return false;
    }
    m_pPrintLayout = layout;
    m_nPrintNesting = 1;
    return true;
}

int CBlkData::Print(int value)
{
    if (!m_pPrintLayout)
        return 0;
    // Pages count from 1: a first page of 0 (every caller that prints the whole schedule)
    // starts at the first, never at a page that does not exist and prints empty.
    const int first = std::max(1, value % 100);
    const int mode = (value % 1000) / 100;
    const int pages = m_pPrintLayout->GetPageCount();
    for (int page = first; page <= pages; ++page)
        AddDocumentPage(this, page, mode);
    return 1;
}

void CBlkData::DrawBlockPage(CDC* dc, int page, int mode)
{
    if (!m_pPrintLayout || !dc)
        return;
    GetScheduleContext().printInset = 10;
    GetLayoutContext().printInset = 10;
    m_pPrintLayout->Draw(dc, this, page, mode);
    GetScheduleContext().printInset = 0;
    GetLayoutContext().printInset = 0;
}

bool CBlkData::EndPrint()
{
    if (m_nPrintNesting > 1) {
        --m_nPrintNesting;
        return true;
    }
    if (m_pPrintLayout) {
        m_pPrintLayout->Release();
        delete m_pPrintLayout;
        m_pPrintLayout = nullptr;
    }
    m_nPrintNesting = 0;
    return true;
}

const int* CBlkData::GetLayoutResourceIds(bool /*printer*/)
{
    const BlockRegistryDescriptor* descriptor = GetTypeDescriptor(m_nTypeIndex);
    return descriptor ? descriptor->layoutIds : nullptr;
}

// ---- field values --------------------------------------------------------------------------------

bool CBlkData::GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int* flags)
{
    const CIDOTabEntry* entry = m_fieldMap.Lookup(id);
    if (!entry)
        return false;
    kind = entry->kind;
    width = entry->limit;
    if (flags)
        *flags = entry->flags;

    const int code = entry->kind & FIELD_KIND_MASK;
    CString text;
    bool known = true;
    switch (code) {
    case KIND_TEXT:
        if (const auto* s = dynamic_cast<const CString*>(entry->value))
            text = *s;
        else
            known = false;
        break;
    case KIND_INT:
    case KIND_LONG:
        if (const auto* i = dynamic_cast<const CInt*>(entry->value))
            text = i->GetText();
        else if (const auto* l = dynamic_cast<const CLong*>(entry->value))
            text = l->GetText();
        else
            known = false;
        break;
    case KIND_DATE:
        if (const auto* d = dynamic_cast<const CPDate*>(entry->value))
            text = d->FormatDate(2, '-');
        else
            known = false;
        break;
    case KIND_YESNO:
        if (const auto* b = dynamic_cast<const CBlkBool*>(entry->value))
            text = b->IsSet() ? "J" : "N";
        else
            known = false;
        break;
    default:
        if (!IsAmountKind(code)) {
            known = false;
        } else if (const auto* n = dynamic_cast<const CNum*>(entry->value)) {
            text = n->FormatText(NUMFMT_GROUPED, NUMCHAR_SETTING, NUMCHAR_NONE);
            if (code > KIND_NUM2)
                text = TrimToTwoDecimals(text);
        } else {
            known = false;
        }
        break;
    }
    if (!known) {
        CopyToBuffer("???", buffer, size);
        return false;
    }
    CopyToBuffer(text, buffer, size);

    if (code == KIND_TEXT) {
        // A text field's limit is its typing limit; beyond the plausible range there is none.
        if (width < 1 || width > 999999998)
            width = -1;
    } else {
        const int widest = WidestFieldText(entry->kind);
        if (width <= 0 || width > widest)
            width = widest;
    }
    return true;
}

bool CBlkData::SetFieldText(int id, const char* text, int /*notify*/)
{
    const CIDOTabEntry* entry = m_fieldMap.Lookup(id);
    if (!entry)
        return false;
    if (!text)
        text = "";
    const int code = entry->kind & FIELD_KIND_MASK;
    switch (code) {
    case KIND_TEXT:
        if (auto* s = dynamic_cast<CBlkString*>(entry->value)) {
            s->SetText(text);
            return true;
        }
        if (auto* s = dynamic_cast<CString*>(entry->value)) {
            *s = text;
            return true;
        }
        return false;
    case KIND_INT:
    case KIND_LONG: {
        CInt parsed;
        if (!parsed.SetFromText(text))
            return false;
        if (auto* i = dynamic_cast<CInt*>(entry->value)) {
            if (parsed.GetState() == INT_STATE_VALUE)
                i->SetValue(parsed.GetValue());
            else
                i->SetState(parsed.GetState());
            return true;
        }
        if (auto* l = dynamic_cast<CLong*>(entry->value)) {
            if (parsed.GetState() == INT_STATE_VALUE)
                l->SetValue(parsed.GetValue());
            else
                l->SetState(parsed.GetState());
            return true;
        }
        return false;
    }
    case KIND_DATE: {
        auto* date = dynamic_cast<CPDate*>(entry->value);
        if (!date)
            return false;
        if (!*text) {
            date->SetFromText(text); // no date
            return true;
        }
        CPDate parsed;
        if (!parsed.SetFromText(text))
            return false;
        *date = parsed;
        return true;
    }
    case KIND_YESNO:
        if (auto* b = dynamic_cast<CBlkBool*>(entry->value)) {
            b->SetValue(CBlkBool::ValueFromText(text));
            return true;
        }
        return false;
    default: {
        auto* number = IsAmountKind(code) ? dynamic_cast<CNum*>(entry->value) : nullptr;
        if (!number)
            return false;
        std::unique_ptr<CNum> parsed = NewNumberOfKind(code);
        if (!parsed->ParseText(text, NUMCHAR_SETTING))
            return false;
        *number = *parsed;
        return true;
    }
    }
}

bool CBlkData::SetYesNoField(int id, bool flag)
{
    return SetFieldText(id, flag ? "J" : "N", 1);
}

void CBlkData::SelectRadioPair(int clickedId, int firstId, int secondId, int always)
{
    if (always == 0) {
        char buffer[8] = "";
        int kind = 0;
        int width = 0;
        GetFieldValue(clickedId, kind, width, buffer, sizeof buffer);
        if (std::strcmp(buffer, "N") == 0)
            return;
    }
    const bool first = clickedId == firstId;
    SetFieldText(firstId, first ? "J" : "N", 1);
    SetFieldText(secondId, first ? "N" : "J", 1);
}

void CBlkData::SelectRadioPairAndClear(int clickedId, int firstId, int secondId, int clearId1, int clearId2)
{
    SelectRadioPair(clickedId, firstId, secondId, 1);
    if (clickedId == firstId) {
        SetFieldText(clearId1, "", 1);
        SetFieldText(clearId2, "", 1);
    }
}

bool CBlkData::FindRowInRanges(int id, int& offset, int& base, const int* bases, int count, int span)
{
    for (int i = 0; bases && i < count; ++i) {
        const int64_t start = bases[i];
        if (start <= id && id < start + span) {
            offset = static_cast<int>(id - start);
            base = bases[i];
            return true;
        }
    }
    offset = 0;
    base = 0;
    return false;
}

void CBlkData::AppendHeaderNumber(CString& text)
{
    if (!m_headerNumber.HasValue() || m_headerNumber.GetValue() == -1)
        return;
    if (!text.IsEmpty())
        text += ", ";
    text += m_headerNumber.GetText();
}

int CBlkData::GetFieldHelpId(int /*id*/)
{
    if (!m_pDocument || m_nTypeIndex < 0 || m_nTypeIndex >= kScheduleTypeCount)
        return 0;
    int help = 0;
    if (__builtin_add_overflow(m_nTypeIndex * 65536, m_pDocument->GetFieldHelpNumber(), &help))
        return 0;
    return help;
}

int CBlkData::GetHelpId(CWnd* /*view*/, CWnd* window)
{
    return GetFieldHelpId(window ? window->GetDlgCtrlID() : 0);
}

void CBlkData::GetLinkedAmount(int /*key*/, CNum2& a)
{
    a.SetEmpty();
}

void CBlkData::GetLinkedAmounts(int /*key*/, CNum2& a, CNum2& b)
{
    a.SetEmpty();
    b.SetEmpty();
}

void CBlkData::GetLinkedAmounts(int /*key*/, CNum2& a, CNum2& b, CNum2& c)
{
    a.SetEmpty();
    b.SetEmpty();
    c.SetEmpty();
}

// ---- links -------------------------------------------------------------------------------------

CBlkData* CBlkData::GetLinkedBlock() const
{
    return m_pCollection ? m_pCollection->GetBlockInstance(m_nLinkType, m_nLinkInstance) : nullptr;
}

void CBlkData::NotifyLinkedBlock()
{
    CBlkData* target = GetLinkedBlock();
    if (!target)
        return;
    if (GetScheduleContext().changePropagation)
        target->SetModified();
    target->RefreshFromLinked(m_nTypeIndex, m_nInstance, 0);
}

CBlkData* CBlkData::FindLinkingBlock(int type, int n) const
{
    if (!m_pCollection || n < 0)
        return nullptr;
    const CUserBlkTab* tab = m_pCollection->GetTab(type);
    if (!tab)
        return nullptr;
    for (int i = 0; i < tab->GetCount(); ++i) {
        CBlkData* block = tab->GetBlock(i);
        if (block->m_nLinkType == m_nTypeIndex && block->m_nLinkInstance == m_nInstance && n-- == 0)
            return block;
    }
    return nullptr;
}

void CBlkData::SetLink(int type, int instance)
{
    CBlkData* target = m_pCollection ? m_pCollection->GetBlockInstance(type, instance) : nullptr;
    if (target && !target->AcceptLink(m_nTypeIndex, m_nInstance, m_nUniqueId))
        return;
    CBlkData* old = GetLinkedBlock();
    m_nLinkType = type;
    m_nLinkInstance = instance;
    // The stored parent follows the link, so that the link comes back after saving.
    m_nLinkedUniqueId = target ? target->m_nUniqueId : -1;
    if (old)
        old->Refresh(m_nTypeIndex, m_nInstance, 0);
    if (m_bModified)
        GetScheduleContext().changePropagation = true;
    NotifyLinkedBlock();
}

void CBlkData::EditLink()
{
    if (!m_pCollection)
        return;
    int targetType = -1;
    int targetInstance = -1;
    if (!m_pCollection->ChooseLinkTarget(m_nTypeIndex, targetType, targetInstance))
        return;
    if (m_pCollection->GetBlockInstance(m_nTypeIndex, m_nInstance) == this)
        SetLink(targetType, targetInstance);
}

// ---- the field map -------------------------------------------------------------------------------

CIDOTabEntry* CBlkData::AddFieldEntry(int id, int option, int kind, int limit, CPTypeInfo* value)
{
    // Editable, as a new entry is.
    return m_fieldMap.SetAt(id, CIDOTabEntry{kind, option, limit, FIELD_EDITABLE, value});
}

namespace {

void DetachValue(CIDOTabEntry& entry)
{
    if (auto* field = dynamic_cast<CBlkField*>(entry.value))
        field->Detach();
}

} // namespace

void CBlkData::RemoveFieldEntries(int id)
{
    if (id != -1) {
        if (std::optional<CIDOTabEntry> entry = m_fieldMap.Take(id))
            DetachValue(*entry);
        return;
    }
    for (int key : m_fieldMap.Keys())
        if (std::optional<CIDOTabEntry> entry = m_fieldMap.Take(key))
            DetachValue(*entry);
}

void CBlkData::ForgetFieldEntry(int id, const CPTypeInfo* value)
{
    const CIDOTabEntry* entry = m_fieldMap.Lookup(id);
    if (entry && entry->value == value)
        m_fieldMap.Take(id);
}

void CBlkData::SetFieldEnabled(int id, bool enabled)
{
    CIDOTabEntry* entry = m_fieldMap.Lookup(id);
    if (!entry)
        return;
    entry->flags = enabled ? FIELD_EDITABLE : FIELD_READONLY;
    if (m_pDocument)
        m_pDocument->UpdateFieldInViews(id);
}

void CBlkData::SetFieldsEnabled(const int* ids, bool enabled)
{
    for (; ids && *ids != -1; ++ids)
        SetFieldEnabled(*ids, enabled);
}

void CBlkData::ShowFieldControl(int id, int showCommand)
{
    if (!m_pDocument || !m_pDocument->HasScheduleView() || id == -1)
        return;
    m_pDocument->ShowFieldControl(id, showCommand);
    if (CBlkDescr* layout = GetLayout())
        if (LayoutCell* cell = layout->FindCellToChange(id))
            cell->cellType = showCommand != 0 ? CELLTYPE_BUTTON : CELLTYPE_NONE;
}

void CBlkData::FocusField(int direction, int fromId)
{
    if (!m_pDocument || !m_pDocument->HasScheduleView())
        return;
    if (fromId == -1)
        fromId = m_pDocument->GetCurrentFieldId();
    const int target = direction != -1 ? m_pDocument->MoveFocus(fromId, direction) : fromId;
    m_pDocument->FocusField(target, true);
}
