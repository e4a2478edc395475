#pragma once

// The sections of the closing file that stores above the closing data write and read with their
// own layouts: the action lists, the schedule tree, the schedules, the company data and the
// tax-return check list. Each store registers one CClosingSection for its kind.
//
// A section whose store has not registered is not lost: when the closing file is read, the
// bytes from that section to the end of the file are kept as they were read and written back
// unchanged, so that a closing opened and saved again keeps everything it held.

#include <string>

class CPCacheFile;

enum ClosingSectionKind : int {
    SECTION_SCHEDULE_ACTIONS = 0, // the actions per schedule
    SECTION_STANDARD_ACTIONS,     // the standard actions per statement row
    SECTION_STANDARD_ACTIONS2,    // the second list of standard actions
    SECTION_TREE_NODES,           // the schedule tree's nodes
    SECTION_SCHEDULES,            // the schedule collection
    SECTION_COMPANY_DATA,         // the company data of the closing
    SECTION_CHECK_LIST,           // the tax-return check list
    SECTION_COUNT
};

class CClosingSection
{
public:
    virtual ~CClosingSection() = default;
    // Writes the section; false when it could not.
    virtual bool WriteSection(CPCacheFile& file) = 0;
    // Reads the section of a file of the given format version; false when the section is
    // damaged or does not fit the rest of the file.
    virtual bool ReadSection(CPCacheFile& file, int version) = 0;
    // Forgets what the section holds (the closing is reset).
    virtual void ResetSection() {}
};

// Registers the store of a section (null: none). Not owned.
void SetClosingSection(ClosingSectionKind kind, CClosingSection* section);
CClosingSection* GetClosingSection(ClosingSectionKind kind);

// What the closing file remembers of the read that filled the open closing.
struct CClosingFileState
{
    // The bytes kept of the sections nobody read: the first such section and the bytes from
    // its start to the end of the file (SECTION_COUNT: nothing kept).
    int keptFirstKind = SECTION_COUNT;
    std::string keptBytes;
    // The closing may not be saved: it was read for its header only, accepted as newer than
    // this program, or holds sections of an older layout that nobody could convert.
    bool saveForbidden = false;
    // A file below version 107 asked for the electronic filing (the conversion asks about it).
    bool electronicReportInOldFile = false;
    // The file is older than version 76 (the schedule readers take some values differently).
    // The annual-report builder clears it after its one income-statement conversion.
    bool olderThan76 = false;
};
CClosingFileState& GetClosingFileState();

// Every registered section forgets its data; the state of the last read is dropped.
void ResetClosingSections();
