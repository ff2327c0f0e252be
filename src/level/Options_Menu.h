#pragma once
// The options screen: music and effects volume, the two mute switches, the TV filter, full
// screen and the window size, and the way to the controls screen. Every change is applied and
// stored at once. The switches go through the scene's Audio_Settings and Toggle_TV_Filter (found
// by the fields, else in the scene), so they keep their keys and meaning.
#include "level/Menu_Screen.h"

namespace booster {

class Audio_Settings;
class Toggle_TV_Filter;

class Options_Menu : public Menu_Screen {
  public:
    Ref<Audio_Settings> audioSettings;  // none: the first in the scene
    Ref<Toggle_TV_Filter> tvFilter;     // none: the first in the scene
    Ref<SceneObject> controlsScreen;    // opened by the controls row

    enum Row {
        MusicVolume,
        EffectsVolume,
        Music,
        Sounds,
        TvFilter,
        Fullscreen,
        WindowSize,
        Controls,
        BackRow
    };

    static void describe(TypeBuilder<Options_Menu>& t);

    void OnRow(int index) override;

  protected:
    void build() override;
    void refresh() override;
    void step(int row, int direction) override;

  private:
    Audio_Settings* audio() const;
    Toggle_TV_Filter* filter() const;
};

}  // namespace booster
