#pragma once

// Which template files a closing reads and when, the conversion of older closings' templates,
// the duplicate-id check, the placement of the chart's accounts on the template rows and the
// save of the closing's two templates.

#include "statements/BrRrMall.h"

#include "platform/text/String.h"

#include <vector>

// A template that also collects messages: it holds the standard templates while an old closing
// is converted.
class CMallLista : public CBrRrTreeNodePtrList
{
public:
    CMallLista();
    ~CMallLista() override;
    std::vector<CString> m_Messages;
};

// Empties and reads the templates asked for: the standard ones of the closing's report form and
// framework, the named combined file (both statements in sections), else the closing's own
// "Br.bin" and "Rr.bin". Then the duplicate-id check (when the setting asks), the page-break
// conversions of closings being read at old format levels, the account placement, and the
// closing marked changed when it may be written. Always 1.
int LoadBrRrTemplates(bool fromStandard, bool loadBalanceSheet, bool loadIncomeStatement,
                      const char* fileName = nullptr);
// Whether a template file is whole, as the writer leaves it: text without a 0 byte whose last
// record is "#FILSLUT" with its line ended. missing is set when there is no file.
bool IsWholeTemplateFile(const char* path, bool& missing);
// Places the chart's accounts on the template's headings anew.
// The closing's income-statement template is linked as an income statement, every other
// template as a balance sheet.
void LinkAccountsToTemplateRows(CBrRrTreeNodePtrList& list);
// The same with the statement named (a template that is not one of the closing's).
void LinkAccountsToTemplateRows(CBrRrTreeNodePtrList& list, bool isBalanceSheet);
// One account row below the row, by the last-child rule.
CBrRrMallNodeInfo* PlaceAccountOnRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, int account,
                                     int condition);
void CheckDuplicateRowIds(const CBrRrTreeNodePtrList& list, const char* fileName);
bool FillEnglishTextsFromStandard();
// Turns an old closing's combined template (read into the balance sheet) into the two
// templates; the standard list receives the standard templates and the messages.
void ConvertOldCombinedTemplate(CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement,
                                CMallLista& standardList);
void MoveInStatementMark(const char* oldText, const char* newText);
// "Br.bin", then "Rr.bin" only when the first was written, in the closing's bin folder; false
// when either failed.
bool SaveClosingTemplates();
// The chart changed as a whole (an import): both templates are linked again and the editor told.
void OnChartChanged();
