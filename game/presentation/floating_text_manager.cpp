/*
 * Shows floating texts and recycles them by kind. spawn gets a text from take, places it and
 * starts a sequence that moves and fades it; when the sequence completes, giveBack resets the text
 * and puts it on the idle list that take tries before cloning. The idle lists and each kind's
 * template scale sit in _availablPool, keyed by the kind's name.
 */
#include "game/presentation/floating_text_manager.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "game/presentation/floating_texts_so.h"

namespace game {
namespace {

template <class Pred>
FloatingTextBase* firstText(const engine::GameObject& object, Pred&& matches) {
    std::vector<FloatingTextBase*> texts;
    object.getComponents(texts);
    for (FloatingTextBase* text : texts)
        if (matches(*text)) return text;
    return nullptr;
}

}  // namespace

FloatingTextManager* FloatingTextManager::Ins() {
    return engine::sceneOrNewInstance<FloatingTextManager>();
}

size_t FloatingTextManager::idleCount(std::string_view kind) const {
    // find leaves the map as it is, unlike take, whose lookup adds an entry for a new kind.
    auto it = _availablPool.find(kind);
    return it == _availablPool.end() ? 0 : it->second.instances.size();
}

FloatingTextBase* FloatingTextManager::spawn(Kind kind, std::string text, engine::Vec3 pos,
                                             float animUpAmount, float duration,
                                             std::optional<engine::Color> color, std::optional<float> scale,
                                             engine::GameObject* parent) {
    FloatingTextBase* instance = take(kind);
    if (!instance) return nullptr;
    engine::GameObject& object = instance->gameObject();
    object.setParent(parent ? parent : &gameObject());
    // This is a world position, so it is set once the final parent is in place.
    object.transform().setPosition(pos);
    if (scale) object.transform().setLocalScale(engine::Vec3(*scale));
    instance->SetText(std::move(text));
    if (color) instance->SetColor(*color);

    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        engine::log::error("No tween runner: the floating text stays where it is", object.name());
        return instance;
    }
    engine::Sequence sequence = tweens->sequence();
    sequence.append(
        tweens->move(object.transform(), engine::Vec3(0, animUpAmount, 0), duration).setRelative());
    // The fade fills the last 30% of the move: for a duration of 2 s it starts at 1.4 s, lasts 0.6
    // s and ends with the move. An empty handle leaves the move alone in the sequence.
    if (engine::TweenHandle fade = instance->Fade(0, 0.3f * duration)) sequence.insert(0.7f * duration, fade);
    sequence.setTarget(object).onComplete([manager = engine::Handle<FloatingTextManager>(this),
                                           text = engine::Handle<FloatingTextBase>(instance),
                                           name = kind.name] {
        // The manager or the text may be gone when the sequence ends, so both are held by handles
        // and checked first.
        FloatingTextManager* m = manager.get();
        FloatingTextBase* t = text.get();
        if (m && t && !m->isDestroying()) m->giveBack(name, *t);
    });
    return instance;
}

FloatingTextBase* FloatingTextManager::take(Kind kind) {
    Idle& idle = _availablPool[std::string(kind.name)];
    while (!idle.instances.empty()) {
        // The text idle longest is taken first. Its entry is removed before the check, so a
        // destroyed text drops off the list and the search goes on.
        engine::Handle<FloatingTextBase> handle = idle.instances.front();
        idle.instances.erase(idle.instances.begin());
        FloatingTextBase* text = handle.get();
        if (!text || text->isDestroying()) continue;
        text->gameObject().setActive(true);
        return text;
    }

    const engine::GameObject* prf = nullptr;
    // A template fits when one of its FloatingTextBase components passes the kind's test; the
    // first fitting one in the record's order is cloned.
    if (const FloatingTextsSO* record = FloatingTextsSO::Ins())
        for (const engine::TemplateRef& ref : record->_floatingTexts_PRF)
            if (const engine::GameObject* candidate = ref.get();
                candidate && firstText(*candidate, kind.matches)) {
                prf = candidate;
                break;
            }
    if (!prf) {
        engine::log::error(engine::formatText("floating text of type ({0}) not found", kind.name));
        return nullptr;
    }
    engine::GameObject& clone = world().instantiate(*prf);
    // Kept for giveBack, because spawn may give the text another scale.
    idle.templateScale = prf->transform().localScale();
    return firstText(clone, kind.matches);
}

void FloatingTextManager::giveBack(std::string_view kind, FloatingTextBase& text) {
    engine::GameObject& object = text.gameObject();
    object.setParent(&gameObject());
    // The fade ended at opacity 0, so without this the next use would start invisible.
    text.ResetText();
    object.setActive(false);
    Idle& idle = _availablPool[std::string(kind)];
    // Undoes a scale passed to spawn, so a later spawn without one shows the text at its
    // template's size.
    object.transform().setLocalScale(idle.templateScale);
    idle.instances.emplace_back(&text);
}

}  // namespace game
