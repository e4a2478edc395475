#pragma once

// CDDate: a date bound to a control and to a record field. The control shows the date in the
// value's text style with '-' between the parts; an empty entry takes the default date.

#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/Date.h"

class CDDate : public CPDateEx, public CPCtrlConnector, public CPDBFieldConnector
{
public:
    CDDate() = default;
    CDDate(const CDDate& other)
        : CPDateEx(other), CPCtrlConnector(), CPDBFieldConnector(), m_textStyle(other.m_textStyle),
          m_defaultDate(other.m_defaultDate)
    {
    }
    // The date assignment of the value, which runs the hook and so refreshes the control.
    CDDate& operator=(const CPDateEx& other)
    {
        CPDateEx::operator=(other);
        return *this;
    }
    CDDate& operator=(const CPDate& other)
    {
        CPDateEx::operator=(other);
        return *this;
    }
    CDDate& operator=(const CDDate& other) { return *this = static_cast<const CPDateEx&>(other); }
    ~CDDate() override = default;

    using CPDate::SetFromText;

    int GetTypeCode() const override { return CPDateEx::GetTypeCode(); }
    void OnValueChanged() override;
    // Takes the day when the source holds one, and its valid and blank flags; then the hook.
    virtual void AssignDate(const CPDate& source);
    // The style of CPDate::FormatDate for the control text; the control is not refreshed.
    virtual void SetTextStyle(int style) { m_textStyle = style; }
    virtual CPDateEx& GetDate() { return *this; }
    virtual CPDBFieldConnector* GetFieldConnector() { return this; }

    CString GetText(int mode) const override;
    int GetInt(int) const override { return -1; }
    void SetFromText(const CString& text) override;
    void SetFromInt(int) override {}
    // A day or blank.
    bool IsValid() const override { return CPDateEx::IsValid(); }
    CString GetInvalidValueMessage() const override;
    int GetMaxLength() const override { return CPDBFieldConnector::GetMaxLength(); }

    bool ReadField(const char* name) override { return ReadDateValue(name, *this); }
    bool WriteField(const char* name) override { return WriteDateValue(name, *this); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }

    int GetTextStyle() const { return m_textStyle; }
    // The date an empty entry stands for (blank after construction).
    CPDateEx& DefaultDate() { return m_defaultDate; }

private:
    bool m_updating = false;
    int m_textStyle = 2;
    CPDateEx m_defaultDate;
};
