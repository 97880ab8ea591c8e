// CPumper compiles the section model into two OpenGL display lists, one of the opaque and one of
// the transparent faces, so that a frame only replays them. Side faces become quads with a normal
// per corner; end caps (outlines with holes) are cut into triangles by the GLU tessellator while
// the lists are compiled, with the odd winding rule, so holes stay open.
//
// CompileLists and DeleteLists need the view's rendering context to be current. A cap the
// tessellator refuses (or whose points are not finite) is left out and reported in BadCaps().
#pragma once

#include "sectionview/model/SectionModel.h"

#include <string>
#include <vector>

struct CapError {
    bool steel = false; // in m_steelCaps, else in m_caps
    std::size_t index = 0;
    std::string text;
};

class CPumper {
public:
    explicit CPumper(CModel* model) : m_model(model) {}
    virtual ~CPumper();
    CPumper(const CPumper&) = delete;
    CPumper& operator=(const CPumper&) = delete;

    void CompileLists();
    void CompileList(int listName, bool transparentPass);
    void DeleteLists();

    int OpaqueList() const { return m_opaqueList; }
    int TransparentList() const { return m_transparentList; }
    // Caps of the last compile that could not be tessellated, each once.
    const std::vector<CapError>& BadCaps() const { return m_badCaps; }

    static bool IsTransparent(const FaceMaterial& material) { return material.alpha != 1.0f; }

    struct CapContext; // what the tessellator's callbacks work on

private:
    void TessellateCap(const Tessel& cap, bool transparentPass, CapContext& context);

    int m_opaqueList = 0;
    int m_transparentList = 0;
    CModel* m_model;
    std::vector<CapError> m_badCaps;
};
