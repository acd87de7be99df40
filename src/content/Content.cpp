/*
 * Loads a content file as JSON and gives typed, checked access to its records. loadFile narrows
 * the input in stages: the path, the raw text's nesting and list lengths, the parse, then the
 * range of integers and the length of texts. Parsers wrap the entries in Record objects, whose
 * readers check presence and type. A problem found at one of these stages ends in a ContentError
 * that says where it is, so callers need no error values.
 */
#include "content/Content.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Resources.h"
#include "engine/Text.h"

namespace content {

namespace {

// Expects a JSON integer; callers test that first. Unsigned values are compared as unsigned,
// because 18446744073709551615 read as int64_t would become -1 and pass.
bool outside32(const engine::Json& v) {
    return v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                  : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX;
}

// For a.json, members[2] and hp this gives: a.json: record members[2], field 'hp'.
std::string place(const std::string& file, const std::string& record, const std::string& field) {
    return file + ": record " + (record.empty() ? "(top level)" : record) +
           (field.empty() ? std::string() : ", field '" + field + "'");
}

// Checks every value of a file, whichever loader reads it. An integer outside
// 32 bits would wrap where a field is read as an int; a text beyond its limit
// would cost every frame that shows it: the whole file is refused at once.
void checkValues(const engine::Json& j, const std::string& file, const std::string& record,
                 const std::string& field) {
    if (j.is_number_integer()) {
        if (outside32(j))
            throw ContentError(place(file, record, field) + ": " + j.dump() + " is outside the 32-bit range");
        return;
    }
    if (j.is_string()) {
        const size_t chars = engine::utf8::length(j.get_ref<const std::string&>());
        if (chars > kMaxTextCharacters)
            throw ContentError(place(file, record, field) + ": a text of " + std::to_string(chars) +
                               " characters, more than the " + std::to_string(kMaxTextCharacters) +
                               " a content text may hold");
        return;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Extends the location on the way down. In entry 0 of DecoItems, the object under
            // Thumb becomes the record DecoItems[0].Thumb, and its members are reported as fields
            // of that record. A nested list lengthens the field instead, as in waves[0][1].
            std::string path = field.empty() ? record : record + (record.empty() ? "" : ".") + field;
            checkValues(it.value(), file, path, it.key());
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            std::string item = field + "[" + std::to_string(i) + "]";
            // Elements that are objects are records of their own.
            if (j[i].is_object())
                checkValues(j[i], file, record.empty() ? item : record + "." + item, "");
            else
                checkValues(j[i], file, record, item);
        }
    }
}

// Deeper than any content needs; a deeper file, or a list longer than the
// limit, is refused before it is parsed: each level costs the walkers stack,
// and the parser's time and memory would grow with the list (faster than its
// length where its entries are objects).
constexpr size_t kMaxDepth = 64;

// One pass over the text: how deep lists and objects nest and how many
// entries each holds. Empty when within the limits; a text that is no JSON
// at all is left to the parser.
std::string shapeProblem(const std::string& text) {
    // One for each list or object still open. entries is the first entry plus the commas seen, so
    // [4,5,6] counts 1, 2, 3, while an empty list stays at 0.
    struct Level {
        bool any = false;
        size_t entries = 0;
    };
    std::vector<Level> open;
    // The first thing inside a list or object is its first entry; each comma starts another.
    auto entry = [&] {
        if (open.empty() || open.back().any) return;
        open.back().any = true;
        open.back().entries = 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            entry();
            // Jumps over the string so that brackets and commas inside it are not counted. The
            // byte after a backslash is skipped too, or an escaped quote would end the string
            // early.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            // Called before the push, so the new list counts as an entry of the one around it, not
            // of itself.
            entry();
            // The lists and objects around the one that opens.
            if (open.size() >= kMaxDepth)
                return "lists and objects are nested more than " + std::to_string(kMaxDepth) + " deep";
            open.push_back({});
        } else if (c == ']' || c == '}') {
            // A closing mark without an opening one is passed over here; the parser rejects such
            // text later.
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty() && ++open.back().entries > kMaxListEntries)
                return "a list or object of more than the " + std::to_string(kMaxListEntries) +
                       " entries a content list may hold (at byte " + std::to_string(i) + ")";
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            entry();
        }
    }
    return {};
}

}  // namespace

engine::Json loadFile(const std::string& file) {
    if (!engine::Resources::safePath(file)) throw ContentError("content file '" + file + "': refused path");
    std::string path = engine::Resources::assetsRoot() + "/data/" + file;
    std::optional<std::filesystem::path> real =
        engine::Resources::fileInside(engine::Resources::assetsRoot(), "data/" + file);
    std::error_code ec;
    // An existing file that fileInside did not resolve is refused here. If nothing exists, opening
    // the plain path below fails with its own message. With ec, exists() returns false on an error
    // instead of throwing.
    if (!real && std::filesystem::exists(path, ec))
        throw ContentError("content file '" + path + "': leads outside the assets folder");
    std::ifstream in(real ? *real : std::filesystem::path(path), std::ios::binary);
    if (!in) throw ContentError("content file '" + path + "': cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (std::string problem = shapeProblem(text); !problem.empty())
        throw ContentError("content file '" + path + "': " + problem);
    engine::Json root;
    // Parser exceptions become ContentError, so callers handle one type and see the path.
    try {
        root = engine::Json::parse(text);
    } catch (const std::exception& e) {
        throw ContentError("content file '" + path + "': not valid JSON (" + e.what() + ")");
    }
    checkValues(root, file, "", "");
    return root;
}

// Always throws, so code after a failed check never runs and the readers need no return there. An
// empty field leaves out the field part, for a problem with the record as a whole.
void Record::fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_ + ": " + where_ + (field.empty() ? "" : ", field '" + field + "'") + ": " +
                       problem);
}

// Returns a reference into the record's JSON, not a copy. Testing for an object first keeps a
// stray number or text from being reported as a missing field.
const engine::Json& Record::member(const char* field) const {
    if (!j_.is_object()) fail("", "is not an object");
    auto it = j_.find(field);
    if (it == j_.end()) fail(field, "is missing");
    return *it;
}

// The range is tested here as well because a document handed straight to a parse function has not
// been through loadFile.
int Record::integer(const char* field) const {
    const auto& v = member(field);
    if (!v.is_number_integer()) fail(field, "must be an integer");
    if (outside32(v)) fail(field, "is out of range");
    return static_cast<int>(v.get<int64_t>());
}
// The default stands in for an absent field; one with the wrong type still fails.
int Record::integer(const char* field, int def) const {
    return has(field) ? integer(field) : def;
}
// Accepts whole numbers too, so 4 and 4.0 read the same.
float Record::number(const char* field) const {
    const auto& v = member(field);
    if (!v.is_number()) fail(field, "must be a number");
    return v.get<float>();
}
float Record::number(const char* field, float def) const {
    return has(field) ? number(field) : def;
}
bool Record::boolean(const char* field, bool def) const {
    if (!has(field)) return def;
    const auto& v = member(field);
    if (!v.is_boolean()) fail(field, "must be true or false");
    return v.get<bool>();
}
std::string Record::text(const char* field) const {
    const auto& v = member(field);
    if (!v.is_string()) fail(field, "must be a text");
    return v.get<std::string>();
}
std::string Record::text(const char* field, const std::string& def) const {
    return has(field) ? text(field) : def;
}
// An empty list is accepted; callers that need a first name test for it. A wrong element is named
// by position, such as Name[1].
std::vector<std::string> Record::texts(const char* field) const {
    const auto& v = member(field);
    if (!v.is_array()) fail(field, "must be a list of texts");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) fail(std::string(field) + "[" + std::to_string(i) + "]", "must be a text");
        out.push_back(v[i].get<std::string>());
    }
    return out;
}
std::vector<int> Record::integers(const char* field) const {
    const auto& v = member(field);
    if (!v.is_array()) fail(field, "must be a list of integers");
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer())
            fail(std::string(field) + "[" + std::to_string(i) + "]", "must be an integer");
        if (outside32(v[i])) fail(std::string(field) + "[" + std::to_string(i) + "]", "is out of range");
        out.push_back(static_cast<int>(v[i].get<int64_t>()));
    }
    return out;
}
engine::Color Record::color(const char* field) const {
    std::string hex = text(field);
    auto bad = [&] { fail(field, "must be a colour \"#RRGGBB\""); };
    if (hex.size() != 7 || hex[0] != '#') bad();
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = hex[1 + i * 2 + k];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) bad();
            // Builds the channel from its two digits: in #80FF00 red goes to 8, then 8 * 16 + 0 =
            // 128, which the division by 255 turns into about 0.502.
            v = v * 16 + d;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return {c[0], c[1], c[2], 1};
}

std::vector<Record> Record::records(const char* field) const {
    const auto& v = member(field);
    if (!v.is_array()) fail(field, "must be a list");
    std::vector<Record> out;
    // Adds to the location, so entry 1 of the stages in record 2 is called 'record 2 stages[1]'.
    // An element that is not an object is accepted here and refused by member() when a field is
    // read.
    for (size_t i = 0; i < v.size(); ++i)
        out.emplace_back(v[i], file_, where_ + " " + field + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<Record> records(const engine::Json& root, const std::string& file, const char* member) {
    // With a null member the root itself must be the list. Otherwise the object test comes before
    // the indexing, so a root of the wrong type gets the 'is missing' message.
    const engine::Json* arr = &root;
    if (member) {
        if (!root.is_object() || !root.contains(member))
            throw ContentError(file + ": the member '" + std::string(member) + "' is missing");
        arr = &root[member];
    }
    if (!arr->is_array()) throw ContentError(file + ": expected a list of records");
    std::vector<Record> out;
    for (size_t i = 0; i < arr->size(); ++i)
        out.emplace_back((*arr)[i], file, "record " + std::to_string(i));
    return out;
}

}  // namespace content
