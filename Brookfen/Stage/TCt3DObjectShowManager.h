#pragma once
// Fading of the objects that stand between the camera and the own player: each blocking object fades
// to half opacity (or is hidden) and comes back when a later check finds it clear.
#include "Brookfen/Stage/TCt3DShowTarget.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

extern const float MIN_OPAQUE_VALUE;

class TCt3DShow2StateObject
{
  public:
    enum
    {
        kIdle = 0,
        kFadeIn = 1,
        kFadeOut = 2,
        kShow = 3,
        kHide = 4,
    };

    // Starts blocking at once.
    TCt3DShow2StateObject(const TCt3DShowTarget& node, int iHideType, float fMaxOpaque = 1.0f,
                          float fMinOpaque = MIN_OPAQUE_VALUE);

    void Block();
    void Restore();
    // One frame of the fade.
    void Step();
    bool IsFinished() const { return m_bDone && m_bRestoring; }

    int GetState() const { return m_iState; }
    float GetValue() const { return m_fValue; }
    float GetTarget() const { return m_fTarget; }

  private:
    void _Enter(int iState, float fTarget);

    TCt3DShowTarget m_Node;
    float m_fMaxOpaque;
    float m_fValue;
    float m_fTarget;
    int m_iState;
    int m_bDone;
    int m_bRestoring;
    int m_iHideType;
    float m_fMinOpaque;
};

// One entry of a block list: the object and 1 when it is hidden instead of faded.
using TCt3DBlockList = std::vector<std::pair<TCt3DShowTarget, int>>;

class TCt3DObjectShowManager
{
  public:
    void Update(const TCt3DBlockList& list);
    void Step();

    int GetCount() const { return static_cast<int>(m_Objects.size()); }
    void Clear() { m_Objects.clear(); }
    // Null when the object is not being faded.
    const TCt3DShow2StateObject* Find(const TCt3DShowTarget& node) const;

  private:
    std::map<TCt3DShowTarget, std::unique_ptr<TCt3DShow2StateObject>> m_Objects;
};
