#pragma once
// The wallet of resources and the formatter of counts and durations. Every
// resource is one integer in the SaveStore; each change is written and
// flushed at once, so the wallet keeps no state of its own.
#include <string>

#include "engine/Engine.h"
#include "engine/Ref.h"

class Util : public engine::Behaviour {
  public:
    static inline engine::Ref<Util> _instance;

    // The registered wallet; else one found in the loaded scenes (then
    // registered); else nullptr with the log "no Singleton obj". Never creates one.
    static Util* instance();

    void awake() override;

    // Reads return the stored total (0 after a failed read).
    int GetCoinInfo();
    int GetJewelInfo();
    int GetExpInfo();
    int GetHintInfo();
    int GetAdPassInfo();
    int GetWoodInfo();
    int GetPowerStoneInfo();
    int GetMagicStoneInfo();
    int GetReputationInfo();

    // Adds and subtracts store and flush the new total and return it. The
    // balance is not tested: callers compare before they spend. Totals stop at
    // the 32-bit maximum and minimum instead of wrapping.
    int AddCoin(int addCoin);
    int SubCoin(int subCoin);
    int AddJewel(int addJewel);
    int SubJewel(int subJewel);
    int AddExp(int addExp);
    int SubExp(int subExp);
    int AddHint(int addHint);
    int SubHint(int subHint);
    int AddAdPass(int addPass);
    int SubAdPass(int subPass);
    int AddWood(int addWood);
    int SubWood(int subWood);
    int AddPowerStone(int addPowerStone);
    int SubPowerStone(int subPowerStone);
    int AddMagicStone(int addMagicStone);
    int SubMagicStone(int subMagicStone);
    int AddReputation(int addReputation);
    int SubReputation(int subReputation);

    // Count texts: digits are cut, never rounded; a minus sign counts as a digit.
    static std::string convertNumber(int count);
    static std::string convertNumberLong(int count);
    static std::string convertNumberMiddle(int count);
    static std::string convertNumberShort(int count);
    static std::string convertNumberToCommaString(int count);
    // Countdown texts.
    static std::string secToTimeText(int seconds);
    static std::string secToTimeTextKor(int seconds);
    static std::string convertSecToString(int seconds);
};
