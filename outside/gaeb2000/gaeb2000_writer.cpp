/*
 * Collects the records of one export in a tree of named blocks and writes it as GAEB 2000 text
 * when the export is closed. Each record reaches Export::data, which passes it to the method for
 * its kind. The pointers to blocks already made serve as the state: a call is refused until the
 * block it builds on exists, so the order is info, project, award, LV, LV info, level layout, then
 * sections and positions. Remarks may come as soon as the LV exists. Nothing reaches the disk
 * before close.
 */
#include "outside/gaeb2000/gaeb2000_writer.h"

#include "outside/gaeb2000/gaeb2.h"
#include "platform/codepage.h"
#include "tenderexport/rtf/rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gaeb2000 {
namespace {

std::string str(const char* p) { return p ? std::string(p) : std::string(); }

// Strips blanks only; tabs and line breaks stay and make a later digit check fail.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// An empty text does not count as digits, so callers need no separate check for it.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Tests the shape, not the calendar: 99.99.2000 passes.
bool isDate(const std::string& s) { // TT.MM.JJJJ
    if (s.size() != 10 || s[2] != '.' || s[5] != '.') return false;
    return allDigits(s.substr(0, 2)) && allDigits(s.substr(3, 2)) && allDigits(s.substr(6));
}

bool isTime(const std::string& s) { // HH:MM
    return s.size() == 5 && s[2] == ':' && allDigits(s.substr(0, 2)) && allDigits(s.substr(3));
}

std::string today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own struct, not a shared static one. Months count from 0 and
    // years from 1900, hence the additions below.
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return buf;
}

// A quantity as real files carry it: digits with a decimal comma, whichever separator came in.
bool quantity(const std::string& in, std::string& out) {
    std::string s = trimmed(in);
    if (s.empty()) return false;
    int seps = 0;
    for (char& c : s) {
        if (c == '.' || c == ',') {
            c = ',';
            ++seps;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // "12.50" has become "12,50" by now. "1.234,5" is refused for its two separators, ",5" and
    // "5," for a missing side. On refusal out keeps its old value.
    if (seps > 1 || s.front() == ',' || s.back() == ',') return false;
    out = s;
    return true;
}

// Value text: control characters other than tab become blanks, and a literal end mark cannot
// close the value early.
std::string cleanValue(std::string s) {
    // The unsigned cast matters for Windows-1252: where char is signed, an umlaut is negative and
    // would be taken for a control character.
    for (char& c : s)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = ' ';
    // "[end]" in any letter case becomes "[ end]". This also keeps the trailer right, as fileText
    // counts the end marks without regard to case.
    for (std::size_t p = 0; (p = s.find('[', p)) != std::string::npos; ++p) {
        if (p + 5 <= s.size() && s[p + 4] == ']' && std::tolower(static_cast<unsigned char>(s[p + 1])) == 'e' &&
            std::tolower(static_cast<unsigned char>(s[p + 2])) == 'n' &&
            std::tolower(static_cast<unsigned char>(s[p + 3])) == 'd')
            s.insert(p + 1, " ");
    }
    return s;
}

// The text lines of an RTF file the caller left for this record, as Windows-1252.
bool readTextFile(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream f(path, std::ios::binary);
    // False means that the file could not be opened; a file without text gives an empty list and
    // true.
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    lines.clear();
    for (const std::string& l : rtf::readLines(ss.str())) lines.push_back(platform::utf8ToCp1252(l));
    return true;
}

// Only the searched text is lowered, so the pattern must be passed in lower case.
std::size_t countNoCase(const std::string& s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + what.size() <= s.size(); ++i) {
        bool eq = true;
        for (std::size_t k = 0; k < what.size() && eq; ++k)
            eq = std::tolower(static_cast<unsigned char>(s[i + k])) == what[k];
        if (eq) ++n;
    }
    return n;
}

// Goes depth first and keeps the order in which entries were added. Each level indents by one
// blank, and a value stands one blank deeper than the begin line of its block.
void serialize(const Block& b, int depth, std::string& out) {
    const std::string ind(static_cast<std::size_t>(depth), ' ');
    out += ind + "#begin[" + b.name + "]\r\n";
    for (const auto& e : b.entries) {
        if (e.block) {
            serialize(*e.block, depth + 1, out);
        } else {
            out += ind + " [" + e.key + "]" + e.value + "[end]\r\n";
        }
    }
    out += ind + "#end[" + b.name + "]\r\n";
}

} // namespace

// The new block lives on the heap, so the returned pointer stays valid when entries grows and
// moves its elements. Export relies on this for the block pointers it keeps.
Block* Block::add(const std::string& blockName) {
    entries.push_back(Entry{{}, {}, std::make_unique<Block>()});
    entries.back().block->name = blockName;
    return entries.back().block.get();
}

// Appends without looking for the key: setting a key twice writes it twice.
void Block::set(const std::string& key, const std::string& value) {
    entries.push_back(Entry{key, cleanValue(value), nullptr});
}

Export::Export(std::string path) : path_(std::move(path)) { root_.name = "GAEB"; }

int32_t Export::data(int32_t kind, const void* record) {
    if (!record) return kNoRecord;
    // Attachments must directly follow the record that announced them. Any other kind ends that
    // run, even one that is refused afterwards.
    if (kind != G2K_EXTDAT) attachTo_ = nullptr;
    switch (kind) {
    case G2K_GAEBINFO: return gaebInfo(static_cast<const G2kTexts9*>(record)->psz);
    case G2K_PROJINFO: return projInfo(static_cast<const G2kTexts5*>(record)->psz);
    case G2K_VERGABE: return vergabe(static_cast<const G2kTexts1*>(record)->psz[0]);
    case G2K_LV: return lv();
    case G2K_LVINFO: return lvInfo(static_cast<const G2kTexts4*>(record)->psz);
    case G2K_LVGLIED: return lvGlied(static_cast<const G2kTexts3*>(record)->psz);
    case G2K_HINWEIS: return hinweis(&static_cast<const G2kHinweis*>(record)->block);
    case G2K_BESCHREIBUNG: return kOk; // a description only counts inside a position or remark
    case G2K_LVBEREICH: {
        const auto* r = static_cast<const G2kLvBereich*>(record);
        return lvBereich(r->iStufe, r->pszOz, r->pszTitel);
    }
    case G2K_POSITION: return position(record);
    case G2K_EXTDAT: {
        const auto* r = static_cast<const G2kExtDat*>(record);
        return extDat(r->iWeitere, r->pszDatei, r->pszBez);
    }
    case G2K_TESTDIALOG: return kOk;
    default: return kRefused;
    }
}

// Checks everything before adding the block, so a refused call leaves the tree as it was and can
// be repeated with better data. The array must hold nine pointers; null ones count as empty.
int32_t Export::gaebInfo(const char* const* t) {
    if (info_) return kRefused;
    const std::string date = str(t[3]), time = str(t[4]), charset = str(t[8]);
    if (!isDate(date) || !isTime(time) || (charset != "ANSI" && !charset.empty())) return kRefused;
    info_ = root_.add("GAEBInfo");
    info_->set("Version", str(t[0]));
    info_->set("VersMon", str(t[1]));
    info_->set("VersJahr", str(t[2]));
    info_->set("Datum", date);
    info_->set("Uhrzeit", time);
    info_->set("ProgSystem", str(t[5]).empty() ? "GAEB2" : str(t[5]));
    info_->set("ProgName", str(t[6]).empty() ? "GAEB2" : str(t[6]));
    if (!str(t[7]).empty()) info_->set("_ProgVers", str(t[7]));
    // Written even if the caller left the character set empty.
    info_->set("Zeichensatz", "ANSI");
    return kOk;
}

int32_t Export::projInfo(const char* const* t) {
    if (!info_ || prj_) return kRefused;
    prj_ = root_.add("PrjInfo");
    prj_->set("Name", str(t[0]));
    prj_->set("Bez", str(t[1]));
    // Kept for vergabe, which repeats the currency in its own info block.
    currency_ = str(t[2]);
    currencyName_ = str(t[3]);
    prj_->set("Wae", currency_);
    prj_->set("WaeBez", currencyName_);
    return kOk;
}

int32_t Export::vergabe(const char* dp) {
    // Comparing as text is enough because both sides have exactly two digits: "83" lies between
    // "81" and "86", "80" and "87" do not.
    const std::string phase = trimmed(str(dp));
    if (!prj_ || vergabe_ || !allDigits(phase) || phase.size() != 2 || phase < "81" || phase > "86")
        return kRefused;
    vergabe_ = root_.add("Vergabe");
    vergabe_->set("DP", phase);
    Block* info = vergabe_->add("VergabeInfo");
    info->set("Wae", currency_);
    info->set("WaeBez", currencyName_);
    return kOk;
}

int32_t Export::lv() {
    if (!vergabe_ || lv_) return kRefused;
    lv_ = vergabe_->add("LV");
    return kOk;
}

int32_t Export::lvInfo(const char* const* t) {
    if (!lv_ || lvInfo_) return kRefused;
    // An empty date is allowed and becomes today's; any other text must have the date shape.
    const std::string date = str(t[2]);
    if (!date.empty() && !isDate(date)) return kRefused;
    const std::string kurzLang = str(t[3]).empty() ? "1" : str(t[3]);
    if (!allDigits(kurzLang)) return kRefused;
    lvInfo_ = lv_->add("LVInfo");
    lvInfo_->set("Name", str(t[0]));
    lvInfo_->set("Bez", str(t[1]));
    lvInfo_->set("Datum", date.empty() ? today() : date);
    lvInfo_->set("KurzLang", kurzLang);
    return kOk;
}

// Describes the parts of the ordinal number from left to right: one or more levels, one position,
// at most one index. Once a section is open the layout is fixed, because the numbers already
// written depend on these widths.
int32_t Export::lvGlied(const char* const* t) {
    if (!lvInfo_ || !sections_.empty()) return kRefused;
    const std::string typ = str(t[0]), len = trimmed(str(t[2]));
    // Leaves a single digit from 1 to 9, so the conversion below needs no range check.
    if (!allDigits(len) || len.size() > 1 || len == "0") return kRefused;
    const int width = len[0] - '0';
    if (typ == "LVStufe") {
        if (positionWidth_ != 0) return kRefused;
        levelWidths_.push_back(width);
    } else if (typ == "Position") {
        if (levelWidths_.empty() || positionWidth_ != 0) return kRefused;
        positionWidth_ = width;
    } else if (typ == "Index") {
        if (positionWidth_ == 0 || indexSeen_) return kRefused;
        // Only the presence of the index is kept; its width goes into the file but not into the
        // numbers built here.
        indexSeen_ = true;
    } else {
        return kRefused;
    }
    Block* g = lvInfo_->add("LVGlied");
    g->set("Typ", typ);
    g->set("Laenge", len);
    if (!str(t[1]).empty()) g->set("Bez", str(t[1]));
    return kOk;
}

// The deepest open section, or the LV itself while none is open; the caller must have made sure
// that lv_ is set.
Block* Export::currentParent() { return sections_.empty() ? lv_ : sections_.back().block; }

// Adds the text block to owner. With the RTF form the pointer names a file to read, with any other
// form it is the text itself, taken as one line.
int32_t Export::description(Block* owner, const void* blockPtr, bool needShort) {
    const auto* b = static_cast<const G2kTextBlock*>(blockPtr);
    auto read = [](int32_t form, const char* p, std::vector<std::string>& lines) {
        lines.clear();
        const std::string t = str(p);
        // No text is not an error: the list stays empty.
        if (t.empty()) return true;
        if (form == G2K_FORM_RTF) return readTextFile(t, lines);
        lines.push_back(t);
        return true;
    };
    std::vector<std::string> shortLines, longLines;
    // Both texts are read before the block is added, so an unreadable file leaves no half-filled
    // description.
    if (!read(b->iForm1, b->pszText1, shortLines) || !read(b->iForm2, b->pszText2, longLines))
        return kTextUnreadable;
    Block* d = owner->add("Beschreibung");
    std::string shortText;
    for (const std::string& l : shortLines) {
        // Skipping empty lines avoids double blanks: "A", "", "B" become "A B".
        if (l.empty()) continue;
        if (!shortText.empty()) shortText += ' ';
        shortText += l;
    }
    // A position carries its short text even when empty, a remark leaves an empty one out.
    if (needShort || !shortText.empty()) d->set("Kurztext", shortText);
    std::string longText;
    // Serves only to see whether there is anything to write. One empty line gives nothing; two
    // give a line break, which counts as text.
    for (std::size_t i = 0; i < longLines.size(); ++i) longText += (i ? "\r\n" : "") + longLines[i];
    if (!longText.empty()) {
        // Set empty and filled afterwards, because set would turn the line breaks into blanks.
        d->set("Langtext", "");
        // line breaks of a long text are kept; only other control characters are cleared
        std::string& v = d->entries.back().value;
        for (std::size_t i = 0; i < longLines.size(); ++i) v += (i ? "\r\n" : "") + cleanValue(longLines[i]);
    }
    return kOk;
}

int32_t Export::hinweis(const void* block) {
    if (!lv_) return kRefused;
    Block* h = currentParent()->add("Hinweis");
    const int32_t r = description(h, block, false);
    if (r != kOk) return r;
    // Attachments are accepted for this remark only if the record announced them.
    if (static_cast<const G2kTextBlock*>(block)->iMitExtDat) attachTo_ = h;
    return kOk;
}

int32_t Export::lvBereich(int32_t level, const char* partText, const char* title) {
    if (!lv_ || positionWidth_ == 0) return kRefused;
    // A section may go at most one level deeper than the deepest open one. With two open, levels 1
    // to 3 are allowed, if the layout has that many.
    if (level < 1 || level > static_cast<int32_t>(levelWidths_.size()) ||
        level > static_cast<int32_t>(sections_.size()) + 1)
        return kRefused;
    const std::string part = trimmed(str(partText));
    const auto width = static_cast<std::size_t>(levelWidths_[level - 1]);
    if (!allDigits(part) || part.size() > width) return kRefused;
    // Closes the sections at this level and below, so the last one left is the parent. This must
    // come before the number is built and after all checks, so that a refused call keeps the open
    // sections.
    sections_.resize(static_cast<std::size_t>(level - 1));
    // The parent's number plus this part, filled with zeros to the level's width: parent "01",
    // part "2" and width 2 give "0102".
    const std::string oz = (sections_.empty() ? std::string() : sections_.back().oz) +
                           std::string(width - part.size(), '0') + part;
    Block* b = currentParent()->add("LVBereich");
    b->set("OZ", oz);
    b->set("Bez", str(title));
    sections_.push_back(Section{b, oz});
    return kOk;
}

int32_t Export::position(const void* record) {
    const auto* r = static_cast<const G2kPosition*>(record);
    // An open section implies that positionWidth_ is set, since lvBereich refuses without it.
    if (sections_.empty()) return kRefused;
    const std::string nr = trimmed(str(r->pszPosNr));
    if (!allDigits(nr) || nr.size() > static_cast<std::size_t>(positionWidth_)) return kRefused;
    std::string qty;
    if (!quantity(str(r->pszMenge), qty)) return kRefused;
    if (r->iPosArt != 1 && r->iPosArt != 2 && r->iPosArt != 4 && r->iPosArt != 8) return kRefused;
    std::string oz = sections_.back().oz;
    // Levels without a section are filled with blanks to keep the columns. With widths 2, 2 and 4,
    // position 10 right under section "01" becomes "01  0010".
    for (std::size_t l = sections_.size(); l < levelWidths_.size(); ++l)
        oz += std::string(static_cast<std::size_t>(levelWidths_[l]), ' ');
    oz += std::string(static_cast<std::size_t>(positionWidth_) - nr.size(), '0') + nr;

    Block* p = sections_.back().block->add("Position");
    p->set("OZ", oz);
    p->set("ME", str(r->pszEinheit));
    p->set("Menge", qty);
    // Kind 1, the normal position, gets no mark at all.
    if (r->iPosArt == 4) p->set("Bedarf", "E");
    if (r->iPosArt == 2) p->set("_PosArt", "Alternativ");
    if (r->iPosArt == 8) p->set("_PosArt", "Grund");
    const int32_t res = description(p, &r->block, true);
    if (res != kOk) {
        // Takes back the position added above, still the last entry of its section; p is invalid
        // from here on.
        sections_.back().block->entries.pop_back();
        return res;
    }
    if (r->block.iMitExtDat) attachTo_ = p;
    return kOk;
}

int32_t Export::extDat(int32_t more, const char* file, const char* description) {
    const std::string name = str(file);
    // Only a bare file name passes; either kind of slash is refused.
    if (!attachTo_ || name.empty() || name.find_first_of("/\\") != std::string::npos) return kRefused;
    Block* a = attachTo_->add("_Anlage");
    a->set("_Datei", name);
    a->set("_Bez", str(description));
    // The last announced attachment ends the run, and a further one is refused.
    if (!more) attachTo_ = nullptr;
    return kOk;
}

std::string Export::fileText() const {
    std::string out;
    serialize(root_, 0, out);
    // Counts over the finished text. "[end]" matches the ends of values only, as a block closes
    // with "#end[".
    const std::size_t begins = countNoCase(out, "#begin["), ends = countNoCase(out, "[end]");
    // Cuts the final line break. A tree with nothing but its root ends in "#end[GAEB]1|0".
    out.resize(out.size() - 2); // the counts follow the closing block directly
    char trailer[48];
    std::snprintf(trailer, sizeof trailer, "%zu|%zu\r\n", begins, ends);
    return out + trailer;
}

// Writes beside the target and renames at the end, so a failed write leaves an existing file at
// path_ untouched. The inner scope closes the stream before the rename.
int32_t Export::close() {
    const std::string out = fileText();
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return kWriteFailed;
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Buffered bytes may fail only when they are flushed, so success is judged after that.
        if (!f.flush()) return kWriteFailed;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path_, ec);
    if (ec) {
        // Clears away the temporary file; the outcome is a failed write whether or not this works.
        std::filesystem::remove(tmp, ec);
        return kWriteFailed;
    }
    return kOk;
}

} // namespace gaeb2000
