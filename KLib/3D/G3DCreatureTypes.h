#pragma once
// Kinds of 3D creature node and the limits of their parts.

// 3D creature nodes.
enum
{
    G3D_CREATURE_TYPE_IGNORE = -2,
    G3D_CREATURE_TYPE_UNKNOWN = -1,
    G3D_CREATURE_TYPE_BONESKIN = 0,
    G3D_CREATURE_TYPE_KXCREATURE = 1,
    G3D_MAX_UVMOVE_PART = 10,
    G3D_MAX_DISPLAYLIST_PER_NODE = 100,
};
