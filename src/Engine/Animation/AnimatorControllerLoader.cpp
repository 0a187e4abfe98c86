/*
 * Turns a parsed JSON document into a checked controller in one pass. Parameters are read first,
 * then states with their clips, then the default state and the transitions, because those last two
 * turn names into indexes by searching the lists already filled. Problems go through a Reader,
 * which records them and lets reading carry on with default values. A half-valid controller can
 * therefore exist while Load runs, but the Reader's failure flag turns it into null at the end.
 */
#include "Engine/Animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "Engine/Core/Hash.h"

namespace Engine {

namespace {

using json = nlohmann::json;

// Maps the property names used in the JSON to the enum. The table is built on the first call and
// shared by later ones.
const std::map<std::string, AnimatedProperty>& PropertyNames() {
    static const std::map<std::string, AnimatedProperty> names{
        {"scale", AnimatedProperty::Scale},         {"scaleX", AnimatedProperty::ScaleX},
        {"scaleY", AnimatedProperty::ScaleY},       {"positionX", AnimatedProperty::PositionX},
        {"positionY", AnimatedProperty::PositionY}, {"rotationZ", AnimatedProperty::RotationZ},
        {"colorR", AnimatedProperty::ColorR},       {"colorG", AnimatedProperty::ColorG},
        {"colorB", AnimatedProperty::ColorB},       {"colorA", AnimatedProperty::ColorA}};
    return names;
}

// Walks one document, collecting every problem instead of stopping at the first.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : _file(std::move(file)), _errors(errors) {}

    // An empty pointer means the document itself and is printed as "/". Calling this is what makes
    // Load return null in the end, so it suits only problems that must reject the controller.
    void Error(const std::string& pointer, const std::string& message) {
        _errors.push_back(_file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
        // Kept apart from the error list, which may already hold messages from other files:
        // LoadFolder passes one list to every load.
        _failed = true;
    }
    bool Failed() const { return _failed; }

    // Returns a pointer into the document, valid only as long as the document is. An explicit null
    // in the JSON counts as present, so the typed readers below report it as the wrong type
    // instead of treating it as left out.
    const json* Member(const json& obj, const std::string& ptr, const char* key, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Error(ptr + "/" + key, "is missing");
            return nullptr;
        }
        return &*it;
    }
    // Leaves out untouched unless a string was read, so callers can preset a default. The result
    // is false both for an absent key and for a wrong type, but an absent optional key records no
    // error.
    bool String(const json& obj, const std::string& ptr, const char* key, std::string& out, bool required) {
        const json* v = Member(obj, ptr, key, required);
        if (!v) return false;
        if (!v->is_string()) {
            Error(ptr + "/" + key, "expected a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
    // The key is optional here; a caller that needs it has to test for it separately, as ReadClip
    // does for an event's time.
    void Number(const json& obj, const std::string& ptr, const char* key, float& out) {
        const json* v = Member(obj, ptr, key, false);
        if (!v) return;
        if (!v->is_number()) {
            Error(ptr + "/" + key, "expected a number");
            return;
        }
        out = v->get<float>();
    }
    void Bool(const json& obj, const std::string& ptr, const char* key, bool& out) {
        const json* v = Member(obj, ptr, key, false);
        if (!v) return;
        if (!v->is_boolean()) {
            Error(ptr + "/" + key, "expected true or false");
            return;
        }
        out = v->get<bool>();
    }
    const json* Array(const json& obj, const std::string& ptr, const char* key, bool required) {
        const json* v = Member(obj, ptr, key, required);
        if (v && !v->is_array()) {
            Error(ptr + "/" + key, "expected a list");
            return nullptr;
        }
        return v;
    }

private:
    std::string _file;
    std::vector<std::string>& _errors;
    bool _failed = false;
};

// Fills the clip in place and skips entries of the wrong shape, so one call can report several
// mistakes.
void ReadClip(Reader& r, const json& j, const std::string& ptr, AnimationClip& clip) {
    if (!j.is_object()) {
        r.Error(ptr, "expected an object");
        return;
    }
    r.String(j, ptr, "spriteTarget", clip.spriteTarget, false);
    if (const json* frames = r.Array(j, ptr, "frames", false))
        for (size_t i = 0; i < frames->size(); ++i) {
            const json& f = (*frames)[i];
            if (f.is_string())
                clip.frames.push_back(f.get<std::string>());
            else
                r.Error(ptr + "/frames/" + std::to_string(i), "expected a string");
        }
    // Latest key time over all curves, used as the clip's length when the JSON gives none.
    float longestKey = 0.f;
    if (const json* curves = r.Array(j, ptr, "curves", false))
        for (size_t i = 0; i < curves->size(); ++i) {
            const json& c = (*curves)[i];
            std::string cp = ptr + "/curves/" + std::to_string(i);
            if (!c.is_object()) {
                r.Error(cp, "expected an object");
                continue;
            }
            AnimationCurve curve;
            r.String(c, cp, "target", curve.target, false);
            std::string prop;
            if (r.String(c, cp, "property", prop, true)) {
                auto it = PropertyNames().find(prop);
                if (it == PropertyNames().end())
                    r.Error(cp + "/property", "unknown property \"" + prop + "\"");
                else
                    curve.property = it->second;
            }
            if (const json* keys = r.Array(c, cp, "keys", true)) {
                for (size_t k = 0; k < keys->size(); ++k) {
                    const json& key = (*keys)[k];
                    // The order of these tests matters: the size has to be known to be 2 before
                    // key[0] and key[1] are read.
                    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                        r.Error(cp + "/keys/" + std::to_string(k), "expected [time, value]");
                        continue;
                    }
                    CurveKey ck{key[0].get<float>(), key[1].get<float>()};
                    if (ck.time < 0.f) r.Error(cp + "/keys/" + std::to_string(k), "time must not be negative");
                    // Equal times are allowed, which permits a sudden jump in value. A key that is
                    // out of order is still stored, so the next one is compared with it: times 0,
                    // 0.5, 0.3, 0.4 give one message, for 0.3.
                    if (!curve.keys.empty() && ck.time < curve.keys.back().time)
                        r.Error(cp + "/keys/" + std::to_string(k), "keys must be in time order");
                    longestKey = std::max(longestKey, ck.time);
                    curve.keys.push_back(ck);
                }
                // Tests the list as written, so a list holding only malformed keys gets their
                // messages and not this one as well.
                if (keys->empty()) r.Error(cp + "/keys", "needs at least one key");
            }
            clip.curves.push_back(std::move(curve));
        }
    // Curves ending at 0.4 and 0.6 give a length of 0.6. A clip with frames alone, or with its
    // keys all at time 0, gets 1 second, which keeps the length above 0.
    clip.length = longestKey > 0.f ? longestKey : 1.f;
    if (j.contains("length")) {
        // A length of the wrong type leaves the derived value in place, so it gets the type
        // message without the range message too.
        r.Number(j, ptr, "length", clip.length);
        if (!(clip.length > 0.f)) r.Error(ptr + "/length", "must be above 0");
    }
    if (const json* events = r.Array(j, ptr, "events", false))
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            std::string ep = ptr + "/events/" + std::to_string(i);
            if (!e.is_object()) {
                r.Error(ep, "expected an object");
                continue;
            }
            AnimationEventSpec spec;
            r.String(e, ep, "name", spec.name, true);
            // Number accepts an absent key, so the required time is checked here. The default of 0
            // then passes the range test and adds no second message.
            if (!e.contains("time")) r.Error(ep + "/time", "is missing");
            r.Number(e, ep, "time", spec.normalizedTime);
            if (spec.normalizedTime < 0.f || spec.normalizedTime > 1.f)
                r.Error(ep + "/time", "must be between 0 and 1");
            clip.events.push_back(std::move(spec));
        }
}

}  // namespace

AnimatorControllerPtr AnimatorControllerLoader::Load(const json& j, const std::string& file, const std::string& name,
                                                     std::vector<std::string>& errors) {
    Reader r(file, errors);
    if (!j.is_object()) {
        r.Error("", "expected an object");
        return nullptr;
    }
    // Stays mutable while it is being filled; the returned pointer is to const.
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;

    if (const json* params = r.Array(j, "", "parameters", false))
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            std::string pp = "/parameters/" + std::to_string(i);
            if (!p.is_object()) {
                r.Error(pp, "expected an object");
                continue;
            }
            AnimatorParameter param;
            // Without a name there is no id to compute, so the entry is dropped.
            if (!r.String(p, pp, "name", param.name, true)) continue;
            std::string type = "bool";
            r.String(p, pp, "type", type, false);
            if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else if (type != "bool")
                r.Error(pp + "/type", "expected \"bool\" or \"trigger\"");
            r.Bool(p, pp, "default", param.defaultValue);
            param.id = StringToHash(param.name);
            // Runs before the parameter is added, or it would find itself. The comparison is by
            // hash, so two different names with the same hash are rejected as duplicates too,
            // which keeps every id in a returned controller unique.
            if (controller->FindParameter(param.id) >= 0)
                r.Error(pp + "/name", "duplicate parameter \"" + param.name + "\"");
            controller->parameters.push_back(std::move(param));
        }

    if (const json* states = r.Array(j, "", "states", true)) {
        if (states->empty()) r.Error("/states", "needs at least one state");
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string sp = "/states/" + std::to_string(i);
            if (!s.is_object()) {
                r.Error(sp, "expected an object");
                continue;
            }
            AnimatorState state;
            r.String(s, sp, "name", state.name, true);
            r.String(s, sp, "tag", state.tag, false);
            r.Bool(s, sp, "loop", state.loop);
            r.Number(s, sp, "speed", state.speed);
            if (state.speed < 0.f) r.Error(sp + "/speed", "must not be negative");
            // Only presence is checked here; ReadClip reports a clip that is not an object.
            if (const json* clip = r.Member(s, sp, "clip", true)) ReadClip(r, *clip, sp + "/clip", state.clip);
            state.nameHash = StringToHash(state.name);
            state.tagHash = StringToHash(state.tag);
            // States without a name are left out of this test, so two of them are not reported as
            // duplicates of each other.
            if (!state.name.empty() && controller->FindState(state.name) >= 0)
                r.Error(sp + "/name", "duplicate state \"" + state.name + "\"");
            // An entry skipped above shifts later states away from their position in the JSON
            // list. That does no harm, because the skip also recorded an error and the controller
            // is not returned.
            controller->states.push_back(std::move(state));
        }
    }

    std::string defaultName;
    // When the key is absent, defaultState stays 0, the first state listed.
    if (r.String(j, "", "defaultState", defaultName, false)) {
        controller->defaultState = controller->FindState(defaultName);
        if (controller->defaultState < 0) r.Error("/defaultState", "no state named \"" + defaultName + "\"");
    }

    // Collected separately so that any-state transitions can be put first while each group keeps
    // its file order.
    std::vector<AnimatorTransition> fromAny, fromStates;
    if (const json* transitions = r.Array(j, "", "transitions", false))
        for (size_t i = 0; i < transitions->size(); ++i) {
            const json& t = (*transitions)[i];
            std::string tp = "/transitions/" + std::to_string(i);
            if (!t.is_object()) {
                r.Error(tp, "expected an object");
                continue;
            }
            AnimatorTransition tr;
            std::string from, to;
            // "AnyState" is a reserved word here: it leaves from at -1 and is not looked up, even
            // if a state has that name.
            if (r.String(t, tp, "from", from, true) && from != "AnyState") {
                tr.from = controller->FindState(from);
                // A failed lookup is negative as well, just like "from any state", so the recorded
                // error is what keeps a misspelt name from acting as an any-state transition.
                if (tr.from < 0) r.Error(tp + "/from", "no state named \"" + from + "\"");
            }
            if (r.String(t, tp, "to", to, true)) {
                tr.to = controller->FindState(to);
                if (tr.to < 0) r.Error(tp + "/to", "no state named \"" + to + "\"");
            }
            // The key's presence alone turns the exit time on; there is no separate switch for it
            // in the JSON.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                r.Number(t, tp, "exitTime", tr.exitTime);
                if (tr.exitTime < 0.f) r.Error(tp + "/exitTime", "must not be negative");
            }
            r.Bool(t, tp, "canTransitionToSelf", tr.canTransitionToSelf);
            if (const json* conds = r.Array(t, tp, "conditions", false))
                for (size_t c = 0; c < conds->size(); ++c) {
                    const json& cj = (*conds)[c];
                    std::string cp = tp + "/conditions/" + std::to_string(c);
                    if (!cj.is_string()) {
                        r.Error(cp, "expected a string");
                        continue;
                    }
                    // "Run" means Run is true (or the trigger is set); "!Run" means Run is false.
                    std::string text = cj.get<std::string>();
                    AnimatorCondition cond;
                    // Only one leading "!" is removed, so "!!Run" looks for a parameter named
                    // "!Run".
                    if (!text.empty() && text[0] == '!') {
                        cond.expected = false;
                        text.erase(0, 1);
                    }
                    cond.parameterIndex = controller->FindParameter(StringToHash(text));
                    // Skipping here keeps a negative index away from the parameter lookup below.
                    // The condition is dropped, so if it was the only one and there is no exit
                    // time, the transition is reported as well.
                    if (cond.parameterIndex < 0) {
                        r.Error(cp, "no parameter named \"" + text + "\"");
                        continue;
                    }
                    // A trigger condition can only ask for the trigger to be set, so with a
                    // trigger named Jump, "Jump" is accepted and "!Jump" is an error.
                    if (!cond.expected && controller->parameters[static_cast<size_t>(cond.parameterIndex)].type ==
                                              AnimatorParameterType::Trigger)
                        r.Error(cp, "a trigger cannot be tested for false");
                    tr.conditions.push_back(cond);
                }
            // Without either it would fire on every frame.
            if (tr.conditions.empty() && !tr.hasExitTime) r.Error(tp, "needs conditions or an exit time");
            (tr.from < 0 ? fromAny : fromStates).push_back(std::move(tr));
        }
    // Transitions written as A to B, AnyState to C, B to A are stored as AnyState to C, A to B, B
    // to A.
    controller->transitions = std::move(fromAny);
    controller->transitions.insert(controller->transitions.end(), fromStates.begin(), fromStates.end());

    // Checked last, so that a single load lists the problems of all sections.
    if (r.Failed()) return nullptr;
    return controller;
}

}  // namespace Engine
