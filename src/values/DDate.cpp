/*
 * Passes dates between a control and the date value, with m_updating keeping a control's own entry
 * from being written back into it.
 */
#include "values/DDate.h"

#include "values/StrUtil.h"

void CDDate::OnValueChanged()
{
    if (!m_updating)
        RefreshCtrl();
}

void CDDate::AssignDate(const CPDate& source)
{
    if (source.HoldsValue())
    {
        m_year = static_cast<int16_t>(source.GetYear());
        m_month = static_cast<uint8_t>(source.GetMonth());
        m_day = static_cast<uint8_t>(source.GetDay());
    }
    m_valid = source.HoldsValue() ? 1 : 0;
    m_blank = source.IsBlank() ? 1 : 0;
    OnValueChanged();
}

CString CDDate::GetText(int) const
{
    return FormatDate(m_textStyle, '-');
}

void CDDate::SetFromText(const CString& text)
{
    // A blank default formats as empty text, which parses as blank again, so an empty entry then
    // leaves the date blank.
    CString entry = text.IsEmpty() ? m_defaultDate.FormatDate(m_textStyle, '-') : text;
    m_updating = true;
    SetFromString(entry, -1);
    m_updating = false;
}

CString CDDate::GetInvalidValueMessage() const
{
    return LoadResString(738);
}
