/*
 * Turns the chain's ini files into structs and back. Writers collect their entries in a Writer and
 * commit once; in the two assignment writers numeric texts pass through normalizeDecimal first.
 * Readers come in two kinds: the editor's side keeps texts and fills gaps with editor defaults,
 * while the run's side takes shorter values, converts most numbers to double and stops at the
 * first unusable FILES entry. Section names, key numbering and defaults have to agree between a
 * writer and its reader, so a change to one side needs the other checked.
 */
#include "autochain/common/ChainFiles.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace chain {
namespace {

std::string key(int i) { return std::to_string(i); }

// "x1", "y1", ... of the surface points
std::string pointKey(char axis, std::size_t k) {
    // The axis letter is followed by a number that callers count from 1: 'x' and 1 give "x1".
    std::string out(1, axis);
    out += std::to_string(k);
    return out;
}

std::string readEditorValue(std::string_view section, std::string_view k, std::string_view def,
                            std::string_view file) {
    return platform::readProfileString(section, k, def, file, kEditorValueSize);
}

std::string readRunValue(std::string_view section, std::string_view k, std::string_view def,
                         std::string_view file) {
    return platform::readProfileString(section, k, def, file, kRunValueSize);
}

// The number of keys serves as the upper bound of the index loops, so entries have to be numbered
// from 0 without gaps. With keys "0" and "2" the count is 2: index 1 is read as a default and "2"
// is not reached.
int keyCount(std::string_view section, std::string_view file) {
    return static_cast<int>(platform::profileKeyNames(section, file).size());
}

// The key names of a section, folded as the profile functions compare them.
std::set<std::string> foldedKeyNames(std::string_view section, std::string_view file) {
    // The set tells a missing key from a blank value, which a read with a default of "" cannot.
    // Folding lets a stored "Y3" be found under the "y3" that pointKey makes.
    std::set<std::string> keys;
    for (const std::string& k : platform::profileKeyNames(section, file)) keys.insert(platform::foldCaseUtf8(k));
    return keys;
}

bool fileExists(std::string_view file) {
    // The error code overload reports a failure as false instead of throwing. A folder of that
    // name counts as no file too.
    std::error_code ec;
    return fs::is_regular_file(platform::profileFilePath(file), ec);
}

// The writers compose the whole file and replace the old one at once, and only when it changes:
// a killed or failing writer leaves the old file, and the sections stand in the order of their
// first key.
class Writer {
public:
    // Files of the work folder replace a link there instead of writing through it.
    explicit Writer(std::string_view file, bool workFolderFile = false) : m_file(file, !workFolderFile) {}
    void put(std::string_view section, std::string_view k, std::string_view value) {
        m_file.put(section, k, value);
    }
    // The entries put so far reach the disk here; a writer function has to end with this call and
    // pass its result on.
    bool commit() { return m_file.commit(); }

private:
    platform::ProfileFileWriter m_file;
};

// Both keys are written even for a blank point. The readers end their list at missing keys, so
// leaving out a blank one would cut off the points after it.
void writePoints(Writer& w, const std::vector<SurfacePoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.put("OFT", pointKey('x', i + 1), normalizeDecimal(points[i].x));
        w.put("OFT", pointKey('y', i + 1), normalizeDecimal(points[i].y));
    }
}

void writeAir(Writer& w, const AirPoints& air) {
    w.put("LUFT", "Aussenx", normalizeDecimal(air.aussenx));
    w.put("LUFT", "Ausseny", normalizeDecimal(air.ausseny));
    w.put("LUFT", "Innenx", normalizeDecimal(air.innenx));
    w.put("LUFT", "Inneny", normalizeDecimal(air.inneny));
}

// Takes an unsigned char because a plain char may be signed: the bytes of a UTF-8 "ä" would then
// be negative and count as control characters.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Changes A to Z alone, which is enough for the comparison with "luft"; other bytes pass through
// as they are.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

bool isFrameLayer(std::string_view layer) { return layer == kFrameLayerOld || layer == kFrameLayer; }

// "Dämmung" and "7" give "Dämmung7". The assignment file appends ".dxf" to this key to name the
// layer's drawing, so the format cannot change here alone.
std::string layerKey(std::string_view layer, std::string_view color) {
    std::string k(layer);
    k += color;
    return k;
}

bool layerKeysEqual(std::string_view a, std::string_view b) {
    return platform::foldCaseUtf8(a) == platform::foldCaseUtf8(b);
}

std::string changeFileExt(std::string_view path, std::string_view suffix) {
    const std::size_t sep = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    std::string out(path);
    // A dot counts as the start of an extension only behind the last separator. In "/x/a.b/c" the
    // dot is at 4 and the separator at 6, so nothing is cut and ".ini" gives "/x/a.b/c.ini".
    if (dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep)) out.resize(dot);
    return out + std::string(suffix);
}

std::string drawingIniPath(std::string_view dxfFile) {
    return changeFileExt(dxfFile, ".ini");
}

bool isWorkFolderFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (!platform::isBareFileName(name)) return false;
    // Control characters are refused on top of the bare-name test, so "a\tb.dxf" fails although it
    // has no separator.
    return std::none_of(name.begin(), name.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

bool isLinkedFolder(std::string_view folder) {
    std::error_code ec;
    std::string path = platform::resolvePath(folder);
    // With a trailing slash the system would follow the link and report its target, so the slashes
    // go first. The size test leaves the root "/" intact.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // symlink_status looks at the entry itself without following it. A folder that is missing or
    // cannot be examined gives false, not an exception.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// ---- layer list ----

std::vector<LayerListEntry> readLayerList(std::string_view file) {
    std::vector<LayerListEntry> out;
    if (!fileExists(file)) return out;
    // LAYERS alone decides how many entries there are; an entry without a COLORS key gets an empty
    // colour. Frame entries are kept here, since mergeLayerList needs their colour.
    const int n = keyCount("LAYERS", file);
    for (int i = 0; i < n; ++i)
        out.push_back({readEditorValue("LAYERS", key(i), "", file), readEditorValue("COLORS", key(i), "", file)});
    return out;
}

bool writeLayerList(std::string_view file, const std::vector<LayerListEntry>& entries) {
    Writer w(file, true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        w.put("LAYERS", key(static_cast<int>(i)), entries[i].layer);
        w.put("COLORS", key(static_cast<int>(i)), entries[i].color);
    }
    return w.commit(); // an empty list still leaves a file, as the converter always does
}

// ---- material list ----

std::vector<TMaterial> readMaterialList(std::string_view file) {
    std::vector<TMaterial> out;
    if (!fileExists(file)) return out;
    // Cut to the editor's table: 600 keys give 501 entries, "0" to "500". The defaults below fill
    // single missing values, so an entry is never dropped for being incomplete.
    const int n = std::min(keyCount("Materialien", file), kMaxMaterials);
    for (int i = 0; i < n; ++i) {
        out.push_back({readEditorValue("Materialien", key(i), "material", file),
                       readEditorValue("Leitfaehigkeit", key(i), "1", file),
                       readEditorValue("Emission", key(i), "0.8", file),
                       readEditorValue("Typ", key(i), "feststoff", file)});
    }
    return out;
}

bool writeMaterialList(std::string_view file, const std::vector<TMaterial>& materials) {
    Writer w(file);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string k = key(static_cast<int>(i));
        // The texts are written as given, without normalizeDecimal, so a decimal comma in a
        // material's values stays in the file.
        w.put("Materialien", k, materials[i].Name);
        w.put("Leitfaehigkeit", k, materials[i].Leitfaehigkeit);
        w.put("Emission", k, materials[i].Emission);
        w.put("Typ", k, materials[i].Typ);
    }
    return w.commit();
}

// ---- stored assignment ----

bool readStoredAssignment(std::string_view file, StoredAssignment& out) {
    if (!fileExists(file)) return false;
    const platform::ProfileReadBatch once; // the file is read once for all its keys
    // Collected in a local and moved to `out` at the end, so the early return above leaves the
    // caller's data as it was.
    StoredAssignment data;
    const int n = keyCount("LAYERS", file);
    for (int i = 0; i < n; ++i) {
        AssignmentRow row;
        row.layer = readEditorValue("LAYERS", key(i), "layer", file);
        // Skipped before anything else is read. Rows are therefore numbered apart from the keys:
        // with a frame at "0", key "1" becomes rows[0].
        if (isFrameLayer(row.layer)) continue;
        row.color = readEditorValue("COLORS", key(i), "1", file);
        row.material = readEditorValue("MATERIAL", key(i), "material", file);
        // Undoes what materialValue does on writing, so the editor sees its own choice text
        // instead of the stored mark.
        if (row.material == kUserDefinedStored) row.material = kUserDefinedMaterial;
        row.lambda = readEditorValue("LEITFAEHIGKEIT", key(i), "1", file);
        row.emission = readEditorValue("EMISSION", key(i), "0.8", file);
        row.type = readEditorValue("TYP", key(i), "feststoff", file);
        data.rows.push_back(std::move(row));
    }
    data.air.innenx = readEditorValue("LUFT", "innenx", "", file);
    data.air.inneny = readEditorValue("LUFT", "inneny", "", file);
    data.air.aussenx = readEditorValue("LUFT", "aussenx", "", file);
    data.air.ausseny = readEditorValue("LUFT", "ausseny", "", file);
    data.tempInnen = readEditorValue("TEMPERATUR", "Innen", "20", file);
    data.tempAussen = readEditorValue("TEMPERATUR", "Aussen", "-5", file);

    // A number (stored with a point; a comma of an older file is taken as well) is shown with two
    // decimals. A blank point or one that is no number is kept as it stands, so that writing
    // the assignment back never loses a point of the planner's; the run reports what is no
    // number. A missing coordinate, or one that reads as -99, ends the list.
    const std::set<std::string> oftKeys = foldedKeyNames("OFT", file);
    // Both keys have to be there, unlike in readRunSurfacePoints, where one is enough. With x1,
    // y1, x2 and y3 stored, the list ends after the first point.
    for (std::size_t k = 1; oftKeys.count(pointKey('x', k)) && oftKeys.count(pointKey('y', k)); ++k) {
        SurfacePoint p{readEditorValue("OFT", pointKey('x', k), "", file), readEditorValue("OFT", pointKey('y', k), "", file)};
        const std::optional<double> x = platform::parseDouble(p.x, true), y = platform::parseDouble(p.y, true);
        // An empty optional never equals a number, so a blank or unreadable coordinate does not
        // end the list. The break comes before the push, so the -99 point itself is left out.
        if (x == -99.0 || y == -99.0) break;
        // The rounded text replaces the stored one, so writing the assignment back keeps two
        // decimals: "1,5" is read as "1.50", and "4" as "4.00".
        if (x) p.x = platform::formatC("%.2f", *x);
        if (y) p.y = platform::formatC("%.2f", *y);
        data.points.push_back(std::move(p));
    }
    out = std::move(data);
    return true;
}

bool writeStoredAssignment(std::string_view file, const StoredAssignment& data) {
    Writer w(file);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const AssignmentRow& row = data.rows[i];
        // Numbered anew from 0 without gaps, as the key count in readStoredAssignment requires.
        const std::string k = key(static_cast<int>(i));
        w.put("LAYERS", k, row.layer);
        w.put("COLORS", k, row.color);
        // Without the air rule, so an air row keeps the material the user picked; the automatic
        // name goes into the assignment file alone.
        w.put("MATERIAL", k, materialValue(row, false));
        w.put("LEITFAEHIGKEIT", k, normalizeDecimal(row.lambda));
        w.put("EMISSION", k, normalizeDecimal(row.emission));
        w.put("TYP", k, row.type);
    }
    writeAir(w, data.air);
    w.put("TEMPERATUR", "Aussen", normalizeDecimal(data.tempAussen));
    w.put("TEMPERATUR", "Innen", normalizeDecimal(data.tempInnen));
    writePoints(w, data.points);
    return w.commit();
}

// ---- assignment file ----

std::string materialValue(const AssignmentRow& row, bool airRule) {
    // Tested before the air rule, so a row with the user's own values is stored as "n\a" even when
    // its type is "Luft". Swapping the two tests would replace that mark by the automatic air
    // material.
    if (row.material == kUserDefinedMaterial) return std::string(kUserDefinedStored);
    if (airRule && lowerAscii(row.type) == "luft") return std::string(kAutoAirMaterial);
    return row.material;
}

bool writeAssignmentFile(std::string_view file, const AssignmentFile& data) {
    Writer w(file, true);
    // The frame always takes place "0" and carries the newer layer name, whichever spelling the
    // drawing used. Colour "2" gives "TARNIX_DRAWINGFRAME2.dxf".
    w.put("FILES", "0", std::string(kFrameLayer) + data.frameColor + ".dxf");
    w.put("COLORS", "0", data.frameColor);
    w.put("MATERIAL", "0", kFrameMaterial);
    w.put("LEITF", "0", "0");
    w.put("EMISSION", "0", "0");
    w.put("TYP", "0", kFrameMaterial);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const AssignmentRow& row = data.rows[i];
        // Shifted by one because the frame holds "0". The run reads 50 entries, so 49 rows fit
        // beside the frame.
        const std::string k = key(static_cast<int>(i + 1));
        w.put("FILES", k, layerKey(row.layer, row.color) + ".dxf");
        w.put("COLORS", k, row.color);
        w.put("MATERIAL", k, materialValue(row, true));
        w.put("LEITF", k, normalizeDecimal(row.lambda));
        w.put("EMISSION", k, normalizeDecimal(row.emission));
        w.put("TYP", k, row.type);
    }
    writeAir(w, data.air);
    w.put("TEMPERATUR", "Aussen", normalizeDecimal(data.tempAussen));
    w.put("TEMPERATUR", "Innen", normalizeDecimal(data.tempInnen));
    w.put("UEBERGANG", "Aussen", normalizeDecimal(data.rse));
    // readRunAssignment takes its inner value from "Innen1"; "Innen2" is written but not read
    // there.
    w.put("UEBERGANG", "Innen1", normalizeDecimal(data.rsi1));
    w.put("UEBERGANG", "Innen2", normalizeDecimal(data.rsi2));
    writePoints(w, data.points);
    return w.commit();
}

std::string normalizeDecimal(std::string_view text) {
    std::string out(text);
    // A text with both signs, such as "1,234.5", is left alone, as the comma could then be a
    // thousands separator.
    if (out.find(',') == std::string::npos || out.find('.') != std::string::npos) return out;
    // The parser accepts a decimal comma and has to take the whole text as one number: "0,13"
    // passes and becomes "0.13", while "1,2,3" and "abc,d" come back unchanged.
    if (!platform::parseDouble(out, true)) return out;
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// ---- the run's side ----

bool readRunAssignment(std::string_view file, RunAssignment& out) {
    if (!fileExists(file)) return false;
    const platform::ProfileReadBatch once; // the file is read once for all its keys
    RunAssignment r;
    // Text that is no number gives 0, as with atof; the default applies when the key is missing.
    auto num = [&](std::string_view section, std::string_view k, std::string_view def) {
        return platform::atofC(readRunValue(section, k, def, file));
    };
    r.tempAussen = num("TEMPERATUR", "Aussen", "-5");
    r.tempInnen = num("TEMPERATUR", "Innen", "20");
    for (int i = 0; i < kMaxRunLayers; ++i) {
        RunLayer layer;
        // The default is also the end mark, so a missing key ends the list just as a written
        // "ENDE" does. Entries after a gap are not read.
        layer.file = readRunValue("FILES", key(i), "ENDE", file);
        if (layer.file == "ENDE") break;
        if (!isWorkFolderFileName(layer.file)) {
            // The function still returns true with the layers read so far, so a caller has to look
            // at badFile before using them.
            r.badFile = layer.file;
            break;
        }
        layer.material = readRunValue("MATERIAL", key(i), "ENDE", file);
        layer.type = readRunValue("Typ", key(i), "0", file);
        layer.leitf = num("Leitf", key(i), "0");
        // Covers the frame's "0", a missing key and text that is no number as well as negative
        // values, so these never reach the run as 0 or less.
        if (layer.leitf <= 0.0) layer.leitf = 0.001;
        layer.emission = num("Emission", key(i), "0");
        r.layers.push_back(std::move(layer));
    }
    r.aussenx = num("LUFT", "Aussenx", "-1");
    r.ausseny = num("LUFT", "Ausseny", "-1");
    r.innenx = num("LUFT", "Innenx", "-1");
    r.inneny = num("LUFT", "Inneny", "-1");
    r.rse = num("UEBERGANG", "Aussen", "0.04");
    r.rsi = num("UEBERGANG", "Innen1", "0.13");

    r.points = readRunSurfacePoints(file);
    out = std::move(r);
    return true;
}

std::vector<SurfacePoint> readRunSurfacePoints(std::string_view file) {
    std::vector<SurfacePoint> points;
    if (!fileExists(file)) return points;
    const platform::ProfileReadBatch once;
    const std::set<std::string> oftKeys = foldedKeyNames("OFT", file);
    // One key of the pair is enough to go on, and the other reads "-99". That value does not end
    // the list here; the point is handed on as text.
    for (std::size_t k = 1; oftKeys.count(pointKey('x', k)) || oftKeys.count(pointKey('y', k)); ++k)
        points.push_back({readRunValue("OFT", pointKey('x', k), "-99", file), readRunValue("OFT", pointKey('y', k), "-99", file)});
    return points;
}

std::string converterMarker() {
    std::string m(kConverterMarkerLine);
    m += "\r\n";
    m += kConverterMarkerText;
    m += "\r\n";
    return m;
}

bool isConverterDrawing(std::string_view bytes) {
    // Checks one line and removes it from `bytes`, which is captured by reference, so the next
    // call goes on behind it. substr shortens its range on brief input, so an empty or cut-off
    // file gives false without an exception.
    auto line = [&](std::string_view expect) {
        if (bytes.substr(0, expect.size()) != expect) return false;
        bytes.remove_prefix(expect.size());
        if (bytes.substr(0, 2) == "\r\n") bytes.remove_prefix(2);
        else if (bytes.substr(0, 1) == "\n") bytes.remove_prefix(1);
        else return false;
        return true;
    };
    return line(kConverterMarkerLine) && line(kConverterMarkerText);
}

} // namespace chain
