// The 3D profile piece the section view shows: side faces and end caps with their surface
// materials, built from a 2D section drawing and the host's material table.
#pragma once

#include "outside/qvgeom/qvdabase.h"
#include "sectionview/model/Materialdaten.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct FaceMaterial {
    double specular[3] = {0.0, 0.0, 0.0};
    double color[3] = {1.0, 1.0, 1.0};
    int32_t shininess = 0;
    float alpha = 1.0f; // exactly 1 is opaque
};

// One quadrilateral side face.
struct PolyGon {
    QV_C_Vector startNormal; // at corners 0 and 3
    QV_C_Vector endNormal;   // at corners 1 and 2
    FaceMaterial material;
    QV_C_Vector corners[4];
};

// One end cap, tessellated when drawn.
struct Tessel {
    QV_C_PolyCurve outline;
    std::vector<QV_C_PolyCurve> holes;
    FaceMaterial material;
    QV_C_Vector normal;
};

// Outer contours lie on the outside layer, their holes on the inside layer (may be empty).
struct NamePair {
    std::string outside;
    std::string inside;
};

// The normals at a segment's start and end; the segment's user pointer holds it.
struct FaceNormal {
    QV_C_Vector start;
    QV_C_Vector end;
};

// A collected contour: straight segments with their FaceNormal, and the layer it came from.
struct CurveInfo {
    QV_C_PolyCurve curve;
    QV_C_String layer;
};

// A drawing the build cannot walk: inserts nested in a cycle or past any sensible depth or count.
class InsertWalkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most straight contour segments a build takes (arcs count with the segments they are cut
// into). Real sections hold a few thousand; more would take minutes to extrude.
inline constexpr std::size_t kMaxContourSegments = 200000;

// A drawing with more contour segments than kMaxContourSegments.
class SegmentLimitError : public InsertWalkError {
public:
    using InsertWalkError::InsertWalkError;
};

class CModel {
public:
    explicit CModel(MATERIALDATEN* materials) : m_materials(materials) {}

    void Clear();
    void ExtendBound(const QV_C_Bound& bound);

    // Builds the model from a DXF drawing image; mitre non-zero for the 45-degree corner. False when
    // the image cannot be read or the build fails; the model is then empty, and m_tooManySegments
    // tells whether the drawing held more than kMaxContourSegments.
    bool Build(const QV_C_String& name, const uint8_t* image, uint32_t size, uint8_t mitre, uint8_t reserved);

    void ExtrudeContours(const std::vector<CurveInfo>& contours, double length, const std::vector<NamePair>& pairs,
                         std::vector<PolyGon>& faces, std::vector<Tessel>& caps, std::vector<Tessel>& steelCaps,
                         bool mitre, uint8_t reserved) const;
    // The slabs of the glass contours across the mitre corner.
    void BuildSideFaces(const std::vector<CurveInfo>& glass, const QV_C_Plane& cut, double length,
                        std::vector<PolyGon>& faces) const;

    QV_C_Bound m_bound;           // side-face corners only
    std::vector<PolyGon> m_faces;
    std::vector<Tessel> m_caps;       // caps of every contour not on STEEL_OUTSIDE, both ends
    std::vector<Tessel> m_steelCaps;  // caps of the contours on STEEL_OUTSIDE, both ends
    bool m_tooManySegments = false;   // the last build failed on kMaxContourSegments
    MATERIALDATEN* m_materials;       // the host form's table, not owned
};

constexpr double kPieceLength = 300.0;

// Block inserts and curve collection.
void CollectInsertContours(CModel& model, const QV_C_DataBase& database, const std::vector<NamePair>& pairs,
                           std::vector<CurveInfo>& contours);
void WalkBlockDefinition(CModel& model, const QV_C_TabBlockDef& block, std::vector<QV_C_Matrix44>& stack,
                         const std::vector<NamePair>& pairs, std::vector<CurveInfo>& contours);
std::vector<NamePair>::const_iterator FindNamePair(const std::vector<NamePair>& pairs, const std::string& layer);

// Straight segments with normals: a new polycurve the caller deletes, null when no segment is left.
QV_C_PolyCurve* MakeSegmentNormals(CModel& model, const QV_C_Curve& curve);
// Frees the FaceNormal records the segments of a curve hold and clears their pointers.
void FreeSegmentNormals(QV_C_Curve& curve);

// Layer keys and surface materials.
QV_C_String LayerMaterialKey(const CModel& model, const QV_C_String& layer);
bool IsGlassLayer(const CModel& model, const QV_C_String& layer);
bool IsSteelOutsideLayer(const CModel& model, const QV_C_String& layer);
FaceMaterial LookupLayerMaterial(const CModel& model, const QV_C_String& layer, uint8_t reserved);

// Names of the drawing's layers that contain the text, ascending by bytes, without duplicates.
std::vector<std::string> CollectLayerNames(const QV_C_DataBase& database, const char* text);
// The layer pairs of a drawing, in the order the build takes them.
std::vector<NamePair> MakeNamePairs(const QV_C_DataBase& database);

void MoveCap(Tessel& cap, const QV_C_Vector& offset);
void TransformCap(Tessel& cap, const QV_C_Matrix44& matrix);
