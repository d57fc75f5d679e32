#pragma once
// The engine API's ids, spaces, kinds, states and data selectors, shared by its handle classes. The
// enumerators the nodes use themselves (spaces, axes, render modes and options, element kinds, update
// words, force fields, emitters, motion formats) are in engine/objects/KxEngineConstants.h.
#include "engine/objects/KxEngineConstants.h"

// Engine ids and transform spaces.
enum
{
    NONE = -1,
    ROOT = 0,
    FAILED_MATERIAL_ID = -1,
    FAILED_ID = 0,
    DEFAULT_ID = 0,
};

// Cameras, screens, lights, vertices, node order.
enum
{
    PERSPECTIVE = 0,
    ORTHOGONAL = 1,
    LOGICAL_SCREEN = 1,
    PHYSICAL_SCREEN = 2,
    POINT_LIGHT = 1,
    PARALLEL_LIGHT = 2,
    SPOT_LIGHT = 3,
    NORMAL = 0,
    VERTEX_LITED = 1,
    VERTEX_TRANSFORMED = 2,
    NODE_HEAD = -2,
    NODE_TAIL = -1,
};

// Render states.
enum
{
    WRAP_TEXTURE = 1,
    CLAMP_TEXTURE = 2,
};

// Blend factors.
enum
{
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
    BLEND_BOTHSRCALPHA = 12,
    BLEND_BOTHINVSRCALPHA = 13,
};

// Texture maps and mipmaps.
enum
{
    TEXTUREMAP = 1,
    LIGHTMAP = 2,
    SHADOWMAP = 3,
    BUMPMAP = 4,
    SPECULARMAP = 5,
    ENVIRONMENTMAP = 6,
    MIXMAP = 7,
    MIPMAP_NONE = 1,
    MIPMAP_POINT = 2,
    MIPMAP_LINEAR = 3,
};

// Play modes and media states.
enum
{
    ONCE = 1,
    LOOP = 2,
    MEDIA_STATE_UNKNOWN = 0,
    MEDIA_STATE_STOPPED = 1,
    MEDIA_STATE_PAUSED = 2,
    MEDIA_STATE_RUNNING = 3,
};

// Geometry kinds and lines.
enum
{
    LINE_SEGMENTS = 1,
    OPEN_POLYLINE = 2,
    CLOSE_POLYLINE = 3,
};

// Fog.
enum
{
    LINEAR_FOG = 1,
    EXP_FOG = 2,
    EXP2_FOG = 3,
};

// Terrain walking and collision.
enum
{
    WALK = 0,
    BOUNDARY = -1,
    BLOCK = -2,
    DO_NOTHING = -3,
    NODE_COLLISION = 0,
    POLYGON_COLLISION = 1,
};


// Particles and emitters.
enum
{
    PARTICLE_POSITION = 0,
    PARTICLE_VELOCITY = 1,
    PARTICLE_ACCELERATION = 2,
    PARTICLE_LIFE = 3,
    PARTICLE_STATUS = 4,
    PARTICLE_BOARD_OPACITY = 5,
    PARTICLE_BOARD_COLOR = 6,
    DEAD = 0,
    ALIVE = 1,
};


// Board, triangle and line data.
enum
{
    BOARD_OFFSET = 0,
    BOARD_WIDTH = 1,
    BOARD_HEIGHT = 2,
    BOARD_MATERIAL = 3,
    BOARD_COLOR = 4,
    TRIANGLE_VERTEX = 0,
    TRIANGLE_VERTEX_NUMBER = 1,
    TRIANGLE_FACE = 2,
    TRIANGLE_FACE_NUMBER = 3,
    TRIANGLE_ORIGINAL_VERTEX = 4,
    TRIANGLE_VERTEX_LENGTH = 5,
    TRIANGLE_FACE_NORMAL = 6,
    TRIANGLE_VERTEX_ANIMATION_NUMBER = 7,
    TRIANGLE_TEXTURE_COOR = 8,
    TRIANGLE_ORIGINAL_VERTEX_NUMBER = 9,
    LINE_TYPE = 0,
    LINE_VERTEX = 1,
    LINE_VERTEX_NUMBER = 2,
};


// Animation frames and play results.
enum
{
    START_FRAME = 0,
    END_FRAME = 1,
    CUT_FRAME = 2,
    INTERPOLATION_MODE = 3,
    EXTENDED_LENGTH = 4,
    ABSOLUTE_START_FRAME = 5,
    ABSOLUTE_END_FRAME = 6,
    ABSOLUTE_CUT_FRAME = 7,
    FAILED_PLAYING = -1,
    BETWEEN_FRAMES = -2,
    PLAYING_TO_THE_END = -3,
};

// Interpolation modes.
enum
{
    EVEN_MODE = 0,
    FAST_SLOW_MODE = 1,
    VFAST_VSLOW_MODE = 2,
    SLOW_FAST_MODE = 3,
    VSLOW_VFAST_MODE = 4,
    SLOW_FAST_SLOW_MODE = 5,
    FAST_SLOW_FAST_MODE = 6,
    TAILOR_MADE_MODE = 7,
};

// Input devices, network protocols, languages, archive kinds, fonts.
enum
{
    DF_INPUT_KEYBOARD = 1,
    DF_INPUT_MOUSE = 2,
    DF_INPUT_JOYSTICK = 3,
    DF_INPUT_FORCEFEEDBACK = 4,
    NET_PROTOCOL_UDP = 1,
    NET_PROTOCOL_TCP = 2,
    LANGUAGE_TRADITIONAL_CHINESE = 1,
    LANGUAGE_SIMPLIFIED_CHINESE = 2,
    LANGUAGE_JAPANESE = 3,
    LANGUAGE_KOREAN = 4,
    OMNIFILE_MODEL = 1,
    OMNIFILE_TEXTURE = 2,
    OMNIFILE_IMAGE = 3,
    OMNIFILE_EXTRA = 5,
    FONT_BIG5 = 1,
    FONT_GB = 2,
    FONT_JIS = 3,
    FONT_END = 4,
};
