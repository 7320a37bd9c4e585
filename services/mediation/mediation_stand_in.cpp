/*
 * Plays an ad network inside the game. Load, banner and initialisation requests only set state;
 * onUpdate() counts the time down and raises their callbacks, while show() raises its own at once.
 * At most one full-screen ad is active, held in _show, and hide() ends it. An interactive run puts
 * up an AdPanel that the player closes, and a headless one closes the ad by itself. configure()
 * must come first, since it supplies the settings and makes this the current service.
 */
#include "services/mediation/mediation_stand_in.h"

#include "services/mediation/ad_panel.h"
#include "services/ui/overlay.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"

namespace services {
namespace {

// makeAd() picks an entry with a remainder of 3, so the count there must follow this list.
const char* kNetworks[] = {"StandIn Bidding", "StandIn Exchange", "StandIn Video Network"};

// The banner flag is tested first and wins over the rewarded one.
std::string formatName(bool rewarded, bool banner) {
    return banner ? "BANNER" : rewarded ? "REWARDED" : "INTER";
}

}  // namespace

const DeclaredSetting kAdFill{.key = "ads.fill", .kind = SettingKind::Number, .defaultValue = "1", .min = 0, .max = 1,
                          .flag = "--ad-fill", .help = "Share of ad loads that get an ad (0..1)"};
const DeclaredSetting kAdLatency{.key = "ads.latency", .kind = SettingKind::Number, .defaultValue = "1", .min = 0,
                             .max = 600, .flag = "--ad-latency", .help = "Seconds an ad load takes"};
const DeclaredSetting kAdOutcome{.key = "ads.outcome", .kind = SettingKind::Choice, .defaultValue = "watch",
                             .choices = {"watch", "close", "fail"}, .flag = "--ad-outcome",
                             .help = "Headless: a shown ad is watched, closed early or fails"};
const DeclaredSetting kAdSeconds{.key = "ads.adSeconds", .kind = SettingKind::Number, .defaultValue = "5", .min = 0.1,
                             .max = 120, .help = "Seconds an ad lasts"};
const DeclaredSetting kAdSeed{.key = "ads.seed", .kind = SettingKind::Whole, .defaultValue = "1", .min = 0,
                          .max = 2147483647, .help = "Seed of the fill draws"};
const DeclaredSetting kAdInterstitialRevenue{.key = "ads.interstitialRevenue", .kind = SettingKind::Number,
                                         .defaultValue = "0.012", .min = 0, .max = 100,
                                         .help = "Dollars an interstitial impression pays"};
const DeclaredSetting kAdRewardedRevenue{.key = "ads.rewardedRevenue", .kind = SettingKind::Number,
                                     .defaultValue = "0.021", .min = 0, .max = 100,
                                     .help = "Dollars a rewarded impression pays"};
const DeclaredSetting kAdBannerRevenue{.key = "ads.bannerRevenue", .kind = SettingKind::Number,
                                   .defaultValue = "0.0006", .min = 0, .max = 100,
                                   .help = "Dollars a banner impression pays"};

DeclaredSettings mediationSettings() {
    return {kAdFill,    kAdLatency, kAdOutcome,        kAdSeconds, kAdSeed, kAdInterstitialRevenue,
            kAdRewardedRevenue, kAdBannerRevenue};
}

void MediationStandIn::configure(const ServiceSettings& settings, bool interactive) {
    _fill = float(settings.number(kAdFill));
    _latency = float(settings.number(kAdLatency));
    _outcome = settings.text(kAdOutcome);
    _adSeconds = float(settings.number(kAdSeconds));
    _interRevenue = settings.number(kAdInterstitialRevenue);
    _rewardedRevenue = settings.number(kAdRewardedRevenue);
    _bannerRevenue = settings.number(kAdBannerRevenue);
    // A fixed seed repeats the same draws for the same order of calls. Fills and ad details share
    // this generator, so one extra draw shifts all later ones.
    _random.seed(uint32_t(settings.whole(kAdSeed)));
    _interactive = interactive;
    MediationService::setCurrent(this);  // the newest stand-in serves
}

MediationStandIn::~MediationStandIn() {
    if (MediationService::current() == this) MediationService::setCurrent(nullptr);
}

// Only marks the request. The callback comes in the next onUpdate(), so the caller can still
// attach listeners after this call.
void MediationStandIn::InitializeSdk() { _initPending = true; }

// The format is part of the key, so one id used for both formats gives two separate units, such as
// "INTER/abc" and "REWARDED/abc".
std::string MediationStandIn::unitKey(const std::string& adUnitId, Format format) {
    return formatName(format == Format::Rewarded, format == Format::Banner) + "/" + adUnitId;
}

bool MediationStandIn::isReady(const std::string& adUnitId, Format format) const {
    // Uses find, so that asking about an unknown unit does not create it.
    auto it = _units.find(unitKey(adUnitId, format));
    return it != _units.end() && it->second.ready;
}

AdInfo MediationStandIn::makeAd(const std::string& adUnitId, Format format) {
    AdInfo ad;
    ad.adUnitIdentifier = adUnitId;
    ad.adFormat = formatName(format == Format::Rewarded, format == Format::Banner);
    ad.networkName = kNetworks[_random() % 3];
    ad.networkPlacement = "standin-" + std::to_string(_random() % 1000);
    ad.creativeIdentifier = "creative-" + std::to_string(_random() % 100000);
    ad.revenue = format == Format::Banner ? _bannerRevenue
                 : format == Format::Rewarded ? _rewardedRevenue
                                              : _interRevenue;
    ad.revenuePrecision = "estimated";
    ad.dspName = "";
    ad.waterfallInfo.name = "Default Waterfall";
    ad.waterfallInfo.testName = "Control";
    int64_t total = 0;
    for (const char* network : kNetworks) {
        // Each network gets a third of the load time plus 0 to 39 ms. With a latency of 1 second
        // that is 333 to 372 each, and 999 to 1116 in total.
        int64_t latency = int64_t(_latency * 1000 / 3) + int64_t(_random() % 40);
        ad.waterfallInfo.networkResponses.push_back({network, latency});
        total += latency;
    }
    ad.waterfallInfo.latencyMillis = total;
    return ad;
}

void MediationStandIn::load(const std::string& adUnitId, Format format) {
    // Creates the unit on its first load; later loads reuse the same entry.
    Unit& unit = _units[unitKey(adUnitId, format)];
    unit.format = format;
    unit.id = adUnitId;
    if (unit.ready || unit.loading) return;  // one load at a time per unit, as the real service does
    unit.loading = true;
    unit.loadLeft = _latency;
    // The outcome is drawn now and kept until the load ends. A fill of 0 lets no draw pass, and
    // 0.25 fills about one load in four.
    unit.filled = std::uniform_real_distribution<float>(0, 1)(_random) < _fill;
}

void MediationStandIn::finishLoad(const std::string& adUnitId, Unit& unit) {
    // The flags change before the callbacks, so a handler can show the ad straight from the loaded
    // event or start a new load from the failed one.
    unit.loading = false;
    if (unit.filled) {
        unit.ready = true;
        unit.ad = makeAd(adUnitId, unit.format);
        ++_stats.loadsFilled;
        if (unit.format == Format::Rewarded)
            callbacks.onRewardedLoaded.invoke(adUnitId, unit.ad);
        else
            callbacks.onInterstitialLoaded.invoke(adUnitId, unit.ad);
        return;
    }
    ++_stats.loadsUnfilled;
    ErrorInfo error{ErrorCode::NoFill, "No ad to show", "no network had an ad for this request"};
    if (unit.format == Format::Rewarded)
        callbacks.onRewardedLoadFailed.invoke(adUnitId, error);
    else
        callbacks.onInterstitialLoadFailed.invoke(adUnitId, error);
}

void MediationStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                        const std::string&) {
    show(adUnitId, placement, Format::Interstitial);
}

void MediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    show(adUnitId, placement, Format::Rewarded);
}

void MediationStandIn::show(const std::string& adUnitId, const std::string& placement, Format format) {
    auto displayFailed = [&](ErrorInfo error, const AdInfo& ad) {
        if (format == Format::Rewarded)
            callbacks.onRewardedDisplayFailed.invoke(adUnitId, error, ad);
        else
            callbacks.onInterstitialDisplayFailed.invoke(adUnitId, error, ad);
    };
    auto it = _units.find(unitKey(adUnitId, format));
    // An unknown unit and an unloaded one fail alike, with a blank AdInfo because there is no ad
    // to describe.
    if (it == _units.end() || !it->second.ready) {
        displayFailed({ErrorCode::FullscreenAdNotReady, "No ad is loaded", ""}, AdInfo{});
        return;
    }
    // Tested before ready is cleared, so an ad refused here stays loaded and can be shown later.
    if (_show.active) {
        displayFailed({ErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen", ""}, it->second.ad);
        return;
    }
    Unit& unit = it->second;
    unit.ready = false;  // an ad is shown once
    // A copy, because the placement belongs to this showing and a handler may load the unit again,
    // which replaces unit.ad.
    AdInfo ad = unit.ad;
    ad.placement = placement;
    // The ad is already used up at this point, so after a failed display the unit needs a new
    // load.
    if (_outcome == "fail") {
        displayFailed({ErrorCode::AdDisplayFailed, "The ad could not be shown", ""}, ad);
        return;
    }
    _show = Show{};
    _show.active = true;
    _show.format = format;
    _show.unit = adUnitId;
    _show.ad = ad;
    _show.length = _adSeconds;
    // Half the length, so a 5 second ad closes at 2.5 seconds, before the reward is due.
    if (!_interactive && _outcome == "close") _show.closeAt = _adSeconds * 0.5f;
    // Created after _show is filled in, because the panel asks this service for the ad's kind and
    // remaining time.
    if (_interactive) _panel = gameObject().createChild("AdPanel").addComponent<AdPanel>(*this);
    _stats.revenue += ad.revenue;
    if (format == Format::Rewarded) {
        ++_stats.rewardedShown;
        callbacks.onRewardedDisplayed.invoke(adUnitId, ad);
        callbacks.onRewardedRevenuePaid.invoke(adUnitId, ad);
    } else {
        ++_stats.interstitialsShown;
        callbacks.onInterstitialDisplayed.invoke(adUnitId, ad);
        callbacks.onInterstitialRevenuePaid.invoke(adUnitId, ad);
    }
}

void MediationStandIn::grantReward() {
    // onUpdate() calls this on each frame that a finished ad stays open; the flag limits the
    // reward to one per showing, and interstitials earn none.
    if (_show.rewarded || _show.format != Format::Rewarded) return;
    _show.rewarded = true;
    ++_stats.rewardsGranted;
    callbacks.onRewardedReceivedReward.invoke(_show.unit, Reward{"coins", 1}, _show.ad);
}

void MediationStandIn::closeShownAd() {
    // Without this test, a close with no ad on screen would raise a hidden event for an empty
    // unit.
    if (!_show.active) return;
    hide();
}

void MediationStandIn::hide() {
    // The state is copied and cleared before the callbacks, so a handler of the hidden event can
    // show the next ad at once without being refused or having its state wiped.
    Show done = _show;
    _show = Show{};
    if (AdPanel* panel = _panel.get()) world().destroy(panel->gameObject());
    _panel.reset();
    if (done.format == Format::Rewarded)
        callbacks.onRewardedHidden.invoke(done.unit, done.ad);
    else
        callbacks.onInterstitialHidden.invoke(done.unit, done.ad);
}

void MediationStandIn::CreateBanner(const std::string& adUnitId, BannerPosition) {
    // One banner at a time: while one exists, a further call is ignored, even for another ad unit.
    if (_bannerUnit) return;
    _bannerUnit = adUnitId;
    _bannerLoadLeft = _latency;
}

void MediationStandIn::DestroyBanner(const std::string& adUnitId) {
    // Only the unit that owns the banner can remove it.
    if (!_bannerUnit || *_bannerUnit != adUnitId) return;
    _bannerUnit.reset();
    // A negative value means that no banner load is pending.
    _bannerLoadLeft = -1;
    if (engine::GameObject* banner = _bannerObject.get()) world().destroy(*banner);
    _bannerObject.reset();
}

void MediationStandIn::onUpdate() {
    const float dt = world().time().realDeltaTime;
    if (_initPending) {
        // Cleared before the callback, so a request made inside it is kept for the next update.
        _initPending = false;
        callbacks.onSdkInitialized.invoke();
    }
    // The time is subtracted inside the test, and the check for >= 0 stops a finished load from
    // running again. With 1 second and frames of 0.4 the rest goes 0.6, 0.2, -0.2, so the third
    // frame finishes it.
    if (_bannerUnit && _bannerLoadLeft >= 0 && (_bannerLoadLeft -= dt) < 0) {
        // A copy, because a handler may destroy the banner, which resets _bannerUnit while the id
        // is still in use here.
        std::string unit = *_bannerUnit;
        if (std::uniform_real_distribution<float>(0, 1)(_random) < _fill) {
            AdInfo ad = makeAd(unit, Format::Banner);
            ++_stats.bannersShown;
            _stats.revenue += ad.revenue;
            if (_interactive) {
                engine::GameObject& object = gameObject().createChild("BannerAd");
                // The see-through root covers the whole screen, so it must not catch touches meant
                // for the game below.
                overlay::makeScreen(object, {0, 0, 0, 0}).raycastTarget = false;
                auto& bar = overlay::box(object, "Bar", {0, 0}, {1080, 150}, {1, 1, 1, 1});
                auto* rect = bar.getComponent<engine::RectTransform>();
                // Anchor and pivot both sit at the bottom centre, so a zero position rests the bar
                // on the screen's lower edge.
                rect->setAnchors({0.5f, 0}, {0.5f, 0});
                rect->setPivot({0.5f, 0});
                rect->setAnchoredPosition({0, 0});
                overlay::text(bar.gameObject(), "Label", {0, 0}, {1000, 140}, "Ad  ·  " + ad.networkName, 40,
                              {0.3f, 0.3f, 0.35f, 1});
                _bannerObject = object;
            }
            callbacks.onBannerLoaded.invoke(unit, ad);
            callbacks.onBannerRevenuePaid.invoke(unit, ad);
        } else {
            callbacks.onBannerLoadFailed.invoke(unit, ErrorInfo{ErrorCode::NoFill, "No ad to show", ""});
            _bannerLoadLeft = 30;  // the banner asks again later by itself
        }
    }
    // Only loading units count down. Even with zero latency a load ends here and not inside the
    // load call. The plain id is passed on, as the map key also holds the format.
    for (auto& [key, unit] : _units)
        if (unit.loading && (unit.loadLeft -= dt) <= 0) finishLoad(unit.id, unit);
    if (_show.active) {
        _show.elapsed += dt;
        // The early close is tested first, so it wins over the reward if one long frame passes
        // both times.
        if (_show.closeAt >= 0 && _show.elapsed >= _show.closeAt) {
            hide();
        } else if (_show.elapsed >= _show.length) {
            // A headless ad is rewarded and hidden in the same update, in that order; an
            // interactive one stays up until the player closes it.
            grantReward();
            if (!_interactive) hide();
        }
    }
}

}  // namespace services
