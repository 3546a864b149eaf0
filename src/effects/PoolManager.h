#pragma once

#include <algorithm>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Inactive objects kept by group key and by run-time type, in the order they were pushed.
// T is a pointer-like handle to an IPoolObject<K> (a raw pointer or a Ref).
template <class K, class T>
class PoolManager {
public:
    explicit PoolManager(int maxInstances) : maxInstances_(maxInstances) {}

    int MaxInstances() const { return maxInstances_; }
    // Number of groups that hold objects (groups, not objects).
    int InstanceCount() const { return static_cast<int>(objects_.size()); }
    int CacheCount() const { return static_cast<int>(cache_.size()); }

    bool CanPush() const { return InstanceCount() + 1 < maxInstances_; }

    void Push(const K& groupKey, T value) {
        if (!CanPush()) {
            value->FailedPush();
            return;
        }
        value->OnPush();
        objects_[groupKey].push_back(value);
        cache_[TypeOf(value)].push_back(value);
    }

    // The first object of the group that is a U, taken out and woken up; null when none.
    template <class U>
    U* Pop(const K& groupKey) {
        auto it = objects_.find(groupKey);
        if (it == objects_.end() || it->second.empty()) return nullptr;
        auto& list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            U* found = dynamic_cast<U*>(Raw(list[i]));
            if (!found) continue;
            T value = list[i];
            RemoveObject(groupKey, static_cast<int>(i));
            RemoveFromCache(value, TypeOf(value));
            found->Create();
            return found;
        }
        return nullptr;
    }

    // The first pooled object of run-time type U, or the first that passes `compare`.
    template <class U>
    U* PopByType(std::function<bool(U*)> compare = {}) {
        auto it = cache_.find(std::type_index(typeid(U)));
        if (it == cache_.end()) return nullptr;
        for (T value : it->second) {
            U* found = dynamic_cast<U*>(Raw(value));
            if (!found || (compare && !compare(found))) continue;
            K group = found->Group();
            auto& list = objects_[group];
            auto pos = std::find(list.begin(), list.end(), value);
            if (pos != list.end()) RemoveObject(group, static_cast<int>(pos - list.begin()));
            RemoveFromCache(value, TypeOf(value));
            found->Create();
            return found;
        }
        return nullptr;
    }

    bool Contains(const K& groupKey) const { return objects_.count(groupKey) > 0; }
    bool ValidateForPop(std::type_index type) const {
        auto it = cache_.find(type);
        return it != cache_.end() && !it->second.empty();
    }

    void RemoveObject(const K& groupKey, int index) {
        auto it = objects_.find(groupKey);
        if (it == objects_.end()) return;
        if (index < 0 || index >= static_cast<int>(it->second.size())) return;
        it->second.erase(it->second.begin() + index);
        if (it->second.empty()) objects_.erase(it);
    }

    void RemoveFromCache(T value, std::type_index type) {
        auto it = cache_.find(type);
        if (it == cache_.end()) return;
        auto pos = std::find(it->second.begin(), it->second.end(), value);
        if (pos != it->second.end()) it->second.erase(pos);
        if (it->second.empty()) cache_.erase(it);
    }

    // Forgets the groups; the type lists stay.
    void Clear() { objects_.clear(); }

private:
    template <class P>
    static auto* Raw(const P& p) {
        if constexpr (std::is_pointer_v<P>)
            return p;
        else
            return p.get();
    }
    static std::type_index TypeOf(const T& value) { return std::type_index(typeid(*Raw(value))); }

    int maxInstances_;
    std::unordered_map<K, std::vector<T>> objects_;
    std::unordered_map<std::type_index, std::vector<T>> cache_;
};
