#pragma once
// Reading the game's content files (assets/data/*.json) with errors that name
// the file, the record and the field, so a damaged file is reported clearly
// instead of the game running on half-read data.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

namespace content {

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What one value of a content file may hold: longer texts and lists are
// refused with the file, record and field (the content needs far less).
inline constexpr size_t kMaxTextCharacters = 1000;
inline constexpr size_t kMaxListEntries = 10000;

// Loads and parses assets/data/<file> (a path relative to the data folder).
engine::Json loadFile(const std::string& file);

// A view of one record inside a file, carrying where it came from.
class Record {
  public:
    Record(const engine::Json& j, std::string file, std::string where)
        : j_(j), file_(std::move(file)), where_(std::move(where)) {}
    int integer(const char* field) const;
    int integer(const char* field, int def) const;
    float number(const char* field) const;
    float number(const char* field, float def) const;
    bool boolean(const char* field, bool def) const;
    std::string text(const char* field) const;
    std::string text(const char* field, const std::string& def) const;
    std::vector<std::string> texts(const char* field) const;
    std::vector<int> integers(const char* field) const;
    // A colour written "#RRGGBB" (opaque).
    engine::Color color(const char* field) const;
    bool has(const char* field) const { return j_.is_object() && j_.contains(field); }
    // Records of an array member ("items" -> items[0], items[1], ...).
    std::vector<Record> records(const char* field) const;
    const engine::Json& json() const { return j_; }
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

  private:
    const engine::Json& member(const char* field) const;
    const engine::Json& j_;
    std::string file_, where_;
};

// The top-level records of a file whose root is an array, or an object member holding one.
std::vector<Record> records(const engine::Json& root, const std::string& file, const char* member = nullptr);

}  // namespace content
