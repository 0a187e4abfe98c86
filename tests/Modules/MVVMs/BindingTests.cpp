/*
 * Follows a value change from model to view model to view and counts what is announced and drawn
 * on the way. The model raises an event for each field that really changed, the view model passes
 * the name on, and the view redraws from the view model it currently holds. Binding adds one first
 * draw and one notice per listed property, and the draw counts depend on that. The last part
 * checks the helper that ties controls to getters and setters, using small fakes in place of real
 * controls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"
#include "Modules/DesignPatterns/MVVMs/UIDataBinder.h"

using namespace Modules::DesignPatterns::MVVMs;

namespace {

// A small triple in the shape every display follows.
class GaugeModel : public BaseModel {
public:
    int Count() const { return _count; }
    float Progress() const { return _progress; }
    const std::string& Label() const { return _label; }
    // The order of these calls is the order in which listeners hear the names. A field whose value
    // stays the same is passed over silently.
    void SetValues(int count, float progress, std::string label) {
        SetField(_count, count, "Count");
        SetField(_progress, progress, "Progress");
        SetField(_label, std::move(label), "Label");
    }
    // Returns whether the value counted as changed, which the NaN test needs to see directly.
    bool SetProgress(float v) { return SetField(_progress, v, "Progress"); }

private:
    int _count = 0;
    float _progress = 0.f;
    std::string _label;
};

class GaugeViewModel : public BaseViewModel {
public:
    explicit GaugeViewModel(GaugeModel& model) : _model(model) {
        // Passes on only the property name, so the view model raises its own event for it. The
        // handler keeps this object's address, so the view model must stay where it was built.
        _model.PropertyChanged.Subscribe(
            [this](BaseModel*, const PropertyChangedEventArgs& e) { OnPropertyChanged(e.PropertyName); });
    }
    // Binding a view announces these names in this order. A property missing here would not be
    // announced at that moment.
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"Count", "Progress", "Label"};
        return names;
    }
    int Count() const { return _model.Count(); }
    void UpdateValues(int count, float progress, std::string label) { _model.SetValues(count, progress, label); }
    void Say(const std::string& m) const { Log(m); }

private:
    GaugeModel& _model;
};

class GaugeView : public BaseView<GaugeViewModel> {
public:
    int draws = 0;
    // A value no test sets, so a view that has not drawn cannot be mistaken for one showing zero.
    int shownCount = -1;
    std::vector<std::string> heard;

protected:
    // Runs during binding and accounts for the first draw, before any property is announced.
    void BindUIElements() override { UpdateUI(); }
    void OnViewModelPropertyChanged(BaseModel*, const PropertyChangedEventArgs& e) override {
        heard.emplace_back(e.PropertyName);
        UpdateUI();
    }

private:
    void UpdateUI() {
        ++draws;
        // Reads from the view model held now, whichever one sent the notice.
        shownCount = viewModel->Count();
    }
};

struct SetValuesCase {
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* label;
    int count;
    float progress;
    std::string text;
    std::vector<std::string> expected;
};

class SetValuesTest : public ::testing::TestWithParam<SetValuesCase> {};

TEST_P(SetValuesTest, AnnouncesEachRealChangeOnceInDeclarationOrder) {
    GaugeModel model;
    // The starting values every case is measured against. They are set before the handler is
    // attached, so they do not appear in what is heard.
    model.SetValues(1, 0.5f, "a");
    std::vector<std::string> heard;
    BaseModel* sender = nullptr;
    model.PropertyChanged.Subscribe([&](BaseModel* s, const PropertyChangedEventArgs& e) {
        heard.emplace_back(e.PropertyName);
        sender = s;
    });
    const auto& c = GetParam();
    model.SetValues(c.count, c.progress, c.text);
    EXPECT_EQ(heard, c.expected);
    // In the case without changes nobody calls the handler, and the sender is still null.
    if (!heard.empty()) {
        EXPECT_EQ(sender, &model);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetValuesTest,
                         ::testing::Values(SetValuesCase{"Nothing", 1, 0.5f, "a", {}},
                                           SetValuesCase{"All", 2, 0.75f, "b", {"Count", "Progress", "Label"}},
                                           SetValuesCase{"OnlyProgress", 1, 0.25f, "a", {"Progress"}},
                                           SetValuesCase{"CountAndLabel", 9, 0.5f, "z", {"Count", "Label"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SetFieldTest, NotANumberIsNotAnnouncedTwiceButLeavingItIs) {
    GaugeModel model;
    std::vector<std::string> heard;
    model.PropertyChanged.Subscribe(
        [&](BaseModel*, const PropertyChangedEventArgs& e) { heard.emplace_back(e.PropertyName); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal even to itself, so a plain comparison would report a change each time it is
    // set. Here going from 0 to NaN counts, NaN to NaN does not, and NaN to 1 counts again, which
    // gives two notices.
    EXPECT_TRUE(model.SetProgress(nan));
    EXPECT_FALSE(model.SetProgress(nan));
    EXPECT_TRUE(std::isnan(model.Progress()));
    EXPECT_TRUE(model.SetProgress(1.f));
    EXPECT_EQ(heard.size(), 2u);
}

TEST(SetFieldTest, WithNoHandlerTheValueIsStillStored) {
    GaugeModel model;
    model.SetValues(4, 0.f, "x");
    EXPECT_EQ(model.Count(), 4);
    EXPECT_EQ(model.Label(), "x");
}

class BindingTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    // The scene owns the view, so tests end it through the scene manager and not with delete.
    GaugeView* NewView() { return scenes.CreateGameObject("View")->AddComponent<GaugeView>(); }
};

TEST_F(BindingTest, BindDrawsOnceThenOncePerPropertyThenOncePerChange) {
    GaugeModel model;
    GaugeViewModel vm(model);
    vm.UpdateValues(3, 0.f, "");  // before binding: re-announced to nobody
    GaugeView* view = NewView();
    EXPECT_EQ(view->draws, 0);
    view->BindViewModel(&vm);
    // One draw from setting up the elements plus one for each of the three listed properties.
    EXPECT_EQ(view->draws, 1 + 3);
    EXPECT_EQ(view->heard, (std::vector<std::string>{"Count", "Progress", "Label"}));
    EXPECT_EQ(view->shownCount, 3);

    vm.UpdateValues(3, 0.f, "");  // nothing changed: view untouched
    EXPECT_EQ(view->draws, 4);
    vm.UpdateValues(5, 0.5f, "");
    // The count went from 3 to 5 and the progress from 0 to 0.5 while the label stayed empty, so
    // two draws are added to the four.
    EXPECT_EQ(view->draws, 6);
    EXPECT_EQ(view->shownCount, 5);
}

TEST_F(BindingTest, RebindingKeepsTheEarlierViewModelAttached) {
    GaugeModel first, second;
    GaugeViewModel vm1(first), vm2(second);
    GaugeView* view = NewView();
    view->BindViewModel(&vm1);
    view->BindViewModel(&vm2);
    // Taken after both bindings, so only the draw caused by the first view model is measured.
    const int before = view->draws;
    vm1.UpdateValues(7, 0.f, "");
    EXPECT_EQ(view->draws, before + 1);
    // The notice came from the first model, whose count is 7, but the draw reads the second, whose
    // count is still 0.
    EXPECT_EQ(view->shownCount, 0) << "the view draws from the view model bound last";
}

TEST_F(BindingTest, AViewDestroyedBeforeItsViewModelIsNotCalledAgain) {
    GaugeModel model;
    GaugeViewModel vm(model);
    GaugeView* view = NewView();
    view->BindViewModel(&vm);
    // Destroys at once instead of at the end of a frame, so the view is already gone when the
    // model changes.
    scenes.DestroyImmediate(view->GameObject());
    vm.UpdateValues(1, 1.f, "gone");  // must not reach freed memory
    SUCCEED();
}

TEST(BaseViewModelTest, LogPrefixesTheMessage) {
    GaugeModel model;
    GaugeViewModel vm(model);
    // Has to exist before the message is written in order to catch it.
    Engine::LogCapture log;
    vm.Say("bound");
    EXPECT_TRUE(log.Contains("[BaseViewModel] bound"));
}

// Offers just the members the binder uses. Setting the text here does not raise the event, so an
// edit is imitated by invoking the event by hand.
struct FakeInput {
    std::string text;
    Engine::Event<std::string> onValueChanged;
    void SetText(std::string t) { text = std::move(t); }
};
struct FakeSlider {
    float value = 0.f;
    Engine::Event<float> onValueChanged;
    void SetValue(float v) { value = v; }
};
struct FakeText {
    std::string text;
    void SetText(std::string t) { text = std::move(t); }
};

TEST(UIDataBinderTest, ControlsShowTheGetterAndEditsReachTheSetterWhenGiven) {
    FakeText label;
    UIDataBinder::BindText(label, [] { return std::string("12"); });
    EXPECT_EQ(label.text, "12");

    FakeInput withoutSetter;
    UIDataBinder::BindInputField(withoutSetter, [] { return std::string("name"); });
    EXPECT_EQ(withoutSetter.text, "name");
    // Without a setter the binder attaches no handler at all, not even an empty one.
    EXPECT_TRUE(withoutSetter.onValueChanged.Empty());
    withoutSetter.onValueChanged.Invoke("edited");  // ignored, nothing to call

    std::string stored;
    FakeInput withSetter;
    UIDataBinder::BindInputField(
        withSetter, [] { return std::string(); }, [&](std::string v) { stored = v; });
    withSetter.onValueChanged.Invoke("typed");
    EXPECT_EQ(stored, "typed");

    float level = 0.f;
    FakeSlider slider;
    UIDataBinder::BindSlider(
        slider, [] { return 0.3f; }, [&](float v) { level = v; });
    // The starting value comes from the getter. The setter is reached only by the edit below,
    // which is why the two numbers differ.
    EXPECT_FLOAT_EQ(slider.value, 0.3f);
    slider.onValueChanged.Invoke(0.9f);
    EXPECT_FLOAT_EQ(level, 0.9f);
}

}  // namespace
