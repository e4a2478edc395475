/*
 * Formats amounts for a control and builds the message for input that is not a number.
 */
#include "values/DNum.h"

#include "values/StrUtil.h"

template <class N>
CString CDNumBase<N>::GetText(int) const
{
    // Only the grouped modes pass a thousands separator; the others pass none.
    bool grouped = m_displayMode == NUMFMT_GROUPED || m_displayMode == NUMFMT_GROUPED_TRIMMED ||
                   m_displayMode == NUMFMT_GROUPED_MIN2;
    return this->FormatText(m_displayMode, NUMCHAR_SETTING, grouped ? NUMCHAR_SETTING : NUMCHAR_NONE);
}

template <class N>
CString CDNumBase<N>::GetInvalidValueMessage() const
{
    return NumberInputErrorText();
}

CString NumberInputErrorText()
{
    InitNumberSeparators();
    char decimal = GetDecimalSeparator();
    char thousands = GetThousandsSeparator();
    // A locale without thousands separator would end the text at its '%c'.
    if (thousands == 0)
        thousands = ' ';
    CString text;
    text.Format(LoadResString(740).GetString(), decimal, thousands);
    return text;
}

// The member templates are defined in this source and the header declares these instances extern,
// so another base type needs its own line here.
template class CDNumBase<CNum2>;
template class CDNumBase<CNum6>;
