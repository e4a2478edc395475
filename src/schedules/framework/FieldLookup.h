#pragma once

// The fields of a schedule that declares them from a table, found by id: the field when the
// schedule has one of the asked type under the id, else a spare of that type, so that code
// reading a field the schedule lacks reads an empty value and changes nothing that is stored.

#include "values/Num.h"
#include "values/TypeInfo.h"

#include <map>

using FieldsById = std::map<int, CPTypeInfo*>;

template <class T>
T& SpareField()
{
    static T spare;
    return spare;
}

template <class T>
T& FieldById(const FieldsById& fields, int id)
{
    auto it = fields.find(id);
    T* p = it == fields.end() ? nullptr : dynamic_cast<T*>(it->second);
    return p ? *p : SpareField<T>();
}

// A number field of any number class; an empty spare for an id without one.
inline CNum& NumberFieldById(const FieldsById& fields, int id)
{
    auto it = fields.find(id);
    CNum* p = it == fields.end() ? nullptr : dynamic_cast<CNum*>(it->second);
    if (p)
        return *p;
    CNum0& spare = SpareField<CNum0>();
    spare.SetState(NUM_EMPTY);
    return spare;
}
