// Builds the 3D piece from a section drawing: the layers decide what is taken and how outer
// contours and holes pair up; the contours are moved to the origin and extruded.
#include "sectionview/model/SectionModel.h"

#include <set>

namespace {

constexpr const char* kWarmSpacer = "GLASDISTANCER_WARM";

// Looks at the layer table alone, so the layer counts even if nothing is drawn on it.
bool hasWarmSpacer(const QV_C_DataBase& db) {
    QV_C_TableIterator it = db.GetTableIterator(QV_TABLE_LAYER);
    while (const QV_C_TOType* layer = db.GetNextLayerRef(it))
        if (layer->GetName() == kWarmSpacer)
            return true;
    return false;
}

// Must run once per filled list, since the contours hold plain pointers to their normals; Build
// keeps track of that with normalsHeld.
void freeNormals(std::vector<CurveInfo>& contours) {
    for (CurveInfo& c : contours)
        FreeSegmentNormals(c.curve);
}

} // namespace

void CModel::Clear() {
    m_bound = QV_C_Bound();
    m_faces.clear();
    m_caps.clear();
    m_steelCaps.clear();
    m_tooManySegments = false;
}

void CModel::ExtendBound(const QV_C_Bound& bound) { m_bound.Update(bound); }

// Takes each layer whose name contains the text anywhere. The set makes the result sorted and free
// of duplicates.
std::vector<std::string> CollectLayerNames(const QV_C_DataBase& database, const char* text) {
    std::set<std::string> names;
    QV_C_TableIterator it = database.GetTableIterator(QV_TABLE_LAYER);
    while (const QV_C_TOType* layer = database.GetNextLayerRef(it))
        if (layer->GetName().Find(text) >= 0)
            names.insert(layer->GetName().str());
    return {names.begin(), names.end()};
}

// Pairs of outside and inside layers; an empty second name stands for a layer without holes. If
// the drawing has the warm spacer layer, that one is paired with GLASDISTANCER_INSIDE and
// GLASDISTANCER itself is not taken.
std::vector<NamePair> MakeNamePairs(const QV_C_DataBase& database) {
    std::vector<NamePair> pairs = {
        {"PVC_OUTSIDE", "PVC_INSIDE"},
        {"STEEL_OUTSIDE", "STEEL_INSIDE"},
        {"ALU_OUTSIDE", "ALU_INSIDE"},
        {"GASKET_OUTSIDE", "GASKET_INSIDE"},
        {hasWarmSpacer(database) ? kWarmSpacer : "GLASDISTANCER", "GLASDISTANCER_INSIDE"},
        {"GLASFASER_OUTSIDE", "GLASFASER_INSIDE"},
        {"GLAS_GASKET", ""},
        {"GLAS_GASKET_WARM", ""},
        {"DAEMMUNG", ""},
        {"FOAM", ""},
        {"DICHTBAND", ""},
    };
    // The search for "GLAS_G" also finds the gasket layers listed above. The repeated pairs change
    // nothing, because lookups stop at the first match.
    for (const char* pane : {"GLAS_G", "GLAS_P", "GLAS_S"})
        for (const std::string& name : CollectLayerNames(database, pane))
            pairs.push_back({name, ""});
    return pairs;
}

// Returns false with an empty model when the image cannot be read or a step throws a standard
// exception.
bool CModel::Build(const QV_C_String& name, const uint8_t* image, uint32_t size, uint8_t mitre, uint8_t reserved) {
    Clear();
    QV_C_DataBase database(nullptr, nullptr);
    QV_C_XrefManager xrefs;
    QV_C_DbStream stream(database, name, xrefs);
    std::vector<CurveInfo> contours;
    bool normalsHeld = false;
    try {
        if (!stream.AdMemRead(image, size, nullptr, nullptr, nullptr, nullptr))
            return false;
        const std::vector<NamePair> pairs = MakeNamePairs(database);
        // Set before collecting, because a throw halfway leaves contours whose normals must be
        // freed.
        normalsHeld = true;
        CollectInsertContours(*this, database, pairs, contours);

        QV_C_Bound all;
        for (const CurveInfo& c : contours)
            c.curve.ExtendBound(all);
        if (!all.IsEmpty()) {
            // Brings the lower corner of all contours to the origin: with a minimum of (120, 80),
            // every curve moves by (-120, -80). The mitre plane z = y passes through the origin
            // and relies on this.
            QV_C_Vector toOrigin = all.GetMin();
            toOrigin.Negate();
            for (CurveInfo& c : contours)
                c.curve.Move(toOrigin);
        }

        std::vector<PolyGon> faces;
        std::vector<Tessel> caps, steelCaps;
        ExtrudeContours(contours, kPieceLength, pairs, faces, caps, steelCaps, mitre != 0, reserved);
        // The faces have their own copies of the normals by now. The flag drops right after, so
        // that a later throw does not free them twice.
        freeNormals(contours);
        normalsHeld = false;

        // Built from the wall and pane corners alone; the caps, slightly beyond the ends, do not
        // widen it.
        QV_C_Bound faceBound;
        m_faces.reserve(faces.size());
        for (PolyGon& face : faces) {
            for (const QV_C_Vector& corner : face.corners)
                faceBound.Update(corner);
            m_faces.push_back(std::move(face));
        }
        for (Tessel& cap : caps)
            m_caps.push_back(std::move(cap));
        for (Tessel& cap : steelCaps)
            m_steelCaps.push_back(std::move(cap));
        ExtendBound(faceBound);
        return true;
    } catch (const std::exception& e) {
        // a partial model would show a piece that is not the drawing's
        if (normalsHeld)
            freeNormals(contours);
        // Has to come before the flag is set, as Clear resets it.
        Clear();
        m_tooManySegments = dynamic_cast<const SegmentLimitError*>(&e) != nullptr;
        return false;
    }
}
