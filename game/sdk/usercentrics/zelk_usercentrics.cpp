/*
 * Answers the facade's privacy questions from consent records gathered during the SDK start.
 * onCreate fills the slots with callbacks tied to this component; InitGdpr then asks the consent
 * service, whose callbacks store the records and raise _initializedGdpr, the flag that a polling
 * loop waits for. Outside editor play, a lookup with a non-empty key made before that point finds
 * no records and answers false. Editor play bypasses the service and gives fixed answers.
 */
#include "game/sdk/usercentrics/zelk_usercentrics.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_run_mode.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace zelk {
namespace {

// The flag is tested before the first pause, so an answer already present costs no delay; a later
// one is noticed up to about a tenth of a second late.
constexpr float kConsentPollSeconds = 0.1f;

std::string flagText(bool flag) { return engine::toText(flag); }

}  // namespace

void ZelkUsercentrics::onCreate() {
    Zelk* zelk = Zelk::Instance();
    // The facade must exist before this component is created: without it no slot is filled, and
    // nothing here tries again.
    if (!zelk) return;
    // The slots belong to the facade and may outlive this component, so they capture a handle
    // instead of this and check it on every call.
    engine::Handle<ZelkUsercentrics> self(*this);
    zelk->FuncPrivacyGdprPopup = [self](engine::Transform& zelkTransform) -> engine::Routine {
        if (ZelkUsercentrics* adapter = self.get()) return adapter->InitGdpr(zelkTransform);
        // The caller awaits the result, so a gone adapter still has to supply a routine, one that
        // ends at once. This lambda must stay free of captures: its temporary closure is destroyed
        // with the statement, possibly before the routine body runs.
        return [](void) -> engine::Routine { co_return; }();
    };
    zelk->FuncPrivacyGetConsentByDpsTemplateIdOrName = [self](const std::string& idOrName) {
        ZelkUsercentrics* adapter = self.get();
        return adapter && adapter->GetConsentByTemplateIdOrName(idOrName);
    };
    zelk->FuncPrivacyGetUserId = [self] {
        ZelkUsercentrics* adapter = self.get();
        return adapter ? adapter->GetUserId() : std::string();
    };
    zelk->FuncPrivacyGetCcpaFlag = [self] {
        ZelkUsercentrics* adapter = self.get();
        return adapter && adapter->GetCcpaFlag();
    };
    zelk->FuncPrivacyGetCoppaFlag = [self] {
        ZelkUsercentrics* adapter = self.get();
        return adapter && adapter->GetCoppaFlag();
    };
    zelk->FuncPrivacyGetAttFlag = [self] {
        ZelkUsercentrics* adapter = self.get();
        return adapter && adapter->GetAttFlag();
    };
}

// The flag goes up after the records are in place, since it releases the wait in InitGdpr. An
// empty list is valid and means that consent is settled with nothing granted.
void ZelkUsercentrics::storeConsents(const std::vector<services::ConsentRecord>& consents) {
    _consents = consents;
    _initializedGdpr = true;
}

engine::Routine ZelkUsercentrics::InitGdpr(engine::Transform& zelkTransform) {
    // Leaves before the flag is touched, so initializedGdpr() stays false in editor play.
    if (ZelkRunMode::editorPlay()) co_return;
    engine::log::info("ZelSdk.InitGdpr start");
    services::ConsentService* service = services::ConsentService::current();
    if (!service) {
        engine::log::error("ZelSdk.InitGdpr no consent service: the services start without consent");
        // No callback will come, so the flag is raised here to let the wait below fall through
        // with an empty list.
        _initializedGdpr = true;
    } else {
        engine::Handle<ZelkUsercentrics> self(*this);
        service->Initialize(
            [self, service](bool shouldCollectConsent, const std::vector<services::ConsentRecord>& consents) {
                ZelkUsercentrics* adapter = self.get();
                if (!adapter) return;
                engine::log::info("ZelSdk.InitGdpr Usercentrics.Instance.Initialize start");
                // When the dialog is needed, the records passed in are ignored and only the user's
                // answers are stored. The flag stays down meanwhile, so the SDK start is held for
                // as long as the dialog is open.
                if (shouldCollectConsent) {
                    service->ShowFirstLayer([self](const std::vector<services::ConsentRecord>& answered) {
                        ZelkUsercentrics* live = self.get();
                        if (!live) return;
                        live->storeConsents(answered);
                        engine::log::info("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from UI");
                    });
                } else {
                    adapter->storeConsents(consents);
                    engine::log::info("ZelSdk.InitGdpr Usercentrics.Instance.Initialize end from cache");
                }
            },
            [self](const std::string& error) {
                ZelkUsercentrics* adapter = self.get();
                if (!adapter) return;
                engine::log::error("ZelSdk.InitGdpr Usercentrics.Instance.Initialize error: " + error +
                                   " ; the services start without consent");
                // Storing an empty list also raises the flag; without this call a failed start
                // would leave the loop below waiting forever.
                adapter->storeConsents({});
            });
    }
    while (!_initializedGdpr) co_await engine::seconds(kConsentPollSeconds);
    if (service)
        if (engine::GameObject* serviceObject = service->ServiceObject())
            serviceObject->setParent(&zelkTransform.gameObject());
    engine::log::info("ZelSdk.InitGdpr end");
    for (const services::ConsentRecord& record : _consents)
        engine::log::info("dataProcessor: " + record.dataProcessor + " , templateId: " + record.templateId +
                          " , status: " + flagText(record.status) + " , version: " + record.version +
                          " , isEssential: " + flagText(record.isEssential));
}

bool ZelkUsercentrics::GetConsentByTemplateIdOrName(const std::string& templateIdOrName) {
    if (ZelkRunMode::editorPlay()) return true;
    bool result = false;
    if (templateIdOrName.empty()) {
        // An empty key means there is nothing to ask about, and it counts as consented even when
        // there are no records.
        result = true;
    } else {
        for (const services::ConsentRecord& record : _consents)
            if (record.templateId == templateIdOrName || record.dataProcessor == templateIdOrName) {
                // The first match decides. With a record of template id "a1", name "Stats" and
                // status true, both "a1" and "Stats" give true, while "stats" matches nothing and
                // gives false.
                result = record.status;
                break;
            }
    }
    engine::log::info("ZelSdk.GetConsentByTemplateIdOrName templateIdOrName: " + templateIdOrName +
                      " , result: " + flagText(result));
    return result;
}

std::string ZelkUsercentrics::GetUserId() {
    if (ZelkRunMode::editorPlay()) return "-1";
    services::ConsentService* service = services::ConsentService::current();
    // Without a service the id is empty, which differs from the "-1" of editor play.
    std::string id = service ? service->GetControllerId() : std::string();
    engine::log::info("ZelSdk.GetUserId result: " + id);
    return id;
}

bool ZelkUsercentrics::GetCcpaFlag() {
    if (ZelkRunMode::editorPlay()) return false;
    services::ConsentService* service = services::ConsentService::current();
    // True means the user opted out, the reverse sense of the consent lookup. A missing service
    // reads as not opted out.
    bool flag = service && service->GetUSPData().optedOut;
    engine::log::info("ZelSdk.GetCcpaFlag result: " + flagText(flag));
    return flag;
}

bool ZelkUsercentrics::GetCoppaFlag() {
    if (ZelkRunMode::editorPlay()) return false;
    engine::log::info("ZelSdk.GetCoppaFlag result: " + flagText(false));
    return false;
}

bool ZelkUsercentrics::GetAttFlag() {
    if (ZelkRunMode::editorPlay()) return true;
    engine::log::info("ZelSdk.GetAttFlag result: " + flagText(_attStatus));
    return _attStatus;
}

void registerUsercentricsTypes() { engine::registerComponent<ZelkUsercentrics>("ZelkUsercentrics"); }

}  // namespace zelk
