#pragma once
// The engine's enumerators, which the scripts also see as module constants under the same names.

enum KxTransformMode : int
{
    REPLACE = 0,
    LOCAL = 1,
    GLOBAL = 2,
};

enum KxAxis : int
{
    X_AXIS = 0,
    Y_AXIS = 1,
    Z_AXIS = 2,
    NEG_X_AXIS = 3,
    NEG_Y_AXIS = 4,
    NEG_Z_AXIS = 5,
};

enum KxRenderMode : int
{
    TEXTURE = 1,
    SHADING = 2,
    WIREFRAME = 3,
};

enum KxRenderOption : int
{
    ENABLE_Z_BUFFER = 1,
    ENABLE_Z_BUFFER_WRITE = 2,
    PERSPECTIVE_CORRECTION = 3,
    TEXTURE_INTERPOLATION = 4,
    ENABLE_FOG = 5,
    DITHERING = 6,
    ANTIALIASING = 7,
    SPECULAR = 8,
    TEXTURE_ADDRESS_MODE = 9,
    LIGHTING_ON = 10,
    SOURCE_BLEND_MODE = 11,
    DESTINATION_BLEND_MODE = 12,
    ENABLE_ALPHATEST = 13,
};

enum KxElementKind : int
{
    UNKNOWN = 0,
    INDEXED_TRIANGLE = 1,
    LABEL = 2,
    BOARD = 3,
    LINES = 4,
    BSPLINE = 5,
    BSPLINE_SURFACE = 6,
    PROGRESSIVE_MESH = 7,
};

// Request words of iL3DNode::Update.
enum KxUpdateFlag : int
{
    UPDATE_ALL_DATA = 1,
    UPDATE_VERTEX_ONLY = 2,
    UPDATE_NORMAL_ONLY = 4,
    UPDATE_TEXTURE_VERTEX_ONLY = 8,
    UPDATE_VERTEX_COLOR_ONLY = 16,
    UPDATE_BOARD_SIZE_ONLY = 32,
    UPDATE_BOARD_COLOR_ONLY = 64,
    UPDATE_BOARD_POSITION_ONLY = 128,
    UPDATE_WHOLE_NODE = 0x1000000,
};

enum KxMaterialReplace : int
{
    REPLACE_ALL = -2,
};

enum KxForceFieldType : int
{
    FORCEFIELD_NONE = 0,
    FORCEFIELD_PARALLEL = 1,
    FORCEFIELD_SPHERE = 2,
    FORCEFIELD_SINK = 3,
    FORCEFIELD_VORTEX = 4,
    FORCEFIELD_CONCENTRIC = 5,
    FORCEFIELD_RANGE = 16,
};

enum KxEmitterType : int
{
    EMITTER_POINT = 1,
    EMITTER_PLANE = 2,
};

// Motion data format words: key kind in the low 24 bits, flags above.
enum KxMotionFormat : unsigned int
{
    QUATERNION = 1,
    MATRIX12 = 2,
    RZXY = 3,
    RYXZ = 4,
    POSITION = 0x1000000,
    SPEED = 0x10000000,
};
