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

using namespace game;
using namespace game::testing;
using engine::GameObject;
using engine::Vec3;

namespace {

// The double-income offer as the room price reads it.
struct DoubleIncomeStandIn : engine::Component {
    // Tests flip this by hand; while it is true, a jar priced 10 pays 20.
    bool isRwActive = false;
};

// Records outlive the world, as they outlive scenes in the game.
struct SellingRecords {
    RoomSO roomSO;
    SellingRecords() {
        roomSO.roomId = RoomId::Room1;
        // A jar sells at the first entry, 10, in all the tests here.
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

// Bases are built in the order listed and destroyed in reverse, so SellingRecords has to stay
// first for roomSO to outlive the world in ProductionFixture.
struct Selling : SellingRecords, ProductionFixture {
    std::string productPath, customerPath, buttonPath;
    // The room pointers stay null until buildRoom() runs, while the canvas is made by the
    // constructor.
    GameObject* roomObject = nullptr;
    Room* room = nullptr;
    AI_TaskManager* board = nullptr;
    GameObject* sales = nullptr;
    SellSocketButtonManager* buttons = nullptr;
    GameObject* canvas = nullptr;

    Selling() {
        // The templates below name component types in "$type", so those types have to be
        // registered before a template is instantiated.
        engine::registerUiTypes();
        registerPresentationTypes();
        registerSellingTypes();
        engine::Screen::setSize(800, 600);
        // The totals are static and would carry over from an earlier test, so they are cleared on
        // the way in and again on the way out.
        SalesCounter::Reset();

        productPath = writeTemplate(
            "jam", R"({"name": "Jam", "components": [{"$type": "ProductObj", "_productId": "FruitJar"}]})");
        // A value such as "#hands" refers to the child whose id is "hands", so the id and the
        // reference have to change together.
        customerPath = writeTemplate("customer", R"({"name": "Customer",
            "components": [{"$type": "Customer", "_moveSpeed": 10, "_objCarryingPos": "#hands"}],
            "children": [{"id": "hands", "name": "Hands", "position": [0, 1, 0]}]})");
        buttonPath = writeTemplate("sell_button", R"({"name": "SellButton",
            "components": [{"$type": "SellSocketButton", "costIcon": "#icon", "earnText": "#text",
                            "sellButton": "#button"}],
            "children": [{"id": "button", "name": "Button", "components": [{"$type": "Button"}]},
                         {"id": "icon", "name": "Icon", "components": [{"$type": "Image"}]},
                         {"id": "text", "name": "Text", "components": [{"$type": "Text"}]}]})");
        // The returned path is not kept because the FloatingTextsSO record below spells it out;
        // renaming this template means changing that record too.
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
        // The reset comes after the record file is written, so that a set loaded for an earlier
        // test is not used again.
        FloatingTextsSO::Reset();

        std::vector<std::unique_ptr<PoolObjSO>> pools;
        // setRecords replaces the whole list, so both pooled templates have to be registered
        // together; calling the fixture's poolTemplate() twice would keep only the second.
        for (const std::string& path : {productPath, customerPath}) {
            pools.push_back(std::make_unique<PoolObjSO>());
            pools.back()->template_ = engine::TemplateRef(path);
        }
        RecordFinder<PoolObjSO>::setRecords(std::move(pools));
        PoolObjSO_Finder::Reset();

        RecordFinder<ResourceSO>::Records resources;
        // The icon path is the one the sell button is later expected to show.
        resources.push_back(
            std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Cash, {"ui/cash.png"}, 0}));
        RecordFinder<ResourceSO>::setRecords(std::move(resources));
        ResourceSO_Finder::DefaultAmount();

        GameObject& rig = world.createObject("Camera Rig");
        rig.transform().setPosition({0, 0, -10});
        rig.addComponent<engine::Camera>();
        rig.addComponent<RoomsCamManager>();
        // The sell button and the floating texts appear below this object, which lets tests count
        // its children and read the texts from it.
        canvas = &world.createObject("Canvas");
    }
    // This runs before the fixture's own destructor, so the world still exists while the static
    // records are reset.
    ~Selling() override {
        SalesCounter::Reset();
        FloatingTextsSO::Reset();
        RecordFinder<ResourceSO>::reset();
    }

    // The room, its task board and its sale-point parent, not yet enabled.
    void buildRoom() {
        roomObject = &world.createObject("Room");
        // The room stays inactive while it is put together, since components are added first and
        // get their references afterwards. start() then switches on the finished room in one go.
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

    // Needs buildRoom() first, for the parent and the task board, and belongs before start(). The
    // order of calls sets the sibling order, which decides priority and which point is sold from
    // first.
    SellSocket& salePoint(const std::string& name, Vec3 at) {
        GameObject& o = sales->createChild(name);
        o.transform().setPosition(at);
        o.addComponent<ProductStack>().stackPosParent = o.createChild("Anchor");
        // The put task is added before the get task, and it is the one whose priority the ordering
        // test reads.
        o.addComponent<AI_PutConveyorTask>().managerAr = {board};
        o.addComponent<AI_GetConveyorTask>().managerAr = {board};
        SellSocket& socket = o.addComponent<SellSocket>();
        // This matches the product id in the jar template.
        socket._productId = ProductId::FruitJar;
        return socket;
    }

    // Having this object below the room, even inactive, makes it a customers' room without a sell
    // button, so tests that tap or sell through a manager leave it out. Call it after buildRoom()
    // and before start().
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

    // The one frame lets the room's components settle, so that tests can use the button and the
    // ordered sale points right after this call.
    void start() {
        roomObject->setActive(true);
        frame();
    }

    // A pooled jar put on the sale point by hand, as a worker does.
    ProductObj& put(SellSocket& socket) {
        const GameObject& prf = *engine::Templates::instance().get(productPath);
        ProductObj& product =
            *PoolInstantiate(prf, socket.ProductPos(), engine::Quat(1, 0, 0, 0)).getComponent<ProductObj>();
        // The sale point holds the jar as soon as this returns, but the button and the customers
        // react in a later frame, so callers run one before checking them.
        socket.SetProduct(product);
        return product;
    }

    // Counts the jars waiting for reuse, and gives 0 when the jar template has no pool.
    size_t freeJars() {
        Pool* pool = PoolsManager::Ins().GetPool(*engine::Templates::instance().get(productPath));
        return pool ? pool->freeCount() : 0;
    }
    double cash() { return ResourceSaveTable::Ins().Get(ResourceSaveId::Cash)->amount; }

    // Texts of the active floating texts below `parent`.
    static std::vector<std::string> shownTexts(GameObject& parent) {
        std::vector<std::string> out;
        // A floating text with no label below it is skipped, so the result can be shorter than the
        // number of floating texts.
        for (FloatingTextBase* t : parent.getComponentsInChildren<FloatingTextBase>())
            if (auto* label = t->gameObject().getComponentInChildren<engine::Text>())
                out.push_back(label->text());
        return out;
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(Selling, SalePointsAreOrderedHighestSiblingFirstAndTheirFirstTasksGetPrioritiesNDownToOne) {
    buildRoom();
    SellSocket& first = salePoint("Sibling0", {-2, 0, 0});
    SellSocket& second = salePoint("Sibling1", {0, 0, 0});
    SellSocket& third = salePoint("Sibling2", {2, 0, 0});
    start();

    const auto& order = buttons->sellSockets();
    ASSERT_EQ(order.size(), 3u);
    // The list runs against the order of creation. With three points, the one at index 0 gets
    // priority 3, the next 2 and the last 1.
    EXPECT_EQ(order[0].get(), &third);
    EXPECT_EQ(order[1].get(), &second);
    EXPECT_EQ(order[2].get(), &first);
    EXPECT_EQ(third.getComponent<AI_PutConveyorTask>()->priority, 3);
    EXPECT_EQ(second.getComponent<AI_PutConveyorTask>()->priority, 2);
    EXPECT_EQ(first.getComponent<AI_PutConveyorTask>()->priority, 1);

    // The lowest sibling is filled first, so the button choosing the third point shows that rank
    // counts and not the order of arrival.
    put(first);
    put(third);
    frame();
    EXPECT_EQ(buttons->curSocket(), &third) << "the button serves the highest sibling first";
    // The tap empties the third point. The second never held a jar, so the next frame moves the
    // button past it to the first.
    buttons->curButton->SellButton()->onClick.invoke();
    frame();
    EXPECT_EQ(buttons->curSocket(), &first);
}

TEST_F(Selling, ATapSalePaysThePriceReturnsTheProductToItsPoolAndSavesOnceAtTheEndOfTheFrame) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    EXPECT_FALSE(buttons->curButton->gameObject().activeSelf()) << "nothing to sell yet";

    int shows = 0;
    // The connection is declared after the counter its handler refers to, so it is cut before the
    // counter goes away.
    engine::ScopedConnection c = buttons->onShowSellUI.connect([&] { ++shows; });
    put(socket);
    frame();
    ASSERT_TRUE(buttons->curButton->gameObject().activeSelf());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(buttons->curButton->earnText->text(), "10");
    EXPECT_EQ(buttons->curButton->costIcon->sprite, "ui/cash.png");

    SaveTableManager& saves = SaveTableManager::Ins();
    // Building the room may already have caused writes and filled the pool, so later checks
    // compare with these values instead of fixed numbers.
    const int flushes = saves.flushCount();
    const size_t freeBefore = freeJars();
    // Invoking the click runs the whole sale before it returns: the cash, the empty sale point,
    // the pooled jar and the floating text are all checked without another frame. Only the write
    // to disk waits.
    buttons->curButton->SellButton()->onClick.invoke();
    EXPECT_EQ(cash(), 10);
    EXPECT_TRUE(saves.saveData) << "the Resource table was alerted";
    EXPECT_EQ(saves.flushCount(), flushes) << "nothing is written before the frame ends";
    EXPECT_FALSE(socket.HasProduct());
    EXPECT_EQ(freeJars(), freeBefore + 1) << "the jar is back in its pool";
    EXPECT_TRUE(contains(shownTexts(*canvas), "+10"));

    frame();
    EXPECT_EQ(saves.flushCount(), flushes + 1);
    EXPECT_FALSE(saves.saveData);
    // A further frame without changes shows that the flag was cleared and the same change is not
    // written twice.
    frame();
    EXPECT_EQ(saves.flushCount(), flushes + 1) << "one write per change";
    EXPECT_FALSE(buttons->curButton->gameObject().activeSelf());
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).products, 1);

    // The button is hidden by now, but invoking its event directly still reaches the sale code,
    // which has to check for a product by itself.
    buttons->curButton->SellButton()->onClick.invoke();
    EXPECT_EQ(cash(), 10) << "a tap with nothing on the sale point sells nothing";
}

TEST_F(Selling, WithDoubleIncomeActiveATapOnAProductPricedTenPaysAndShowsTwenty) {
    auto& offer = world.createObject("DoubleIncomeRewarded").addComponent<DoubleIncomeStandIn>();
    DoubleIncomeQuery::setOffer(offer);
    // The offer is switched on before the room starts, so the label shows the doubled price, 10 *
    // 2 = 20, from its first appearance.
    offer.isRwActive = true;
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    put(socket);
    frame();
    EXPECT_EQ(buttons->curButton->earnText->text(), "20");

    buttons->curButton->SellButton()->onClick.invoke();
    EXPECT_EQ(cash(), 20);
    EXPECT_TRUE(contains(shownTexts(*canvas), "+20"));
    // The offer was handed to a static query, so it is switched off before the test ends.
    offer.isRwActive = false;
}

TEST_F(Selling, AManagerWithProfitMultiplierOneAndAHalfSellsAProductPricedTenForFifteen) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    put(socket);
    frame();

    // The manager sells without a tap and without waiting for a frame: 10 * 1.5 = 15. The same 15
    // has to reach the cash, the floating text and the sales totals.
    buttons->ManagerSell(1.5f, "fonts/manager.ttf");
    EXPECT_EQ(cash(), 15);
    EXPECT_FALSE(socket.HasProduct());
    const std::vector<std::string> texts = shownTexts(*canvas);
    EXPECT_TRUE(contains(texts, "+15"));
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).cash, 15);
}

TEST_F(Selling, AProductAWorkerIsComingForIsNotSoldUnderItsFeet) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    put(socket);
    // A busy get task means a worker is on its way to this product. It is set before the first
    // frame, so the button has no chance to appear in between.
    socket.getComponent<AI_GetConveyorTask>()->isBusy = true;
    frame();
    EXPECT_FALSE(buttons->curButton->gameObject().activeSelf());
    // The manager's sale has to respect the same reservation as the button; otherwise the cash
    // would be 10 here.
    buttons->ManagerSell(1, "");
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(socket.HasProduct());
}

TEST_F(Selling, ACustomerRoomNeverShowsASellButton) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    // Only the manager's own object is switched off. The room around it still starts as usual.
    customerManager().gameObject().setActive(false);
    start();
    put(socket);
    advance(0.5f);
    EXPECT_TRUE(buttons->isCustomersRoom()) << "an inactive customer manager counts too";
    EXPECT_FALSE(buttons->curButton);
    // An empty canvas rules out a hidden button as well as a floating text from a sale.
    EXPECT_EQ(canvas->childCount(), 0u);
    EXPECT_TRUE(socket.HasProduct());
}

TEST_F(Selling, WithThreeInTheRoomAFourthCustomerComesOnlyThreeSecondsAfterOneLeft) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    CustomerManager& customers = customerManager();
    start();
    // The checks at 2.9 s and 3.1 s bracket the 3 s delay with a margin of ten frames on either
    // side.
    advance(2.9f);
    EXPECT_EQ(customers.customers().size(), 0u) << "the first one waits out the spawn delay";
    advance(0.2f);
    EXPECT_EQ(customers.customers().size(), 1u);
    // About 9.1 s have now passed, which leaves room for arrivals near 3, 6 and 9 s. The next 6 s
    // would bring two more if there were no limit.
    advance(6.f);
    ASSERT_EQ(customers.customers().size(), 3u);
    advance(6.f);
    EXPECT_EQ(customers.customers().size(), 3u) << "no more than three";

    // Kept only to compare with the new head of the line.
    Customer* head = customers.customers().front().get();
    put(socket);
    // Each step waits until the count changes.
    int frames = 0;
    while (customers.customers().size() == 3 && frames++ < 100) frame();
    // The loop gives up after 100 frames, or 1 s, and this check then fails instead of the test
    // hanging.
    ASSERT_EQ(customers.customers().size(), 2u);
    EXPECT_NE(customers.customers().front().get(), head) << "the buyer left the line at once";
    // The delay counts from the moment the buyer left the line. Had the time spent at the limit
    // counted, a new customer would have come at once, but at 2.9 s there are still two.
    advance(2.9f);
    EXPECT_EQ(customers.customers().size(), 2u);
    advance(0.2f);
    EXPECT_EQ(customers.customers().size(), 3u);
}

TEST_F(Selling, TheHeadCustomerTakesAHandPlacedProductPaysAndTheNextBuysOnlyOnceAtTheHead) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    CustomerManager& customers = customerManager(2);
    start();
    // Seven seconds cover the arrivals near 3 and 6 s, and the following three give the second
    // customer time to walk to its place.
    advance(7.f);
    ASSERT_EQ(customers.customers().size(), 2u);
    advance(3.f);
    // These refer to the customers themselves and not to places in the list, so they still hold
    // after the list shrinks. The first is still used after it has left, as a pooled object is
    // switched off and kept.
    Customer& first = *customers.customers()[0];
    Customer& second = *customers.customers()[1];
    EXPECT_TRUE(near(first.transform().position(), customers.GetLinePosAtIndex(0)));
    EXPECT_TRUE(near(second.transform().position(), customers.GetLinePosAtIndex(1)));
    // Neighbouring places are 1.5 apart along x, which is also the distance the second customer
    // walks when the head leaves.
    EXPECT_TRUE(near(customers.GetLinePosAtIndex(1) - customers.GetLinePosAtIndex(0), {1.5f, 0, 0}));

    ProductObj& jar = put(socket);
    // One frame is enough for the jar to change hands, but the payment waits until it arrives,
    // which the next 0.3 s cover.
    frame();
    EXPECT_EQ(first.curProduct(), &jar) << "the head customer takes it";
    EXPECT_FALSE(socket.HasProduct());
    EXPECT_EQ(cash(), 0) << "paid when the jar lands in the hands";
    advance(0.3f);
    EXPECT_EQ(cash(), 10);
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).products, 1);
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).cash, 10);
    ASSERT_EQ(customers.customers().size(), 1u);
    EXPECT_EQ(customers.customers()[0].get(), &second);

    // The jar is put down while the second customer is still moving up, so a purchase in the next
    // frame would show that the walk is not waited for.
    put(socket);
    frame();
    EXPECT_FALSE(second.isWaiting) << "walking up to the head";
    // True here means that it has not taken a product yet.
    EXPECT_TRUE(second.canTakeProduct()) << "nothing is bought on the way";
    EXPECT_TRUE(socket.HasProduct());
    advance(0.3f);
    EXPECT_FALSE(second.canTakeProduct()) << "bought once standing at the head";
    EXPECT_FALSE(socket.HasProduct());
    advance(0.3f);
    // Two jars at 10 each, the second paid after its own flight to the hands.
    EXPECT_EQ(cash(), 20);

    advance(1.5f);
    // Inactive here means returned for reuse, and the carried jar has to go back to its own pool
    // as well.
    EXPECT_FALSE(first.gameObject().activeInHierarchy()) << "the first one walked out, back to its pool";
    EXPECT_GE(freeJars(), 1u) << "with the jar it carried";
}

}  // namespace
