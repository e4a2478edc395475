#pragma once

// The action lists of a closing and the templates of standard actions they are filled from:
// the general and annual-report lists (CStandardAtgardHanterare, kinds 0 and 1; kind 2 is the
// temporary list a schedule's printout is made from) and the schedule list
// (CBilageAtgardHanterare), whose posts belong to the main schedules by their node id.
//
// A handler owns its posts and template actions. The lists are stored in the closing file
// (WriteSection, ReadSection), read once from the dBase tables of closings older than those
// sections (ReadLegacyTable), and rolled forward into the next year's closing.

#include "company/actions/AtgardPost.h"
#include "data/TransHanterare.h"
#include "platform/text/String.h"

#include <memory>
#include <vector>

class CPCacheFile;
class CPXMLReader;
class CPXMLWriter;

enum : int {
    ACTIONS_GENERAL = 0,
    ACTIONS_ANNUAL_REPORT = 1,
    ACTIONS_PRINT = 2,
};

// The thresholds from which the posts of older files were the user's own.
constexpr int kScheduleRenumberThreshold = 278;
constexpr int kGeneralRenumberThreshold = 57;
constexpr int kAnnualReportRenumberThreshold = 19;

// What the two handler classes share: the post list and its storage.
class CAtgardListBase : public CDataHandler
{
public:
    CAtgardListBase() = default;
    CAtgardListBase(const CAtgardListBase&) = delete;
    CAtgardListBase& operator=(const CAtgardListBase&) = delete;

    int GetCount() const override { return static_cast<int>(m_posts.size()); }
    // The post at an index; null at or past the end.
    CAtgardPost* GetPost(int index) const;
    // Appends a post; the list owns it from now on. A null post is ignored.
    void AddPost(std::unique_ptr<CAtgardPost> post);
    // Removes the post at an index below the count; false otherwise.
    bool RemovePost(int index);
    void ClearPosts() { m_posts.clear(); }

    // The section of the closing file: a count and the post records.
    bool WriteSection(CPCacheFile& file) const;
    // Replaces the list by the section of a file of the given format version. The count is
    // bounded by what the rest of the file can hold; false (and an empty list) for a section
    // that is cut or damaged.
    bool ReadSection(CPCacheFile& file, int version, int threshold);

    // A user action's number and sort order: above the highest in the list and above 10000.
    int NextUserNumber() const;
    int NextUserSortOrder() const;
    // Every post becomes this year's open action, with this year's comment and reference moved
    // to last year's.
    void RollForward();
    // Standard posts take the template's current text (a user post keeps its own).
    void RefreshTextsFromTemplate();
    // Clears the list and copies every post of the other list; the template is loaded when it
    // is empty, never copied.
    void CopyFrom(const CAtgardListBase& other);

    // The list's template: its size, its text of an action number ("" for none), loading it.
    virtual int GetTemplateCount() const = 0;
    virtual CString TemplateText(int nr) const = 0;
    virtual void LoadTemplate() = 0;

protected:
    // Orders the list by the key, keeping the order of equal keys.
    void OrderBySortOrder();
    void OrderByNumber();

    std::vector<std::unique_ptr<CAtgardPost>> m_posts;
};

class CStandardAtgardHanterare : public CAtgardListBase
{
public:
    explicit CStandardAtgardHanterare(int kind);

    int GetKind() const { return m_kind; }
    int GetTemplateCount() const override { return static_cast<int>(m_template.size()); }
    CAllaStandardAtgardPost* GetTemplate(int index) const;

    // The template file of the kind ("RrKommD.mal", "ARatgarder.mal"; none for kind 2).
    const char* TemplateFileName() const;
    // Appends the actions of the kind's template file in the template folder.
    void LoadTemplate() override;
    // The same from a given file; a file that cannot be read warns once with its path and
    // adds nothing.
    void LoadTemplateFile(const CString& path);

    // The general list from the closing folder's "RrKommE.DBF" (other kinds have no table).
    void ReadLegacyTable(const CString& closingFolder);

    CString TemplateText(int nr) const override;
    void MarkTemplateChoices();
    void AddChosenTemplates();
    bool ContainsNumber(int nr) const;

    // The list's section of the action file ("Generella", "AtgarderArsredovisning"; the print
    // list has none): ActionFile.cpp.
    void ExportXml(CPXMLWriter& writer) const;
    // Replaces the list by the file's section; false, the list unchanged, when there is none.
    bool ImportXml(CPXMLReader& reader, int threshold);

private:
    int m_kind;
    std::vector<std::unique_ptr<CAllaStandardAtgardPost>> m_template;
};

class CBilageAtgardHanterare : public CAtgardListBase
{
public:
    CBilageAtgardHanterare() = default;

    int GetTemplateCount() const override { return static_cast<int>(m_template.size()); }
    CAllaBilageAtgardPost* GetTemplate(int index) const;

    void LoadTemplate() override;
    void LoadTemplateFile(const CString& path);
    void ReadLegacyTable(const CString& closingFolder);

    CString TemplateText(int nr) const override;
    void MarkTemplateChoices();
    void AddChosenTemplates();

    // ---- by the main schedule's node id ----
    int CountPostsOfSchedule(int kod) const;
    int CountTemplatesOfSchedule(int kod) const;
    CAtgardPost* FindPostOfSchedule(int kod, int n) const;
    CAllaBilageAtgardPost* FindTemplateOfSchedule(int kod, int n) const;
    bool RemovePostOfSchedule(int kod, int n);
    void RemovePostsOfSchedule(int kod);
    bool HasPostsOfSchedule(int kod) const;
    // False while a post of the schedule is open; true for a schedule without posts.
    bool AllPostsOfScheduleReady(int kod) const;
    bool ContainsPost(int nr, int kod) const;
    // Gives the schedule to every template action whose interval covers the account.
    void AssignScheduleToTemplates(int account, int kod);

    // The section "Bilage" of the action file: ActionFile.cpp.
    void ExportXml(CPXMLWriter& writer) const;
    // Replaces the list by the file's section, each action given to every main schedule its
    // account interval reaches; false, the list unchanged, when there is no section.
    bool ImportXml(CPXMLReader& reader);

private:
    std::vector<std::unique_ptr<CAllaBilageAtgardPost>> m_template;
};
