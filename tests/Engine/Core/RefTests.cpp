// Handles to scene objects: every kind a game field keeps (a component, a scene object, a
// transform, an interface, a part kept by its owner) reads as gone once its target is
// destroyed, and content fills a handle field the way it fills a plain one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {

// The unnamed namespace keeps this type and Greeter apart from those of the same name in the
// lifecycle tests.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
class Greeter : public Component, public IGreeter {
public:
    int Greet() const override { return 7; }
};
// Shares only the Component base with Greeter, which makes it the wrong type for a Greeter field.
class Other : public Component {};

// A plain part (a module, a factory) that its component keeps.
struct Part {
    int value = 3;
};
// Owns the part, so the part goes when the component does. A handle to the part therefore has to
// follow the life of this component.
class Keeper : public Component {
public:
    std::unique_ptr<Part> part = std::make_unique<Part>();
};

// An interface implemented by something that is not a scene object.
class PlainGreeter : public IGreeter {
public:
    int Greet() const override { return 1; }
};

class RefTest : public ::testing::Test {
protected:
    // Destroys the object the way a frame does: deferred, then the end of the frame.
    void DestroyNow(GameObject* go) {
        scenes.Destroy(go);
        scenes.EndOfFrame();
    }
    World world;
    SceneManager& scenes = world.Scenes();
};

// Each case builds its own kind of handle and hands back a closure that holds a copy of it. The
// loop can then ask the same question of them all without knowing the handle's type, and can still
// ask it after the object is gone.
TEST_F(RefTest, EveryKindOfHandleReadsAsGoneWithItsObject) {
    struct Case {
        const char* kind;
        // Makes the handle to something on `go` and answers whether it reads as set.
        std::function<std::function<bool()>(GameObject* go)> make;
    };
    const Case cases[] = {
        {"component",
         [](GameObject* go) {
             Ref<Greeter> r(go->AddComponent<Greeter>());
             return std::function<bool()>([r] { return static_cast<bool>(r); });
         }},
        {"scene object",
         [](GameObject* go) {
             Ref<GameObject> r(go);
             return std::function<bool()>([r] { return static_cast<bool>(r); });
         }},
        {"transform",
         [](GameObject* go) {
             Ref<Transform> r(go->Transform());
             return std::function<bool()>([r] { return static_cast<bool>(r); });
         }},
        {"interface",
         [](GameObject* go) {
             // The handle is given only the interface pointer, so it has to find the component
             // behind it by itself.
             Ref<IGreeter> r(static_cast<IGreeter*>(go->AddComponent<Greeter>()));
             // The handle is tested first, so once the target is gone the && stops before the call
             // through it.
             return std::function<bool()>([r] { return r && r->Greet() == 7; });
         }},
        {"part with its owner",
         [](GameObject* go) {
             auto* keeper = go->AddComponent<Keeper>();
             // A Part has no scene object behind it that could be found from its pointer, so the
             // keeper is passed as the owner whose life the handle follows.
             Ref<Part> r(keeper->part.get(), *keeper);
             return std::function<bool()>([r] { return r && r->value == 3; });
         }},
        {"base of a derived handle",
         [](GameObject* go) {
             Ref<Greeter> derived(go->AddComponent<Greeter>());
             // Converts handle to handle, not from a raw pointer: the new one must go on tracking
             // the same object after the derived one has left scope.
             Ref<Component> r = derived;
             return std::function<bool()>([r] { return static_cast<bool>(r); });
         }},
    };
    for (const Case& c : cases) {
        GameObject* go = scenes.CreateGameObject(c.kind);
        const std::function<bool()> set = c.make(go);
        EXPECT_TRUE(set()) << c.kind;
        // The two halves of a destruction are called apart here, where DestroyNow would join them,
        // so that the handle can be checked in between.
        scenes.Destroy(go);
        EXPECT_TRUE(set()) << c.kind << ": the object stays until the frame ends";
        scenes.EndOfFrame();
        EXPECT_FALSE(set()) << c.kind;
    }
}

TEST_F(RefTest, AHandleToAChildsTransformGoesWithTheParent) {
    GameObject* parent = scenes.CreateGameObject("Parent");
    // Only the parent is destroyed below; the child is never named in the call, yet its transform
    // handle must read as null.
    Ref<Transform> child(scenes.CreateGameObject("Child", parent->Transform())->Transform());
    DestroyNow(parent);
    EXPECT_EQ(child.Get(), nullptr);
}

TEST_F(RefTest, AnInterfaceWithNoSceneObjectBehindItIsRefusedNotTrustedBlindly) {
    PlainGreeter plain;
    // Braces are needed: as a statement, Ref<IGreeter>(&plain) would be read as the declaration of
    // a reference named plain. The throw comes when the handle is made, not at its first use.
    EXPECT_THROW(Ref<IGreeter>{&plain}, std::logic_error);
    // A null pointer is no error, unlike an object that is not in a scene: it gives an empty
    // handle.
    Ref<IGreeter> empty(static_cast<IGreeter*>(nullptr));
    EXPECT_FALSE(empty);
}

// Handles compare with raw pointers and with each other by target. Once B is destroyed, toB equals
// nullptr although nobody reset it.
TEST_F(RefTest, HandlesCompareByWhatTheyReachNow) {
    auto* a = scenes.CreateGameObject("A")->AddComponent<Greeter>();
    GameObject* bObject = scenes.CreateGameObject("B");
    auto* b = bObject->AddComponent<Greeter>();
    Ref<Greeter> toA(a), toB(b);
    Ref<IGreeter> toAsInterface(static_cast<IGreeter*>(a));
    EXPECT_TRUE(toA == a);
    EXPECT_FALSE(toA == toB);
    EXPECT_TRUE(toAsInterface == static_cast<IGreeter*>(a));
    DestroyNow(bObject);
    EXPECT_TRUE(toB == nullptr);
}

// Records the closures content would call for one reference field.
class OneReference : public FieldVisitor {
public:
    // These four stay empty until a field of the matching kind is visited: a component reference
    // fills the first two, an object reference the other two.
    std::function<bool(Component*)> accept;
    std::function<Component*()> get;
    std::function<void(GameObject*)> setObject;
    std::function<GameObject*()> getObject;

    // Other kinds of field are passed over, so a test that expected a reference finds its closure
    // empty.
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, double&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Vector2&) override {}
    void Visit(const char*, Vector3&) override {}
    void Visit(const char*, Color&) override {}
    void VisitEnum(const char*, const std::vector<std::pair<std::string, long long>>&,
                   const std::function<long long()>&, const std::function<void(long long)>&) override {}
    void VisitRecord(const char*, const std::function<void(FieldVisitor&)>&) override {}
    void VisitList(const char*, const std::function<size_t()>&, const std::function<void(size_t)>&,
                   const std::function<void(size_t, FieldVisitor&)>&) override {}
    void VisitObjectRef(const char*, const std::function<void(GameObject*)>& set,
                        const std::function<GameObject*()>& g) override {
        // Copied, because the parameters are references that may not outlive the visit. The
        // closures reach back to the visited field, so that field has to live as long as they are
        // called.
        setObject = set;
        getObject = g;
    }
    void VisitComponentRef(const char*, const std::string&, const std::function<bool(Component*)>& a,
                           const std::function<Component*()>& g) override {
        accept = a;
        get = g;
    }
    void VisitAssetRef(const char*, const std::string&, const std::function<bool(const DataAsset*)>&,
                       const std::function<const DataAsset*()>&) override {}
    void VisitPrefabRef(const char*, const std::function<void(const Prefab*)>&,
                        const std::function<const Prefab*()>&) override {}
};

// Field offers a Ref<Greeter> as a component reference. The closure it hands over does the type
// check and answers false when it refuses.
TEST_F(RefTest, ContentFillsAComponentHandleAndRefusesTheWrongType) {
    Ref<Greeter> field;
    OneReference visitor;
    Field(visitor, "greeter", field);
    // An ASSERT, since calling an empty std::function below would throw.
    ASSERT_TRUE(visitor.accept);

    GameObject* go = scenes.CreateGameObject("Target");
    auto* greeter = go->AddComponent<Greeter>();
    EXPECT_FALSE(visitor.accept(go->AddComponent<Other>())) << "a component of another type is refused";
    // The refused component was not stored either: the field is as empty as before.
    EXPECT_FALSE(field);
    EXPECT_TRUE(visitor.accept(greeter));
    EXPECT_EQ(field.Get(), greeter);
    EXPECT_EQ(visitor.get(), greeter);
    DestroyNow(go);
    EXPECT_EQ(visitor.get(), nullptr) << "the dump of a gone reference is empty, not dangling";
}

// A transform handle is offered as an object reference instead: content gives the scene object,
// the field keeps its transform, and reading back gives the object again.
TEST_F(RefTest, ContentFillsATransformHandleFromTheNamedObject) {
    Ref<Transform> field;
    OneReference visitor;
    Field(visitor, "point", field);
    ASSERT_TRUE(visitor.setObject);
    GameObject* go = scenes.CreateGameObject("Point");
    visitor.setObject(go);
    EXPECT_EQ(field.Get(), go->Transform());
    EXPECT_EQ(visitor.getObject(), go);
    // Setting null clears a field that was already filled.
    visitor.setObject(nullptr);
    EXPECT_FALSE(field);
}

}  // namespace
