/*
 * Translates between engine keys and their names through one table, scanned from the top in both
 * directions. Two spellings live outside the table, "Back" and "Alpha0" to "Alpha9"; they are
 * understood when read but keyName never gives them out.
 */
#include "desktop/KeyNames.h"

#include <array>
#include <cctype>

namespace desktop {

using engine::Key;

namespace {

struct Named {
    Key key;
    const char* name;
};

// Each key and each name appears once, so a name given out by keyName reads back as the same key.
// The array takes its size from the list, so a new key needs only its own line.
constexpr std::array kNames{
    Named{Key::Space, "Space"},
    Named{Key::Escape, "Escape"},
    Named{Key::Return, "Return"},
    Named{Key::Backspace, "Backspace"},
    Named{Key::Tab, "Tab"},
    Named{Key::Plus, "Plus"},
    Named{Key::Minus, "Minus"},
    Named{Key::KeypadPlus, "KeypadPlus"},
    Named{Key::KeypadMinus, "KeypadMinus"},
    Named{Key::Alpha0, "0"},
    Named{Key::Alpha1, "1"},
    Named{Key::Alpha2, "2"},
    Named{Key::Alpha3, "3"},
    Named{Key::Alpha4, "4"},
    Named{Key::Alpha5, "5"},
    Named{Key::Alpha6, "6"},
    Named{Key::Alpha7, "7"},
    Named{Key::Alpha8, "8"},
    Named{Key::Alpha9, "9"},
    Named{Key::A, "A"},
    Named{Key::B, "B"},
    Named{Key::C, "C"},
    Named{Key::D, "D"},
    Named{Key::E, "E"},
    Named{Key::F, "F"},
    Named{Key::G, "G"},
    Named{Key::H, "H"},
    Named{Key::I, "I"},
    Named{Key::J, "J"},
    Named{Key::K, "K"},
    Named{Key::L, "L"},
    Named{Key::M, "M"},
    Named{Key::N, "N"},
    Named{Key::O, "O"},
    Named{Key::P, "P"},
    Named{Key::Q, "Q"},
    Named{Key::R, "R"},
    Named{Key::S, "S"},
    Named{Key::T, "T"},
    Named{Key::U, "U"},
    Named{Key::V, "V"},
    Named{Key::W, "W"},
    Named{Key::X, "X"},
    Named{Key::Y, "Y"},
    Named{Key::Z, "Z"},
    Named{Key::LeftCtrl, "LeftCtrl"},
    Named{Key::RightCtrl, "RightCtrl"},
    Named{Key::LeftShift, "LeftShift"},
    Named{Key::RightShift, "RightShift"},
    Named{Key::Up, "Up"},
    Named{Key::Down, "Down"},
    Named{Key::Left, "Left"},
    Named{Key::Right, "Right"},
    Named{Key::F1, "F1"},
    Named{Key::F2, "F2"},
    Named{Key::F3, "F3"},
    Named{Key::F4, "F4"},
};

// The length test keeps "Back" from matching "Backspace". The casts matter because tolower is
// undefined for negative char values.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// "alpha7" is not in the table, so it reaches the last test, where '7' - '0' = 7 is added to
// Alpha0. That relies on the ten digit keys being consecutive in the enum.
std::optional<Key> keyFromName(std::string_view name) {
    if (equalsIgnoreCase(name, "Back")) return Key::Escape;
    for (const Named& n : kNames)
        if (equalsIgnoreCase(name, n.name)) return n.key;
    // The engine's own spelling of the digit row.
    if (name.size() == 6 && equalsIgnoreCase(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[5] - '0'));
    return std::nullopt;
}

const char* keyName(Key key) {
    for (const Named& n : kNames)
        if (n.key == key) return n.name;
    // This word is not in the table, so it does not read back as a key.
    return "None";
}

}  // namespace desktop
