/*
 * Stores material records as versioned parameter images, restores them, and answers lookups by
 * layer key and by id. A record writes its fields as parameters with fixed ids; the table writes
 * each record as an object parameter numbered from 1, so a table image holds record images inside
 * it. Reading goes the same way back, with the table handing each object's bytes to the record
 * through a scratch stream. For display, a caller first turns a layer key into an id and then asks
 * for the values of that id. Both lookups scan the list in order, so the first matching record
 * wins.
 */
#include "sectionview/model/Materialdaten.h"

#include "platform/codepage.h"

#include <memory>

namespace {

// Version written into both kinds of image; the readers below accept anything under 2.
constexpr int32_t kImageVersion = 1;

// Builds the image and writes it to the sink in one call.
void writeImage(CRpcParams& params, Stream& sink) {
    // The first call, without a buffer, only asks for the length; the second fills the buffer. The
    // sink is written to only if both agree on the length, so it gets a whole image or nothing.
    const int32_t length = params.Serialize(nullptr, 0);
    if (length <= 0)
        return;
    auto buffer = std::make_unique<uint8_t[]>(static_cast<std::size_t>(length));
    if (params.Serialize(buffer.get(), length) == length)
        sink.Write(buffer.get(), length);
}

void setBytes(CParam& p, const std::string& utf8, int32_t id) { p.SetString(platform::utf8ToCp1252(utf8), id); }
void setWide(CParam& p, const std::string& utf8, int32_t id) { p.SetWString(platform::utf8ToUtf16(utf8), id); }
std::string bytesOf(const CParam& p) { return platform::cp1252ToUtf8(p.GetString()); }
std::string wideOf(const CParam& p) { return platform::utf16ToUtf8(p.GetWString()); }

} // namespace

// The ids 1 to 25 are the format: Read finds each field by its id, not by its position. A changed
// id would make existing images load into the wrong fields, and a new field needs its own id here
// and in Read, as well as a place in operator==.
void RSP_MATERIAL::Write(Stream& sink) const {
    CRpcParams params;
    params.SetVersion(kImageVersion);
    params.AddParam().SetInt(id, 1);
    params.AddParam().SetInt(value2, 2);
    setWide(params.AddParam(), text3, 3);
    setWide(params.AddParam(), text4, 4);
    setWide(params.AddParam(), text5, 5);
    setBytes(params.AddParam(), string6, 6);
    setBytes(params.AddParam(), string7, 7);
    setBytes(params.AddParam(), string8, 8);
    setBytes(params.AddParam(), layerKeys, 9);
    setBytes(params.AddParam(), string10, 10);
    params.AddParam().SetDouble(real11, 11);
    params.AddParam().SetDouble(real12, 12);
    params.AddParam().SetByte(flag13, 13);
    params.AddParam().SetByte(flag14, 14);
    params.AddParam().SetInt(transparency, 15);
    params.AddParam().SetInt(roughness, 16);
    params.AddParam().SetInt(colorRed, 17);
    params.AddParam().SetInt(colorGreen, 18);
    params.AddParam().SetInt(colorBlue, 19);
    params.AddParam().SetInt(specularRed, 20);
    params.AddParam().SetInt(specularGreen, 21);
    params.AddParam().SetInt(specularBlue, 22);
    setWide(params.AddParam(), text23, 23);
    params.AddParam().SetDouble(real24, 24);
    params.AddParam().SetDouble(real25, 25);
    writeImage(params, sink);
}

bool RSP_MATERIAL::Read(MemoryStream& source) {
    CRpcParams params;
    // Checked before the first assignment, which is what keeps the record whole on a refusal.
    if (!params.Deserialize(source) || params.GetVersion() >= 2)
        return false;
    // the stored kind is not checked: a field takes whatever the parameter of its id holds
    auto at = [&](int32_t i) -> const CParam& { return params.FindParam(i); };
    id = at(1).GetInt();
    value2 = at(2).GetInt();
    text3 = wideOf(at(3));
    text4 = wideOf(at(4));
    text5 = wideOf(at(5));
    string6 = bytesOf(at(6));
    string7 = bytesOf(at(7));
    string8 = bytesOf(at(8));
    layerKeys = bytesOf(at(9));
    string10 = bytesOf(at(10));
    real11 = at(11).GetDouble();
    real12 = at(12).GetDouble();
    flag13 = at(13).GetByte();
    flag14 = at(14).GetByte();
    transparency = at(15).GetInt();
    roughness = at(16).GetInt();
    colorRed = at(17).GetInt();
    colorGreen = at(18).GetInt();
    colorBlue = at(19).GetInt();
    specularRed = at(20).GetInt();
    specularGreen = at(21).GetInt();
    specularBlue = at(22).GetInt();
    text23 = wideOf(at(23));
    real24 = at(24).GetDouble();
    real25 = at(25).GetDouble();
    return true;
}

// Compares every stored field. The doubles are compared exactly, so a record holding a NaN is not
// equal even to itself.
bool RSP_MATERIAL::operator==(const RSP_MATERIAL& o) const {
    return id == o.id && value2 == o.value2 && text3 == o.text3 && text4 == o.text4 && text5 == o.text5 &&
           string6 == o.string6 && string7 == o.string7 && string8 == o.string8 &&
           layerKeys == o.layerKeys && string10 == o.string10 && real11 == o.real11 &&
           real12 == o.real12 && flag13 == o.flag13 && flag14 == o.flag14 &&
           transparency == o.transparency && roughness == o.roughness && colorRed == o.colorRed &&
           colorGreen == o.colorGreen && colorBlue == o.colorBlue && specularRed == o.specularRed &&
           specularGreen == o.specularGreen && specularBlue == o.specularBlue && text23 == o.text23 &&
           real24 == o.real24 && real25 == o.real25;
}

void MATERIALDATEN::Write(Stream& sink) const {
    CRpcParams params;
    params.SetVersion(kImageVersion);
    // Numbers must run from 1 without gaps, as Read stops at the first number it does not find.
    int32_t number = 1;
    for (const RSP_MATERIAL& record : m_items)
        params.AddObject(record, number++);
    writeImage(params, sink);
}

bool MATERIALDATEN::Read(MemoryStream& source) {
    CRpcParams params;
    if (!params.Deserialize(source) || params.GetVersion() >= 2)
        return false;
    // The old records go only once the image is accepted; from here on the list is replaced even
    // if a record fails.
    m_items.clear();
    bool allRead = true;
    MemoryStream scratch;
    for (int32_t number = 1;; ++number) {
        const CParam& p = params.FindParam(number);
        const uint8_t* data = nullptr;
        const int32_t length = p.GetData(data);
        // A missing number or an empty object ends the list; no count is stored.
        if (!p.IsValid() || length <= 0)
            break;
        RSP_MATERIAL record;
        // After the first record that fails, the rest are no longer read but still get an entry
        // with default fields. With five records and a bad third, the list has two read and three
        // default ones, and the result is false.
        if (allRead) {
            scratch.Write(data, length);
            // Writing leaves the position at the end, so it goes back to the start before reading;
            // the Clear afterwards keeps one record's bytes out of the next.
            scratch.SetPosition(0);
            allRead = record.Read(scratch);
            scratch.Clear();
        }
        m_items.push_back(std::move(record));
    }
    return allRead;
}

// Clears before copying, so records must not be m_items itself.
void MATERIALDATEN::Assign(const std::vector<RSP_MATERIAL>& records) {
    m_items.clear();
    m_items.insert(m_items.end(), records.begin(), records.end());
}

// The "#" on both sides makes whole keys match: "GLAS_G" is not found in "#GLAS_GASKET#".
// Neighbouring keys may share one "#", as the search is for a substring.
int32_t MATERIALDATEN::FindIdByKey(std::string_view key) const {
    std::string wanted;
    wanted.reserve(key.size() + 2);
    wanted.append("#").append(key).append("#");
    for (const RSP_MATERIAL& record : m_items)
        if (record.layerKeys.find(wanted) != std::string::npos)
            return record.id;
    return -1;
}

// Hands out the stored numbers unscaled; LookupLayerMaterial converts them for rendering.
bool MATERIALDATEN::GetDisplayValues(int32_t id, int32_t& colorRed, int32_t& colorGreen, int32_t& colorBlue,
                                     int32_t& transparency, int32_t& roughness, int32_t& specularRed,
                                     int32_t& specularGreen, int32_t& specularBlue) const {
    for (const RSP_MATERIAL& r : m_items) {
        if (r.id != id)
            continue;
        colorRed = r.colorRed;
        colorGreen = r.colorGreen;
        colorBlue = r.colorBlue;
        transparency = r.transparency;
        roughness = r.roughness;
        specularRed = r.specularRed;
        specularGreen = r.specularGreen;
        specularBlue = r.specularBlue;
        return true;
    }
    return false;
}
