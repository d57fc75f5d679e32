#pragma once
// The game world as its scenes' nodes see it: the owner of materials, pose sets and blend tree sets.
// This least form keeps the material records it makes (without textures or device materials); the
// game world completes it. The operations are virtual so that tests can watch what nodes give back.
#include <cstdint>
#include <vector>

struct iL3DMaterial;
class iLSyOmniFile;

class iLSyGameWorld
{
  public:
    iLSyGameWorld() = default;
    virtual ~iLSyGameWorld();
    iLSyGameWorld(const iLSyGameWorld&) = delete;
    iLSyGameWorld& operator=(const iLSyGameWorld&) = delete;

    // Colours are r, g, b triples (null: defaults). The new material's alpha word is set when the alpha
    // flag is set or a second texture name is given; its colour-key word keeps the alpha flag. Returns
    // the material index, -1 when none could be made. The reference count starts at 0 (users beyond
    // the first).
    virtual int CreateMaterial(const char* pName, int iTextureCount, const float* pAmbient,
                               const float* pDiffuse, const float* pSpecular, float fShininess,
                               const float* pEmissive, int iAlpha, int iKeyRed, int iKeyGreen, int iKeyBlue,
                               const char* pSecondName, int iDevice1, int iDevice2);
    // A new material with the same flags; -1 for an index that names none.
    virtual int CloneMaterial(int iMaterial);
    // As CloneMaterial, with the texture layers loaded again (iShare is passed to the texture loader).
    virtual int CopyMaterial(int iMaterial, int iShare);
    // Drops one reference (not below 0); at 0 the material is freed.
    virtual void DeleteMaterial(int iMaterial);
    // Take or drop a node's reference on a pose set or blend tree set (0: nothing). Taking one gives 0
    // when the id names no set; this least form has no sets and takes any non-zero id.
    virtual int ReferencePoseSet(uint32_t uPoseSet);
    virtual int ReferenceBlendTreeSet(uint32_t uBlendTreeSet);
    virtual void DeletePoseSet(uint32_t uPoseSet);
    virtual void DeleteBlendTreeSet(uint32_t uBlendTreeSet);

    // What the 2D layer asks of its world: the graphic device id (0: none), the extra and image folders
    // ("" in this least form), the packed file of a kind (null: none) and the font character-set kind.
    virtual uint32_t GetGraphicDevice();
    virtual const char* GetExtraPath();
    virtual const char* GetImagePath();
    virtual iLSyOmniFile* GetOmniFile(int iKind);
    virtual int GetFontCharSet();

  private:
    int Adopt(iL3DMaterial* pMaterial);

    std::vector<iL3DMaterial*> m_Materials; // the records this world made and still owns
};
