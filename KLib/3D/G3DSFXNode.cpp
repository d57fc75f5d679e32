/*
 * Plays one effect on an empty engine node. _CreateTheNode wraps the node's id in a one-bone
 * adaptor and calls IReload, which turns the effect name into a path and loads it; the adaptor has
 * to exist first, or IReload gives up. After that the show methods start and stop the effect and
 * INextVertexArray advances it. Teardown detaches the adaptor from the effect before deleting it.
 */
#include "KLib/3D/G3DSFXNode.h"

#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <cstring>
#include <string>

namespace
{
// One folder for every effect node, constructed at first use, so it is ready even for a call made
// during static initialisation.
GUtString& EffectFolder()
{
    static GUtString s_sFolder;
    return s_sFolder;
}
} // namespace

_G3DSFXBaseNode::_G3DSFXBaseNode(NODEid idNode) : m_idNode(idNode)
{
    // This id is the answer for the bone and for the skeleton base node alike, so 0 would leave
    // the effect without a root.
    GUT_ASSERT(idNode != 0);
}

// Writes five bytes with the terminator, so the caller's buffer must hold at least that many.
void _G3DSFXBaseNode::GetBoneName(int, char* pName)
{
    if (pName)
        std::strcpy(pName, "ROOT");
}

// ---------------------------------------------------------------------------------------------------------

G3DSFXNode::G3DSFXNode(const char* pEffectFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
                       const GXpController* pController)
    : G3DXoNode(nullptr, bLoadNow, iUniverseIdx, iSceneIdx, pController, TRUE, TRUE),
      m_sEffectFile(pEffectFile)
{
    m_iNodeType = G3D_NODE_TYPE_SFX;
    // A virtual call from the base constructor cannot reach this class's override, so it is made
    // here. Show 0 skips the base creation, since the engine node already exists.
    if (bLoadNow)
        _CreateTheNode(0, 0, 0);
}

G3DSFXNode::~G3DSFXNode()
{
    _IDropBaseNode();
}

void G3DSFXNode::SetEffectPath(const char* pFolder)
{
    EffectFolder() = GUtString(pFolder);
}

const GUtString& G3DSFXNode::GetEffectPath()
{
    return EffectFolder();
}

int G3DSFXNode::IReload(const char* pEffectFile)
{
    if (!m_pBaseNode)
    {
        debug_out.DisplayMsg(1, 2, "G3DSFXNode::IReload() warning !",
                             "SFXBaseNode NULL(file:%s), call IViolentShow to load it !!",
                             m_sEffectFile.c_str());
        return 0;
    }
    if (m_Effect.GetCharacterChannel())
        m_Effect.SetCharacter(m_pBaseNode);
    // The copy matters: pEffectFile may point into m_sEffectFile, which is overwritten below. It
    // also turns null into an empty name.
    const std::string sFile = pEffectFile ? pEffectFile : "";
    if (sFile.empty())
        return 0;
    // Effect names come from scene records and weather settings: they stay inside the game's folders.
    if (!Pf::IsNameInsideFolder(sFile))
    {
        debug_out.DisplayMsg(1, 2, "G3DSFXNode::IReload() error !", "effect file name refused(file:%s)",
                             sFile.c_str());
        return 0;
    }
    GUtFilePath path(sFile.c_str());
    std::string sPath;
    // A name with a folder is used as given, so "sub/fire" becomes "sub/fire.ef"; a bare "fire" is
    // first joined to the effect folder.
    if (!path.GetDrive().IsEmpty() || !path.GetDir().IsEmpty() ||
        sFile.find_first_of("\\/") != std::string::npos)
        sPath = sFile;
    else
        Pf::JoinInsideFolder(EffectFolder().c_str(), sFile, sPath);
    if (!(path.GetExtension().ToUpper() == "EF"))
        sPath += ".ef";
    m_sEffectFile = path.GetName();
    if (sPath.empty())
        return 0;
    return m_Effect.Load(sPath.c_str(), true, true) ? 1 : 0;
}

int G3DSFXNode::INextVertexArray(int, DWORD)
{
    if (!G3DSFXSystem::IsActive())
        return 0;
    // A hidden, stopped or empty effect is not advanced, yet the result is still 1.
    if (m_Effect.GetChannelCount() > 0 && m_Effect.m_uShown && m_Effect.m_uPlaying)
        m_Effect.Update(true, false);
    return 1;
}

void G3DSFXNode::IShow(int iType)
{
    // IViolentShow calls IShow back only while this flag is clear, so the two do not circle.
    if (m_bViolentShow)
    {
        IViolentShow(iType, 0);
        return;
    }
    if (iType == 1 || iType == 2)
    {
        m_Effect.m_uLoop = iType == 2 ? 1 : 0;
        m_Effect.Show(true, true, true, true);
    }
    else
        m_Effect.Show(false, true, true, true);
}

void G3DSFXNode::IViolentShow(int iShow, int)
{
    if (!iShow)
    {
        m_Effect.Clear();
        G3DXoNode::IViolentShow(0, 0);
    }
    else if (!m_bViolentShow)
        IShow(iShow);
    else
    {
        G3DXoNode::IViolentShow(iShow, 0);
        // Loads only if creating the node has not already put a file in the effect.
        if (*m_Effect.GetFileName() == '\0')
            IReload(m_sEffectFile.c_str());
        m_Effect.Show(true, true, true, true);
    }
}

void G3DSFXNode::_CreateTheNode(int iShow, NODEid idNode, int iLoadMode)
{
    if (iShow)
        G3DXoNode::_CreateTheNode(iShow, idNode, iLoadMode);
    GUT_ASSERT(m_idINode != 0);
    // Detached first because the old adaptor is deleted next. A new one is needed as the node id
    // is fixed when it is built.
    m_Effect.SetCharacter(nullptr);
    delete m_pBaseNode;
    m_pBaseNode = new _G3DSFXBaseNode(m_idINode);
    if (!m_sEffectFile.IsEmpty())
        IReload(m_sEffectFile.c_str());
}

void G3DSFXNode::_ReleaseTheNode(int iFlag)
{
    if (iFlag)
        G3DXoNode::_ReleaseTheNode(iFlag);
    _IDropBaseNode();
}

void G3DSFXNode::_IDropBaseNode()
{
    // The effect never keeps a pointer to an adaptor that is gone.
    m_Effect.SetCharacter(nullptr);
    delete m_pBaseNode;
    // Cleared so that a release followed by the destructor deletes nothing twice, and so that
    // IReload sees there is no node.
    m_pBaseNode = nullptr;
    m_Effect.Clear();
}
