/*
 * Sets up a small shop for a test in stages. The constructor writes the templates, fills the
 * record tables and creates a camera and a canvas. The test then calls buildRoom, adds sale points
 * and customers to the still inactive room, and calls start, which activates it and runs a frame.
 * After that, put hands over jars, and the readers at the end report free jars, cash and floating
 * texts. The counter and record tables are static and shared between tests, so they are reset or
 * refilled on the way in, and several again on the way out.
 */
#pragma once
// Sale points, the sell button and customers in a room built in code, run by the frame loop:
// products and customers are pooled templates, the room sells at a table price of 10.

#include "tests/game/production/production_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game/tasks/ai_task_manager.h"
#include "game/pools/pool.h"
#include "game/pools/pool_instantiate.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/pools/pools_manager.h"
#include "game/resources/resource_save_table.h"
#include "game/resources/resource_so.h"
#include "game/core/save_table_manager.h"
#include "game/presentation/floating_text_base.h"
#include "game/presentation/floating_texts_so.h"
#include "game/presentation/presentation_types.h"
#include "game/selling/customer.h"
#include "game/selling/customer_manager.h"
#include "game/production/product_stack.h"
#include "game/selling/sales_counter.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/tasks/sell_socket_tasks.h"
#include "game/selling/sell_socket_types.h"
#include "game/rooms/double_income_query.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_cam_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using engine::GameObject;
using engine::Vec3;

// The double-income offer as the room price reads it.
struct DoubleIncomeStandIn : engine::Component {
    bool isRwActive = false;
};

// Records outlive the world, as they outlive scenes in the game.
struct SellingRecords {
    // The room keeps using this record after setRoomSO, so tests can look at or change it here.
    RoomSO roomSO;
    SellingRecords() {
        roomSO.roomId = RoomId::Room1;
        roomSO.sellAr = {10, 40};
        roomSO._roomUpgrades.push_back(upgrade(RoomUpgradeType::Worker));
        roomSO._roomUpgrades.push_back(upgrade(RoomUpgradeType::Worker2));
    }
    static RoomUpgrade upgrade(RoomUpgradeType type) {
        RoomUpgrade u;
        u.upgradeType = type;
        u.upgradesAr = {{10, 1}};
        return u;
    }
};

// The order of the bases matters: they are destroyed in reverse, so the world in ProductionFixture
// goes first and the records it refers to go last.
struct Selling : SellingRecords, ProductionFixture {
    std::string productPath, customerPath, buttonPath;
    // These pointers stay null until buildRoom, except canvas, which the constructor sets. The
    // world owns the objects, so nothing here deletes them.
    GameObject* roomObject = nullptr;
    Room* room = nullptr;
    AI_TaskManager* board = nullptr;
    GameObject* sales = nullptr;
    SellSocketButtonManager* buttons = nullptr;
    GameObject* canvas = nullptr;

    Selling() {
        // The templates below name their components by "$type", so the types are registered before
        // a template can be loaded.
        engine::registerUiTypes();
        registerPresentationTypes();
        registerSellingTypes();
        engine::Screen::setSize(800, 600);
        // The counter is static and may still hold the sales of an earlier test.
        SalesCounter::Reset();

        productPath = writeTemplate(
            "jam", R"({"name": "Jam", "components": [{"$type": "ProductObj", "_productId": "FruitJar"}]})");
        // A value such as "#hands" refers to the child with that id in the same template. Renaming
        // an id means changing its references too.
        customerPath = writeTemplate("customer", R"({"name": "Customer",
            "components": [{"$type": "Customer", "_moveSpeed": 10, "_objCarryingPos": "#hands"}],
            "children": [{"id": "hands", "name": "Hands", "position": [0, 1, 0]}]})");
        buttonPath = writeTemplate("sell_button", R"({"name": "SellButton",
            "components": [{"$type": "SellSocketButton", "costIcon": "#icon", "earnText": "#text",
                            "sellButton": "#button"}],
            "children": [{"id": "button", "name": "Button", "components": [{"$type": "Button"}]},
                         {"id": "icon", "name": "Icon", "components": [{"$type": "Image"}]},
                         {"id": "text", "name": "Text", "components": [{"$type": "Text"}]}]})");
        // The returned path is not kept, because the table written below lists this template by
        // its path. The name given here must therefore match that entry.
        writeTemplate("FloatingTextUI", R"({"name": "FloatingTextUI",
            "components": [{"$type": "FloatingTextUI", "_background": "#bg"}],
            "children": [{"name": "Label", "components": [{"$type": "Text"}]},
                         {"id": "bg", "name": "Background", "components": [{"$type": "Image"}]}]})");
        writeTemplate("FloatingText3D", R"({"name": "FloatingText3D",
            "components": [{"$type": "FloatingText3D"}],
            "children": [{"name": "Label", "components": [{"$type": "Text"}]}]})");
        writeFile("Tandemo/Helper/FloatingText/FloatingTextsSO.json",
                  R"({"$type": "FloatingTextsSO", "_floatingTexts_PRF": [
                        "templates/FloatingTextUI.template.json", "templates/FloatingText3D.template.json"]})");
        // Comes after the new file is written, so that a table loaded by an earlier test is not
        // used for this one.
        FloatingTextsSO::Reset();

        std::vector<std::unique_ptr<PoolObjSO>> pools;
        // Jars and customers get a pool record; the sell button does not.
        for (const std::string& path : {productPath, customerPath}) {
            pools.push_back(std::make_unique<PoolObjSO>());
            pools.back()->template_ = engine::TemplateRef(path);
        }
        RecordFinder<PoolObjSO>::setRecords(std::move(pools));
        // The finder is reset after the records are replaced, so that it does not go on answering
        // from the old ones.
        PoolObjSO_Finder::Reset();

        RecordFinder<ResourceSO>::Records resources;
        resources.push_back(
            std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Cash, {"ui/cash.png"}, 0}));
        RecordFinder<ResourceSO>::setRecords(std::move(resources));
        ResourceSO_Finder::DefaultAmount();

        GameObject& rig = world.createObject("Camera Rig");
        rig.transform().setPosition({0, 0, -10});
        rig.addComponent<engine::Camera>();
        rig.addComponent<RoomsCamManager>();
        canvas = &world.createObject("Canvas");
    }
    // Runs before the base destructors, while the world still exists, and clears static state so
    // the next test does not inherit it.
    ~Selling() override {
        SalesCounter::Reset();
        FloatingTextsSO::Reset();
        RecordFinder<ResourceSO>::reset();
    }

    // The room, its task board and its sale-point parent, not yet enabled.
    void buildRoom() {
        // The object is made inactive before components are added. Otherwise they could come alive
        // with their fields still unset; start activates the finished room.
        roomObject = &world.createObject("Room");
        roomObject->setActive(false);
        room = &roomObject->addComponent<Room>();
        room->setRoomSO(roomSO);
        board = &roomObject->addComponent<AI_TaskManager>();
        sales = &roomObject->createChild("Sales");
        buttons = &sales->addComponent<SellSocketButtonManager>();
        buttons->room = *room;
        buttons->canvasHolder = *canvas;
        buttons->prefButton = engine::TemplateRef(buttonPath);
    }

    // Needs buildRoom first, since it uses sales and board. Call it before start, so that the
    // socket and its tasks are wired when the room is activated.
    SellSocket& salePoint(const std::string& name, Vec3 at) {
        GameObject& o = sales->createChild(name);
        o.transform().setPosition(at);
        o.addComponent<ProductStack>().stackPosParent = o.createChild("Anchor");
        // The put task and the get task share the room's one board, so work offered by either is
        // found in the same place.
        o.addComponent<AI_PutConveyorTask>().managerAr = {board};
        o.addComponent<AI_GetConveyorTask>().managerAr = {board};
        SellSocket& socket = o.addComponent<SellSocket>();
        // The same product id as in the jam template, so the jars from put fit this socket.
        socket._productId = ProductId::FruitJar;
        return socket;
    }

    // Needs buildRoom first and belongs before start. Customers appear at x = 10, queue near x = 0
    // and leave towards x = -10. From spawn to line is about 10.2 units (the root of 10² + 2²), so
    // tests that count frames for the walk depend on these positions.
    CustomerManager& customerManager(int maxCount = 3) {
        GameObject& o = roomObject->createChild("Customers");
        auto& customers = o.addComponent<CustomerManager>();
        customers._customer_PRF = engine::TemplateRef(customerPath);
        customers._maxCustomerCount = maxCount;
        customers._customersParent = o;
        customers._spawnPos = o.createChild("Spawn");
        customers._spawnPos->transform().setPosition({10, 0, 5});
        customers._linePos = o.createChild("Line");
        customers._linePos->transform().setPosition({0, 0, 3});
        customers._leavePos = o.createChild("Leave");
        customers._leavePos->transform().setPosition({-10, 0, 5});
        return customers;
    }

    // Activates the room and runs one frame, so components are up when the test goes on. It
    // dereferences roomObject, so buildRoom must have run.
    void start() {
        roomObject->setActive(true);
        frame();
    }

    // A pooled jar put on the sale point by hand, as a worker does.
    ProductObj& put(SellSocket& socket) {
        // The template comes from the shared cache, so it is the same object that freeJars later
        // uses to look up the pool. A jar made from a separate copy would not be counted there.
        const GameObject& prf = *engine::Templates::instance().get(productPath);
        ProductObj& product =
            *PoolInstantiate(prf, socket.ProductPos(), engine::Quat(1, 0, 0, 0)).getComponent<ProductObj>();
        socket.SetProduct(product);
        return product;
    }

    // Gives 0 both when the pool has no free jar and when no pool exists yet, so a 0 does not tell
    // the two apart.
    size_t freeJars() {
        Pool* pool = PoolsManager::Ins()->GetPool(*engine::Templates::instance().get(productPath));
        return pool ? pool->freeCount() : 0;
    }
    // Reads the saved amount afresh on each call. The entry is dereferenced unchecked, so Cash has
    // to be present in the table.
    double cash() { return ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount; }

    // Texts of the active floating texts below `parent`.
    static std::vector<std::string> shownTexts(GameObject& parent) {
        // The label sits on a child of the floating text, so it is searched for below it. A
        // floating text without a label is skipped and leaves no gap in the list.
        std::vector<std::string> out;
        for (FloatingTextBase* t : parent.getComponentsInChildren<FloatingTextBase>())
            if (auto* label = t->gameObject().getComponentInChildren<engine::Text>())
                out.push_back(label->text());
        return out;
    }
    // The font of the active floating text showing `text`, or "missing".
    static std::string fontOf(GameObject& parent, const std::string& text) {
        // The first label with exactly this text wins, so with two equal texts the font of the
        // later one is not seen.
        for (FloatingTextBase* t : parent.getComponentsInChildren<FloatingTextBase>())
            if (auto* label = t->gameObject().getComponentInChildren<engine::Text>(); label && label->text() == text)
                return label->font;
        return "missing";
    }
    // Compares whole texts: "10" does not match "+10".
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace game::testing
