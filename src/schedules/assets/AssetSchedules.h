#pragma once

// Puts the classes of the fixed-asset schedules into the schedule registry.
void RegisterAssetSchedules();
