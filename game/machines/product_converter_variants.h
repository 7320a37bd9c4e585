#pragma once
// The machines that change the basic cycle of ProductConverterBase:
//
//   ProductConverterMixer            the worker pulls a jelly line out at the end; the output is made in its
//   hands ProductConverterDipper           one input becomes 4 candies dipped one after another
//   ProductConverterChocolateMixer   lends its spoon to the worker's mixing job
//   ProductConverterChocolateDipper  a dummy bar travels through and takes the machine's coating
//   ProductConverterChocolatePackager  shows the box of the input's coating; the output keeps it
//   ProductConverterCow              eats straw while milk is made; the worker milks

#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/production/fruit_skin_mixer.h"
#include "game/production/product_converter_base.h"
#include "game/production/product_obj_diped_chocolate.h"
#include "game/spawners/jelly_line.h"

#include <string_view>
#include <vector>

namespace game {

class ProductConverterMixer : public ProductConverterBase {
public:
    static constexpr float kPullDelay = 0.25f;  // after the line swings out

    engine::Handle<engine::GameObject> pullPos;  // where the worker stands to pull the line

    // Base set-up, then the jelly line among the children and the bowl's colours on this object.
    void onCreate() override;
    // Key "0" turns the mix creamy.
    void ANM_TriggerCustomEvent(std::string_view eventKey) override;
    // Swings the line out and has the worker pull it; the output comes when the pull completes.
    // Without a worker or a line the output comes at once.
    void ANM_OnAnimationFinish() override;
    // The current worker, so the output is made where it stands.
    engine::Transform& GetProductOutPos() override;

    JellyLineController* LineController() const { return _lineController.get(); }

private:
    void pullLine();

    engine::Handle<JellyLineController> _lineController;
    engine::Handle<FruitSkinMixer> _skinMixer;
};

class ProductConverterDipper : public ProductConverterBase {
public:
    static constexpr int CandyCount = 4;
    static constexpr float kTimerExtra = 0.5f;  // the timer covers the candies' trips too
    static constexpr std::string_view CandyDipFinished = "CandyDipFinished";

    engine::Handle<engine::GameObject> robotDummyCandy;  // the candy in the machine's arm

    // The dip clip plays CandyCount times within one production duration.
    void RefreshConvertDur() override;
    // Candies wait under `productInPos`, dipped ones appear under `productOutPos`.
    void StartConvert(engine::Component* worker, ProductObj& productObj,
                      OnProductReady onProductReady) override;
    void ANM_TriggerCustomEvent(std::string_view eventKey) override;
    // After the fourth dip the output is made; before it the next candy goes to the arm.
    void ANM_OnAnimationFinish() override;
    // The dipped candy leaves the arm for its place on the tray.
    void ANM_AfterCandyDipped();

    int CurCandyCount() const { return _curCandyCount; }

private:
    void onInputArrived(engine::Handle<ProductObj> product);
    // Brings candy `index` of the tray to the arm, then starts a dip (and, for the first, the timer).
    void bringCandy(int index, bool firstDip);

    int _curCandyCount = 0;
};

class ProductConverterChocolateMixer : public ProductConverterBase {
public:
    engine::Handle<engine::GameObject> _spoon;  // held by the worker while it mixes

    engine::GameObject* spoon() const { return _spoon.get(); }
};

class ProductConverterChocolateDipper : public ProductConverterBase {
public:
    static constexpr float kBarMoveDuration = 0.2f;
    static constexpr std::string_view StartDipperSFX = "StartDipperSFX";
    static constexpr std::string_view DipFinished = "DipFinished";

    engine::Handle<engine::GameObject> _ropotHandPos;                   // the arm's hold point
    engine::Handle<ProductObjDipedChocolate> _dummyChocolate;           // shows the process only
    int _dipperEffectIndex = 0;                                         // this machine's coating
    std::vector<engine::Handle<engine::GameObject>> _dipperEffectObjs;  // coating visuals by index

    // Base set-up, then only this machine's coating visual shows.
    void onCreate() override;
    void OnProductIn() override;
    void ANM_TriggerCustomEvent(std::string_view eventKey) override;
    // The dummy bar hides; the output carries this machine's coating.
    void ANM_OnAnimationFinish() override;

private:
    // Moves the dummy bar under `parent`, easing into its local origin.
    void moveDummyTo(engine::GameObject* parent);
};

class ProductConverterChocolatePackager : public ProductConverterBase {
public:
    std::vector<ChocolateSkin> _chocolateSkis;  // box looks by coating index
    int _skinIndex = ProductObjDipedChocolate::kNoCoating;

    // Shows the box of the input's coating, then the base cycle.
    void StartConvert(engine::Component* worker, ProductObj& productObj,
                      OnProductReady onProductReady) override;
    // The output carries the input's coating.
    void ANM_OnAnimationFinish() override;
};

class ProductConverterCow : public ProductConverterBase {
public:
    static constexpr float kStrawAddDuration = 0.3f;
    static constexpr std::string_view StrawAdded = "StrawAdded";
    static constexpr std::string_view StartMilk = "StartMilk";
    static constexpr std::string_view Milking = "Milking";

    engine::Handle<engine::GameObject> straw;  // the straw pile at the cow

    void ANM_TriggerCustomEvent(std::string_view eventKey) override;
    void ANM_OnAnimationFinish() override;

private:
    void setMilking(bool milking) const;
};

}  // namespace game
