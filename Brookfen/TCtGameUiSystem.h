#pragma once
// The in-game UI system. The first game stage builds it and parks it in the common data so that the
// stages of later region changes reuse it; the common data deletes one it still holds.
class TCtGameUiSystem
{
  public:
    TCtGameUiSystem() {}
    virtual ~TCtGameUiSystem() {}
    TCtGameUiSystem(const TCtGameUiSystem&) = delete;
    TCtGameUiSystem& operator=(const TCtGameUiSystem&) = delete;
};
