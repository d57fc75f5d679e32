#pragma once
// The 3D universe that the login and game stages hand to each other. Only its lifetime is known here:
// whoever holds it last deletes it through the virtual destructor.
class G3DUniverse
{
  public:
    G3DUniverse() {}
    virtual ~G3DUniverse() {}
    G3DUniverse(const G3DUniverse&) = delete;
    G3DUniverse& operator=(const G3DUniverse&) = delete;
};
