#pragma once

// The schedules of the open closing: one collection for the whole program, stored as the
// schedule section of the closing file.

#include "schedules/framework/BlkCollection.h"

// The closing's collection: selecting a schedule records it in the closing's id pairs and
// selects it in the schedule tree; it chooses no link targets. Removing a schedule first lets
// the schedule it feeds release the row it had there, then tells the tree and every schedule.
class CClosingBlkCollection : public CBlkCollection
{
public:
    void SelectBlock(int type, int instance, int flag) override;
    bool RemoveBlock(int type, int instance) override;
};

// The open closing's schedules. The first call registers them as the closing file's schedule
// section.
CClosingBlkCollection& GetScheduleCollection();
// Tells every schedule of the open closing that the basic data changed: each refreshes its page
// header from the company name and the closing date.
void NotifySchedulesOfBasicData();
// Registers the collection as the store of the schedule section (start-up; idempotent).
void RegisterScheduleSection();
