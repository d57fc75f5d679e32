/*
 * Builds a creature from an engine character and the skin nodes applied to it, and tears it down
 * again while keeping the names it needs to be rebuilt. _IInit stores normalised names and sets
 * m_bWaiting; a show then runs _ICreateTheCreature, which looks in the skeleton and skin caches
 * before loading, and IViolentShow(FALSE) runs _IReleaseTheCreature, which gives back one cache
 * use for each one taken. m_pidSkins and m_pbOwnSkin run parallel to the skin list in m_MSData,
 * the second telling whether a node is this creature's to delete or the cache's master. m_fcNode
 * is a single wrapper pointed at one node after another, so each method sets its object id before
 * using it and none may rely on where an earlier call left it. Placement goes to the character's
 * base node, while material, level-of-detail and box operations reach skins or character parts
 * through _IForEachTarget.
 */
#include "KLib/3D/G3DMSCreature.h"

#include "KLib/3D/G3DNodeCache.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnScene.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const char* const kCreateTitle = "G3DMSCreature::_ICreateTheCreature() error!";
const char* const kShowTitle = "G3DMSCreature::IViolentShow() error!";
const char* const kSwitchTitle = "G3DMSCreature::ISwitchSkin() error!";
// Passed to GotoLabel with a running count to step through the display elements of a node, until
// the call answers 0.
const uint32_t kElementLabel = static_cast<uint32_t>(-2);
// Added to both offsets of an entry on each update call, so the speed follows the call rate: a
// full run from 0 past 1 takes about 334 calls.
const float kUVStep = 0.003f;

// Capitals hold the minimum and small letters the maximum of an axis. A box of x 0..1, y 0..2, z
// 0..3 gives (1,0,0), (1,0,3), (0,0,3), (0,0,0), then the same four with y = 2.
void BoxCorners(const float* b, float* pCorners24)
{
    const float X = b[0], x = b[1], Y = b[2], y = b[3], Z = b[4], z = b[5];
    const float af[24] = {x, Y, Z, x, Y, z, X, Y, z, X, Y, Z, x, y, Z, x, y, z, X, y, z, X, y, Z};
    std::memcpy(pCorners24, af, sizeof af);
}

// Writes the six values in the order min, max for x, y and z; a caller that wants just some of
// them passes null for the rest.
void PutBox(const float* b, float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
            float* pMaxZ)
{
    float* apOut[6] = {pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ};
    for (int i = 0; i < 6; ++i)
        if (apOut[i])
            *apOut[i] = b[i];
}

// Dropping the extension and upper-casing gives different spellings of one file the same cache
// key, so they share one loaded object.
GUtString StoredName(const GUtString& sName)
{
    GUtString s = GUtFilePath(sName).GetPathWithoutExt();
    s.Upper();
    return s;
}

// Skeleton and skin names come from data rows; the engine's loaders check only the last part of a name,
// so one that would leave the data folder (absolute, a drive, "..") is refused here.
bool IsInsideDataFolder(const GUtString& sName, const char* pTitle)
{
    if (Pf::IsNameInsideFolder(sName.c_str()))
        return true;
    debug_out.DisplayMsg(1, pTitle, "refused the name %s: it leaves the data folder", sName.c_str());
    return false;
}

LFnScene& SceneOf(int iUniverseIdx, int iSceneIdx)
{
    return G3DGetScene(iUniverseIdx, iSceneIdx).GetHandle();
}
} // namespace

// ---------------------------------------------------------------- construction and release

G3DMSCreature::G3DMSCreature(const GUtString& sFile, int iCreatureType, BOOL bLoadNow, int iUniverseIdx,
                             int iSceneIdx, BOOL bShare, BOOL bCreateEmptySkins)
    : m_iGameworldIdx(iUniverseIdx), m_iSceneIdx(iSceneIdx)
{
    m_bShare = bShare ? 1 : 0;
    G3DMSData data(FALSE);
    data.SkeletonFile(sFile);
    data.MotionFile(sFile);
    // Creation itself does not look at the type. It decides here whether the file also becomes a
    // skin, and later which nodes _IForEachTarget and IIsCreaturePart visit.
    if (iCreatureType == G3D_CREATURE_TYPE_KXCREATURE)
        m_iCreatureType = G3D_CREATURE_TYPE_KXCREATURE;
    else
    {
        m_iCreatureType = G3D_CREATURE_TYPE_BONESKIN;
        data.AddSkinFile(sFile);
    }
    _IInit(data, bLoadNow, bCreateEmptySkins);
}

G3DMSCreature::G3DMSCreature(const G3DMSData* pData, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
                             BOOL bShare, BOOL bCreateEmptySkins)
    : m_iGameworldIdx(iUniverseIdx), m_iSceneIdx(iSceneIdx)
{
    m_bShare = bShare ? 1 : 0;
    m_iCreatureType = G3D_CREATURE_TYPE_BONESKIN;
    const G3DMSData empty(FALSE);
    _IInit(pData ? *pData : empty, bLoadNow, bCreateEmptySkins);
}

// Release has to run here too, since the caches count this creature as a user and the copies it
// owns would otherwise stay in the scene.
G3DMSCreature::~G3DMSCreature()
{
    _IReleaseTheCreature();
}

void G3DMSCreature::_IInit(const G3DMSData& data, BOOL bLoadNow, BOOL bCreateEmptySkins)
{
    m_MSData.SkeletonFile(StoredName(data.SkeletonFile()));
    m_MSData.MotionFile(StoredName(data.MotionFile()));
    // Read by position: the description's own walk cursor is left where it was.
    G3DMSData& source = const_cast<G3DMSData&>(data);
    for (int i = 0; i < source.SkinSize(); ++i)
        if (const GUtString* pSkin = source.GetSkin(i))
            m_MSData.AddSkinFile(StoredName(*pSkin));
    // Waiting means that no engine objects exist yet; IShow and IViolentShow read this flag to
    // decide between creating and merely changing visibility.
    m_bWaiting = 1;
    if (bLoadNow)
        _ICreateTheCreature(bCreateEmptySkins);
}

NODEid G3DMSCreature::_ICreateEmptySkin()
{
    // A node joins the render group that is current when it is made, so group 1 is selected just
    // for this call and group 0 put back, or nodes made later would land in group 1 as well.
    LFnScene& scene = SceneOf(m_iGameworldIdx, m_iSceneIdx);
    scene.SetCurrentRenderGroup(1);
    const NODEid id = scene.CreateNode(0);
    scene.SetCurrentRenderGroup(0);
    return id;
}

NODEid G3DMSCreature::_ILoadSkin(const GUtString& sFile, const char* pTitle)
{
    // The node is made before the name is checked, and its id is returned even when the name is
    // refused or both loads fail. Callers therefore see 0 only when the node itself could not be
    // made, and otherwise get a node that may be empty.
    const NODEid id = _ICreateEmptySkin();
    m_fcNode.SetObjectID(id);
    if (!IsInsideDataFolder(sFile, pTitle))
        return id;
    if (id != 0 && !m_fcNode.Load(sFile.c_str()))
    {
        debug_out.DisplayMsg(1, pTitle, "Can't Load skin from - %s, Try to load it from default folder",
                             sFile.c_str());
        const GUtString sName = GUtFilePath(sFile).GetName();
        if (!m_fcNode.Load(sName.c_str()))
            debug_out.DisplayMsg(1, pTitle, "Load skin fail - %s", sName.c_str());
    }
    return id;
}

void G3DMSCreature::_IWearSkin(NODEid idSkin, BOOL bShow, bool bSetOpaque)
{
    // Sets up the node before handing it to the character. Opacity is optional because creation
    // sets it once for the whole character at its end, while a switch brings in a single new skin
    // that must catch up with m_fOpaque.
    m_fcNode.SetObjectID(idSkin);
    m_fcNode.SetAutoLOD(0, 1);
    m_fcNode.SetVisible(bShow ? 1 : 0);
    if (bSetOpaque)
        m_fcNode.SetOpaque(m_fOpaque);
    m_fcNode.SetViewCheck(m_bViewCheck);
    m_fcCharacter.ApplySkin(idSkin);
}

void G3DMSCreature::_ICreateTheCreature(BOOL bCreateEmptySkins)
{
    // An early return here or below leaves m_bWaiting at 1, so the next show tries again.
    if (m_MSData.SkeletonFile().IsEmpty() || m_MSData.MotionFile().IsEmpty())
        return;
    // The motion name is not checked because creation uses it just as half of the cache key; the
    // skeleton name is the one that reaches the loader.
    if (!IsInsideDataFolder(m_MSData.SkeletonFile(), kCreateTitle))
        return;
    LFnScene& scene = SceneOf(m_iGameworldIdx, m_iSceneIdx);

    // The character.
    m_idSkeleton = 0;
    m_bSkeletonUser = 0;
    // A character for the same key already exists in this scene, so nothing is loaded. m_bShare
    // picks a clone or a copy, and in both cases the result belongs to this creature and is
    // deleted on release.
    if (const CHARACTERid idCached = _IFindSharedSkeleton())
    {
        m_fcCharacter.SetObjectID(idCached);
        m_idSkeleton = m_bShare ? m_fcCharacter.Clone(0) : m_fcCharacter.Copy(0);
        if (m_idSkeleton == 0)
            debug_out.DisplayMsg(1, kCreateTitle, "clone skeleton fail - %s",
                                 m_MSData.SkeletonFile().c_str());
        m_fcCharacter.SetObjectID(m_idSkeleton);
        m_fcCharacter.SetVisible(1);
        m_bOwnSkeleton = 1;
        // Only a creature with a character is released, so only it counts as a user.
        if (m_idSkeleton != 0)
            _IAddSkeletonUser(idCached);
    }
    else
    {
        const CHARACTERid idLoaded = scene.LoadCharacter(m_MSData.SkeletonFile().c_str());
        if (idLoaded == 0)
            debug_out.DisplayMsg(1, kCreateTitle, "Load skeleton fail - %s", m_MSData.SkeletonFile().c_str());
        else
        {
            // The freshly loaded character becomes the cache's master, and this creature is
            // recorded as a user of it whether it goes on to use the master or a copy.
            _IAddSharedSkeleton(idLoaded);
            if (m_bShare)
            {
                // The first sharing creature uses the master itself, so it must not delete it:
                // with m_bOwnSkeleton at 0, release just hides it.
                m_idSkeleton = idLoaded;
                m_bOwnSkeleton = 0;
            }
            else
            {
                m_fcCharacter.SetObjectID(idLoaded);
                // The master stays in the scene merely as a source for copies; left visible it
                // would stand there beside the creature.
                m_fcCharacter.SetVisible(0);
                m_idSkeleton = m_fcCharacter.Copy(0);
                if (m_idSkeleton == 0)
                {
                    debug_out.DisplayMsg(1, kCreateTitle, "copy skeleton fail - %s",
                                         m_MSData.SkeletonFile().c_str());
                    // Nothing will release the master for this creature: it lets go at once.
                    _IReleaseSharedSkeleton();
                    m_bSkeletonUser = 0;
                }
                m_bOwnSkeleton = 1;
            }
        }
        m_fcCharacter.SetObjectID(m_idSkeleton);
        m_fcCharacter.SetVisible(1);
    }
    // The base node stands for the whole creature: ITransform, ITranslate and the global matrix
    // and box all work on it.
    m_idCreatureNode = m_fcCharacter.GetBase();
    // Resumes the pose and frame that IViolentShow(FALSE) saved, so a creature that was released
    // and shown again carries on where it stopped.
    m_fcCharacter.SetPose(m_iViolentShowPose, m_fViolentShowFrame, 1);

    // The skins.
    m_iNumSkin = m_MSData.SkinSize();
    if (m_iNumSkin > 0)
    {
        // The trailing parentheses zero both arrays, and 0 marks an empty slot. IHaveObject tests
        // this pointer, so a creature without skins answers FALSE even when its character exists.
        m_pidSkins = new NODEid[m_iNumSkin]();
        m_pbOwnSkin = new BYTE[m_iNumSkin]();
    }
    for (int i = 0; i < m_iNumSkin; ++i)
    {
        const GUtString* pFile = m_MSData.GetSkin(i);
        NODEid idSkin = 0;
        if (!pFile || pFile->IsEmpty())
        {
            // An unnamed skin keeps its slot, so the indices of the others still match m_MSData.
            // Its node, if one is wanted, is owned by the creature and never enters the cache.
            if (bCreateEmptySkins)
            {
                idSkin = _ICreateEmptySkin();
                m_fcNode.SetObjectID(idSkin);
                m_fcNode.SetViewCheck(m_bViewCheck);
                m_fcCharacter.ApplySkin(idSkin);
            }
            m_pidSkins[i] = idSkin;
            m_pbOwnSkin[i] = 1;
            continue;
        }
        // If two slots name the same file, slot 0 loads it, registers it and wears the master (own
        // 0), and slot 1 then finds it here and wears a copy (own 1). That makes two uses, and
        // each slot's take-off gives one back.
        if (const NODEid idCached = _IFindSharedSkin(i))
        {
            m_fcNode.SetObjectID(idCached);
            idSkin = m_fcNode.Copy();
            m_pbOwnSkin[i] = 1;
            // Counted just when the copy exists, because _ITakeOffSkin skips a slot holding 0 and
            // would never give the use back.
            if (idSkin != 0)
                _IAddSkinUser(idCached);
        }
        else
        {
            idSkin = _ILoadSkin(*pFile, kShowTitle);
            if (idSkin != 0)
                _IAddSharedSkin(i, idSkin);
            m_pbOwnSkin[i] = 0;
        }
        m_pidSkins[i] = idSkin;
        if (idSkin != 0)
            _IWearSkin(idSkin, TRUE, false);
    }
    // Comes after the loop so that the skins are already applied; this is why _IWearSkin was told
    // to leave opacity alone.
    m_fcCharacter.SetOpaque(m_fOpaque);
    // Cleared even if the character or a skin failed to load. Later shows then just change
    // visibility, and another attempt needs IViolentShow(FALSE) first.
    m_bWaiting = 0;
}

void G3DMSCreature::_ITakeOffSkin(int iIndex)
{
    // The index must be within m_iNumSkin; callers check it. A slot holding 0 is left alone, so
    // taking off the same skin twice gives back one cache use, not two.
    const NODEid idSkin = m_pidSkins[iIndex];
    if (idSkin == 0)
        return;
    // The skin has to leave the character before its node is deleted or hidden, while the id still
    // names it.
    m_fcCharacter.TakeOffSkin(idSkin);
    if (m_pbOwnSkin[iIndex])
        SceneOf(m_iGameworldIdx, m_iSceneIdx).DeleteNode(idSkin);
    else
    {
        // The master stays for the cache's other users; hidden, it leaves no skin behind.
        m_fcNode.SetObjectID(idSkin);
        m_fcNode.SetVisible(0);
        m_fcNode.SetObjectID(0);
    }
    // The cache entry is found by the name now in m_MSData, so a new name may be stored for the
    // slot only after this call.
    _IReleaseSharedSkin(iIndex);
    m_pidSkins[iIndex] = 0;
    m_pbOwnSkin[iIndex] = 1;
}

void G3DMSCreature::_IReleaseTheCreature()
{
    // Skins go first, because taking one off needs m_fcCharacter to still point at the living
    // character.
    for (int i = 0; i < m_iNumSkin; ++i)
        _ITakeOffSkin(i);
    delete[] m_pidSkins;
    m_pidSkins = nullptr;
    delete[] m_pbOwnSkin;
    m_pbOwnSkin = nullptr;
    m_iNumSkin = 0;

    // A nonzero id means that creation counted exactly one use of the cached character, which is
    // given back below. The key is rebuilt from m_MSData at that point, so the skeleton and motion
    // names must not change between creation and release.
    if (m_idSkeleton != 0)
    {
        m_fcCharacter.SetObjectID(m_idSkeleton);
        if (m_bOwnSkeleton)
            SceneOf(m_iGameworldIdx, m_iSceneIdx).DeleteCharacter(m_idSkeleton);
        else
            // The master character stays for the cache's other users: hidden, not left standing.
            m_fcCharacter.SetVisible(0);
        m_fcCharacter.SetObjectID(0);
        m_idSkeleton = 0;
        _IReleaseSharedSkeleton();
    }
    else if (m_bSkeletonUser)
        _IReleaseSharedSkeleton();
    m_bSkeletonUser = 0;
    m_idCreatureNode = 0;
    m_fcNode.SetObjectID(0);
    // With the ids zeroed, the arrays null and the names kept, a second release does nothing and
    // the next show can build everything again.
    m_bWaiting = 1;
}

// ---------------------------------------------------------------- caches

GUtString G3DMSCreature::_ISkeletonKey() const
{
    // '|' never appears in a file name, so two pairs never share a key.
    return m_MSData.MotionFile() + GUtString("|") + m_MSData.SkeletonFile();
}

CHARACTERid G3DMSCreature::_IFindSharedSkeleton()
{
    // The universe and scene indices are part of the lookup, so a character loaded for one scene
    // is not handed to a creature in another.
    return G3DGetSkeletonCache().Find(_ISkeletonKey(), m_iGameworldIdx, m_iSceneIdx);
}

void G3DMSCreature::_IAddSharedSkeleton(CHARACTERid idCharacter)
{
    G3DGetSkeletonCache().Add(idCharacter, _ISkeletonKey(), m_iGameworldIdx, m_iSceneIdx);
    m_bSkeletonUser = 1;
}

void G3DMSCreature::_IAddSkeletonUser(CHARACTERid idCharacter)
{
    G3DGetSkeletonCache().AddUser(idCharacter, m_iGameworldIdx, m_iSceneIdx);
    m_bSkeletonUser = 1;
}

void G3DMSCreature::_IReleaseSharedSkeleton()
{
    G3DGetSkeletonCache().Release(_ISkeletonKey(), m_iGameworldIdx, m_iSceneIdx);
}

NODEid G3DMSCreature::_IFindSharedSkin(int iIndex)
{
    const GUtString* pFile = m_MSData.GetSkin(iIndex);
    return pFile ? G3DGetSkinCache().Find(*pFile, m_iGameworldIdx, m_iSceneIdx) : 0;
}

void G3DMSCreature::_IAddSharedSkin(int iIndex, NODEid idNode)
{
    if (const GUtString* pFile = m_MSData.GetSkin(iIndex))
        G3DGetSkinCache().Add(idNode, *pFile, m_iGameworldIdx, m_iSceneIdx);
}

void G3DMSCreature::_IAddSkinUser(NODEid idNode)
{
    G3DGetSkinCache().AddUser(idNode, m_iGameworldIdx, m_iSceneIdx);
}

void G3DMSCreature::_IReleaseSharedSkin(int iIndex)
{
    const GUtString* pFile = m_MSData.GetSkin(iIndex);
    // Unnamed skins were never registered with the cache, so they have no use to give back.
    if (pFile && !pFile->IsEmpty())
        G3DGetSkinCache().Release(*pFile, m_iGameworldIdx, m_iSceneIdx);
}

// ---------------------------------------------------------------- showing, skins, cloning

void G3DMSCreature::IViolentShow(BOOL bShow)
{
    // Hiding here means giving the engine objects back, not switching visibility; showing builds
    // them again if they are gone.
    if (!bShow)
    {
        // Nothing is built, and the pose remembered from the last release must not be overwritten.
        if (m_bWaiting)
            return;
        if (m_idSkeleton != 0)
        {
            // Must be read before the release, which detaches m_fcCharacter from the character.
            m_iViolentShowPose = m_fcCharacter.GetCurrentPose();
            m_fViolentShowFrame = m_fcCharacter.GetCurrentFrame();
        }
        _IReleaseTheCreature();
    }
    else if (m_bWaiting)
        _ICreateTheCreature(FALSE);
    else
        IShow(TRUE);
}

void G3DMSCreature::IShow(BOOL bShow)
{
    // While waiting, TRUE creates the creature and FALSE does nothing. The two methods cannot call
    // each other endlessly, since IViolentShow comes back here only when m_bWaiting is 0.
    if (m_bWaiting)
    {
        IViolentShow(bShow);
        return;
    }
    for (int i = 0; i < m_iNumSkin; ++i)
    {
        m_fcNode.SetObjectID(m_pidSkins[i]);
        m_fcNode.SetVisible(bShow ? 1 : 0);
    }
    m_fcCharacter.SetVisible(bShow ? 1 : 0);
}

void G3DMSCreature::ISwitchSkin(int iIndex, const GUtString& sFile, BOOL bShow)
{
    // Slots exist only after creation, so a switch on a waiting creature does nothing and its
    // stored name stays as it was.
    if (iIndex < 0 || iIndex >= m_iNumSkin)
        return;
    GUtString sNew = sFile;
    sNew.Upper();
    const GUtString* pOld = m_MSData.GetSkin(iIndex);
    // The same name ends the call at once, and bShow is then not applied either.
    if (pOld && *pOld == sNew)
        return;

    // The old skin goes under its old name, so the cache counts stay right even without a character.
    _ITakeOffSkin(iIndex);
    // Stored after the take-off, which needed the old name, and before _IFindSharedSkin, which
    // reads the name back by index. Going from A to B thus gives back a use of A and then looks up
    // B.
    m_MSData.SwitchSkinFile(iIndex, sNew);
    // An empty name is a way to leave the slot bare; the character keeps its other skins.
    if (m_idSkeleton == 0 || sNew.IsEmpty())
        return;

    NODEid idSkin = 0;
    // Same rule as in creation: a cached skin is copied and owned, while a newly loaded one
    // becomes the master and is worn directly.
    if (const NODEid idCached = _IFindSharedSkin(iIndex))
    {
        m_fcNode.SetObjectID(idCached);
        idSkin = m_fcNode.Copy();
        m_pbOwnSkin[iIndex] = 1;
        if (idSkin != 0)
            _IAddSkinUser(idCached);
    }
    else
    {
        idSkin = _ILoadSkin(sNew, kSwitchTitle);
        if (idSkin != 0)
            _IAddSharedSkin(iIndex, idSkin);
        m_pbOwnSkin[iIndex] = 0;
    }
    m_pidSkins[iIndex] = idSkin;
    if (idSkin != 0)
        _IWearSkin(idSkin, bShow, true);
}

void G3DMSCreature::ISetOwnSkin(int iIndex)
{
    // Only a slot wearing the master has anything to do; an empty slot or one that already holds
    // its own copy is left alone.
    if (iIndex < 0 || iIndex >= m_iNumSkin || m_pidSkins[iIndex] == 0 || m_pbOwnSkin[iIndex])
        return;
    const NODEid idMaster = m_pidSkins[iIndex];
    m_fcCharacter.TakeOffSkin(idMaster);
    m_fcNode.SetObjectID(idMaster);
    // Read before the master is hidden, because the copy is made from the hidden node and must get
    // the earlier visibility back.
    const int bVisible = m_fcNode.IsVisible();
    m_fcNode.SetVisible(0);
    const NODEid idCopy = m_fcNode.Copy();
    if (idCopy == 0)
    {
        // No copy: the creature goes on wearing the master.
        m_fcNode.SetVisible(bVisible);
        m_fcCharacter.ApplySkin(idMaster);
        return;
    }
    m_fcNode.SetObjectID(idCopy);
    m_fcNode.SetAutoLOD(0, 1);
    m_fcNode.SetVisible(bVisible);
    m_fcNode.SetOpaque(m_fOpaque);
    m_fcNode.SetViewCheck(m_bViewCheck);
    m_fcCharacter.ApplySkin(idCopy);
    // The cache use is kept although the master is no longer worn: _ITakeOffSkin later gives it
    // back by name, whichever node the slot holds.
    m_pidSkins[iIndex] = idCopy;
    m_pbOwnSkin[iIndex] = 1;
}

G3DCreature* G3DMSCreature::IClone()
{
    G3DMSData data(FALSE);
    data.SkeletonFile(m_MSData.SkeletonFile());
    data.MotionFile(m_MSData.MotionFile());
    for (int i = 0; i < m_MSData.SkinSize(); ++i)
        if (const GUtString* pSkin = m_MSData.GetSkin(i))
            data.AddSkinFile(*pSkin);
    // Only names are carried over. The clone is built at once with sharing on and without nodes
    // for unnamed skins; its opacity, view check and coordinate moves start from their defaults.
    G3DMSCreature* pClone = new G3DMSCreature(&data, TRUE, m_iGameworldIdx, m_iSceneIdx, TRUE, FALSE);
    // A complete character stays one: its parts, not skins, answer the part and box operations.
    pClone->m_iCreatureType = m_iCreatureType;
    return pClone;
}

void G3DMSCreature::IShowSkeleton(BOOL bShow)
{
    if (m_idSkeleton != 0)
        m_fcCharacter.ShowBones(bShow);
}

int G3DMSCreature::IGetNumPart()
{
    return m_fcCharacter.GetPartNumber();
}

NODEid G3DMSCreature::IGetPart(int iIndex)
{
    return m_fcCharacter.Find(iIndex);
}

NODEid G3DMSCreature::IGetPart(const char* pName)
{
    return pName ? m_fcCharacter.Find(pName) : 0;
}

// ---------------------------------------------------------------- placement and rendering switches

template <class F> void G3DMSCreature::_IForEachTarget(F f)
{
    // The callback gets the slot or part index and an id that is never 0. It may point m_fcNode
    // elsewhere, but not m_fcCharacter, which the part loop keeps reading.
    if (m_iCreatureType == G3D_CREATURE_TYPE_KXCREATURE)
    {
        if (m_idSkeleton == 0)
            return;
        const int iParts = m_fcCharacter.GetPartNumber();
        for (int i = 0; i < iParts; ++i)
            if (const NODEid id = m_fcCharacter.Find(i))
                f(i, id);
    }
    else
        for (int i = 0; i < m_iNumSkin; ++i)
            if (m_pidSkins[i] != 0)
                f(i, m_pidSkins[i]);
}

void G3DMSCreature::ITransform(const float* pM12, DWORD dwMode)
{
    if (m_idCreatureNode == 0 || !pM12)
        return;
    m_fcNode.SetObjectID(m_idCreatureNode);
    m_fcNode.SetMatrix(pM12, dwMode);
}

void G3DMSCreature::ITranslate(const float* pV3, DWORD dwMode)
{
    if (m_idCreatureNode == 0 || !pV3)
        return;
    m_fcNode.SetObjectID(m_idCreatureNode);
    m_fcNode.Translate(pV3[0], pV3[1], pV3[2], dwMode);
}

void G3DMSCreature::IGetGlobalMatrix(float* pM16)
{
    if (m_idCreatureNode == 0 || !pM16)
        return;
    m_fcNode.SetObjectID(m_idCreatureNode);
    if (const float* p = m_fcNode.GetGlobalMatrix())
        std::memcpy(pM16, p, 16 * sizeof(float));
}

void G3DMSCreature::IShowBoundingBox(BOOL bShow)
{
    for (int i = 0; i < m_iNumSkin; ++i)
    {
        m_fcNode.SetObjectID(m_pidSkins[i]);
        m_fcNode.ShowBoundingBox(bShow);
    }
}

void G3DMSCreature::ISetRenderMode(DWORD dwMode)
{
    // Visits skin slots alone, so a complete character built without skins is not affected, unlike
    // in ISetLODFactor.
    for (int i = 0; i < m_iNumSkin; ++i)
    {
        m_fcNode.SetObjectID(m_pidSkins[i]);
        m_fcNode.SetRenderMode(static_cast<int>(dwMode));
    }
}

void G3DMSCreature::ISetRenderOption(DWORD dwOption, DWORD dwValue)
{
    for (int i = 0; i < m_iNumSkin; ++i)
    {
        m_fcNode.SetObjectID(m_pidSkins[i]);
        m_fcNode.SetRenderOption(dwOption, dwValue);
    }
}

void G3DMSCreature::ISetViewingCheck(bool bOn)
{
    // Kept even when no skins exist, since skins made or switched in later read it from here.
    m_bViewCheck = bOn ? 1 : 0;
    for (int i = 0; i < m_iNumSkin; ++i)
        if (m_pidSkins[i] != 0)
        {
            m_fcNode.SetObjectID(m_pidSkins[i]);
            m_fcNode.SetViewCheck(m_bViewCheck);
        }
}

void G3DMSCreature::ISetOpaque(float fOpacity)
{
    // Remembered without a character too; creation, ISwitchSkin and ISetOwnSkin apply it to what
    // they make.
    m_fOpaque = fOpacity;
    if (m_idSkeleton != 0)
        m_fcCharacter.SetOpaque(fOpacity);
}

void G3DMSCreature::ISetLODFactor(float fFactor, BOOL bFlag)
{
    if (m_idSkeleton == 0)
        return;
    _IForEachTarget(
        [&](int, NODEid id)
        {
            m_fcNode.SetObjectID(id);
            m_fcNode.SetLODFactor(fFactor, bFlag);
        });
}

// ---------------------------------------------------------------- parts and poses

BOOL G3DMSCreature::IIsCreaturePart(NODEid idNode, BOOL bIncludeParts)
{
    // Needed before the search, because empty slots hold 0 and would match.
    if (idNode == 0)
        return FALSE;
    for (int i = 0; i < m_iNumSkin; ++i)
        if (m_pidSkins[i] == idNode)
            return TRUE;
    // For a complete character the parts are its body, so they count whatever bIncludeParts says.
    if ((!bIncludeParts && m_iCreatureType != G3D_CREATURE_TYPE_KXCREATURE) || m_idSkeleton == 0)
        return FALSE;
    const int iParts = m_fcCharacter.GetPartNumber();
    for (int i = 0; i < iParts; ++i)
        if (m_fcCharacter.Find(i) == idNode)
            return TRUE;
    return FALSE;
}

NODEid G3DMSCreature::IGetCreaturePart(const GUtString& sName)
{
    if (m_idSkeleton == 0)
        return 0;
    if (const NODEid id = m_fcCharacter.Find(sName.c_str()))
        return id;
    // An unknown name answers with the base node, so 0 here means that there is no character, not
    // that the part is missing.
    return m_fcCharacter.GetBase();
}

void G3DMSCreature::IPose(int iPose, float fFrame, BOOL bDeform)
{
    if (m_idSkeleton != 0)
        m_fcCharacter.SetPose(iPose, fFrame, bDeform);
}

BOOL G3DMSCreature::INextFrame(float fSteps, int iMode, BOOL bDeform)
{
    if (m_idSkeleton == 0)
        return FALSE;
    return m_fcCharacter.NextFrame(fSteps, iMode, bDeform) >= 0.0f ? TRUE : FALSE;
}

int G3DMSCreature::IQueryOriginalPoseInfo(int iPose, int* p1, int* p2, int* p3, int* p4, int* p5, int* p6,
                                          int* p7, int* p8, float* p9, int* p10)
{
    // Without a character the outputs are left untouched. Past this point each non-null output is
    // written, with 0 for whatever the query did not fill in.
    if (m_idSkeleton == 0)
        return 0;
    m_fcPose.SetObjectID(m_fcCharacter.GetPoseSet());
    int q[8] = {};
    float fSpeed = 0.0f;
    int iMode = 0;
    const int iResult =
        m_fcPose.QueryPose(iPose, &q[0], &q[1], &q[2], &q[3], &q[4], &q[5], &q[6], &q[7], &fSpeed, &iMode);
    int* apOut[8] = {p1, p2, p3, p4, p5, p6, p7, p8};
    for (int i = 0; i < 8; ++i)
        if (apOut[i])
            *apOut[i] = q[i];
    if (p9)
        *p9 = fSpeed;
    if (p10)
        *p10 = iMode;
    return iResult;
}

int G3DMSCreature::IQueryPoseInfo(int iPose, int* pA, int* pB, int* pC, int* pD)
{
    // Three of the results are distances from the first value. With q1 = 10, q3 = 2, q4 = 15, q5 =
    // 30 and q8 = 40 the outputs are A = 2, B = 30, C = 5, D = 20. Without a character all of
    // these stay 0, so the outputs become 0.
    int q1 = 0, q3 = 0, q4 = 0, q5 = 0, q8 = 0;
    const int iResult =
        IQueryOriginalPoseInfo(iPose, &q1, nullptr, &q3, &q4, &q5, nullptr, nullptr, &q8, nullptr, nullptr);
    if (pA)
        *pA = q3;
    if (pB)
        *pB = q8 - q1;
    if (pC)
        *pC = q4 - q1;
    if (pD)
        *pD = q5 - q1;
    return iResult;
}

int G3DMSCreature::ICurrentPoseInfo(int* pPose, float* pFrame, int* pA, int* pB, int* pC, int* pD)
{
    if (m_idSkeleton == 0)
        return 0;
    const int iPose = m_fcCharacter.GetCurrentPose();
    if (pPose)
        *pPose = iPose;
    if (pFrame)
        *pFrame = m_fcCharacter.GetCurrentFrame();
    // The result of this query is not passed on: 1 tells just that a character exists.
    IQueryPoseInfo(iPose, pA, pB, pC, pD);
    return 1;
}

// ---------------------------------------------------------------- bounding boxes

void G3DMSCreature::IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                        float* pMaxZ)
{
    GUT_ASSERT(m_iCreatureType == G3D_CREATURE_TYPE_BONESKIN ||
               m_iCreatureType == G3D_CREATURE_TYPE_KXCREATURE);
    float b[6] = {};
    // The first node must replace the zeros in b, not be compared with them. Nodes spanning x 2..5
    // and 3..9 give 2..9, where starting from zero would give 0..9. With no nodes at all the zero
    // box is the answer.
    bool bFirst = true;
    _IForEachTarget(
        [&](int, NODEid id)
        {
            float n[6] = {};
            m_fcNode.SetObjectID(id);
            m_fcNode.GetBoundingBox(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5], nullptr, nullptr);
            for (int a = 0; a < 3; ++a)
            {
                if (bFirst || n[a * 2] < b[a * 2])
                    b[a * 2] = n[a * 2];
                if (bFirst || n[a * 2 + 1] > b[a * 2 + 1])
                    b[a * 2 + 1] = n[a * 2 + 1];
            }
            bFirst = false;
        });
    PutBox(b, pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
}

void G3DMSCreature::IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                         float* pMaxZ)
{
    float b[6] = {};
    const float* pM16 = nullptr;
    if (m_idCreatureNode != 0)
    {
        m_fcNode.SetObjectID(m_idCreatureNode);
        pM16 = m_fcNode.GetGlobalMatrix();
    }
    if (!pM16)
    {
        // A creature node the engine no longer knows answers like a missing one.
        debug_out.DisplayMsg(1, 2, "G3DMSCreature::IQueryGlobalBoundBox() warning !",
                             "CreatureNode NULL(sleletonFile:%s), call IViolentShow to load it !!",
                             m_MSData.SkeletonFile().c_str());
        PutBox(b, pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
        return;
    }
    float m[16];
    // Copied out before the local query, which points m_fcNode, the wrapper this pointer came
    // from, at other nodes.
    std::memcpy(m, pM16, sizeof m);
    float local[6];
    IQueryLocalBoundBox(&local[0], &local[1], &local[2], &local[3], &local[4], &local[5]);
    // Every corner is carried over, so that a turned box still gives each minimum below its maximum.
    float corners[24];
    BoxCorners(local, corners);
    // Take x 0..4, y 0..1 turned a quarter about z, so that (x, y) becomes (-y, x): the eight
    // corners give x -1..0 and y 0..4. Carrying over just the two extreme corners would give a
    // minimum x of 0 above a maximum of -1.
    for (int c = 0; c < 8; ++c)
    {
        float p[3];
        GMtV3MultiplyM16(p, &corners[c * 3], m);
        for (int a = 0; a < 3; ++a)
        {
            if (c == 0 || p[a] < b[a * 2])
                b[a * 2] = p[a];
            if (c == 0 || p[a] > b[a * 2 + 1])
                b[a * 2 + 1] = p[a];
        }
    }
    PutBox(b, pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
}

void G3DMSCreature::IQueryLocalBoundBox(float* pCorners24)
{
    float b[6];
    IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    if (pCorners24)
        BoxCorners(b, pCorners24);
}

void G3DMSCreature::IQueryGlobalBoundBox(float* pCorners24)
{
    float b[6];
    // These are corners of the box aligned to the world axes, not the turned corners of the local
    // box, so for a rotated creature they can enclose more space.
    IQueryGlobalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    if (pCorners24)
        BoxCorners(b, pCorners24);
}

void G3DMSCreature::IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre)
{
    // Half sizes and centre of the local box: x from 2 to 8 gives a half size of 3 and a centre of
    // 5. Any output may be null.
    float b[6];
    IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    float* apHalf[3] = {pHalfX, pHalfY, pHalfZ};
    for (int a = 0; a < 3; ++a)
    {
        if (apHalf[a])
            *apHalf[a] = (b[a * 2 + 1] - b[a * 2]) / 2.0f;
        if (pCentre)
            pCentre[a] = (b[a * 2] + b[a * 2 + 1]) / 2.0f;
    }
}

// ---------------------------------------------------------------- materials

namespace
{
// Every material of every display element of the node, in order.
template <class F> void ForEachMaterial(LFnNode& node, F f)
{
    // One wrapper is pointed at each material in turn, so the callback must use it at once and not
    // keep the reference.
    LFnMaterial material;
    std::vector<MATERIALid> ids;
    for (int k = 0; node.GotoLabel(kElementLabel, k) != 0; ++k)
    {
        // Answers for the element that GotoLabel just selected. An element without materials is
        // skipped and does not end the walk.
        const int iCount = node.GetMaterials();
        if (iCount <= 0)
            continue;
        ids.assign(static_cast<size_t>(iCount), -1);
        node.GetMaterials(ids.data());
        for (MATERIALid id : ids)
        {
            material.SetObjectID(static_cast<uint32_t>(id));
            f(material);
        }
    }
}
} // namespace

void G3DMSCreature::ISetMaterialBasicData(const float* p1, const float* p2, const float* p3, const float* p4,
                                          const float* p5, int iIndex)
{
    _IForEachTarget(
        [&](int i, NODEid id)
        {
            // The index is a skin slot or a part number, depending on the creature type.
            if (iIndex != -1 && iIndex != i)
                return;
            m_fcNode.SetObjectID(id);
            ForEachMaterial(m_fcNode, [&](LFnMaterial& m) { m.SetBasicData(p1, p2, p4, p5, p3); });
        });
}

void G3DMSCreature::IGetMaterialBasicData(float* p1, float* p2, float* p3, float* p4, float* p5, int iIndex)
{
    // Reading needs one definite target. If it has several materials, each writes to the same
    // outputs and the last one's values remain; if nothing matches the index, they stay as they
    // were.
    if (iIndex < 0)
        return;
    _IForEachTarget(
        [&](int i, NODEid id)
        {
            if (iIndex != i)
                return;
            m_fcNode.SetObjectID(id);
            ForEachMaterial(m_fcNode, [&](LFnMaterial& m) { m.GetBasicData(p1, p2, p4, p5, p3); });
        });
}

// ---------------------------------------------------------------- texture-coordinate moves

void G3DMSCreature::IAddUVMoveData(bool bSkin, int iIndex, int iTexLayer, bool bEnvMap)
{
    // Takes the first free entry; when the table is full the request is dropped without notice.
    // Adding the same index twice uses two entries, and IRemoveUVMoveData frees both.
    for (G3DCreatureUVMove& e : m_aUVMove)
        if (e.m_iIndex == -1)
        {
            e.m_bSkin = bSkin;
            e.m_bEnvMap = bEnvMap;
            e.m_iIndex = iIndex;
            e.m_iTexLayer = iTexLayer;
            e.m_fMoveU = 0.0f;
            e.m_fMoveV = 0.0f;
            m_bUVMove = 1;
            return;
        }
}

void G3DMSCreature::IRemoveUVMoveData(bool bSkin, int iIndex)
{
    bool bAny = false;
    for (G3DCreatureUVMove& e : m_aUVMove)
    {
        if (e.m_bSkin == bSkin && e.m_iIndex == iIndex)
            e.m_iIndex = -1;
        bAny = bAny || e.m_iIndex != -1;
    }
    // Worked out from the whole table, so this replaces a value set through IIsUVMove(bool): any
    // entry left turns the moves on again.
    m_bUVMove = bAny ? 1 : 0;
}

void G3DMSCreature::IUpdateUVMoveData(const float* pUAxis, const float* pVAxis)
{
    if (!m_bUVMove)
        return;
    m_fcCharacter.SetObjectID(IGetCharacter());
    for (G3DCreatureUVMove& e : m_aUVMove)
    {
        if (e.m_iIndex == -1)
            continue;
        const NODEid id = e.m_bSkin ? m_fcCharacter.GetSkin(e.m_iIndex) : m_fcCharacter.Find(e.m_iIndex);
        // The offsets advance before the node is looked at, so an entry whose node is missing for
        // a while still keeps pace. Past 1 the offset restarts at exactly 0, dropping the
        // remainder: 0.999 goes to 1.002 and then to 0.
        e.m_fMoveU += kUVStep;
        if (e.m_fMoveU > 1.0f)
            e.m_fMoveU = 0.0f;
        e.m_fMoveV += kUVStep;
        if (e.m_fMoveV > 1.0f)
            e.m_fMoveV = 0.0f;
        // Coordinates from normals need both axes; entries that scroll their own coordinates work
        // without them.
        if (id == 0 || (e.m_bEnvMap && (!pUAxis || !pVAxis)))
            continue;
        m_fcNode.SetObjectID(id);
        for (int k = 0; k < G3D_MAX_DISPLAYLIST_PER_NODE && m_fcNode.GotoLabel(kElementLabel, k) != 0; ++k)
        {
            // These pointers belong to the element that GotoLabel selected, so they are fetched
            // again on each pass.
            auto* pfUV = static_cast<float*>(m_fcNode.GetTriangleData(TRIANGLE_TEXTURE_COOR));
            const auto* pfVertex = static_cast<const float*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX));
            const auto* piUVCount =
                static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_ORIGINAL_VERTEX_NUMBER));
            const auto* piVertices =
                static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
            const auto* piLength = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
            if (!pfUV || !pfVertex || !piUVCount || !piLength)
                continue;
            // A vertex layout without the floats read here (normal 3..5, own coordinates 6..7) is left as
            // it is, and no more pairs are written than both arrays hold.
            const int iStride = *piLength;
            if (iStride < (e.m_bEnvMap ? 6 : 8))
                continue;
            int iCount = *piUVCount;
            // The vertex count is optional; when the engine gives none, the coordinate count alone
            // sets the limit.
            if (piVertices)
                iCount = std::min(iCount, *piVertices);
            for (int j = 0; j < iCount; ++j)
            {
                const float* v = pfVertex + static_cast<size_t>(j) * static_cast<size_t>(iStride);
                float u, w;
                if (e.m_bEnvMap)
                {
                    // Projects the normal on each axis and adds the offset: a U axis of (1,0,0), a
                    // normal of (0.6,0,0.8) and an offset of 0.3 give u = 0.9.
                    u = pUAxis[0] * v[3] + pUAxis[1] * v[4] + pUAxis[2] * v[5] + e.m_fMoveU;
                    w = pVAxis[0] * v[3] + pVAxis[1] * v[4] + pVAxis[2] * v[5] + e.m_fMoveV;
                }
                else
                {
                    // Starts from the coordinates kept in the vertex data, not from those written
                    // last time, since the offset already holds the whole distance: 0.25 with an
                    // offset of 0.006 gives 0.256. Adding to the previous output would speed up
                    // the scroll.
                    u = v[6] + e.m_fMoveU;
                    w = v[7] + e.m_fMoveV;
                }
                pfUV[j * 2] = u;
                pfUV[j * 2 + 1] = w;
            }
            // Called for each element once its pairs are written, before the walk selects the next
            // one.
            m_fcNode.Update(2, 1);
        }
    }
}
