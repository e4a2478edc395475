#pragma once

// The round trip of the schedule-section fuzz entry points: the first byte picks the format
// level (4 to 133), the rest is the section; a section that loads must save to bytes that load
// again.

#include "data/ClosingFileValues.h"
#include "platform/os/SpecialFolders.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

inline void ScheduleSectionRoundTrip(const uint8_t* data, size_t size)
{
    // The schedules read their constants from the shipped "procent.mal", as in the program: a
    // table that is there is read once for the process, one that is missing is looked for again
    // on every lookup.
    static const bool shipped = [] {
        SetProgramFilePathForTests(ARDENO_MALL "/../ardeno");
        return true;
    }();
    (void)shipped;
    SetCurrentReadLevel(4 + data[0] % 130);
    CBlkCollection loaded;
    CMemoryFile file(std::vector<uint8_t>(data + 1, data + size));
    const bool ok = loaded.LoadSchedules(file);
    SetCurrentReadLevel(-1);
    if (!ok)
        return;
    CMemoryFile saved;
    if (!loaded.SaveSchedules(saved))
        std::abort();
    saved.Seek(0, CFile::begin);
    CBlkCollection again;
    if (!again.LoadSchedules(saved))
        std::abort();
}
