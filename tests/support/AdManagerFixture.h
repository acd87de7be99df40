#pragma once
// An advertising manager for the tests, as the hub's scene holds one: an
// "AdManager" object with its not-ready popup (hidden) and that popup's texts.
class AdManager;

namespace testing_support {

AdManager* addAdManager();

}  // namespace testing_support
