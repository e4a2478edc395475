#pragma once

// The annual report's texts that lack their translation, when the closing keeps the report in
// English too: heading texts, table column headings, the cells of the text types and text items.
// Every untranslated text becomes one member of one finding (group 34) that leads to its heading.

#include "report/RepVisitor.h"

class CCheckList;

// Whether a Swedish and an English text translate each other: both empty or both set; a
// Swedish text alone passes when it is a number. Otherwise false with the text that lacks its
// other form and whether that is the Swedish one.
bool IsTranslated(const CString& swedish, const CString& english, CString& untranslated, bool& swedishOnly);

namespace TranslationCheck {
// Whether a text counts as a number for the check: the number parser (thousands separators
// recognised) reads it with the locale's decimal separator or with "-" standing for it; false
// for an empty text.
bool IsNumberText(const CString& text);
} // namespace TranslationCheck

class CRepVisitorCheckTranslation : public CRepVisitorAllData
{
public:
    explicit CRepVisitorCheckTranslation(CCheckList* list) : m_list(list) {}

    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;
    void VisitText(CRepText* text) override;

private:
    void Check(const CString& swedish, const CString& english, bool stripCodes = false);
    void AddTranslationFinding(const CString& untranslated, bool swedishOnly);

    CCheckList* m_list;
    CReportRub* m_current = nullptr;
};

// Runs the check over the annual report's data document, when the closing keeps the English
// translation and there is a document.
void RunDocumentTranslationCheck(CCheckList* list);
