// The two display lists of the section model: side faces in model order, then the caps of
// m_caps and of m_steelCaps, each cap tessellated with GLU while the list is being recorded.
#include "sectionview/view/pumper.h"

#include "outside/qvgeom/qvsystem.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#ifndef CALLBACK
// The GLU callbacks must use the library's calling convention, so where no header has defined
// CALLBACK, the GLU header's own GLAPIENTRY stands in.
#define CALLBACK GLAPIENTRY
#endif

namespace {

// Records colour, alpha and highlight into the open list. The colour goes through glColor, so
// under lighting it takes effect only if GL_COLOR_MATERIAL is enabled when the list is replayed.
void SetMaterial(const FaceMaterial& m) {
    glColor4d(m.color[0], m.color[1], m.color[2], m.alpha);
    const GLfloat specular[4] = {static_cast<GLfloat>(m.specular[0]), static_cast<GLfloat>(m.specular[1]),
                                 static_cast<GLfloat>(m.specular[2]), 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

void Vertex(const QV_C_Vector& v) {
    glVertex3d(v.x, v.y, v.z);
}
void Normal(const QV_C_Vector& v) {
    glNormal3d(v.x, v.y, v.z);
}

// Looks at start points only, because those are the only points TessellateCap hands to GLU. A
// contour without parts counts as finite.
bool Finite(const QV_C_Curve& contour) {
    for (int i = 0; i < contour.GetNumParts(); ++i) {
        const QV_C_Vector p = contour.GetPart(i)->GetStartPoint();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
}

} // namespace

// What the tessellator's callbacks need: vertex storage that outlives the polygon (the combine
// callback adds points to it) and the place to note an error.
struct CPumper::CapContext {
    QV_C_HeapMan heap; // kept until the whole list is recorded
    bool steel = false;
    std::size_t index = 0;
    std::string error;
};

namespace {

// GLU calls this where edges cross or points merge and it needs a vertex that was not supplied.
// Only the position is kept: the whole cap shares one normal and one material, so the weights are
// not needed. The stored pointer later reaches glVertex3dv, so it must point to three doubles that
// are still alive.
void CALLBACK OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
    auto* context = static_cast<CPumper::CapContext*>(data);
    double* v = context->heap.AllocDoubles(3);
    v[0] = coords[0];
    v[1] = coords[1];
    v[2] = coords[2];
    *out = v;
}

void CALLBACK OnError(GLenum code, void* data) {
    auto* context = static_cast<CPumper::CapContext*>(data);
    // Only the first error of a cap is kept; CompileList empties the text before the next cap.
    if (context->error.empty()) {
        const GLubyte* text = gluErrorString(code);
        context->error =
            text ? reinterpret_cast<const char*>(text) : "tessellation error " + std::to_string(code);
    }
}

} // namespace

CPumper::~CPumper() {
    // Also calls GL when a list still exists, so the context must be current then; after
    // DeleteLists both names are zero and no GL call is made.
    DeleteLists();
}

void CPumper::DeleteLists() {
    if (m_opaqueList != 0) glDeleteLists(static_cast<GLuint>(m_opaqueList), 1);
    m_opaqueList = 0;
    if (m_transparentList != 0) glDeleteLists(static_cast<GLuint>(m_transparentList), 1);
    m_transparentList = 0;
}

void CPumper::CompileLists() {
    DeleteLists();
    // Cleared once for both passes, since each CompileList call appends to it.
    m_badCaps.clear();
    m_opaqueList = static_cast<int>(glGenLists(1));
    CompileList(m_opaqueList, false);
    m_transparentList = static_cast<int>(glGenLists(1));
    CompileList(m_transparentList, true);
}

void CPumper::CompileList(int listName, bool transparentPass) {
    // glGenLists gives 0 when it fails, and recording under that name would be a GL error.
    if (listName == 0 || m_model == nullptr) return;
    glNewList(static_cast<GLuint>(listName), GL_COMPILE);
    for (const PolyGon& face : m_model->m_faces) {
        SetMaterial(face.material);
        const bool transparent = IsTransparent(face.material);
        if (transparent) glEnable(GL_BLEND);
        // Colour and blend switches go into both lists for every face; only the quad depends on
        // the pass.
        if (transparent == transparentPass) {
            glBegin(GL_QUADS);
            // The current normal holds until it is changed: corners 0 and 3 get startNormal, 1 and
            // 2 endNormal.
            Normal(face.startNormal);
            Vertex(face.corners[0]);
            Normal(face.endNormal);
            Vertex(face.corners[1]);
            Vertex(face.corners[2]);
            Normal(face.startNormal);
            Vertex(face.corners[3]);
            glEnd();
        }
        if (transparent) glDisable(GL_BLEND);
    }
    // One context for the whole list: the storage of every cap stays valid until glEndList.
    CapContext context;
    // Position 1 holds the steel caps, which context.steel relies on.
    const std::vector<Tessel>* groups[2] = {&m_model->m_caps, &m_model->m_steelCaps};
    for (int g = 0; g < 2; ++g) {
        for (std::size_t i = 0; i < groups[g]->size(); ++i) {
            context.steel = g == 1;
            context.index = i;
            context.error.clear();
            TessellateCap((*groups[g])[i], transparentPass, context);
            if (context.error.empty()) continue;
            bool known = false; // both passes may meet the same bad cap
            for (const CapError& e : m_badCaps)
                known = known || (e.steel == context.steel && e.index == i);
            if (!known) m_badCaps.push_back({context.steel, i, context.error});
        }
    }
    glEndList();
}

void CPumper::TessellateCap(const Tessel& cap, bool transparentPass, CapContext& context) {
    // This check comes before the pass is compared, so a non-finite cap fails in both passes, and
    // a single bad hole drops the whole cap.
    bool finite = Finite(cap.outline);
    for (const QV_C_PolyCurve& hole : cap.holes)
        finite = finite && Finite(hole);
    if (!finite) {
        context.error = "cap with a point that is not a finite number";
        return;
    }
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) {
        context.error = "no tessellator";
        return;
    }
    using Callback = void(CALLBACK*)();
    // GL's own functions serve as callbacks, so the triangles land directly in the list being
    // recorded.
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(&glBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Callback>(&glVertex3dv));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(&glEnd));
    // The _DATA variants also receive the pointer given to gluTessBeginPolygon, here the context.
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));

    Normal(cap.normal);
    const bool transparent = IsTransparent(cap.material);
    if (transparent) glEnable(GL_BLEND);
    if (transparent == transparentPass) {
        // No winding rule is set, so GLU's default, odd, applies. Inside a hole the winding number
        // is 2 or 0, depending on the hole's direction; both are even and stay empty.
        gluTessBeginPolygon(tess, &context);
        SetMaterial(cap.material);
        auto contour = [&](const QV_C_PolyCurve& curve) {
            gluTessBeginContour(tess);
            for (int i = 0; i < curve.GetNumParts(); ++i) {
                const QV_C_Vector p = curve.GetPart(i)->GetStartPoint();
                // GLU keeps the pointer until the polygon ends, so each point needs its own
                // storage; one reused local array would give every vertex the last point.
                double* v = context.heap.AllocDoubles(3);
                v[0] = p.x;
                v[1] = p.y;
                v[2] = p.z;
                // The first v is the position to tessellate, the second is what the vertex
                // callback receives. GLU closes the contour itself.
                gluTessVertex(tess, v, v);
            }
            gluTessEndContour(tess);
        };
        contour(cap.outline);
        for (const QV_C_PolyCurve& hole : cap.holes)
            contour(hole);
        gluTessEndPolygon(tess);
    }
    gluDeleteTess(tess);
    if (transparent) glDisable(GL_BLEND);
}
