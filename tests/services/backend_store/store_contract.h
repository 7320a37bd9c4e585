#pragma once
// What every backend store must do, run against each store by its own test program.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "services/backend_store/backend_store.h"

// Makes an empty store; each test program names its own.
using StoreMaker = std::function<std::unique_ptr<backend::BackendStore>()>;

class StoreContract : public testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        store = GetParam()();
        ASSERT_NE(store, nullptr);
    }
    std::unique_ptr<backend::BackendStore> store;
};
