/*
 * Records changes to report elements and keeps the field table as two parallel vectors, a name and
 * its value sharing one index. Each edit of the table ends in SetModified, which sets the
 * controller's data or template flag, chosen by m_data, and then the element's own flag. Until an
 * element is attached, neither flag is touched, so filling it beforehand leaves no trace of a
 * change.
 */
#include "report/ReportElement.h"

#include "data/BokfData.h"
#include "report/ReportDefs.h"
#include "values/StrUtil.h"

#include <cstring>

int CReportElement::IsFileModified() const
{
    if (!m_fileFlags)
        return 0;
    // The answer covers the whole file on this element's side: a change in another element sharing
    // the flags shows here too.
    return m_data ? m_fileFlags->dataModified : m_fileFlags->templateModified;
}

void CReportElement::ClearFileModified()
{
    if (!m_fileFlags)
        return;
    (m_data ? m_fileFlags->dataModified : m_fileFlags->templateModified) = 0;
}

void CReportElement::SetModified()
{
    if (!m_attached)
        return;
    if (m_fileFlags)
        (m_data ? m_fileFlags->dataModified : m_fileFlags->templateModified) = 1;
    MarkModified();
}

void CReportElement::MarkModified()
{
    if (!m_attached)
        return;
    m_modified = 1;
    // A fresh change ends the second state, so code that wants both marks must set m_secondState
    // afterwards.
    m_secondState = 0;
}

// ---- items ------------------------------------------------------------------------------------

CReportItem::CReportItem(unsigned nameId) : m_name(LoadResString(nameId))
{
}

// The result refers to m_displayName, which the next call rebuilds; copy it to keep it. With both
// states set, "Noter" becomes "Noter¤" and then "Noter¤*".
const CString& CReportItem::GetDisplayName(bool marked)
{
    m_displayName = m_name;
    if (marked) {
        if (m_secondState) {
            CString text;
            text.Format(LoadResString(IDS_REP_SECOND_STATE_MARK), m_displayName.GetString());
            m_displayName = text;
        }
        if (m_modified) {
            CString text;
            text.Format(LoadResString(IDS_REP_MODIFIED_MARK), m_displayName.GetString());
            m_displayName = text;
        }
    }
    return m_displayName;
}

bool CReportItem::HasName(const char* name) const
{
    // An unnamed item matches nothing, not even a null or empty name.
    return !m_name.IsEmpty() && m_name == (name ? name : "");
}

// ---- field table ------------------------------------------------------------------------------

CRepFieldTab::CRepFieldTab(const CRepFieldTab& other)
    : CReportElement(other), m_names(other.m_names), m_values(other.m_values), m_cursor(other.m_cursor)
{
}

void CRepFieldTab::Assign(const CRepFieldTab& other)
{
    // Existing fields stay in front, and IndexOf returns the first match, so on a duplicate name
    // the older value wins.
    m_names.insert(m_names.end(), other.m_names.begin(), other.m_names.end());
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    m_cursor = other.m_cursor;
    // m_fileFlags is not taken over: the table keeps reporting to its own controller.
    m_attached = other.m_attached;
    m_data = other.m_data;
    m_secondState = other.m_secondState;
    m_modified = other.m_modified;
}

int CRepFieldTab::IndexOf(const char* name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == (name ? name : ""))
            return static_cast<int>(i);
    return -1;
}

CString CRepFieldTab::GetValue(const char* name) const
{
    int i = IndexOf(name);
    return i < 0 ? CString() : m_values[static_cast<size_t>(i)];
}

bool CRepFieldTab::HasField(const char* name) const
{
    return IndexOf(name) >= 0;
}

void CRepFieldTab::SetField(const char* name, const char* value)
{
    int i = IndexOf(name);
    if (i >= 0) {
        m_values[static_cast<size_t>(i)] = value;
    } else {
        m_names.emplace_back(name);
        m_values.emplace_back(value);
        GetBokfData().SetVariableByName(name, value);
    }
    SetModified();
}

bool CRepFieldTab::RemoveField(const char* name)
{
    int i = IndexOf(name);
    if (i < 0)
        return false;
    // Both vectors must lose the same index, or later names would pair with wrong values.
    m_names.erase(m_names.begin() + i);
    m_values.erase(m_values.begin() + i);
    SetModified();
    return true;
}

void CRepFieldTab::Clear()
{
    m_names.clear();
    m_values.clear();
    SetModified();
}

// Names unknown to the closing data keep their value, and the refresh does not count as a
// modification.
void CRepFieldTab::RefreshValues()
{
    CBokfData& data = GetBokfData();
    for (size_t i = 0; i < m_names.size(); ++i) {
        int index = data.FindVariable(m_names[i]);
        if (index >= 0)
            m_values[i] = data.GetVariableValue(index, 0);
    }
}

// ---- two-language texts -----------------------------------------------------------------------

void SplitBilingualText(const char* text, CString& swedish, CString& english)
{
    const char* s = text ? text : "";
    // The first mark splits: "Not^^Note" has it at offset 3, giving "Not" and "Note". Any later
    // "^^" stays in the English part.
    const char* mark = std::strstr(s, "^^");
    if (!mark) {
        swedish = s;
        english.Empty();
        return;
    }
    swedish = CString(s, static_cast<int>(mark - s));
    english = mark + 2;
}

CString JoinBilingualText(const char* swedish, const char* english)
{
    CString sv(swedish);
    // Without English no mark is written, and SplitBilingualText then returns an empty English
    // part.
    if (!english || !*english)
        return sv;
    sv += "^^";
    sv += english;
    return sv;
}
