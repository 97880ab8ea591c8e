#include "tenderexport/rtf/rtf.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rtf {
namespace {

struct GroupState {
    bool skip = false; // inside a destination whose text is not shown
    int uc = 1;        // fallback characters after \uN
};

// Destinations whose content never shows as text.
constexpr std::array<std::string_view, 40> kSkipped = {
    "fonttbl",    "colortbl",      "stylesheet",  "info",       "pict",        "header",
    "headerl",    "headerr",       "headerf",     "footer",     "footerl",     "footerr",
    "footerf",    "footnote",      "fldinst",     "object",     "themedata",   "colorschememapping",
    "datastore",  "latentstyles",  "listtable",   "listoverridetable",         "rsidtbl",
    "generator",  "xmlnstbl",      "pgdsctbl",    "filetbl",    "revtbl",      "nonshppict",
    "annotation", "atnid",         "atnauthor",   "bkmkstart",  "bkmkend",     "template",
    "userprops",  "docvar",        "txe",         "shpinst",    "mmathPr"};

bool isSkippedDestination(std::string_view word) {
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Good for one run, which moves the lines out. in_ is only a view, so the bytes must outlive the
// reader.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::vector<std::string> run() {
        stack_.push_back(GroupState{});
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                stack_.push_back(stack_.back());
                pendingSkip_ = 0;
            } else if (c == '}') {
                // The bottom state stays, so surplus closing braces are ignored and stack_.back()
                // always exists: "{\rtf1 a}}}{{b" reads as "ab".
                if (stack_.size() > 1) stack_.pop_back();
                pendingSkip_ = 0;
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // line ends in the source carry no meaning
            } else {
                byteChar(static_cast<unsigned char>(c));
            }
        }
        // A high surrogate still waiting at the end becomes U+FFFD. Text after the last \par
        // counts as a line only if there is some, so a final \par adds no empty line.
        flushHigh();
        if (!line_.empty()) lines_.push_back(line_);
        return std::move(lines_);
    }

private:
    bool skipping() const { return stack_.back().skip; }

    void flushHigh() {
        if (high_ != 0) {
            if (!skipping()) platform::appendUtf8(line_, 0xFFFD);
            high_ = 0;
        }
    }

    void emit(char32_t cp) {
        if (skipping()) return;
        flushHigh();
        platform::appendUtf8(line_, cp);
    }

    // Takes literal text, escaped braces and \'xx, each counting as one fallback character. The
    // count is checked before flushHigh; otherwise the "?" after the first half of a surrogate
    // pair would break the pair up.
    void byteChar(unsigned char b) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (skipping()) return;
        const std::string one(1, static_cast<char>(b));
        flushHigh();
        line_ += b < 0x80 ? one : platform::cp1252ToUtf8(one);
    }

    void newLine() {
        if (skipping()) return;
        flushHigh();
        lines_.push_back(line_);
        line_.clear();
    }

    void unicode(long n) {
        char32_t cp = static_cast<char32_t>(n < 0 ? n + 65536 : n) & 0xFFFF;
        pendingSkip_ = std::max(0, stack_.back().uc);
        if (skipping()) return;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            flushHigh();
            high_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (high_ == 0) {
                platform::appendUtf8(line_, 0xFFFD);
                return;
            }
            const char32_t full = 0x10000 + ((high_ - 0xD800) << 10) + (cp - 0xDC00);
            high_ = 0;
            platform::appendUtf8(line_, full);
            return;
        }
        emit(cp == 0 ? 0xFFFD : cp);
    }

    void control() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            ++pos_;
            symbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && word.size() < 32 &&
               ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
            word += in_[pos_++];
        bool hasParam = false, negative = false;
        long param = 0;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            // Digits after the tenth are consumed but not added, which bounds the number.
            if (digits < 10) param = param * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
            hasParam = true;
        }
        if (negative) param = -param;
        // One space ends the control word and is not text; a second one would be.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        word_(word, hasParam, param);
    }

    void symbol(char c) {
        switch (c) {
        case '\'': {
            // An escape cut off by the end of the input is dropped with what is left of it.
            if (pos_ + 2 > in_.size()) {
                pos_ = in_.size();
                return;
            }
            const int hi = hexValue(in_[pos_]), lo = hexValue(in_[pos_ + 1]);
            pos_ += 2;
            if (hi >= 0 && lo >= 0) byteChar(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        case '\\':
        case '{':
        case '}':
            byteChar(static_cast<unsigned char>(c));
            return;
        case '~':
            emit(' ');
            return;
        case '_':
            emit('-');
            return;
        case '*':
            // Skips the rest of the group whatever its name, listed in kSkipped or not.
            stack_.back().skip = true;
            return;
        // A backslash before a line end acts like \par. With CR LF the CR makes the break and run
        // ignores the LF.
        case '\r':
        case '\n':
            newLine();
            return;
        default: // \- optional hyphen and unknown symbols show nothing
            return;
        }
    }

    void word_(const std::string& w, bool hasParam, long param) {
        if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") {
            newLine();
        } else if (w == "tab" || w == "cell") {
            emit('\t');
        } else if (w == "u" && hasParam) {
            unicode(param);
        } else if (w == "uc" && hasParam) {
            stack_.back().uc = static_cast<int>(std::clamp(param, 0L, 16L));
        } else if (w == "bin") {
            const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            // Binary data may contain braces and backslashes, so it is stepped over even in a
            // skipped group. A count that is too large stops at the end of the input.
            pos_ += std::min(n, in_.size() - pos_);
        } else if (w == "emdash") {
            emit(0x2014);
        } else if (w == "endash") {
            emit(0x2013);
        } else if (w == "bullet") {
            emit(0x2022);
        } else if (w == "lquote") {
            emit(0x2018);
        } else if (w == "rquote") {
            emit(0x2019);
        } else if (w == "ldblquote") {
            emit(0x201C);
        } else if (w == "rdblquote") {
            emit(0x201D);
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            emit(' ');
        } else if (isSkippedDestination(w)) {
            stack_.back().skip = true;
        }
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    std::vector<std::string> lines_;
    std::string line_;
    int pendingSkip_ = 0;
    char32_t high_ = 0;
};

// CR, LF and CR LF each end one line. Text after the last line end is kept if there is some, so
// empty input gives no lines.
std::vector<std::string> plainLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(platform::cp1252ToUtf8(cur));
            cur.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(platform::cp1252ToUtf8(cur));
    return lines;
}

} // namespace

std::vector<std::string> readLines(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n' ||
                                    bytes[start] == '\t'))
        ++start;
    // Leading blanks are passed over for this test and for the Reader; plain text keeps them.
    if (bytes.substr(start, 5) != "{\\rtf") return plainLines(bytes);
    return Reader(bytes.substr(start)).run();
}

} // namespace rtf
