#pragma once
// The engine side of a space: the scene's own texture archive, switched in while the scene's objects are
// created, and the engine nodes of the objects a space builds from its object lists.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class G3DNode;
class GXpDummy;
class GXpModel;
class MSn3DAudioListData;
class MSnSpace;

class GxIMSnSpace
{
  public:
    enum
    {
        // The engine's archive kind for textures.
        TEXTURE_OMNI_KIND = 2,
        // Failing scene archives reported per run.
        MAX_REPORTED_OMNI_FAILURES = 30,
    };

    GxIMSnSpace() {}
    virtual ~GxIMSnSpace() {}

    // Saves the active texture archive and loads the scene's (the world's texture path, then the name).
    void _GxISetTextureOnmiFile(const char* pSceneName);
    // Loads the saved archive again; nothing when none is saved.
    void _GxIRestoreTextureOnmiFile();
    const GUtString& SavedTextureOnmiFile() const { return m_sOldTexOnmiFile; }
    static int ReportedTextureOnmiFailures();

    // A node that only carries the stored record's animation (a group's, a light's).
    G3DNode* _GxICreateXoNode(const GXpDummy* pRecord, int iUniverseIdx, int iSceneIdx);
    G3DNode* _GxICreateAudioNode(const char* pFile, const MSn3DAudioListData* pRecord, int iUniverseIdx,
                                 int iSceneIdx);
    // A model node named file@scene that loads in two stream rounds from the two files and offsets.
    G3DNode* _GxICreateStreamedXoNode(const char* pFile, int iShow, const char* pFirstFile, int iFirstOffset,
                                      const char* pSecondFile, int iSecondOffset, int iUniverseIdx,
                                      int iSceneIdx);
    G3DNode* _GxICreateSkyNode(const char* pFile, GXpModel* pModel, int iUniverseIdx, int iSceneIdx);

  private:
    MSnSpace* _Space();
    // The game world of the space's universe, or null.
    class LFnGameWorld* _GameWorld();
    GUtString _SharedName(const char* pFile);

    GUtString m_sOldTexOnmiFile;
};
