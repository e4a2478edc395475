#pragma once

// CDInt: an integer bound to a control (edit, check button or radio group) and to a record
// field. A change in code shows in the control at once; a change from the control does not
// write back into it.

#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/Int.h"

class CDInt : public CInt, public CPCtrlConnector, public CPDBFieldConnector
{
public:
    CDInt() = default;
    CDInt(const CDInt& other) : CInt(other), CPCtrlConnector(), CPDBFieldConnector() {}
    // Copies value and state; a bound control shows the new value.
    CDInt& operator=(const CInt& other);
    CDInt& operator=(const CDInt& other) { return *this = static_cast<const CInt&>(other); }
    ~CDInt() override = default;

    using CInt::GetText;
    using CInt::SetFromText;

    int GetTypeCode() const override { return CInt::GetTypeCode(); }
    void OnValueChanged() override;
    virtual CPDBFieldConnector* GetFieldConnector() { return this; }

    CString GetText(int mode) const override;
    int GetInt(int defaultValue) const override;
    void SetFromText(const CString& text) override;
    void SetFromInt(int value) override;
    bool IsValid() const override;
    CString GetInvalidValueMessage() const override;
    int GetMaxLength() const override { return CPDBFieldConnector::GetMaxLength(); }
    CDInt* AsInt() override { return this; }

    bool ReadField(const char* name) override { return ReadIntValue(name, *this); }
    bool WriteField(const char* name) override { return WriteIntValue(name, *this); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }

private:
    bool m_updating = false;
};
