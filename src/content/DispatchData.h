#pragma once
// The dispatch missions (assets/data/dispatch.json): per mission its tab,
// duration, who may go, how many, rewards and whether it opens again after
// its reward; and how many tabs the board has. A mission's number is its
// position in the file.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "hub/DispatchMng.h"

namespace content {

struct DispatchContent {
    std::vector<DispatchMng::Mission> missions;
    size_t tabs = 3;
};

// Throw ContentError naming file, record and field.
DispatchContent loadDispatch(const std::string& file = "dispatch.json");
DispatchContent parseDispatch(const engine::Json& root, const std::string& file);

}  // namespace content
