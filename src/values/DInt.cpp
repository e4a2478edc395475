/*
 * Passes integers between a control and the value; m_updating is set while an entry is taken over,
 * so the change hook does not write back into the control.
 */
#include "values/DInt.h"

#include "values/StrUtil.h"

CDInt& CDInt::operator=(const CInt& other)
{
    CInt::operator=(other);
    RefreshCtrl();
    return *this;
}

void CDInt::OnValueChanged()
{
    if (!m_updating)
        RefreshCtrl();
}

CString CDInt::GetText(int) const
{
    return CInt::GetText();
}

int CDInt::GetInt(int) const
{
    return GetValue();
}

void CDInt::SetFromText(const CString& text)
{
    m_updating = true;
    CInt::SetFromText(text.GetString());
    m_updating = false;
}

void CDInt::SetFromInt(int value)
{
    m_updating = true;
    SetValue(value);
    m_updating = false;
}

bool CDInt::IsValid() const
{
    // Only the error state is refused; every other state passes.
    return GetState() != INT_STATE_ERROR;
}

CString CDInt::GetInvalidValueMessage() const
{
    return LoadResString(739);
}
