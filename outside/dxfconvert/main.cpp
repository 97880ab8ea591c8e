// dxf <drawing> [/auto]: splits the drawing into the work folder "data" beside this program.
// The result is the exit code (0 done, 1 the drawing could not be split or written, 2 usage).
#include "outside/dxfconvert/DxfConvert.h"

#include "platform/winpath.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).empty()) {
        std::cerr << "Aufruf: dxf <Zeichnung.dxf> [/auto]\n";
        return 2;
    }
    const dxfconvert::SplitResult r = dxfconvert::convertDrawing(argv[1], platform::programFolder() + "data");
    for (const std::string& note : r.notes) std::cout << note << "\n";
    if (!r.ok) {
        std::cerr << "Fehler: " << r.error << "\n";
        return 1;
    }
    for (const auto& d : r.drawings) std::cout << d.fileName << ": " << d.lines.size() << " Linien\n";
    return 0;
}
