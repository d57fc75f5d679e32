#pragma once
// A skeletal creature: an engine character with skin models applied to it, in one scene named by a
// universe slot pair. Engine objects are made at the first show (or at construction when asked) and given
// back by IViolentShow(FALSE), which remembers the running pose. Characters and skins are loaded once per
// scene through the shared caches; creatures that come later take clones or copies.
#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnPose.h"

#include <cstdint>

// One animated texture-coordinate entry of a creature.
class G3DCreatureUVMove
{
  public:
    G3DCreatureUVMove() { Init(); }
    void Init()
    {
        m_bSkin = false;
        m_bEnvMap = true;
        m_iIndex = -1;
        m_iTexLayer = 0;
        m_fMoveU = 0.0f;
        m_fMoveV = 0.0f;
    }

    int m_iIndex;    // skin index (m_bSkin) or part index; -1 marks a free entry
    int m_iTexLayer; // kept with the entry, not read by the update
    float m_fMoveU;
    float m_fMoveV;
    bool m_bSkin;
    bool m_bEnvMap; // true: coordinates from the normals; false: the vertex's own, scrolled
};

class G3DMSCreature : public G3DCreature
{
  public:
    static const int kUVMoves = G3D_MAX_UVMOVE_PART;

    // From one file: skeleton and motion; for G3D_CREATURE_TYPE_KXCREATURE a complete character without
    // skins, for any other type a bone-skin creature whose only skin is the file too.
    G3DMSCreature(const GUtString& sFile, int iCreatureType, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
                  BOOL bShare, BOOL bCreateEmptySkins);
    // From a description (an empty one when null); a bone-skin creature.
    G3DMSCreature(const G3DMSData* pData, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx, BOOL bShare,
                  BOOL bCreateEmptySkins);
    ~G3DMSCreature() override;

    // A created copy from this creature's names, of the same creature type; the caller owns it.
    G3DCreature* IClone() override;
    BOOL IHaveObject() override { return m_pidSkins != nullptr; }
    BOOL IIsCreaturePart(NODEid idNode, BOOL bIncludeParts) override;
    void IPose(int iPose, float fFrame, BOOL bDeform) override;
    // FALSE once the motion has ended, or without a character.
    BOOL INextFrame(float fSteps, int iMode, BOOL bDeform) override;
    void ITransform(const float* pM12, DWORD dwMode) override;
    void ITranslate(const float* pV3, DWORD dwMode) override;
    // Without a creature node the output is left as it is.
    void IGetGlobalMatrix(float* pM16) override;
    void IShow(BOOL bShow) override;
    void ISetLODFactor(float fFactor, BOOL bFlag) override;
    void IViolentShow(BOOL bShow) override;
    void IShowBoundingBox(BOOL bShow) override;
    NODEid IGetCreaturePart(const GUtString& sName) override;
    CHARACTERid IGetCharacter() override { return m_fcCharacter.GetObjectID(); }
    void ISetRenderMode(DWORD dwMode) override;
    void ISetOpaque(float fOpacity) override;
    float IGetOpaque() override { return m_fOpaque; }
    // Boxes: min x, max x, min y, max y, min z, max z; corners: the four at minimum y, then the same four
    // at maximum y.
    void IQueryLocalBoundBox(float* pCorners24) override;
    void IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                             float* pMaxZ) override;
    void IQueryGlobalBoundBox(float* pCorners24) override;
    void IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                              float* pMaxZ) override;
    void IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre = nullptr) override;
    void ISetViewingCheck(bool bOn) override;
    void ISetRenderOption(DWORD dwOption, DWORD dwValue) override;
    int ICurrentPoseInfo(int* pPose, float* pFrame, int* pA, int* pB, int* pC, int* pD) override;
    int IQueryPoseInfo(int iPose, int* pA, int* pB, int* pC, int* pD) override;
    int IQueryOriginalPoseInfo(int iPose, int* p1, int* p2, int* p3, int* p4, int* p5, int* p6, int* p7,
                               int* p8, float* p9, int* p10) override;
    void ISwitchSkin(int iIndex, const GUtString& sFile, BOOL bShow = TRUE) override;
    // Colours c1..c5 go to the engine as (c1, c2, c4, c5, c3); index -1 (set only) reaches every skin or
    // part.
    void ISetMaterialBasicData(const float* p1, const float* p2, const float* p3, const float* p4,
                               const float* p5, int iIndex) override;
    bool IIsUVMove() override { return m_bUVMove != 0; }
    void IIsUVMove(bool bOn) override { m_bUVMove = bOn ? 1 : 0; }
    void IAddUVMoveData(bool bSkin, int iIndex, int iTexLayer, bool bEnvMap = true) override;
    void IRemoveUVMoveData(bool bSkin, int iIndex) override;
    // Each call moves every entry's offsets by 0.003 (back to 0 past 1.0).
    void IUpdateUVMoveData(const float* pUAxis, const float* pVAxis) override;
    void IGetMaterialBasicData(float* p1, float* p2, float* p3, float* p4, float* p5, int iIndex) override;

    // The creature takes its own copy of a skin it shares with the cache.
    void ISetOwnSkin(int iIndex);
    void ISetOwnSkeleton(bool) {}
    void IShowSkeleton(BOOL bShow);

    G3DMSData& IMSData() { return m_MSData; }
    int INumCurrentSkin() const { return m_iNumSkin; }
    const NODEid* ISkinArray() const { return m_pidSkins; }
    NODEid ICreatureNode() const { return m_idCreatureNode; }
    CHARACTERid ISkeletonID() const { return m_idSkeleton; }
    int IGetGWIdx() const { return m_iGameworldIdx; }
    int IGetSceneIdx() const { return m_iSceneIdx; }
    int IGetNumPart();
    // A part of the character by index or name (what other modules call finding a segment); 0 for none.
    NODEid IGetPart(int iIndex);
    NODEid IGetPart(const char* pName);
    const G3DCreatureUVMove& IGetUVMoveData(int i) const { return m_aUVMove[i]; }

  private:
    void _IInit(const G3DMSData& data, BOOL bLoadNow, BOOL bCreateEmptySkins);
    void _ICreateTheCreature(BOOL bCreateEmptySkins);
    void _IReleaseTheCreature();
    NODEid _ICreateEmptySkin();
    // Loads a skin from its name, then from its bare name in the engine's default folder.
    NODEid _ILoadSkin(const GUtString& sFile, const char* pTitle);
    void _IWearSkin(NODEid idSkin, BOOL bShow, bool bSetOpaque);
    void _ITakeOffSkin(int iIndex);
    // The nodes that the creature's operations reach: the skins (type 0) or the character's parts (type 1).
    template <class F> void _IForEachTarget(F f);

    // The skeleton cache holds characters by the (skeleton, motion) pair.
    GUtString _ISkeletonKey() const;
    CHARACTERid _IFindSharedSkeleton();
    void _IAddSharedSkeleton(CHARACTERid idCharacter);
    void _IAddSkeletonUser(CHARACTERid idCharacter);
    void _IReleaseSharedSkeleton();
    NODEid _IFindSharedSkin(int iIndex);
    void _IAddSharedSkin(int iIndex, NODEid idNode);
    void _IAddSkinUser(NODEid idNode);
    void _IReleaseSharedSkin(int iIndex);

    G3DMSData m_MSData{FALSE};
    CHARACTERid m_idSkeleton = 0;
    NODEid m_idCreatureNode = 0;
    int m_iGameworldIdx;
    int m_iSceneIdx;
    int m_iNumSkin = 0;
    NODEid* m_pidSkins = nullptr;
    BYTE* m_pbOwnSkin = nullptr;
    float m_fOpaque = 1.0f;
    LFnCharacter m_fcCharacter;
    LFnNode m_fcNode;
    LFnPose m_fcPose;
    G3DCreatureUVMove m_aUVMove[kUVMoves];
    BYTE m_bViewCheck = 1;
    BYTE m_bUVMove = 0;
    BYTE m_bOwnSkeleton = 1;
    // 1 while the creature counts as a user of a cached character (released with it).
    BYTE m_bSkeletonUser = 0;
};
