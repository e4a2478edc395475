/*
 * Keeps two lists of named text values for a report, base fields and company fields, and looks a
 * value up by name. Reload fills both: the base fields from GetBokfData, the company fields from
 * the control's data document through the visitor, or from the company variables when that gave
 * none. Names and values lie in parallel vectors, so a change to one must be made at the same
 * index in the other. GetFieldValue also answers names outside the lists: the amount unit, read at
 * the call, and officers sought among the report's contacts.
 */
#include "report/ArFieldMan.h"

#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "report/ReportUnit.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {
// Exact search: the first of equal names wins, a null name is sought as the empty string, and -1
// means no match.
int IndexIn(const std::vector<CString>& names, const char* name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == (name ? name : ""))
            return static_cast<int>(i);
    return -1;
}

struct OfficerRole
{
    const char* word;
    int type;
};

// The roles numbered within their kind, with their contact types.
constexpr OfficerRole kNumberedRoles[] = {
    {"Aukt. rev", 5},        {"Godk. rev", 6},         {"Styrelseledamot", 2},
    {"Styrelsesuppleant", 3}, {"Arbetstagarrepr.", 4}, {"Revisorsuppleant", 7},
};

// The number after the role word: 1 without digits, 0 when something else follows.
int OfficerNumber(const char* rest)
{
    while (*rest == ' ')
        ++rest;
    if (!*rest)
        return 1;
    int n = 0;
    for (; *rest; ++rest) {
        if (*rest < '0' || *rest > '9')
            return 0;
        // Growth stops once n has six digits, so a long run of digits cannot overflow: 1234567
        // gives 123456, and the last digit is only checked to be one.
        if (n < 100000)
            n = n * 10 + (*rest - '0');
    }
    return n;
}

CString ContactName(const CReportContact& contact)
{
    return contact.firstName + " " + contact.lastName;
}
} // namespace

void CArFieldVisitor::VisitCtrl(CReportCtrl* ctrl)
{
    // Without both documents nothing is added, and Reload then falls back on the company
    // variables.
    if (ctrl && ctrl->GetTemplateDocument() && ctrl->GetDataDocument())
        VisitDoc(ctrl->GetDataDocument());
}

void CArFieldVisitor::VisitDoc(CReportDoc* doc)
{
    if (m_fieldMan) {
        const CRepFieldTab& fields = doc->m_fieldTab;
        // Of a name that occurs twice in the table the first value stays, since
        // AddCompanyFieldPair refuses the second.
        for (int i = 0; i < fields.GetCount(); ++i)
            m_fieldMan->AddCompanyFieldPair(fields.GetName(i), fields.GetValueAt(i));
    }
    m_done = 1;
}

CArFieldMan::CArFieldMan()
{
    m_fieldVisitor.m_fieldMan = this;
}

void CArFieldMan::LoadBaseFields()
{
    m_baseNames.clear();
    m_baseValues.clear();
    const CBokfData& data = GetBokfData();
    for (int i = 0;; ++i) {
        CString name, value;
        int result = GetBaseField(data, i, name, value);
        // 0 ends the list; a result other than 0 and 1 leaves that index out and the loop goes on.
        if (result == 0)
            break;
        if (result == 1) {
            m_baseNames.push_back(name);
            m_baseValues.push_back(value);
        }
    }
}

void CArFieldMan::EnsureCompanyFields()
{
    // A single pair from the document is enough to keep the company variables out.
    if (!m_companyNames.empty())
        return;
    for (int i = 0;; ++i) {
        CString name, value;
        if (!GetCompanyVariable(i, name, value, false))
            break;
        AddCompanyFieldPair(name, value);
    }
}

void CArFieldMan::ClearCompanyFields()
{
    m_companyNames.clear();
    m_companyValues.clear();
}

void CArFieldMan::Reload(CReportCtrl* ctrl)
{
    LoadBaseFields();
    // Must come before the visit: AddCompanyFieldPair keeps the value of a name already there, so
    // old values would survive.
    ClearCompanyFields();
    m_fieldVisitor.m_fieldMan = this;
    if (ctrl)
        m_fieldVisitor.VisitCtrl(ctrl);
    EnsureCompanyFields();
}

bool CArFieldMan::HasBaseField(const char* name) const
{
    return IndexIn(m_baseNames, name) >= 0;
}

bool CArFieldMan::HasCompanyField(const char* name) const
{
    return IndexIn(m_companyNames, name) >= 0;
}

int CArFieldMan::AddCompanyFieldPair(const char* name, const char* value)
{
    // A pair without a name is dropped only when its value is empty too.
    if (HasCompanyField(name) || ((!name || !*name) && (!value || !*value)))
        return 0;
    m_companyNames.emplace_back(name);
    m_companyValues.emplace_back(value);
    return 1;
}

int CArFieldMan::RenameCompanyField(int index, const char* name)
{
    if (HasBaseField(name))
        return 0;
    // The index counts the base fields first: with 3 base fields, 4 means company field 1. An
    // index outside the company part appends a new field with an empty value.
    int company = index - static_cast<int>(m_baseNames.size());
    if (company < 0 || company >= static_cast<int>(m_companyNames.size())) {
        m_companyNames.emplace_back(name);
        m_companyValues.emplace_back();
    } else {
        m_companyNames[static_cast<size_t>(company)] = name;
    }
    return 1;
}

int CArFieldMan::SetCompanyFieldValue(const char* name, const char* value)
{
    int i = IndexIn(m_companyNames, name);
    if (i < 0)
        return 0;
    m_companyValues[static_cast<size_t>(i)] = value;
    return 1;
}

// Removes at most one field, the base field first; a company field of the same name stays and then
// answers GetFieldValue.
int CArFieldMan::RemoveField(const char* name)
{
    int i = IndexIn(m_baseNames, name);
    if (i >= 0) {
        m_baseNames.erase(m_baseNames.begin() + i);
        m_baseValues.erase(m_baseValues.begin() + i);
        return 1;
    }
    i = IndexIn(m_companyNames, name);
    if (i >= 0) {
        m_companyNames.erase(m_companyNames.begin() + i);
        m_companyValues.erase(m_companyValues.begin() + i);
        return 1;
    }
    return 0;
}

CString CArFieldMan::GetFieldValue(const char* name, bool& found) const
{
    // The amount unit is the one the amounts beside it are printed in, now: the appropriation
    // document has a unit of its own, which a value taken when the fields were read would miss.
    for (const bool english : {false, true})
        if (name && CompareNoCaseSv(name, english ? "EnhetKrEng" : "EnhetKr") == 0) {
            found = true;
            return GetReportAmountUnit(english);
        }
    // Stored fields come before officers, so a field named "VD" hides the contact.
    int i = IndexIn(m_baseNames, name);
    if (i >= 0) {
        found = true;
        return m_baseValues[static_cast<size_t>(i)];
    }
    i = IndexIn(m_companyNames, name);
    if (i >= 0) {
        found = true;
        return m_companyValues[static_cast<size_t>(i)];
    }
    CString officer = OfficerValue(name, found);
    if (found)
        return officer;
    // The report templates write the amount-unit fields in capitals ("#ENHETKR#", and its
    // English "#ENHETKRENG#"); a base field is found in any case when no field has the exact name.
    for (size_t j = 0; name && j < m_baseNames.size(); ++j)
        if (CompareNoCaseSv(m_baseNames[j], name) == 0) {
            found = true;
            return m_baseValues[j];
        }
    return officer;
}

CString CArFieldMan::OfficerValue(const char* name, bool& found) const
{
    found = false;
    if (!name)
        return CString();
    int type = -1, number = 0;
    bool managingDirector = false;
    if (std::strcmp(name, "VD") == 0) {
        managingDirector = true;
        number = 1;
    } else if (std::strcmp(name, "Styrelseordf.") == 0) {
        type = 1;
        number = 1;
    } else {
        for (const OfficerRole& role : kNumberedRoles) {
            size_t n = std::strlen(role.word);
            if (std::strncmp(name, role.word, n) == 0) {
                type = role.type;
                // "Styrelseledamot 2" gives type 2 and number 2, the second contact of that type.
                number = OfficerNumber(name + n);
                break;
            }
        }
    }
    // Also catches unknown names, whose number is still 0.
    if (number <= 0)
        return CString();
    int seen = 0;
    for (const CReportContact& contact : GetReportContactSource().GetContacts()) {
        bool match = managingDirector ? contact.signingRole == 9 : contact.type == type;
        // The count rises only on a match, so the order of GetContacts decides the numbering.
        if (match && ++seen == number) {
            found = true;
            return ContactName(contact);
        }
    }
    return CString();
}
