#pragma once

// CDOrgNo: an organisation or personal number bound to a control and to a record field.

#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/OrgNo.h"

class CDOrgNo : public CPOrgNoEx, public CPCtrlConnector, public CPDBFieldConnector
{
public:
    CDOrgNo() = default;
    CDOrgNo(const CDOrgNo& other) : CPOrgNoEx(other), CPCtrlConnector(), CPDBFieldConnector(), m_formatMode(other.m_formatMode) {}
    // Takes the number and its state without the hook: a bound control keeps its text until
    // it is refreshed.
    CDOrgNo& operator=(const CPOrgNo& other);
    CDOrgNo& operator=(const CDOrgNo& other) { return *this = static_cast<const CPOrgNo&>(other); }
    ~CDOrgNo() override = default;

    int GetTypeCode() const override { return TYPE_ORGNO; }
    void OnValueChanged() override;
    // The mode of FormatText for the control text; the control is not refreshed.
    virtual void SetFormatMode(int mode) { m_formatMode = mode; }
    virtual CPDBFieldConnector* GetFieldConnector() { return this; }

    CString GetText(int mode) const override;
    int GetInt(int) const override { return -1; }
    void SetFromText(const CString& text) override;
    void SetFromInt(int) override {}
    bool IsValid() const override { return CPOrgNoEx::IsValid(); }
    CString GetInvalidValueMessage() const override;
    // The record's field width but at least 13; -1 without a record connector.
    int GetMaxLength() const override;
    CDOrgNo* AsOrgNo() override { return this; }

    bool ReadField(const char* name) override;
    bool WriteField(const char* name) override { return WriteTextValue(name, FormatText(4), true); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }

    int GetFormatMode() const { return m_formatMode; }

private:
    bool m_updating = false;
    int m_formatMode = 0;
};
