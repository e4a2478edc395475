#pragma once

// The field types of the schedules. Each is a value type (amount, integer, long integer, date,
// text or yes/no) that also knows the schedule owning it and its field id. Init registers the
// field in the owner's field map; every change of the value redraws the field in the owner's
// open views. Field objects are members of their schedule: the map points at them and never
// owns them. Before Init, and after the schedule has removed its entries, a change redraws
// nothing.
//
// Copying a field copies its value only; the owner and id stay those of the target.

#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"
#include "values/TypeInfo.h"

#include <memory>

class CBlkData;

// Kinds 8 to 14 but 13: the amounts.
bool IsAmountKind(int kind);
// A number with the decimals of an amount kind (kind 5, whole numbers, as kind 8); null for
// any other kind.
std::unique_ptr<CNum> NewNumberOfKind(int kind);

// The owner and id part of every field type.
class CBlkField
{
public:
    CBlkField() = default;
    CBlkField(const CBlkField&) = delete;
    CBlkField& operator=(const CBlkField&) = delete;
    // A field destroyed before its schedule takes its entry out of the schedule's map.
    ~CBlkField();

    CBlkData* GetOwner() const { return m_pOwner; }
    int GetFieldId() const { return m_nFieldId; }
    // Owner null and id -1: later changes reach no view.
    void Detach()
    {
        m_pOwner = nullptr;
        m_nFieldId = -1;
    }

protected:
    // AddFieldEntry in the owner's map, then owner and id stored.
    void Register(CBlkData* owner, int id, int option, int kind, int limit, CPTypeInfo* value);
    // The owner's document redraws the field when there is one.
    void Redraw() const;

private:
    CBlkData* m_pOwner = nullptr;
    int m_nFieldId = -1;
    CPTypeInfo* m_pValue = nullptr;
};

// ---- amounts -------------------------------------------------------------------------------

template <class Num>
class CBlkNumField : public Num, public CBlkField
{
public:
    CBlkNumField() = default;
    CBlkNumField(const CBlkNumField&) = delete;
    CBlkNumField& operator=(const CBlkNumField& other)
    {
        Num::operator=(other);
        return *this;
    }
    using Num::operator=;

    // The spare argument is not used.
    void Init(CBlkData* owner, int id, int option, int /*spare*/, int limit)
    {
        Register(owner, id, option, Num::GetTypeCode(), limit, this);
    }
    void OnValueChanged() override { Redraw(); }

protected:
    void StartEmpty() { this->m_state = NUM_EMPTY; }
};

class CBlkNum0 : public CBlkNumField<CNum0>
{
public:
    using CBlkNumField::operator=;
};
class CBlkNum0E : public CBlkNum0
{
public:
    CBlkNum0E() { StartEmpty(); }
    using CBlkNum0::operator=;
};

class CBlkNum2 : public CBlkNumField<CNum2>
{
public:
    using CBlkNumField::operator=;
    // The owner's Calculate for this field (its entry's option as group, -1 without an entry),
    // then the change-propagation flag is lowered. For code that set the field itself.
    void Recalculate();
};
class CBlkNum2E : public CBlkNum2
{
public:
    CBlkNum2E() { StartEmpty(); }
    using CBlkNum2::operator=;
};

class CBlkNum3 : public CBlkNumField<CNum3>
{
public:
    using CBlkNumField::operator=;
    // Always registered without a calculation group.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
};
class CBlkNum3E : public CBlkNum3
{
public:
    CBlkNum3E() { StartEmpty(); }
    using CBlkNum3::operator=;
};

class CBlkNum4 : public CBlkNumField<CNum4>
{
public:
    using CBlkNumField::operator=;
};
class CBlkNum4E : public CBlkNum4
{
public:
    CBlkNum4E() { StartEmpty(); }
    using CBlkNum4::operator=;
};

class CBlkNum6 : public CBlkNumField<CNum6>
{
public:
    using CBlkNumField::operator=;
    // Registered without a calculation group and with the limit 999999999.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
};
class CBlkNum6E : public CBlkNum6
{
public:
    CBlkNum6E() { StartEmpty(); }
    using CBlkNum6::operator=;
};

// ---- integers ------------------------------------------------------------------------------

class CBlkInt : public CInt, public CBlkField
{
public:
    CBlkInt() = default;
    CBlkInt(const CBlkInt&) = delete;
    CBlkInt& operator=(const CBlkInt& other);

    // Registered with kind 2; the spare argument is not used.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
    // SetValue and SetState (and so SetEmpty and SetError) end here.
    void OnValueChanged() override { Redraw(); }

protected:
    void InitWithKind(CBlkData* owner, int id, int option, int kind, int limit);
};

class CBlkIntE : public CBlkInt
{
public:
    CBlkIntE() { CInt::SetState(INT_STATE_EMPTY); }
    using CBlkInt::operator=;
    // The fourth argument is the kind registered.
    void Init(CBlkData* owner, int id, int option, int kind, int limit) { InitWithKind(owner, id, option, kind, limit); }
};

class CBlkLong : public CLong, public CBlkField
{
public:
    CBlkLong() = default;
    CBlkLong(const CBlkLong&) = delete;
    CBlkLong& operator=(const CBlkLong& other);

    void Init(CBlkData* owner, int id, int option, int spare, int limit);
    void SetValue(int32_t value) override;
    void SetState(int state) override;
};

class CBlkLongE : public CBlkLong
{
public:
    CBlkLongE() { CLong::SetState(INT_STATE_EMPTY); }
    using CBlkLong::operator=;
    // Also sets the value to 0, the state unchanged.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
};

// Copies a long integer with its empty state: an empty source empties the target; any other
// source (an error too) sets the target to the source's value in the value state. The
// target's own setter redraws it.
void AssignLongValue(CLong& target, const CLong& source);

// ---- date ----------------------------------------------------------------------------------

class CBlkDate : public CPDate, public CBlkField
{
public:
    CBlkDate() = default;
    CBlkDate(const CBlkDate&) = delete;
    CBlkDate& operator=(const CBlkDate& other)
    {
        CPDate::operator=(other);
        return *this;
    }
    CBlkDate& operator=(const CPDate& other)
    {
        CPDate::operator=(other);
        return *this;
    }

    // Registered without a calculation group.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
    // Every setter of the date ends here, SetFromText too (also when the text was no date).
    void OnValueChanged() override { Redraw(); }
};

// ---- text ----------------------------------------------------------------------------------

class CBlkString : public CString, public CPTypeInfo, public CBlkField
{
public:
    CBlkString() = default;
    CBlkString(const CBlkString&) = delete;
    CBlkString& operator=(const CBlkString& other)
    {
        SetText(other);
        return *this;
    }
    CBlkString& operator=(const CString& text)
    {
        SetText(text);
        return *this;
    }
    CBlkString& operator=(const char* text)
    {
        SetText(text);
        return *this;
    }

    int GetTypeCode() const override { return TYPE_TEXT; }

    void Init(CBlkData* owner, int id, int option, int spare, int limit);
    void SetText(const char* text);
    void Empty();
    // Empties the text; a registered field is redrawn in its schedule's views.
    void Clear() { Empty(); }
};

// ---- yes/no --------------------------------------------------------------------------------

// A yes/no value: 0 no, any other value yes. Shown as "J" or "N"; typed text beginning with
// 'J' or 'j' is yes, anything else no.
class CBlkBool : public CPTypeInfo
{
public:
    static int ValueFromText(const char* text) { return text && (text[0] == 'J' || text[0] == 'j') ? 1 : 0; }
    int GetTypeCode() const override { return TYPE_BOOL; }
    int GetValue() const { return m_value; }
    bool IsSet() const { return m_value != 0; }
    virtual void SetValue(int value) { m_value = value; }

private:
    int32_t m_value = 0;
};

class CBlkBoolF : public CBlkBool, public CBlkField
{
public:
    CBlkBoolF() = default;
    CBlkBoolF(const CBlkBoolF&) = delete;
    CBlkBoolF& operator=(const CBlkBoolF& other)
    {
        SetValue(other.GetValue());
        return *this;
    }

    // Registered without a calculation group.
    void Init(CBlkData* owner, int id, int option, int spare, int limit);
    void SetValue(int value) override;
};
