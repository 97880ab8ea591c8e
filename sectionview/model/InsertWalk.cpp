// Carries the curves of inserted blocks into drawing coordinates and collects those on the
// layers the build takes.
#include "sectionview/model/SectionModel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Inserts of this block are not walked into, neither at the top level nor nested.
constexpr const char* kBasePointBlock = "BASEPOINT";
constexpr double kWindingTolerance = 0.001;
// Real section drawings nest three levels deep; a cycle of inserts or inserts multiplying into
// hundreds of thousands of curves is damage that would exhaust the memory or take minutes to
// extrude (the segments have their limit beside the model).
constexpr std::size_t kMaxInsertDepth = 64;
constexpr std::size_t kMaxInsertsWalked = 100000;

// Running totals checked against the limits. One state serves all top-level inserts of a drawing,
// so the limits hold for the drawing and not for each insert.
struct WalkState {
    std::size_t inserts = 0;
    std::size_t segments = 0;
};

// One matrix per cell of the insert's grid (one for a plain insert), row by row.
std::vector<QV_C_Matrix44> insertMatrices(const QV_C_EntInsert& insert, const QV_C_TabBlockDef& block) {
    double sx = 1.0, sy = 1.0, sz = 1.0;
    insert.GetScale(sx, sy, sz);
    std::vector<QV_C_Matrix44> cells;
    // A count of zero or less is taken as one, so a plain insert gives one cell. The product below
    // is formed in double because two large ints could overflow; a grid of 400 by 300 makes 120000
    // and is refused.
    const int columns = std::max(1, insert.GetColumnCount()), rows = std::max(1, insert.GetRowCount());
    // a grid larger than the walk allows is refused before its matrices are built
    if (static_cast<double>(columns) * rows > static_cast<double>(kMaxInsertsWalked))
        throw InsertWalkError("more than " + std::to_string(kMaxInsertsWalked) + " block inserts");
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back(QV_C_EntInsert::GetIcsToWcsMatrix(sx, sy, sz, insert.GetRotation(),
                                                              insert.GetCellPosition(column, row),
                                                              insert.GetExtrusion(), block.GetBasePoint()));
    return cells;
}

// Called after the new matrix is on the stack, so 64 levels pass and the 65th throws. Checking
// before the recursion is what ends a cycle of blocks inserting one another.
void enter(WalkState& state, const std::vector<QV_C_Matrix44>& stack) {
    if (stack.size() > kMaxInsertDepth)
        throw InsertWalkError("block inserts nested deeper than " + std::to_string(kMaxInsertDepth) + " levels");
    if (++state.inserts > kMaxInsertsWalked)
        throw InsertWalkError("more than " + std::to_string(kMaxInsertsWalked) + " block inserts");
}

// Goes depth first through the block and appends one entry per curve taken. The stack holds the
// matrices of the open inserts, outermost first, and is back at its entry size on a normal return;
// after a throw it is not unwound.
void walk(CModel& model, const QV_C_TabBlockDef& block, std::vector<QV_C_Matrix44>& stack,
          const std::vector<NamePair>& pairs, std::vector<CurveInfo>& contours, WalkState& state) {
    QV_C_EntityIterator it = block.GetEntityIterator();
    while (QV_C_Entity* entity = block.GetNextEntityDefRef(it)) {
        QV_C_TabBlockDef* nested = entity->GetBlockDef();
        // An insert of the base point block fails this test and goes on below as an ordinary
        // entity.
        if (nested != nullptr && entity->GetKind() == QV_ENT_INSERT && nested->GetName() != kBasePointBlock) {
            for (const QV_C_Matrix44& cell : insertMatrices(static_cast<const QV_C_EntInsert&>(*entity), *nested)) {
                stack.push_back(cell);
                enter(state, stack);
                walk(model, *nested, stack, pairs, contours, state);
                stack.pop_back();
            }
            continue;
        }
        // The entity's own layer decides; the layers of the inserts around it are not consulted
        // here.
        const QV_C_TOType* layer = entity->GetLayer();
        if (layer == nullptr || FindNamePair(pairs, layer->GetName().str()) == pairs.end())
            continue;
        std::unique_ptr<QV_C_Curve> curve(entity->NewCurve());
        if (!curve)
            continue;
        // Begins with the entity's own matrix, then takes the innermost insert first and the
        // outermost last: with a stack of A, B it is B, then A.
        QV_C_Matrix44 product = entity->GetMatrix();
        for (auto m = stack.rbegin(); m != stack.rend(); ++m)
            product.Mult(*m);
        curve->Transform(product);
        // Clockwise curves are turned round so that those with a known winding all run one way. It
        // must follow the transform, since a mirroring insert flips the winding, and precede the
        // normals, which are made from the final direction. A curve for which no winding is found
        // stays as it is.
        int winding = 0;
        if (curve->GetWinding(kWindingTolerance, winding) && winding == QV_WINDING_CW)
            curve->Reverse();
        // The pointer owns the curve but not the normals hung on its segments. Once the entry is
        // in contours, they are the caller's to free through that list.
        std::unique_ptr<QV_C_PolyCurve> segments(MakeSegmentNormals(model, *curve));
        if (!segments)
            continue;
        try {
            state.segments += static_cast<std::size_t>(segments->GetNumParts());
            if (state.segments > kMaxContourSegments)
                throw SegmentLimitError("more than " + std::to_string(kMaxContourSegments) + " contour segments");
            contours.push_back(CurveInfo{*segments, layer->GetName()});
        } catch (...) {
            FreeSegmentNormals(*segments); // not in the list: nobody else frees them
            throw;
        }
    }
}

} // namespace

// Matches either side of a pair and stops at the first hit, so the order of pairs matters. The
// iterator points into pairs and lasts only while that list is unchanged.
std::vector<NamePair>::const_iterator FindNamePair(const std::vector<NamePair>& pairs, const std::string& layer) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        if (it->outside == layer || it->inside == layer)
            return it;
    return pairs.end();
}

// Starts from the matrices the caller has put on the stack and counts from zero. The block itself
// is not counted as an insert.
void WalkBlockDefinition(CModel& model, const QV_C_TabBlockDef& block, std::vector<QV_C_Matrix44>& stack,
                         const std::vector<NamePair>& pairs, std::vector<CurveInfo>& contours) {
    WalkState state;
    walk(model, block, stack, pairs, contours, state);
}

// Only inserts on layer "0" are entered from the top level. If a limit throws, the contours
// collected so far stay in the list, and the caller must still free their normals.
void CollectInsertContours(CModel& model, const QV_C_DataBase& database, const std::vector<NamePair>& pairs,
                           std::vector<CurveInfo>& contours) {
    WalkState state;
    QV_C_EntityIterator it = database.GetEntityIterator();
    while (QV_C_Entity* entity = database.GetNextEntityRef(it)) {
        const QV_C_TOType* layer = entity->GetLayer();
        QV_C_TabBlockDef* block = entity->GetBlockDef();
        if (layer == nullptr || layer->GetName() != "0" || entity->GetKind() != QV_ENT_INSERT || block == nullptr ||
            block->GetName() == kBasePointBlock)
            continue;
        for (const QV_C_Matrix44& cell : insertMatrices(static_cast<const QV_C_EntInsert&>(*entity), *block)) {
            std::vector<QV_C_Matrix44> stack{cell};
            enter(state, stack);
            walk(model, *block, stack, pairs, contours, state);
        }
    }
}
