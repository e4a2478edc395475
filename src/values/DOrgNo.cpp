/*
 * Passes organisation numbers between a control, a record's text field and the value, with
 * m_updating holding back the refresh during a control's own entry.
 */
#include "values/DOrgNo.h"

#include "values/StrUtil.h"

CDOrgNo& CDOrgNo::operator=(const CPOrgNo& other)
{
    // Through a temporary Ex number, as its copy keeps free text.
    CPOrgNoEx copy;
    static_cast<CPOrgNo&>(copy) = other;
    m_digits = copy.GetDigits();
    m_state = copy.GetState();
    return *this;
}

void CDOrgNo::OnValueChanged()
{
    if (!m_updating)
        RefreshCtrl();
}

CString CDOrgNo::GetText(int) const
{
    return FormatText(m_formatMode);
}

void CDOrgNo::SetFromText(const CString& text)
{
    m_updating = true;
    ParseText(text, true);
    m_updating = false;
}

CString CDOrgNo::GetInvalidValueMessage() const
{
    return LoadResString(741);
}

int CDOrgNo::GetMaxLength() const
{
    if (!m_pRecord)
        return -1;
    int width = CPDBFieldConnector::GetMaxLength();
    // A record width of 10, or -1 for unknown, gives 13; a width of 20 stays 20.
    return width < 13 ? 13 : width;
}

bool CDOrgNo::ReadField(const char* name)
{
    CString text;
    if (!ReadTextValue(name, text))
        return false;
    // Text that was read but does not parse also counts as a failed read.
    return ParseText(text, true);
}
