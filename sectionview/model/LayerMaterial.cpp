// Which material a layer's faces take, which layers are glass panes and which caps are steel.
#include "sectionview/model/SectionModel.h"

#include <algorithm>

namespace {

// These names contain "GLAS_G", so without this test the substring searches below would take the
// gaskets for panes.
bool isGlassGasket(const QV_C_String& layer) { return layer == "GLAS_GASKET" || layer == "GLAS_GASKET_WARM"; }

// Clamps first, because converting a double beyond the int32 range is undefined.
int32_t toInt(double v) {
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

// An empty result means that the layer is looked up under its own name. A layer "GLAS_G1" gives
// "GLAS_G".
QV_C_String LayerMaterialKey(const CModel&, const QV_C_String& layer) {
    if (isGlassGasket(layer))
        return {};
    // all panes of one kind share one material
    for (const char* key : {"GLAS_G", "GLAS_P", "GLAS_S"})
        if (layer.Find(key) >= 0)
            return key;
    return {};
}

// Layers with "GLAS_P" or "GLAS_S" are not glass here, so a mitre extrudes them along both legs
// like a profile.
bool IsGlassLayer(const CModel&, const QV_C_String& layer) {
    return layer.Find("GLAS_G") >= 0 && !isGlassGasket(layer);
}

bool IsSteelOutsideLayer(const CModel&, const QV_C_String& layer) { return layer == "STEEL_OUTSIDE"; }

// Without a table, a matching record or its values, the default material is returned.
FaceMaterial LookupLayerMaterial(const CModel& model, const QV_C_String& layer, uint8_t) {
    FaceMaterial material;
    if (model.m_materials == nullptr)
        return material;
    QV_C_String key = LayerMaterialKey(model, layer);
    if (key.IsEmpty())
        key = layer;
    int32_t red = 0, green = 0, blue = 0, transparency = 0, roughness = 0, sRed = 0, sGreen = 0, sBlue = 0;
    try {
        const int32_t id = model.m_materials->FindIdByKey(key.str());
        if (id == -1)
            return material;
        if (!model.m_materials->GetDisplayValues(id, red, green, blue, transparency, roughness, sRed, sGreen, sBlue))
            return material;
    } catch (const std::exception&) {
        return FaceMaterial(); // a table that cannot answer leaves the face white
    }
    // Percentages become render values: transparency 25 gives alpha 0.75, and roughness 50 gives
    // shininess 128 - 64 = 64. Colour parts go from 0..255 to 0..1.
    material.alpha = static_cast<float>(1.0 - transparency * 0.01);
    material.shininess = toInt(128.0 - roughness * 1.28);
    material.color[0] = red / 255.0;
    material.color[1] = green / 255.0;
    material.color[2] = blue / 255.0;
    material.specular[0] = sRed / 255.0;
    material.specular[1] = sGreen / 255.0;
    material.specular[2] = sBlue / 255.0;
    return material;
}
