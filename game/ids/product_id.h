#pragma once
// The kinds of product on the factory floor. `Non` is no product; `All` is the wildcard of
// filters that accept any product.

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

}  // namespace game
