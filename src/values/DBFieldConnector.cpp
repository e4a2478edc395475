/*
 * Links bound values to named fields of a record and keeps both sides of the link in step. A field
 * points to its record connector, and the connector lists field pointers with their names without
 * owning them. Whichever side is destroyed first removes itself from the other. ReadAllFields and
 * WriteAllFields go through each field's own ReadField or WriteField, which can return through the
 * typed helpers to the connector's typed operations.
 */
#include "values/DBFieldConnector.h"

#include "values/Int.h"
#include "values/StrUtil.h"

CPDBFieldConnector::~CPDBFieldConnector()
{
    if (m_pRecord)
        m_pRecord->RemoveField(this);
    m_pRecord = nullptr;
}

int CPDBFieldConnector::GetMaxLength() const
{
    return m_pRecord ? m_pRecord->GetFieldWidth(this) : -1;
}

// Sets only the field's side of the link; AddField makes the entry in the connector's list.
void CPDBFieldConnector::AttachRecord(CPDBConnector* record, bool readOnly)
{
    DetachRecord();
    m_pRecord = record;
    m_readOnly = readOnly;
}

void CPDBFieldConnector::DetachRecord()
{
    if (m_pRecord)
        m_pRecord->RemoveField(this);
    m_pRecord = nullptr;
}

int CPDBFieldConnector::GetInt(int) const
{
    return -1;
}

bool CPDBFieldConnector::WriteUnlessReadOnly(const char* name)
{
    // A read-only field stops here, so the record is not touched and the caller sees success.
    return m_readOnly || WriteField(name);
}

bool CPDBFieldConnector::ReadIntValue(const char* name, CInt& value)
{
    return m_pRecord && m_pRecord->ReadIntField(name, value);
}

bool CPDBFieldConnector::WriteIntValue(const char* name, const CInt& value)
{
    return m_pRecord && m_pRecord->WriteIntField(name, value);
}

bool CPDBFieldConnector::ReadNumValue(const char* name, CNum& value)
{
    return m_pRecord && m_pRecord->ReadNumField(name, value);
}

bool CPDBFieldConnector::WriteNumValue(const char* name, const CNum& value)
{
    return m_pRecord && m_pRecord->WriteNumField(name, value);
}

bool CPDBFieldConnector::ReadDateValue(const char* name, CPDate& value)
{
    return m_pRecord && m_pRecord->ReadDateField(name, value);
}

bool CPDBFieldConnector::WriteDateValue(const char* name, const CPDate& value)
{
    return m_pRecord && m_pRecord->WriteDateField(name, value);
}

bool CPDBFieldConnector::ReadTextValue(const char* name, CString& value)
{
    return m_pRecord && m_pRecord->ReadTextField(name, value);
}

bool CPDBFieldConnector::WriteTextValue(const char* name, const CString& value, bool asText)
{
    return m_pRecord && m_pRecord->WriteTextField(name, value, asText);
}

// ---- CPDBConnector ----------------------------------------------------------------------------

CPDBConnector::~CPDBConnector()
{
    // DetachRecord normally erases the front entry through RemoveField. If the list has not
    // shrunk, for example because the field points to another record, the entry is erased by hand
    // so that the loop ends.
    while (!m_fields.empty())
    {
        CPDBFieldConnector* field = m_fields.front().first;
        size_t before = m_fields.size();
        if (field->GetRecordConnector() == this)
            field->DetachRecord();
        if (m_fields.size() == before)
            m_fields.erase(m_fields.begin());
    }
}

template <class F>
void CPDBConnector::ForEachField(F f)
{
    // A copy: a field's operation may remove fields, and a removed one (perhaps deleted) is
    // not called any more.
    auto fields = m_fields;
    // The lookup compares the pointer without following it, so it works for a deleted field too. A
    // field registered again under another name is also skipped.
    for (auto& [field, name] : fields)
        if (GetFieldName(field) == name)
            f(field, name);
}

bool CPDBConnector::ReadAllFields()
{
    bool all = true;
    ForEachField([&](CPDBFieldConnector* field, const CString& name) {
        if (!field->ReadField(name))
            all = false;
    });
    return all;
}

bool CPDBConnector::WriteAllFields()
{
    bool all = true;
    ForEachField([&](CPDBFieldConnector* field, const CString& name) {
        if (!field->IsReadOnly() && !field->WriteField(name))
            all = false;
    });
    return all;
}

bool CPDBConnector::GetFieldValue(const char* name, CInt& target)
{
    for (auto& [field, fieldName] : m_fields)
        if (CompareNoCaseSv(fieldName, name) == 0)
        {
            // The first match in registration order wins. A field without an integer view gives -1
            // here, and the answer is still true.
            target.SetValue(field->GetInt(0));
            return true;
        }
    target.SetEmpty();
    return false;
}

bool CPDBConnector::AddField(CPDBFieldConnector* field, const CString& name, bool readOnly)
{
    if (!field || name.IsEmpty())
        return false;
    // Attaching comes first: it takes the field out of its earlier record, and ReadField below
    // needs the record pointer. RemoveField then drops any entry still left here, so that a field
    // is listed once.
    field->AttachRecord(this, readOnly);
    RemoveField(field);
    m_fields.emplace_back(field, name);
    // After a failed read the field stays attached and registered.
    if (!field->ReadField(name))
        return OnFieldNotRead(name);
    return true;
}

bool CPDBConnector::RemoveField(CPDBFieldConnector* field)
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        if (it->first == field)
        {
            m_fields.erase(it);
            return true;
        }
    return false;
}

// The result of the read is ignored, so the event goes out even when some fields could not be
// read.
#define ARDENO_BROADCAST(n) \
    void CPDBConnector::BroadcastRecordEvent##n() \
    { \
        ReadAllFields(); \
        ForEachField([](CPDBFieldConnector* field, const CString&) { field->OnRecordEvent##n(); }); \
    }
ARDENO_BROADCAST(1)
ARDENO_BROADCAST(2)
ARDENO_BROADCAST(3)
ARDENO_BROADCAST(4)
ARDENO_BROADCAST(5)
#undef ARDENO_BROADCAST

int CPDBConnector::GetFieldWidth(const char*) const
{
    return -1;
}

CString CPDBConnector::GetFieldName(const CPDBFieldConnector* field) const
{
    for (auto& [f, name] : m_fields)
        if (f == field)
            return name;
    return CString();
}

int CPDBConnector::GetFieldWidth(const CPDBFieldConnector* field) const
{
    for (auto& [f, name] : m_fields)
        if (f == field)
            return GetFieldWidth(name.GetString());
    return -1;
}
