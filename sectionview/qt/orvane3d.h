// The entry points of the library orvane3d, through which a host embeds and drives 3D section
// views. Plain C names; nothing is reported back. Every call with a null view handle does
// nothing (GetRotMode then gives false). Host and library share the C++ and Qt run-time, since
// Qt widgets and a standard vector cross the boundary.
//
// Order of a host: InitializeOrvane once; EmbedOrvane3D per view; LoadModel as often as
// wanted; the zoom, rotation, save and print calls in any order; DestroyEmbeddedOrvane once per
// view.
#pragma once

#include "sectionview/model/Materialdaten.h"

#include <cstdint>
#include <vector>

class QWidget;
class TFormMain;

#define ORVANE3D_EXPORT __attribute__((visibility("default")))

extern "C" {

// The host's main window: it owns the dialogs that have no view of their own.
ORVANE3D_EXPORT void InitializeOrvane(QWidget* applicationWindow);
// A new view covering the parent's whole client area, shown at once with an empty model.
ORVANE3D_EXPORT TFormMain* EmbedOrvane3D(QWidget* parent, const char* drawingName, int language);
// Copies the material records and rebuilds the model from the DXF image; the host may free both
// on return. Null materials: nothing happens. Any non-zero mitre selects the 45-degree corner.
ORVANE3D_EXPORT void LoadModel(TFormMain* view, const std::vector<RSP_MATERIAL>* materials,
                               const uint8_t* image, uint32_t imageSize, int16_t mitre, uint8_t reserved);
ORVANE3D_EXPORT void ZoomAll(TFormMain* view);
ORVANE3D_EXPORT void ZoomIn(TFormMain* view);
ORVANE3D_EXPORT void ZoomOut(TFormMain* view);
ORVANE3D_EXPORT void SetRotMode(TFormMain* view, bool on);
ORVANE3D_EXPORT bool GetRotMode(TFormMain* view);
ORVANE3D_EXPORT void SaveImage(TFormMain* view);
ORVANE3D_EXPORT void PrintImage(TFormMain* view);
ORVANE3D_EXPORT void DestroyEmbeddedOrvane(TFormMain* view);
}
