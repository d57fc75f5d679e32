#pragma once
// What the effect runtime asks of the engine's node, scene and material handles and of the node layer's
// sound levels. Until those handles exist the calls go to the installed engine (tests install a
// recording one); the default does nothing and gives no materials.
#include <cstdint>

class CEffectEngine
{
  public:
    virtual ~CEffectEngine() = default;

    // Four rows of three values (axes, translation), mode REPLACE.
    virtual void SetNodeMatrix(int iNode, const float afRows[12]) { (void)iNode, (void)afRows; }
    virtual void SetNodeVisible(int iNode, bool bVisible) { (void)iNode, (void)bVisible; }
    virtual void SetNodeOpaque(int iNode, float fOpacity) { (void)iNode, (void)fOpacity; }
    virtual void SetNodeRenderOption(int iNode, int iOption, int iValue) { (void)iNode, (void)iOption, (void)iValue; }
    // Moves the node into the scene and deletes it there.
    virtual void DeleteNode(int iScene, int iNode) { (void)iScene, (void)iNode; }
    virtual void Perform3DAudio(int iScene) { (void)iScene; }
    // A new node of the scene, made under the creation render group, the restore group current after;
    // 0 when none was made.
    virtual int CreateNode(int iScene, int iCreationGroup, int iRestoreGroup)
    {
        (void)iScene, (void)iCreationGroup, (void)iRestoreGroup;
        return 0;
    }
    // Vertices of 8 floats (x y z, red green blue in 0..1, u v); triangle records of 5 ints (material,
    // face mode, three indices). The node copies both.
    virtual void SetNodeTriangles(int iNode, const float* pVertices, int iVertexCount, const int32_t* pRecords,
                                  int iTriangleCount)
    {
        (void)iNode, (void)pVertices, (void)iVertexCount, (void)pRecords, (void)iTriangleCount;
    }
    // A billboard element on the node; its material id, 0 when none.
    virtual int SetNodeBoard(int iNode, float fWidth, float fHeight, const char* pTexture, bool bColourKey,
                             const uint8_t aKey[3])
    {
        (void)iNode, (void)fWidth, (void)fHeight, (void)pTexture, (void)bColourKey, (void)aKey;
        return 0;
    }
    // Rewrites vertex parts of the node's triangle element (bit 1 positions, 2 colours, 4 texture
    // coordinates) from vertices laid out as for SetNodeTriangles; a node with fewer vertices is left.
    virtual void UpdateNodeVertices(int iNode, int iParts, const float* pVertices, int iVertexCount)
    {
        (void)iNode, (void)iParts, (void)pVertices, (void)iVertexCount;
    }
    // The node's global matrix as four rows of three values; false for a node that has none.
    virtual bool GetNodeGlobalMatrix(int iNode, float afRows[12])
    {
        (void)iNode, (void)afRows;
        return false;
    }
    virtual void SetNodeViewCheck(int iNode, int iValue) { (void)iNode, (void)iValue; }
    virtual void SetNodePosition(int iNode, float x, float y, float z) { (void)iNode, (void)x, (void)y, (void)z; }
    // A billboard node's drawn size, updated alone.
    virtual void SetNodeBoardSize(int iNode, float fWidth, float fHeight) { (void)iNode, (void)fWidth, (void)fHeight; }
    // The node layer's 3D sound nodes: made for a sound's base name (a loaded name is cloned when asked),
    // released by node and name; 0 when none was made.
    virtual int CreateAudioNode(const char* pSound, bool bClone)
    {
        (void)pSound, (void)bClone;
        return 0;
    }
    virtual void ReleaseAudioNode(int iNode, const char* pSound) { (void)iNode, (void)pSound; }
    virtual void SetAudioVolume(int iNode, float fVolume) { (void)iNode, (void)fVolume; }
    virtual void PlayAudio(int iNode, bool bLoop) { (void)iNode, (void)bLoop; }
    virtual void StopAudio(int iNode) { (void)iNode; }
    virtual void UpdateAudio3D(int iNode, int iListener) { (void)iNode, (void)iListener; }
    // A copy of the node sharing its geometry; 0 when none.
    virtual int CloneNode(int iNode)
    {
        (void)iNode;
        return 0;
    }
    // A material of the scene's host world for the texture's base name; -1 when none.
    virtual int CreateMaterial(int iScene, const char* pTexture, bool bColourKey, const uint8_t aKey[3])
    {
        (void)iScene, (void)pTexture, (void)bColourKey, (void)aKey;
        return -1;
    }
    virtual void DeleteMaterial(int iScene, int iMaterial) { (void)iScene, (void)iMaterial; }
    virtual void NextTexture(int iMaterial, int iFrames, int iMode) { (void)iMaterial, (void)iFrames, (void)iMode; }
    // The node layer's effect-sound level (kept when enabled, else 0) and second sound level.
    virtual void SetNodeLayerEffectSoundLevel(float fVolume, bool bEnabled) { (void)fVolume, (void)bEnabled; }
    virtual void SetNodeLayerSecondSoundLevel(float fVolume) { (void)fVolume; }
};

// Never null; null installs the default.
CEffectEngine& GetEffectEngine();
void SetEffectEngine(CEffectEngine* pEngine);
