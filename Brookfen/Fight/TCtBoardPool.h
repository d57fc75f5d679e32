#pragma once
// Floating combat numbers: billboards that rise, burst or arc away above a creature for a second or
// less. Every board and element is made once when the pool is built; showing one only changes texture
// frames, visibility, position and scale. Steps are update periods (30 a second).
#include "KLib/Math/GMhVector.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnNode.h"

#include <vector>

struct _MaterialListData
{
    LFnMaterial m_Material; // holds the id the billboard element was made with
    int m_iFrame = 0;       // the texture frame the element shows
};

class _Board
{
  public:
    enum
    {
        kMotionBurst = 0,
        kMotionRise = 1,
        kMotionSideArc = 2,
        kMotionMirroredArc = 3,
        kMotionHoldRise = 4,
    };

    _Board(int iUniverse, int iScene, int iRenderGroup);
    virtual ~_Board();
    _Board(const _Board&) = delete;
    _Board& operator=(const _Board&) = delete;

    // A motion outside 0 to 4 is a broken invariant. Face and up may be null.
    virtual void Start(int iMotion, const float* pPosition, const float* pFace, const float* pUp);
    // Moves once per call whatever the steps; ages by the steps.
    virtual void Update(int iSteps);
    // LFnMaterial::NextTexture on one element, or on all with -1; frame 0 goes back to the first.
    void SetFrame(int iFrame, int iMode, int iElement);

    int IsActive() const { return m_bActive; }
    int GetAge() const { return m_iAge; }
    int GetLife() const { return m_iLife; }
    int GetMotion() const { return m_iMotion; }
    int GetHold() const { return m_iHold; }
    const GMhVector& GetVelocity() const { return m_Velocity; }
    NODEid GetNodeID() const { return m_Node.GetObjectID(); }
    int GetElementCount() const { return static_cast<int>(m_Elements.size()); }
    int GetFrame(int iElement) const;

    // The vector from the active camera's target to its camera node, z set to 0; (1, 0, 0) without a
    // camera.
    static GMhVector ViewDirection();

  protected:
    void AddElement(const float* pPosition, float fWidth, float fHeight, const char* pTexture, int iFrames);

    GMhVector m_Velocity;
    GMhVector m_Accumulated;
    GMhVector m_Acceleration;
    LFnNode m_Node;
    std::vector<_MaterialListData> m_Elements;
    int m_iAge;
    int m_iLife;
    int m_bActive;
    int m_iMotion;
    int m_iHold;
};

class _DamageBoard : public _Board
{
  public:
    enum
    {
        kGlyphs = 6,
        kMaxValue = 999999,
        kEmptyFrame = 12,
    };
    // Six glyphs of the texture, each iWidth x iHeight, iSpacing apart starting at -iSpacing.
    _DamageBoard(int iUniverse, int iScene, int iRenderGroup, const char* pTexture, float fWidth, float fHeight,
                 float fSpacing);

    // Writes |value| (at most 999999) without leading zeros, then starts the motion. 0 writes no digit.
    void Show(int iMotion, int iValue, const float* pPosition, const float* pFace, const float* pUp);
    void Update(int iSteps) override;
    int GetDigits() const { return m_iDigits; }

  private:
    void Scale(float fWidth, float fHeight, float fOffset);

    int m_iStepAccumulator = 0;
    int m_iDigits = 0;
    float m_fLastWidth = 1.0f;
    float m_fLastHeight = 1.0f;
    float m_fLastOffset = 1.0f;
};

class _ComboBoard : public _Board
{
  public:
    _ComboBoard(int iUniverse, int iScene, int iRenderGroup);
};

class _MissBoard : public _Board
{
  public:
    _MissBoard(int iUniverse, int iScene, int iRenderGroup);
};

class TCtBoardPool
{
  public:
    enum
    {
        kStyles = 5,
        kCombos = 10,
        kMisses = 10,
    };
    static const int kStyleCounts[kStyles];

    // Every board in universe 0, scene 0, render group 1.
    TCtBoardPool();
    ~TCtBoardPool();
    TCtBoardPool(const TCtBoardPool&) = delete;
    TCtBoardPool& operator=(const TCtBoardPool&) = delete;

    // The first idle board of the style; none idle: dropped. A style outside 0 to 4 is a broken
    // invariant.
    void ShowDamage(int iStyle, int iMotion, int iValue, const float* pPosition, const float* pFace,
                    const float* pUp);
    void ShowCombo(const float* pPosition, const float* pFace, const float* pUp);
    void ShowMiss(const float* pPosition, const float* pFace, const float* pUp);
    void Update(int iSteps);

    int GetDamageCount(int iStyle) const { return static_cast<int>(m_Damage[iStyle].size()); }
    _DamageBoard& GetDamageBoard(int iStyle, int i) { return *m_Damage[iStyle][i]; }
    _ComboBoard& GetComboBoard(int i) { return *m_Combo[i]; }
    _MissBoard& GetMissBoard(int i) { return *m_Miss[i]; }
    int CountActive(int iStyle) const;

  private:
    std::vector<_DamageBoard*> m_Damage[kStyles];
    std::vector<_ComboBoard*> m_Combo;
    std::vector<_MissBoard*> m_Miss;
};
