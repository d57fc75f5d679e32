#pragma once
// Deletes an owned object and clears the pointer that held it.
template <class T> inline void GUtDeleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}
