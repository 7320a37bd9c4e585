#pragma once
// The kinds of product on the factory floor. `Non` is no product; `All` is the wildcard of
// filters that accept any product.

#include "engine/enum_table/enum_table.h"

namespace game {

enum class ProductId : int {
    Non = -1,
    All = 0,
    Fruit = 1,
    FruitJar = 2,
    JellyBall = 3,
    Candy = 4,
    CandyCoco = 5,
    CandyBox = 6,
    StrawBale = 7,
    MilkBottle = 8,
    LiquidChocolate = 9,
    SolidChocolate = 10,
    DipedChocolate = 11,
    PackagedChocolate = 12,
};

constexpr auto enumTable(ProductId) {
    return engine::makeEnumTable<ProductId>(
        "ProductId", {
        {"Non", ProductId::Non},
        {"All", ProductId::All},
        {"Fruit", ProductId::Fruit},
        {"FruitJar", ProductId::FruitJar},
        {"JellyBall", ProductId::JellyBall},
        {"Candy", ProductId::Candy},
        {"CandyCoco", ProductId::CandyCoco},
        {"CandyBox", ProductId::CandyBox},
        {"StrawBale", ProductId::StrawBale},
        {"MilkBottle", ProductId::MilkBottle},
        {"LiquidChocolate", ProductId::LiquidChocolate},
        {"SolidChocolate", ProductId::SolidChocolate},
        {"DipedChocolate", ProductId::DipedChocolate},
        {"PackagedChocolate", ProductId::PackagedChocolate}});
}

}  // namespace game
