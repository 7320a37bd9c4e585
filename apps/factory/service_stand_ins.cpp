#include "service_stand_ins.h"

#include "services/consent/consent_stand_in.h"
#include "services/mediation/mediation_stand_in.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <cstdio>

void ServiceFlags::addTo(CLI::App& command) {
    command.add_option("--consent", consent, "How the consent dialog is answered: accept, deny or ask")
        ->check(CLI::IsMember({"accept", "deny", "ask"}));
    command.add_option("--ad-fill", adFill, "Share of ad loads that get an ad (0..1)")->check(CLI::Range(0.0, 1.0));
    command.add_option("--ad-latency", adLatency, "Seconds an ad load takes")->check(CLI::Range(0.0, 600.0));
    command.add_option("--ad-outcome", adOutcome, "Headless: a shown ad is watched, closed early or fails")
        ->check(CLI::IsMember({"watch", "close", "fail"}));
}

void ServiceFlags::applyTo(services::ServiceSettings& settings) const {
    if (!consent.empty()) settings.set("consent", "answer", consent);
    if (adFill) settings.set("mediation", "fill", *adFill);
    if (adLatency) settings.set("mediation", "latency", *adLatency);
    if (!adOutcome.empty()) settings.set("mediation", "outcome", adOutcome);
}

ServiceStandIns::ServiceStandIns(engine::World& world, const services::ServiceSettings& settings, bool interactive)
    : _analytics(std::make_unique<services::AnalyticsStandIn>(settings.dataDir())) {
    services::AnalyticsService::setCurrent(_analytics.get());
    engine::GameObject& consent = world.createObject("ConsentService");
    world.keepAcrossLoads(consent);
    services::ConsentStandIn& consentService = consent.addComponent<services::ConsentStandIn>();
    consentService.configure(settings, interactive);
    _consent = consentService;
    engine::GameObject& mediation = world.createObject("MediationService");
    world.keepAcrossLoads(mediation);
    services::MediationStandIn& mediationService = mediation.addComponent<services::MediationStandIn>();
    mediationService.configure(settings, interactive);
    _mediation = mediationService;
}

ServiceStandIns::~ServiceStandIns() {
    if (services::AnalyticsService::current() == _analytics.get()) services::AnalyticsService::setCurrent(nullptr);
}

void ServiceStandIns::printSummary() const {
    if (services::MediationStandIn* mediation = _mediation.get()) {
        const services::MediationStats& s = mediation->stats();
        std::printf("ads: %d rewarded videos shown, %d rewards granted, %d interstitials shown, %d banners, "
                    "loads %d filled / %d unfilled, revenue %.4f USD\n",
                    s.rewardedShown, s.rewardsGranted, s.interstitialsShown, s.bannersShown, s.loadsFilled,
                    s.loadsUnfilled, s.revenue);
    }
    long adEvents = 0;
    for (const auto& [name, count] : _analytics->adEventCounts()) adEvents += count;
    std::printf("analytics ad events: %ld (", adEvents);
    bool first = true;
    for (const auto& [name, count] : _analytics->adEventCounts()) {
        std::printf("%s%s %ld", first ? "" : ", ", name.c_str(), count);
        first = false;
    }
    std::printf(")\n");
}
