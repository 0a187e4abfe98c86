#pragma once
// Turns a list of records into a lookup map; the first record with a given key wins and
// later ones are dropped silently (content lists may repeat a key).
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

class ListParerModule {
public:
    template <class T, class KeySelector, class ValueSelector,
              class TKey = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>,
              class TValue = std::decay_t<std::invoke_result_t<ValueSelector&, const T&>>>
    static std::map<TKey, TValue> ConvertListToDictionary(const std::vector<T>& items, KeySelector keySelector,
                                                          ValueSelector valueSelector) {
        std::map<TKey, TValue> out;
        for (const T& item : items) {
            TKey key = std::invoke(keySelector, item);
            if (out.find(key) == out.end()) out.emplace(std::move(key), std::invoke(valueSelector, item));
        }
        return out;
    }
};
