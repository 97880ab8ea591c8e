// A small project built in code for the drawing tests: 4 columns and 3 rows of 10 mm at 50 units
// per pixel, so that every cell is 20 pixels wide and cell (column c, row r) begins at pixel
// (24 + 20 c, 24 + 20 r).
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_renderer.h"

// The process's Qt application (never destroyed: Qt tears itself down at exit), with the bundled font.
inline QGuiApplication& GuiApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        auto* a = new QGuiApplication(argc, argv);
        UseBundledFonts();
        return a;
    }();
    return *app;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : project({10, 10, 10, 10}, {10, 10, 10}), renderer((GuiApp(), project.doc)) {
        g_pDoc = &project.doc;
        g_zoomPercent = 50;
        g_viewOriginX = g_viewOriginY = g_firstColumn = g_firstRow = 0;
        g_DruckRandX = g_DruckRandY = 0;
        for (int* f : {&g_showMaterialFields,   &g_showTemperatureFields, &g_showHeatFluxFields,
                       &g_showPressureFields,   &g_showHumidityFields,    &g_showVapourFlowFields,
                       &g_showCondensateFields, &g_showNoFields,          &g_showIsotherms,
                       &g_showIsobars,          &g_showHumidityIsolines,  &g_showOutline,
                       &g_showCadLines,         &g_showFullGrid,          &g_showScale,
                       &g_showMaterialNames,    &g_showMaterialNumbers,   &g_showCellTemperatures,
                       &g_showIsothermLabels,   &g_showGridDistances,     &g_showLabels,
                       &g_showBackground,       &g_showHeatFlowLines})
            *f = 0;
        g_useColours = 1;
        g_TempFehlfarben = g_StromFehlfarben = 1;
        g_printing = 0;
        project.doc.m_Raster = 0;
        // Left: a warm solid, middle two columns a colder one, right: outside air.
        warm = project.Solid("Warm", 1.0, 20.0);
        cold = project.Solid("Kalt", 0.5, 10.0);
        air = project.Air("Luft, außen", 0.04, 0.0);
        project.Material(warm)->m_Farbe = RGB(200, 0, 0);
        project.Material(cold)->m_Farbe = RGB(0, 160, 0);
        project.Paint(0, 0, 2, 0, warm);
        project.Paint(0, 1, 2, 2, cold);
        project.Paint(0, 3, 2, 3, air);
        renderer.SetClientSize(300, 200);
        renderer.SetRecording(true);
    }
    ~RenderTest() override { g_pDoc = nullptr; }

    static QColor At(const QImage& i, int x, int y) { return QColor(i.pixel(x, y)); }
    static int Left(int c) { return 24 + 20 * c; }
    static int Top(int r) { return 24 + 20 * r; }

    testing_support::Project project;
    CViewRenderer renderer;
    int warm = 0, cold = 0, air = 0;
};
