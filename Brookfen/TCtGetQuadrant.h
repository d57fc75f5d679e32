#pragma once
// The area quarter of a map point, the one the fight rules of a region are given for: x > 0, y > 0 is 0;
// x < 0, y > 0 is 1; x < 0, y < 0 is 2; x > 0, y < 0 is 3; a point on an axis is 0.
int TCtGetQuadrant(float fX, float fY);
