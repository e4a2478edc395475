/*
 * Ties the schedules' field values to their owner and to the screen. Each Init goes through
 * CBlkField::Register, which enters the value in the owner's field map and then stores the owner
 * and id that Redraw needs. A setter changes the value in its base class first and then calls
 * Redraw, which asks the owner's document to update the views. Destroying a field takes its entry
 * out of the map.
 */
#include "schedules/framework/BlkFields.h"

#include "schedules/framework/BlkData.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"

bool IsAmountKind(int kind)
{
    // Kind 13 lies inside the range but has no number class, so it is excluded by hand;
    // NewNumberOfKind answers null for it.
    return kind >= KIND_NUM0 && kind <= KIND_NUM6 && kind != 13;
}

std::unique_ptr<CNum> NewNumberOfKind(int kind)
{
    switch (kind) {
    case KIND_LONG_AS_NUM0:
    case KIND_NUM0: return std::make_unique<CNum0>();
    case KIND_NUM1: return std::make_unique<CNum1>();
    case KIND_NUM2: return std::make_unique<CNum2>();
    case KIND_NUM3: return std::make_unique<CNum3>();
    case KIND_NUM4: return std::make_unique<CNum4>();
    case KIND_NUM6: return std::make_unique<CNum6>();
    default: return nullptr;
    }
}

CBlkField::~CBlkField()
{
    // CBlkField is the last base of each field class and so is destroyed first: the value m_pValue
    // points at still exists here. A schedule that goes before its fields must have called Detach
    // on them, or m_pOwner would dangle.
    if (m_pOwner)
        m_pOwner->ForgetFieldEntry(m_nFieldId, m_pValue);
}

void CBlkField::Register(CBlkData* owner, int id, int option, int kind, int limit, CPTypeInfo* value)
{
    if (!owner)
        return;
    owner->AddFieldEntry(id, option, kind, limit, value);
    m_pOwner = owner;
    m_nFieldId = id;
    m_pValue = value;
}

void CBlkField::Redraw() const
{
    if (m_nFieldId == -1 || !m_pOwner)
        return;
    if (CScheduleDocument* document = m_pOwner->GetDocument())
        document->UpdateFieldInViews(m_nFieldId);
}

void CBlkNum2::Recalculate()
{
    if (CBlkData* owner = GetOwner()) {
        const CIDOTabEntry* entry = owner->FindFieldEntry(GetFieldId());
        owner->Calculate(entry ? entry->option : -1, GetFieldId());
    }
    GetScheduleContext().changePropagation = false;
}

void CBlkNum3::Init(CBlkData* owner, int id, int /*option*/, int spare, int limit)
{
    // Init is not virtual, so the option is dropped only when the call is made on the field's own
    // type, as the template DeclarePageField does.
    CBlkNumField::Init(owner, id, 0, spare, limit);
}

void CBlkNum6::Init(CBlkData* owner, int id, int /*option*/, int spare, int /*limit*/)
{
    CBlkNumField::Init(owner, id, 0, spare, 999999999);
}

CBlkInt& CBlkInt::operator=(const CBlkInt& other)
{
    if (other.GetState() == INT_STATE_VALUE)
        SetValue(other.GetValue());
    else
        SetState(other.GetState());
    return *this;
}

void CBlkInt::Init(CBlkData* owner, int id, int option, int /*spare*/, int limit)
{
    InitWithKind(owner, id, option, KIND_INT, limit);
}

void CBlkInt::InitWithKind(CBlkData* owner, int id, int option, int kind, int limit)
{
    Register(owner, id, option, kind, limit, this);
}

CBlkLong& CBlkLong::operator=(const CBlkLong& other)
{
    // A source without a value hands over its state, so an error stays an error; AssignLongValue
    // would turn it into a value.
    if (other.GetState() == INT_STATE_VALUE)
        SetValue(other.GetValue());
    else
        SetState(other.GetState());
    return *this;
}

void CBlkLong::Init(CBlkData* owner, int id, int option, int /*spare*/, int limit)
{
    Register(owner, id, option, KIND_LONG, limit, this);
}

void CBlkLong::SetValue(int32_t value)
{
    CLong::SetValue(value);
    Redraw();
}

void CBlkLong::SetState(int state)
{
    CLong::SetState(state);
    Redraw();
}

void CBlkLongE::Init(CBlkData* owner, int id, int option, int spare, int limit)
{
    CBlkLong::Init(owner, id, option, spare, limit);
    // A state other than a value already holds 0.
    if (GetState() == INT_STATE_VALUE)
        SetValue(0);
    else
        SetState(GetState());
}

void AssignLongValue(CLong& target, const CLong& source)
{
    if (source.GetState() == INT_STATE_EMPTY)
        target.SetEmpty();
    else
        target.SetValue(source.GetValue());
}

void CBlkDate::Init(CBlkData* owner, int id, int /*option*/, int /*spare*/, int limit)
{
    Register(owner, id, 0, KIND_DATE, limit, this);
}

void CBlkString::Init(CBlkData* owner, int id, int option, int /*spare*/, int limit)
{
    Register(owner, id, option, KIND_TEXT, limit, this);
}

void CBlkString::SetText(const char* text)
{
    // The qualified call is needed: this class's own operator= calls SetText, so a plain
    // assignment would recurse without end.
    CString::operator=(text);
    Redraw();
}

void CBlkString::Empty()
{
    CString::Empty();
    Redraw();
}

void CBlkBoolF::Init(CBlkData* owner, int id, int /*option*/, int /*spare*/, int limit)
{
    Register(owner, id, 0, KIND_YESNO, limit, this);
}

void CBlkBoolF::SetValue(int value)
{
    CBlkBool::SetValue(value);
    Redraw();
}
