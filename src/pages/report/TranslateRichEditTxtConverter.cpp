/*
 * Moves marked-up text in and out of a bound rich edit and presents that control as a translatable
 * item. The control itself holds the Swedish text, so it is converted anew on each read, while the
 * English text is a plain member. Without a control that has a window the control-related methods
 * do nothing or return an empty result.
 */
#include "pages/report/TranslateRichEditTxtConverter.h"

#include "print/MarkupRtf.h"
#include "platform/gui/Messages.h"
#include "ui/dialogs/ControlMessages.h"

CString CRichEditTxtConverter::GetMarkup() const
{
    return m_control && m_control->m_hWnd ? m_control->GetMarkupText() : CString();
}

void CRichEditTxtConverter::SetMarkup(const char* markup)
{
    if (!m_control || !m_control->m_hWnd)
        return;
    m_control->SetRtfText(WrapAsRtfDocument(markup ? markup : ""));
    // The format read earlier belonged to the old text, so the next toggle must read it again.
    m_readFormatFirst = 1;
}

void CRichEditTxtConverter::ToggleEffect(DWORD mask, DWORD effect)
{
    if (!m_control || !m_control->m_hWnd)
        return;
    if (m_readFormatFirst)
    {
        m_charFormat.format = m_control->GetSelectionCharFormat();
        m_readFormatFirst = 0;
    }
    m_control->ToggleCharEffect(mask, effect);
    // Read back after the toggle so that the field describes the selection as it now is.
    m_charFormat.format = m_control->GetSelectionCharFormat();
}

void CTranslateRichEditTxtConverter::GetTexts(CString& swedish, CString& english, int& kind)
{
    swedish = GetMarkup();
    english = m_english;
    kind = TRANSLATE_MARKUP;
}

bool CTranslateRichEditTxtConverter::SetSwedishText(const char* text)
{
    // Tested here as well because SetMarkup cannot report that it did nothing.
    if (!m_control || !m_control->m_hWnd)
        return false;
    SetMarkup(text);
    return true;
}

bool CTranslateRichEditTxtConverter::SetEnglishText(const char* text)
{
    m_english = text ? text : "";
    return true;
}

void CTranslateRichEditTxtConverter::NotifyOwner(CWnd* owner)
{
    if (!owner || !owner->m_hWnd || !m_control || !m_control->m_hWnd)
        return;
    const WORD id = static_cast<WORD>(m_control->GetDlgCtrlID());
    const LPARAM window = reinterpret_cast<LPARAM>(m_control->m_hWnd);
    owner->SendMessage(CPM_CHANGED, MAKEWPARAM(id, EN_CHANGE), window);
    owner->SendMessage(CPM_EDITDONE, MAKEWPARAM(id, EN_KILLFOCUS), window);
}
