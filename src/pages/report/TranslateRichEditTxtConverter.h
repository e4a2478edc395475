#pragma once

// The conversion between a rich-edit control's RTF and the report's "@"-marked text, and, for a
// text held in an editor's rich-edit control, the translatable item of that text: the control
// holds the Swedish text, the converter keeps the English one.

#include "report/TranslateItem.h"
#include "ui/controls/PRichEditCtrl.h"

// Binds one rich-edit control to the markup of the report.
class CRichEditTxtConverter
{
public:
    explicit CRichEditTxtConverter(CPRichEditCtrl* control = nullptr) : m_control(control) {}
    virtual ~CRichEditTxtConverter() = default;

    void SetControl(CPRichEditCtrl* control) { m_control = control; }
    CPRichEditCtrl* GetControl() const { return m_control; }
    // The control's text as markup ("" without a control).
    CString GetMarkup() const;
    // Puts the markup into the control as an RTF document.
    void SetMarkup(const char* markup);
    // Toggles the effect on the control's selection; the first toggle after a change of the
    // text reads the selection's format.
    void ToggleEffect(DWORD mask, DWORD effect);

protected:
    CPRichEditCtrl* m_control = nullptr;
    // The format last read from the selection (the size field of the extended record).
    struct
    {
        unsigned size = 84;
        CCharFormat format;
    } m_charFormat;
    int m_readFormatFirst = 1;
};

// Decides whether the texts of a converter may be changed.
class CTranslateEditOwner
{
public:
    virtual ~CTranslateEditOwner() = default;
    virtual bool CanEditTexts() = 0;
};

class CTranslateRichEditTxtConverter : public CRichEditTxtConverter, public CTranslateInterface
{
public:
    explicit CTranslateRichEditTxtConverter(CPRichEditCtrl* control = nullptr, CTranslateEditOwner* owner = nullptr)
        : CRichEditTxtConverter(control), m_owner(owner)
    {
    }

    // The control's text as markup, the stored English text, kind 2.
    void GetTexts(CString& swedish, CString& english, int& kind) override;
    bool SetSwedishText(const char* text) override;
    bool SetEnglishText(const char* text) override;
    // The rich edit's changed and done notices to the window, as typing sends them.
    void NotifyOwner(CWnd* owner) override;
    bool IsSwedishReadOnly() override { return false; }
    bool IsAnnualReportText() override { return true; }
    // The owner's answer; true without owner.
    bool CanEdit() override { return !m_owner || m_owner->CanEditTexts(); }

    const CString& GetEnglish() const { return m_english; }

private:
    CString m_english;
    CTranslateEditOwner* m_owner = nullptr;
};
