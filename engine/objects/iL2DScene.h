#pragma once
// A 2D scene: the sprites a viewport draws over the 3D picture. This least form knows only its host
// world; the 2D layer completes it with its sprites, layout and render order.
class iLSyGameWorld;

class iL2DScene
{
  public:
    explicit iL2DScene(iLSyGameWorld* pHost) : m_pHost(pHost) {}
    virtual ~iL2DScene() = default;
    iL2DScene(const iL2DScene&) = delete;
    iL2DScene& operator=(const iL2DScene&) = delete;

    iLSyGameWorld* GetHost() const { return m_pHost; }

  private:
    iLSyGameWorld* m_pHost;
};
