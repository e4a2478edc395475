#pragma once

// The VAT, real-estate and special schedules: their registration puts the classes into their
// slots of the schedule registry.
void RegisterVatSchedules();
