#pragma once
// A node's bounding volume in its own space: an axis-aligned box, the centre of its elements weighted
// by their point counts, and a radius of half the largest box side (not the half diagonal). It is the
// merge of the elements' bounds records, one record per vertex frame.
#include <cstdint>

class iL3DNode;

struct iL3DBoundingVolume
{
    float m_afBox[6] = {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f}; // min x, max x, min y, max y, min z, max z
    float m_fRadius = 1.0f;
    int32_t m_iShowBox = 0;
    float m_afCentre[3] = {};
    int32_t m_iSelectedFrame = -1;

    // Rebuilds the volume from the node's elements; with iRecompute each element's record of its
    // current frame is first recomputed from its points. Left unchanged when nothing could be merged.
    void Compute(iL3DNode* pNode, int iRecompute);
    // Rebuilds the volume from the stored records of vertex frame iFrame (negative: each element's
    // current frame); nothing when iFrame is the frame already selected.
    void SelectFrame(iL3DNode* pNode, int iFrame);
};
