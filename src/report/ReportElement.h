#pragma once

// The root of the annual-report element tree: the state flags and modification tracking
// that every element shares, named items, alternative items and the document's field table.
//
// Changes are recorded only on attached elements. An attached element also reaches the pair
// of file flags of the controller whose document it belongs to (handed on by Attach to every
// element attached below it, and to every element attached later), so that a change in a
// short-lived controller's document never marks the open closing's report as modified. An
// element attached to no controller's document records its own modified flag only.

#include "platform/text/String.h"

#include <memory>
#include <vector>

class CRepVisitorBase;

// The data-file and template-file flags of one controller.
struct CReportFileFlags
{
    int dataModified = 0;
    int templateModified = 0;
};

class CReportElement
{
public:
    CReportElement() = default;
    // Data, second state and modified are copied; the copy starts unattached.
    CReportElement(const CReportElement& other)
        : m_data(other.m_data), m_secondState(other.m_secondState), m_modified(other.m_modified)
    {
    }
    CReportElement& operator=(const CReportElement&) = delete;

    virtual ~CReportElement() = default;
    virtual int IsModified() { return m_modified; }
    virtual int IsFileModified() const;
    virtual void ClearFileModified();
    // Attached only: the file flag of the element's side, then MarkModified.
    virtual void SetModified();
    // Attached only: modified 1, second state 0.
    virtual void MarkModified();

    // Attached, with the file flags of the element that attaches it (null: none).
    void AttachTo(CReportFileFlags* flags)
    {
        m_attached = 1;
        m_fileFlags = flags;
    }
    CReportFileFlags* GetFileFlags() const { return m_fileFlags; }
    void SetFileFlags(CReportFileFlags* flags) { m_fileFlags = flags; }

    int m_attached = 0;
    int m_data = 0;
    int m_secondState = 0;
    int m_modified = 0;

protected:
    CReportFileFlags* m_fileFlags = nullptr;
};

class CReportItem : public CReportElement
{
public:
    explicit CReportItem(const char* name = "") : m_name(name) {}
    explicit CReportItem(unsigned nameId);
    CReportItem(const CReportItem& other) = default;

    // The name; marked: "%s¤" when in the second state, then "%s*" when modified.
    const CString& GetDisplayName(bool marked);
    bool HasName(const char* name) const;
    const CString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name; }

    CString m_name;
    CString m_displayName;
    CString m_helpText;
    CString m_condition;
    int m_hasCondition = 0;
};

// Item kinds of an alternative.
enum : int {
    REPITEM_TABLE = 0,
    REPITEM_TEXT = 1,
};

class CRepAltItem : public CReportElement
{
public:
    explicit CRepAltItem(int kind) : m_kind(kind) {}
    // Takes the kind; the flags start at 0.
    CRepAltItem(const CRepAltItem& other) : CReportElement(), m_kind(other.m_kind) {}

    int GetKind() const { return m_kind; }
    virtual std::unique_ptr<CRepAltItem> Clone() const = 0;
    // Attached with the given file flags, with everything the item holds.
    virtual void Attach(CReportFileFlags* flags) { AttachTo(flags); }
    // The data flag on the item and what it holds.
    virtual void SetDataFlag(int data) { m_data = data; }

protected:
    int m_kind;
};

class CRepFieldTab : public CReportElement
{
public:
    CRepFieldTab() = default;
    CRepFieldTab(const CRepFieldTab& other);
    // Appends the other's fields and takes its cursor and its four flags.
    void Assign(const CRepFieldTab& other);

    CString GetValue(const char* name) const;
    bool HasField(const char* name) const;
    // Replaces the value of a known name; a new pair is appended and handed to the closing data.
    void SetField(const char* name, const char* value);
    bool RemoveField(const char* name);
    void Clear();
    // Every name the closing data knows takes the closing data's current value.
    void RefreshValues();

    void First() { m_cursor = 0; }
    bool IsValidIndex(int position) const { return position >= 0 && position < GetCount(); }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const CString& GetName(int i) const { return m_names[static_cast<size_t>(i)]; }
    const CString& GetValueAt(int i) const { return m_values[static_cast<size_t>(i)]; }

    std::vector<CString> m_names;
    std::vector<CString> m_values;
    int m_cursor = -1;

private:
    int IndexOf(const char* name) const;
};

// A two-language text: the Swedish part, "^^" and the English part.
void SplitBilingualText(const char* text, CString& swedish, CString& english);
CString JoinBilingualText(const char* swedish, const char* english);
