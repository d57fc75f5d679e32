#pragma once
// A cube centred on the origin cut into n x n x n equal blocks; answers which block holds a point.
class G3DSpaceBlock
{
  public:
    G3DSpaceBlock(float fBlockSize, int iBlocksPerSide)
        : m_iBlocksPerSide(iBlocksPerSide), m_fBlockSize(fBlockSize)
    {
    }
    virtual ~G3DSpaceBlock() {}

    // ix x n x n + iy x n + iz, or -1 for a null point or one outside the grid. The quotients are
    // truncated toward zero, so the blocks on either side of 0 are one block.
    int GetBlockIndex(const float* pPoint) const;

  private:
    int m_iBlocksPerSide;
    float m_fBlockSize;
};
