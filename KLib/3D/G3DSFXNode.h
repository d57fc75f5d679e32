#pragma once
// One special effect in a 3D scene: an exported-model node without a model file whose empty engine node is
// the effect's root, holding one effect of the effect runtime loaded from an effect file (".ef", read only
// by the runtime). Effect channels that follow a character bone follow the root through a one-bone
// character ("ROOT").
#include "KLib/3D/G3DXoNode.h"
#include "KLib/Utility/GUtString.h"
#include "engine/effects/CChannelManager.h"
#include "engine/effects/R1Character.h"

class _G3DSFXBaseNode : public R1Character
{
  public:
    explicit _G3DSFXBaseNode(NODEid idNode);

    int GetNumBones() override { return 1; }
    void GetBoneName(int iIndex, char* pName) override;
    int GetBoneNode(int) override { return static_cast<int>(m_idNode); }
    float GetPoseTime() override { return 0.0f; }
    int GetNumPoses() override { return 0; }
    int UsePose(int) override { return 1; }
    void Play(float) override {}
    int GetNumWeapon() override { return 0; }
    int GetSkeletonBaseNode() override { return static_cast<int>(m_idNode); }
    int GetWeaponID(int) override { return 0; }
    EffectVector QueryWeaponStartPos(int) override { return EffectVector(); }
    EffectVector QueryWeaponEndPos(int) override { return EffectVector(); }
    int Load(const char*) override { return 0; }

    NODEid m_idNode;
};

class G3DSFXNode : public G3DXoNode
{
  public:
    // The empty root engine node is made at once; with bLoadNow the effect is loaded as well.
    G3DSFXNode(const char* pEffectFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
               const GXpController* pController = nullptr);
    ~G3DSFXNode() override;

    // A name without folder is looked up in the effect folder; ".ef" is added unless the extension is
    // "EF" in any case. Names come from scene records and settings: absolute names and ".." are refused.
    // 1 when the effect runtime loaded it.
    int IReload(const char* pEffectFile);
    static void SetEffectPath(const char* pFolder);
    static const GUtString& GetEffectPath();

    CChannelManager& GetEffect() { return m_Effect; }
    // The file-name part of the effect last asked for, without folder and extension.
    const GUtString& GetEffectFileName() const { return m_sEffectFile; }
    _G3DSFXBaseNode* GetBaseNode() const { return m_pBaseNode; }

    // Effect nodes are not cloned: null.
    G3DNode* IClone() override { return nullptr; }
    // The effect's frame step while the effect system is active; 0 when it is not.
    int INextVertexArray(int iSteps, DWORD uMode) override;
    // 1 plays once, 2 plays looped, other values stop.
    void IShow(int iType) override;
    void IViolentShow(int iShow, int iLoadMode) override;

  protected:
    void _CreateTheNode(int iShow, NODEid idNode, int iLoadMode) override;
    void _ReleaseTheNode(int iFlag) override;

    _G3DSFXBaseNode* m_pBaseNode = nullptr;
    GUtString m_sEffectFile;
    CChannelManager m_Effect;

  private:
    void _IDropBaseNode();
};
