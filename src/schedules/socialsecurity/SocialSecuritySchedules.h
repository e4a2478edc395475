#pragma once

// The accrued social-fee schedule family: registers its classes in the schedule registry.

// 124 "CBlkUpplupnaSocAvg_2011" and 125 "CBlkUpplupnaSocAvg_2011b".
void RegisterSocialSecuritySchedules();
