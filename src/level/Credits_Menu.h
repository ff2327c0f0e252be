#pragma once
// The credits: who made the game and the libraries it is built on, each with its licence.
#include "level/Menu_Screen.h"

namespace booster {

class Credits_Menu : public Menu_Screen {
  public:
    struct Credit {
        const char* what;
        const char* licence;
    };
    static const Credit kCredits[];

    static void describe(TypeBuilder<Credits_Menu>& t) { describeScreen(t); }
    void OnRow(int index) override;

  protected:
    void build() override;
    void refresh() override {}
};

}  // namespace booster
