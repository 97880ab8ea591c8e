// Small DXF drawings for the tests, written the way CAD programs write them.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Appends group codes and values, each on a line of its own, and returns itself so that calls
// chain. A pair added after an entity still belongs to that entity, so insert(...) followed by
// pair(50, "90") is a turned insert.
class DxfText {
public:
    DxfText& pair(int code, const std::string& value) {
        m_text += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    // Six decimals are written: 0.5 becomes 0.500000 and 6.283185307179586 becomes 6.283185.
    DxfText& pair(int code, double value) {
        std::string v = std::to_string(value);
        return pair(code, v);
    }
    DxfText& section(const char* name) { return pair(0, "SECTION").pair(2, name); }
    DxfText& endsec() { return pair(0, "ENDSEC"); }
    DxfText& layers(const std::vector<std::string>& names) {
        section("TABLES").pair(0, "TABLE").pair(2, "LAYER");
        for (const std::string& n : names)
            pair(0, "LAYER").pair(2, n).pair(70, "0").pair(62, "7");
        return pair(0, "ENDTAB").endsec();
    }
    // The base point (bx, by) is the spot of the block that an insert places at its own point.
    DxfText& block(const std::string& name, double bx = 0, double by = 0) {
        return pair(0, "BLOCK").pair(8, "0").pair(2, name).pair(70, "0").pair(10, bx).pair(20, by).pair(30, 0.0);
    }
    DxfText& endblk() { return pair(0, "ENDBLK"); }
    DxfText& insert(const std::string& layer, const std::string& block, double x, double y) {
        return pair(0, "INSERT").pair(8, layer).pair(2, block).pair(10, x).pair(20, y).pair(30, 0.0);
    }
    DxfText& line(const std::string& layer, double x0, double y0, double x1, double y1) {
        return pair(0, "LINE").pair(8, layer).pair(10, x0).pair(20, y0).pair(11, x1).pair(21, y1);
    }
    DxfText& circle(const std::string& layer, double x, double y, double r) {
        return pair(0, "CIRCLE").pair(8, layer).pair(10, x).pair(20, y).pair(40, r);
    }
    DxfText& polyline(const std::string& layer, const std::vector<std::pair<double, double>>& points) {
        // Flag 1 under code 70 closes the polyline, so the first point is not repeated: four
        // points make a box.
        pair(0, "LWPOLYLINE").pair(8, layer).pair(90, std::to_string(points.size())).pair(70, "1");
        for (const auto& [x, y] : points)
            pair(10, x).pair(20, y);
        return *this;
    }
    // The end mark goes on a copy, so the drawing can still grow afterwards.
    std::string str() const { return m_text + "0\nEOF\n"; }

private:
    std::string m_text;
};
