#pragma once

// Takes the done-mark back from the annual-report documents that show a changed field: every
// done heading whose chosen alternative refers to one of the given field names ("#name#" in
// its first table or in one of its texts) becomes "changed", so the user looks at it again.
// A table's column headings count as well: the year columns show their years through fields.
//
// A heading that becomes changed is not looked into further for that name: its sub-headings
// keep their marks for it. With several names the walk gives exactly what one walk per name,
// in the order of the list, would give: a heading is changed by the first listed name it uses,
// and its sub-headings are then checked against the other names.

#include "platform/text/String.h"
#include "report/RepVisitor.h"

#include <vector>

class CRepTabell;
class CRepText;

// The keys between "#" pairs of a text, as the placeholder expansion reads them: "##" is one
// "#", everything from "//" on is a comment. Calls found(key, length) for each, in order; the
// key is not zero-terminated.
template <class F>
void ForEachPlaceholderKey(const CString& text, F&& found)
{
    int end = text.Find("//");
    if (end < 0)
        end = text.GetLength();
    int pos = 0;
    while (pos < end) {
        int open = text.Find('#', pos);
        if (open < 0 || open >= end)
            return;
        int close = text.Find('#', open + 1);
        if (close < 0 || close >= end)
            return;
        if (close > open + 1)
            found(text.GetString() + open + 1, close - open - 1);
        pos = close + 1;
    }
}

// The first of the names (by its place in the list) that the text, the table's cells or its
// column headings refer to, among those whose entry in active is set (a name without an entry
// is not looked for); -1 for none. Both languages count.
int FirstFieldUsedInText(const CString& text, const std::vector<CString>& names, const std::vector<char>& active);
int FirstFieldUsedInTable(const CRepTabell& table, const std::vector<CString>& names, const std::vector<char>& active);
bool TextUsesFields(const CRepText& text, const std::vector<CString>& names);
bool TableUsesFields(const CRepTabell& table, const std::vector<CString>& names);

class CRepVisitorCheckField : public CRepVisitorAllData
{
public:
    explicit CRepVisitorCheckField(std::vector<CString> names);
    void VisitRub(CReportRub* heading) override;

    const std::vector<CString>& GetNames() const { return m_names; }

private:
    std::vector<CString> m_names;
    // The names the current heading is still checked against.
    std::vector<char> m_active;
    int m_activeCount = 0;
};

// Runs the check over the data document of the open closing's report controller, when there is
// one.
void RefreshReportField(const char* name);
void RefreshReportField(const std::vector<CString>& names);
