#pragma once
// The member names of ProductId, for log lines and authored data.

#include "game/ids/product_id.h"

#include <string_view>

namespace game {

constexpr std::string_view productIdName(ProductId id) {
    switch (id) {
        case ProductId::Non:
            return "Non";
        case ProductId::All:
            return "All";
        case ProductId::Fruit:
            return "Fruit";
        case ProductId::FruitJar:
            return "FruitJar";
        case ProductId::JellyBall:
            return "JellyBall";
        case ProductId::Candy:
            return "Candy";
        case ProductId::CandyCoco:
            return "CandyCoco";
        case ProductId::CandyBox:
            return "CandyBox";
        case ProductId::StrawBale:
            return "StrawBale";
        case ProductId::MilkBottle:
            return "MilkBottle";
        case ProductId::LiquidChocolate:
            return "LiquidChocolate";
        case ProductId::SolidChocolate:
            return "SolidChocolate";
        case ProductId::DipedChocolate:
            return "DipedChocolate";
        case ProductId::PackagedChocolate:
            return "PackagedChocolate";
    }
    return "Unknown";
}

}  // namespace game
