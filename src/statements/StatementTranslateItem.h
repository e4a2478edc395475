#pragma once

// A plain two-language text of the closing, as the translation dialog edits it: the names of
// the income statement by function and the texts of the abridged income statement's gross row.

#include "report/TranslateItem.h"

class CTranslateItem : public CTranslateInterface
{
public:
    explicit CTranslateItem(const char* swedish, const char* english = "")
        : m_swedish(swedish ? swedish : ""), m_english(english ? english : "")
    {
    }

    void GetTexts(CString& swedish, CString& english, int& kind) override
    {
        swedish = m_swedish;
        english = m_english;
        kind = TRANSLATE_PLAIN;
    }
    bool SetSwedishText(const char* text) override
    {
        m_swedish = text ? text : "";
        return true;
    }
    bool SetEnglishText(const char* text) override
    {
        m_english = text ? text : "";
        return true;
    }
    void NotifyOwner(CWnd*) override {}
    bool IsSwedishReadOnly() override { return false; }
    // The text belongs to the closing: an edit asks about the closing's lock.
    bool IsAnnualReportText() override { return false; }
    bool CanEdit() override { return true; }
    bool IsTranslatable() override { return true; }

    const CString& Swedish() const { return m_swedish; }
    const CString& English() const { return m_english; }

private:
    CString m_swedish;
    CString m_english;
};
