/*
 * Turns the bytes of a GAEB 2000 file into a tree of named blocks and reports breaches of the
 * format as findings in one shared list. checkGaeb2000 scans the raw bytes for encoding, control
 * characters and line ends, lets Parser build the Node tree, then hands the root to TreeCheck.
 * TreeCheck learns the OZ widths from LVInfo before it visits the sections measured against them.
 * Without a root the run ends after parsing, and the tree, trailer and extension checks do not
 * take place. checkFile chooses between this check and the GAEB 90 one by the extension.
 */
#include "outside/gaebcheck/common.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace gaebcheck {
using namespace detail;

namespace {

// tolower is undefined for negative values other than EOF, so a byte such as 0xE4 goes through
// unsigned char first.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One block of the file. Children are held by unique_ptr, so the raw pointers on the parser's
// stack stay valid when a children vector grows.
struct Node {
    std::string name; // lower case
    int line = 0;
    std::vector<std::pair<std::string, std::string>> values; // key lower case
    std::vector<std::unique_ptr<Node>> children;
    // k must already be lower case. The first match wins, and null means the key is absent; an
    // empty value still gives a pointer.
    const std::string* value(const std::string& k) const {
        for (const auto& v : values)
            if (v.first == k) return &v.second;
        return nullptr;
    }
    std::vector<const Node*> kids(const std::string& n) const {
        std::vector<const Node*> r;
        for (const auto& c : children)
            if (c->name == n) r.push_back(c.get());
        return r;
    }
};

bool isName(char c, bool first) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (!first && std::isdigit(static_cast<unsigned char>(c)));
}

class Parser {
public:
    Parser(std::string_view s, std::vector<Finding>& out) : s_(s), out_(out) {}

    // Goes through the input once with a stack of open blocks: #begin pushes, a matching #end
    // pops, and a [key] value goes to the block on top. begins and ends count blocks and values
    // for the comparison with the trailer; tb and te are set only when trailer comes back true.
    // Null means a syntax error, a wrong #end or no root, and a finding has then been added. A
    // block still open at the end of input is reported, but the tree is returned.
    std::unique_ptr<Node> run(std::size_t& begins, std::size_t& ends, bool& trailer, std::size_t& tb,
                              std::size_t& te) {
        std::vector<Node*> stack;
        std::unique_ptr<Node> root;
        begins = ends = 0;
        trailer = false;
        while (true) {
            ws();
            if (p_ >= s_.size()) break;
            if (s_.compare(p_, 7, "#begin[") == 0) {
                p_ += 7;
                std::string name;
                if (!readName(name)) return fail("bad block name");
                ++begins;
                auto n = std::make_unique<Node>();
                n->name = lower(name);
                n->line = line_;
                // Taken before n is moved into its owner, because n is null afterwards.
                Node* raw = n.get();
                if (stack.empty()) {
                    if (root) return fail("second root block");
                    root = std::move(n);
                } else {
                    stack.back()->children.push_back(std::move(n));
                }
                stack.push_back(raw);
            } else if (s_.compare(p_, 5, "#end[") == 0) {
                p_ += 5;
                std::string name;
                if (!readName(name)) return fail("bad block name");
                if (stack.empty() || stack.back()->name != lower(name)) {
                    out_.push_back({"G2K-NEST", line_, "#end[" + name + "] closes no open block"});
                    return nullptr;
                }
                stack.pop_back();
                if (stack.empty()) {
                    // optional trailer of counts, then only white space
                    const std::size_t save = p_;
                    std::size_t a = 0, b = 0;
                    // The trailer has to follow the closing bracket directly, as in
                    // #end[GAEB]12|23. If a piece is missing, p_ goes back to the saved place, and
                    // leftover digits are reported as text after the root block.
                    if (number(a) && p_ < s_.size() && s_[p_] == '|' && (++p_, number(b))) {
                        trailer = true;
                        tb = a;
                        te = b;
                    } else {
                        p_ = save;
                    }
                    ws();
                    if (p_ < s_.size()) return fail("text after the root block");
                    break;
                }
            } else if (s_[p_] == '[') {
                ++p_;
                std::string key;
                if (!readName(key)) return fail("bad key");
                if (stack.empty()) return fail("value outside the root block");
                // The value runs to the next [end] in any letter case, so it may hold brackets and
                // line breaks: Fenster [Typ A][end] gives Fenster [Typ A].
                std::size_t e = p_;
                while (e + 5 <= s_.size() && lower(std::string(s_.substr(e, 5))) != "[end]") ++e;
                if (e + 5 > s_.size()) return fail("value without [end]");
                const std::string value(s_.substr(p_, e - p_));
                // ws does not see line breaks inside a value; without this sum later findings
                // would carry too low a line number.
                line_ += static_cast<int>(std::count(value.begin(), value.end(), '\n'));
                ++ends;
                Node* n = stack.back();
                const std::string k = lower(key);
                // Has to come before emplace_back, or the new entry would find itself. The repeat
                // is stored all the same, and lookups keep using the first.
                if (n->value(k)) out_.push_back({"G2K-DUP", line_, "key [" + key + "] repeated in " + n->name});
                n->values.emplace_back(k, value);
                p_ = e + 5;
            } else {
                return fail("unexpected text");
            }
        }
        if (!stack.empty()) out_.push_back({"G2K-NEST", line_, "block " + stack.back()->name + " not closed"});
        if (!root) out_.push_back({"G2K-ROOT", 0, "no root block"});
        return root;
    }

private:
    std::unique_ptr<Node> fail(const char* msg) {
        out_.push_back({"G2K-SYNTAX", line_, msg});
        return nullptr;
    }
    void ws() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) {
            if (s_[p_] == '\n') ++line_;
            ++p_;
        }
    }
    // Takes the name and its closing bracket. On false p_ may already have moved, so the parse
    // cannot go on from there, and run stops.
    bool readName(std::string& name) {
        while (p_ < s_.size() && isName(s_[p_], name.empty())) name += s_[p_++];
        if (name.empty() || p_ >= s_.size() || s_[p_] != ']') return false;
        ++p_;
        return true;
    }
    // Stops after 12 digits, which keeps v inside a 64-bit size_t. A 13th digit stays unread, so
    // the trailer is not accepted.
    bool number(std::size_t& v) {
        const std::size_t b = p_;
        v = 0;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])) && p_ - b < 12)
            v = v * 10 + static_cast<std::size_t>(s_[p_++] - '0');
        return p_ > b;
    }

    std::string_view s_;
    std::vector<Finding>& out_;
    std::size_t p_ = 0;
    int line_ = 1;
};

// Accepts digits with at most one separator: 1,500 passes, 1.234,50 has two and fails, and a lone
// comma fails for want of a digit. With commaOnly a point is refused like any other character, so
// 1.500 fails.
bool isNumber(const std::string& v, bool commaOnly) {
    int seps = 0;
    bool digit = false;
    for (const char c : v) {
        if (c == ',' || (c == '.' && !commaOnly)) ++seps;
        else if (c >= '0' && c <= '9') digit = true;
        else return false;
    }
    return digit && seps <= 1;
}

// Keeps references to the finding list and the options, so both must outlive it. One object serves
// one file, because widths, position count and phase gather in its fields.
class TreeCheck {
public:
    TreeCheck(std::vector<Finding>& out, const Options& o) : out_(out), opt_(o) {}

    // The shape of the values is checked over the whole tree first, so a missing block does not
    // hide a bad number or date. The structure checks then go down from the root and stop where a
    // block they need is absent.
    void run(const Node& root) {
        if (root.name != "gaeb") add("G2K-ROOT", root.line, "root block is " + root.name);
        walk(root);
        const Node* info = one(root, "gaebinfo");
        if (info) {
            for (const char* k : {"version", "versmon", "versjahr", "datum", "uhrzeit", "progsystem", "progname",
                                  "zeichensatz"})
                need(*info, k);
            const std::string* cs = info->value("zeichensatz");
            if (cs && *cs != "ANSI") add("G2K-ENC", info->line, "character set " + *cs);
        }
        if (const Node* prj = one(root, "prjinfo")) {
            need(*prj, "name");
            need(*prj, "wae");
        }
        const Node* vergabe = one(root, "vergabe");
        if (!vergabe) return;
        // A DP that is not a number becomes phase 0, outside 81 to 86, and is reported here in
        // addition to the G2K-NUM from walk.
        if (const std::string* dp = need(*vergabe, "dp")) {
            phase_ = digits(*dp) ? std::stoi(*dp) : 0;
            if (phase_ < 81 || phase_ > 86) add("G2K-DP", vergabe->line, "phase " + *dp);
        }
        one(*vergabe, "vergabeinfo");
        const Node* lv = one(*vergabe, "lv");
        if (!lv) return;
        const Node* lvInfo = one(*lv, "lvinfo");
        if (lvInfo) {
            need(*lvInfo, "datum");
            need(*lvInfo, "kurzlang");
            glieder(*lvInfo);
        }
        // Has to follow glieder, which fills the widths. Without LVInfo they stay empty, and a
        // section with an OZ is then reported as not fitting.
        body(*lv, "", 0);
        if (positions_ == 0) add("G2K-POS", lv->line, "no position in the LV");
    }

    int phase() const { return phase_; }

private:
    void add(const char* rule, int line, std::string msg) { out_.push_back({rule, line, std::move(msg)}); }

    // With several blocks of that name the first is returned. On null the finding has already been
    // added, so callers just skip what depends on the block.
    const Node* one(const Node& parent, const std::string& name) {
        const auto k = parent.kids(name);
        if (k.empty()) {
            add("G2K-REQ", parent.line, "block " + name + " missing in " + parent.name);
            return nullptr;
        }
        return k.front();
    }
    const std::string* need(const Node& n, const std::string& key) {
        const std::string* v = n.value(key);
        if (!v) add("G2K-REQ", n.line, "key [" + key + "] missing in " + n.name);
        return v;
    }

    // Applies the rules by key name, whatever block the key stands in. The names are lower case
    // because the parser stores keys that way.
    void walk(const Node& n) {
        static const std::set<std::string> numbers = {"menge", "ep", "gp", "gb", "ust", "summe", "eplohn"};
        static const std::set<std::string> integers = {"dp", "laenge", "kurzlang", "anzepanteile", "versmon",
                                                       "versjahr", "art"};
        static const std::set<std::string> dates = {"datum", "erdatum", "zusende", "ausfbeginn", "ausfende"};
        static const std::set<std::string> times = {"uhrzeit", "eruhrzeit"};
        for (const auto& [k, v] : n.values) {
            if (numbers.count(k) && !isNumber(v, opt_.decimalComma)) add("G2K-NUM", n.line, "[" + k + "]" + v);
            if (integers.count(k) && !digits(v)) add("G2K-NUM", n.line, "[" + k + "]" + v);
            // The length is tested first, so the fixed indexes stay in range: 01.02.2026 passes,
            // while 1.2.2026 has 8 characters and fails.
            if (dates.count(k) && !(v.size() == 10 && v[2] == '.' && v[5] == '.' && digits(v.substr(0, 2)) &&
                                    digits(v.substr(3, 2)) && digits(v.substr(6))))
                add("G2K-DATE", n.line, "[" + k + "]" + v);
            if (times.count(k) && !(v.size() == 5 && v[2] == ':' && digits(v.substr(0, 2)) && digits(v.substr(3))))
                add("G2K-DATE", n.line, "[" + k + "]" + v);
        }
        for (const auto& c : n.children) walk(*c);
    }

    // Reads the widths in a fixed order: one or more LVStufe, a Position, then an optional Index.
    // LVStufe 2 and Position 4 give levels_ {2}, position_ 4 and index_ 0. An entry that does not
    // fit the stage is reported and leaves the widths alone.
    void glieder(const Node& info) {
        int stage = 0; // 0 levels, 1 position seen, 2 index seen
        for (const Node* g : info.kids("lvglied")) {
            const std::string* typ = need(*g, "typ");
            const std::string* len = need(*g, "laenge");
            // need has reported a missing key and walk a Laenge that is not a number, so the entry
            // is passed over without another finding.
            if (!typ || !len || !digits(*len)) continue;
            const int w = std::stoi(*len);
            const std::string t = lower(*typ);
            if (t == "lvstufe" && stage == 0) levels_.push_back(w);
            else if (t == "position" && stage == 0 && !levels_.empty()) {
                position_ = w;
                stage = 1;
            } else if (t == "index" && stage == 1) {
                index_ = w;
                stage = 2;
            } else {
                add("G2K-GLIED", g->line, "LVGlied " + *typ + " out of order");
            }
        }
        // A Position with Laenge 0 ends here as well as a missing one.
        if (position_ == 0) add("G2K-GLIED", info.line, "no LVGlied of type Position");
    }

    // oz is the number of the enclosing section, and each number inside must begin with it.
    // Numbers are cumulative: with levels 2 and 2 a section has 2 characters at depth 0 and 4 at
    // depth 1.
    void body(const Node& n, const std::string& oz, std::size_t depth) {
        for (const auto& c : n.children) {
            if (c->name == "lvbereich") {
                const std::string* o = need(*c, "oz");
                if (!o) continue;
                std::size_t width = 0;
                // The second bound keeps a section deeper than the known levels from reading past
                // the vector; the depth test below reports it.
                for (std::size_t i = 0; i <= depth && i < levels_.size(); ++i) width += static_cast<std::size_t>(levels_[i]);
                if (depth >= levels_.size() || o->size() != width)
                    add("G2K-OZ", c->line, "section OZ '" + *o + "' does not fit the LVGlied widths");
                if (o->compare(0, oz.size(), oz) != 0) add("G2K-OZ", c->line, "section OZ '" + *o + "' outside " + oz);
                body(*c, *o, depth + 1);
            } else if (c->name == "position") {
                // Counted before its keys are checked, so a position without an OZ still counts as
                // one in the LV.
                ++positions_;
                const std::string* o = need(*c, "oz");
                need(*c, "me");
                need(*c, "menge");
                const auto d = c->kids("beschreibung");
                if (d.empty()) add("G2K-REQ", c->line, "position without Beschreibung");
                else need(*d.front(), "kurztext");
                if (!o) continue;
                // A position number spans all levels, whatever the depth of its section. Levels
                // {2}, position 4 and index 1 allow 6 or 7 characters, as the index may be left
                // out.
                std::size_t width = static_cast<std::size_t>(position_);
                for (const int l : levels_) width += static_cast<std::size_t>(l);
                if (o->size() != width && o->size() != width + static_cast<std::size_t>(index_))
                    add("G2K-OZ", c->line, "position OZ '" + *o + "' does not fit the LVGlied widths");
                if (o->compare(0, oz.size(), oz) != 0) add("G2K-OZ", c->line, "position OZ '" + *o + "' outside " + oz);
            }
        }
    }

    std::vector<Finding>& out_;
    const Options& opt_;
    std::vector<int> levels_;
    // position_ and index_ are widths, positions_ is a count, and phase_ stays 0 without a usable
    // DP.
    int position_ = 0, index_ = 0, positions_ = 0, phase_ = 0;
};

} // namespace

std::vector<Finding> checkGaeb2000(std::string_view bytes, const std::string& fileName, const Options& options) {
    std::vector<Finding> out;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") out.push_back({"G2K-ENC", 0, "byte-order mark"});
    if (isValidUtf8WithHighBytes(bytes)) out.push_back({"G2K-ENC", 0, "UTF-8 text, not Windows-1252"});
    int line = 1;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') ++line;
        if ((b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F) {
            out.push_back({"G2K-CHARS", line, "control character"});
            break;
        }
    }
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Windows-1252 assigns no character to these five values.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            out.push_back({"G2K-ENC", 0, "byte undefined in Windows-1252"});
            break;
        }
    }
    // Called for its line-end findings; the lines are dropped, as the parser works on the bytes
    // themselves.
    splitLines(bytes, "G2K-EOL", out);

    std::size_t begins = 0, ends = 0, tb = 0, te = 0;
    bool trailer = false;
    Parser parser(bytes, out);
    const std::unique_ptr<Node> root = parser.run(begins, ends, trailer, tb, te);
    if (!root) return out;
    // The trailer is optional, so counts are compared only if one was read. 3|9 after 12 blocks
    // and 23 values is reported.
    if (trailer && (tb != begins || te != ends))
        out.push_back({"G2K-TRAILER", 0,
                       "trailer " + std::to_string(tb) + "|" + std::to_string(te) + " for " + std::to_string(begins) +
                           "|" + std::to_string(ends)});
    TreeCheck tree(out, options);
    tree.run(*root);
    const std::string ext = extensionOf(fileName);
    // The size test comes first because substr(2) throws on a shorter string. The extension
    // includes its dot, so .P81 has the letter at index 1 and the phase from index 2. Phase 0
    // cannot equal two characters, so a file without a usable DP is reported here too.
    if (ext.size() != 4 || (ext[1] != 'P' && ext[1] != 'p') || ext.substr(2) != std::to_string(tree.phase()))
        out.push_back({"G2K-EXT", 0, "extension '" + ext + "' for phase " + std::to_string(tree.phase())});
    return out;
}

std::vector<Finding> checkFile(const std::string& path, const Options& options) {
    // Binary mode keeps CR LF as it stands in the file, which the line-end rules depend on.
    std::ifstream f(path, std::ios::binary);
    if (!f) return {{"FMT", 0, "cannot read " + path}};
    std::ostringstream ss;
    ss << f.rdbuf();
    const std::string ext = extensionOf(path);
    const char g = ext.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(ext[1]))) : 0;
    if (g == 'D') return checkGaeb90(ss.str(), path);
    if (g == 'P') return checkGaeb2000(ss.str(), path, options);
    return {{"FMT", 0, "extension '" + ext + "' is neither GAEB 90 nor GAEB 2000"}};
}

std::string describe(const std::vector<Finding>& findings) {
    std::string s;
    for (const auto& f : findings) s += f.rule + " line " + std::to_string(f.line) + ": " + f.message + "\n";
    return s;
}

} // namespace gaebcheck
