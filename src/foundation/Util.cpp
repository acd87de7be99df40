#include "foundation/Util.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Persistent.h"
#include "foundation/Saturating.h"
#include "foundation/SaveStore.h"

namespace {

// One resource of the wallet: its key, its default and the labels its
// guarded sections log. Some labels carry no-break spaces around "Failed";
// they are the texts the logs have always shown.
struct Purse {
    const char* key;
    int def;
    const char* readLabel;
    const char* addLabel;
    const char* subLabel;
};

#define NBSP "\u00A0"
constexpr Purse kCoin{"CoinAmount", 0, "Get Coin Info Failed (", "Add Coin Failed (", "Sub Coin Failed ("};
constexpr Purse kJewel{"JemAmount", 0, "Get Jewel Info Failed (", "Add Jewel Failed (", "Sub Jewel Failed ("};
constexpr Purse kExp{"ExpAmount", 0, "Get Exp Info" NBSP "Failed" NBSP "(", "Add Exp" NBSP "Failed" NBSP "(",
                     "Sub Exp" NBSP "Failed" NBSP "("};
constexpr Purse kHint{"HintCount", 3, "Get Hint Info" NBSP "Failed" NBSP "(",
                      "Add Hint" NBSP "Failed" NBSP "(", "Sub Hint" NBSP "Failed" NBSP "("};
constexpr Purse kAdPass{"AdPassAmount", 0, "Get AdPass Info" NBSP "Failed" NBSP "(",
                        "Add AdPass" NBSP "Failed" NBSP "(", "Sub AdPass" NBSP "Failed" NBSP "("};
constexpr Purse kWood{"WoodAmount", 0, "Get Wood Info" NBSP "Failed" NBSP "(",
                      "Add Wood" NBSP "Failed" NBSP "(", "Sub Wood" NBSP "Failed" NBSP "("};
constexpr Purse kPowerStone{"PowerStoneAmount", 0, "Get PowerStone Info" NBSP "Failed" NBSP "(",
                            "Add PowerStone" NBSP "Failed" NBSP "(", "Sub PowerStone" NBSP "Failed" NBSP "("};
constexpr Purse kMagicStone{"MagicStoneAmount", 0, "Get MagicStone Info" NBSP "Failed" NBSP "(",
                            "Add MagicStone" NBSP "Failed" NBSP "(", "Sub MagicStone" NBSP "Failed" NBSP "("};
constexpr Purse kReputation{"ReputationAmount", 0, "Get Reputation Info Failed (", "Add Reputation Failed (",
                            "Sub Reputation Failed ("};
#undef NBSP

void logFailure(const char* label, const std::exception& e) {
    engine::Log::error(std::string(label) + e.what() + ")");
}

int read(const Purse& p) {
    try {
        return SaveStore::fetchInt(p.key, p.def);
    } catch (const std::exception& e) {
        logFailure(p.readLabel, e);
        return 0;
    }
}

// The old total is fetched outside the guarded section on purpose: only the
// write and flush are guarded, and the computed total is returned either way.
// Totals stop at the ends of the 32-bit range instead of wrapping.
int change(const Purse& p, int64_t delta, const char* label) {
    int32_t old = SaveStore::fetchInt(p.key, p.def);
    int32_t total = foundation::saturatingAdd(old, delta);
    try {
        SaveStore::storeInt(p.key, total);
        SaveStore::flush();
    } catch (const std::exception& e) {
        logFailure(label, e);
    }
    return total;
}

int add(const Purse& p, int amount) {
    return change(p, amount, p.addLabel);
}
int sub(const Purse& p, int amount) {
    return change(p, -int64_t{amount}, p.subLabel);
}

// The cut forms of the count texts. t is the decimal text, L its length.
std::string cut(const std::string& t, size_t from, size_t to) {
    return t.substr(from, to - from);
}

// Groups of the given sizes from the left, joined by ",".
std::string groups(const std::string& t, const std::vector<size_t>& sizes) {
    std::string out;
    size_t at = 0;
    for (size_t n : sizes) {
        if (!out.empty()) out += ",";
        out += cut(t, at, at + n);
        at += n;
    }
    return out;
}

// The first a characters, ".", the next b characters and the suffix.
std::string dotted(const std::string& t, size_t a, size_t b, const char* suffix) {
    return cut(t, 0, a) + "." + cut(t, a, a + b) + suffix;
}

std::string overflow(const std::string& t) {
    return cut(t, 0, t.size() >= 12 ? 3 : 2) + ".G+";
}

// How a count's decimal text is cut, by its length: entry L-1 for lengths 1 to
// 11, the last one for longer texts. "" the text itself; "1,3,3" groups of
// those sizes from the left joined by ","; "3.2M" the first 3 characters, ".",
// the next 2 and the suffix; "+" the overflow form.
using CountForm = std::array<std::string_view, 12>;

std::string cutCount(int count, const CountForm& form) {
    std::string t = std::to_string(count);
    std::string_view f = form[std::min(t.size(), form.size()) - 1];
    if (f.empty()) return t;
    if (f == "+") return overflow(t);
    if (f.size() > 1 && f[1] == '.')
        return dotted(t, static_cast<size_t>(f[0] - '0'), static_cast<size_t>(f[2] - '0'),
                      std::string(f.substr(3)).c_str());
    std::vector<size_t> sizes;
    for (size_t i = 0; i < f.size(); i += 2)
        sizes.push_back(static_cast<size_t>(f[i] - '0'));
    return groups(t, sizes);
}

}  // namespace

Util* Util::instance() {
    return foundation::persistentInstance(_instance);
}

void Util::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
}

int Util::GetCoinInfo() {
    return read(kCoin);
}
int Util::GetJewelInfo() {
    return read(kJewel);
}
int Util::GetExpInfo() {
    return read(kExp);
}
int Util::GetHintInfo() {
    return read(kHint);
}
int Util::GetAdPassInfo() {
    return read(kAdPass);
}
int Util::GetWoodInfo() {
    return read(kWood);
}
int Util::GetPowerStoneInfo() {
    return read(kPowerStone);
}
int Util::GetMagicStoneInfo() {
    return read(kMagicStone);
}
int Util::GetReputationInfo() {
    return read(kReputation);
}

int Util::AddCoin(int addCoin) {
    return add(kCoin, addCoin);
}
int Util::SubCoin(int subCoin) {
    return sub(kCoin, subCoin);
}
int Util::AddJewel(int addJewel) {
    return add(kJewel, addJewel);
}
int Util::SubJewel(int subJewel) {
    return sub(kJewel, subJewel);
}
int Util::AddExp(int addExp) {
    return add(kExp, addExp);
}
int Util::SubExp(int subExp) {
    return sub(kExp, subExp);
}
int Util::AddHint(int addHint) {
    return add(kHint, addHint);
}
int Util::SubHint(int subHint) {
    return sub(kHint, subHint);
}
int Util::AddAdPass(int addPass) {
    return add(kAdPass, addPass);
}
int Util::SubAdPass(int subPass) {
    return sub(kAdPass, subPass);
}
int Util::AddWood(int addWood) {
    return add(kWood, addWood);
}
int Util::SubWood(int subWood) {
    return sub(kWood, subWood);
}
int Util::AddPowerStone(int addPowerStone) {
    return add(kPowerStone, addPowerStone);
}
int Util::SubPowerStone(int subPowerStone) {
    return sub(kPowerStone, subPowerStone);
}
int Util::AddMagicStone(int addMagicStone) {
    return add(kMagicStone, addMagicStone);
}
int Util::SubMagicStone(int subMagicStone) {
    return sub(kMagicStone, subMagicStone);
}
int Util::AddReputation(int addReputation) {
    return add(kReputation, addReputation);
}
int Util::SubReputation(int subReputation) {
    return sub(kReputation, subReputation);
}

std::string Util::convertNumber(int count) {
    return cutCount(count, {"", "", "", "1,3", "2,3", "3,3", "1,3,3", "2,3,3", "3.2M", "1.3G", "+", "+"});
}

std::string Util::convertNumberLong(int count) {
    return cutCount(count, {"", "", "", "1,3", "2,3", "3,3", "1,3,3", "2.3M", "3.2M", "1.3G", "+", "+"});
}

std::string Util::convertNumberMiddle(int count) {
    return cutCount(count, {"", "", "", "1,3", "2,3", "3,3", "1.3M", "2.3M", "3.2M", "1.3G", "+", "+"});
}

std::string Util::convertNumberShort(int count) {
    return cutCount(count, {"", "", "", "", "2.1K", "3.1K", "1.2M", "2.2M", "3.1M", "1.2G", "+", "+"});
}

std::string Util::convertNumberToCommaString(int count) {
    return cutCount(
        count, {"", "", "", "1,3", "2,3", "3,3", "1,3,3", "2,3,3", "3,3,3", "1,3,3,3", "2,3,3,3", "3,3,3,3"});
}

std::string Util::secToTimeText(int s) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s < 60) return "00:" + two(s);
    if (s < 3600) {
        int m = s / 60, r = s % 60;
        return (s < 600 ? "0" : "") + std::to_string(m) + ":" + two(r);
    }
    int h = s / 3600, m = (s % 3600) / 60;
    // From one hour on the text is hours:minutes; below ten hours with a leading zero.
    return (s < 36000 ? "0" : "") + std::to_string(h) + ":" + two(m);
}

std::string Util::secToTimeTextKor(int s) {
    if (s < 60) return std::to_string(s) + "초";
    if (s < 3600) return std::to_string(s / 60) + "분 " + std::to_string(s % 60) + "초";
    return std::to_string(s / 3600) + "시간 " + std::to_string((s % 3600) / 60) + "분";
}

std::string Util::convertSecToString(int s) {
    if (s < 60) return std::to_string(s) + "s";
    if (s < 3600) return std::to_string(s / 60) + "m";
    if (s < 86400) return std::to_string(s / 3600) + "h";
    return std::to_string(s);
}
