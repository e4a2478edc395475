#pragma once

// Registers the classes of the 26 fixed-row account schedules in the schedule registry.
void RegisterFixedRowSchedules();
