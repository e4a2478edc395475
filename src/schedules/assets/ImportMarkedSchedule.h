#pragma once

// A multi-page schedule that the fixed-asset register import can fill: the first page's import
// mark, copied onto every page, asks before the first change of anything but a page header and
// is cleared when the user goes on.

#include "schedules/framework/BlkData2Multi.h"

class CImportMarkedSchedule : public CBlkData2Multi
{
public:
    bool CanModify(int id, int flag) override;
    bool IsImported() override;
    void SetImported(bool flag) override;

    // Every page gets the first page's mark.
    void PropagateImportFlag();

protected:
    // The import mark of a page; null for a page that does not exist.
    virtual CBlkNum0* ImportFlag(int page) const = 0;
};
