#pragma once
// Visits every remote data record of "Tandemo/Remote/" on its first frame and lets each load
// its data, in the order the records are found.

#include "engine/object/component.h"

namespace game {

class RemoteStarterTask : public engine::Component {
public:
    void onFirstFrame() override;
};

}  // namespace game
