#pragma once
// Overlap tests of bounding volumes. Boxes in centre form: half extents e and centre c (float[3] each);
// an oriented box adds its unit axes (float[9], rows A0, A1, A2). Corner-form boxes are float[6].

// Separating axes; touching boxes overlap.
int GMhIsOBBIntersectOBB(const float* eA, const float* cA, const float* axesA, const float* eB, const float* cB,
                         const float* axesB);
// Positive depth on all three axes; touching boxes do not overlap.
int GMhIsAABBIntersectAABB(const float* eA, const float* cA, const float* eB, const float* cB);
// 1 when the squared distance from centre to the box is at most limit (the squared radius).
int GMhIsSphereIntersectAABB(const float* box, const float* centre, float limit);
int GMhIsAABBIntersectTriangle(const float* box, const float* tri);
