#include "level/Credits_Menu.h"

#include <iterator>

namespace booster {

// The libraries linked into the game and the licences they come under.
const Credits_Menu::Credit Credits_Menu::kCredits[] = {
    {"BOOSTER, ART AND SOUND", "MIT"},           {"BOX2D (PHYSICS)", "MIT"},
    {"SDL 2 (WINDOW, INPUT)", "ZLIB"},           {"OPENAL SOFT (SOUND)", "LGPL 2.1"},
    {"STB (PNG IMAGES)", "MIT / PUBLIC DOMAIN"}, {"NLOHMANN JSON", "MIT"},
};

void Credits_Menu::build() {
    for (const Credit& c : kCredits) addInfoRow(c.what, c.licence);
    addRow("BACK");
}

void Credits_Menu::OnRow(int index) {
    if (index == int(std::size(kCredits))) Back();
}

}  // namespace booster
