/*
 * Fills one lodging row at start from the saved occupants and the shared labels, then turns a
 * button press into a saved selection and a scene change. The floor buttons and the exterior
 * button each pass their own gate before meeting in handOver. The house scene gets its choice
 * through saved keys, not through this object. Texts are read once, so the labels must be written
 * before the row starts.
 */
#include "hub/HouseListItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SaveStore.h"
#include "hub/HubLabels.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"

namespace {

// Houses count from 0 and floors from 1, so the first lodging's lower floor is "House0-1_isEmpty".
// Despite its name the key holds the occupant's roster number, with -1 for an empty floor.
std::string occupantKey(int house, int floor) {
    return "House" + std::to_string(house) + "-" + std::to_string(floor) + "_isEmpty";
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

// An occupied floor shows its member's name and thumbnail.
void showOccupant(int c, const engine::Ref<engine::Text>& name, const engine::Ref<engine::Image>& thumb) {
    DialogueSystem* story = DialogueSystem::instance();
    if (!story || c < 0 || c >= static_cast<int>(story->characters.size())) return;
    const DialogueSystem::Character& m = story->characters[static_cast<size_t>(c)];
    // A language number outside the member's names falls back to name 0; with no names at all the
    // text stays as it was.
    int lang = story->langNum;
    if (lang >= 0 && lang < static_cast<int>(m.name.size()))
        setText(name, m.name[static_cast<size_t>(lang)]);
    else if (!m.name.empty())
        setText(name, m.name[0]);
    if (engine::Image* img = thumb.get(); img && !m.thumb.empty()) img->setSprite(m.thumb[0].get());
}

}  // namespace

void HouseListItem::start() {
    // Shown counting from 1: houseNum 0 appears as 1.
    setText(txtHouseTitle, HubLabels::strLodgment + " " + std::to_string(houseNum + 1));
    charNum1F = SaveStore::fetchInt(occupantKey(houseNum, 1), -1);
    charNum2F = SaveStore::fetchInt(occupantKey(houseNum, 2), -1);
    if (charNum1F >= 0) showOccupant(charNum1F, txt1FOccupantName, imgThumbnail_1F);
    if (charNum2F >= 0) showOccupant(charNum2F, txt2FOccupantName, imgThumbnail_2F);
    setText(txtExteriorName, HubLabels::strRoofAndWall);
    setText(txtHouse1F, HubLabels::str1F);
    setText(txtHouse2F, HubLabels::str2F);
    setText(txtHouseExterior, HubLabels::strExterior);
    if (MainManager* hub = MainManager::Instance.get()) setText(txtNeedExtension, hub->strNeedExtension);
}

void HouseListItem::Select1F() {
    selectFloor(1);
}
void HouseListItem::Select2F() {
    selectFloor(2);
}

void HouseListItem::selectFloor(int floor) {
    // An empty floor has no room to show.
    if (SaveStore::fetchInt(occupantKey(houseNum, floor), -1) < 0) return;
    // Occupancy was read from the save again, not from charNum1F or charNum2F, which hold the
    // values from the row's start.
    handOver(floor, "Interior");
}

void HouseListItem::SelectExterior() {
    MainManager* hub = MainManager::Instance.get();
    // The exterior opens from story step 7 on, and not at all without a live hub.
    if (!hub || hub->currentProgressNum <= 6) return;
    // Floor 0 stands for the exterior, since real floors start at 1.
    handOver(0, "Area");
}

void HouseListItem::handOver(int floor, const char* mode) {
    if (MainManager* hub = MainManager::Instance.get()) hub->PlayClickAC();
    SaveStore::storeInt("SelectedHouseNumber", houseNum);
    SaveStore::storeInt("SelectedFloor", floor);
    SaveStore::storeText("HouseMode", mode);
    // Written out before the scene change, so the selection is stored by the time "House" is
    // requested.
    SaveStore::flush();
    engine::SceneManager::loadScene("House");
}
