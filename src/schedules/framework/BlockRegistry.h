#pragma once

// The registry of schedule types: one descriptor per type index 1..133 (0, 60 and 61 stay
// empty). The type index is what the schedule collection keys its arrays by and what the
// closing file stores for each schedule, so it is fixed per type and never reused.
//
// The table is constant data. The class of a type is a factory that the library implementing
// it registers at start-up (RegisterBlockFactory); the class name stays in the table as text
// for messages and the trace log. A type without a registered factory cannot be created.

#include "schedules/framework/ScheduleContext.h"

#include <memory>

struct BlockRegistryDescriptor
{
    int typeIndex;
    // The layout resources of the type's pages, ended by -1 (-2 starts the next page block).
    const int* layoutIds;
    const char* className;
    // The code by which users, templates and other parts name the type.
    const char* code;
    // The field given the input focus when a schedule of the type is opened; 0 for none.
    int focusField;
    // 0 no limit, 1 at most one schedule of the type in a closing.
    int instanceLimit;
};

// Null for an index outside 0..133 and for an empty slot.
const BlockRegistryDescriptor* GetTypeDescriptor(int typeIndex);
// 0 for an index outside 0..133 and for an empty slot.
int GetInstanceLimit(int typeIndex);
// The part of the code before its first "." (all of it when there is none), compared without
// regard to case with each type's code; the first type index that matches, -1 when none.
int FindScheduleTypeByCode(const char* code);

// Registers the class of a type index (null removes it); false for an index without a
// descriptor.
bool RegisterBlockFactory(int typeIndex, BlockFactory factory);
BlockFactory GetBlockFactory(int typeIndex);
// A new object of the type's class, with nothing set; null without a registered class.
std::unique_ptr<CBlkData> CreateScheduleObject(int typeIndex);
