#pragma once

// The English texts of the annual report from the translation file "ardoctexts.mal" of the
// template folder: one line per Swedish text, a tab, its English text. The template gets every
// English text from the file; a converted closing's data document gets them only where its
// English text is still empty, so that a text the user translated is never lost.

#include "platform/text/String.h"
#include "report/RepVisitor.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class CReportCtrl;

using TranslationTable = std::map<CString, CString>;

// The file read line by line in text mode (CR before LF dropped); closes itself.
class CArdokTransFile
{
public:
    CArdokTransFile() = default;
    ~CArdokTransFile() { Close(); }
    CArdokTransFile(const CArdokTransFile&) = delete;
    CArdokTransFile& operator=(const CArdokTransFile&) = delete;

    bool Open(const char* path);
    // Bytes already in memory.
    void OpenBytes(std::string bytes);
    void Close();
    bool IsOpen() const { return m_open; }
    // The next line, trailing blank space removed; false at the end.
    bool ReadLine(CString& line);
    // Reads on until a line is not empty; false at the end.
    bool ReadNonEmptyLine(CString& line);

private:
    std::string m_bytes;
    size_t m_pos = 0;
    bool m_open = false;
};

// Reads every pair of the file into the table; the later of two lines for a text wins.
void ReadTranslationTable(CArdokTransFile& file, TranslationTable& table);

class CRepVisitorTranslateAllAr : public CRepVisitorAllData
{
public:
    CRepVisitorTranslateAllAr(bool walkTemplate, const TranslationTable& table)
        : m_walkTemplate(walkTemplate), m_table(table)
    {
    }
    void VisitRub(CReportRub* heading) override;
    void VisitAlt(CReportAlt* alternative) override;
    void VisitTable(CRepTabell* table) override;
    void VisitText(CRepText* text) override;

    CString TranslateText(const char* text);
    bool TranslateByFirstLetterCase(const CString& text, CString& out) const;
    bool TranslatePlaceholder(const CString& text, CString& out) const;

    bool m_walkTemplate;
    CString m_filePath;
    const TranslationTable& m_table;
    std::vector<CString> m_untranslated;

private:
    // A table text: CR LF looked up as "@NyRad".
    CString TranslateTableText(const CString& text);
    // The English side set: always in the template, only when empty in a data document.
    bool Fills(const CString& english) const { return m_walkTemplate || english.IsEmpty(); }
};

// Reads the file of the template folder and translates the controller's template (toTemplate)
// or data document; a file that cannot be read is said and nothing changes.
void ApplyTranslationFile(CReportCtrl& ctrl, bool toTemplate);
// The same with the file's bytes (for a table from elsewhere); the untranslated texts in out.
void ApplyTranslationBytes(CReportDoc& doc, bool isTemplate, std::string bytes,
                           std::vector<CString>* untranslated = nullptr);
