#pragma once
// The animator parameters a worker's AI components set, by name.

#include <string_view>

namespace game {

class AI_AnimParams {
public:
    virtual ~AI_AnimParams() = default;

    virtual void setBool(std::string_view name, bool value) = 0;
    virtual void setFloat(std::string_view name, float value) = 0;
};

}  // namespace game
