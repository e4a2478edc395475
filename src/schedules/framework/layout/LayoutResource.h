#pragma once

// The layout resources of the program (type 257, ids 100 to 250), compiled from the layout
// sources by the build, and the bounded reader of their bytes.

#include "schedules/framework/layout/LayoutTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kFirstLayoutId = 100;
constexpr int kLastLayoutId = 250;

// One compiled resource; the build generates the table of them.
struct LayoutResourceEntry
{
    int id;
    const unsigned char* bytes;
    size_t size;
};
extern const LayoutResourceEntry g_CompiledLayouts[];
extern const size_t g_CompiledLayoutCount;

// The bytes of layout resource id: one registered by RegisterLayoutResource first, else the
// compiled one. False for an id outside 100..250 or one that is not there.
bool FindLayoutResource(int id, const unsigned char*& bytes, size_t& size);
// Makes bytes the resource id (a resource module beside the program's own; tests). Empty
// bytes remove it.
void RegisterLayoutResource(int id, std::vector<unsigned char> bytes);

// Reads a resource into its working copy. False (out untouched) unless the bytes are exactly
// 16 + S + 21 x N long, every text offset lies in the text area with a zero before its end and
// every font index is 0..27.
bool ParseLayoutResource(const unsigned char* bytes, size_t size, RawLayout& out);
