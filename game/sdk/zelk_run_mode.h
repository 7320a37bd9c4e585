#pragma once
// How the SDK runs. Editor play (off by default) is for playing the game without any
// service: the start sequence only walks its stages, analytics calls are dropped and ad
// calls succeed at once. Set it before the SDK scene loads.

namespace zelk {

class ZelkRunMode {
public:
    static bool editorPlay();
    static void setEditorPlay(bool editorPlay);
};

}  // namespace zelk
