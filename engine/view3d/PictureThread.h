#pragma once
// The one thread that makes off-screen pictures. A window's thread often holds a context of its own (a
// toolkit's GLX context stays current after painting), and the GL dispatch then refuses to make an EGL
// context current beside it (EGL_BAD_ACCESS). This thread never holds a foreign context, so a picture
// renders here whatever the caller holds, and the caller's thread and its context stay untouched.

#include <functional>

namespace ZEFA::KBX {

class PictureThread {
public:
    // Runs the job on the picture thread and waits for it; callers take turns. On the picture thread
    // itself the job runs at once. An exception of the job reaches the caller.
    static void run(const std::function<void()>& job);
};

} // namespace ZEFA::KBX
