#pragma once

// The field manager: every field name a placeholder of the annual report can name, with its
// current value. Base fields come from the closing (company, fiscal years, column headings,
// units); company fields from the data document's field table when it has any, otherwise from
// the company data; officer fields ("VD", "Aukt. rev 2" ...) from the board and contact list.

#include "platform/text/String.h"
#include "report/RepVisitor.h"

#include <vector>

class CArFieldMan;

class CArFieldVisitor : public CRepVisitorBase
{
public:
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    int m_done = 0;
    CArFieldMan* m_fieldMan = nullptr;
};

class CArFieldMan
{
public:
    CArFieldMan();
    virtual ~CArFieldMan() = default;

    void LoadBaseFields();
    void EnsureCompanyFields();
    bool HasBaseField(const char* name) const;
    bool HasCompanyField(const char* name) const;
    bool HasField(const char* name) const { return HasBaseField(name) || HasCompanyField(name); }
    int AddCompanyFieldPair(const char* name, const char* value);
    int RenameCompanyField(int index, const char* name);
    int SetCompanyFieldValue(const char* name, const char* value);
    int RemoveField(const char* name);
    CString GetFieldValue(const char* name, bool& found) const;
    // Base fields, company lists emptied, the field visitor over the controller, then the
    // company data when the lists are still empty.
    void Reload(CReportCtrl* ctrl);
    void ClearCompanyFields();

    CArFieldVisitor m_fieldVisitor;
    std::vector<CString> m_baseNames;
    std::vector<CString> m_baseValues;
    std::vector<CString> m_companyNames;
    std::vector<CString> m_companyValues;

private:
    CString OfficerValue(const char* name, bool& found) const;
};
