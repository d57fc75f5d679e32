#pragma once
// How the stage's input and command code reaches the 3D control's own key, mouse and command
// operations: each call is made only when the control offers that operation, so the stage's shortcuts
// work before the control takes any input, and everything the stage passes on reaches the control as
// soon as it has the operation. A null control takes nothing.
//
// QM_CONTROL_CALL(p, Op(args)) calls p->Op(args); QM_CONTROL_RESULT(p, Op(args), fallback) gives its
// result, or the fallback without the operation or the control.
#define QM_CONTROL_CALL(pControl, call)                                                                      \
    [&](auto* pQmControl) {                                                                                  \
        if constexpr (requires { pQmControl->call; })                                                        \
        {                                                                                                    \
            if (pQmControl)                                                                                  \
                pQmControl->call;                                                                            \
        }                                                                                                    \
    }(pControl)

#define QM_CONTROL_RESULT(pControl, call, fallback)                                                          \
    [&](auto* pQmControl) {                                                                                  \
        if constexpr (requires { pQmControl->call; })                                                        \
            return pQmControl ? (int)pQmControl->call : (int)(fallback);                                     \
        else                                                                                                 \
            return (int)(fallback);                                                                          \
    }(pControl)
