/*
 * Hands out field 1300 as stored, with no summing.
 */
#include "schedules/accounts/EntrySchedules.h"

CNum2 CBlk039::GetTotal(int /*account*/)
{
    return *Run<CBlkNum2E>(1300);
}
