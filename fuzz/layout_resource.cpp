// Fuzz entry point: the bytes of a schedule layout resource.
//
// Whatever the bytes, reading them must not crash; a resource that reads loads in screen and
// printer mode and answers the layout queries.

#include "platform/gdi/TestDC.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScriptedMessageBoxes boxes;
    RawLayout raw;
    if (!ParseLayoutResource(data, size, raw))
        return 0;
    RegisterLayoutResource(200, std::vector<unsigned char>(data, data + size));
    const int ids[] = {200, -2, 200, -1};
    for (int mode : {0, 1}) {
        CTestDeviceContext device(1280, 1024, mode == 0 ? 96 : 600, mode == 0 ? 96 : 600,
                                  mode == 0 ? DT_RASDISPLAY : DT_RASPRINTER);
        CBlkDescr layout(mode);
        if (layout.Load(ids, nullptr, 100, nullptr, &device, nullptr, mode == 1) < 0)
            continue;
        int fields[64];
        layout.HitTest(10, 10);
        layout.MoveFocus(nullptr, -1, 2);
        layout.FindFieldInBand(nullptr, 0, 1000, 0x22);
        layout.GetPageBottom(layout.GetPageCount());
        layout.CollectTableFields(fields, 64, layout.NextField(-1), layout.MoveFocus(nullptr, -1, 1), -1, nullptr);
        layout.Release();
    }
    ResetLayoutContext();
    return 0;
}
