// The document as the XML public sync editors write: read and decoded by pugixml, the bytes
// checked for UTF-8 first (pugixml takes any), the values checked here (so that a bad one is
// named with its line), written back in the same form.
#include "editor/editor.h"

#include "data/data.h"

#include <pugixml.hpp>

#include <errno.h>
#include <stdio.h>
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
};

// Where a fault was found and what it is, and the line of an offset into the text: offsets come in
// document order, so the line is counted on from the last.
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
    void MoveTo(size_t offset) {
        offset = std::min(offset, text.size());
        if (offset < at) { // a fault before the last element: counted afresh
            at = 0;
            line = 1;
        }
        line += (int)std::count(text.begin() + (long)at, text.begin() + (long)offset, '\n');
        at = offset;
    }
    // An element as the meaning below takes it: its name and its values, which a character
    // number may have made hold a character XML does not allow.
    bool Take(const pugi::xml_node &node, Element *e) {
        MoveTo((size_t)node.offset_debug());
        e->name = node.name();
        e->attributes.clear();
        for (const pugi::xml_attribute &a : node.attributes()) {
            std::string value = a.value();
            if (ED_FirstBad(value) != value.size())
                return Fail(std::string(a.name()) + "= holds a character XML does not allow");
            e->attributes[a.name()] = value;
        }
        return true;
    }
};

// An attribute's whole value as a number within low to high.
bool ED_Integer(const std::string &text, int64_t low, int64_t high, int32_t *out) {
    int64_t v;
    if (!DATA_Integer(text.c_str(), low, high, &v))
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
        double v;
        if (!ED_Integer(row, 0, INT32_MAX, &k.row))
            return r.Fail("the row \"" + row + "\" is not a row (0 or more)");
        if (!DATA_Real(value.c_str(), -3.4e38, 3.4e38, &v))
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
};

// The elements in document order, each with the names of those it lies in: pugixml's walk goes
// without recursion, so however deep a hostile document nests, the stack does not.
struct Walker : pugi::xml_tree_walker {
    Builder &b;
    explicit Walker(Builder &builder) : b(builder) {}
    bool for_each(pugi::xml_node &node) override {
        int d = depth();
        if (node.type() == pugi::node_pcdata && d == 0) {
            const char *v = node.value();
            b.r.MoveTo((size_t)node.offset_debug() + strspn(v, " \t\r\n"));
            return b.r.Fail("text outside the elements");
        }
        if (node.type() != pugi::node_element)
            return true;
        Element e;
        if (!b.r.Take(node, &e))
            return false;
        if (d == 0 && b.rooted)
            return b.r.Fail("a second root element <" + e.name + ">");
        b.rooted = true;
        b.open.resize((size_t)d);
        if (!b.Start(e))
            return false;
        b.open.push_back(e.name);
        return true;
    }
};

} // namespace

// What is wrong where pugixml stopped, in its words; *where is where the fault lies: the end,
// for a document that ends with an element open.
static std::string ED_ParseFault(const std::string &text, const pugi::xml_parse_result &parsed,
                                 size_t *where) {
    *where = std::min((size_t)parsed.offset, text.size());
    if (parsed.status == pugi::status_end_element_mismatch && *where + 1 >= text.size()) {
        *where = text.size();
        return "the document ends with an element open";
    }
    return parsed.description();
}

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
    // Values decoded, their white space kept as it is (the writer writes tabs and line ends as
    // numbers); comments, declarations and the document type passed over.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(),
                        pugi::parse_minimal | pugi::parse_escapes | pugi::parse_fragment,
                        pugi::encoding_utf8);
    // What was read before a fault is taken first: a fault in it lies earlier in the file.
    Walker walker(b);
    doc.traverse(walker);
    if (r.fault.empty() && !parsed) {
        size_t where;
        std::string fault = ED_ParseFault(text, parsed, &where);
        r.MoveTo(where);
        r.Fail(fault);
    }
    if (r.fault.empty() && !b.rooted)
        r.Fail("no elements: not a sync document");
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
