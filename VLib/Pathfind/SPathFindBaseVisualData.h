#pragma once
// A debug view of one path-find base data: every sector box as blue wire lines and every portal box in
// magenta (type 0) or cyan, drawn as line nodes into a scene that the view does not own. The lines are
// built once; showing and hiding only switch the nodes' visibility.
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <list>
#include <vector>

class SPathFindBaseData;

// The scene the lines are drawn in; deleted with its game world only when owned.
class TPathFindUtil
{
  public:
    TPathFindUtil(SCENEid uScene, BOOL bOwnScene);
    ~TPathFindUtil();
    TPathFindUtil(const TPathFindUtil&) = delete;
    TPathFindUtil& operator=(const TPathFindUtil&) = delete;

    LFnScene& GetScene() { return m_Scene; }
    SCENEid GetSceneID() const { return m_Scene.GetObjectID(); }
    // A material of the line colour (r, g, b in 0..1) lit by its emissive part only; -1 without a world.
    MATERIALid CreateLineMaterial(float fRed, float fGreen, float fBlue);

  private:
    LFnScene m_Scene;
    BOOL m_bOwnScene;
};

// One node under the scene's root; deleted from that scene when owned.
class TPathFindNode
{
  public:
    TPathFindNode(NODEid uNode, SCENEid uScene);
    ~TPathFindNode();
    TPathFindNode(const TPathFindNode&) = delete;
    TPathFindNode& operator=(const TPathFindNode&) = delete;

    LFnNode& GetNode() { return m_Node; }
    NODEid GetNodeID() const { return m_Node.GetObjectID(); }

  private:
    LFnNode m_Node;
    BOOL m_bOwnNode;
    SCENEid m_uScene;
};

class SPathFindBaseVisualData
{
  public:
    enum
    {
        // Floats of one box's lines at most: 12 edges of 2 vertices of 3 floats.
        kFloatsPerBox = 72,
        // A batch is emitted once more than this many boxes were appended before the current one.
        kBatchLimit = 2600,
    };

    // pfMatrix12: the 3x4 transform of the data's space into the scene.
    SPathFindBaseVisualData(SCENEid uScene, const SPathFindBaseData& data, const float* pfMatrix12);
    ~SPathFindBaseVisualData();
    SPathFindBaseVisualData(const SPathFindBaseVisualData&) = delete;
    SPathFindBaseVisualData& operator=(const SPathFindBaseVisualData&) = delete;

    void SetVisible(BOOL bVisible);

    // The box lines of (x0, x1, y0, y1, z0, z1), lifted by 3 and transformed: a flat box (transformed height
    // difference below 0.000001) gives its 4 rectangle edges at the upper height, any other its 12 edges.
    static void AppendBoxLines(std::vector<float>& vertices, const float* pBox, const float* pfMatrix12);

    int32_t m_bVisible;
    TPathFindUtil* m_pUtil;
    std::list<TPathFindNode*> m_SectorNodes;
    std::list<TPathFindNode*> m_PortalNodes;

  private:
    TPathFindNode* _NewNode();
};
