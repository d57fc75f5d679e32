#pragma once
// Projectiles of ranged attacks and skills: a fast straight shot, a ballistic arc, a homing missile and a
// beam. The tank keeps one template per look with a pool of idle projectiles and moves the flying ones;
// on arrival a projectile shows its hit. Speeds are world units per update step (30 a second), z is up.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtLList.h"

#include <map>
#include <memory>

class G3DMSCreature;
class G3DNode;

struct _AmmoID
{
    enum
    {
        kFast = 1,
        kArcing = 2,
        kMissile = 3,
        kBeam = 4,
    };
    enum
    {
        kSourceItem = 0,
        kSourceSkill = 1,
        kSourceNone = 2,
    };
    int m_iKind = 0;
    int m_iSourceID = 0;
    int m_iSource = 0;
    // The source is part of the key: an item and a skill of one number look different.
    bool operator<(const _AmmoID& o) const
    {
        if (m_iKind != o.m_iKind)
            return m_iKind < o.m_iKind;
        if (m_iSourceID != o.m_iSourceID)
            return m_iSourceID < o.m_iSourceID;
        return m_iSource < o.m_iSource;
    }
};

using TCtHitDesc = TCtFightingSystem::THitDesc;

class _Ammo : public GUtListData
{
  public:
    explicit _Ammo(const _AmmoID& id);
    ~_Ammo() override;
    _Ammo(const _Ammo&) = delete;
    _Ammo& operator=(const _Ammo&) = delete;

    // 1 when launched. A direction, when given, is the flight direction; the flag is unused.
    virtual int Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
                       int iFlag);
    // 1 while flying, 0 when done (arrived or lost).
    virtual int Update(int iSteps) = 0;
    // Hides the look (an idle projectile).
    virtual void Hide();

    const _AmmoID& GetID() const { return m_ID; }
    const GMhVector& GetPosition() const { return m_Position; }
    // The look's nodes, null when its row names none.
    G3DNode* GetModelNode() const { return m_pModel; }
    G3DMSCreature* GetCreatureNode() const { return m_pCreature; }
    G3DNode* GetSFXNode() const { return m_pSFX; }
    const TCtHitDesc& GetHitDesc() const { return m_Desc; }

    int m_iExtra1 = 0;
    int m_iExtra2 = 0;

  protected:
    // The target creature raised by its third bound value, else the description's target position;
    // FALSE when the creature named is missing.
    BOOL _TargetPoint(int iTargetOID, GMhVector& out) const;
    // Rows side, forward, up with the position as translation; FALSE for a zero forward axis.
    BOOL _Place(const GMhVector& forward, const GMhVector& position);
    void _Move(const GMhVector& v);
    void _Advance(int iSteps);
    void _TakeDesc(const TCtHitDesc& desc);
    void _Arrive();
    void _ShowNodes(BOOL bShow);

    _AmmoID m_ID;
    G3DNode* m_pModel = nullptr;
    G3DMSCreature* m_pCreature = nullptr;
    G3DNode* m_pSFX = nullptr;
    TCtHitDesc m_Desc;
    int m_iHitCreatureOID = 0;
    GMhVector m_Position;
};

class AmmoFastFlatly : public _Ammo
{
  public:
    explicit AmmoFastFlatly(const _AmmoID& id) : _Ammo(id) {}
    int Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
               int iFlag) override;
    int Update(int iSteps) override;
    int GetRemainingSteps() const { return m_iSteps; }

  protected:
    float m_fSpeed = 16.0f;
    int m_iSteps = 0;
    GMhVector m_Velocity;
};

class AmmoArcing : public _Ammo
{
  public:
    explicit AmmoArcing(const _AmmoID& id) : _Ammo(id) {}
    int Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
               int iFlag) override;
    int Update(int iSteps) override;
    int GetRemainingSteps() const { return m_iSteps; }
    const GMhVector& GetVelocity() const { return m_Velocity; }

  protected:
    float m_fSpeed = 12.0f;
    float m_fGravity = 0.6f;
    int m_iSteps = 0;
    GMhVector m_Velocity;
};

class AmmoMissile : public _Ammo
{
  public:
    explicit AmmoMissile(const _AmmoID& id) : _Ammo(id) {}
    int Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
               int iFlag) override;
    int Update(int iSteps) override;
    float GetSpeed() const { return m_fSpeed; }

  protected:
    int m_iTargetOID = 0;
    // Both the arrival radius and the speed limit.
    float m_fRadius = 17.0f;
    float m_fSpeed = 1.0f;
    GMhVector m_Velocity;
};

class AmmoLaser : public _Ammo
{
  public:
    enum
    {
        kVertexLength = 8,
        kVertices = 8,
    };
    explicit AmmoLaser(const _AmmoID& id) : _Ammo(id) {}
    ~AmmoLaser() override;
    int Launch(int iTargetOID, const TCtHitDesc& desc, const float* pStart, const float* pDirection,
               int iFlag) override;
    int Update(int iSteps) override;

    int GetNodeID() const { return m_iNodeID; }
    int GetStyle() const { return m_iStyle; }
    float GetHalfWidth() const { return m_fHalfWidth; }
    int GetRemainingSteps() const { return m_iSteps; }
    float GetOpacity() const { return m_fOpacity; }
    static const char* StyleTexture(int iStyle);

  protected:
    void _DeleteNode();

    int m_iSteps = 30;
    int m_iNodeID = 0;
    int m_iStyle = 0;
    float m_fHalfWidth = 5.0f;
    float m_fOpacity = 0.0f;
};

class _AmmoTemplate
{
  public:
    explicit _AmmoTemplate(const _AmmoID& id) : m_ID(id), m_Idle(FALSE, FALSE) {}
    ~_AmmoTemplate();
    _AmmoTemplate(const _AmmoTemplate&) = delete;
    _AmmoTemplate& operator=(const _AmmoTemplate&) = delete;

    // The idle projectile returned longest ago, else a new one of the kind (null for an unknown kind).
    _Ammo* Take();
    // Hidden and appended to the idle list.
    void Return(_Ammo* pAmmo);
    int CountIdle() const { return m_Idle.GetCount(); }

    _AmmoID m_ID;
    int m_iExtra1 = 0;
    int m_iExtra2 = 0;

  private:
    GUtLList m_Idle;
};

class TCtAmmoTank
{
  public:
    TCtAmmoTank() : m_Flying(FALSE, FALSE) {}
    ~TCtAmmoTank();
    TCtAmmoTank(const TCtAmmoTank&) = delete;
    TCtAmmoTank& operator=(const TCtAmmoTank&) = delete;

    // A projectile of the look (kind, source id, source) flies from the start; one that does not launch
    // goes back, hidden, to its template's pool.
    void Fire(int iKind, int iSourceID, const float* pStart, const float* pDirection, int iTargetOID,
              const TCtHitDesc& desc, int iSource);
    void Update(int iSteps);

    int CountFlying() const { return m_Flying.GetCount(); }
    _Ammo* GetFlying(int iIndex) { return static_cast<_Ammo*>(m_Flying.GetAt(iIndex)); }
    _AmmoTemplate* FindTemplate(const _AmmoID& id);
    int CountTemplates() const { return static_cast<int>(m_Templates.size()); }

  private:
    std::map<_AmmoID, std::unique_ptr<_AmmoTemplate>> m_Templates;
    GUtLList m_Flying;
};
