#include "foundation/RewardItem.h"

#include <string>

#include "engine/ui/Text.h"

void RewardItem::start() {
    // Plain digits: tiles never use the wallet's comma form.
    if (engine::Text* t = txtAmount.get()) t->setText(std::to_string(amount));
}
