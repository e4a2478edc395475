#pragma once

// CDNum2 and CDNum6: amounts bound to a control and to a record field. The control shows the
// number in the value's display mode (grouped after construction) with the locale's
// separators and reads typed text with them.

#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/Num.h"

template <class N>
class CDNumBase : public N, public CPCtrlConnector, public CPDBFieldConnector
{
public:
    CDNumBase() = default;
    CDNumBase(const CDNumBase& other) : N(other), CPCtrlConnector(), CPDBFieldConnector(), m_displayMode(other.m_displayMode) {}
    ~CDNumBase() override = default;

    int GetTypeCode() const override { return N::GetTypeCode(); }
    void OnValueChanged() override
    {
        if (!m_updating)
            RefreshCtrl();
    }
    // The format mode of the control text; the control is not refreshed.
    virtual void SetDisplayMode(int mode) { m_displayMode = mode; }
    virtual CPDBFieldConnector* GetFieldConnector() { return this; }
    int GetDisplayMode() const { return m_displayMode; }

    CString GetText(int mode) const override;
    int GetInt(int) const override { return this->ToInt(); }
    void SetFromText(const CString& text) override
    {
        m_updating = true;
        this->ParseText(text, NUMCHAR_SETTING, NUMCHAR_SETTING);
        m_updating = false;
    }
    // The value n exactly, in the value state.
    void SetFromInt(int value) override
    {
        m_updating = true;
        CNum::operator=(CNum::CNumFromInt(value));
        m_updating = false;
    }
    bool IsValid() const override { return !this->IsError(); }
    CString GetInvalidValueMessage() const override;
    int GetMaxLength() const override { return CPDBFieldConnector::GetMaxLength(); }

    bool ReadField(const char* name) override { return ReadNumValue(name, *this); }
    bool WriteField(const char* name) override { return WriteNumValue(name, *this); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }

protected:
    bool m_updating = false;
    int m_displayMode = NUMFMT_GROUPED;
};

class CDNum2 : public CDNumBase<CNum2>
{
public:
    CDNum2() = default;
    CDNum2(const CDNum2& other) = default;
    CDNum2& operator=(const CNum& other)
    {
        CNum::operator=(other);
        return *this;
    }
    CDNum2& operator=(const CDNum2& other) { return *this = static_cast<const CNum&>(other); }
    CNum2* AsNum2() override { return this; }
};

class CDNum6 : public CDNumBase<CNum6>
{
public:
    CDNum6() = default;
    CDNum6(const CDNum6& other) = default;
    CDNum6& operator=(const CNum& other)
    {
        CNum::operator=(other);
        return *this;
    }
    CDNum6& operator=(const CDNum6& other) { return *this = static_cast<const CNum&>(other); }
    CNum6* AsNum6() override { return this; }
};

// Text 740 with the locale's decimal and thousands separators filled in.
CString NumberInputErrorText();

extern template class CDNumBase<CNum2>;
extern template class CDNumBase<CNum6>;
