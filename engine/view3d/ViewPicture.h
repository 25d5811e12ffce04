#pragma once
// Off-screen pictures of a view: a probe pass measures the drawn scene, the picture is fitted to it,
// and a final pass at the fitted size is read back and compressed to JPEG into a KBXPict.

#include "engine/view3d/GLSurface.h"
#include "engine/view3d/GLView.h"
#include "engine/view3d/KBXPict.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ZEFA::KBX {

// Makes the surface of one pass; a surface that cannot be made current fails the pass.
using GLSurfaceFactory = std::function<std::unique_ptr<GLSurface>(int width, int height)>;

// A headless surface of the size in the calling thread's kept context (`HeadlessGLContext::kept`).
std::unique_ptr<GLSurface> makeHeadlessSurface(int width, int height);

// The picture's size for a scene of the width-to-height ratio: a request at least as wide as high with
// a ratio above 1 keeps its width, else its height; the other side follows the ratio, truncated.
std::pair<int, int> fitPictureSize(int width, int height, double ratio);

// Renders the view into the picture; returns the error text, empty on success. A failure leaves the
// picture untouched. The passes run on the picture thread (the caller waits), so whatever context the
// calling thread holds stays current; the view has no text object after the call, and a context that
// draws it again makes its own. The factory is called on the picture thread.
std::string renderViewToJpeg(const ZEFA::Ptr<GLView>& view, int width, int height, KBXPict* picture,
                             int quality, const GLSurfaceFactory& factory = makeHeadlessSurface);

// Lets go of the boxes the picture thread's context keeps for the next pictures of a drawing that keeps
// its boxes (GLDraw::keepBoxes): a report's build has ended.
void forgetKeptBoxes();

} // namespace ZEFA::KBX
