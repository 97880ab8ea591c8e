/*
 * Holds the grid line coordinates of one axis in ascending order, in hundredths of a millimetre,
 * and provides sorted index lists and layer names. The last entry of a line array stands behind
 * the last real line, which is why IstKoord, CopySortiert and SpiegelKoord leave it out and the
 * last real line sits at size minus 2. Adding and mirroring sort again afterwards, because
 * FindeZelle relies on the order.
 */
#include "thermal/model/GridLines.h"

#include <algorithm>

#include "thermal/model/CellMatrices.h"

int g_maxGridLines = 1000;

void ThrowInvalidArg(const char* operation) {
    throw CInvalidArgException(std::string("invalid argument: ") + operation);
}

namespace {
// Read as unsigned, a negative value sorts behind every non-negative one: -1 becomes 4294967295.
bool Unsigned32Less(int32_t a, int32_t b) {
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}
} // namespace

int32_t CGridLineArray::GetKoordAt(int i) const {
    if (i < 0) ThrowInvalidArg("GetKoordAt");
    return i < GetSize() ? m_Koord[static_cast<size_t>(i)] : 0;
}

void CGridLineArray::SetKoordAt(int i, int32_t v) {
    if (GetSize() > g_maxGridLines) return;
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("SetKoordAt");
    m_Koord[static_cast<size_t>(i)] = v;
}

void CGridLineArray::AddSortiert(int32_t v) {
    // Tested before adding, so with a limit of 1000 the array can reach 1001 entries; after that v
    // is dropped without notice.
    if (GetSize() > g_maxGridLines) return;
    m_Koord.push_back(v);
    SortKoord();
}

void CGridLineArray::CopySortiert(const CGridLineArray& other) {
    std::vector<int32_t> quelle = other.m_Koord; // other may be this array
    m_Koord.clear();
    for (size_t k = 0; k + 1 < quelle.size(); ++k)
        AddSortiert(quelle[k]);
}

int CGridLineArray::RemoveKoord(int32_t v) {
    auto it = std::find(m_Koord.begin(), m_Koord.end(), v);
    if (it == m_Koord.end()) return 0;
    CadLinienLeeren();
    m_Koord.erase(it);
    return 1;
}

void CGridLineArray::RemoveKoordAt(int i) {
    CadLinienLeeren();
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("RemoveKoordAt");
    m_Koord.erase(m_Koord.begin() + i);
}

int CGridLineArray::FindeZelle(int32_t c) const {
    const int n = GetSize();
    if (n == 0) ThrowInvalidArg("FindeZelle");
    if (c >= m_Koord[static_cast<size_t>(n - 1)]) return -1;
    for (int k = 0; k < n; ++k) {
        // A value on a line belongs to the cell before it: with lines at 0, 1000 and 2500, 1000
        // gives cell 0 and 1001 cell 1, while 0 gives -1.
        if (m_Koord[static_cast<size_t>(k)] >= c) return k - 1;
    }
    return n - 1; // not reached: the last entry is at least c
}

void CGridLineArray::SortKoord() {
    std::stable_sort(m_Koord.begin(), m_Koord.end(), Unsigned32Less);
}

int CGridLineArray::IstKoord(int32_t v) const {
    for (int k = 0; k + 1 < GetSize(); ++k) {
        if (m_Koord[static_cast<size_t>(k)] == v) return 1;
    }
    return 0;
}

double CGridLineArray::GetZellbreite(int i) const {
    if (i < 0 || i + 1 >= GetSize()) ThrowInvalidArg("GetZellbreite");
    // The factor turns hundredths of a millimetre into metres; converting to double first keeps
    // the difference from overflowing.
    return (static_cast<double>(m_Koord[static_cast<size_t>(i) + 1]) - m_Koord[static_cast<size_t>(i)]) *
           0.00001;
}

double CGridLineArray::GetAbstand(int i, int j) const {
    if (i < 0 || j < 0 || i >= GetSize() || j >= GetSize()) ThrowInvalidArg("GetAbstand");
    const int lo = std::min(i, j), hi = std::max(i, j);
    return (static_cast<double>(m_Koord[static_cast<size_t>(hi)]) - m_Koord[static_cast<size_t>(lo)]) *
           0.00001;
}

double CGridLineArray::GetAbstandMM(int i, int j) const {
    // Unlike in GetAbstand, a bad index gives 0.0 here instead of an exception, and the result is
    // in millimetres.
    if (i < 0 || j < 0 || i >= GetSize() || j >= GetSize()) return 0.0;
    const int lo = std::min(i, j), hi = std::max(i, j);
    return (static_cast<double>(m_Koord[static_cast<size_t>(hi)]) - m_Koord[static_cast<size_t>(lo)]) * 0.01;
}

void CGridLineArray::SpiegelKoord() {
    const int n = GetSize();
    if (n < 2) ThrowInvalidArg("SpiegelKoord");
    const int32_t m = m_Koord[static_cast<size_t>(n - 2)];
    // Each line becomes its distance from the last real one: 0, 1000, 2500 turn into 2500, 1500,
    // 0, and sorting restores the order.
    for (int k = 0; k <= n - 2; ++k)
        m_Koord[static_cast<size_t>(k)] = m - m_Koord[static_cast<size_t>(k)];
    SortKoord();
}

int CIndexList::GetIndexAt(int i) const {
    if (i < 0) ThrowInvalidArg("GetIndexAt");
    return i < GetSize() ? m_Index[static_cast<size_t>(i)] : 0;
}

void CIndexList::SortIndizes() {
    std::stable_sort(m_Index.begin(), m_Index.end());
}

void CIndexList::InsertIndexSortiert(int v) {
    if (v <= 0) return;
    // The cast keeps the low 16 bits, so v has to stay within 65535. The list must already be
    // sorted; an equal value is inserted in front of the existing one.
    const auto wert = static_cast<uint16_t>(v);
    auto it = std::find_if(m_Index.begin(), m_Index.end(), [wert](uint16_t e) { return e >= wert; });
    m_Index.insert(it, wert);
}

int CIndexList::RemoveErstenIndex() {
    if (m_Index.empty()) ThrowInvalidArg("RemoveErstenIndex");
    const int v = m_Index.front();
    m_Index.erase(m_Index.begin());
    return v;
}

void CIndexList::RemoveIndexAt(int i) {
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("RemoveIndexAt");
    m_Index.erase(m_Index.begin() + i);
}

int CLAYERNAME::IsLayer(const std::string& name) const {
    return std::find(m_Namen.begin(), m_Namen.end(), name) != m_Namen.end() ? 1 : 0;
}

std::string CLAYERNAME::GetLayer(int i) const {
    if (i < 0 || i >= GetAnzahl()) ThrowInvalidArg("GetLayer");
    return m_Namen[static_cast<size_t>(i)];
}
