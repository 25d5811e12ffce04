#pragma once
// Records what a drawing call emits: the call runs in GL feedback mode (GL_3D_COLOR) under an
// orthographic projection of millimetres, and each primitive comes back with its vertices in
// millimetres and their colours. Polygons and quads come back as triangles, line loops as lines.
// The side view turns the scene so that the window's y is the height (z) instead of y.

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

namespace testsupport {

struct GLVertex {
    double x, y, z;
    float r, g, b, a;
};

struct GLPrimitive {
    enum Kind { point, line, polygon } kind;
    std::vector<GLVertex> vertices;
};

enum class GLView { top, side };

// Window units are half millimetres over a viewport of 16384 units; depth spans ±50000 mm.
constexpr double recorderHalfRange = 16384.0;
constexpr double recorderDepth = 50000.0;

inline void setRecorderMatrices(GLView view) {
    glViewport(0, 0, 16384, 16384);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-recorderHalfRange, recorderHalfRange, -recorderHalfRange, recorderHalfRange, -recorderDepth,
            recorderDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (view == GLView::side)
        glRotated(-90.0, 1.0, 0.0, 0.0); // window y = z, depth from -y
}

// Millimetres along the window's x or y from a window coordinate.
inline double recorderMm(double window) {
    return window * 2.0 - recorderHalfRange;
}

inline std::vector<GLPrimitive> recordFeedback(const std::function<void()>& call, GLView view = GLView::top) {
    std::vector<GLfloat> buffer(1 << 20);
    GLint used = -1;
    while (true) {
        setRecorderMatrices(view);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        call();
        used = glRenderMode(GL_RENDER);
        if (used >= 0)
            break;
        buffer.resize(buffer.size() * 4);
    }
    auto vertexAt = [&](GLint& i) {
        const double wx = buffer[i], wy = buffer[i + 1], wz = buffer[i + 2];
        GLVertex v{recorderMm(wx), recorderMm(wy), recorderDepth * (1.0 - 2.0 * wz),
                   buffer[i + 3],  buffer[i + 4],  buffer[i + 5],
                   buffer[i + 6]};
        if (view == GLView::side) {
            const double depth = v.z;
            v.z = v.y;
            v.y = -depth;
        }
        i += 7;
        return v;
    };
    std::vector<GLPrimitive> out;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
            token == GL_COPY_PIXEL_TOKEN) {
            out.push_back({GLPrimitive::point, {vertexAt(i)}});
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            GLVertex a = vertexAt(i);
            GLVertex b = vertexAt(i);
            out.push_back({GLPrimitive::line, {a, b}});
        } else if (token == GL_POLYGON_TOKEN) {
            const GLint n = static_cast<GLint>(buffer[i++]);
            GLPrimitive p{GLPrimitive::polygon, {}};
            for (GLint k = 0; k < n; ++k)
                p.vertices.push_back(vertexAt(i));
            out.push_back(p);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else {
            break;
        }
    }
    return out;
}

inline bool nearMm(double a, double b, double tolerance = 0.05) {
    return std::fabs(a - b) <= tolerance;
}

// Line primitives only.
inline std::vector<GLPrimitive> linesOf(const std::vector<GLPrimitive>& all) {
    std::vector<GLPrimitive> lines;
    for (const GLPrimitive& p : all)
        if (p.kind == GLPrimitive::line)
            lines.push_back(p);
    return lines;
}

inline std::vector<GLPrimitive> polygonsOf(const std::vector<GLPrimitive>& all) {
    std::vector<GLPrimitive> polys;
    for (const GLPrimitive& p : all)
        if (p.kind == GLPrimitive::polygon)
            polys.push_back(p);
    return polys;
}

// A line from (x0, y0, z0) to (x1, y1, z1) in either direction is among the lines.
inline bool hasLine(const std::vector<GLPrimitive>& all, double x0, double y0, double z0, double x1,
                    double y1, double z1) {
    auto at = [](const GLVertex& v, double x, double y, double z) {
        return nearMm(v.x, x) && nearMm(v.y, y) && nearMm(v.z, z);
    };
    for (const GLPrimitive& p : all) {
        if (p.kind != GLPrimitive::line)
            continue;
        const GLVertex &a = p.vertices[0], &b = p.vertices[1];
        if ((at(a, x0, y0, z0) && at(b, x1, y1, z1)) || (at(a, x1, y1, z1) && at(b, x0, y0, z0)))
            return true;
    }
    return false;
}

} // namespace testsupport
