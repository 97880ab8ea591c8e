/*
 * Loads a UTF-16 language file of "[number]" sections with key="value" lines into a sorted list,
 * answers lookups from it and turns the list back into file bytes. Reading parses the bytes, adds
 * each entry under language and key, then joins numbered parts of multi-line texts into one extra
 * entry; writing splits such texts again. Lookups load the file on demand, governed by
 * iniFileRead. Changing the language or path, or writing, clears that flag, so the next lookup
 * reloads the file and drops entries that exist only in memory.
 */
#include "langupdate/multilang/langfile.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <algorithm>
#include <ios>
#include <locale.h>
#include <map>
#include <set>
#include <tuple>
#include <wctype.h>

namespace {

// Upper case of the Windows-1252 letters, for systems without a Unicode case table.
char32_t upperCp1252Range(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // These small letters lie 0x20 above their capitals. 0xF7 is the division sign, and shifting
    // it would turn it into the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // These letters do not follow the 0x20 rule. For 0xFF it would even give 0xDF, the sharp s.
    switch (c) {
    case 0x0161:
        return 0x0160; // š
    case 0x0153:
        return 0x0152; // œ
    case 0x017E:
        return 0x017D; // ž
    case 0x00FF:
        return 0x0178; // ÿ
    default:
        return c;
    }
}

// Created once on first use and kept for the life of the process. It does not depend on the global
// locale, so folding gives the same keys whatever the program sets. The result is null when
// neither locale is installed, and callers must test for that.
locale_t unicodeLocale() {
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return loc;
}

char32_t upperChar(char32_t c) {
    // ASCII is settled without the locale, which is the common case for keys and cannot vary
    // between systems.
    if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
    if (locale_t loc = unicodeLocale()) {
        const auto u = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), loc));
        // a mapping into the supplementary planes would not fit one UTF-16 unit
        return (c <= 0xFFFF && u > 0xFFFF) ? c : u;
    }
    return upperCp1252Range(c);
}

// Line breaks do not count as blank, so trimming leaves them in place.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::string toNarrow(std::u16string_view s) {
    return platform::utf16ToUtf8(s);
}
std::u16string toWide(std::string_view s) {
    return platform::utf8ToUtf16(s);
}

// Decimal integer with optional leading blanks and sign and nothing after it.
bool parseInt(std::u16string_view s, int& out) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
    // Rejects input that has no digit at all, such as "" or "-". On each failure out keeps its old
    // value.
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
        // Checking after each digit keeps v far from overflowing. The limit is one above the
        // largest int so that -2147483648 still gets through; the test after the sign is applied
        // rejects the positive value.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    return true;
}

// The width counts digits without the sign: 7 at width 10 gives "0000000007", and -7 at width 3
// gives "-007".
std::u16string zeroPadded(long long n, int width) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    if (n < 0) digits.insert(0, 1, '-');
    return std::u16string(digits.begin(), digits.end());
}

std::u16string decimal(long long n) {
    const std::string d = std::to_string(n);
    return std::u16string(d.begin(), d.end());
}

// One group of multi-line parts: language, base and the joined text.
struct JoinedText {
    int language;
    std::u16string base;
    std::u16string text;
};

// The parts of the list joined by base and language, in ascending part number.
std::vector<JoinedText> joinParts(const TextList& list, bool& anyPart) {
    // rec points into the list, so the list must not change while parts are in use. The groups
    // returned hold copies, which lets a caller add to the list while going through them.
    struct Part {
        std::string sortText;
        const txt* rec;
        std::u16string base;
    };
    std::vector<Part> parts;
    for (const auto& e : list) {
        std::u16string base;
        if (!ZeileMitMZKZ(e.rec->key, base)) continue;
        bool isPart = false;
        std::u16string ignored, sortKey;
        ErwZeilenNummer(e.rec->key, isPart, ignored, sortKey);
        // The sort is by text, so it relies on the padded number in sortKey. As "0000000010" comes
        // after "0000000009", part 10 follows part 9 and not part 1.
        parts.push_back(
            {ML_Utf8UpperCase(toNarrow(decimal(e.rec->language) + u"|" + sortKey)), e.rec.get(), base});
    }
    // Taken before empty groups are dropped, so it reports that parts exist even if no group
    // remains.
    anyPart = !parts.empty();
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.sortText < b.sortText; });

    std::vector<JoinedText> groups;
    for (const auto& p : parts) {
        // After sorting, parts of one text are neighbours, so comparing with the last group is
        // enough. The base must match exactly here, including case. Missing numbers are not filled
        // in: parts 1 and 3 give a text of two lines.
        if (!groups.empty() && p.base == groups.back().base && p.rec->language == groups.back().language) {
            groups.back().text += cnstwsNewLine;
            groups.back().text += p.rec->value;
        } else {
            groups.push_back({p.rec->language, p.base, p.rec->value});
        }
    }
    // a last group with nothing in it is not kept
    if (!groups.empty() && groups.back().text.empty()) groups.pop_back();
    return groups;
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
    // Starting with one line means an empty text gives one empty line, and a text with n breaks
    // gives n + 1 lines. "a\r\nb\n" becomes "a", "b" and "".
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // A carriage return followed by a line feed is one break, so the second character is
            // skipped.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

bool hasLineBreak(std::u16string_view s) {
    return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

void appendLine(std::u16string& out, std::u16string_view key, std::u16string_view value) {
    out += key;
    out += u"=\"";
    out += DoDoubleBlank(value);
    out += u"\"\r\n";
}

} // namespace

// ---- helpers -------------------------------------------------------------------------------

std::u16string ML_WideUpperCase(std::u16string_view s) {
    // Works unit by unit and leaves surrogates alone, so the length never changes. ZeileMitMZKZ
    // depends on this when it uses a position found in the result on the original text.
    std::u16string out(s);
    for (auto& c : out)
        if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(upperChar(c));
    return out;
}

std::string ML_Utf8UpperCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const auto b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            out += static_cast<char>((b >= 'a' && b <= 'z') ? b - 0x20 : b);
            ++pos;
            continue;
        }
        // decodeUtf8 moves pos past the character. A capital may take a different number of bytes
        // than its small letter, so offsets in the result need not fit the input.
        platform::appendUtf8(out, upperChar(platform::decodeUtf8(s, pos)));
    }
    return out;
}

std::u16string DoTrimm(std::u16string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return std::u16string(s.substr(b, e - b));
}

// Doubles quotation marks, not blanks, so that a quote inside a value can be told from the closing
// one. readBytes undoes this.
std::u16string DoDoubleBlank(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        out += c;
        if (c == u'"') out += c;
    }
    return out;
}

// Looks for the separator in the folded key but cuts the base from the trimmed original, which
// keeps its spelling. Without a separator the result is false and base is the key untrimmed.
bool ZeileMitMZKZ(std::u16string_view key, std::u16string& base) {
    const std::u16string trimmed = DoTrimm(key);
    const auto pos = ML_WideUpperCase(trimmed).find(cnstMLI_Trennung);
    if (pos == std::u16string::npos) {
        base = std::u16string(key);
        return false;
    }
    base = trimmed.substr(0, pos);
    return true;
}

void ErwZeilenNummer(std::u16string_view key, bool& isPart, std::u16string& base, std::u16string& sortKey) {
    const auto pos = key.find(cnstMLI_Trennung);
    // Without a separator isPart and base are left untouched, so the caller must have initialised
    // them.
    if (pos == std::u16string_view::npos) {
        sortKey = std::u16string(key);
        return;
    }
    isPart = true;
    base = std::u16string(key.substr(0, pos));
    int n = 0;
    // A part number that cannot be parsed counts as 0 and so sorts before part 1.
    if (!parseInt(key.substr(pos + cnstMLI_Trennung.size()), n)) n = 0;
    sortKey = base + std::u16string(cnstMLI_Trennung) + zeroPadded(n, 10);
}

// True for the key itself, with isPart false, and for its numbered parts, with isPart true. Case
// and outer blanks are ignored. What follows the separator is not checked to be a number.
bool IstZeileVon(std::u16string_view base, std::u16string_view key, bool& isPart) {
    const std::u16string b = ML_WideUpperCase(DoTrimm(base));
    const std::u16string k = ML_WideUpperCase(DoTrimm(key));
    isPart = false;
    if (b == k) return true;
    const std::u16string prefix = b + std::u16string(cnstMLI_Trennung);
    if (k.compare(0, prefix.size(), prefix) == 0) {
        isPart = true;
        return true;
    }
    return false;
}

std::u16string atowSpec(std::u16string_view s) {
    return std::u16string(s);
}
std::u16string atowSpec(std::string_view narrow) {
    return toWide(narrow);
}

bool doClearPtxtLst(TextList* list) {
    if (list) list->clear();
    return true;
}

void doInitPtxt(txt* t) {
    if (t) *t = txt{};
}

void doInitPtxtErw(txtErw* t) {
    if (t) *t = txtErw{};
}

bool ML_Clear1TextLst(std::vector<std::unique_ptr<txt>>* list) {
    if (list) list->clear();
    return true;
}

bool ML_Clear2TextLst(std::vector<std::unique_ptr<txtErw>>* list) {
    if (list) list->clear();
    return true;
}

// ---- entry list ----------------------------------------------------------------------------

namespace {

// A template so that the const find and the modifying add can share it. It needs the entries in
// ascending order of folded, which add maintains.
template <class Entries> auto lowerBound(Entries& entries, const std::string& folded) {
    return std::lower_bound(entries.begin(), entries.end(), folded,
                            [](const TextList::Entry& e, const std::string& f) { return e.folded < f; });
}

} // namespace

// The list keeps ownership of the record. Adding other entries does not move it, but clearing the
// list destroys it.
txt* TextList::find(std::string_view ident) const {
    const std::string folded = ML_Utf8UpperCase(ident);
    const auto it = lowerBound(entries_, folded);
    return (it != entries_.end() && it->folded == folded) ? it->rec.get() : nullptr;
}

bool TextList::add(std::string ident, std::unique_ptr<txt> rec) {
    std::string folded = ML_Utf8UpperCase(ident);
    const auto it = lowerBound(entries_, folded);
    // The first entry under an identifier wins and the new record is discarded. So the earlier of
    // two equal keys in a file counts, and a complete text takes precedence over one joined from
    // parts.
    if (it != entries_.end() && it->folded == folded) return false;
    entries_.insert(it, Entry{std::move(ident), std::move(folded), std::move(rec)});
    return true;
}

// ---- langFile ------------------------------------------------------------------------------

langFile::langFile() = default;

langFile::langFile(int lang, std::string path) : language(lang), file(std::move(path)) {}

langFile::~langFile() = default;

void langFile::setData(int lang, std::string path) {
    // The comparison must come before the assignments. Setting the same values again keeps the
    // loaded list.
    if (lang != language || path != file) iniFileRead = false;
    language = lang;
    file = std::move(path);
}

void langFile::setData2(int lang) {
    if (lang != language) iniFileRead = false;
    language = lang;
}

// Language 49 and key "Ok" give "49|Ok". The case stays as given, since TextList folds it for
// comparing.
std::string langFile::GetIdent(int lang, std::u16string_view key) const {
    return std::to_string(lang) + "|" + toNarrow(key);
}

void langFile::ensureRead() {
    // A failed read leaves iniFileRead false, so the next lookup tries the file again.
    if (!iniFileRead) readIniFile(file);
}

bool langFile::readIniFile(const std::string& path) {
    // Cleared before the file is opened, so after a failure no entries of an earlier file remain.
    vecTexts.clear();
    iniFileRead = false;
    std::string bytes;
    try {
        bytes = platform::readFileBytes(platform::resolvePath(path));
    } catch (const platform::FileError&) {
        return false;
    } catch (const std::ios_base::failure&) { // a folder under the name
        return false;
    }
    readBytes(bytes);
    return true;
}

void langFile::readBytes(std::string_view bytes) {
    vecTexts.clear();
    // an odd last byte is ignored; an unpaired surrogate reads as U+FFFD
    const std::u16string chars = toWide(platform::utf16leBytesToUtf8(bytes));
    const std::size_t n = chars.size();

    constexpr std::ptrdiff_t none = -1;
    bool langValid = false;
    int lang = 0;
    // Positions within the current line. lineStart is the place of the preceding line break, so a
    // key begins one character later; on the first line the byte order mark fills that place. It
    // becomes none once the line has given an entry.
    std::ptrdiff_t lineStart = 0, eq = none, openQ = none, closeQ = none, bracket = none;
    bool pending = false;
    int running = 1;

    for (std::size_t pi = 0; pi < n; ++pi) {
        const auto p = static_cast<std::ptrdiff_t>(pi);
        const char16_t c = chars[pi];
        const char16_t next = pi + 1 < n ? chars[pi + 1] : u'\0';
        const bool quoteOpen = openQ != none && closeQ == none;
        if (c != u'"') pending = false;
        if (c == 0xFEFF && p == 0) continue;
        if (c == u'[' && !quoteOpen) {
            bracket = p;
        } else if (c == u']' && !quoteOpen && bracket != none) {
            // "[49]" makes 49 the language of the lines that follow. If the text between the
            // brackets is no number, lines are ignored until the next valid section.
            langValid = parseInt(std::u16string_view(chars).substr(bracket + 1, p - bracket - 1), lang);
            bracket = none;
        } else if (c == u'\r' || c == u'\n') {
            lineStart = p;
            // A line break also ends a quote left open, so a missing closing quote costs one line
            // and not the rest of the file.
            eq = openQ = closeQ = none;
        } else if (c == u'=' && langValid && !quoteOpen) {
            // Each equals sign outside quotes moves eq, so the last one before the opening quote
            // divides the line: a=b="x" has the key a=b.
            eq = p;
        } else if (c == u'"' && langValid) {
            if (pending) {
                pending = false;
            } else if (quoteOpen && next == u'"') {
                // A quote directly followed by another is the first half of a doubled quote.
                // pending makes the next round pass over the second half. In "a""b" the value
                // therefore closes at the last quote, not at the second.
                pending = true;
            } else if (!quoteOpen) {
                openQ = p;
                closeQ = none;
            } else {
                closeQ = p;
                if (lineStart != none && eq != none && eq < openQ) {
                    auto rec = std::make_unique<txt>();
                    const std::ptrdiff_t keyBegin = lineStart + 1;
                    if (eq > keyBegin)
                        rec->key = DoTrimm(std::u16string_view(chars).substr(keyBegin, eq - keyBegin));
                    const auto raw = std::u16string_view(chars).substr(openQ + 1, closeQ - openQ - 1);
                    rec->value.reserve(raw.size());
                    for (std::size_t i = 0; i < raw.size(); ++i) {
                        rec->value += raw[i];
                        // The first quote of a pair was copied, so its twin is skipped.
                        if (raw[i] == u'"' && i + 1 < raw.size() && raw[i + 1] == u'"') ++i;
                    }
                    rec->language = lang;
                    // Counts from 1 across the whole file. A positive order marks an entry read
                    // from the file, and fileBytes uses it to restore the sequence.
                    rec->order = running++;
                    std::string ident = GetIdent(lang, rec->key);
                    vecTexts.add(std::move(ident), std::move(rec));
                    // Until the next line break nothing more is accepted, so a line gives at most
                    // one entry and text after the closing quote is ignored.
                    lineStart = none;
                    eq = none;
                }
                openQ = closeQ = none;
            }
        }
    }
    // Must be set before the join, because ML_to_1String calls ensureRead and would otherwise
    // start reading the file again.
    iniFileRead = true;
    ML_to_1String();
}

bool langFile::ML_to_1String() {
    ensureRead();
    bool anyPart = false;
    for (auto& g : joinParts(vecTexts, anyPart)) {
        auto rec = std::make_unique<txt>();
        rec->key = g.base;
        rec->value = std::move(g.text);
        rec->language = g.language;
        // Order 0 tells the joined text from the entries of the file. The parts themselves stay in
        // the list.
        rec->order = 0;
        vecTexts.add(GetIdent(g.language, g.base), std::move(rec));
    }
    return anyPart;
}

std::u16string langFile::getWString(unsigned lang, std::u16string_view key, bool& found) {
    ensureRead();
    if (const txt* t = vecTexts.find(GetIdent(static_cast<int>(lang), key))) {
        found = true;
        return t->value;
    }
    found = false;
    return {};
}

std::u16string langFile::getWString(std::u16string_view key, bool& found) {
    return getWString(static_cast<unsigned>(language), key, found);
}

// Searches the list one by one and compares the key exactly, unlike getWString, which ignores
// case. Negative languages are skipped because the cast would turn them into large unsigned
// numbers. An absent key and an empty value both give an empty string.
std::u16string langFile::getWString_SLI(unsigned lang, std::u16string_view key) {
    ensureRead();
    for (const auto& e : vecTexts)
        if (e.rec->language >= 0 && static_cast<unsigned>(e.rec->language) == lang && e.rec->key == key)
            return e.rec->value;
    return {};
}

std::string langFile::getString(int lang, std::string_view key) {
    // The flag is dropped, so callers cannot tell a missing entry from an empty one.
    bool found = false;
    return toNarrow(getWString(static_cast<unsigned>(lang), toWide(key), found));
}

std::string langFile::getString(std::string_view key) {
    return getString(language, key);
}

std::string langFile::fileBytes() const {
    // Entries read from the file keep their file order within their language; entries made in
    // memory follow in the order of their index keys.
    struct Item {
        int language;
        long long position;
        const txt* rec;
    };
    std::vector<Item> items;
    items.reserve(vecTexts.size());
    const auto count = static_cast<long long>(vecTexts.size());
    for (std::size_t i = 0; i < vecTexts.size(); ++i) {
        const txt* t = vecTexts[i].rec.get();
        // Adding count moves entries made in memory behind those of the file. With five entries,
        // three of them read as 1 to 3, the other two at indexes 0 and 4 get positions 5 and 9.
        items.push_back({t->language, t->order > 0 ? t->order : count + static_cast<long long>(i), t});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.language, a.position) < std::tie(b.language, b.position);
    });

    // A value cannot hold a line break, so multi-line texts go to the file as parts. The texts
    // joined at reading are left to their parts while they still equal them; any other text with
    // line breaks is written as parts of its own, in place of the old ones.
    bool anyPart = false;
    using Id = std::pair<int, std::string>;
    // Folds the key as the list does, so a text and its parts meet even when their spelling
    // differs in case.
    auto idOf = [](int lang, std::u16string_view key) { return Id(lang, toNarrow(ML_WideUpperCase(key))); };
    std::map<Id, std::u16string> joined;
    for (auto& g : joinParts(vecTexts, anyPart))
        joined.emplace(idOf(g.language, g.base), std::move(g.text));
    auto carriedByParts = [&](const txt& t) {
        const auto j = joined.find(idOf(t.language, t.key));
        // The last condition concerns a single-line entry that the file held beside an equal part:
        // it has a positive order and is still written itself. A joined entry with order 0 is left
        // to its parts.
        return j != joined.end() && j->second == t.value && (t.order <= 0 || hasLineBreak(t.value));
    };
    std::set<Id> replaced;
    // Collected before any output, because old parts may come before the text that replaces them.
    for (const auto& it : items)
        if (hasLineBreak(it.rec->value) && !carriedByParts(*it.rec))
            replaced.insert(idOf(it.rec->language, it.rec->key));
    auto isReplacedPart = [&](const txt& t) {
        std::u16string base;
        return !replaced.empty() && ZeileMitMZKZ(t.key, base) && replaced.count(idOf(t.language, base)) > 0;
    };

    // The file starts with a byte order mark, which readBytes skips at position 0.
    std::u16string out(1, u'\xFEFF');
    for (std::size_t i = 0; i < items.size(); ++i) {
        const txt& t = *items[i].rec;
        // Sorting by language first gives each language one header, even if the file read had
        // several sections for it.
        if (i == 0 || t.language != items[i - 1].language) {
            out += u'[';
            out += decimal(t.language);
            out += u"]\r\n";
        }
        if (isReplacedPart(t) || carriedByParts(t)) continue;
        if (!hasLineBreak(t.value)) {
            appendLine(out, t.key, t.value);
            continue;
        }
        const auto lines = splitLines(t.value);
        for (std::size_t n = 0; n < lines.size(); ++n)
            appendLine(out, t.key + std::u16string(cnstMLI_Trennung) + decimal(static_cast<long long>(n + 1)),
                       lines[n]);
    }
    return platform::utf8ToUtf16leBytes(toNarrow(out));
}

bool langFile::writeIniFile(const std::string& path) {
    const std::string bytes = fileBytes();
    // Cleared even if the write then fails. The next lookup reads from the object's own file,
    // which need not be the path written here.
    iniFileRead = false;
    try {
        platform::writeFileReplacing(platform::resolvePath(path), bytes);
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}
