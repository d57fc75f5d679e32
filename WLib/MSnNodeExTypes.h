#pragma once
// Movement of extended scene nodes: error tolerances, movement and water states, slip, gravity and
// sky limits.

// Scene node movement.
enum
{
    MX_STATUS_TERRAIN = 0,
    MX_STATUS_JUMPPING = 1,
    MX_STATUS_SLIPPING = 2,
    MX_STATUS_SWIMMING = 3,
    MX_WATER_STATUS_ABOVE = 0,
    MX_WATER_STATUS_INTERSECT = 1,
    MX_WATER_STATUS_BELOW = 2,
    MX_SUBS_OK = 0,
    MX_SUBS_COLLISION = 1,
    MX_SUBB_OK = 0,
    MX_SUBB_HASCHANGESWIMBOUND = 1,
    MX_MAX_SKY_CONCURRENT = 3,
};
const double MX_MAX_BACKPLANE_ERROR = 0.2;
const double MX_MAX_ALLOW_TF_ERROR = 0.2;
const double MX_MAX_ALLOW_VECTOR_ERROR = 0.002;
const double MX_MAX_ALLOW_HEIGHT_ERROR = 0.1;
const double NODEEX_SLIP_FORCE = 5.0;
const double NEX_DEFAULT_GRAVITY = 0.6;
const double NEX_DEFAULT_FLOATAGE = -0.6;
