#pragma once
// Holds display values and announces each change by property name.
#include <cmath>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Event.h"

namespace Modules::DesignPatterns::MVVMs {

// The name is a view of the model's own constant (or a literal): announcing a change copies
// nothing, so a model may announce every frame without allocating.
struct PropertyChangedEventArgs {
    std::string_view PropertyName;
};

class BaseModel {
public:
    virtual ~BaseModel() = default;

    // Handlers get the announcing object and the property's name.
    Engine::Event<BaseModel*, const PropertyChangedEventArgs&> PropertyChanged;

protected:
    virtual void OnPropertyChanged(std::string_view propertyName) {
        if (PropertyChanged.Empty()) return;
        PropertyChangedEventArgs args{propertyName};
        PropertyChanged.Invoke(this, args);
    }

    // Stores `value` and announces it, unless the field already holds an equal value.
    // Two not-a-number floats count as equal, so NaN is not announced again and again.
    template <class T, class U>
    bool SetField(T& field, U&& value, std::string_view propertyName) {
        if (SameValue(field, value)) return false;
        field = std::forward<U>(value);
        OnPropertyChanged(propertyName);
        return true;
    }

private:
    template <class T, class U>
    static bool SameValue(const T& a, const U& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a) && std::isnan(static_cast<T>(b))) return true;
        }
        return a == b;
    }
};

}  // namespace Modules::DesignPatterns::MVVMs
