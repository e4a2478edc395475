// Fuzz entry point: the schedule section of the closing file with the payroll schedules (the
// employer-contribution forms and their pages, the monthly tables, the liability schedules).
//
// The first byte picks the format level (4 to 133), the rest is the section. Whatever the
// bytes, loading must not crash, hang or allocate beyond what the bytes can hold; a section
// that loads saves to bytes that load again.

#include "data/ClosingFileValues.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/payroll/PayrollSchedules.h"
#include "system/MessageBox.h"

#include "SectionRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static CScriptedMessageBoxes boxes;
    RegisterPayrollSchedules();
    ScheduleSectionRoundTrip(data, size);
    return 0;
}
