#pragma once

// The table that the build makes of resources/bitmaps, resources/icons and resources/menus
// (tools/embed.cpp): each file's bytes under its kind ("bitmap", "icon", "menu") and its name,
// with the number when the name is one.

#include <cstddef>

struct EmbeddedResource
{
    const char* kind;
    const char* name;
    long id;  // -1 for a named resource
    const unsigned char* data;
    size_t size;
};

const EmbeddedResource* GetEmbeddedResources(int* count);
