// Sections painted from shapes: the shipped examples, the wizard's wall and window parts and the
// catalogue's detail templates are built this way, from code, at build time.
//
// Coordinates are millimetres; x runs left to right in the view, y through the depth from the
// exterior face (y 0). A section is built on a grid whose lines pass through every shape corner;
// a cell takes the material of the last shape that holds its centre and stays undefined when none
// does. Materials are copied into the project from the database list g_DatabaseMaterials.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CKelDoc;

namespace shipped {

struct Shape {
    std::string material;
    std::vector<std::pair<double, double>> corners; // a rectangle is given by its four corners
};

inline Shape R(const char* material, double x1, double y1, double x2, double y2) {
    return {material, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}};
}

struct Section {
    double width = 0, height = 0;
    double border = 0;          // mm of grid beyond y 0 and beyond the height
    bool interiorAtTop = false; // the examples show the interior at the top, the parts the exterior
    bool refine = false;        // cells of at most 1 mm near x 0 … 150 mm and 5 mm beyond, 1 mm in y
    std::vector<Shape> shapes;  // painted in order
    std::string label;          // the project's info label below the section; none when empty
};

// Builds the section as the current document. False when a material is missing from the list.
bool BuildSection(const Section& s, CKelDoc& doc);

} // namespace shipped
