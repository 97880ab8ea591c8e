#include "thermal/model/KelDoc.h"
#include "thermal/model/WindowServices.h"

namespace {
std::string s_profilePath;
} // namespace

std::string GetProfilePath()
{
    return s_profilePath;
}

void CKelDoc::LeseProfil() {}

void CKelDoc::SchreibeProfil() const {}

void CKelApp::SchreibeOptionen() const {}

void SetProfilePath(const std::string& path)
{
    s_profilePath = path;
}
