#pragma once

// The schedule templates that the creation dialog offers: the "#TREE_DOC" lines of
// bilagor.mal (level, name, type code, account ranges).

#include "platform/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AccountRange
{
    uint32_t from = 0;
    uint32_t to = 0;
};

class CStandardListObject
{
public:
    // ranges: comma-separated "from-to" or single numbers, read like atoi.
    void Set(int level, const CString& name, const CString& code, const CString& ranges);
    // The account (text read like atoi) lies in one of the ranges, bounds included.
    bool ContainsAccount(const char* account) const;

    int m_level = 0;
    CString m_name;
    CString m_code;
    std::vector<AccountRange> m_ranges;
};

// The templates of the file, in file order; a line without account ranges and every other line
// are left out. False, with an empty list and no message, when the file cannot be read.
bool LoadScheduleTemplateList(std::vector<std::unique_ptr<CStandardListObject>>& list, const char* path);
// The same over the file's text.
void ParseScheduleTemplateList(std::vector<std::unique_ptr<CStandardListObject>>& list, std::string text);
// n times a no-break space and two blanks; empty for n <= 0.
CString MakeIndent(int n);
