// Text dump of a built model for golden comparisons: counts, bound, every face and cap.
#pragma once

#include "sectionview/model/SectionModel.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace dump {

// Four decimals hide rounding noise. A tiny negative such as -0.00001 would print as -0.0000, so
// its sign is dropped; otherwise noise around zero would change the golden files.
inline std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    const std::string s = buf;
    return s == "-0.0000" ? std::string("0.0000") : s;
}

inline void vector(std::ostream& out, const QV_C_Vector& v) {
    out << '(' << number(v.x) << ' ' << number(v.y) << ' ' << number(v.z) << ')';
}

inline void material(std::ostream& out, const FaceMaterial& m) {
    out << 'c';
    vector(out, {m.color[0], m.color[1], m.color[2]});
    out << " s";
    vector(out, {m.specular[0], m.specular[1], m.specular[2]});
    out << " sh " << m.shininess << " a " << number(m.alpha);
}

// The start point of every part, as the tessellation takes them.
inline void outline(std::ostream& out, const QV_C_PolyCurve& c) {
    // The end of the last part is not printed, so an open outline looks like a closed one with the
    // same start points.
    out << c.GetNumParts() << ':';
    for (int i = 0; i < c.GetNumParts(); ++i) {
        out << ' ';
        vector(out, c.GetPart(i)->GetStartPoint());
    }
    out << '\n';
}

inline void caps(std::ostream& out, const char* name, const std::vector<Tessel>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Tessel& t = list[i];
        out << name << ' ' << i << " normal ";
        vector(out, t.normal);
        out << ' ';
        material(out, t.material);
        // The outline and each hole end their own lines, so a cap without holes takes two lines.
        out << "\n  outline ";
        outline(out, t.outline);
        for (const QV_C_PolyCurve& h : t.holes) {
            out << "  hole ";
            outline(out, h);
        }
    }
}

} // namespace dump

// Faces and caps are written in stored order with their index, so a mere change of order fails a
// golden comparison. The material table and m_tooManySegments are not part of the dump.
inline std::string dumpModel(const CModel& m) {
    std::ostringstream out;
    out << "faces " << m.m_faces.size() << " caps " << m.m_caps.size() << " steelCaps " << m.m_steelCaps.size()
        << "\nbound ";
    // Tested first, so the corners are asked for only when the bound has some.
    if (m.m_bound.IsEmpty()) {
        out << "empty";
    } else {
        dump::vector(out, m.m_bound[0]);
        out << ' ';
        dump::vector(out, m.m_bound[1]);
    }
    out << '\n';
    for (std::size_t i = 0; i < m.m_faces.size(); ++i) {
        const PolyGon& f = m.m_faces[i];
        out << "face " << i;
        for (const QV_C_Vector& c : f.corners) {
            out << ' ';
            dump::vector(out, c);
        }
        out << " n ";
        dump::vector(out, f.startNormal);
        out << ' ';
        dump::vector(out, f.endNormal);
        out << ' ';
        dump::material(out, f.material);
        out << '\n';
    }
    dump::caps(out, "cap", m.m_caps);
    dump::caps(out, "steelcap", m.m_steelCaps);
    return out.str();
}
