#include "thermal/model/Localisation.h"

#include "platform/profile.h"
#include "thermal/model/Constants.h"

std::string g_CurrentLanguage;
std::string g_ChosenLanguage;

namespace {

std::string s_argv0;
const char* const kSprachen = "Sprachen";
const char* const kAktuelle = "aktuelleSprache";
constexpr std::uint32_t kPuffer = 300;

// The program folder as the first argument names it; "" when it has no folder part (the current
// folder then).
std::string ProgrammOrdnerAusArgument() {
    const std::size_t p = s_argv0.find_last_of("\\/");
    return p == std::string::npos ? std::string() : s_argv0.substr(0, p + 1);
}

// A name without a folder means the current folder here, not the profile functions' own folder.
std::string IniName(const std::string& ordner, const std::string& datei) {
    return ordner.empty() ? ".\\" + datei : ordner + datei;
}

std::string OhneEndBlanks(const std::string& t) {
    const std::size_t e = t.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : t.substr(0, e + 1);
}

// Splits t at the first character of `zeichen`; returns false when there is none.
bool Teile(const std::string& t, const char* zeichen, std::string& links, char& trenner,
           std::string& rechts) {
    const std::size_t p = t.find_first_of(zeichen);
    if (p == std::string::npos) return false;
    links = t.substr(0, p);
    trenner = t[p];
    rechts = t.substr(p + 1);
    return true;
}

} // namespace

void SetLanguageProgramArgument(const std::string& argv0) {
    s_argv0 = argv0;
}

std::string LanguageIniPath() {
    return IniName(ProgrammOrdnerAusArgument(), "sprache.ini");
}

std::string CurrentLanguageFile() {
    const std::string ini = LanguageIniPath();
    const std::string name =
        platform::getPrivateProfileString(kSprachen, kAktuelle, "fehler", kPuffer, ini).data;
    const std::string datei = platform::getPrivateProfileString(kSprachen, name, "fehler", kPuffer, ini).data;
    return IniName(ProgrammOrdnerAusArgument(), datei);
}

std::string ReadCurrentLanguage() {
    return platform::getPrivateProfileString(kSprachen, kAktuelle, "fehler", 80, LanguageIniPath()).data;
}

void WriteCurrentLanguage(const std::string& name) {
    platform::writePrivateProfileString(kSprachen, kAktuelle, name, LanguageIniPath());
}

void ReadLanguageList(std::vector<std::string>& namen) {
    const platform::ProfileBuffer liste =
        platform::getPrivateProfileString(kSprachen, std::nullopt, "", kPuffer, LanguageIniPath());
    for (const std::string& name : liste.items()) {
        if (name.empty()) break;
        if (name != kAktuelle) namen.push_back(name);
    }
}

std::string TranslateText(const std::string& text) {
    std::size_t blanks = 0;
    while (blanks < text.size() && text[blanks] == ' ')
        ++blanks;
    const std::string schluessel = OhneEndBlanks(text.substr(blanks));
    if (!schluessel.empty()) {
        // A value can never hold a line break; a missing entry is told apart by a default that
        // no file line can give.
        static const std::string kFehlt = "\n";
        const std::string wert = platform::getPrivateProfileString(g_SprachSektion, schluessel, kFehlt,
                                                                   kPuffer, CurrentLanguageFile())
                                     .data;
        if (wert != kFehlt) return std::string(blanks, ' ') + wert;
    }
    return OhneEndBlanks(text);
}

namespace {

// Both stages may look up the rest of a text again, so a text with many "=" and separators would
// cost an exponential number of lookups. Program messages have a handful of pieces; past this many
// lookups the remaining pieces stay as they are.
constexpr int kMaxLookupsPerText = 256;

std::string TranslatePiece(const std::string& text, int& budget) {
    if (budget <= 0) return text;
    --budget;
    return TranslateText(text);
}

std::string TranslateCompound(const std::string& text, int& budget) {
    if (budget <= 0) return text;
    std::string t = text;
    std::string links, rechts;
    char trenner = 0;
    if (Teile(t, "=", links, trenner, rechts)) {
        links = TranslatePiece(links, budget);
        rechts = rechts.find('=') != std::string::npos ? TranslateCompound(rechts, budget)
                                                       : TranslatePiece(rechts, budget);
        t = links + "=" + rechts;
    }
    if (Teile(t, g_TextTrenner, links, trenner, rechts)) {
        links = TranslatePiece(links, budget);
        rechts = rechts.find_first_of(g_TextTrenner) != std::string::npos ? TranslateCompound(rechts, budget)
                                                                          : TranslatePiece(rechts, budget);
        return links + trenner + rechts;
    }
    return TranslatePiece(t, budget);
}

} // namespace

std::string TranslateCompound(const std::string& text) {
    int budget = kMaxLookupsPerText;
    return TranslateCompound(text, budget);
}

namespace {
// The conversions of a printf format, each from its "%" to its conversion letter ("%%" is none).
// A "%" without a conversion letter counts as a conversion of its own, so it never matches.
std::vector<std::string> Umwandlungen(const std::string& format) {
    std::vector<std::string> liste;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        const std::size_t e = format.find_first_of("diouxXeEfFgGaAcspn%", i + 1);
        if (e == std::string::npos) {
            liste.push_back(format.substr(i));
            break;
        }
        if (e == i + 1 && format[e] == '%') {
            i = e;
            continue;
        }
        liste.push_back(format.substr(i, e + 1 - i));
        i = e;
    }
    return liste;
}
} // namespace

std::string TranslateFormat(const std::string& format) {
    std::string t = TranslateCompound(format);
    return Umwandlungen(t) == Umwandlungen(format) ? t : format;
}

namespace {
// Removes the first "&"; returns whether there was one.
bool OhneMnemonic(std::string& t) {
    const std::size_t p = t.find('&');
    if (p == std::string::npos) return false;
    t.erase(p, 1);
    return true;
}
} // namespace

std::string TranslateMenuItemText(const std::string& text) {
    std::string rest = text;
    std::string beschleuniger;
    const std::size_t tab = rest.find('\t');
    if (tab != std::string::npos) {
        beschleuniger = rest.substr(tab);
        rest.erase(tab);
    }
    const bool mnemonic = OhneMnemonic(rest);
    if (rest.empty()) return text;
    std::string ergebnis = TranslateCompound(rest) + beschleuniger;
    return mnemonic ? "&" + ergebnis : ergebnis;
}

std::string TranslateControlText(const std::string& text) {
    std::string rest = text;
    const bool mnemonic = OhneMnemonic(rest);
    std::string ergebnis = TranslateCompound(rest);
    return mnemonic ? "&" + ergebnis : ergebnis;
}
