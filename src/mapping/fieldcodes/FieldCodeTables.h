#pragma once

#include "print/KopplingPr.h"
#include "platform/text/String.h"

// The built-in tables of the tax-form field codes: for each code the label of its box on the
// form and the box's wording. One table per form; which tables are searched first follows the
// company form of the closing.

struct CFieldCodeTableEntry
{
    const char* label;
    const char* text;
    int code;  // -1 ends a table
};

enum class EFieldCodeTable { NE, INK2S, INK2R, INK4S, INK4R, INK3S, INK3R };

// The entries of one table, from the blank first entry to the terminator (code -1).
const CFieldCodeTableEntry* FieldCodeTable(EFieldCodeTable table);

// The label of the code, searched in the company form's order; found false and the code as
// a number when no table holds it.
CString LookupSruCodeText(int code, bool& found, int companyForm);
CString LookupSruCodeText(int code, bool& found);
CString GetSruCodeText(int code, int companyForm);
CString GetSruCodeText(int code);
// The code of the first entry whose label equals the text (case-insensitive, Swedish);
// otherwise the text's leading integer, 0 when it has none.
int SruCodeFromText(const char* text, int companyForm);
int SruCodeFromText(const char* text);

// The labels as the printouts and schedules ask for them, with the open closing's company form.
class CFieldCodeTables : public CFieldCodeTexts
{
public:
    CString GetSruCodeText(int code) override;
    // The table of the company form's tax return for an account's first (statement) or second
    // (tax adjustment) field code; a sole trader's adjustments are those of a limited company.
    std::vector<CFieldCodeEntry> GetFieldCodeTable(int companyForm, int field) override;
};

// Registers the tables as the program's field-code texts (once, at start-up).
void RegisterFieldCodeTexts();
