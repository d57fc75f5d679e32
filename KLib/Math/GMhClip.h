#pragma once
// Polygon clipping and fan triangulation in place on lists of geometry items.
class GUtLList;

// The list holds the GGxVertexListData corners of one polygon in order. Keeps the part inside the closed
// rectangle (or box): new corners where edges cross a bound, with the position and texture coordinates
// interpolated and the normal of the edge's first corner; corners outside are deleted, corners on a
// bound stay. Bounds in the order min x, max x, min y, max y (min z, max z).
void GMhClipPolygonXY(GUtLList& vertices, float minX, float maxX, float minY, float maxY);
void GMhClipPolygonXYZ(GUtLList& vertices, float minX, float maxX, float minY, float maxY, float minZ,
                       float maxZ);
// Replaces every GGxFaceListData of more than three corners (i0 ... in-1) by the triangles (i0, i1, i2),
// (i0, i2, i3), ..., (i0, in-2, in-1) with its material, at its place.
void GMhTriangulateFaces(GUtLList& faces);
