// The document as the XML public sync editors write: read with a small parser of our own (the
// elements, attributes, comments and entities such files use), written back in the same form.
#include "editor/editor.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// A character XML allows in a document (tab, line ends, and from the space on, surrogates and
// the two non-characters of each plane's end left out).
static bool ED_XmlChar(uint32_t c) {
    return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character at text[*at] in UTF-8, *at moved past it; -1 (and *at past one byte) where the
// bytes are no UTF-8: cut short, too long a form, a surrogate, beyond U+10FFFF.
static int32_t ED_Utf8(const std::string &text, size_t *at) {
    uint8_t lead = (uint8_t)text[(*at)++];
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2
              : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || text.size() - *at < (size_t)extra)
        return -1;
    uint32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; i++) {
        uint8_t b = (uint8_t)text[*at + i];
        if ((b & 0xC0) != 0x80)
            return -1;
        c = c << 6 | (b & 0x3F);
    }
    *at += (size_t)extra;
    static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    return c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? -1 : (int32_t)c;
}

// The first byte of text that is not UTF-8 or not a character XML allows, or text's size.
static size_t ED_FirstBad(const std::string &text) {
    for (size_t at = 0; at < text.size();) {
        size_t here = at;
        int32_t c = ED_Utf8(text, &at);
        if (c < 0 || !ED_XmlChar((uint32_t)c))
            return here;
    }
    return text.size();
}

bool ED_Writable(const std::string &name) {
    if (name.empty() || ED_FirstBad(name) != name.size())
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

namespace {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    int line;
    bool closing, empty; // </name>, <name/>
};

struct Reader {
    const std::string &text;
    size_t at;
    int line;
    std::string fault;

    bool Fail(const std::string &why) {
        if (fault.empty())
            fault = std::to_string(line) + ": " + why;
        return false;
    }
    void Skip(size_t count) {
        for (size_t end = std::min(at + count, text.size()); at < end; at++)
            line += text[at] == '\n';
    }
    bool SkipPast(const char *end) {
        size_t found = text.find(end, at);
        if (found == std::string::npos)
            return Fail(std::string("no closing ") + end);
        Skip(found + strlen(end) - at);
        return true;
    }
    // &amp; &lt; &gt; &quot; &apos; and character numbers.
    bool Decode(const std::string &raw, std::string *out) {
        static const char *names[][2] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""},
                                         {"apos", "'"}};
        for (size_t i = 0; i < raw.size(); i++) {
            if (raw[i] != '&') {
                *out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            if (semi == std::string::npos)
                return Fail("an '&' that starts no entity");
            std::string entity = raw.substr(i + 1, semi - i - 1);
            bool known = false;
            for (auto &n : names)
                if (entity == n[0])
                    *out += n[1], known = true;
            if (!known && entity.size() > 1 && entity[0] == '#') {
                char *end = nullptr;
                long code = entity[1] == 'x' ? strtol(entity.c_str() + 2, &end, 16)
                                             : strtol(entity.c_str() + 1, &end, 10);
                if (*end || code <= 0 || !ED_XmlChar((uint32_t)code))
                    return Fail("a character number XML does not allow: &" + entity + ";");
                ED_PutUtf8(out, (uint32_t)code);
                known = true;
            }
            if (!known)
                return Fail("an unknown entity &" + entity + ";");
            i = semi;
        }
        return true;
    }
    static void ED_PutUtf8(std::string *out, uint32_t c) {
        if (c < 0x80) {
            *out += (char)c;
            return;
        }
        int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        *out += (char)((0xF00 >> extra) | (c >> (6 * extra)));
        for (int i = extra - 1; i >= 0; i--)
            *out += (char)(0x80 | ((c >> (6 * i)) & 0x3F));
    }
    static bool NameChar(char c) {
        return isalnum((unsigned char)c) || c == '_' || c == '-' || c == ':' || c == '.' ||
               (unsigned char)c >= 0x80;
    }
    std::string Name() {
        size_t start = at;
        while (at < text.size() && NameChar(text[at]))
            at++;
        return text.substr(start, at - start);
    }
    void Spaces() {
        while (at < text.size() && isspace((unsigned char)text[at]))
            Skip(1);
    }
    // The next element's tag, past text, comments and declarations; false at the end or a fault.
    bool Next(Element *e) {
        for (;;) {
            size_t open = text.find('<', at);
            if (open == std::string::npos) {
                for (; at < text.size(); Skip(1))
                    if (!isspace((unsigned char)text[at]))
                        return Fail("text outside the elements");
                return false;
            }
            Skip(open - at);
            if (!text.compare(at, 4, "<!--")) {
                if (!SkipPast("-->"))
                    return false;
            } else if (!text.compare(at, 2, "<?") || !text.compare(at, 2, "<!")) {
                if (!SkipPast(">"))
                    return false;
            } else {
                return Tag(e);
            }
        }
    }
    bool Tag(Element *e) {
        *e = Element{};
        e->line = line;
        Skip(1);
        e->closing = at < text.size() && text[at] == '/';
        if (e->closing)
            Skip(1);
        e->name = Name();
        if (e->name.empty())
            return Fail("a '<' that starts no element");
        for (;;) {
            Spaces();
            if (at >= text.size())
                return Fail("the element <" + e->name + "> is not closed");
            if (text[at] == '>') {
                Skip(1);
                return true;
            }
            if (!text.compare(at, 2, "/>") && !e->closing) {
                e->empty = true;
                Skip(2);
                return true;
            }
            if (!Attribute(e))
                return false;
        }
    }
    bool Attribute(Element *e) {
        std::string name = Name();
        Spaces();
        if (name.empty() || at >= text.size() || text[at] != '=')
            return Fail("a bad attribute in <" + e->name + ">");
        Skip(1);
        Spaces();
        char quote = at < text.size() ? text[at] : 0;
        size_t end = quote == '"' || quote == '\'' ? text.find(quote, at + 1) : std::string::npos;
        if (end == std::string::npos)
            return Fail("the attribute " + name + " has no quoted value");
        std::string value;
        if (!Decode(text.substr(at + 1, end - at - 1), &value))
            return false;
        Skip(end + 1 - at);
        e->attributes[name] = value;
        return true;
    }
};

bool ED_Integer(const std::string &text, long long low, long long high, int32_t *out) {
    char *end = nullptr;
    long long v = strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || v < low || v > high)
        return false;
    *out = (int32_t)v;
    return true;
}

// What the elements mean: <sync rows>, or a root with <tracks endRow> (the other public editor's
// form); <track name>, <key row value interpolation>, <bookmark row>. Others are passed over.
struct Builder {
    Reader &r;
    std::vector<ED_Track> tracks;
    std::vector<int32_t> bookmarks;
    int32_t rows = 10000;
    std::vector<std::string> open;
    bool rooted = false;

    bool Attribute(const Element &e, const char *name, std::string *value) {
        auto found = e.attributes.find(name);
        if (found == e.attributes.end())
            return r.Fail("<" + e.name + "> without " + name);
        *value = found->second;
        return true;
    }
    bool Key(const Element &e) {
        std::string row, value, type = "0";
        if (open.empty() || open.back() != "track")
            return r.Fail("a <key> outside a <track>");
        if (!Attribute(e, "row", &row) || !Attribute(e, "value", &value))
            return false;
        if (e.attributes.count("interpolation"))
            type = e.attributes.at("interpolation");
        SyncKey k = {0, 0, 0};
        int32_t kind = 0;
        char *end = nullptr;
        double v = strtod(value.c_str(), &end);
        if (!ED_Integer(row, 0, INT32_MAX, &k.row))
            return r.Fail("the row \"" + row + "\" is not a row (0 or more)");
        if (value.empty() || *end || !isfinite(v) || fabs(v) > 3.4e38)
            return r.Fail("the value \"" + value + "\" is not a number");
        if (!ED_Integer(type, 0, 3, &kind))
            return r.Fail("the interpolation \"" + type + "\" is not 0 to 3");
        k.value = (float)v;
        k.type = (uint8_t)kind;
        std::vector<SyncKey> &keys = tracks.back().keys;
        if (!keys.empty() && keys.back().row >= k.row)
            return r.Fail("the key on row " + row + " is not after the one before it");
        keys.push_back(k);
        return true;
    }
    bool Start(const Element &e) {
        std::string v;
        if (open.empty() && e.name == "sync" && e.attributes.count("rows") &&
            !ED_Integer(e.attributes.at("rows"), 1, INT32_MAX, &rows))
            return r.Fail("rows=\"" + e.attributes.at("rows") + "\" is not a count of rows");
        if (e.name == "tracks" && e.attributes.count("endRow")) {
            int32_t last = 0;
            if (!ED_Integer(e.attributes.at("endRow"), 0, INT32_MAX - 1, &last))
                return r.Fail("endRow=\"" + e.attributes.at("endRow") + "\" is not a row");
            rows = last + 1;
        }
        if (e.name == "track") {
            if (!Attribute(e, "name", &v))
                return false;
            for (const ED_Track &t : tracks)
                if (t.name == v)
                    return r.Fail("a second track named \"" + v + "\"");
            tracks.push_back(ED_Track{v, {}});
        }
        if (e.name == "key")
            return Key(e);
        if (e.name == "bookmark") {
            int32_t row = 0;
            if (!Attribute(e, "row", &v) || !ED_Integer(v, 0, INT32_MAX, &row))
                return r.Fail("a <bookmark> without a row");
            bookmarks.push_back(row);
        }
        return true;
    }
    bool Take(const Element &e) {
        if (e.closing) {
            if (open.empty() || open.back() != e.name)
                return r.Fail("</" + e.name + "> closes " +
                              (open.empty() ? "nothing" : "<" + open.back() + ">"));
            open.pop_back();
            return true;
        }
        if (open.empty() && rooted)
            return r.Fail("a second root element <" + e.name + ">");
        rooted = true;
        if (!Start(e))
            return false;
        if (!e.empty)
            open.push_back(e.name);
        return true;
    }
};

} // namespace

int32_t ED_ParseDocument(const std::string &text, const std::string &path, std::string *why) {
    size_t bad = ED_FirstBad(text);
    if (bad < text.size()) {
        int32_t line = 1 + (int32_t)std::count(text.begin(), text.begin() + (long)bad, '\n');
        bool wide = text.size() >= 2 && ((uint8_t)text[0] == 0xFF || (uint8_t)text[0] == 0xFE);
        *why = path + ":" + std::to_string(line) + ": " +
               (wide ? "not UTF-8 (UTF-16, it seems): save the document as UTF-8"
                     : "a byte that is not UTF-8, or a character XML does not allow");
        return 0;
    }
    Reader r{text, 0, 1, ""};
    Builder b{r, {}, {}, 10000, {}, false};
    Element e;
    bool any = false;
    while (r.Next(&e)) {
        any = true;
        if (!b.Take(e))
            break;
    }
    if (r.fault.empty() && !any)
        r.Fail("no elements: not a sync document");
    if (r.fault.empty() && !b.open.empty())
        r.Fail("<" + b.open.back() + "> is not closed");
    if (!r.fault.empty()) {
        *why = path + ":" + r.fault;
        return 0;
    }
    ED_NewDocument(b.rows);
    EdTracks = b.tracks;
    std::sort(b.bookmarks.begin(), b.bookmarks.end());
    b.bookmarks.erase(std::unique(b.bookmarks.begin(), b.bookmarks.end()), b.bookmarks.end());
    EdBookmarks = b.bookmarks;
    return 1;
}

// Larger than any document a person makes (a million keys take some 60 MB).
#define ED_DOCUMENT_BYTES (1024LL * 1024 * 1024)

int32_t ED_ReadDocument(const std::string &path, std::string *why) {
    // A pipe or a device would block, or never end: only a regular file of a bounded size.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        *why = path + ": " + (error ? error.message() : "not a regular file");
        return 0;
    }
    if ((long long)std::filesystem::file_size(path, error) > ED_DOCUMENT_BYTES) {
        *why = path + ": larger than a document may be (1 GB)";
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = path + ": " + strerror(errno);
        return 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ED_ParseDocument(text.str(), path, why);
}

static std::string ED_Escape(const std::string &s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break; // kept as they are in an attribute, not made spaces
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ED_DocumentText(void) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += "<sync rows=\"" + std::to_string(EdRows) + "\">\n<tracks>\n";
    char number[32];
    for (const ED_Track &t : EdTracks) {
        out += "\t<track name=\"" + ED_Escape(t.name) + "\">\n";
        for (const SyncKey &k : t.keys) {
            snprintf(number, sizeof number, "%.9g", (double)k.value); // the float, exactly
            out += "\t\t<key row=\"" + std::to_string(k.row) + "\" value=\"" + number +
                   "\" interpolation=\"" + std::to_string(k.type) + "\"/>\n";
        }
        out += "\t</track>\n";
    }
    out += "</tracks>\n<bookmarks>\n";
    for (int32_t row : EdBookmarks)
        out += "\t<bookmark row=\"" + std::to_string(row) + "\"/>\n";
    return out + "</bookmarks>\n</sync>\n";
}
