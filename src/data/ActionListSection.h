#pragma once

// The three action lists of a closing as the closing file keeps them (schedule actions, general
// actions, annual-report actions): each a u32 count and that many post records. Until the
// action stores register their own sections, these keep the posts as they were read, so that
// a save writes them back and the sections after them (schedule tree, schedules, company data,
// check list) are read and written in every closing.

#include "data/ClosingSection.h"
#include "platform/text/String.h"

#include <vector>

struct CActionPostRecord
{
    unsigned nr = 0;
    unsigned sortOrder = 0;
    CString kontroll;
    unsigned kod = 0;
    unsigned radNr = 0;
    CString user;
    unsigned klar = 0;
    CString datum;
    CString signatur;
    CString kommentar;
    CString hanvisning;
    CString kommentarFgAr;
    CString hanvisningFgAr;
    unsigned fromPrevYear = 0;
};

class CActionListSection : public CClosingSection
{
public:
    // Posts of files before format version 131 get their sort order from the number, those
    // numbered from the threshold on move up by 10000.
    explicit CActionListSection(unsigned renumberThreshold) : m_threshold(renumberThreshold) {}
    bool WriteSection(CPCacheFile& file) override;
    bool ReadSection(CPCacheFile& file, int version) override;
    void ResetSection() override { posts.clear(); }

    std::vector<CActionPostRecord> posts;

private:
    unsigned m_threshold;
};

// Registers the keeping sections for the three lists whose kind has no section yet.
void RegisterActionListSections();
// The keeping section of a list kind (the three action kinds only).
CActionListSection& GetActionListSection(ClosingSectionKind kind);
