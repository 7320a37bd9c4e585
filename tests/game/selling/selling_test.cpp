// Sale points, the sell button and customers in a room built in code, run by the frame loop:
// products and customers are pooled templates, the room sells at a table price of 10.

#include "tests/game/selling/selling_fixture.h"

using namespace game;
using namespace game::testing;
using engine::GameObject;
using engine::Vec3;

namespace {

// The three points are created as siblings 0, 1 and 2, so the list comes out in reverse order of
// creation. With n = 3 the priorities run 3, 2, 1 along that list, which makes the last sibling
// both the first to be served by the button and the most urgent put task.
TEST_F(Selling, SalePointsAreOrderedHighestSiblingFirstAndTheirFirstTasksGetPrioritiesNDownToOne) {
    buildRoom();
    SellSocket& first = salePoint("Sibling0", {-2, 0, 0});
    SellSocket& second = salePoint("Sibling1", {0, 0, 0});
    SellSocket& third = salePoint("Sibling2", {2, 0, 0});
    start();

    const auto& order = buttons->sellSockets();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].get(), &third);
    EXPECT_EQ(order[1].get(), &second);
    EXPECT_EQ(order[2].get(), &first);
    EXPECT_EQ(third.getComponent<AI_PutConveyorTask>()->priority, 3);
    EXPECT_EQ(second.getComponent<AI_PutConveyorTask>()->priority, 2);
    EXPECT_EQ(first.getComponent<AI_PutConveyorTask>()->priority, 1);

    // The first sibling gets its product before the third, so serving by order of arrival would
    // give the opposite result to the one checked below.
    put(first);
    put(third);
    frame();
    EXPECT_EQ(buttons->curSocket(), &third) << "the button serves the highest sibling first";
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
    // The counter is declared before the connection that captures it by reference, so on leaving
    // the test the connection is destroyed first.
    engine::ScopedConnection c = buttons->onShowSellUI.connect([&] { ++shows; });
    put(socket);
    frame();
    ASSERT_TRUE(buttons->curButton->gameObject().activeSelf());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(buttons->curButton->earnText->text(), "10");
    EXPECT_EQ(buttons->curButton->costIcon->sprite, "ui/cash.png");

    SaveTableManager& saves = *SaveTableManager::Ins();
    // Both counts are taken just before the tap and compared as differences, so writes made while
    // the room started and the number of jars already in the pool don't matter.
    const int flushes = saves.flushCount();
    const size_t freeBefore = freeJars();
    // The click sells within the call: cash, sale point, pool and the "+10" text are all checked
    // before another frame runs. Writing the save and hiding the button wait for the frame.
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
    // A second frame with the flag already cleared shows that a write follows a change and doesn't
    // repeat every frame.
    frame();
    EXPECT_EQ(saves.flushCount(), flushes + 1) << "one write per change";
    EXPECT_FALSE(buttons->curButton->gameObject().activeSelf());
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).products, 1);

    // Invoking the event directly gets past the hidden button, so the sale itself has to notice
    // that the sale point is empty.
    buttons->curButton->SellButton()->onClick.invoke();
    EXPECT_EQ(cash(), 10) << "a tap with nothing on the sale point sells nothing";
}

TEST_F(Selling, WithDoubleIncomeActiveATapOnAProductPricedTenPaysAndShowsTwenty) {
    // The offer is registered and active before the room starts, so the first price the button
    // shows is already doubled: 10 * 2 = 20.
    auto& offer = world.createObject("DoubleIncomeRewarded").addComponent<DoubleIncomeStandIn>();
    DoubleIncomeQuery::setOffer(offer);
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
    offer.isRwActive = false;
}

TEST_F(Selling, AManagerWithProfitMultiplierOneAndAHalfSellsAProductPricedTenForFifteen) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    put(socket);
    frame();

    // The manager's sale doesn't go through the button's click. It pays 10 * 1.5 = 15, and the
    // sales total counts the 15 paid, not the table price of 10.
    buttons->ManagerSell(1.5f, "fonts/manager.ttf");
    EXPECT_EQ(cash(), 15);
    EXPECT_FALSE(socket.HasProduct());
    const std::vector<std::string> texts = shownTexts(*canvas);
    EXPECT_TRUE(contains(texts, "+15"));
    EXPECT_EQ(SalesCounter::Totals().at(RoomId::Room1).cash, 15);
    EXPECT_EQ(fontOf(*canvas, "+15"), "fonts/manager.ttf");

    // A tap sale reuses the pooled text in the default font.
    advance(1.5f);
    put(socket);
    frame();
    buttons->curButton->SellButton()->onClick.invoke();
    // 15 from the manager plus 10 from the tap: the multiplier belongs to the one manager call and
    // doesn't carry over to later sales.
    EXPECT_EQ(cash(), 25);
    EXPECT_EQ(fontOf(*canvas, "+10"), "");
}

TEST_F(Selling, AProductAWorkerIsComingForIsNotSoldUnderItsFeet) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    start();
    put(socket);
    // A busy get task means a worker is on its way to this product. It is set before the frame, so
    // the button never gets to see the product as free, and both ways of selling must then refuse
    // it.
    socket.getComponent<AI_GetConveyorTask>()->isBusy = true;
    frame();
    EXPECT_FALSE(buttons->curButton->gameObject().activeSelf());
    buttons->ManagerSell(1, "");
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(socket.HasProduct());
}

TEST_F(Selling, ACustomerRoomNeverShowsASellButton) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    // Being inactive, the manager sends nobody to take the product during the half second, yet its
    // presence alone makes this a customer room.
    customerManager().gameObject().setActive(false);
    start();
    put(socket);
    advance(0.5f);
    EXPECT_TRUE(buttons->isCustomersRoom()) << "an inactive customer manager counts too";
    // The button is not merely hidden here, as it is in a room with nothing to sell: it is never
    // made, so the handle is empty and the canvas has no children.
    EXPECT_FALSE(buttons->curButton);
    EXPECT_EQ(canvas->childCount(), 0u);
    EXPECT_TRUE(socket.HasProduct());
}

TEST_F(Selling, WithThreeInTheRoomAFourthCustomerComesOnlyThreeSecondsAfterOneLeft) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    CustomerManager& customers = customerManager();
    start();
    // The checks sit at 2.9 s and 3.1 s, on either side of the 3 s delay, which leaves room for
    // the length of a frame.
    advance(2.9f);
    EXPECT_EQ(customers.customers().size(), 0u) << "the first one waits out the spawn delay";
    advance(0.2f);
    EXPECT_EQ(customers.customers().size(), 1u);
    // This brings the time to 9.1 s, past the arrivals at 3, 6 and 9 s. The 6 s after that would
    // bring two more if the limit of three did not hold them back.
    advance(6.f);
    ASSERT_EQ(customers.customers().size(), 3u);
    advance(6.f);
    EXPECT_EQ(customers.customers().size(), 3u) << "no more than three";

    Customer* head = customers.customers().front().get();
    put(socket);
    // Each step waits until the count changes.
    int frames = 0;
    while (customers.customers().size() == 3 && frames++ < 100) frame();
    // The wait above gives up after 100 frames, so this also catches a purchase that never
    // happened.
    ASSERT_EQ(customers.customers().size(), 2u);
    EXPECT_NE(customers.customers().front().get(), head) << "the buyer left the line at once";
    // The delay counts from the moment the buyer left. A spawn clock that had kept running while
    // the line was full could bring the replacement sooner than 2.9 s.
    advance(2.9f);
    EXPECT_EQ(customers.customers().size(), 2u);
    advance(0.2f);
    EXPECT_EQ(customers.customers().size(), 3u);
}

// Customers come every spawn delay (3 s) whatever the frame length: a frame that ends past a
// spawn time does not push the next one back, and a frame longer than the delay brings every
// customer that fell due in it.
struct CustomerBeat {
    float frameSeconds;
    // A whole number of frames, since the test turns it into a frame count: 28.4 / 0.4 gives 71
    // frames.
    float playSeconds;
    // The number of whole 3 s delays that fit in the play time: 28.5 s holds 9 and 7 s holds 2.
    size_t customers;
    // GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in
    // messages; without it the struct would be printed as raw bytes.
    friend void PrintTo(const CustomerBeat& c, std::ostream* os) {
        *os << c.frameSeconds << " s frames for " << c.playSeconds << " s";
    }
};

struct CustomersInFrames : Selling, ::testing::WithParamInterface<CustomerBeat> {};

TEST_P(CustomersInFrames, ComeAsOftenInLongFramesAsInShortOnes) {
    const CustomerBeat c = GetParam();
    buildRoom();
    // A limit of 20 lies far above the nine customers expected, so it never decides the count.
    CustomerManager& customers = customerManager(20);
    start();  // the first frame starts the spawning
    setFrameSeconds(c.frameSeconds);
    // Rounding matters because a float quotient can land just under the whole number, and cutting
    // it off would lose a frame.
    for (int i = 0, n = int(std::lround(c.playSeconds / c.frameSeconds)); i < n; ++i) frame();
    EXPECT_EQ(customers.customers().size(), c.customers);
}

// With 0.4 s frames the arrival due at 3 s is seen at 3.2 s. Restarting the delay there would
// space customers 3.2 s apart and give 8 in 28.4 s instead of 9. The single 7 s frame covers the
// arrivals due at 3 s and 6 s, so both must come in it.
INSTANTIATE_TEST_SUITE_P(FrameSeconds, CustomersInFrames,
                         ::testing::Values(CustomerBeat{0.01f, 28.5f, 9}, CustomerBeat{0.4f, 28.4f, 9},
                                           CustomerBeat{2.5f, 27.5f, 9}, CustomerBeat{7.f, 7.f, 2}));

TEST_F(Selling, TheHeadCustomerTakesAHandPlacedProductPaysAndTheNextBuysOnlyOnceAtTheHead) {
    buildRoom();
    SellSocket& socket = salePoint("Point", {0, 0, 0});
    CustomerManager& customers = customerManager(2);
    start();
    advance(7.f);
    ASSERT_EQ(customers.customers().size(), 2u);
    // The customers came at 3 s and 6 s, and this gives the second one time to walk to its place.
    // The limit of two keeps a third away.
    advance(3.f);
    // These refer to the customers themselves, not to places in the line: the first is still
    // examined after it has left the list.
    Customer& first = *customers.customers()[0];
    Customer& second = *customers.customers()[1];
    EXPECT_TRUE(near(first.transform().position(), customers.GetLinePosAtIndex(0)));
    EXPECT_TRUE(near(second.transform().position(), customers.GetLinePosAtIndex(1)));
    EXPECT_TRUE(near(customers.GetLinePosAtIndex(1) - customers.GetLinePosAtIndex(0), {1.5f, 0, 0}));

    ProductObj& jar = put(socket);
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

    // The second customer already leads the list but is still walking, so a product that is ready
    // must wait until it stands at the head.
    put(socket);
    frame();
    EXPECT_FALSE(second.isWaiting) << "walking up to the head";
    EXPECT_TRUE(second.canTakeProduct()) << "nothing is bought on the way";
    EXPECT_TRUE(socket.HasProduct());
    advance(0.3f);
    EXPECT_FALSE(second.canTakeProduct()) << "bought once standing at the head";
    EXPECT_FALSE(socket.HasProduct());
    // The jar needs this time to reach the hands, and payment comes with it: 10 + 10 = 20.
    advance(0.3f);
    EXPECT_EQ(cash(), 20);

    advance(1.5f);
    EXPECT_FALSE(first.gameObject().activeInHierarchy()) << "the first one walked out, back to its pool";
    EXPECT_GE(freeJars(), 1u) << "with the jar it carried";
}

}  // namespace
