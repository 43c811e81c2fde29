/*
 * Reads JSON text under size and depth limits and writes it compactly. ReadLenient runs Reader, a
 * recursive-descent parser that keeps one position and the first error; a false from a parse
 * method goes straight up to its caller. ReadDocument instead measures the nesting with a quick
 * scan, then hands the text to nlohmann's parser and turns its exceptions into an error string.
 * For output, WriteCompact and Quote share the same dump settings, while StreamWriter appends to a
 * string as it is called, so its calls must come in document order.
 */
#include "platform/json/json.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace engine::json {
namespace {

// Depth is bounded here whatever the caller asks, so recursion stays far from the stack's end.
constexpr int kHardMaxDepth = 256;
// Objects this large get a key index so that duplicate detection stays linear.
constexpr std::size_t kIndexFrom = 16;

// Serves one text, as the position and error are not reset. It holds only a view, so the text must
// outlive it. pos_ stays at or below the text's size, which the substr calls and the size
// subtractions rely on.
class Reader {
  public:
    Reader(std::string_view text, int maxDepth) : s_(text), maxDepth_(maxDepth) {}

    // On failure out may hold a partly built value, so the caller must drop it.
    bool Document(Json& out) {
        // Editors on some systems start UTF-8 files with a byte-order mark.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!SkipBlank()) return false;
        if (!Value(out, 0)) return false;
        if (!SkipBlank()) return false;
        if (pos_ != s_.size()) return Fail("unexpected text after the value");
        return true;
    }

    std::string error;
    std::size_t errorAt = 0;

  private:
    // Keeps the first message with the position where it arose, and returns false so that a caller
    // can fail in one statement.
    bool Fail(const char* what) {
        if (error.empty()) {
            error = what;
            errorAt = pos_;
        }
        return false;
    }

    bool AtEnd() const { return pos_ >= s_.size(); }
    // Has no bounds check: the caller must have ruled out AtEnd first.
    char Peek() const { return s_[pos_]; }

    // Returns false only for an unclosed block comment; reaching the end of the text counts as
    // success. A lone slash is left in place for the caller to reject.
    bool SkipBlank() {
        while (!AtEnd()) {
            char c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                pos_ += 2;
                while (!AtEnd() && Peek() != '\n') ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
                std::size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) return Fail("unterminated comment");
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Compares just the word's own length: in truex the x is left over, and the caller fails on
    // it.
    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return Fail("invalid literal");
        pos_ += word.size();
        return true;
    }

    // Picks the parser from the first character, so blanks must already be skipped. depth counts
    // the containers already open: a top-level array gets depth 1, and a limit of 0 lets only
    // scalars through.
    bool Value(Json& out, int depth) {
        if (AtEnd()) return Fail("unexpected end of text");
        switch (Peek()) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"':
            case '\'': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number(out);
                return Fail("unexpected character");
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > maxDepth_) return Fail("nesting too deep");
        ++pos_;  // '{'
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        // Works on the vector beneath the ordered map, whose own insertion would search the
        // existing keys for each new member. Duplicates therefore have to be caught by the lookup
        // below.
        auto& list = static_cast<Json::object_t::Container&>(members);
        std::unordered_map<std::string, std::size_t> index;  // owns its keys: the list may reallocate
        if (!SkipBlank()) return false;
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            // A comma leads back here, so a trailing one, as in {"a":1,}, fails on the closing
            // brace.
            if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return Fail("expected a member name");
            std::string key;
            if (!String(key)) return false;
            if (!SkipBlank()) return false;
            if (AtEnd() || Peek() != ':') return Fail("expected ':'");
            ++pos_;
            if (!SkipBlank()) return false;
            Json value;
            if (!Value(value, depth)) return false;
            // A repeated name keeps its first place and takes the last value.
            std::size_t found = list.size();
            // Up to 15 members are searched one by one. When the next member arrives with 16 in
            // the list, the index is built from those 16; the list never shrinks, so the index
            // serves every later lookup.
            if (list.size() < kIndexFrom) {
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (list[i].first == key) {
                        found = i;
                        break;
                    }
            } else {
                if (index.empty())
                    for (std::size_t i = 0; i < list.size(); ++i) index.emplace(list[i].first, i);
                auto it = index.find(key);
                if (it != index.end()) found = it->second;
            }
            if (found < list.size()) {
                // For {"a":1,"b":2,"a":3} the third member finds place 0, and the result is a = 3,
                // then b = 2.
                list[found].second = std::move(value);
            } else {
                list.emplace_back(std::move(key), std::move(value));
                // The key has been moved into the list, so the index copies it from there. An
                // empty index means it is not in use yet; once built, it must learn of each append
                // or later duplicates would be missed.
                if (!index.empty()) index.emplace(list.back().first, list.size() - 1);
            }
            if (!SkipBlank()) return false;
            if (AtEnd()) return Fail("unterminated object");
            if (Peek() == ',') {
                ++pos_;
                if (!SkipBlank()) return false;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return Fail("nesting too deep");
        ++pos_;  // '['
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (!SkipBlank()) return false;
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            // The element is parsed in place. Nothing adds to this array until Value returns, so
            // the reference from back() stays valid. After a trailing comma, as in [1,], Value
            // meets the bracket and fails.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            if (!SkipBlank()) return false;
            if (AtEnd()) return Fail("unterminated array");
            if (Peek() == ',') {
                ++pos_;
                if (!SkipBlank()) return false;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Expects a code point up to U+10FFFF that is no surrogate, and does not check it. U+20AC
    // takes the three-byte branch: 0x20AC >> 12 is 2, giving 0xE2, and the next two groups of six
    // bits give 0x82 and 0xAC.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads four hex digits starting at pos_, shifting the earlier ones up by four bits each time:
    // 00e9 gives 0xE9. On success pos_ is just past the last digit.
    bool Hex4(std::uint32_t& cp) {
        if (s_.size() - pos_ < 4) return Fail("short \\u escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return Fail("bad \\u escape");
        }
        return true;
    }

    // Copies one UTF-8 sequence that starts with a byte >= 0x80, checking it is well formed.
    bool Utf8(std::string& out) {
        auto b0 = static_cast<unsigned char>(s_[pos_]);
        int extra;
        std::uint32_t cp;
        // The lead byte gives the length and the top bits. Bytes 0x80 to 0xBF only continue a
        // sequence, 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 would pass
        // U+10FFFF, so none of them may lead.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            cp = b0 & 0x07;
        } else
            return Fail("invalid UTF-8");
        // The sequence needs extra + 1 bytes counting the lead; without this check the loop could
        // read past the end of the text.
        if (s_.size() - pos_ <= static_cast<std::size_t>(extra)) return Fail("invalid UTF-8");
        for (int i = 1; i <= extra; ++i) {
            auto b = static_cast<unsigned char>(s_[pos_ + i]);
            if ((b & 0xC0) != 0x80) return Fail("invalid UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return Fail("invalid UTF-8");
        // The original bytes are copied as they stand; cp was decoded only for the range checks.
        // For example, E0 80 AF decodes to 0x2F, which is below 0x800 and so never gets here.
        out.append(s_.substr(pos_, static_cast<std::size_t>(extra) + 1));
        pos_ += static_cast<std::size_t>(extra) + 1;
        return true;
    }

    // Appends to out without clearing it, so callers pass an empty string. The opening quote
    // decides which one closes: inside double quotes a single quote is an ordinary character, and
    // the other way round.
    bool String(std::string& out) {
        const char quote = s_[pos_++];
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            char c = s_[pos_];
            if (c == quote) {
                ++pos_;
                return true;
            }
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                if (!Utf8(out)) return false;
                continue;
            }
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            ++pos_;
            if (AtEnd()) return Fail("unterminated string");
            char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\'':
                    out += '\'';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp;
                    if (!Hex4(cp)) return false;
                    // A low surrogate is valid only as the second half of a pair, and that half is
                    // read further down, so one met here stands alone.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low;
                        if (s_.substr(pos_, 2) != "\\u") return Fail("lone high surrogate");
                        pos_ += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("lone high surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return Fail("unknown escape");
            }
        }
    }

    // The power of ten of a well-formed number's leading digit (0 for 1..9.99, -1 for 0.1..0.99).
    static long long DecimalOrder(const char* p, const char* end) {
        if (*p == '-') ++p;
        // Starting at -1 lets the first nonzero digit before the point raise the order to 0, so
        // 250 ends at 2. For 0.004 the two zeros after the point lower it to -3, and the 4 stops
        // the count.
        long long order = -1;
        bool seen = false;  // a nonzero digit
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            if (seen || *p != '0') seen = true, ++order;
        if (p < end && *p == '.')
            for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
                if (seen) continue;
                if (*p != '0')
                    seen = true;
                else
                    --order;
            }
        long long exp = 0;
        bool negative = false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (*p == '+' || *p == '-') negative = *p++ == '-';
            // The cap keeps an exponent with very many digits from overflowing the integer.
            for (; p < end; ++p) exp = std::min(exp * 10 + (*p - '0'), 1'000'000'000LL);
        }
        return order + (negative ? -exp : exp);
    }

    // Checks the JSON grammar by hand before converting, because from_chars also takes forms JSON
    // forbids, such as 1. with no digit after the point. Only the span that passed is converted.
    bool Number(Json& out) {
        const std::size_t start = pos_;
        bool integral = true;
        if (Peek() == '-') ++pos_;
        if (AtEnd()) return Fail("bad number");
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller fails on
        // the 12.
        if (Peek() == '0') {
            ++pos_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        } else {
            return Fail("bad number");
        }
        if (!AtEnd() && Peek() == '.') {
            integral = false;
            ++pos_;
            if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("bad number");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            integral = false;
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("bad number");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + pos_;
        // Tries signed before unsigned, so negative numbers and ordinary ones become int64.
        // 9223372036854775808 is one too large for that and is stored as uint64;
        // 18446744073709551616 fits neither and goes on to the double.
        if (integral) {
            std::int64_t i;
            auto r = std::from_chars(first, last, i);
            if (r.ec == std::errc() && r.ptr == last) {
                out = i;
                return true;
            }
            std::uint64_t u;
            r = std::from_chars(first, last, u);
            if (r.ec == std::errc() && r.ptr == last) {
                out = u;
                return true;
            }
            // Too large for 64 bits: kept as a floating-point number like other readers do.
        }
        double d;
        auto r = std::from_chars(first, last, d);
        if (r.ptr != last) return Fail("bad number");
        // This error covers both ends of the range, so the order of magnitude tells them apart:
        // 1e400 gives 400 and fails, while 1e-400 gives -400 and becomes zero.
        if (r.ec == std::errc::result_out_of_range) {
            // Too small to tell from zero reads as zero, as the standard reader does; too large fails.
            if (DecimalOrder(first, last) >= 0) return Fail("number out of range");
            // from_chars does not set d on this error, so it must be assigned here. The sign is
            // kept: -1e-400 reads as -0.0.
            d = first[0] == '-' ? -0.0 : 0.0;
        } else if (r.ec != std::errc()) {
            return Fail("bad number");
        }
        out = d;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int maxDepth_;
};

}  // namespace

ReadResult ReadLenient(std::string_view text, const ReadLimits& limits) {
    ReadResult result;
    if (text.size() > limits.maxBytes) {
        result.error = "text too large";
        return result;
    }
    // A negative limit becomes 0, and one above 256 becomes 256.
    Reader reader(text, std::clamp(limits.maxDepth, 0, kHardMaxDepth));
    Json value;
    if (reader.Document(value)) {
        result.value = std::move(value);
    } else {
        result.error = reader.error;
        // The offset counts bytes from the start of the text, including a byte-order mark.
        result.errorOffset = reader.errorAt;
    }
    return result;
}

// Deepest nesting of arrays and objects in standard JSON text, stopping once past `limit`. Strings
// (and comments when allowed) are skipped as the standard reader skips them, so for any text that
// reader accepts this is exactly the depth it would build.
static int NestingDepth(std::string_view t, bool comments, int limit) {
    int depth = 0, deepest = 0;
    for (std::size_t i = 0; i < t.size() && deepest <= limit; ++i) {
        char c = t[i];
        if (c == '"') {
            // Brackets inside a string do not count. A backslash skips the character after it, so
            // an escaped quote does not end the string.
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take this below zero. The parser rejects the text at
            // that bracket, so the count after it no longer matters.
            --depth;
        } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            while (i < t.size() && t[i] != '\n') ++i;
        } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            std::size_t close = t.find("*/", i + 2);
            // Stops on the comment's final slash, as the loop's own increment steps past it. An
            // unclosed comment ends the scan, and the parser then reports it.
            i = close == std::string_view::npos ? t.size() : close + 1;
        }
    }
    return deepest;
}

DocumentResult ReadDocument(std::string_view text, const ReadLimits& limits, bool allowComments) {
    DocumentResult result;
    if (text.size() > limits.maxBytes) {
        result.error = "too large (" + std::to_string(text.size()) + " bytes, at most " +
                       std::to_string(limits.maxBytes) + ")";
        return result;
    }
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        result.error = "NUL byte at byte " + std::to_string(nul);
        return result;
    }
    // Checked before parsing: the standard reader has no depth limit of its own.
    const int maxDepth = std::clamp(limits.maxDepth, 0, kHardMaxDepth);
    if (NestingDepth(text, allowComments, maxDepth) > maxDepth) {
        result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    try {
        // The third argument makes the parser throw on bad input. The value is assigned only when
        // parse returns, so after an exception it stays empty.
        result.value = nlohmann::json::parse(text, nullptr, true, allowComments);
    } catch (const nlohmann::json::exception& e) {
        result.error = std::string("not valid JSON: ") + e.what();
    }
    return result;
}

std::string WriteCompact(const Json& value) {
    // Indent -1 puts everything on one line, and false leaves non-ASCII characters as UTF-8
    // instead of escaping them. Quote has to pass the same arguments for its output to match.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Quote(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Runs before every value, containers included. After a key it turns 'v' back into 'o', so the
// object expects a name next; elsewhere it adds the comma that separates array elements.
void StreamWriter::BeforeValue() {
    if (!stack_.empty()) {
        char& top = stack_.back();
        assert(top != 'o' && "StreamWriter: a value where a member name is due");
        if (top == 'v') {
            top = 'o';
            return;  // the comma went before the key
        }
    }
    if (needComma_) out_ += ',';
}

// Clears needComma_ because the first member has nothing before it. One flag is enough for all
// levels, since closing a container sets it again.
StreamWriter& StreamWriter::StartObject() {
    BeforeValue();
    out_ += '{';
    stack_ += 'o';
    needComma_ = false;
    return *this;
}

StreamWriter& StreamWriter::EndObject() {
    assert(!stack_.empty() && stack_.back() == 'o');
    stack_.pop_back();
    out_ += '}';
    // The closed object is itself a finished value of whatever encloses it, so a comma is due
    // before the next sibling.
    needComma_ = true;
    return *this;
}

StreamWriter& StreamWriter::StartArray() {
    BeforeValue();
    out_ += '[';
    stack_ += 'a';
    needComma_ = false;
    return *this;
}

StreamWriter& StreamWriter::EndArray() {
    assert(!stack_.empty() && stack_.back() == 'a');
    stack_.pop_back();
    out_ += ']';
    needComma_ = true;
    return *this;
}

// Writes the comma for the whole member and leaves needComma_ alone, since BeforeValue returns
// early for the value that follows. In {"a":1,"b":2} the second comma check happens here, not in
// Int.
StreamWriter& StreamWriter::Key(std::string_view name) {
    assert(!stack_.empty() && stack_.back() == 'o');
    if (needComma_) out_ += ',';
    out_ += Quote(name);
    out_ += ':';
    stack_.back() = 'v';
    return *this;
}

StreamWriter& StreamWriter::String(std::string_view text) {
    BeforeValue();
    out_ += Quote(text);
    needComma_ = true;
    return *this;
}

StreamWriter& StreamWriter::Int(long long number) {
    BeforeValue();
    out_ += std::to_string(number);
    needComma_ = true;
    return *this;
}

StreamWriter& StreamWriter::Bool(bool flag) {
    BeforeValue();
    out_ += flag ? "true" : "false";
    needComma_ = true;
    return *this;
}

StreamWriter& StreamWriter::Null() {
    BeforeValue();
    out_ += "null";
    needComma_ = true;
    return *this;
}

}  // namespace engine::json
