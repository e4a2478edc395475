/*
 * Sets up a free schedule page by giving it its type.
 */
#include "schedules/vat/BlkEgenBilaga.h"

#include "schedules/vat/VatSchedule.h"

CBlkEgenBilaga::CBlkEgenBilaga()
{
    SetTypeIndex(TYPE_FREE_SCHEDULE);
}
