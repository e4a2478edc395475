#pragma once

// The record side of a bound value: a field connector reads and writes the value as a named
// field of a record, through a record connector (CPDBConnector) that keeps the fields of one
// record by name. The program defines no concrete record connector, so its bound values stay
// unattached and answer their record operations with false and -1; the interface is kept for
// the bound types and for tests.

#include "platform/text/String.h"

#include <utility>
#include <vector>

class CPCtrlConnector;
class CPDBConnector;
class CInt;
class CNum;
class CPDate;

class CPDBFieldConnector
{
public:
    CPDBFieldConnector() = default;
    // A copied value is not a field of the original's record.
    CPDBFieldConnector(const CPDBFieldConnector&) {}
    CPDBFieldConnector& operator=(const CPDBFieldConnector&) { return *this; }
    // Removes itself from its record connector.
    virtual ~CPDBFieldConnector();

    // False without a record connector.
    virtual bool ReadField(const char* name) = 0;
    virtual bool WriteField(const char* name) = 0;
    // The record's width of this field; -1 without a record connector or when it has none.
    virtual int GetMaxLength() const;
    virtual CPCtrlConnector* GetCtrlConnector() { return nullptr; }
    // Leaves any earlier record, then belongs to this one.
    virtual void AttachRecord(CPDBConnector* record, bool readOnly);
    virtual void DetachRecord();
    virtual void OnRecordEvent1() {}
    virtual void OnRecordEvent2() {}
    virtual void OnRecordEvent3() {}
    virtual void OnRecordEvent4() {}
    virtual void OnRecordEvent5() {}
    virtual bool QueryField(const char*, int, int) { return false; }
    virtual int GetInt(int defaultValue) const;

    // True for a read-only field, otherwise WriteField.
    bool WriteUnlessReadOnly(const char* name);
    // The record connector's typed operations with this field's record; false without one.
    bool ReadIntValue(const char* name, CInt& value);
    bool WriteIntValue(const char* name, const CInt& value);
    bool ReadNumValue(const char* name, CNum& value);
    bool WriteNumValue(const char* name, const CNum& value);
    bool ReadDateValue(const char* name, CPDate& value);
    bool WriteDateValue(const char* name, const CPDate& value);
    bool ReadTextValue(const char* name, CString& value);
    bool WriteTextValue(const char* name, const CString& value, bool asText);

    bool IsReadOnly() const { return m_readOnly; }
    CPDBConnector* GetRecordConnector() const { return m_pRecord; }

protected:
    bool m_readOnly = false;
    CPDBConnector* m_pRecord = nullptr;
};

class CPDBConnector
{
public:
    CPDBConnector() = default;
    CPDBConnector(const CPDBConnector&) = delete;
    CPDBConnector& operator=(const CPDBConnector&) = delete;
    // Detaches every field.
    virtual ~CPDBConnector();

    // Reads every field, also after a failure; true when all succeeded.
    virtual bool ReadAllFields();
    // Writes every field that is not read-only (those count as success).
    virtual bool WriteAllFields();
    // The integer view of the field registered under the name (Swedish comparison without
    // regard to case) into target; no such field empties target and answers false.
    virtual bool GetFieldValue(const char* name, CInt& target);
    // Attaches the field, registers its name and reads it; a failed read answers
    // OnFieldNotRead. False without a field or with an empty name.
    virtual bool AddField(CPDBFieldConnector* field, const CString& name, bool readOnly);
    virtual bool RemoveField(CPDBFieldConnector* field);
    // Each reads all fields, then tells every field (OnRecordEvent1 ... 5).
    virtual void BroadcastRecordEvent1();
    virtual void BroadcastRecordEvent2();
    virtual void BroadcastRecordEvent3();
    virtual void BroadcastRecordEvent4();
    virtual void BroadcastRecordEvent5();
    virtual bool OnFieldNotRead(const CString& name) = 0;
    virtual int GetFieldWidth(const char* name) const;

    // The typed field operations of a concrete record.
    virtual bool ReadIntField(const char* name, CInt& value) = 0;
    virtual bool ReadNumField(const char* name, CNum& value) = 0;
    virtual bool ReadDateField(const char* name, CPDate& value) = 0;
    virtual bool ReadTextField(const char* name, CString& value) = 0;
    virtual bool WriteIntField(const char* name, const CInt& value) = 0;
    virtual bool WriteNumField(const char* name, const CNum& value) = 0;
    virtual bool WriteDateField(const char* name, const CPDate& value) = 0;
    virtual bool WriteTextField(const char* name, const CString& value, bool asText) = 0;

    // The name a field is registered under; empty when it is not.
    CString GetFieldName(const CPDBFieldConnector* field) const;
    int GetFieldWidth(const CPDBFieldConnector* field) const;
    const std::vector<std::pair<CPDBFieldConnector*, CString>>& GetFields() const { return m_fields; }

private:
    template <class F>
    void ForEachField(F f);
    std::vector<std::pair<CPDBFieldConnector*, CString>> m_fields;
};
