#pragma once
// A scene component that draws a view model's values whenever it announces a change.
// A view model type lists its public properties, in declaration order, in
//   static const std::vector<std::string>& PropertyNames();
// so a fresh binding can draw once per property the way a change would.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

namespace Modules::DesignPatterns::MVVMs {

template <class TViewModel>
class BaseView : public Engine::Component {
public:
    virtual void BindViewModel(TViewModel* vm) {
        viewModel = vm;
        // The view model may outlive this view (it keeps the handler); the token makes a
        // late announcement to a destroyed view a no-op.
        std::weak_ptr<void> alive = AliveToken();
        vm->PropertyChanged.Subscribe([this, alive](BaseModel* sender, const PropertyChangedEventArgs& e) {
            if (!alive.expired()) OnViewModelPropertyChanged(sender, e);
        });
        BindUIElements();
        InitializeUIWithViewModelData();
    }

protected:
    virtual void BindUIElements() = 0;
    virtual void OnViewModelPropertyChanged(BaseModel* sender, const PropertyChangedEventArgs& e) = 0;

    // Not owned, and no scene object: its owner (a manager that lives for the run) keeps it
    // for as long as the views it binds.
    TViewModel* viewModel = nullptr;

private:
    void InitializeUIWithViewModelData() {
        for (const std::string& name : TViewModel::PropertyNames())
            OnViewModelPropertyChanged(viewModel, PropertyChangedEventArgs{name});
    }
};

// A view that draws the whole of itself from its view model: once when bound and again on
// every change, whichever property it names.
template <class TViewModel>
class RedrawingView : public BaseView<TViewModel> {
protected:
    virtual void UpdateUI() = 0;
    void BindUIElements() override { UpdateUI(); }
    void OnViewModelPropertyChanged(BaseModel*, const PropertyChangedEventArgs&) override { UpdateUI(); }
};

}  // namespace Modules::DesignPatterns::MVVMs
